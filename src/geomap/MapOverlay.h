#pragma once

#include <memory>

/**
 * Anything laid over the base map: tile overlays, polylines and polygons. Overlays are shared
 * (`std::shared_ptr`); the map tells them apart by identity.
 */
class MapOverlay
{
public:
    virtual ~MapOverlay() = default;

protected:
    MapOverlay() = default;
    MapOverlay(const MapOverlay &) = default;
    MapOverlay &operator=(const MapOverlay &) = default;
};

using MapOverlayPtr = std::shared_ptr<MapOverlay>;

/** Drawing level of an overlay: above the roads, or above the labels of the base map. */
enum class OverlayLevel { AboveRoads = 0, AboveLabels = 1 };
