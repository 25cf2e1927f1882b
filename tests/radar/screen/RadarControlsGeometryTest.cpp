/*
 * Checks the geometry and the small state holders behind the radar controls with plain numbers,
 * without drawing anything. The timeline, slider, legend, shape and chip functions take sizes and
 * values and return positions, so expected results can be worked out by hand. The reducers and
 * height holders take reports of measured sizes, and their tests run as sequences in which a row
 * may depend on what the rows before it left behind. NaN, infinite and out-of-range input recurs
 * throughout, because such values must not reach the layout.
 */
#include "RadarChipLayoutGeometry.h"
#include "RadarControlMeasures.h"
#include "RadarControlPreferences.h"
#include "RadarLegendPlacement.h"
#include "RadarOpacitySliderGeometry.h"
#include "RadarShapes.h"
#include "RadarTimelineScrubberGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Scrub = RadarTimelineScrubberGeometry;
namespace Slider = RadarOpacitySliderGeometry;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Leaving out `step` means a continuous scale, and leaving out `forecast` means there is no
// forecast start.
Scrub::Input input(double value, double lo, double hi, std::optional<double> step = {},
                   std::optional<double> forecast = {})
{
    return Scrub::Input{value, lo, hi, step, forecast};
}

} // namespace

TEST(RadarTimelineScrubber, TickIntervalsAndCounts)
{
    // Without a usable step the interval is span / 40, but at least 21600. With a step, span / 40
    // is rounded up to whole steps: 100 / 40 = 2.5 becomes 3, which gives 34 ticks from 0 to 99.
    // An interval longer than the span leaves the one tick at the start.
    struct Row { double lo, hi; std::optional<double> step; double interval; size_t ticks; };
    const Row rows[] = {
        {0, 86400, {}, 21600, 5},           // a day in seconds: every six hours
        {0, 864000, {}, 21600, 41},         // ten days: span / 40 equals the minimum
        {0, 2592000, {}, 64800, 41},        // thirty days: span / 40
        {0, 12, 1.0, 1, 13},
        {0, 100, 1.0, 3, 34},               // 0, 3, …, 99
        {0, 12, 0.0, 21600, 1},             // a zero step counts as none
        {0, 12, -2.0, 21600, 1},
        {0, 12, kNaN, 21600, 1},
    };
    for (const Row &row : rows) {
        // -99 only stands for "no step" in the failure message.
        SCOPED_TRACE(testing::Message() << row.lo << "…" << row.hi << " step " << row.step.value_or(-99));
        EXPECT_DOUBLE_EQ(Scrub::tickInterval(row.hi - row.lo, row.step), row.interval);
        const auto drawing = Scrub::layout(input(0, row.lo, row.hi, row.step), 300, 24);
        EXPECT_EQ(drawing.ticks.size(), row.ticks);
    }
}

TEST(RadarTimelineScrubber, DrawsNothingForAnEmptyOrBrokenRange)
{
    // In turn: no span, reversed ends, a NaN end and an infinite end.
    for (const auto &in : {input(5, 5, 5), input(0, 10, 0), input(0, kNaN, 10), input(0, 0, kInf)}) {
        const auto drawing = Scrub::layout(in, 300, 24);
        EXPECT_TRUE(drawing.ticks.empty());
        EXPECT_FALSE(drawing.playhead);
        EXPECT_FALSE(drawing.forecastMarker);
    }
    // With no span there is nothing to divide by, so a touch gives back the range's one value and
    // the percentage is 0.
    EXPECT_EQ(Scrub::valueForTouch(input(5, 5, 5), 200, 300), 5);
    EXPECT_EQ(Scrub::accessibilityPercent(input(5, 5, 5)), 0);
    // A value that is not a number draws ticks but no playhead, all as upcoming.
    const auto drawing = Scrub::layout(input(kNaN, 0, 12, 1.0), 300, 24);
    EXPECT_FALSE(drawing.playhead);
    ASSERT_FALSE(drawing.ticks.empty());
    EXPECT_EQ(drawing.ticks.front().tone, Scrub::TickTone::Upcoming);
}

