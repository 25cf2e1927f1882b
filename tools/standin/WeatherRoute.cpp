/*
 * Answers weather requests with JSON built from synthetic data. handle() validates the query
 * parameters in sequence, returning a 400 error at the first bad one, and gathers them in a
 * WeatherQuery for forecast(). That creates one SyntheticWeather and one time zone for the place,
 * computes the hours and days asked for, and passes them to the object builders, which convert
 * temperatures and add summary and icon texts. Alerts come either from the same computed days,
 * through alertFor(), or from a fixed sample set when the request asks for all alerts.
 */
#include "WeatherRoute.h"

#include "PlaceTimeZone.h"
#include "SyntheticWeather.h"

#include <QJsonArray>
#include <QSet>

#include <cmath>

namespace {

constexpr qint64 kMsPerMinute = 60 * 1000;
constexpr qint64 kMsPerHour = 60 * kMsPerMinute;
constexpr quint64 kAlertPurpose = 0xa1e27;

// Built on first call and then shared; function-local statics are initialised once even with
// concurrent callers.
const QSet<QString> &knownUnits()
{
    static const QSet<QString> units{QStringLiteral("ca"), QStringLiteral("si"), QStringLiteral("uk2"),
                                     QStringLiteral("us")};
    return units;
}

// An accepted agency name becomes the provider seed of the weather, so changing agency shifts
// clouds and temperatures slightly.
const QSet<QString> &knownAgencies()
{
    static const QSet<QString> agencies{QStringLiteral("noaa"), QStringLiteral("dwd"), QStringLiteral("ecmwf")};
    return agencies;
}

// Rounds down for times before the epoch too, where % gives a negative remainder: -1 ms with a
// step of one minute becomes -60000, not 0. The step must be positive.
qint64 floorTo(qint64 ms, qint64 step)
{
    const qint64 remainder = ((ms % step) + step) % step;
    return ms - remainder;
}

// Converts Celsius to the requested unit. "us" alone selects Fahrenheit, rounded to a tenth, so
// 21.4 becomes 70.5; other units pass through as already rounded by SyntheticWeather.
class Temperature
{
public:
    explicit Temperature(const QString &unit) : m_fahrenheit(unit == QLatin1String("us")) {}

