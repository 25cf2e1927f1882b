// Frame times of the hourly chart in the 390 × 844 window on the software scene graph: a scripted
// flick across the 48-hour strip followed by a series swap, against the same flick (and as many
// still frames) over a plain strip of that size. The two runs alternate in interleaved rounds and
// both wall and CPU time are taken per frame. Prints the figures; fails only when the chart is far
// off the plain strip, since timing on a shared machine is noisy.
#include "HourlyChartContainer.h"
#include "HourlySectionModel.h"
#include "ManualFrameClock.h"
#include "SectionTestSupport.h"
#include "theme/Fonts.h"
#include "theme/Theme.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <functional>

Q_IMPORT_QML_PLUGIN(Cirranel_CorePlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_SectionsPlugin)

using namespace Qt::StringLiterals;

namespace {

double p95(QList<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples.isEmpty() ? 0 : samples.at(qsizetype(std::ceil(0.95 * double(samples.size()))) - 1);
}

double median(QList<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples.isEmpty() ? 0 : samples.at(samples.size() / 2);
}

double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

struct Frames
{
    QList<double> wall; // ms per frame
    QList<double> cpu;  // ms of this thread's CPU per frame (the software renderer draws on it)
    void append(const Frames &other)
    {
        wall.append(other.wall);
        cpu.append(other.cpu);
    }
};

/**
 * Runs @p before (what the frame's tick does: a scroll step, an animation step) and renders one
 * frame of @p window; records how long both took.
 */
void frame(QQuickWindow &window, Frames &into, const std::function<void()> &before = {})
{
    QElapsedTimer timer;
    const double cpuStart = threadCpuMs();
    timer.start();
    if (before)
        before();
    const QImage picture = window.grabWindow();
    into.wall.append(double(timer.nsecsElapsed()) / 1e6);
    into.cpu.append(threadCpuMs() - cpuStart);
    EXPECT_FALSE(picture.isNull());
}

} // namespace