TEST(RadarTimelineScrubber, TickTonesFollowPlayheadAndForecastStart)
{
    // Ticks 0…12, playhead at 8, forecast from 4.5: 0–4 past, 5–8 forecast, 9–12 upcoming.
    const auto drawing = Scrub::layout(input(8, 0, 12, 1.0, 4.5), 303, 24);
    ASSERT_EQ(drawing.ticks.size(), 13u);
    // The tick under the playhead, 8, still counts as reached. Up to the playhead the forecast
    // start divides the ticks: 4 lies before 4.5 and 5 after it.
    for (int t = 0; t <= 12; ++t) {
        SCOPED_TRACE(t);
        const auto expected = t > 8 ? Scrub::TickTone::Upcoming
                                    : (t <= 4 ? Scrub::TickTone::Past : Scrub::TickTone::Forecast);
        EXPECT_EQ(drawing.ticks[t].tone, expected);
        EXPECT_DOUBLE_EQ(drawing.ticks[t].rect.x(), 300.0 * t / 12);
    }
    // The ticks travel over 300 of the 303 points, which leaves room for the last one, 3 wide, to
    // end flush with the edge.
    EXPECT_DOUBLE_EQ(drawing.ticks.back().rect.right(), 303);
    ASSERT_TRUE(drawing.forecastMarker);
    // 4.5 of 12 along 300 points is 112.5, and the fixed offset makes it 113.
    EXPECT_DOUBLE_EQ(drawing.forecastMarker->x(), 300 * 4.5 / 12 + 0.5);
    EXPECT_DOUBLE_EQ(drawing.forecastMarker->height(), 18);
    ASSERT_TRUE(drawing.playhead);
    // 8 of 12 along 300 points is 200; the playhead's left edge lies half a point before it.
    EXPECT_DOUBLE_EQ(drawing.playhead->x(), 200 - 0.5);

    // A forecast start outside the range draws no marker but still decides the tones.
    const auto outside = Scrub::layout(input(12, 0, 12, 1.0, -3), 303, 24);
    EXPECT_FALSE(outside.forecastMarker);
    // The start at -3 comes before tick 0 and the playhead at 12 after it, so even the first tick
    // is forecast.
    EXPECT_EQ(outside.ticks.front().tone, Scrub::TickTone::Forecast);
}

TEST(RadarTimelineScrubber, TouchesSnapAndClamp)
{
    struct Row { Scrub::Input in; double x; double width; double expected; };
    // The touch becomes a fraction of the width, held between 0 and 1, then a value, then a
    // multiple of the step. Clamping to the range comes last: with step 4 the right edge gives 10
    // / 4 = 2.5, rounded to 3 steps or 12, and back to 10. Clamping before snapping would leave
    // 12, outside the range.
    const Row rows[] = {
        {input(0, 0, 10, 3.0), 300, 300, 9},     // 10 / 3 rounds to 3 steps
        {input(0, 0, 10, 4.0), 300, 300, 10},    // rounds to 12, clamped off the grid
        {input(0, 0, 10, 3.0), -50, 300, 0},     // left of the control
        {input(0, 0, 10, 3.0), 900, 300, 9},     // right of it
        {input(0, 2, 12), 150, 300, 7},          // continuous
        {input(0, 0, 10), kNaN, 300, 0},
        {input(0, 0, 10), 0.5, 0.5, 5},          // under a point wide: the x itself is the fraction
        {input(0, 0, 10, 0.0), 150, 300, 5},     // a zero step doesn't snap
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << "x " << row.x);
        EXPECT_DOUBLE_EQ(Scrub::valueForTouch(row.in, row.x, row.width), row.expected);
    }
}