    double operator()(double celsius) const
    {
        return m_fahrenheit ? std::round((celsius * 9.0 / 5.0 + 32.0) * 10.0) / 10.0 : celsius;
    }
    QString text(double celsius) const
    {
        // Whole degrees for use in sentences: 35.0 reads "35 °C", or "95 °F" for "us".
        return QStringLiteral("%1 %2").arg(std::lround((*this)(celsius))).arg(m_fahrenheit ? QStringLiteral("°F")
                                                                                            : QStringLiteral("°C"));
    }

private:
    bool m_fahrenheit;
};

// The time is a separate argument because the caller reports the current minute, while h.time is
// the start of the hour the values belong to. Only temperatures follow the unit; wind, pressure
// and visibility go out as generated.
QJsonObject currentlyObject(const WeatherHour &h, qint64 time, const Temperature &temperature, const QString &lang)
{
    return {
        {QStringLiteral("Time"), time},
        {QStringLiteral("FeelsLike"), temperature(h.apparentTemperature)},
        {QStringLiteral("Humidity"), h.humidity},
        {QStringLiteral("Pressure"), h.pressure},
        {QStringLiteral("WindSpeed"), h.windSpeed},
        {QStringLiteral("CloudCover"), h.cloudCover},
        {QStringLiteral("PrecipProb"), h.precipProbability},
        {QStringLiteral("Precipitation"), h.precipitation},
        {QStringLiteral("Temperature"), temperature(h.temperature)},
        {QStringLiteral("DewPoint"), temperature(h.dewPoint)},
        {QStringLiteral("Visibility"), h.visibility},
        {QStringLiteral("UVIndex"), h.uvIndex},
        {QStringLiteral("Summary"), SyntheticWeather::summary(h.sky, lang)},
        {QStringLiteral("Icon"), SyntheticWeather::iconText(h.sky, h.daylight)},
    };
}

QJsonObject hourlyObject(const WeatherHour &h, const Temperature &temperature, const QString &lang)
{
    return {
        {QStringLiteral("Time"), h.time},
        {QStringLiteral("Humidity"), h.humidity},
        {QStringLiteral("Pressure"), h.pressure},
        {QStringLiteral("WindSpeed"), h.windSpeed},
        {QStringLiteral("WindBearing"), h.windBearing},
        {QStringLiteral("PrecipProb"), h.precipProbability},
        {QStringLiteral("Precipitation"), h.precipitation},
        {QStringLiteral("Temperature"), temperature(h.temperature)},
        {QStringLiteral("UVIndex"), h.uvIndex},
        {QStringLiteral("Summary"), SyntheticWeather::summary(h.sky, lang)},
        {QStringLiteral("Icon"), SyntheticWeather::iconText(h.sky, h.daylight)},
    };
}

// The icon is requested with daylight set, so a day never shows a night icon, unlike the hourly
// entries.
QJsonObject dailyObject(const WeatherDay &d, const Temperature &temperature, const QString &lang)
{
    return {
        {QStringLiteral("Time"), d.time},
        {QStringLiteral("Humidity"), d.humidity},
        {QStringLiteral("Pressure"), d.pressure},
        {QStringLiteral("CloudCover"), d.cloudCover},
        {QStringLiteral("WindSpeed"), d.windSpeed},
        {QStringLiteral("WindGust"), d.windGust},
        {QStringLiteral("PrecipProb"), d.precipProbability},
        {QStringLiteral("Precipitation"), d.precipitation},
        {QStringLiteral("Sunrise"), d.sunrise},
        {QStringLiteral("Sunset"), d.sunset},
        {QStringLiteral("TempMin"), temperature(d.temperatureMin)},
        {QStringLiteral("TempMax"), temperature(d.temperatureMax)},
        {QStringLiteral("UVIndex"), d.uvIndex},
        {QStringLiteral("Summary"), SyntheticWeather::summary(d.sky, lang)},
        {QStringLiteral("Icon"), SyntheticWeather::iconText(d.sky, true)},
    };
}

// What alertFor() decides about a day. The slug ends the alert's address, and the severity is both
// a field of its own and the last word of the title.
struct AlertKind
{
    QString slug;
    QString title;
    QString description;
    QString severity;
};

// Tests the higher threshold first, so warning must not be below watch. Larger means worse: a
// maximum of 35 °C against 34 and 37 is a watch. Cold is passed negated, so a low of -13 compares
// as 13 against 12 and 20.
QString severityOf(double value, double watch, double warning)
{
    if (value >= warning)
        return QStringLiteral("warning");
    if (value >= watch)
        return QStringLiteral("watch");
    return QStringLiteral("advisory");
}

// The alert a notable day warrants, if any; an ordinary day warrants none.
std::optional<AlertKind> alertFor(const WeatherDay &d, const Temperature &temperature)
{
    // The tests run in order of precedence and a day yields at most one alert: with a high of 33
    // °C and 10 mm of rain it reports heat, not rain.
    if (d.temperatureMax >= 32.0) {
        return AlertKind{QStringLiteral("heat"), QStringLiteral("Heat"),
                         QStringLiteral("Highs near %1 are expected. Limit strenuous activity outdoors and drink plenty of water.")
                             .arg(temperature.text(d.temperatureMax)),
                         severityOf(d.temperatureMax, 34.0, 37.0)};
    }
    if (d.temperatureMin <= -5.0) {
        return AlertKind{QStringLiteral("cold"), QStringLiteral("Extreme cold"),
                         QStringLiteral("Lows near %1 are expected. Protect exposed skin and pipes.")
                             .arg(temperature.text(d.temperatureMin)),
                         severityOf(-d.temperatureMin, 12.0, 20.0)};
    }
    if (d.precipitation >= 8.0) {
        // day() derives the sky from precipitation once a day has 1 mm, so at 8 mm the sky already
        // tells frozen from liquid.
        const bool snow = d.sky == Sky::Snow || d.sky == Sky::Sleet;
        return AlertKind{snow ? QStringLiteral("snow") : QStringLiteral("rain"),
                         snow ? QStringLiteral("Winter storm") : QStringLiteral("Heavy rain"),
                         QStringLiteral("About %1 mm of precipitation is expected. Travel may be difficult.")
                             .arg(std::lround(d.precipitation)),
                         severityOf(d.precipitation, 15.0, 30.0)};
    }
    if (d.windGust >= 50.0) {
        return AlertKind{QStringLiteral("wind"), QStringLiteral("Wind"),
                         QStringLiteral("Gusts up to %1 km/h are expected. Secure loose objects.").arg(std::lround(d.windGust)),
                         severityOf(d.windGust, 65.0, 80.0)};
    }
    if (d.sky == Sky::Fog) {
        return AlertKind{QStringLiteral("fog"), QStringLiteral("Dense fog"),
                         QStringLiteral("Visibility may drop below 1 km. Drive slowly and use low-beam headlights."),
                         QStringLiteral("advisory")};
    }
    // Lows of -5 °C or less have returned above as extreme cold, leaving the range just above -5
    // up to 0 here.
    if (d.temperatureMin <= 0.0) {
        return AlertKind{QStringLiteral("frost"), QStringLiteral("Frost"),
                         QStringLiteral("Temperatures near %1 may damage sensitive plants.").arg(temperature.text(d.temperatureMin)),
                         QStringLiteral("advisory")};
    }
    return std::nullopt;
}

} // namespace

