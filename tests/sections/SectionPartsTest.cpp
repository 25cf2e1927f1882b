// The card parts' rules as numbers: pollutant colours, days, labels and column parts; the gauge's
// value text; the staggered delays; the alert bar's band and stripes; and the plot chart view.
#include "CardPainters.h"
#include "CardShapes.h"
#include "Plot.h"
#include "PollutantForecastChart.h"
#include "StaggeredTransition.h"
#include "UIChart.h"
#include "WallClock.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QPainter>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using namespace PollutantForecastChart;

// Each pollutant has its own scale: 250 is red for ozone but purple for PM10, and 350 is purple
// for PM10 but dark red for PM2.5.
TEST(PollutantForecastChart, colourScales)
{
    struct Row
    {
        double value;
        PollutantType type;
        const char *colour;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A negative value or NaN fits no band and takes the last colour of the pollutant's own scale,
    // so -1 gives ozone the same red as 250.
    const Row rows[] = {
        {0, PollutantType::pm25, "#FF00BC32"},      {50, PollutantType::pm10, "#FF00BC32"},
        {50.5, PollutantType::pm10, "#FFF4BB30"},   {150, PollutantType::o3, "#FFF88544"},
        {160, PollutantType::o3, "#FFF51F1F"},      {250, PollutantType::o3, "#FFF51F1F"},
        {250, PollutantType::pm10, "#FF7418A2"},    {350, PollutantType::pm10, "#FF7418A2"},
        {300, PollutantType::pm25, "#FF7418A2"},    {350, PollutantType::pm25, "#FF820C2D"},
        {-1, PollutantType::pm25, "#FF820C2D"},     {-1, PollutantType::o3, "#FFF51F1F"},
        {nan, PollutantType::pm10, "#FF7418A2"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::to_string(row.value) + " " + Pollutants::rawValue(row.type).toStdString());
        EXPECT_EQ(barColor(row.value, row.type).name(QColor::HexArgb).toUpper(), QString::fromLatin1(row.colour));
    }
}

// Follows a forecast day from its label, through the choice of days, to the three parts of its
// column.
TEST(PollutantForecastChart, daysLabelsAndColumns)
{
    EXPECT_EQ(dayLabel(u"2024-01-02"_s), u"Tue"_s);
    // This date is well formed but does not exist; the next lacks the leading zeros. Both give the
    // "?" label.
    EXPECT_EQ(dayLabel(u"2024-02-30"_s), u"?"_s);
    EXPECT_EQ(dayLabel(u"2024-1-2"_s), u"?"_s);
    EXPECT_EQ(dayLabel(QString()), u"?"_s);

    const QDate today(2024, 1, 2);
    // Nine days from 31 December to 8 January, with an unreadable one put in before 3 January.
    QList<PollutantForecast> days;
    for (int i = -2; i < 7; ++i)
        days.append({10, today.addDays(i).toString(u"yyyy-MM-dd"_s), 20, 5});
    days.insert(3, {10, u"not a day"_s, 20, 5});
    const QList<PollutantForecast> shown = shownDays(days, today);
    // Days before today are dropped and at most five are kept. The unreadable day takes up no
    // place, so the fifth is 6 January.
    ASSERT_EQ(shown.size(), 5);
    EXPECT_EQ(shown.first().day, u"2024-01-02"_s);
    EXPECT_EQ(shown.last().day, u"2024-01-06"_s);
    EXPECT_TRUE(shownDays(days.mid(0, 2), today).isEmpty());

    // The parts come from divisions, so they are compared with a small tolerance.
    const auto near = [](const Column &c, double top, double bar, double bottom) {
        EXPECT_NEAR(c.top, top, 1e-12);
        EXPECT_NEAR(c.bar, bar, 1e-12);
        EXPECT_NEAR(c.bottom, bottom, 1e-12);
    };
    // The arguments are the day's minimum and maximum, then the scale's. On a scale of 100 the
    // parts are (100 - 60) / 100 above, (60 - 20) / 100 for the bar and 20 / 100 below, which add
    // up to 1.
    near(column(20, 60, 0, 100), 0.4, 0.4, 0.2);
    near(column(30, 30, 0, 100), 0.7, 0, 0.3);   // min = max: a bar of no height between its labels
    near(column(5, 5, 5, 5), 0, 1, 0);           // a scale of no height: full bars
    near(column(-50, 150, 0, 100), 0, 1, 0);     // outside the scale: nothing negative
    // A NaN minimum counts as the foot of the scale, so the bar reaches down to it.
    near(column(std::nan(""), 10, 0, 100), 0.9, 0.1, 0);

    // Labels cut the fraction instead of rounding it.
    EXPECT_EQ(valueLabel(42.9), u"42"_s);
    EXPECT_EQ(valueLabel(-0.5), u"0"_s);
    EXPECT_EQ(valueLabel(std::numeric_limits<double>::infinity()), u"---"_s);
}

// The clock is fixed at 2 January so that the first PM2.5 day is yesterday and the second is
// today.
TEST(PollutantForecastColumns, scaleOverTheWholeListAndTheChosenPollutant)
{
    WallClock::setNowProvider([] { return qint64(1704196800000); }); // 2024-01-02 12:00 UTC
    AQI aqi;
    aqi.forecast = AQIForecast{};
    // The last two numbers of an entry are its maximum and minimum. Yesterday's 300 and -20 are
    // the widest, so they must set the scale.
    aqi.forecast->daily.pm25 = {{50, u"2024-01-01"_s, 300, -20}, {40, u"2024-01-02"_s, 60, 20}};
    aqi.forecast->daily.o3 = {{160, u"2024-01-03"_s, 170, 150}};
    PollutantForecastColumns columns;
    // Attached before the first change, so it checks the model's signals and indexes through each
    // switch below and aborts on a violation.
    QAbstractItemModelTester tester(&columns, QAbstractItemModelTester::FailureReportingMode::Fatal);
    columns.setModel(AQIModel(aqi));
    ASSERT_EQ(columns.rowCount(), 1); // yesterday is left out but counts for the scale
    EXPECT_DOUBLE_EQ(columns.minValue(), -20);
    EXPECT_DOUBLE_EQ(columns.maxValue(), 300);
    const QModelIndex first = columns.index(0);
    EXPECT_EQ(first.data(PollutantForecastColumns::MaxLabelRole).toString(), u"60"_s);
    EXPECT_EQ(first.data(PollutantForecastColumns::DayLabelRole).toString(), u"Tue"_s);
    // The same model switches lists: the one ozone day is tomorrow, coloured on ozone's scale.
    columns.setPollutant(int(PollutantType::o3));
    ASSERT_EQ(columns.rowCount(), 1);
    EXPECT_EQ(columns.index(0).data(PollutantForecastColumns::BarColorRole).value<QColor>().name(QColor::HexArgb).toUpper(),
              u"#FFF51F1F"_s);
    // No PM10 days were given, so there are no rows and the scale's top falls back to 100.
    columns.setPollutant(int(PollutantType::pm10));
    EXPECT_EQ(columns.rowCount(), 0);
    EXPECT_DOUBLE_EQ(columns.maxValue(), 100);
    WallClock::setNowProvider({});
}

TEST(SectionHelpers, gaugeValueAndStaggeredDelays)
{
    SectionHelpers helpers;
    // Halves go to the even neighbour: 42.5 gives 42 and 43.5 gives 44.
    EXPECT_EQ(helpers.gaugeValue(42.5), u"42"_s);
    EXPECT_EQ(helpers.gaugeValue(43.5), u"44"_s);
    EXPECT_EQ(helpers.gaugeValue(600), u"600"_s);
    EXPECT_EQ(helpers.gaugeValue(std::nan("")), u"---"_s);

    // The today card's hideable rows: positions 2 … 5 of four hideable ones.
    const int appear[] = {100, 150, 200, 250};
    // Rows leave in reverse order: of four, position 3 goes at once and position 2 after 50.
    const int leave[] = {50, 0, 0, 0}; // the last two would be negative
    for (int index = 2; index < 6; ++index) {
        const QVariantMap t = helpers.staggeredTransition(index, 4, false, 0.9);
        // The arrays begin at position 2, hence the offset; the appear delay grows by 50 for each
        // position.
        EXPECT_EQ(t.value(u"appearDelay"_s).toInt(), appear[index - 2]);
        EXPECT_EQ(t.value(u"disappearDelay"_s).toInt(), leave[index - 2]);
        EXPECT_DOUBLE_EQ(t.value(u"scale"_s).toDouble(), 0.9);
    }
    // With the third argument true, -1 stands in place of a delay.
    EXPECT_EQ(helpers.staggeredTransition(1, 4, true, 0.7).value(u"disappearDelay"_s).toInt(), -1);
}

// Checks the sizes as plain numbers first, then the path drawn from them.
TEST(AlertBarGeometry, bandAndStripes)
{
    using namespace AlertBarGeometry;
    EXPECT_DOUBLE_EQ(inset(30), 24);
    EXPECT_DOUBLE_EQ(filledWidth(0, 300, 30), 0);
    // An inset of 24 on each side leaves 300 - 48 = 252, and half of that is 126.
    EXPECT_DOUBLE_EQ(filledWidth(0.5, 300, 30), 126);
    EXPECT_DOUBLE_EQ(filledWidth(1, 300, 30), 252);
    EXPECT_DOUBLE_EQ(filledWidth(1, 40, 30), 0); // narrower than both insets
    EXPECT_DOUBLE_EQ(filledWidth(std::nan(""), 300, 30), 0);
    EXPECT_DOUBLE_EQ(filledWidth(std::numeric_limits<double>::infinity(), 300, 30), 0);
    // A stripe and its gap repeat every 10 + 15 = 25, so a second stripe starts only once the
    // width reaches 25. No width gives no stripes, and a step of zero must not be divided by.
    EXPECT_EQ(stripeCount(24, 10, 15), 1);
    EXPECT_EQ(stripeCount(25, 10, 15), 2);
    EXPECT_EQ(stripeCount(0, 10, 15), 0);
    EXPECT_EQ(stripeCount(-3, 10, 15), 0);
    EXPECT_EQ(stripeCount(100, 0, 0), 0);

    const QPainterPath track = alertProgressPath(300, 30);
    EXPECT_EQ(track.boundingRect(), QRectF(0, 0, 300, 30));
    EXPECT_TRUE(track.contains(QPointF(150, 15)));
    // Centred on 15, the band runs from 6 to 24, so a point at 4 lies above it.
    EXPECT_FALSE(track.contains(QPointF(150, 4))); // the band is 18 high between the end discs
    EXPECT_TRUE(alertProgressPath(0, 30).isEmpty());
    EXPECT_TRUE(alertProgressPath(std::nan(""), 30).isEmpty());
}

TEST(CardShapes, continuousCornersStayInside)
{
    const QRectF card(0, 0, 350, 200);
    const QPainterPath outline = CardShapes::continuousRect(card, 30);
    // The curve must touch the sides of the card without bulging past them.
    EXPECT_EQ(outline.boundingRect(), card);
    EXPECT_FALSE(outline.contains(QPointF(3, 3)));  // the corner is cut
    EXPECT_TRUE(outline.contains(QPointF(175, 1))); // the edges are straight
    const QPainterPath ring = CardShapes::continuousRing(card, 30, 1.5);
    EXPECT_TRUE(ring.contains(QPointF(175, 0.7)));
    // The ring is hollow: 1.5 thick, it holds the point 0.7 below the edge but not the middle of
    // the card.
    EXPECT_FALSE(ring.contains(QPointF(175, 100)));
    EXPECT_TRUE(CardShapes::continuousRect(QRectF(0, 0, 0, 10), 5).isEmpty());
    // A radius too large for the rectangle is limited, so the outline keeps the rectangle's
    // bounds.
    EXPECT_EQ(CardShapes::continuousRect(QRectF(0, 0, 20, 10), 100).boundingRect(), QRectF(0, 0, 20, 10));
}

// The chart takes its size from the plot it is given, and painting has to cope with incomplete
// entries.
TEST(UIChart, takesThePlotsFrameAndDrawsOddPlots)
{
    UIChart chart;
    chart.setSize(QSizeF(120, 80));
    // Without a plot the chart keeps the size it had and answers with default colours.
    chart.setPlot(nullptr);
    EXPECT_EQ(chart.size(), QSizeF(120, 80));
    EXPECT_EQ(chart.primaryAccentColor(), QColor(0x8c, 0x9e, 0xff));
    EXPECT_EQ(chart.primaryColor(), QColor(Qt::white));

    // The entries are complete, without labels, wholly empty, and with an icon.
    LinePlot plot({{{3}, {u"3"_s}, {u"a"_s}, {}}, {{5}, {}, {}, QList<QImage>{}}, {{}, {}, {}, {}},
                   {{9}, {u"9"_s}, {u"d"_s}, QList<QImage>{QImage(8, 8, QImage::Format_ARGB32)}}});
    chart.setPlot(&plot);
    // Four entries have three gaps between them, so the width is three distances.
    EXPECT_EQ(chart.size(), QSizeF(plot.xValuesDistance * 3, plot.plotHeight));

    QImage image(400, 200, QImage::Format_ARGB32_Premultiplied);
    // Declared after the image, so the painter is destroyed first, as QPainter requires of its
    // device.
    QPainter painter(&image);
    chart.paint(&painter);
    // Read after painting: the empty entry still has a point, and each coordinate must be finite.
    ASSERT_EQ(plot.points.size(), 4);
    for (const QPointF &p : plot.points)
        EXPECT_TRUE(std::isfinite(p.x()) && std::isfinite(p.y()));
    EXPECT_TRUE(plot.maxY.has_value());

    // More points than entries, a single point and none: nothing fails.
    PreciptationAccumulationPlot given;
    given.setGivenPoints({{0, 10}, {40, 20}, {80, 5}});
    // The frame is given along with the points, so the chart's size comes from it and not from a
    // count of entries.
    given.setGivenFrame(QRectF(0, 0, 80, 60));
    chart.setPlot(&given);
    EXPECT_EQ(chart.size(), QSizeF(80, 60));
    chart.paint(&painter);
    RainPlot single({{{50}, {u"50"_s}, {u"x"_s}, {}}});
    chart.setPlot(&single);
    chart.paint(&painter);
    // One entry has no gaps, so the width is 0, and painting it must still work.
    EXPECT_DOUBLE_EQ(chart.width(), 0);
    RainPlot none;
    chart.setPlot(&none);
    chart.paint(&painter);

    // From QML's side: values and labels set the entries.
    LinePlot fromQml;
    fromQml.setValues({1, 2, 3});
    // Values set the number of entries; the third, left without a label, reads back as an empty
    // text.
    fromQml.setXLabels({u"a"_s, u"b"_s});
    EXPECT_EQ(fromQml.data.size(), 3);
    EXPECT_EQ(fromQml.xLabels(), (QStringList{u"a"_s, u"b"_s, QString()}));
    EXPECT_EQ(fromQml.plotFrameRect().width(), fromQml.xValuesDistance * 2);
}
