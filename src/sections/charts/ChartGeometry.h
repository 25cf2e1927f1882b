#pragma once

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <optional>

/**
 * The geometry of the charts as pure functions of their inputs: value ranges, point positions,
 * smoothed segments, level lines and the paths through them. The painting, the tests and the
 * benchmarks all go through these, so what is measured is what is drawn. Every function gives
 * finite coordinates for any input: empty, single-point, flat or non-finite series included.
 */

/** The two control points of one cubic segment between neighbouring points. */
struct CurvedSegment
{
    QPointF controlPoint1;
    QPointF controlPoint2;
    bool operator==(const CurvedSegment &) const = default;
};

/** Geometry of the hourly chart strip. */
namespace HourlyChartGeometry {

struct ValueRange
{
    double min = 0;
    double max = 0;
    bool operator==(const ValueRange &) const = default;
};

/**
 * 0 … 100 for percentages; 0 … @p maxValue when one is given; otherwise the smallest and largest
 * finite value (0 … 0 without any).
 */
ValueRange valueRange(const QList<double> &values, bool percentage, std::optional<double> maxValue);

/**
 * Where @p value lies in @p range, 0 at the bottom and 1 at the top. A flat range (calm wind, a
 * constant series) or a value that is not finite gives 0, so such points lie on the bottom.
 */
double normalised(double value, const ValueRange &range);

struct Layout
{
    double labelHeight = 0;   ///< height of an hour label
    double bottomChartY = 0;  ///< baseline of bars, guides and the area
    double chartHeight = 0;   ///< height of the value range
    double startYCoordinate = 0;
    double yValuesMargin = 0;
};

/** The vertical layout of a strip @p viewHeight high. */
Layout layout(double viewHeight, double labelHeight, double iconWidth, double yValuesMargin,
              double startYCoordinate);

/**
 * The points' positions: x from @p startX in steps of @p interval; each point risen to the
 * smaller of its own height and @p animationPercent (scaled for points above the range, which end
 * above the plot).
 */
QList<QPointF> positions(const QList<double> &values, const ValueRange &range, const Layout &layout,
                         double animationPercent, double startX, double interval);

/** First and last index that carry labels, guides, icons and bars; empty when last < first. */
struct IndexRange
{
    qsizetype first = 0;
    qsizetype last = -1;
    bool isEmpty() const { return last < first; }
    bool contains(qsizetype i) const { return i >= first && i <= last; }
    bool operator==(const IndexRange &) const = default;
};
/** 0 … n−2 with value levels, 1 … n−2 without: the last point never, the first only with levels. */
IndexRange drawableIndices(qsizetype count, bool showValueLevels);

/** Start of the points when value levels are shown: room for the widest level label. */
double levelsStartX(double animationPercent, double levelLabelsWidth, double yValuesMargin);

/**
 * Segments through @p points whose control points lie on the line through each interior point
 * parallel to its neighbours' chord, a quarter of that chord away; the end segments head at the
 * neighbour's midpoint. None for fewer than two points.
 */
QList<CurvedSegment> curvedSegments(const QList<QPointF> &points);

/** The line: cubic segments, straight where two neighbours lie at the same height. */
QPainterPath linePath(const QList<QPointF> &points, const QList<CurvedSegment> &segments);
/** The same line from point @p first to point @p last only (indices clamped to the points). */
QPainterPath linePath(const QList<QPointF> &points, const QList<CurvedSegment> &segments, qsizetype first,
                      qsizetype last);
/** @p line closed along @p bottomY under its ends @p start and @p end. */
QPainterPath closedUnder(const QPainterPath &line, QPointF start, QPointF end, double bottomY);
/** The line closed along @p bottomY under its ends. Empty without points. */
QPainterPath areaPath(const QList<QPointF> &points, const QList<CurvedSegment> &segments, double bottomY);

struct LineAndArea
{
    QPainterPath line;
    QPainterPath area;
};
/** linePath() and areaPath() of the same points, the line built once for both. */
LineAndArea lineAndArea(const QList<QPointF> &points, const QList<CurvedSegment> &segments, double bottomY);

/** The y of each level line; @p labelHeights are the level labels' own heights. */
QList<double> levelLineYs(const QList<double> &levelValues, const QList<double> &labelHeights,
                          const ValueRange &range, const Layout &layout);
/** How far above its line a level label is centred: half a spacing with three or more levels. */
double levelLabelOffset(const QList<double> &levelLineYs);

/** A bar from the point (drawn @p yValuesMargin lower) down to the baseline; never negative. */
QRectF barRect(const QPointF &point, double barWidth, const Layout &layout);

} // namespace HourlyChartGeometry

/** Geometry of the plot engine's curve plots. */
namespace PlotGeometry {

struct Segment
{
    QPointF point1;
    QPointF point2;
    bool operator==(const Segment &) const = default;
};

struct Points
{
    QList<QPointF> points;
    /** Drawn height from the bottom of a value on the range's low end; none when no value is there. */
    std::optional<double> minY;
    std::optional<double> maxY;
};

/** Constants of a plot's frame that the point computation uses. */
struct Frame
{
    double height = 0;
    double textMargin = 0;
    double xInfoHeight = 0;
    double xValuesDistance = 0;
};

/**
 * The line plot's points over the series' own range, widened to at least 5 units (and to 1 unit
 * for a flat series); without values the range is −1 … 0. A value that is not finite lies on the
 * low end.
 */
Points linePoints(const QList<double> &values, const Frame &frame);
/** The rain plot's points on the fixed scale 0 … 100; values outside it are not clamped. */
Points rainPoints(const QList<double> &values, const Frame &frame);

/** The frame a plot of @p count entries takes: never narrower than 0. */
QRectF plotFrameRect(const QPointF &origin, qsizetype count, double xValuesDistance, double height);

/**
 * Segments with control points at 0.3 and 0.7 of each pair, then smoothed through each interior
 * point (0.15 of its neighbours' chord on either side). None for fewer than two points.
 */
QList<Segment> controlPoints(const QList<QPointF> &points);

/** The curve through @p points; a single point gives a path holding only its start. */
QPainterPath curvePath(const QList<QPointF> &points, const QList<Segment> &segments);
/** The curve closed along @p bottomY from x = @p width back to x = 0. */
QPainterPath areaPath(const QPainterPath &curve, const QList<QPointF> &points, double width, double bottomY);

} // namespace PlotGeometry
