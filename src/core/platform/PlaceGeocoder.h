#pragma once

#include "platform/Placemark.h"

#include <QCoroTask>
#include <QList>
#include <QString>

/**
 * The platform's geocoder: positions to placemarks and texts to placemarks. Answers are delivered
 * on the thread that asked (the main thread), never before the call returns; the work itself may
 * run elsewhere. Failures are thrown as `GeocoderError`.
 *
 * Coroutine parameters are taken by value, so callers may pass temporaries.
 */
class PlaceGeocoder
{
public:
    virtual ~PlaceGeocoder() = default;

    /** Placemarks at or near the position (degrees); an empty list when nothing is known there. */
    virtual QCoro::Task<QList<Placemark>> reverseGeocode(double latitude, double longitude) = 0;

    /** Placemarks matching a free text, best first; an empty list when nothing matches. */
    virtual QCoro::Task<QList<Placemark>> geocode(QString text) = 0;

    /** Ends every request under way: their coroutines throw `GeocoderError::Cancelled`. */
    virtual void cancel() = 0;
};
