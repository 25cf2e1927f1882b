/*
 * Computes chart coordinates, with y growing downwards, in two independent namespaces. For the
 * hourly strip, valueRange() and layout() feed positions(), its points go into curvedSegments(),
 * and points and segments together make linePath() and the area closed under it. PlotGeometry runs
 * likewise from linePoints() or rainPoints() through controlPoints() to curvePath() and
 * areaPath(). Nothing is kept between calls, so the caller must hand matching points, segments and
 * layout to each step. Hourly points lie yValuesMargin above where they are drawn: barRect() and
 * levelLineYs() add the margin, while the line paths leave it to the painter.
 */
#include "ChartGeometry.h"

#include <algorithm>
#include <cmath>

namespace {
double finiteOr(double value, double fallback)
{
    return std::isfinite(value) ? value : fallback;
}

// Each coordinate falls back to 0 on its own. QPainterPath ignores a call with a non-finite
// coordinate, so the point would otherwise be missing from the path.
QPointF finitePoint(double x, double y)
{
    return {finiteOr(x, 0), finiteOr(y, 0)};
}
} // namespace

namespace HourlyChartGeometry {

ValueRange valueRange(const QList<double> &values, bool percentage, std::optional<double> maxValue)
{
    std::optional<double> largest;
    std::optional<double> smallest;
    for (const double value : values) {
        if (!std::isfinite(value))
            continue;
        largest = largest ? std::max(*largest, value) : value;
        smallest = smallest ? std::min(*smallest, value) : value;
    }
    if (percentage)
        return {0, 100};
    if (maxValue)
        return {0, finiteOr(*maxValue, 0)};
    return {smallest.value_or(0), largest.value_or(0)};
}

double normalised(double value, const ValueRange &range)
{
    const double span = range.max - range.min;
    if (!(span != 0) || !std::isfinite(span) || !std::isfinite(value))
        return 0;
    // Not clamped: 15 in 0 … 10 gives 1.5, which positions() needs to draw above the plot.
    const double result = (value - range.min) / span;
    return std::isfinite(result) ? result : 0;
}

Layout layout(double viewHeight, double labelHeight, double iconWidth, double yValuesMargin,
              double startYCoordinate)
{
    Layout result;
    result.labelHeight = labelHeight;
    result.startYCoordinate = startYCoordinate;
    result.yValuesMargin = yValuesMargin;
    // For a view 200 high, labels of 16, icons of 12, a margin of 10 and a start of 8, the
    // baseline is 200 - 16 - 24 = 160 and the chart height 160 - 10 - 16 - 8 = 126.
    result.bottomChartY = viewHeight - labelHeight - 2 * iconWidth;
    result.chartHeight = result.bottomChartY - yValuesMargin - labelHeight - startYCoordinate;
    return result;
}

QList<QPointF> positions(const QList<double> &values, const ValueRange &range, const Layout &layout,
                         double animationPercent, double startX, double interval)
{
    QList<QPointF> points;
    points.reserve(values.size());
    double x = startX;
    // The y of a normalised 0: with the numbers in layout(), 16 + 8 + 126 = 150, which is
    // yValuesMargin above the baseline.
    const double top = layout.labelHeight + layout.startYCoordinate + layout.chartHeight;
    for (const double value : values) {
        // Rises with the animation and stops at its own height; a value above the range's top
        // (precipitation above its scale) keeps rising with it and ends above the plot.
        const double own = normalised(value, range);
        // At 0.3 a point of height 0.5 is drawn at 0.3, and from 0.5 on it stays put; one of
        // height 1.5 is at 0.75 halfway and reaches 1.5 only at 1.
        const double drawn = std::min(own, animationPercent * std::max(1.0, own));
        points.append(finitePoint(x, top - drawn * layout.chartHeight));
        x += interval;
    }
    return points;
}

IndexRange drawableIndices(qsizetype count, bool showValueLevels)
{
    // Two points without levels give 1 … 0, which is empty, and so does a count of 0 either way.
    return {showValueLevels ? 0 : 1, count - 2};
}

double levelsStartX(double animationPercent, double levelLabelsWidth, double yValuesMargin)
{
    return finiteOr(animationPercent * (levelLabelsWidth + 24 + yValuesMargin + 25), 0);
}

QList<CurvedSegment> curvedSegments(const QList<QPointF> &points)
{
    QList<CurvedSegment> segments;
    const qsizetype n = points.size();
    if (n < 2)
        return segments;
    segments.reserve(n - 1);
    for (qsizetype i = 0; i + 1 < n; ++i) {
        const QPointF &p = points[i];
        const QPointF &q = points[i + 1];
        segments.append({p + 0.5 * (q - p), q - 0.5 * (q - p)});
    }
    if (n == 2)
        return segments;
    for (qsizetype k = 1; k + 1 < n; ++k) {
        CurvedSegment &incoming = segments[k - 1];
        CurvedSegment &outgoing = segments[k];
        const QPointF &pk = points[k];
        // Kept because the next line overwrites it and the outgoing side needs the old midpoint.
        // For (0,0), (10,10), (20,0) the midpoints (5,5) and (15,5) become (5,10) and (15,10), in
        // line with the middle point, so the curve passes it without a corner.
        const QPointF incomingBefore = incoming.controlPoint2;
        incoming.controlPoint2 = 0.5 * (incoming.controlPoint2 + 2 * pk - outgoing.controlPoint2);
        outgoing.controlPoint1 = 0.5 * (outgoing.controlPoint2 + 2 * pk - incomingBefore);
    }
    return segments;
}

QPainterPath linePath(const QList<QPointF> &points, const QList<CurvedSegment> &segments)
{
    return linePath(points, segments, 0, points.size() - 1);
}

QPainterPath linePath(const QList<QPointF> &points, const QList<CurvedSegment> &segments, qsizetype first,
                      qsizetype last)
{
    QPainterPath path;
    if (points.isEmpty())
        return path;
    first = std::clamp<qsizetype>(first, 0, points.size() - 1);
    last = std::clamp<qsizetype>(last, first, points.size() - 1);
    path.reserve(int(1 + 3 * (last - first)));
    path.moveTo(points[first]);
    for (qsizetype i = first + 1; i <= last; ++i) {
        // A straight line between equal heights keeps the slopes of the outer neighbours from
        // bulging a flat stretch; it also stands in for a missing segment.
        if (points[i].y() == points[i - 1].y() || i - 1 >= segments.size())
            path.lineTo(points[i]);
        else
            path.cubicTo(segments[i - 1].controlPoint1, segments[i - 1].controlPoint2, points[i]);
    }
    return path;
}

QPainterPath closedUnder(const QPainterPath &line, QPointF start, QPointF end, double bottomY)
{
    // QPainterPath::isEmpty() also holds for a lone moveTo, so a single point comes back
    // unchanged, with nothing to fill.
    if (line.isEmpty())
        return line;
    QPainterPath path;
    path.reserve(line.elementCount() + 3);
    path.addPath(line);
    bottomY = finiteOr(bottomY, 0);
    path.lineTo(end.x(), bottomY);
    path.lineTo(start.x(), bottomY);
    path.lineTo(start);
    return path;
}

QPainterPath areaPath(const QList<QPointF> &points, const QList<CurvedSegment> &segments, double bottomY)
{
    if (points.isEmpty())
        return {};
    return closedUnder(linePath(points, segments), points.first(), points.last(), bottomY);
}

LineAndArea lineAndArea(const QList<QPointF> &points, const QList<CurvedSegment> &segments, double bottomY)
{
    LineAndArea paths;
    paths.line = linePath(points, segments);
    if (!points.isEmpty())
        paths.area = closedUnder(paths.line, points.first(), points.last(), bottomY);
    return paths;
}

QList<double> levelLineYs(const QList<double> &levelValues, const QList<double> &labelHeights,
                          const ValueRange &range, const Layout &layout)
{
    QList<double> ys;
    ys.reserve(levelValues.size());
    for (qsizetype i = 0; i < levelValues.size(); ++i) {
        const double labelHeight = i < labelHeights.size() ? labelHeights[i] : layout.labelHeight;
        // Uses the level label's own height in place of the hour label's. When both are 16, a
        // level at range.min lies at 16 + 10 + 8 + 126 = 160, the baseline of the example in
        // layout().
        ys.append(finiteOr(labelHeight + layout.yValuesMargin + layout.startYCoordinate + layout.chartHeight
                               - normalised(levelValues[i], range) * layout.chartHeight,
                           0));
    }
    return ys;
}

double levelLabelOffset(const QList<double> &levelLineYs)
{
    if (levelLineYs.size() < 3)
        return 0;
    return (levelLineYs[0] - levelLineYs[1]) / 2;
}

QRectF barRect(const QPointF &point, double barWidth, const Layout &layout)
{
    const double top = layout.yValuesMargin + point.y();
    return {point.x() - barWidth / 2, top, std::max(0.0, barWidth), std::max(0.0, layout.bottomChartY - top)};
}

} // namespace HourlyChartGeometry

