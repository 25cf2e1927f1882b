/*
 * Answers a latitude and longitude with an air-quality document computed from synthetic weather.
 * The request handler checks the coordinates and passes the request's own time on, so the document
 * does not read the clock itself. One function derives the readings of a single hour; it serves
 * both the current values and the hours of each forecast day, which are then reduced to average,
 * maximum and minimum.
 */
#include "AqiRoute.h"

#include "PlaceTimeZone.h"
#include "SolarPosition.h"
#include "SyntheticWeather.h"

#include <QJsonArray>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr qint64 kMsPerHour = 3600 * 1000;

// One hour of readings on the index scale.
struct Readings
{
    double pm25 = 0;
    double pm10 = 0;
    double o3 = 0;
    double no2 = 0;
    double co = 0;
    int uvi = 0;
};

Readings readingsAt(const SyntheticWeather &weather, qint64 hourStart)
{
    const WeatherHour h = weather.hour(hourStart);
    const double level = weather.pollution(hourStart);
    // Rain above 0.1 cuts the fine particles to 65 %, and pm10 with them, as it is computed from
    // pm25.
    const double washout = h.precipitation > 0.1 ? 0.65 : 1.0;
    // The sun is taken at the middle of the hour, so an hour around sunrise or sunset counts by
    // its midpoint.
    const double elevation = SolarPosition::elevationDegrees(hourStart + kMsPerHour / 2, weather.latitude(),
                                                             weather.longitude());
    // Zero while the sun is not above the horizon; full cloud still lets 30 % through. At 30° and
    // half cover this is 0.5 * 0.65 = 0.325, which adds about 18 to the ozone below.
    const double sunshine = elevation > 0 ? std::sin(elevation * std::numbers::pi / 180.0) * (1.0 - 0.7 * h.cloudCover) : 0.0;
    Readings r;
    // A dry hour at level 0.5 gives 8 + 180 * 0.435, rounded to 86, and pm10 then becomes 86 * 0.6
    // + 5, rounded to 57.
    r.pm25 = std::round((8.0 + 180.0 * std::pow(level, 1.2)) * washout);
    r.pm10 = std::round(r.pm25 * 0.6 + 5.0);
    r.o3 = std::round(12.0 + 55.0 * sunshine + 12.0 * (1.0 - level));
    r.no2 = std::round(3.0 + 70.0 * level);
    r.co = std::round(1.0 + 12.0 * level);
    r.uvi = h.uvIndex;
    return r;
}

// The values must not be empty: the average divides by their count and the extremes are
// dereferenced. airQuality() skips a day without hours for this reason.
QJsonObject dayObject(const QDate &day, const std::vector<double> &values)
{
    double sum = 0;
    for (double v : values)
        sum += v;
    const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
    return {
        {QStringLiteral("Avg"), std::round(sum / double(values.size()))},
        {QStringLiteral("Day"), day.toString(QStringLiteral("yyyy-MM-dd"))},
        {QStringLiteral("Max"), *highest},
        {QStringLiteral("Min"), *lowest},
    };
}

} // namespace

bool AqiRoute::matches(const QString &path) const
{
    return path == QLatin1String("/aqi");
}

StandinResponse AqiRoute::handle(const StandinRouteRequest &request) const
{
    QString error;
    const auto latitude = StandinQuery::number(request.query, QStringLiteral("lat"), -90, 90, error);
    if (!latitude)
        return StandinResponse::error(400, error);
    const auto longitude = StandinQuery::number(request.query, QStringLiteral("lon"), -180, 180, error);
    if (!longitude)
        return StandinResponse::error(400, error);
    return StandinResponse::json(QJsonDocument(airQuality(*latitude, *longitude, request.now)));
}

QJsonObject AqiRoute::airQuality(double latitude, double longitude, const QDateTime &now)
{
    const SyntheticWeather weather(latitude, longitude);
    const PlaceTimeZone zone = PlaceTimeZone::forPlace(latitude, longitude);
    const qint64 nowMs = now.toMSecsSinceEpoch();
    // Rounds down to the full hour before 1970 too, where % gives a negative remainder: -1 becomes
    // -3600000, not 0.
    const qint64 hourStart = nowMs - (((nowMs % kMsPerHour) + kMsPerHour) % kMsPerHour);

    const Readings current = readingsAt(weather, hourStart);
    const std::array<std::pair<const char *, double>, 5> pollutants{{
        {"pm25", current.pm25}, {"pm10", current.pm10}, {"o3", current.o3}, {"no2", current.no2}, {"co", current.co}}};
    // On a tie the first entry wins, so the order of the list decides which pollutant is named.
    // The UV index takes no part.
    const auto relevant = std::max_element(pollutants.begin(), pollutants.end(),
                                           [](const auto &a, const auto &b) { return a.second < b.second; });

    QJsonArray o3, pm10, pm25, uvi;
    // The date at the place, not in UTC: at 23:00 UTC it is already the next day in Tokyo.
    const QDate today = now.toTimeZone(zone.zone).date();
    for (int i = -kPastDays; i < kFutureDays; ++i) {
        const QDate day = today.addDays(i);
        // Both midnights are converted through the zone, so a day on which the clocks change gets
        // 23 or 25 hourly readings instead of 24.
        const qint64 start = QDateTime(day, QTime(0, 0), zone.zone).toMSecsSinceEpoch();
        const qint64 end = QDateTime(day.addDays(1), QTime(0, 0), zone.zone).toMSecsSinceEpoch();
        std::vector<double> o3Values, pm10Values, pm25Values, uviValues;
        for (qint64 t = start; t < end; t += kMsPerHour) {
            const Readings r = readingsAt(weather, t);
            o3Values.push_back(r.o3);
            pm10Values.push_back(r.pm10);
            pm25Values.push_back(r.pm25);
            uviValues.push_back(r.uvi);
        }
        if (o3Values.empty())
            continue;
        o3.append(dayObject(day, o3Values));
        pm10.append(dayObject(day, pm10Values));
        pm25.append(dayObject(day, pm25Values));
        uvi.append(dayObject(day, uviValues));
    }

    return {
        {QStringLiteral("Aqi"), relevant->second},
        {QStringLiteral("Pm25"), current.pm25},
        {QStringLiteral("CO"), current.co},
        {QStringLiteral("No2"), current.no2},
        {QStringLiteral("O3"), current.o3},
        {QStringLiteral("Pm10"), current.pm10},
        {QStringLiteral("RelevantPol"), QString::fromLatin1(relevant->first)},
        {QStringLiteral("Forecast"),
         QJsonObject{{QStringLiteral("Daily"), QJsonObject{{QStringLiteral("O3"), o3},
                                                           {QStringLiteral("Pm10"), pm10},
                                                           {QStringLiteral("Pm25"), pm25},
                                                           {QStringLiteral("Uvi"), uvi}}}}},
    };
}
