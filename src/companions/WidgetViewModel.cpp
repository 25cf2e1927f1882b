/*
 * Turns a forecast into the texts a widget displays. `currently`, `daily` and `hourly` read the
 * unit preferences once through `unitChoice` and pass that choice to the static text helpers for
 * each value, while the public methods that format a single pressure, speed, distance or
 * precipitation read the preferences on every call. Converted values end in `wholeNumber`, so they
 * share one rounding and one placeholder. The methods leave the forecast unchanged, so they can be
 * called in any order, and a changed unit preference shows in the next call.
 */
#include "companions/WidgetViewModel.h"

#include "preferences/SettingsPreferences.h"
#include "values/NumberFormat.h"
#include "values/UnitConverter.h"

#include <QHashFunctions>
#include <QStringBuilder>

#include <algorithm>
#include <cmath>

namespace {

const QString noValue = QStringLiteral("---");
const QString blank = QStringLiteral(" ");
const QString degree = QStringLiteral("°");
const QString percent = QStringLiteral("%");
const QString kilometres = QStringLiteral("km");
const QString miles = QStringLiteral("mi");

// A current value that is missing (below 0 or not a number) is taken from the first day; a day's
// value that is itself missing counts as 0, so the text never reads "-100%".
double currentOrDaily(double current, const QList<Daily> &days, double Daily::*field)
{
    // Infinity doesn't count as missing; it passes through, and the formatters turn it into "---".
    const auto missing = [](double v) { return std::isnan(v) || v < 0; };
    if (!missing(current))
        return current;
    // With a current value of -1 and a first day of 0.3 the result is 0.3; with no days at all it
    // is 0.
    if (days.isEmpty() || missing(days.first().*field))
        return 0;
    return days.first().*field;
}

QString uvText(qint8 uvIndex)
{
    return QString::number(int(uvIndex));
}

} // namespace

// Hashes the finished texts, so the same day formatted with other units normally gets another
// hash.
size_t qHash(const DailyVM &d, size_t seed) noexcept
{
    return qHashMulti(seed, d.time, d.humidity, d.pressure, d.cloudCover, d.windSpeed, d.windGust,
                      d.precipProbability, d.precipitation, d.sunrise, d.sunset, d.temperatureMin,
                      d.temperatureMax, d.uvIndex, d.summary, int(d.icon));
}

size_t qHash(const HourlyVM &h, size_t seed) noexcept
{
    return qHashMulti(seed, h.time, h.humidity, h.pressure, h.windSpeed, h.windBearing, h.precipProbability,
                      h.precipitation, h.temperature, h.uvIndex, h.summary, int(h.icon));
}

// The preferences may be null; `unitChoice` then keeps its default units.
WidgetViewModel::WidgetViewModel(SettingsPreferences *settingsPreferences, Forecast forecast, AQI aqi,
                                 Location location)
    : m_settingsPreferences(settingsPreferences)
    , m_forecast(std::move(forecast))
    , m_aqi(std::move(aqi))
    , m_location(std::move(location))
{
}

