#pragma once

#include <QHash>
#include <QRectF>
#include <QString>

#include <optional>

/**
 * Values that the radar screen's controls report up to the screen while they lay out: the height of
 * each control, the widest layer pill, and where the storm button sits. Each has the rule that
 * merges what several children report.
 */
namespace RadarControlPreferences {

/** Control name ("layers", "settings", "cyclones", "timeline") → height in points. */
using ControlHeights = QHash<QString, double>;

/** Merges @p next into @p current; the next value wins for a name in both. */
void reduceControlHeights(ControlHeights &current, const ControlHeights &next);

/** The larger pill width. */
double reduceLayerPillWidth(double current, double next);

/** The next storm button bounds when reported, else the current ones. */
std::optional<QRectF> reduceCycloneButtonBounds(const std::optional<QRectF> &current,
                                                const std::optional<QRectF> &next);

} // namespace RadarControlPreferences
