#pragma once

#include <QString>

#include <optional>

/**
 * What a geocoder knows about one place. Every field may be missing; a placemark without a
 * position has neither latitude nor longitude. Positions are in degrees; `timeZone` is an IANA
 * identifier.
 */
struct Placemark
{
    std::optional<double> latitude;
    std::optional<double> longitude;
    std::optional<QString> name;
    std::optional<QString> isoCountryCode;
    std::optional<QString> country;
    std::optional<QString> postalCode;
    std::optional<QString> administrativeArea;
    std::optional<QString> subAdministrativeArea;
    std::optional<QString> locality;
    std::optional<QString> subLocality;
    std::optional<QString> thoroughfare;
    std::optional<QString> subThoroughfare;
    std::optional<QString> timeZone;

    bool operator==(const Placemark &) const = default;
};
