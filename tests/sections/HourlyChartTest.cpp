// The hourly chart's series builders over the six quantities (each after every other), its
// fade-swap-grow animation on a manual clock, and the container's swap reading the current hours.
#include "HourlyChart.h"
#include "HourlyChartContainer.h"
#include "HourlyChartSeries.h"
#include "HourlySectionModel.h"
#include "ManualFrameClock.h"
#include "SectionTestSupport.h"
#include "theme/Fonts.h"
#include "theme/Theme.h"

#include <gtest/gtest.h>

#include <QLinearGradient>
#include <QPainter>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>

#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;

namespace {

// 2024-01-02 14:00 UTC.
constexpr qint64 twoPm = 1704204000000;

HourlyModel hour(int i, auto &&edit)
{
    HourlyModel model;
    model.hourly.time = twoPm + qint64(i) * 3600000;
    model.timezone = u"UTC"_s;
    model.hourFormat = u"HH"_s;
    edit(model);
    return model;
}

QList<HourlyModel> hours(int count, auto &&edit)
{
    QList<HourlyModel> list;
    for (int i = 0; i < count; ++i)
        list.append(hour(i, [&](HourlyModel &m) { edit(i, m); }));
    return list;
}

QStringList levelLabels(const HourlyChart &chart)
{
    QStringList labels;
    for (const auto &level : chart.valueLevels)
        labels.append(level.label);
    return labels;
}

} // namespace

TEST(HourlySeries, eachSelectionAfterEveryOther)
{
    const QList<HourlyModel> models = hours(3, [](int i, HourlyModel &m) {
        m.hourly.temperature = -0.4 + i;
        m.hourly.windSpeed = 0.4 + 10 * i;
        m.hourly.windBearing = 90.0 * i;
        m.hourly.precipProbability = 0.579;
        m.hourly.precipitation = 2.34 * i;
        m.hourly.humidity = 0.29;
        m.hourly.uvIndex = qint8(i * 3);
        m.precipitationUnit = u"mm"_s;
    });
    using Type = HourlyChart::ChartType;
    const QStringList percentLevels{u"0%"_s, u"25%"_s, u"50%"_s, u"75%"_s, u"100%"_s};
    struct Expected
    {
        HourlyPlotsIds selection;
        Type type;
        bool percentage;
        bool levels;
        std::optional<double> maxValue; // checked only where the builder sets it
        bool checkMax;
        QStringList levelTexts;         // checked only where the builder sets them
        QString unit;
        QStringList formats;
        QList<double> values;
    };
    const QList<Expected> table = {
        {HourlyPlotsIds::temperature, Type::line, false, false, std::nullopt, true, {}, QString(),
         {u"0°"_s, u"1°"_s, u"2°"_s}, {-0.0, 1, 2}},
        {HourlyPlotsIds::wind, Type::markerLine, false, false, std::nullopt, true, {}, QString(),
         {u"0"_s, u"10"_s, u"20"_s}, {0.4, 10, 20}},
        {HourlyPlotsIds::precipProbability, Type::bar, true, true, std::nullopt, false, percentLevels, QString(),
         {u"57%"_s, u"57%"_s, u"57%"_s}, {57.9, 57.9, 57.9}},
        {HourlyPlotsIds::precipAmount, Type::markerLine, false, true, 760.0, true,
         {u"amount_light"_s, u"amount_medium"_s, u"amount_heavy"_s}, u"mm"_s, {u"0.0"_s, u"2.3"_s, u"4.7"_s},
         {0, 2.34, 4.68}},
        {HourlyPlotsIds::humidity, Type::markerLine, true, true, std::nullopt, false, percentLevels, QString(),
         {u"29%"_s, u"29%"_s, u"29%"_s}, {29, 29, 29}},
        {HourlyPlotsIds::uvIndex, Type::bar, false, true, 12.0, true, {u"0"_s, u"4"_s, u"8"_s, u"12"_s}, QString(),
         {u"0"_s, u"3"_s, u"6"_s}, {0, 3, 6}},
    };
    for (const Expected &before : table) {
        for (const Expected &row : table) {
            SCOPED_TRACE(std::to_string(int(before.selection)) + " then " + std::to_string(int(row.selection)));
            HourlyChart chart;
            chart.mXIndex = 99;
            HourlySeries::apply(chart, before.selection, models, nullptr);
            HourlySeries::apply(chart, row.selection, models, nullptr);
            EXPECT_EQ(chart.chartType, row.type);
            EXPECT_EQ(chart.areValuesInPercentage, row.percentage);
            EXPECT_EQ(chart.showValueLevels, row.levels);
            if (row.checkMax)
                EXPECT_EQ(chart.maxValue, row.maxValue);
            if (!row.levelTexts.isEmpty())
                EXPECT_EQ(levelLabels(chart), row.levelTexts);
            EXPECT_EQ(chart.unit, row.unit);
            EXPECT_DOUBLE_EQ(chart.mXIndex, 0);
            ASSERT_EQ(chart.data.size(), 3);
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(chart.data[i]->format, row.formats[i]);
                EXPECT_NEAR(chart.data[i]->yValue, row.values[i], 1e-9);
                EXPECT_EQ(chart.data[i]->xValue, QString::number(14 + i));
            }
            if (row.selection == HourlyPlotsIds::wind) {
                const auto *wind = dynamic_cast<const WindData *>(chart.data[1].get());
                ASSERT_TRUE(wind);
                EXPECT_NEAR(wind->windBearing, std::numbers::pi / 2 + std::numbers::pi, 1e-12);
            }
        }
    }
}

