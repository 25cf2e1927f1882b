#pragma once

#include <QList>
#include <QPointF>
#include <QSizeF>

#include <optional>

/**
 * The flow arrangement of the layer and speed chips: left to right, wrapping to a new row when a
 * chip would pass the width, with one spacing between chips and between rows. A chip wider than
 * the width still gets a row of its own.
 */
namespace RadarChipLayoutGeometry {

/** Width used when the parent proposes none. */
inline constexpr double kDefaultWidth = 320;

struct Arrangement
{
    QList<QPointF> origins;  ///< top-left corner of each chip, in order
    QSizeF size;             ///< the width used and the height of all rows
};

Arrangement arrange(const QList<QSizeF> &idealSizes, std::optional<double> proposedWidth, double spacing);

} // namespace RadarChipLayoutGeometry
