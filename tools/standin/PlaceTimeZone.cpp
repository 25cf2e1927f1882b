#include "PlaceTimeZone.h"

#include <algorithm>
#include <cmath>

namespace {

struct KnownPlace
{
    double latitude;
    double longitude;
    const char *zone;
};

// Places within kKnownPlaceRadius degrees (on each axis) of one of these get its zone.
constexpr double kKnownPlaceRadius = 0.75;
constexpr KnownPlace kKnownPlaces[] = {
    {45.4642, 9.19, "Europe/Rome"},
    {41.9028, 12.4964, "Europe/Rome"},
    {51.5072, -0.1276, "Europe/London"},
    {48.8566, 2.3522, "Europe/Paris"},
    {52.52, 13.405, "Europe/Berlin"},
    {40.4168, -3.7038, "Europe/Madrid"},
    {64.1466, -21.9426, "Atlantic/Reykjavik"},
    {40.7128, -74.006, "America/New_York"},
    {34.0522, -118.2437, "America/Los_Angeles"},
    {25.7617, -80.1918, "America/New_York"},
    {-23.5505, -46.6333, "America/Sao_Paulo"},
    {35.6762, 139.6503, "Asia/Tokyo"},
    {1.3521, 103.8198, "Asia/Singapore"},
    {-33.8688, 151.2093, "Australia/Sydney"},
};

QByteArray longitudeZoneId(double longitude)
{
    const int hours = std::clamp(int(std::lround(longitude / 15.0)), -12, 12);
    if (hours == 0)
        return QByteArrayLiteral("Etc/GMT");
    // Etc/GMT-1 is one hour ahead of UTC.
    return QByteArrayLiteral("Etc/GMT") + (hours > 0 ? "-" : "+") + QByteArray::number(std::abs(hours));
}

} // namespace

PlaceTimeZone PlaceTimeZone::forPlace(double latitude, double longitude)
{
    for (const KnownPlace &place : kKnownPlaces) {
        if (std::abs(place.latitude - latitude) <= kKnownPlaceRadius
            && std::abs(place.longitude - longitude) <= kKnownPlaceRadius) {
            const QTimeZone zone(place.zone);
            if (zone.isValid())
                return {QByteArray(place.zone), zone};
        }
    }
    // The Etc zones never change their offset, so a plain offset zone gives the same local times
    // without needing the tz database.
    const int hours = std::clamp(int(std::lround(longitude / 15.0)), -12, 12);
    return {longitudeZoneId(longitude), QTimeZone(hours * 3600)};
}
