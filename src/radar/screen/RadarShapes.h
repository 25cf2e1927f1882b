#pragma once

#include <QPainterPath>
#include <QSizeF>

/**
 * The radar screen's two drawn outlines: the place marker's pin and the drop that the cyclones
 * panel pours out of the storm button. Paths in the coordinates of the rectangle they fill.
 */
namespace RadarShapes {

/** The pin on its 210 × 210 grid scaled to @p size; the tip sits at 184/210 of the height. */
QPainterPath markerPin(const QSizeF &size);

/**
 * The cyclones panel outline for a @p size rectangle: a tab under the storm button at @p centerX
 * (held 48 points from both sides) over a body with 32-point corners, revealed as @p progress runs
 * from 0 (a half disc of radius 26 under the button) to 1 (the whole panel). A progress below 0 or
 * not a number counts as 0, above 1 as 1.
 */
QPainterPath cycloneDrop(const QSizeF &size, double centerX, double progress);

/** The tab's horizontal centre for @p centerX in a rectangle @p width wide. */
double cycloneDropCentre(double width, double centerX);

} // namespace RadarShapes
