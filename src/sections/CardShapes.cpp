/*
 * Builds card outlines and rings as painter paths and hands them to QML as SVG path data. One
 * helper appends a single closed outline; a ring is two such outlines in one path, the inner one
 * cutting the hole.
 */
#include "CardShapes.h"

#include "components/ShapeGeometry.h"

#include <algorithm>
#include <cmath>

namespace CardShapes {

namespace {
// The corner begins 1.28 radii from the corner point; its control points lie 0.3 radii from it,
// which gives the eased curvature of a continuous corner (a circle would use 1 and 0.448).
constexpr double reach = 1.28;
constexpr double pull = 0.3;

void addOutline(QPainterPath &path, const QRectF &rect, double radius)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    // Capped so that two curves on the shorter side can at most meet in its middle: 100 × 60
    // allows 30 / 1.28 ≈ 23.4. A radius that is not finite gives square corners.
    const double r = std::clamp(std::isfinite(radius) ? radius : 0.0, 0.0,
                                std::min(rect.width(), rect.height()) / 2 / reach);
    if (r <= 0) {
        path.addRect(rect);
        return;
    }
    const double k = r * reach;
    const double c = r * pull;
    const double l = rect.left(), t = rect.top(), rt = rect.right(), b = rect.bottom();
    path.moveTo(l + k, t);
    path.lineTo(rt - k, t);
    // Both control points lie on the edges, so the curve leaves and joins them without a kink.
    path.cubicTo(rt - c, t, rt, t + c, rt, t + k);
    path.lineTo(rt, b - k);
    path.cubicTo(rt, b - c, rt - c, b, rt - k, b);
    path.lineTo(l + k, b);
    path.cubicTo(l + c, b, l, b - c, l, b - k);
    path.lineTo(l, t + k);
    path.cubicTo(l, t + c, l + c, t, l + k, t);
    path.closeSubpath();
}
} // namespace

QPainterPath continuousRect(const QRectF &rect, double radius)
{
    QPainterPath path;
    addOutline(path, rect, radius);
    return path;
}

QPainterPath continuousRing(const QRectF &rect, double radius, double width)
{
    QPainterPath path;
    addOutline(path, rect, radius);
    // When width uses up the rectangle, no inner outline is added and the shape is filled whole.
    addOutline(path, rect.adjusted(width, width, -width, -width), std::max(0.0, radius - width));
    // Both outlines run the same way round, so a winding fill would close the hole.
    path.setFillRule(Qt::OddEvenFill);
    return path;
}

} // namespace CardShapes

QString CardShapesQml::continuousRect(double width, double height, double radius, double inset) const
{
    return ShapeGeometry::toSvgPathData(
        CardShapes::continuousRect(QRectF(inset, inset, width - 2 * inset, height - 2 * inset), radius));
}

QString CardShapesQml::continuousRing(double width, double height, double radius, double ringWidth) const
{
    return ShapeGeometry::toSvgPathData(CardShapes::continuousRing(QRectF(0, 0, width, height), radius, ringWidth));
}
