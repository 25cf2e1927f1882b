/*
 * Builds a place's title and subtitle from whichever optional fields are present.
 */
#include "location/Address.h"

QString Address::placeTitle() const
{
    // The order of this list is the priority; pointers avoid copying the optionals.
    for (const auto *field : {&subLocality, &locality, &thorougfare, &name}) {
        if (field->has_value())
            return **field;
    }
    return {};
}

QString Address::placeSubtitle() const
{
    if (administrativeArea && country)
        return *administrativeArea + QStringLiteral(", ") + *country;
    if (administrativeArea)
        return *administrativeArea;
    if (country)
        return *country;
    return {};
}