TEST(ChartFlickBench, flickAndSwapAgainstAPlainStrip)
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    Fonts::registerBundledFonts();
    TestPreferences store;
    Theme theme(u"Themes/Light"_s, store.get());
    QList<HourlyModel> hours;
    for (int i = 0; i < 48; ++i) {
        HourlyModel hour;
        hour.hourly.time = 1704204000000 + qint64(i) * 3600000;
        hour.hourly.temperature = 6 + 5 * std::sin(i / 4.0);
        hour.hourly.windSpeed = 12 + 6 * std::cos(i / 3.0);
        hour.hourly.icon = WeatherConditions::allCases[size_t(i % 9)];
        hour.timezone = u"UTC"_s;
        hours.append(hour);
    }
    HourlySectionModel section(hours);

    QQmlEngine engine;
    engine.addImportPath(u"qrc:/qt/qml"_s);
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import Cirranel.Core
        import Cirranel.Sections
        Rectangle {
            id: root
            required property Theme theme
            required property HourlySectionModel section
            property bool plain: false
            width: 390; height: 844
            color: root.theme.colors.background
            Flickable {
                id: strip
                objectName: "strip"
                y: 300; width: 390; height: 220
                contentWidth: 80 * 47 + 60; contentHeight: 220
                HourlyChartContainer {
                    objectName: "container"
                    visible: !root.plain
                    width: implicitWidth; height: 220
                    theme: root.theme; section: root.section
                    visibleX: strip.contentX; visibleWidth: strip.width
                }
                Rectangle {
                    visible: root.plain
                    width: 80 * 47 + 60; height: 220
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: "#dde6ff" }
                        GradientStop { position: 1; color: "#8c9eff" }
                    }
                }
            }
        })"_ba, QUrl(u"qrc:/bench.qml"_s));
    std::unique_ptr<QObject> root(component.createWithInitialProperties(
        {{u"theme"_s, QVariant::fromValue(&theme)}, {u"section"_s, QVariant::fromValue(&section)}}));
    ASSERT_TRUE(root) << component.errorString().toStdString();
    auto *item = qobject_cast<QQuickItem *>(root.get());
    QQuickWindow window;
    window.resize(390, 844);
    item->setParentItem(window.contentItem());
    window.show();

    auto *strip = item->findChild<QQuickItem *>(u"strip"_s);
    auto *container = item->findChild<HourlyChartContainer *>(u"container"_s);
    ASSERT_TRUE(strip && container);
    HourlyChart *chart = container->chart();
    ManualFrameClock clock;
    chart->setFrameClock(&clock);
    const double travel = 80 * 47 + 60 - 390;
    constexpr int flickFrames = 90;
    constexpr int swapFrames = 44; // 0.7 s at 60 frames per second

    Frames backSwap; // the swap back to temperatures between rounds, shown on its own
    const auto finishAnimation = [&] {
        for (int i = 0; i < 200 && chart->isAnimating(); ++i) {
            frame(window, backSwap, [&] { clock.advance(1.0 / 60); });
        }
    };
    // The strip at rest at its start, as a user finds it before flicking: shown once, then the
    // event loop runs for a moment (the chart may use that time).
    const auto atRest = [&](bool plain) {
        root->setProperty("plain", plain);
        if (!plain && section.currentSelection() != HourlyPlotsIds::temperature) {
            section.select(HourlyPlotsIds::temperature);
            finishAnimation();
        }
        strip->setProperty("contentX", 0);
        Frames ignored;
        frame(window, ignored);
        QTest::qWait(200);
        if (!plain) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !chart->hasStaleTiles(); }, 3000));
        }
    };
    const auto flick = [&](Frames &frames) {
        for (int i = 1; i <= flickFrames; ++i) {
            // An eased flick: fast at first, slowing to a stop at the end of the strip.
            const double t = double(i) / flickFrames;
            frame(window, frames, [&] { strip->setProperty("contentX", travel * (1 - std::pow(1 - t, 3))); });
        }
    };
    const auto chartRun = [&](Frames &flickTimes, Frames &swapTimes) {
        atRest(false);
        flick(flickTimes);
        section.select(HourlyPlotsIds::wind);
        for (int i = 0; i < swapFrames && chart->isAnimating(); ++i) {
            frame(window, swapTimes, [&] { clock.advance(1.0 / 60); });
        }
        EXPECT_FALSE(chart->isAnimating());
    };
    const auto plainRun = [&](Frames &frames) {
        atRest(true);
        flick(frames);
        for (int i = 0; i < swapFrames; ++i)
            frame(window, frames);
    };

    constexpr int rounds = 6;
    Frames chartFlick, chartSwap, plain;
    QList<double> roundRatios, roundCpuRatios;
    for (int round = 0; round < rounds; ++round) {
        Frames f, s, p;
        // Alternate which run goes first, so a drift in the machine's load hits both alike.
        if (round % 2 == 0) {
            chartRun(f, s);
            plainRun(p);
        } else {
            plainRun(p);
            chartRun(f, s);
        }
        Frames both = f;
        both.append(s);
        roundRatios.append(p95(both.wall) / std::max(1e-6, p95(p.wall)));
        roundCpuRatios.append(p95(both.cpu) / std::max(1e-6, p95(p.cpu)));
        chartFlick.append(f);
        chartSwap.append(s);
        plain.append(p);
    }
    // What the user sees at the end of the strip is the new series.
    window.grabWindow().save(QStringLiteral(CIRRANEL_TEST_OUTPUT_DIR "/chart-flick-end.png"));

    Frames chartAll = chartFlick;
    chartAll.append(chartSwap);
    const double chartP95 = p95(chartAll.wall);
    const double plainP95 = p95(plain.wall);
    std::printf("software scene graph, 390 x 844, %d interleaved rounds of %lld frames:\n"
                "  chart flick + swap p95 %.2f ms (flick %.2f, swap %.2f), cpu p95 %.2f ms\n"
                "  plain strip        p95 %.2f ms, cpu p95 %.2f ms\n"
                "  ratio p95 %.2f (median of rounds %.2f), cpu ratio %.2f (median of rounds %.2f)\n"
                "  swap back to temperatures p95 %.2f ms, max %.2f ms\n",
                rounds, static_cast<long long>(chartAll.wall.size() / rounds), chartP95,
                p95(chartFlick.wall), p95(chartSwap.wall), p95(chartAll.cpu), plainP95, p95(plain.cpu),
                chartP95 / std::max(1e-6, plainP95), median(roundRatios),
                p95(chartAll.cpu) / std::max(1e-6, p95(plain.cpu)), median(roundCpuRatios), p95(backSwap.wall),
                backSwap.wall.isEmpty() ? 0.0 : *std::max_element(backSwap.wall.cbegin(), backSwap.wall.cend()));
    RecordProperty("chart_p95_ms", std::to_string(chartP95));
    RecordProperty("plain_p95_ms", std::to_string(plainP95));
    // Guards against the chart being grossly slower; the figures above are what is reported.
    EXPECT_LT(chartP95, std::max(50.0, 4 * plainP95));
}
