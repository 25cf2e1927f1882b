/*
 * Places the chips in one pass that tracks the next x, the row's top and its tallest chip.
 */
#include "RadarChipLayoutGeometry.h"

#include <algorithm>
#include <cmath>

namespace RadarChipLayoutGeometry {

Arrangement arrange(const QList<QSizeF> &idealSizes, std::optional<double> proposedWidth, double spacing)
{
    const double width = proposedWidth && std::isfinite(*proposedWidth) ? *proposedWidth : kDefaultWidth;
    const double gap = std::isfinite(spacing) ? spacing : 0;
    Arrangement result;
    result.origins.reserve(idealSizes.size());
    double x = 0, y = 0, rowHeight = 0;
    for (const QSizeF &size : idealSizes) {
        // The test x > 0 keeps an oversized chip from wrapping away from an empty row. With width
        // 320 and gap 8, widths 150, 150 and 100 start at 0, 158 and, as 316 + 100 passes 320, on
        // a new row.
        if (x > 0 && x + size.width() > width) {
            y += rowHeight + gap;
            rowHeight = 0;
            x = 0;
        }
        result.origins.append(QPointF(x, y));
        rowHeight = std::max(rowHeight, size.height());
        x += size.width() + gap;
    }
    result.size = QSizeF(width, y + rowHeight);
    return result;
}

} // namespace RadarChipLayoutGeometry