QString WidgetViewModel::wholeNumber(double value)
{
    if (!std::isfinite(value))
        return noValue;
    QString text = formatRounded(0, value);
    // A small negative value such as -0.3 can round to "-0"; the sign is dropped so that the
    // display reads "0".
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

QString WidgetViewModel::formatTemperature(double value)
{
    // `wholeNumber` makes the same test, but without this one the placeholder would come out as
    // "---°".
    if (!std::isfinite(value))
        return noValue;
    return wholeNumber(value) % degree;
}

QString WidgetViewModel::formatPercent(double fraction)
{
    // The product is tested rather than the fraction, because a very large finite fraction can
    // overflow to infinity here. 0.45 gives "45%".
    const double product = fraction * 100;
    if (!std::isfinite(product))
        return noValue;
    return wholeNumber(product) % percent;
}

// The angle is shown as it comes, without wrapping it into one turn: 350 gives "350°" with the
// unit and "350" without.
QString WidgetViewModel::formatBearing(double degrees, bool withUnit)
{
    if (!std::isfinite(degrees))
        return noValue;
    return withUnit ? QString(wholeNumber(degrees) % degree) : wholeNumber(degrees);
}

WidgetViewModel::UnitChoice WidgetViewModel::unitChoice() const
{
    UnitChoice units;
    if (m_settingsPreferences) {
        const auto &prefs = *m_settingsPreferences;
        // A text that names no known unit keeps the default of `UnitChoice`, so a bad stored value
        // never fails the call. The speed and precipitation lookups work the same way.
        units.pressure = Units::pressureFromText(prefs.string(PreferenceKeys::pressureUnit)).value_or(units.pressure);
        units.speed = Units::speedFromText(prefs.string(PreferenceKeys::speedUnit)).value_or(units.speed);
        // Just the exact text "mi" selects miles; anything else means kilometres.
        units.miles = prefs.string(PreferenceKeys::distanceUnit) == miles;
        units.precipitation = Units::precipitationFromText(prefs.string(PreferenceKeys::precipitationUnit))
                              .value_or(units.precipitation);
    }
    // The texts are made once per call, not once per value.
    units.pressureUnit = Units::text(units.pressure);
    units.speedUnit = Units::text(units.speed);
    units.precipitationUnit = Units::text(units.precipitation);
    return units;
}

QString WidgetViewModel::pressureText(double hPa, bool withUnit, const UnitChoice &units)
{
    if (!std::isfinite(hPa))
        return noValue;
    const QString number = wholeNumber(UnitConverter::pressure(hPa, units.pressure));
    // Without the unit the blank stays: 1013 gives "1013 ". Both branches are wrapped in `QString`
    // because `%` can build a different type for each, and the conditional needs a common one.
    return withUnit ? QString(number % blank % units.pressureUnit) : QString(number % blank);
}

QString WidgetViewModel::speedText(double kmh, bool withUnit, const UnitChoice &units)
{
    // -1 is the service's "no wind measured".
    if (kmh == -1 || !std::isfinite(kmh))
        return noValue;
    const QString number = wholeNumber(UnitConverter::speed(kmh, units.speed));
    // Unlike the pressure, distance and precipitation texts, a speed without its unit has no
    // trailing blank.
    return withUnit ? QString(number % blank % units.speedUnit) : number;
}

QString WidgetViewModel::distanceText(double km, bool withUnit, const UnitChoice &units)
{
    if (!std::isfinite(km))
        return noValue;
    // One text serves as both the converter's argument and the label, so the number and its unit
    // can't disagree.
    const QString &unit = units.miles ? miles : kilometres;
    const QString number = wholeNumber(UnitConverter::distance(km, unit));
    return withUnit ? QString(number % blank % unit) : QString(number % blank);
}

QString WidgetViewModel::precipitationText(double mm, bool withUnit, const UnitChoice &units)
{
    if (!std::isfinite(mm))
        return noValue;
    const QString number = wholeNumber(UnitConverter::precipitation(mm, units.precipitation));
    return withUnit ? QString(number % blank % units.precipitationUnit) : QString(number % blank);
}

QString WidgetViewModel::formatPressure(double hPa, bool withUnit) const
{
    return pressureText(hPa, withUnit, unitChoice());
}

QString WidgetViewModel::formatSpeed(double kmh, bool withUnit) const
{
    return speedText(kmh, withUnit, unitChoice());
}

QString WidgetViewModel::formatDistance(double km, bool withUnit) const
{
    return distanceText(km, withUnit, unitChoice());
}

QString WidgetViewModel::formatPrecipitation(double mm, bool withUnit) const
{
    return precipitationText(mm, withUnit, unitChoice());
}

CurrentlyVM WidgetViewModel::currently(bool withUnit) const
{
    // Taken once, so all values of this result use the same units.
    const UnitChoice units = unitChoice();
    const Currently &c = m_forecast.currently;
    CurrentlyVM vm;
    vm.time = c.time;
    vm.feelsLike = formatTemperature(c.feelsLike);
    vm.humidity = formatPercent(c.humidity);
    vm.pressure = pressureText(c.pressure, withUnit, units);
    vm.windSpeed = speedText(c.windSpeed, withUnit, units);
    vm.cloudCover = formatPercent(c.cloudCover);
    // Only the probability and the amount of precipitation fall back to the first day; the other
    // fields use the current reading alone. A current -1 with a first day of 0.3 shows "30%".
    vm.precipProbability =
        formatPercent(currentOrDaily(c.precipProbability, m_forecast.daily, &Daily::precipProbability));
    vm.precipitation = precipitationText(currentOrDaily(c.precipitation, m_forecast.daily, &Daily::precipitation),
                                         withUnit, units);
    vm.temperature = formatTemperature(c.temperature);
    vm.dewPoint = formatTemperature(c.dewPoint);
    vm.visibility = distanceText(c.visibility, withUnit, units);
    vm.uvIndex = uvText(c.uvIndex);
    vm.summary = c.summary;
    vm.icon = c.icon;
    return vm;
}

QList<DailyVM> WidgetViewModel::daily(bool withUnit, int from, int to) const
{
    const qsizetype count = m_forecast.daily.size();
    // Both ends are inclusive. An empty forecast ends here too, since any `from` is then at or
    // past the count.
    if (from < 0 || from >= count || to < from)
        return {};
    // An end past the last day is cut back: with 7 days, 2 to 10 gives indices 2 to 6, five
    // entries. The template argument is spelled out because `to` and the count can have different
    // types.
    const qsizetype last = std::min<qsizetype>(to, count - 1);
    const UnitChoice units = unitChoice();
    QList<DailyVM> days;
    days.reserve(last - from + 1);
    for (qsizetype i = from; i <= last; ++i) {
        const Daily &d = m_forecast.daily.at(i);
        DailyVM vm;
        vm.time = d.time;
        vm.humidity = formatPercent(d.humidity);
        vm.pressure = pressureText(d.pressure, withUnit, units);
        vm.cloudCover = formatPercent(d.cloudCover);
        vm.windSpeed = speedText(d.windSpeed, withUnit, units);
        vm.windGust = speedText(d.windGust, withUnit, units);
        vm.precipProbability = formatPercent(d.precipProbability);
        vm.precipitation = precipitationText(d.precipitation, withUnit, units);
        vm.sunrise = d.sunrise;
        vm.sunset = d.sunset;
        vm.temperatureMin = formatTemperature(d.temperatureMin);
        vm.temperatureMax = formatTemperature(d.temperatureMax);
        vm.uvIndex = uvText(d.uvIndex);
        vm.summary = d.summary;
        vm.icon = d.icon;
        days.append(std::move(vm));
    }
    return days;
}

QList<HourlyVM> WidgetViewModel::hourly(bool withUnit, int from, int to) const
{
    const qsizetype count = m_forecast.hourly.size();
    // Stricter than `daily`: an end past the last hour gives an empty list instead of a shortened
    // one. With 48 hours, 0 to 47 gives all of them and 0 to 48 gives none.
    if (from < 0 || from >= count || to < 0 || to >= count || to < from)
        return {};
    const UnitChoice units = unitChoice();
    QList<HourlyVM> hours;
    hours.reserve(to - from + 1);
    for (qsizetype i = from; i <= to; ++i) {
        const Hourly &h = m_forecast.hourly.at(i);
        HourlyVM vm;
        vm.time = h.time;
        vm.humidity = formatPercent(h.humidity);
        vm.pressure = pressureText(h.pressure, withUnit, units);
        vm.windSpeed = speedText(h.windSpeed, withUnit, units);
        // The bearing is in degrees whatever the preferences say, so it takes no unit choice;
        // `withUnit` only adds the degree sign.
        vm.windBearing = formatBearing(h.windBearing, withUnit);
        vm.precipProbability = formatPercent(h.precipProbability);
        vm.precipitation = precipitationText(h.precipitation, withUnit, units);
        vm.temperature = formatTemperature(h.temperature);
        vm.uvIndex = uvText(h.uvIndex);
        vm.summary = h.summary;
        vm.icon = h.icon;
        hours.append(std::move(vm));
    }
    return hours;
}
