#pragma once

#include "location/Address.h"

#include <QCoroTask>
#include <QList>
#include <QString>

/**
 * Positions to addresses and texts to addresses. The work runs off the main thread; the awaiting
 * coroutine resumes on the main thread. Failures are thrown: the geocoder's own `GeocoderError`,
 * or `LocationError::GeocodingError` when the repository went away before the answer came.
 */
class GeocodingRepository
{
public:
    virtual ~GeocodingRepository() = default;

    /** The address of the first place found at the position; an empty `Address` when none is. */
    virtual QCoro::Task<Address> reverseGeocode(double latitude, double longitude) = 0;

    /** Every place matching the text, in the geocoder's order; empty when none matches. */
    virtual QCoro::Task<QList<Address>> geocodeAddress(QString text) = 0;
};