TEST(RadarTimelineScrubber, AccessibilityValueAndAdjustment)
{
    EXPECT_EQ(Scrub::accessibilityPercent(input(4.2, 0, 10)), 42);
    EXPECT_EQ(Scrub::accessibilityPercent(input(0.3, 0, 0.5)), 30);   // span below 1 counts as 1
    EXPECT_EQ(Scrub::accessibilityPercent(input(-4, 0, 10)), 0);
    EXPECT_EQ(Scrub::accessibilityPercent(input(kNaN, 0, 10)), 0);
    EXPECT_EQ(Scrub::accessibilityPercent(input(40, 0, 10)), 100);

    // At either end a further step stays put and doesn't wrap around.
    EXPECT_DOUBLE_EQ(Scrub::adjusted(input(12, 0, 12, 1.0), true), 12);
    EXPECT_DOUBLE_EQ(Scrub::adjusted(input(0, 0, 12, 1.0), false), 0);
    // 5.4 + 1 = 6.4, which snaps to 6.
    EXPECT_DOUBLE_EQ(Scrub::adjusted(input(5.4, 0, 12, 1.0), true), 6);
    // 400 / 40 = 10, so 100 goes to 110.
    EXPECT_DOUBLE_EQ(Scrub::adjusted(input(100, 0, 400), true), 110);  // span / 40, not snapped
    EXPECT_TRUE(std::isnan(Scrub::adjusted(input(kNaN, 0, 400), true))); // nothing new is written
}

TEST(RadarOpacitySlider, TouchesPickTheNearestTenth)
{
    // The track is inset by 10 on each side: f = (x - 10) / (width - 20), held between 0 and 1,
    // and the value is 1 + 9f rounded, in tenths. For x = 100 in 200, f = 90 / 180 = 0.5. At width
    // 20 the divisor would be 0, so 1 is used instead, and x = 11 already gives the full value.
    struct Row { double x; double width; double expected; };
    const Row rows[] = {
        {10, 200, 0.1}, {-5, 200, 0.1}, {kNaN, 200, 0.1},
        {190, 200, 1.0}, {500, 200, 1.0},
        {100, 200, 0.6},      // f = 0.5 → 5.5 rounds away from zero
        {11, 20, 1.0},        // under 21 wide the drag divides by 1
        {10.5, 20, 0.6},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.x << " in " << row.width);
        EXPECT_DOUBLE_EQ(Slider::valueForTouch(row.x, row.width), row.expected);
    }
}

TEST(RadarOpacitySlider, ThumbDotsAndSteps)
{
    // Ten dots, one per tenth, spread from 10 to 190 and so 20 apart; the fifth, for 0.5, is at
    // 90.
    const auto dots = Slider::dotCentres(200, 20);
    EXPECT_DOUBLE_EQ(dots.front().x(), 10);
    EXPECT_DOUBLE_EQ(dots.back().x(), 190);
    EXPECT_DOUBLE_EQ(dots[4].y(), 10);
    // The thumb must land on the dot of its value: (0.5 - 0.1) / 0.9 * 180 + 10 = 90.
    EXPECT_NEAR(Slider::thumbCentreX(0.5, 200), dots[4].x(), 1e-9);
    EXPECT_LT(Slider::thumbCentreX(0.0, 200), 10);  // a stored 0 sits off the track

    // Moves by 0.1 and then clamps to 0.1 and 1.0: 0.05 becomes 0.1 and 1.05 becomes 1.0. The
    // result isn't rounded to a tenth, so 0.55 goes to 0.65.
    EXPECT_DOUBLE_EQ(Slider::adjusted(0.15, false), 0.1);
    EXPECT_DOUBLE_EQ(Slider::adjusted(0.95, true), 1.0);
    EXPECT_NEAR(Slider::adjusted(0.55, true), 0.65, 1e-12);
}