namespace PlotGeometry {

namespace {
double heightOf(double value, double min, double max, const Frame &frame)
{
    const double drawable = frame.height - frame.textMargin - frame.xInfoHeight;
    // With a height of 100, textMargin 20 and xInfoHeight 10, min lands at y 90 and max at y 20.
    // If max equals min the division is not finite, and the callers fall back to frame.height.
    return frame.height - ((value - min) / (max - min) * drawable + frame.xInfoHeight);
}
} // namespace

Points linePoints(const QList<double> &values, const Frame &frame)
{
    Points result;
    std::optional<double> largest;
    std::optional<double> smallest;
    for (const double value : values) {
        if (!std::isfinite(value))
            continue;
        largest = largest ? std::max(*largest, value) : value;
        smallest = smallest ? std::min(*smallest, value) : value;
    }
    const double max = largest.value_or(0);
    double min = smallest.value_or(-1);
    if (max == min)
        min = max - 1;
    // Lowers min by 5 rather than to a span of 5: values 10 and 12 give 5 … 12, and a flat 7 gives
    // 6 above, then 1 … 7. No finite value lies on min after this, so only a non-finite one sets
    // minY.
    if (std::abs(max - min) < 5)
        min -= 5;

    result.points.reserve(values.size());
    double x = 0;
    for (double value : values) {
        if (!std::isfinite(value))
            value = min;
        const double y = finiteOr(heightOf(value, min, max, frame), frame.height);
        result.points.append(finitePoint(x, y));
        if (value == min)
            result.minY = frame.height - y;
        else if (value == max)
            result.maxY = frame.height - y;
        x += frame.xValuesDistance;
    }
    return result;
}

Points rainPoints(const QList<double> &values, const Frame &frame)
{
    Points result;
    result.points.reserve(values.size());
    double x = 0;
    for (const double value : values) {
        const double y = finiteOr(heightOf(finiteOr(value, 0), 0, 100, frame), frame.height);
        result.points.append(finitePoint(x, y));
        // Tests the raw value, so a non-finite entry is drawn at 0 without setting minY, unlike in
        // linePoints().
        if (value == 0)
            result.minY = frame.height - y;
        else if (value == 100)
            result.maxY = frame.height - y;
        x += frame.xValuesDistance;
    }
    return result;
}

QRectF plotFrameRect(const QPointF &origin, qsizetype count, double xValuesDistance, double height)
{
    // Five entries 40 apart span four gaps, so 160.
    const double width = count > 1 ? xValuesDistance * double(count - 1) : 0.0;
    return {origin, QSizeF(std::max(0.0, finiteOr(width, 0)), std::max(0.0, finiteOr(height, 0)))};
}

QList<Segment> controlPoints(const QList<QPointF> &points)
{
    QList<Segment> segments;
    const qsizetype n = points.size();
    if (n < 2)
        return segments;
    segments.reserve(n - 1);
    for (qsizetype i = 0; i + 1 < n; ++i) {
        const QPointF &p = points[i];
        const QPointF &q = points[i + 1];
        segments.append({p + 0.3 * (q - p), q - 0.3 * (q - p)});
    }
    if (n == 2)
        return segments;
    for (qsizetype k = 1; k + 1 < n; ++k) {
        Segment &incoming = segments[k - 1];
        Segment &outgoing = segments[k];
        const QPointF &pk = points[k];
        // Saved for the outgoing side before the next line overwrites it. For (0,0), (10,10),
        // (20,0) the control points (7,7) and (13,7) move to (7,10) and (13,10).
        const QPointF incomingBefore = incoming.point2;
        incoming.point2 = 0.5 * (incoming.point2 + 2 * pk - outgoing.point1);
        outgoing.point1 = 0.5 * (outgoing.point1 + 2 * pk - incomingBefore);
    }
    return segments;
}

QPainterPath curvePath(const QList<QPointF> &points, const QList<Segment> &segments)
{
    QPainterPath path;
    if (points.isEmpty())
        return path;
    path.moveTo(points.first());
    for (qsizetype i = 1; i < points.size(); ++i) {
        if (i - 1 < segments.size())
            path.cubicTo(segments[i - 1].point1, segments[i - 1].point2, points[i]);
        else
            path.lineTo(points[i]);
    }
    return path;
}

QPainterPath areaPath(const QPainterPath &curve, const QList<QPointF> &points, double width, double bottomY)
{
    QPainterPath path = curve;
    if (points.isEmpty())
        return path;
    // Closes at x = width and x = 0, not under the points' own ends as closedUnder() does, so the
    // sides are upright only when the points span that width.
    path.lineTo(finiteOr(width, 0), finiteOr(bottomY, 0));
    path.lineTo(0, finiteOr(bottomY, 0));
    path.lineTo(points.first());
    return path;
}

} // namespace PlotGeometry