TEST(HourlySeries, oddInputs)
{
    HourlyChart chart;
    HourlySeries::apply(chart, HourlyPlotsIds::precipAmount, {}, nullptr);
    EXPECT_TRUE(chart.data.isEmpty());
    EXPECT_EQ(chart.unit, QString());

    // Values that no label can hold show "---"; 12-hour labels are lower case.
    const QList<HourlyModel> odd = hours(2, [](int i, HourlyModel &m) {
        m.hourly.temperature = i == 0 ? std::nan("") : 1e300;
        m.hourly.precipProbability = std::numeric_limits<double>::infinity();
        m.hourFormat = u"h a"_s;
        m.windUnit = u"m/s"_s;
        m.hourly.windSpeed = 36;
    });
    HourlySeries::apply(chart, HourlyPlotsIds::temperature, odd, nullptr);
    EXPECT_EQ(chart.data[0]->format, u"---"_s);
    EXPECT_EQ(chart.data[1]->format, u"---"_s);
    EXPECT_EQ(chart.data[0]->xValue, u"2 pm"_s);
    HourlySeries::apply(chart, HourlyPlotsIds::precipProbability, odd, nullptr);
    EXPECT_EQ(chart.data[0]->format, u"---"_s);
    HourlySeries::apply(chart, HourlyPlotsIds::wind, odd, nullptr);
    EXPECT_DOUBLE_EQ(chart.data[0]->yValue, 10);

    // No time zone: the device's (the test runs in UTC).
    HourlyModel noZone = hour(0, [](HourlyModel &m) { m.timezone.reset(); });
    EXPECT_EQ(HourlySeries::hourLabel(noZone), u"14"_s);

    // Painting any of them never fails, whatever the size.
    for (const QSizeF size : {QSizeF(0, 0), QSizeF(100, 10), QSizeF(400, 220)}) {
        chart.setSize(size);
        QImage image(400, 220, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        for (const HourlyPlotsIds id : HourlyPlots::allCases) {
            HourlySeries::apply(chart, id, odd, nullptr);
            chart.paintChart(painter, QRectF(0, 0, 400, 220));
            HourlySeries::apply(chart, id, odd.mid(0, 1), nullptr);
            chart.paintChart(painter, QRectF(0, 0, 400, 220));
        }
    }
}

TEST(HourlyChart, animationOnAManualClock)
{
    ManualFrameClock clock;
    HourlyChart chart;
    chart.setFrameClock(&clock);
    int actions = 0;
    int completions = 0;
    chart.animate(0.7, [&] { ++completions; }, [&] { ++actions; });
    EXPECT_TRUE(clock.isRunning());
    EXPECT_DOUBLE_EQ(chart.animationPercent(), 1);

    clock.advance(0.175);
    EXPECT_NEAR(chart.animationPercent(), 0.5, 1e-9);
    EXPECT_EQ(actions, 0);
    clock.advance(0.175);
    EXPECT_DOUBLE_EQ(chart.animationPercent(), 0);
    EXPECT_EQ(actions, 1);
    clock.advance(0.175);
    EXPECT_NEAR(chart.animationPercent(), 0.5, 1e-9);
    clock.advance(0.175);
    EXPECT_DOUBLE_EQ(chart.animationPercent(), 1);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(clock.isRunning());
    clock.start();
    clock.advance(1);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(completions, 1);
}

TEST(HourlyChart, anUpdateMidwayRestartsTheAnimation)
{
    ManualFrameClock clock;
    HourlyChart chart;
    chart.setFrameClock(&clock);
    int firstAction = 0, secondAction = 0, firstCompletion = 0, secondCompletion = 0;
    chart.animate(0.7, [&] { ++firstCompletion; }, [&] { ++firstAction; });
    clock.advance(0.2);
    chart.animate(0.7, [&] { ++secondCompletion; }, [&] { ++secondAction; });
    EXPECT_DOUBLE_EQ(chart.animationPercent(), 1);
    clock.advance(0.3);
    EXPECT_EQ(firstAction + secondAction, 0);
    clock.advance(0.05);
    EXPECT_EQ(secondAction, 1);
    clock.advance(0.35);
    EXPECT_EQ(secondCompletion, 1);
    EXPECT_EQ(firstAction, 0);
    EXPECT_EQ(firstCompletion, 0);

    // An action that itself restarts (an update during the swap) owns the new animation.
    int nestedActions = 0;
    chart.animate(0.7, {}, [&] { chart.animate(0.7, {}, [&] { ++nestedActions; }); });
    clock.advance(0.35);
    EXPECT_DOUBLE_EQ(chart.animationPercent(), 1);
    EXPECT_TRUE(chart.isAnimating());
    clock.advance(0.35);
    EXPECT_EQ(nestedActions, 1);
}

TEST(HourlyChart, aChartDestroyedMidwayGetsNoTick)
{
    ManualFrameClock clock;
    int actions = 0;
    auto chart = std::make_unique<HourlyChart>();
    chart->setFrameClock(&clock);
    chart->animate(0.7, [&] { ++actions; }, [&] { ++actions; });
    clock.advance(0.1);
    chart.reset();
    clock.advance(0.5);
    clock.advance(0.5);
    EXPECT_EQ(actions, 0);
}

TEST(HourlyChartContainer, theSwapAppliesTheCurrentHours)
{
    Fonts::registerBundledFonts();
    TestPreferences store;
    Theme theme(u"Themes/Light"_s, store.get());
    ManualFrameClock clock;
    HourlyChartContainer container;
    container.chart()->setFrameClock(&clock);
    container.setTheme(&theme);

    HourlySectionModel first(hours(48, [](int, HourlyModel &) {}));
    container.setSection(&first);
    EXPECT_DOUBLE_EQ(container.implicitWidth(), 80 * 47 + 60);
    EXPECT_EQ(container.chart()->data.size(), 48);
    EXPECT_FALSE(container.chart()->data[1]->icon.isNull()); // the condition icon under each hour

    first.select(HourlyPlotsIds::wind);
    EXPECT_TRUE(container.chart()->isAnimating());
    EXPECT_EQ(container.chart()->chartType, HourlyChart::ChartType::line); // swapped only when faded out
    clock.advance(0.2);

    // A refresh during the fade-out: the swap must show the new hours, not restore the old ones.
    auto second = std::make_unique<HourlySectionModel>(hours(5, [](int, HourlyModel &) {}));
    container.setSection(second.get());
    EXPECT_EQ(container.chart()->data.size(), 5);
    clock.advance(0.2);
    EXPECT_EQ(container.chart()->data.size(), 5);
    EXPECT_EQ(container.chart()->chartType, HourlyChart::ChartType::line);
    clock.advance(0.4);
    EXPECT_FALSE(container.chart()->isAnimating());
    EXPECT_TRUE(first.shouldAnimateWeatherChart()); // not the model on screen any more

    // The completion clears the flag of the model on screen, and survives that model going away.
    second->select(HourlyPlotsIds::humidity);
    clock.advance(0.4);
    EXPECT_EQ(container.chart()->chartType, HourlyChart::ChartType::markerLine);
    second.reset();
    clock.advance(0.4);
    EXPECT_FALSE(container.chart()->isAnimating());
    EXPECT_EQ(container.chart()->data.size(), 5);

    EXPECT_DOUBLE_EQ(HourlyChartContainer::contentWidth(1, 80, 30), 60);
    EXPECT_DOUBLE_EQ(HourlyChartContainer::contentWidth(0, 80, 30), 0);
}

namespace {

QList<HourlyModel> varied48()
{
    return hours(48, [](int i, HourlyModel &m) {
        m.hourly.temperature = 6 + 5 * std::sin(i / 4.0);
        m.hourly.windSpeed = 10 + 8 * std::cos(i / 5.0);
        m.hourly.windBearing = i * 15;
        m.hourly.precipProbability = std::max(0.0, std::sin(i / 6.0));
        m.hourly.precipitation = std::max(0.0, 3 * std::sin(i / 6.0));
        m.hourly.humidity = 0.6 + 0.3 * std::sin(i / 7.0);
        m.hourly.uvIndex = qint8(std::max(0.0, 6 * std::sin((i % 24 - 6) / 4.0)));
        m.hourly.icon = WeatherConditions::allCases[size_t(i % 9)];
    });
}

QImage painted(HourlyChart &chart, const QRectF &part)
{
    QImage image(int(chart.width()), int(chart.height()), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(part);
    chart.paintChart(painter, QRectF(0, 0, chart.width(), chart.height()));
    return image;
}

// Pixels of `part` that differ between the two pictures by more than a rounding step. (A rotated
// icon drawn in two parts may differ from one drawn at once by a few levels along its edges.)
int differingPixels(const QImage &a, const QImage &b, const QRect &part)
{
    int count = 0;
    for (int y = part.top(); y <= part.bottom(); ++y) {
        for (int x = part.left(); x <= part.right(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            count += std::max({std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                               std::abs(p.blue() - q.blue())}) > 8;
        }
    }
    return count;
}

} // namespace

// A tile draws only the points near it and the stretch of line over it: what it shows must be
// what the whole strip drawn at once shows there, for every series and at the strip's ends.
TEST(HourlyChart, aPartDrawsWhatTheWholeStripShowsThere)
{
    Fonts::registerBundledFonts();
    TestPreferences store;
    Theme theme(u"Themes/Light"_s, store.get());
    HourlyChartContainer container;
    container.setTheme(&theme);
    HourlySectionModel section(varied48());
    container.setSection(&section);
    container.setSize(QSizeF(container.implicitWidth(), 220));
    HourlyChart &chart = *container.chart();
    ChartIcons icons(&theme);
    for (const HourlyPlotsIds id : HourlyPlots::allCases) {
        HourlySeries::apply(chart, id, section.hourlyModels(), &icons);
        const QImage whole = painted(chart, QRectF(0, 0, chart.width(), chart.height()));
        for (const double left : {0.0, 75.0, 512.0, 1703.0, chart.width() - 390}) {
            SCOPED_TRACE(QStringLiteral("series %1 from %2").arg(int(id)).arg(left).toStdString());
            const QRect part = QRectF(left, 0, 390, chart.height()).toAlignedRect();
            EXPECT_EQ(differingPixels(painted(chart, part), whole, part), 0);
        }
    }
}

// On screen: after a swap seen at one place and a scroll elsewhere, the strip shows what a chart
// drawn afresh there shows, and at rest every tile is brought up to date without a scroll.
TEST(HourlyChart, tilesCatchUpAtRestAndNeverShowAnOldDrawing)
{
    Fonts::registerBundledFonts();
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    TestPreferences store;
    Theme theme(u"Themes/Light"_s, store.get());
    ManualFrameClock clock;
    HourlySectionModel section(varied48());

    const auto makeWindow = [&](HourlyChartContainer &container) {
        auto window = std::make_unique<QQuickWindow>();
        window->resize(390, 220);
        window->setColor(Qt::white);
        container.setParentItem(window->contentItem());
        container.setTheme(&theme);
        container.setSection(&section);
        container.setVisibleWidth(390);
        container.setSize(QSizeF(container.implicitWidth(), 220));
        window->show();
        return window;
    };
    const auto scrollTo = [](HourlyChartContainer &container, double x) {
        container.setX(-x);
        container.setVisibleX(x);
    };

    HourlyChartContainer shown;
    shown.chart()->setFrameClock(&clock);
    const auto window = makeWindow(shown);
    HourlyChart &chart = *shown.chart();
    window->grabWindow();
    EXPECT_TRUE(chart.hasStaleTiles()); // only what is visible was painted first
    EXPECT_TRUE(QTest::qWaitFor([&] { return !chart.hasStaleTiles(); }, 3000));

    // During the swap only the visible part is redrawn; the rest waits for the end.
    scrollTo(shown, 1000);
    section.select(HourlyPlotsIds::wind);
    for (int i = 0; i < 20; ++i) {
        clock.advance(1.0 / 60);
        window->grabWindow();
    }
    ASSERT_TRUE(chart.isAnimating());
    QTest::qWait(100);
    EXPECT_TRUE(chart.hasStaleTiles());
    for (int i = 0; i < 60 && chart.isAnimating(); ++i) {
        clock.advance(1.0 / 60);
        window->grabWindow();
    }
    ASSERT_FALSE(chart.isAnimating());

    // Straight away (no time at rest) and after a rest, elsewhere on the strip.
    HourlyChartContainer fresh;
    const auto reference = makeWindow(fresh);
    for (const double x : {1200.0, 300.0, shown.width() - 390}) {
        SCOPED_TRACE(x);
        scrollTo(shown, x);
        scrollTo(fresh, x);
        const QImage seen = window->grabWindow();
        const QImage expected = reference->grabWindow();
        EXPECT_EQ(differingPixels(seen, expected, QRect(0, 0, 390, 220)), 0);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return !chart.hasStaleTiles(); }, 3000));
    scrollTo(shown, 2000);
    scrollTo(fresh, 2000);
    EXPECT_EQ(differingPixels(window->grabWindow(), reference->grabWindow(), QRect(0, 0, 390, 220)), 0);
}

namespace {

// The part drawn at once the way a tile is drawn, onto a clear picture, then shown over white
// (text is antialiased differently straight onto an opaque picture).
QImage paintedLikeATile(HourlyChart &chart, const QRect &part)
{
    QImage clear(part.size(), QImage::Format_ARGB32_Premultiplied);
    clear.fill(Qt::transparent);
    {
        QPainter painter(&clear);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform); // as a smooth item paints
        painter.translate(-part.topLeft());
        chart.paintChart(painter, part);
    }
    QImage shown(part.size(), QImage::Format_ARGB32_Premultiplied);
    shown.fill(Qt::white);
    QPainter(&shown).drawImage(0, 0, clear);
    return shown;
}

// The 48-hour strip of the varied series in a 390 × 220 window on screen (software scene graph),
// its chart on a manual frame clock.
struct StripOnScreen
{
    StripOnScreen()
    {
        window.resize(390, 220);
        window.setColor(Qt::white);
        container.setParentItem(window.contentItem());
        container.setTheme(&theme);
        container.setSection(&section);
        container.setVisibleWidth(390);
        container.setSize(QSizeF(container.implicitWidth(), 220));
        window.show();
        container.chart()->setFrameClock(&clock);
    }

    static bool ready()
    {
        Fonts::registerBundledFonts();
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        return true;
    }

    HourlyChart &chart() { return *container.chart(); }

    bool fontsAndBackend = ready(); // before the theme and the window
    TestPreferences store;
    Theme theme{u"Themes/Light"_s, store.get()};
    HourlySectionModel section{varied48()};
    HourlyChartContainer container;
    QQuickWindow window;
    ManualFrameClock clock;
    ChartIcons icons{&theme};
};

} // namespace

