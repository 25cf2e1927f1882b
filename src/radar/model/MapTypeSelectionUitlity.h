#pragma once

#include "MapType.h"

class UserDefaults;

/** The earlier map-type setting of the radar ("radar_selectedMapLayer"), read only. */
namespace MapTypeSelectionUitlity {

inline constexpr const char selectedMapLayerKey[] = "radar_selectedMapLayer";

/**
 * The map type stored under "radar_selectedMapLayer" as an unsigned integer (0 … 5, the platform's
 * map types); standard when absent, not an integer, negative or unknown.
 */
MapType selectedMapType(const UserDefaults &store);

/** True for satellite (1) and hybrid (2), the types that start the radar on satellite imagery. */
bool prefersSatellite(MapType type);

} // namespace MapTypeSelectionUitlity
