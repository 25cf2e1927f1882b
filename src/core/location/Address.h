#pragma once

#include <QString>

#include <optional>

/**
 * What a geocoder found for a position or a text; every field may be missing. Latitude and
 * longitude are degrees; `timezone` is an IANA identifier (e.g. "Europe/Berlin"). The field names
 * `postalColde`, `thorougfare` and `subThorougfare` are spelled as stored and exchanged elsewhere.
 */
struct Address
{
    std::optional<double> latitude;
    std::optional<double> longitude;
    std::optional<QString> name;
    std::optional<QString> countryCode;
    std::optional<QString> country;
    std::optional<QString> postalColde;
    std::optional<QString> administrativeArea;
    std::optional<QString> subAdministrativeArea;
    std::optional<QString> locality;
    std::optional<QString> subLocality;
    std::optional<QString> thorougfare;
    std::optional<QString> subThorougfare;
    std::optional<QString> timezone;

    bool operator==(const Address &) const = default;

    /**
     * The first present of sub-locality, locality, thoroughfare and name (a present but empty
     * value counts as present); the empty text when none is.
     */
    QString placeTitle() const;

    /** "administrative area, country" when both are present, else whichever is, else empty. */
    QString placeSubtitle() const;
};
