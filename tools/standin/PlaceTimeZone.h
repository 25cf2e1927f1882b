#pragma once

#include <QByteArray>
#include <QTimeZone>

/**
 * The time zone the stand-in gives a place: a real zone for a few well-known cities (so that the
 * app's screens show familiar local times for them), otherwise the whole-hour zone of the
 * longitude ("Etc/GMT-1" for 15 degrees east; the Etc names have the sign reversed).
 * Every identifier is one that ICU and the system's tz database know.
 */
struct PlaceTimeZone
{
    QByteArray ianaId;
    QTimeZone zone;

    static PlaceTimeZone forPlace(double latitude, double longitude);
};
