#pragma once

#include <QDate>
#include <QtGlobal>

/**
 * A simple solar model (declination and equation of time from the day of the year), good to a few
 * minutes: enough for plausible sunrise and sunset times and for day and night.
 */
namespace SolarPosition {

/** Sunrise and sunset of one day, in milliseconds since the epoch (UTC). */
struct SunTimes
{
    qint64 sunrise = 0;
    qint64 sunset = 0;
};

/** The sun's elevation above the horizon in degrees at `utcMs` for a place. */
double elevationDegrees(qint64 utcMs, double latitude, double longitude);

/**
 * Sunrise and sunset around the solar noon of the calendar day `date` at the place's longitude.
 * In polar night both are the solar noon (a day of no length); under the midnight sun they are
 * twelve hours either side of it.
 */
SunTimes sunTimes(const QDate &date, double latitude, double longitude);

} // namespace SolarPosition
