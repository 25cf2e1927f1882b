// The chart geometry as numbers: ranges, positions, drawable indices, segments against their
// closed form, level label offsets and the plot points; every odd input gives finite coordinates.
#include "ChartGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace HourlyChartGeometry;

namespace {
// Feeds small hand-worked inputs to the chart's geometry functions and compares the coordinates
// they return. The first group covers the hourly strip, from value range to positions, curve
// segments, paths, level lines and bars; the second covers the plot functions in PlotGeometry,
// which use their own frame and scale. Most strip tests share one constant layout, so a change to
// its numbers shifts many expected values at once. Y grows downwards throughout, so a larger value
// has a smaller y. Empty, single-point and non-finite inputs are tested beside the normal ones.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Compares the coordinates separately with an absolute tolerance, since the results come from
// floating-point sums.
void expectNear(const QPointF &a, const QPointF &b)
{
    EXPECT_NEAR(a.x(), b.x(), 1e-9);
    EXPECT_NEAR(a.y(), b.y(), 1e-9);
}

// A curve is stored as several elements, so its control points are checked along with its end
// points. An empty path passes.
void expectFinite(const QPainterPath &path)
{
    for (int i = 0; i < path.elementCount(); ++i) {
        EXPECT_TRUE(std::isfinite(path.elementAt(i).x));
        EXPECT_TRUE(std::isfinite(path.elementAt(i).y));
    }
}

// labelHeight 17, startY 35, margin 15, icon 23, view 220: bottom 157, chart height 90.
const Layout strip = layout(220, 17, 23, 15, 35);
} // namespace