bool WeatherRoute::matches(const QString &path) const
{
    return path == QLatin1String("/v1/weather");
}

StandinResponse WeatherRoute::handle(const StandinRouteRequest &request) const
{
    QString error;
    WeatherQuery query;
    // Each flag is parsed only if the one before succeeded, so a later call cannot overwrite the
    // first error message. A failure leaves the rest empty, which is why testing alerts alone
    // covers all four and makes the later dereferences valid.
    const auto current = StandinQuery::flag(request.query, QStringLiteral("current"), true, error);
    const auto hourly = current ? StandinQuery::flag(request.query, QStringLiteral("hourly"), true, error) : std::nullopt;
    const auto daily = hourly ? StandinQuery::flag(request.query, QStringLiteral("daily"), true, error) : std::nullopt;
    const auto alerts = daily ? StandinQuery::flag(request.query, QStringLiteral("alerts"), true, error) : std::nullopt;
    if (!alerts)
        return StandinResponse::error(400, error);
    const auto latitude = StandinQuery::number(request.query, QStringLiteral("latitude"), -90, 90, error);
    if (!latitude)
        return StandinResponse::error(400, error);
    const auto longitude = StandinQuery::number(request.query, QStringLiteral("longitude"), -180, 180, error);
    if (!longitude)
        return StandinResponse::error(400, error);

    // Checked before reading the value so that a missing unit and an unknown one give different
    // messages. There is no default unit.
    if (!request.query.hasQueryItem(QStringLiteral("unit")))
        return StandinResponse::error(400, QStringLiteral("missing unit"));
    query.unit = request.query.queryItemValue(QStringLiteral("unit"), QUrl::FullyDecoded);
    if (!knownUnits().contains(query.unit))
        return StandinResponse::error(400, QStringLiteral("unknown unit"));

    // Optional: without it the query keeps its default agency, but a name that is present must be
    // a known one.
    if (request.query.hasQueryItem(QStringLiteral("agency"))) {
        query.agency = request.query.queryItemValue(QStringLiteral("agency"), QUrl::FullyDecoded);
        if (!knownAgencies().contains(query.agency))
            return StandinResponse::error(400, QStringLiteral("unknown agency"));
    }
    // Not checked against a list, since SyntheticWeather::summary() falls back to English for
    // languages it does not have. An absent or empty value leaves the default in place.
    const QString lang = request.query.queryItemValue(QStringLiteral("lang"), QUrl::FullyDecoded);
    if (!lang.isEmpty())
        query.lang = lang;

    query.latitude = *latitude;
    query.longitude = *longitude;
    query.current = *current;
    query.hourly = *hourly;
    query.daily = *daily;
    query.alerts = *alerts;
    return StandinResponse::json(QJsonDocument(forecast(query, request.now, request.allAlerts)));
}

// A fixed set placed relative to now, independent of the place and its weather, so that each
// severity and each stage of an alert's life appears at once.
QJsonArray WeatherRoute::sampleAlerts(qint64 nowMs)
{
    const qint64 hour = 3600 * 1000;
    const qint64 start = nowMs - nowMs % hour;
    const auto alert = [](qint64 time, qint64 expires, const QString &title, const QString &severity,
                          const QString &description, const QString &slug) {
        return QJsonObject{{QStringLiteral("Time"), time},
                           {QStringLiteral("Expires"), expires},
                           {QStringLiteral("Title"), title},
                           {QStringLiteral("Description"), description},
                           {QStringLiteral("Uri"), QStringLiteral("https://alerts.example.org/sample/") + slug},
                           {QStringLiteral("Severity"), severity}};
    };
    // One expired, one in force and one still to come. With now at 14:20 the start is 14:00: fog
    // ran from 6:00 to 13:00, wind runs from 12:00 to 20:00, and rain from 19:00 to 10:00 the next
    // day.
    return {
        alert(start - 8 * hour, start - hour, QStringLiteral("Dense fog advisory"), QStringLiteral("advisory"),
              QStringLiteral("Visibility was down to 200 m in low-lying areas overnight."), QStringLiteral("fog")),
        alert(start - 2 * hour, start + 6 * hour, QStringLiteral("Wind watch"), QStringLiteral("watch"),
              QStringLiteral("Gusts of 70 to 80 km/h are possible on exposed ground this afternoon."), QStringLiteral("wind")),
        alert(start + 5 * hour, start + 20 * hour, QStringLiteral("Heavy rain warning"), QStringLiteral("warning"),
              QStringLiteral("Persistent heavy rain is expected from this evening into tomorrow morning, with 40 to 60 mm "
                             "widely and up to 90 mm over the hills. Rivers and streams may rise quickly and burst their "
                             "banks; surface water may make some roads impassable, and travel may take longer. Avoid "
                             "driving through flood water, keep away from swollen rivers, and check on neighbours who "
                             "may need help. Further updates will follow as the rain band moves in."),
              QStringLiteral("rain")),
    };
}

