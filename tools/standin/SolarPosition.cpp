/*
 * Works out the sun's height for a moment, and sunrise and sunset for a date, from the day of the
 * year and a place. Both public functions share the two day-of-year formulas and turn longitude
 * into time at four minutes a degree: one goes from clock time to an angle, the other from an
 * angle back to clock time.
 */
#include "SolarPosition.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
constexpr qint64 kMsPerMinute = 60 * 1000;
constexpr qint64 kMsPerDay = 24 * 60 * kMsPerMinute;
// The sun's upper limb at the horizon, with refraction.
constexpr double kHorizonDegrees = -0.833;

double declinationDegrees(int dayOfYear)
{
    return 23.44 * std::sin(2.0 * std::numbers::pi * (284 + dayOfYear) / 365.0);
}

// Minutes the true sun runs ahead of mean solar time; on day 81 b is 0 and only the cosine term is
// left, giving -7.53.
double equationOfTimeMinutes(int dayOfYear)
{
    const double b = 2.0 * std::numbers::pi * (dayOfYear - 81) / 364.0;
    return 9.87 * std::sin(2 * b) - 7.53 * std::cos(b) - 1.5 * std::sin(b);
}

} // namespace

namespace SolarPosition {

double elevationDegrees(qint64 utcMs, double latitude, double longitude)
{
    // The double remainder rounds down to midnight before 1970 too: -1 ms gives the start of 31
    // December 1969, not of 1 January 1970.
    const qint64 dayStart = utcMs - (((utcMs % kMsPerDay) + kMsPerDay) % kMsPerDay);
    const int dayOfYear = QDate(1970, 1, 1).addDays(dayStart / kMsPerDay).dayOfYear();
    const double utcMinutes = double(utcMs - dayStart) / kMsPerMinute;
    const double solarMinutes = utcMinutes + 4.0 * longitude + equationOfTimeMinutes(dayOfYear);
    // Zero at solar noon: 720 / 4 - 180.
    const double hourAngle = (solarMinutes / 4.0 - 180.0) * kDegree;
    const double declination = declinationDegrees(dayOfYear) * kDegree;
    const double phi = latitude * kDegree;
    const double sine = std::sin(phi) * std::sin(declination)
                        + std::cos(phi) * std::cos(declination) * std::cos(hourAngle);
    return std::asin(std::clamp(sine, -1.0, 1.0)) / kDegree;
}

SunTimes sunTimes(const QDate &date, double latitude, double longitude)
{
    const int dayOfYear = date.dayOfYear();
    const qint64 dayStart = QDate(1970, 1, 1).daysTo(date) * kMsPerDay;
    const double noonMinutes = 720.0 - 4.0 * longitude - equationOfTimeMinutes(dayOfYear);
    const qint64 noon = dayStart + qint64(std::llround(noonMinutes * kMsPerMinute));

    const double phi = latitude * kDegree;
    const double declination = declinationDegrees(dayOfYear) * kDegree;
    const double cosine = (std::sin(kHorizonDegrees * kDegree) - std::sin(phi) * std::sin(declination))
                          / (std::cos(phi) * std::cos(declination));
    // At the poles the quotient is infinite; its sign still tells night from day.
    if (std::isnan(cosine) || cosine >= 1.0)
        return {noon, noon};
    if (cosine <= -1.0)
        return {noon - kMsPerDay / 2, noon + kMsPerDay / 2};
    // acos(0) is 90 degrees, which gives 360 minutes either side of noon: a twelve-hour day.
    const double halfDayMinutes = std::acos(cosine) / kDegree * 4.0;
    const qint64 half = qint64(std::llround(halfDayMinutes * kMsPerMinute));
    return {noon - half, noon + half};
}

} // namespace SolarPosition