// The percentage flag wins over a given maximum, and that wins over the values' own minimum and
// maximum. Values beyond a fixed range, such as 200 or 900 here, do not widen it.
TEST(HourlyChartGeometry, valueRange)
{
    struct Row
    {
        const char *what;
        QList<double> values;
        bool percentage;
        std::optional<double> maxValue;
        ValueRange expected;
    };
    const Row rows[] = {
        {"own range", {3, -2, 7}, false, {}, {-2, 7}},
        {"percentage wins over max", {3, 200}, true, 760, {0, 100}},
        {"max value", {3, 900}, false, 760, {0, 760}},
        {"flat", {4, 4, 4}, false, {}, {4, 4}},
        {"empty", {}, false, {}, {0, 0}},
        {"non-finite skipped", {kNaN, 2, kInf, 5}, false, {}, {2, 5}},
        {"non-finite only", {kNaN}, false, {}, {0, 0}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(valueRange(row.values, row.percentage, row.maxValue), row.expected);
    }
}

TEST(HourlyChartGeometry, layoutAndPositions)
{
    EXPECT_DOUBLE_EQ(strip.bottomChartY, 157);
    EXPECT_DOUBLE_EQ(strip.chartHeight, 90);
    // With this range the values stand at 0, 0.5, 1 and 2 times the chart height of 90. The last
    // is not clamped: at full progress it lands at 142 − 180 = −38, above the view.
    const ValueRange range{0, 10};
    const QList<double> values{0, 5, 10, 20};
    // Top of the range at 17 + 35 = 52, bottom at 142.
    const QList<std::pair<double, QList<double>>> rows = {
        {1.0, {142, 97, 52, -38}},
        {0.5, {142, 97, 97, 52}},
        {0.0, {142, 142, 142, 142}},
    };
    // At progress 0.5 the value 5 already stands at its final 97, while 10 and 20 have made half
    // their rise: 45 of 90 and 45 × 2 of 180. At 0 the whole series lies on the bottom.
    for (const auto &[percent, ys] : rows) {
        SCOPED_TRACE(percent);
        const QList<QPointF> points = positions(values, range, strip, percent, 30, 80);
        ASSERT_EQ(points.size(), 4);
        for (int i = 0; i < 4; ++i)
            expectNear(points[i], QPointF(30 + 80 * i, ys[i]));
    }
    // Calm wind: a flat series lies on the bottom, never NaN.
    for (const QPointF &p : positions({0, 0, 0}, {0, 0}, strip, 1, 0, 80))
        EXPECT_DOUBLE_EQ(p.y(), 142);
    // Only finiteness is required here, not a particular place, as one bad coordinate could spoil
    // a whole path.
    for (const QPointF &p : positions({kNaN, kInf, 1}, {0, 10}, strip, 1, 0, 80))
        EXPECT_TRUE(std::isfinite(p.y()));
    EXPECT_TRUE(positions({}, {0, 1}, strip, 1, 0, 80).isEmpty());
    // A range without height, or with an infinite end, normalises to 0 instead of dividing by zero
    // or infinity.
    EXPECT_DOUBLE_EQ(normalised(5, {5, 5}), 0);
    EXPECT_DOUBLE_EQ(normalised(1, {0, kInf}), 0);
}

// The last index is left out in these cases, and the first too unless the flag is set. Both ends
// of an IndexRange are inclusive, so {0, 0} still holds one index, which is why two points with
// the flag are not empty.
TEST(HourlyChartGeometry, drawableIndices)
{
    EXPECT_EQ(drawableIndices(48, false), (IndexRange{1, 46}));
    EXPECT_EQ(drawableIndices(48, true), (IndexRange{0, 46}));
    EXPECT_TRUE(drawableIndices(2, false).isEmpty());
    EXPECT_EQ(drawableIndices(2, true), (IndexRange{0, 0}));
    EXPECT_TRUE(drawableIndices(1, true).isEmpty());
    EXPECT_TRUE(drawableIndices(0, true).isEmpty());
    EXPECT_TRUE(drawableIndices(0, false).isEmpty());
    EXPECT_DOUBLE_EQ(levelsStartX(1, 40, 15), 104);
    EXPECT_DOUBLE_EQ(levelsStartX(0, 40, 15), 0);
}

TEST(HourlyChartGeometry, curvedSegmentsFollowTheClosedForm)
{
    EXPECT_TRUE(curvedSegments({}).isEmpty());
    EXPECT_TRUE(curvedSegments({{1, 2}}).isEmpty());

    const QList<QPointF> two{{0, 0}, {80, 40}};
    // With two points there is no neighbour to bend towards, so both control points fall on the
    // midpoint.
    const QList<CurvedSegment> one = curvedSegments(two);
    ASSERT_EQ(one.size(), 1);
    expectNear(one[0].controlPoint1, {40, 20});
    expectNear(one[0].controlPoint2, {40, 20});

    for (const QList<QPointF> &points : {QList<QPointF>{{0, 10}, {80, 50}, {160, 20}},
                                         QList<QPointF>{{0, 10}, {80, 50}, {160, 20}, {240, 90}, {320, 5}, {400, 5}}}) {
        SCOPED_TRACE(points.size());
        const QList<CurvedSegment> segments = curvedSegments(points);
        ASSERT_EQ(segments.size(), points.size() - 1);
        // For the points (0, 10), (80, 50), (160, 20) the midpoints are (40, 30) and (120, 35).
        // Half their difference is (40, 2.5), so the control points around the middle point are
        // (40, 47.5) and (120, 52.5).
        const auto mid = [&](qsizetype i) { return (points[i] + points[i + 1]) / 2; };
        expectNear(segments.first().controlPoint1, mid(0));
        expectNear(segments.last().controlPoint2, mid(points.size() - 2));
        // The two control points beside an inner point lie opposite each other at equal distance,
        // which makes the line pass through it without a corner.
        for (qsizetype k = 1; k + 1 < points.size(); ++k) {
            expectNear(segments[k - 1].controlPoint2, points[k] + 0.5 * (mid(k - 1) - mid(k)));
            expectNear(segments[k].controlPoint1, points[k] + 0.5 * (mid(k) - mid(k - 1)));
        }
    }

    // Equal neighbours give a straight piece whatever the control points.
    const QList<QPointF> flat{{0, 10}, {80, 10}, {160, 40}};
    // Element 0 is the move to the start, so the piece between the two equal points is element 1.
    const QPainterPath path = linePath(flat, curvedSegments(flat));
    ASSERT_GE(path.elementCount(), 3);
    EXPECT_EQ(path.elementAt(1).type, QPainterPath::LineToElement);
    EXPECT_EQ(path.elementAt(2).type, QPainterPath::CurveToElement);

    // A single point: only its start; the area has nothing to close.
    EXPECT_EQ(linePath({{3, 4}}, {}).elementCount(), 1);
    // One point has no width to fill; the call only has to give finite coordinates.
    expectFinite(areaPath({{3, 4}}, {}, 157));
    EXPECT_TRUE(areaPath({}, {}, 157).isEmpty());
    // More points than segments never reads past the end.
    EXPECT_EQ(linePath({{0, 0}, {1, 1}, {2, 0}}, {}).elementCount(), 3);
}

// A stretch of the line is the line through that stretch's points alone (clamped to the points).
TEST(HourlyChartGeometry, aStretchOfTheLine)
{
    const QList<QPointF> points{{0, 10}, {80, 50}, {160, 50}, {240, 90}, {320, 5}, {400, 30}};
    // Computed once for the whole line. A stretch reuses these control points instead of deriving
    // new ones from its own points, so it lies exactly on the full curve.
    const QList<CurvedSegment> segments = curvedSegments(points);
    // The fatal check leaves only this lambda, so the test goes on with the next pair of paths.
    const auto same = [](const QPainterPath &a, const QPainterPath &b) {
        ASSERT_EQ(a.elementCount(), b.elementCount());
        for (int i = 0; i < a.elementCount(); ++i) {
            EXPECT_EQ(a.elementAt(i).type, b.elementAt(i).type) << i;
            expectNear(a.elementAt(i), b.elementAt(i));
        }
    };
    struct Row
    {
        qsizetype first, last;     // asked for
        qsizetype from, to;        // what it is the line of
    };
    // The last three rows ask for indices outside the points or in reverse: −3 is raised to 0, 99
    // is lowered to 5, and a last index before the first leaves just the first point. The
    // reference takes one segment fewer than points.
    for (const Row row : {Row{0, 5, 0, 5}, Row{1, 3, 1, 3}, Row{2, 3, 2, 3}, Row{4, 4, 4, 4},
                          Row{-3, 2, 0, 2}, Row{3, 99, 3, 5}, Row{3, 1, 3, 3}}) {
        SCOPED_TRACE(QStringLiteral("%1..%2").arg(row.first).arg(row.last).toStdString());
        same(linePath(points, segments, row.first, row.last),
             linePath(points.mid(row.from, row.to - row.from + 1), segments.mid(row.from, row.to - row.from)));
    }
    same(linePath(points, segments, 0, 5), linePath(points, segments));
    EXPECT_TRUE(linePath({}, {}, 0, 3).isEmpty());
    // Closed under its own ends, not the strip's.
    const QPainterPath area = closedUnder(linePath(points, segments, 1, 3), points[1], points[3], 157);
    // The box runs from x = 80 to 240 and from the highest point at 50 down to the base at 157,
    // hence 160 × 107.
    EXPECT_EQ(area.boundingRect(), QRectF(80, 50, 160, 107));
    EXPECT_TRUE(closedUnder({}, points[1], points[3], 157).isEmpty());
    // The area is the line's own elements, then down, along the bottom and back up.
    const QPainterPath line = linePath(points, segments, 1, 3);
    // The three extra elements are the corner under the last point, the corner under the first,
    // and the return to the first point.
    ASSERT_EQ(area.elementCount(), line.elementCount() + 3);
    for (int i = 0; i < line.elementCount(); ++i) {
        EXPECT_EQ(area.elementAt(i).type, line.elementAt(i).type) << i;
        expectNear(area.elementAt(i), line.elementAt(i));
    }
    expectNear(area.elementAt(line.elementCount()), {240, 157});
    expectNear(area.elementAt(line.elementCount() + 1), {80, 157});
    expectNear(area.elementAt(line.elementCount() + 2), points[1]);
    EXPECT_EQ(area.fillRule(), line.fillRule());

    // Both paths at once are the two built apart.
    for (const qsizetype count : {0, 1, 2, 6}) {
        SCOPED_TRACE(count);
        const QList<QPointF> some = points.first(count);
        const QList<CurvedSegment> theirs = curvedSegments(some);
        const LineAndArea both = lineAndArea(some, theirs, 157);
        same(both.line, linePath(some, theirs));
        same(both.area, areaPath(some, theirs, 157));
    }
}

TEST(HourlyChartGeometry, levelLines)
{
    const ValueRange percent{0, 100};
    // Levels sit 15 lower than positions() puts the same fractions: 157 and 67 here, against 142
    // and 52 there.
    const QList<double> ys = levelLineYs({0, 25, 50, 75, 100}, {17, 17, 17, 17, 17}, percent, strip);
    ASSERT_EQ(ys.size(), 5);
    EXPECT_DOUBLE_EQ(ys[0], 17 + 15 + 35 + 90);
    EXPECT_DOUBLE_EQ(ys[4], 17 + 15 + 35);
    // Five levels over 90 are 22.5 apart, and the offset is half that gap. The cases below with
    // two levels or fewer give 0, however far apart the lines are.
    EXPECT_DOUBLE_EQ(levelLabelOffset(ys), 22.5 / 2);
    EXPECT_DOUBLE_EQ(levelLabelOffset({150, 60}), 0);
    EXPECT_DOUBLE_EQ(levelLabelOffset({150}), 0);
    EXPECT_DOUBLE_EQ(levelLabelOffset({}), 0);
    // Fewer label heights than levels: the strip's label height stands in.
    EXPECT_EQ(levelLineYs({0, 100}, {}, percent, strip).size(), 2);
}

TEST(HourlyChartGeometry, barsNeverHaveANegativeHeight)
{
    // The bar is centred on the point, so x is 100 − 20 = 80. Its top is 15 below the point, at
    // 75, and it reaches down to 157, which leaves 82.
    EXPECT_EQ(barRect({100, 60}, 40, strip), QRectF(80, 75, 40, 82));
    // The top would be at 215, below the base of 157, so the height is held at 0.
    EXPECT_DOUBLE_EQ(barRect({100, 200}, 40, strip).height(), 0);
    EXPECT_DOUBLE_EQ(barRect({100, 60}, -4, strip).width(), 0);
}

TEST(PlotGeometry, linePoints)
{
    using namespace PlotGeometry;
    const Frame frame{100, 20, 30, 40}; // drawable 50 between y = 20 and y = 70
    struct Row
    {
        const char *what;
        QList<double> values;
        QList<double> ys;
        std::optional<double> minY, maxY;
    };
    // In the narrow case the scale runs from 1 − 5 = −4 to 3, a span of 7, so the value 1 stands
    // 5/7 of the 50 up, at about 34.3. The single value behaves like the flat series and lies at
    // the top.
    const Row rows[] = {
        {"wide range", {0, 10, 5}, {70, 20, 45}, 30, 80},
        // A range under 5 is widened downwards: the lowest value stands 5 units up, no minY.
        {"narrow range", {1, 3}, {70 - 50.0 * 5 / 7, 20}, {}, 80},
        // Flat: one unit below, then 5 more; the curve is flat on top, only maxY.
        {"flat", {4, 4, 4}, {20, 20, 20}, {}, 80},
        {"single", {7}, {20}, {}, 80},
        {"empty", {}, {}, {}, {}},
        {"non-finite on the low end", {kNaN, 0, 10}, {70, 70, 20}, 30, 80},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        const Points computed = linePoints(row.values, frame);
        // The count must match before the loop indexes into both lists.
        ASSERT_EQ(computed.points.size(), row.ys.size());
        for (qsizetype i = 0; i < row.ys.size(); ++i)
            expectNear(computed.points[i], QPointF(40.0 * double(i), row.ys[i]));
        EXPECT_EQ(computed.minY.has_value(), row.minY.has_value());
        // Read only when both are present; a mismatch has already been reported by the line
        // before.
        if (row.minY && computed.minY)
            EXPECT_NEAR(*computed.minY, *row.minY, 1e-9);
        EXPECT_EQ(computed.maxY.has_value(), row.maxY.has_value());
        if (row.maxY && computed.maxY)
            EXPECT_NEAR(*computed.maxY, *row.maxY, 1e-9);
    }
}

TEST(PlotGeometry, rainPointsOnTheFixedScale)
{
    using namespace PlotGeometry;
    const Frame frame{100, 20, 30, 40};
    // The scale is 0 to 100 whatever the data, so y = 70 − value / 2. That puts 150 above the
    // drawable area and −10 below it.
    const Points computed = rainPoints({0, 50, 100, 150, -10}, frame);
    ASSERT_EQ(computed.points.size(), 5);
    EXPECT_DOUBLE_EQ(computed.points[0].y(), 70);
    EXPECT_DOUBLE_EQ(computed.points[1].y(), 45);
    EXPECT_DOUBLE_EQ(computed.points[2].y(), 20);
    EXPECT_DOUBLE_EQ(computed.points[3].y(), -5); // not clamped
    EXPECT_DOUBLE_EQ(computed.points[4].y(), 75);
    EXPECT_DOUBLE_EQ(*computed.minY, 30);
    EXPECT_DOUBLE_EQ(*computed.maxY, 80);
    EXPECT_TRUE(std::isfinite(rainPoints({kNaN, kInf}, frame).points[1].y()));
}

TEST(PlotGeometry, controlPointsAndFrame)
{
    using namespace PlotGeometry;
    EXPECT_TRUE(controlPoints({}).isEmpty());
    EXPECT_TRUE(controlPoints({{0, 0}}).isEmpty());
    const QList<Segment> one = controlPoints({{0, 0}, {100, 50}});
    ASSERT_EQ(one.size(), 1);
    // With a single segment each control point lies 0.3 of the way in from its own end.
    expectNear(one[0].point1, {30, 15});
    expectNear(one[0].point2, {70, 35});

    const QList<QPointF> points{{0, 10}, {40, 60}, {80, 20}, {120, 30}};
    const QList<Segment> segments = controlPoints(points);
    ASSERT_EQ(segments.size(), 3);
    expectNear(segments[0].point1, points[0] + 0.3 * (points[1] - points[0]));
    expectNear(segments[2].point2, points[3] - 0.3 * (points[3] - points[2]));
    // Inner points use 0.15 of the step between their two neighbours. At (40, 60) that step is
    // (80, 10), so the control points are (28, 58.5) and (52, 61.5), in line with the point.
    for (qsizetype k = 1; k < 3; ++k) {
        expectNear(segments[k - 1].point2, points[k] - 0.15 * (points[k + 1] - points[k - 1]));
        expectNear(segments[k].point1, points[k] + 0.15 * (points[k + 1] - points[k - 1]));
    }

    // Four points have three gaps of 40 between them, hence a width of 120. No points give a width
    // of 0 rather than −40, and a negative height becomes 0 too.
    EXPECT_EQ(plotFrameRect({5, 6}, 4, 40, 100), QRectF(5, 6, 120, 100));
    EXPECT_EQ(plotFrameRect({0, 0}, 0, 40, 100), QRectF(0, 0, 0, 100));
    EXPECT_EQ(plotFrameRect({0, 0}, 1, 40, -3), QRectF(0, 0, 0, 0));
    const QPainterPath curve = curvePath(points, segments);
    expectFinite(areaPath(curve, points, 120, 80));
    EXPECT_EQ(curvePath({{1, 1}}, {}).elementCount(), 1);
}