TEST(RadarLegend, LabelsStayInsideAndCrowdedOnesDrop)
{
    const auto measure = [](const QString &text) { return 10.0 * text.size(); };
    // Ends pulled inside: a 40-wide label at 0 and at 1 end flush with the edges.
    const auto ends = RadarLegendPlacement::place({"0000", "9999"}, {0.0, 1.0}, 200, measure);
    ASSERT_EQ(ends.size(), 2);
    // Centred on its position 0 the label would reach from -20 to 20; it is moved so that its
    // centre is at 20, half its width from the edge.
    EXPECT_DOUBLE_EQ(ends[0].center, 20);
    EXPECT_DOUBLE_EQ(ends[1].center, 180);

    // Eleven 20-wide labels in 150 points: the ends stay, middle ones need 6 points of room.
    QStringList values;
    // Padding to two digits makes the first value "00", as wide as "10"; the last, "100", measures
    // 30.
    for (int i = 0; i <= 10; ++i)
        values << QStringLiteral("%1").arg(i * 10, 2, 10, QLatin1Char('0'));
    const auto crowded = RadarLegendPlacement::place(values, {}, 150, measure);
    // The labels together are 230 wide and can't all fit in 150, so which ones were dropped is
    // checked through the first and last index and the gaps.
    ASSERT_GE(crowded.size(), 2);
    EXPECT_EQ(crowded.first().index, 0);
    EXPECT_EQ(crowded.last().index, 10);
    for (qsizetype i = 1; i < crowded.size(); ++i) {
        // Measured between the facing edges of neighbours, not between centres. The small
        // allowance below is for floating-point error.
        const double gap = (crowded[i].center - crowded[i].width / 2)
            - (crowded[i - 1].center + crowded[i - 1].width / 2);
        EXPECT_GE(gap, 6 - 1e-9) << "between " << crowded[i - 1].index << " and " << crowded[i].index;
    }
    EXPECT_LT(crowded.size(), values.size());

    // Positions that are not numbers or out of range are clamped, never placed outside.
    const auto broken = RadarLegendPlacement::place({"a", "b", "c"}, {kNaN, 7.0, -3.0}, 100, measure);
    // Labels may be dropped here, so those that remain are checked for lying fully within 0 to
    // 100.
    for (const auto &label : broken) {
        EXPECT_GE(label.center - label.width / 2, 0);
        EXPECT_LE(label.center + label.width / 2, 100);
    }
    EXPECT_TRUE(RadarLegendPlacement::place({}, {}, 100, measure).isEmpty());
}

TEST(RadarLegend, GradientStops)
{
    // Two positions for three colours don't match, so the stops are spread evenly. With three
    // positions they are used, and 1.4 is held to 1. A single colour gets the stop 0, where even
    // spacing would divide by zero.
    EXPECT_EQ(RadarLegendPlacement::gradientStops(3, {0.0, 0.2}), (QList<double>{0, 0.5, 1}));
    EXPECT_EQ(RadarLegendPlacement::gradientStops(3, {0.0, 0.2, 1.4}), (QList<double>{0, 0.2, 1}));
    EXPECT_EQ(RadarLegendPlacement::gradientStops(3, {0.0, kNaN, 1.0}), (QList<double>{0, 0.5, 1}));
    EXPECT_EQ(RadarLegendPlacement::gradientStops(1, {}), (QList<double>{0}));
}

TEST(RadarShapes, CycloneDropOpensFromTheButton)
{
    // Closed, the shape is 52 wide and centred on x = 150, hence 124 to 176, and 26 high. The
    // tolerance leaves room for curves.
    const QRectF closed = RadarShapes::cycloneDrop(QSizeF(300, 400), 150, 0).boundingRect();
    EXPECT_NEAR(closed.left(), 124, 0.5);
    EXPECT_NEAR(closed.right(), 176, 0.5);
    EXPECT_NEAR(closed.top(), 0, 0.5);
    EXPECT_NEAR(closed.bottom(), 26, 0.5);

    // Fully open it fills the whole 300 by 400 area, but as a tab joined to a wider body. The
    // bounding box can't show that, so single points are tested as well.
    const QPainterPath open = RadarShapes::cycloneDrop(QSizeF(300, 400), 150, 1);
    EXPECT_NEAR(open.boundingRect().top(), 0, 0.5);
    EXPECT_NEAR(open.boundingRect().bottom(), 400, 0.5);
    EXPECT_NEAR(open.boundingRect().left(), 0, 0.5);
    EXPECT_NEAR(open.boundingRect().right(), 300, 0.5);
    EXPECT_TRUE(open.contains(QPointF(150, 10)));   // the tab
    EXPECT_FALSE(open.contains(QPointF(20, 10)));   // beside the tab, above the body
    EXPECT_TRUE(open.contains(QPointF(150, 200)));  // the body
    EXPECT_FALSE(open.contains(QPointF(2, 34)));    // the body's rounded corner

    // Progress outside 0 … 1 or not a number.
    EXPECT_EQ(RadarShapes::cycloneDrop(QSizeF(300, 400), 150, -0.2).boundingRect(), closed);
    // NaN counts as closed. The boxes are compared exactly, so bad progress has to be replaced
    // before any geometry is computed from it.
    EXPECT_EQ(RadarShapes::cycloneDrop(QSizeF(300, 400), 150, kNaN).boundingRect(), closed);
    EXPECT_EQ(RadarShapes::cycloneDrop(QSizeF(300, 400), 150, 1.5).boundingRect(), open.boundingRect());
}

