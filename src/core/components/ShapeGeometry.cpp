/*
 * Computes outlines and sizes as plain values, with no state kept between calls. Rounded
 * rectangles are built as a QPainterPath, which toSvgPathData can turn into text element by
 * element. The chevron points and the rotated frame size are worked out directly from the
 * rectangle or size given.
 */
#include "components/ShapeGeometry.h"

#include <QTransform>

#include <cmath>

namespace ShapeGeometry {

QPainterPath roundCornerPath(const QRectF &rect, qreal radius, RectCorners corners)
{
    // Normalizing makes width and height non-negative, so the limit below cannot fall under 0, the
    // lower bound given to std::clamp. A 100 by 40 rectangle with radius 30 gets 20; a negative
    // radius gets 0.
    const QRectF r = rect.normalized();
    const qreal limit = std::min(r.width(), r.height()) / 2;
    const qreal rad = std::clamp(radius, qreal(0), limit);
    const auto radiusAt = [&](RectCorner corner) { return corners.testFlag(corner) ? rad : qreal(0); };
    const qreal tl = radiusAt(RectCorner::TopLeft), tr = radiusAt(RectCorner::TopRight);
    const qreal bl = radiusAt(RectCorner::BottomLeft), br = radiusAt(RectCorner::BottomRight);

    QPainterPath path;
    // The outline runs clockwise from the top edge. Each line stops one radius short of its
    // corner; where the radius is 0 the arc is skipped and the two lines meet in a square corner.
    path.moveTo(r.left() + tl, r.top());
    path.lineTo(r.right() - tr, r.top());
    // Qt counts angles counter-clockwise from three o'clock, so starting at 90 and sweeping -90
    // goes clockwise from the top of the corner circle to its right side.
    if (tr > 0)
        path.arcTo(QRectF(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr), 90, -90);
    path.lineTo(r.right(), r.bottom() - br);
    if (br > 0)
        path.arcTo(QRectF(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    path.lineTo(r.left() + bl, r.bottom());
    if (bl > 0)
        path.arcTo(QRectF(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    path.lineTo(r.left(), r.top() + tl);
    if (tl > 0)
        path.arcTo(QRectF(r.left(), r.top(), 2 * tl, 2 * tl), 180, -90);
    path.closeSubpath();
    return path;
}

QString toSvgPathData(const QPainterPath &path)
{
    QString data;
    // Fixed notation with three decimals keeps exponents out of the text.
    const auto number = [](qreal v) { return QString::number(v, 'f', 3); };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            data += QStringLiteral("M %1 %2 ").arg(number(e.x), number(e.y));
            break;
        case QPainterPath::LineToElement:
            data += QStringLiteral("L %1 %2 ").arg(number(e.x), number(e.y));
            break;
        case QPainterPath::CurveToElement: {
            // QPainterPath stores a cubic curve as three elements: this one holds the first
            // control point, and the next two hold the second control point and the end point.
            // Skipping two below keeps them from being visited again.
            const auto c2 = path.elementAt(i + 1);
            const auto end = path.elementAt(i + 2);
            data += QStringLiteral("C %1 %2 %3 %4 %5 %6 ")
                        .arg(number(e.x), number(e.y), number(c2.x), number(c2.y), number(end.x), number(end.y));
            i += 2;
            break;
        }
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    // The closing Z is added whatever the path holds, so an open last subpath comes out closed and
    // an empty path gives just "Z".
    return data + QStringLiteral("Z");
}

QList<QPointF> arrowPoints(const QRectF &rect)
{
    return {QPointF(rect.left(), rect.center().y()), QPointF(rect.center().x(), rect.top()),
            QPointF(rect.right(), rect.center().y())};
}

QSizeF rotatedFrameSize(const QSizeF &size, qreal degrees)
{
    // Centring the rectangle on the origin makes the rotation turn it about its own centre.
    const QRectF centred(-size.width() / 2, -size.height() / 2, size.width(), size.height());
    QTransform turn;
    turn.rotate(degrees);
    const QRectF bounds = turn.mapRect(centred);
    // Rounding noise of the sine and cosine (1e-15 off a whole number) must not widen the frame
    // by a whole point when the integral rectangle is taken.
    const auto snap = [](qreal v) {
        const qreal whole = std::round(v);
        return std::abs(v - whole) < 1e-9 ? whole : v;
    };
    // Each side is rounded outwards on its own. For 100 by 50 at 45 degrees the bounds reach about
    // 53.03 either way, so the sides become -54 and 54 and the frame 108 by 108.
    const qreal left = std::floor(snap(bounds.left())), right = std::ceil(snap(bounds.right()));
    const qreal top = std::floor(snap(bounds.top())), bottom = std::ceil(snap(bounds.bottom()));
    return QSizeF(right - left, bottom - top);
}

} // namespace ShapeGeometry
