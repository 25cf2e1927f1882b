/*
 * Merge rules for reported control values; the height rule edits its map in place, the others
 * return the result.
 */
#include "RadarControlPreferences.h"

#include <algorithm>

namespace RadarControlPreferences {

void reduceControlHeights(ControlHeights &current, const ControlHeights &next)
{
    for (auto it = next.cbegin(); it != next.cend(); ++it)
        current.insert(it.key(), it.value());
}

double reduceLayerPillWidth(double current, double next)
{
    return std::max(current, next);
}

std::optional<QRectF> reduceCycloneButtonBounds(const std::optional<QRectF> &current,
                                                const std::optional<QRectF> &next)
{
    // An empty report cannot clear the bounds; RadarCycloneButtonBounds::withdraw resets them
    // itself.
    return next ? next : current;
}

} // namespace RadarControlPreferences