// While the chart animates, the hour labels, the icons and the plot are tiles of their own, the
// first two faded by their layer's opacity instead of being repainted; at rest the plot's tiles
// show everything. On screen, through a swap and at rest, the strip must look like the chart drawn
// at once, for every series (value levels move the labels).
TEST(HourlyChart, itsLayersOnScreenLookLikeTheChartDrawnAtOnce)
{
    StripOnScreen strip;
    // Two windows without a tile edge in them, compared away from their sides: a faded label cut
    // by the edge of a tile or of the repainted part may differ there by a few levels, whatever
    // the layers.
    const QRect compared(16, 0, 390 - 2 * 16, 220);
    const auto expectAsDrawnAtOnce = [&](double x) {
        const QImage seen = strip.window.grabWindow();
        const QImage whole = paintedLikeATile(strip.chart(), QRect(int(x), 0, 390, 220));
        EXPECT_EQ(differingPixels(seen, whole, compared), 0);
    };
    for (const double x : {0.0, 1100.0}) {
        strip.container.setX(-x);
        strip.container.setVisibleX(x);
        for (const HourlyPlotsIds id : HourlyPlots::allCases) {
            SCOPED_TRACE(QStringLiteral("series %1 at %2").arg(int(id)).arg(x).toStdString());
            HourlySeries::apply(strip.chart(), id, strip.section.hourlyModels(), &strip.icons);
            expectAsDrawnAtOnce(x);
            // One second: fading out over the first half, growing back over the second.
            strip.chart().animate(1.0, {}, {});
            ASSERT_TRUE(strip.chart().isLayered());
            for (const double step : {0.2, 0.175, 0.125, 0.2, 0.1}) {
                strip.clock.advance(step);
                SCOPED_TRACE(strip.chart().animationPercent());
                expectAsDrawnAtOnce(x);
            }
            strip.clock.advance(1);
            ASSERT_FALSE(strip.chart().isAnimating());
            EXPECT_FALSE(strip.chart().isLayered());
            expectAsDrawnAtOnce(x);
        }
    }
}

