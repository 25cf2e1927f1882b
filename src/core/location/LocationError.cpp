/*
 * Gives each error case a string literal, so what() allocates nothing and its pointer outlives the
 * error.
 */
#include "location/LocationError.h"

const char *LocationError::what() const noexcept
{
    switch (m_case) {
    case GpsNotAvailable:
        return "GpsNotAvailable";
    case GpsUnauthorized:
        return "GpsUnauthorized";
    case NoCurrentLocationCached:
        return "NoCurrentLocationCached";
    case GeocodingError:
        return "GeocodingError";
    }
    return "LocationError";
}
