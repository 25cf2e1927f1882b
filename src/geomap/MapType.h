#pragma once

#include <QObject>
#include <QString>

/**
 * Kinds of base map. The integers are the ones stored under the earlier map-type setting, so they
 * must not change: 0 standard, 1 satellite, 2 hybrid; the others draw as satellite imagery.
 */
namespace MapTypes {
Q_NAMESPACE

enum class MapType : int {
    Standard = 0,
    Satellite = 1,
    Hybrid = 2,
    SatelliteFlyover = 3,
    HybridFlyover = 4,
    MutedStandard = 5,
};
Q_ENUM_NS(MapType)

} // namespace MapTypes

using MapType = MapTypes::MapType;

/** The map type for a stored integer: 0 standard, 1 satellite, anything else hybrid. */
constexpr MapType mapTypeFromStored(qint64 stored)
{
    if (stored == 0)
        return MapType::Standard;
    if (stored == 1)
        return MapType::Satellite;
    return MapType::Hybrid;
}

/** True for the types drawn with imagery (satellite, hybrid and their flyover forms). */
constexpr bool isImageryMapType(MapType type)
{
    return type != MapType::Standard && type != MapType::MutedStandard;
}

/** Colour scheme the standard map is drawn in. */
enum class MapColorScheme { Light, Dark };

/** Base-map style word for a type and scheme: "satellite", "dark" or "light". */
QString baseMapStyle(MapType type, MapColorScheme scheme);