// Markers are copied from pictures drawn once per position within a device pixel; they must look
// like rings drawn where they are, at one and two device pixels per point.
TEST(HourlyChart, copiedMarkersLookLikeMarkersDrawnInPlace)
{
    HourlyChart chart;
    chart.setSize(QSizeF(420, 220));
    chart.chartType = HourlyChart::ChartType::markerLine;
    chart.lineColor = Qt::transparent; // the markers alone
    chart.markerColor = QColor(0x3d, 0x7b, 0xf0);
    chart.markerBorderColor = QColor(0x12, 0x34, 0x9a);
    for (int i = 0; i < 6; ++i)
        chart.data.append(std::make_shared<HourlyChartData>(3.3 * i + 0.37 * (i % 3), QString(), QImage(), QString()));
    chart.mXIndex = 17.3;
    chart.interval = 71.6;
    chart.setNeedsDisplay();
    for (const double ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        const auto canvas = [&] {
            QImage image(int(420 * ratio), int(220 * ratio), QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::white);
            return image;
        };
        QImage copied = canvas();
        {
            QPainter painter(&copied);
            painter.setRenderHint(QPainter::Antialiasing);
            chart.paintChart(painter, QRectF(0, 0, 420, 220));
        }
        ASSERT_EQ(chart.yValCoords.size(), 6);
        // The rings drawn directly where the chart puts them (its markers hang yValuesMargin lower).
        QImage drawn = canvas();
        QImage shifted = canvas();
        for (QImage *image : {&drawn, &shifted}) {
            QPainter painter(image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(chart.markerBorderColor, 2));
            painter.setBrush(chart.markerColor);
            const QPointF offset(image == &shifted ? 0.25 : 0, chart.yValuesMargin);
            for (const QPointF &p : std::as_const(chart.yValCoords))
                painter.drawEllipse(p + offset, chart.markerRadius, chart.markerRadius);
        }
        const QRect all(0, 0, copied.width(), copied.height());
        EXPECT_EQ(differingPixels(copied, drawn, all), 0);
        EXPECT_GT(differingPixels(copied, shifted, all), 30); // the comparison sees a quarter pixel
    }
}