QJsonObject WeatherRoute::forecast(const WeatherQuery &query, const QDateTime &now, bool allAlerts)
{
    const SyntheticWeather weather(query.latitude, query.longitude, query.agency);
    const PlaceTimeZone zone = PlaceTimeZone::forPlace(query.latitude, query.longitude);
    const Temperature temperature(query.unit);
    const qint64 nowMs = now.toMSecsSinceEpoch();
    // The hour in progress, so the hourly list begins at or before now, and its first entry holds
    // the same weather as the current conditions.
    const qint64 hourStart = floorTo(nowMs, kMsPerHour);

    QJsonArray hours;
    if (query.hourly) {
        for (int i = 0; i < kHourCount; ++i)
            hours.append(hourlyObject(weather.hour(hourStart + i * kMsPerHour), temperature, query.lang));
    }

    // The date at the place, not in UTC: at 23:00 UTC a zone ten hours ahead is already on the
    // next day.
    const QDate today = now.toTimeZone(zone.zone).date();
    QList<WeatherDay> days;
    // Days are computed once and serve both the daily list and the alerts. When only alerts are
    // wanted, the shorter count avoids generating hours that nobody reads.
    const int dayCount = query.daily ? kDayCount : (query.alerts ? kAlertDays : 0);
    for (int i = 0; i < dayCount; ++i)
        days.append(weather.day(today.addDays(i), zone.zone));

    QJsonArray dailyList;
    if (query.daily) {
        for (const WeatherDay &d : days)
            dailyList.append(dailyObject(d, temperature, query.lang));
    }

    QJsonArray alertList;
    // The samples replace the computed alerts instead of joining them, and still need the alerts
    // flag.
    if (query.alerts && allAlerts) {
        alertList = sampleAlerts(nowMs);
    } else if (query.alerts) {
        for (int i = 0; i < kAlertDays && i < days.size(); ++i) {
            // The draw depends on the whole-degree cell and the date alone, so repeated requests
            // agree on it whatever the agency or hour. Roughly 35 of 100 cell and day pairs pass,
            // before the day's weather is considered.
            const WeatherDay &d = days.at(i);
            // Only some places and days get an alert, and only when the day is notable.
            if (weather.cellChance(d.date.toJulianDay(), kAlertPurpose) >= 0.35)
                continue;
            const std::optional<AlertKind> kind = alertFor(d, temperature);
            if (!kind)
                continue;
            // Expires at the next local midnight, found through the zone so that days with a clock
            // change end correctly.
            const qint64 end = QDateTime(d.date.addDays(1), QTime(0, 0), zone.zone).toMSecsSinceEpoch();
            // Starts six hours after local midnight. The address is built from the cell, date and
            // kind, so it stays the same between requests: latitude -33.9 and longitude 151.2 give
            // "-34_151", then the ISO date and a slug such as "heat".
            alertList.append(QJsonObject{
                {QStringLiteral("Time"), d.time + 6 * kMsPerHour},
                {QStringLiteral("Expires"), end},
                {QStringLiteral("Title"), kind->title + QLatin1Char(' ') + kind->severity},
                {QStringLiteral("Description"), kind->description},
                {QStringLiteral("Uri"), QStringLiteral("https://alerts.example.org/%1/%2/%3")
                                            .arg(QString::number(qint64(std::floor(query.latitude))) + QLatin1Char('_')
                                                     + QString::number(qint64(std::floor(query.longitude))),
                                                 d.date.toString(Qt::ISODate), kind->slug)},
                {QStringLiteral("Severity"), kind->severity},
            });
        }
    }

    const WeatherHour currentHour = weather.hour(hourStart);
    // Lists that were not requested are sent as empty arrays, so the reply has the same keys in
    // each case.
    return {
        {QStringLiteral("Timezone"), QString::fromLatin1(zone.ianaId)},
        {QStringLiteral("Currently"), currentlyObject(currentHour, floorTo(nowMs, kMsPerMinute), temperature, query.lang)},
        {QStringLiteral("Daily"), dailyList},
        {QStringLiteral("Hourly"), hours},
        {QStringLiteral("Alert"), alertList},
    };
}