TEST(RadarShapes, CycloneDropCentreIsHeldFromTheSides)
{
    // The centre stays at least 48 from both sides: 48 to 252 for a width of 300. NaN goes to the
    // lower limit.
    EXPECT_DOUBLE_EQ(RadarShapes::cycloneDropCentre(300, 10), 48);
    EXPECT_DOUBLE_EQ(RadarShapes::cycloneDropCentre(300, 290), 252);
    EXPECT_DOUBLE_EQ(RadarShapes::cycloneDropCentre(300, kNaN), 48);
    // At width 80 the limits cross, 48 on the left and 80 - 48 = 32 on the right. The right one is
    // applied last and wins, so the result is 32 for any x.
    for (double x : {0.0, 40.0, 60.0, 300.0})
        EXPECT_DOUBLE_EQ(RadarShapes::cycloneDropCentre(80, x), 32);
}

TEST(RadarShapes, MarkerTip)
{
    const QRectF bounds = RadarShapes::markerPin(QSizeF(48, 48)).boundingRect();
    // The tip lies 184/210 of the way down, about 42.06 of 48, and not on the lower edge of the
    // box. Placing the pin by its box would put the tip above the spot it marks.
    EXPECT_NEAR(bounds.bottom(), 48 * 184.0 / 210, 1e-9);
    EXPECT_NEAR(bounds.center().x(), 24, 0.5);
}

TEST(RadarChipLayout, WrapsRowsAndDefaultsTo320)
{
    const QList<QSizeF> chips{{100, 30}, {100, 36}, {100, 30}, {400, 30}, {50, 30}};
    const auto arrangement = RadarChipLayoutGeometry::arrange(chips, std::nullopt, 6);
    // The width is the one assumed when none is given; the 400-wide chip doesn't enlarge it.
    EXPECT_DOUBLE_EQ(arrangement.size.width(), 320);
    ASSERT_EQ(arrangement.origins.size(), 5);
    EXPECT_EQ(arrangement.origins[0], QPointF(0, 0));
    EXPECT_EQ(arrangement.origins[1], QPointF(106, 0));
    EXPECT_EQ(arrangement.origins[2], QPointF(212, 0));    // 212 + 100 still fits in 320
    // The first row is as high as its tallest chip, 36, and the spacing adds 6. The next row is 30
    // high, so the last one starts at 42 + 30 + 6 = 78 and the total is 78 + 30 = 108.
    EXPECT_EQ(arrangement.origins[3], QPointF(0, 42));     // wider than the width: a row of its own
    EXPECT_EQ(arrangement.origins[4], QPointF(0, 78));
    EXPECT_DOUBLE_EQ(arrangement.size.height(), 108);
}

TEST(RadarControlPreferences, Reducers)
{
    RadarControlPreferences::ControlHeights heights{{"layers", 300}};
    // Merging works by name: a later height replaces an earlier one, and a new name is added.
    RadarControlPreferences::reduceControlHeights(heights, {{"layers", 320}, {"settings", 200}});
    EXPECT_EQ(heights, (RadarControlPreferences::ControlHeights{{"layers", 320}, {"settings", 200}}));
    EXPECT_DOUBLE_EQ(RadarControlPreferences::reduceLayerPillWidth(80, 60), 80);
    const QRectF bounds(1, 2, 3, 4);
    // A missing report doesn't erase known bounds, whichever side it comes from.
    EXPECT_EQ(RadarControlPreferences::reduceCycloneButtonBounds(bounds, std::nullopt), bounds);
    EXPECT_EQ(RadarControlPreferences::reduceCycloneButtonBounds(std::nullopt, bounds), bounds);
}

