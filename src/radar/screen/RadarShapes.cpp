/*
 * Builds both outlines as pure functions of their arguments. The pin is a set of fixed points
 * scaled to the size; the drop unites a body with a flared tab, then cuts the result with a mask
 * that grows with progress.
 */
#include "RadarShapes.h"

#include <algorithm>
#include <cmath>

namespace RadarShapes {

QPainterPath markerPin(const QSizeF &size)
{
    const double sx = size.width() / 210.0;
    const double sy = size.height() / 210.0;
    auto at = [sx, sy](double x, double y) { return QPointF(x * sx, y * sy); };
    QPainterPath path;
    path.moveTo(at(152, 137));
    path.cubicTo(at(177.5, 111), at(177.5, 69.5), at(152, 43.5));
    path.cubicTo(at(126, 17.5), at(84, 17.5), at(58, 43.5));
    path.cubicTo(at(32.5, 69.5), at(32.5, 111), at(58, 137));
    path.lineTo(at(105, 184));
    path.lineTo(at(152, 137));
    path.closeSubpath();
    return path;
}

double cycloneDropCentre(double width, double centerX)
{
    if (centerX >= 48) // false for NaN
        return std::min(centerX, width - 48);
    // The width bound wins over the 48 minimum: in a width of 80 the centre is 32 whatever was
    // asked.
    return std::min(48.0, width - 48);
}

QPainterPath cycloneDrop(const QSizeF &size, double centerX, double progress)
{
    const double w = size.width();
    const double h = size.height();
    const double p = (progress < 0 || std::isnan(progress)) ? 0.0 : std::min(progress, 1.0);
    const double c = cycloneDropCentre(w, centerX);

    QPainterPath body;
    body.addRoundedRect(QRectF(0, 32, w, std::max(h - 32, 0.0)), 32, 32);

    // The tab's flanks are quarter circles of radius 32 centred on the top edge, 58 points either
    // side of the button, so they curve into the body's top edge.
    QPainterPath tab;
    tab.moveTo(c - 26, 0);
    tab.arcTo(QRectF(c - 58 - 32, -32, 64, 64), 0, -90);
    // Runs one point into the body, which starts at 32, so the two shapes overlap and unite
    // without a seam.
    tab.lineTo(c - 58, 33);
    tab.lineTo(c + 58, 33);
    tab.lineTo(c + 58, 32);
    tab.arcTo(QRectF(c + 58 - 32, -32, 64, 64), -90, -90);
    tab.closeSubpath();

    QPainterPath drop = body.united(tab);
    drop.setFillRule(Qt::WindingFill);

    // At 0 the mask is a circle of radius 26 around the top edge, at 1 it spans 0 to w and ends at
    // h with radius 32.
    const double left = (1 - p) * (c - 26);
    const double right = (c + 26) + p * (w - c - 26);
    const double radius = 26 + 6 * p;
    QPainterPath mask;
    mask.addRoundedRect(QRectF(left, -26, right - left, 52 + p * (h - 26)), radius, radius);
    return drop.intersected(mask);
}

} // namespace RadarShapes