// The marker line is drawn as flat-ended segments under its markers and the area under the curve
// without antialiasing under the line, where nothing of the difference can show. What is painted
// must look like the round-joined stroke over an antialiased area drawn directly: through the
// swap's percentages, at the strip's ends and in its middle, at one and two device pixels per
// point, and with see-through colours (where the cheap ways would show, the chart must not take
// them).
TEST(HourlyChart, lineAndMarkerLineLookLikeTheirStrokesDrawnDirectly)
{
    struct Colours
    {
        double line;
        double areaEnd;
        double marker;
    };
    const Colours colourRows[] = {{1, 0, 1}, {0.6, 0, 0.6}, {1, 0.3, 1}};
    const QColor accent(0x3d, 0x7b, 0xf0);
    const auto alpha = [](QColor colour, double a) {
        colour.setAlphaF(float(a));
        return colour;
    };
    HourlyChart chart;
    chart.setSize(QSizeF(80 * 11 + 60, 220));
    chart.mXIndex = 30.4;
    chart.interval = 80;
    for (int i = 0; i < 12; ++i) {
        // Smooth stretches, a jagged one and two equal neighbours (a straight piece).
        const double value = i < 6 ? 6 + 5 * std::sin(i / 1.7) : i == 9 ? 7.0 : double((i * 37) % 11);
        chart.data.append(std::make_shared<HourlyChartData>(value, QString(), QImage(), QString()));
    }
    const auto canvas = [](double ratio) {
        QImage image(int(390 * ratio), int(220 * ratio), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        return image;
    };
    for (const HourlyChart::ChartType type : {HourlyChart::ChartType::line, HourlyChart::ChartType::markerLine}) {
        chart.chartType = type;
        for (const Colours &colours : colourRows) {
            chart.lineColor = alpha(accent, colours.line);
            chart.markerColor = alpha(accent, colours.marker);
            chart.markerBorderColor = accent.darker();
            chart.startColorArea = alpha(accent, 0.37);
            chart.endColorArea = alpha(accent, colours.areaEnd);
            for (const double percent : {1.0, 0.55, 0.2}) {
                chart.setAnimationPercent(percent);
                for (const int left : {0, 333, int(chart.width()) - 390}) {
                    for (const double ratio : {1.0, 2.0}) {
                        SCOPED_TRACE(QStringLiteral("type %1 line alpha %2 area end %3 at %4 from %5, ratio %6")
                                         .arg(int(type))
                                         .arg(colours.line)
                                         .arg(colours.areaEnd)
                                         .arg(percent)
                                         .arg(left)
                                         .arg(ratio)
                                         .toStdString());
                        const QRect part(left, 0, 390, 220);
                        QImage painted = canvas(ratio);
                        {
                            QPainter painter(&painted);
                            painter.setRenderHint(QPainter::Antialiasing);
                            painter.translate(-left, 0);
                            painter.setClipRect(part);
                            chart.paintChart(painter, QRectF(0, 0, chart.width(), chart.height()));
                        }
                        const QList<QPointF> points = chart.yValCoords;
                        ASSERT_EQ(points.size(), 12);
                        QImage direct = canvas(ratio);
                        {
                            QPainter painter(&direct);
                            painter.setRenderHint(QPainter::Antialiasing);
                            painter.translate(-left, 0);
                            painter.setClipRect(part);
                            painter.setPen(QPen(alpha(chart.lineColor, chart.lineColor.alphaF() * 0.25), 1));
                            for (qsizetype i = 1; i + 1 < points.size(); ++i) {
                                const double top = points[i].y() + chart.yValuesMargin;
                                if (top < chart.bottomChartY)
                                    painter.drawLine(QPointF(points[i].x(), top), QPointF(points[i].x(), chart.bottomChartY));
                            }
                            painter.translate(0, chart.yValuesMargin);
                            const QPen round(chart.lineColor, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
                            if (type == HourlyChart::ChartType::line) {
                                const auto segments = HourlyChartGeometry::curvedSegments(points);
                                QLinearGradient gradient(0, 0, 0, chart.bottomChartY);
                                gradient.setColorAt(0, chart.startColorArea);
                                gradient.setColorAt(1, chart.endColorArea);
                                painter.fillPath(HourlyChartGeometry::areaPath(points, segments, chart.bottomChartY),
                                                 gradient);
                                painter.strokePath(HourlyChartGeometry::linePath(points, segments), round);
                            } else {
                                painter.setPen(round);
                                painter.drawPolyline(points.constData(), int(points.size()));
                                painter.setPen(QPen(chart.markerBorderColor, 2));
                                painter.setBrush(chart.markerColor);
                                for (const QPointF &p : points)
                                    painter.drawEllipse(p, chart.markerRadius, chart.markerRadius);
                            }
                        }
                        EXPECT_EQ(differingPixels(painted, direct, QRect(0, 0, painted.width(), painted.height())), 0);
                    }
                }
            }
        }
    }
}

// Frame by frame through a swap, where the points stand still between frames and where they
// move, the strip on screen must look like the chart drawn at once (what stays put may be copied
// from an earlier frame, never shown stale).
TEST(HourlyChart, everyFrameOfASwapLooksLikeTheChartDrawnAtOnce)
{
    StripOnScreen strip;
    const QRect compared(16, 0, 390 - 2 * 16, 220); // away from the window's sides, as above
    for (const double x : {0.0, 1100.0, strip.container.width() - 390}) {
        strip.container.setX(-x);
        strip.container.setVisibleX(x);
        const auto temperatures = [&] {
            HourlySeries::apply(strip.chart(), HourlyPlotsIds::temperature, strip.section.hourlyModels(), &strip.icons);
        };
        temperatures();
        strip.window.grabWindow();
        strip.chart().animate(0.7, {}, temperatures);
        for (int frame = 0; frame < 60 && strip.chart().isAnimating(); ++frame) {
            SCOPED_TRACE(QStringLiteral("from %1, frame %2 at %3")
                             .arg(x)
                             .arg(frame)
                             .arg(strip.chart().animationPercent())
                             .toStdString());
            const QImage seen = strip.window.grabWindow();
            EXPECT_EQ(differingPixels(seen, paintedLikeATile(strip.chart(), QRect(int(x), 0, 390, 220)), compared), 0);
            strip.clock.advance(1.0 / 60);
        }
        ASSERT_FALSE(strip.chart().isAnimating());
    }
}