TEST(RadarControlHeights, ReportsMergeByNameAndMoveOnlyBeyondHalfAPoint)
{
    RadarControlHeights heights;
    // Starting guesses before any report.
    EXPECT_DOUBLE_EQ(heights.layers(), 400);
    EXPECT_DOUBLE_EQ(heights.settings(), 340);
    EXPECT_DOUBLE_EQ(heights.cyclones(), 400);
    EXPECT_DOUBLE_EQ(heights.timeline(), 80);

    heights.report(QVariantMap{{"layers", 300}});
    // The names are independent: a report changes those it contains and leaves the rest, here
    // cyclones, at their starting guess.
    heights.report(QVariantMap{{"layers", 320}, {"settings", 200}});
    EXPECT_EQ(heights.reported(), (RadarControlPreferences::ControlHeights{{"layers", 320}, {"settings", 200}}));
    EXPECT_DOUBLE_EQ(heights.layers(), 320);
    EXPECT_DOUBLE_EQ(heights.settings(), 200);
    EXPECT_DOUBLE_EQ(heights.cyclones(), 400);   // never reported

    // The rows run in order on one object, so a row's expected value is the height the next one is
    // compared with. Moving a row would change the results.
    struct Row { double reported; double expected; };
    const Row rows[] = {
        {80.5, 80},      // exactly half a point: stays
        {79.5, 80},
        {80.51, 80.51},  // beyond: follows
        {80.51, 80.51},
        {kNaN, 80.51},   // a broken measurement is ignored
        {kInf, 80.51},
        {0, 0},          // a card that measures nothing is a real height
    };
    for (const Row &row : rows) {
        heights.report(QVariantMap{{"timeline", row.reported}});
        EXPECT_DOUBLE_EQ(heights.timeline(), row.expected) << row.reported;
    }

    // An empty map and names nobody reads change nothing and notify nothing.
    int notices = 0;
    // The listeners are connected only now, so the changes reported above are not counted.
    for (auto signal : {&RadarControlHeights::layersChanged, &RadarControlHeights::settingsChanged,
                        &RadarControlHeights::cyclonesChanged, &RadarControlHeights::timelineChanged})
        QObject::connect(&heights, signal, &heights, [&] { ++notices; });
    heights.report(QVariantMap{});
    heights.report(QVariantMap{{"legend", 12}});
    // 0.2 away from 320 is within half a point, so neither the height nor the listeners move.
    heights.report(QVariantMap{{"layers", 320.2}});
    EXPECT_EQ(notices, 0);
    heights.report(QVariantMap{{"cyclones", 512}});
    // One notice, not four: only the signal of the height that changed is sent.
    EXPECT_EQ(notices, 1);
    EXPECT_DOUBLE_EQ(heights.cyclones(), 512);
}

TEST(RadarControlHeights, PillWidthMovesAboveZeroAndBeyondHalfAPoint)
{
    RadarLayerPillWidth pill;
    EXPECT_DOUBLE_EQ(pill.width(), 160);
    // Again a sequence, starting from the guess of 160. Unlike the card heights, a width of 0 is
    // ignored. The width may shrink as well as grow: 172 is followed by 96.
    const std::pair<double, double> rows[] = {
        {0, 160}, {-20, 160}, {kNaN, 160}, {160.5, 160}, {159.6, 160}, {172, 172}, {96, 96},
    };
    for (const auto &[reported, expected] : rows) {
        pill.report(reported);
        EXPECT_DOUBLE_EQ(pill.width(), expected) << reported;
    }
}

TEST(RadarControlHeights, CycloneButtonBoundsFollowTheLastReport)
{
    RadarCycloneButtonBounds bounds;
    EXPECT_FALSE(bounds.present());
    bounds.report(QRectF(200, 8, 52, 52));
    EXPECT_TRUE(bounds.present());
    EXPECT_DOUBLE_EQ(bounds.centerX(), 226);
    bounds.report(QRectF(180, 8, 52, 52));
    // The new rectangle replaces the old one: 180 + 26 = 206. Joining the two would give 180 to
    // 252 and a centre of 216.
    EXPECT_DOUBLE_EQ(bounds.centerX(), 206);
    // Removal needs its own call, after which the button no longer counts as present.
    bounds.withdraw();
    EXPECT_FALSE(bounds.present());
}
