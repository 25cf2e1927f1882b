// Tap-to-frame on the theme screen (software scene graph, offscreen): a theme-card tap and an
// icon-set tap against a colour-mode tap in the same run, and frame times while the style
// highlight and the miniature cross-fade, against scrolling the page.
#include "preferences/SettingsPreferencesImpl.h"
#include "preferences/UserDefaults.h"
#include "theme/Theme.h"
#include "theme/Translations.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <functional>

Q_IMPORT_QML_PLUGIN(Cirranel_CorePlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_ThemesPlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_SectionsPlugin)

namespace {

// CPU time of this thread in milliseconds: what a frame costs, without the waits for the animation
// timer or for a core of a shared machine.
double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

struct ThemeScreen
{
    explicit ThemeScreen(const QByteArray &document = "import QtQuick\nimport Cirranel.Themes\nThemeSelectorView { }\n")
    {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        Translations::install(QCoreApplication::instance());
        suite = std::make_shared<UserDefaults>(dir.filePath(QStringLiteral("suite.json")));
        standard = std::make_unique<UserDefaults>(dir.filePath(QStringLiteral("standard.json")));
        preferences = std::make_unique<SettingsPreferencesImpl>(suite);
        theme = std::make_unique<Theme>(QStringLiteral("Themes/Light"), preferences.get(), standard.get());
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData(document, QUrl(QStringLiteral("qrc:/bench/View.qml")));
        window.resize(390, 844);
        view.reset(qobject_cast<QQuickItem *>(
            component.createWithInitialProperties({{QStringLiteral("theme"), QVariant::fromValue(theme.get())}})));
        if (!view)
            qFatal("%s", qPrintable(component.errorString()));
        view->setParentItem(window.contentItem());
        view->setSize(QSizeF(390, 844));
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qFatal("The benchmark window was never exposed");
        QTest::qWait(100);
    }

    QQuickItem *find(const QString &name, QQuickItem *from = nullptr) const
    {
        std::function<QQuickItem *(QQuickItem *)> walk = [&](QQuickItem *item) -> QQuickItem * {
            for (QQuickItem *child : item->childItems()) {
                if (child->objectName() == name)
                    return child;
                if (QQuickItem *found = walk(child))
                    return found;
            }
            return nullptr;
        };
        return walk(from ? from : view.get());
    }

    /**
     * Milliseconds from the tap's press to the end of the first frame swapped after it. The click
     * delivers press and release and then runs the event loop once, so that frame is often
     * swapped before the click returns; only a tap without a frame yet waits in the loop, and
     * only the first swap counts. @p changed is the theme's signal for what the tap changes:
     * a first frame swapped before it is counted in `staleFirstFrames`. The main thread's CPU
     * time over the same span is added to `tapCpuMs`.
     */
    double tapToFrame(QQuickItem *item, void (Theme::*changed)())
    {
        QQuickItem *flick = find(QStringLiteral("themePage"));
        const qreal y = item->mapToItem(flick->property("contentItem").value<QQuickItem *>(), QPointF(0, 0)).y();
        flick->setProperty("contentY", std::max(0.0, std::min(y - 200, flick->property("contentHeight").toReal() - 844)));
        QTest::qWait(30);
        const QPoint at = item->mapToScene(QPointF(item->width() / 2, std::min(item->height() / 2, 30.0))).toPoint();
        QEventLoop loop;
        QElapsedTimer timer;
        double elapsed = -1;
        double cpuAt = 0;
        bool themeChanged = false;
        auto change = QObject::connect(theme.get(), changed, &loop, [&] { themeChanged = true; });
        auto swap = QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, [&] {
            if (elapsed >= 0)
                return;
            elapsed = timer.nsecsElapsed() / 1e6;
            tapCpuMs += threadCpuMs() - cpuAt;
            if (!themeChanged)
                ++staleFirstFrames;
            loop.quit();
        });
        QTimer::singleShot(2000, &loop, &QEventLoop::quit);
        timer.start();
        cpuAt = threadCpuMs();
        QTest::mouseClick(&window, Qt::LeftButton, {}, at);
        if (elapsed < 0)
            loop.exec();
        QObject::disconnect(swap);
        QObject::disconnect(change);
        return std::max(elapsed, 0.0);
    }

    int staleFirstFrames = 0;
    double tapCpuMs = 0;
    QTemporaryDir dir;
    std::shared_ptr<UserDefaults> suite;
    std::unique_ptr<UserDefaults> standard;
    std::unique_ptr<SettingsPreferencesImpl> preferences;
    std::unique_ptr<Theme> theme;
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> view;
};

void BM_ThemeCardTapToFrame(benchmark::State &state)
{
    ThemeScreen screen;
    double card = 0;
    double mode = 0;
    int flip = 0;
    double cardCpu = 0;
    double modeCpu = 0;
    for (auto _ : state) {
        double cpu = screen.tapCpuMs;
        card += screen.tapToFrame(screen.find(QStringLiteral("themeCard%1").arg(1 - flip)), &Theme::colorsChanged);
        cardCpu += screen.tapCpuMs - cpu;
        cpu = screen.tapCpuMs;
        mode += screen.tapToFrame(screen.find(QStringLiteral("segment%1").arg(flip ? 0 : 2)), &Theme::colorsChanged);
        modeCpu += screen.tapCpuMs - cpu;
        flip = 1 - flip;
    }
    const double n = double(state.iterations());
    state.counters["card_ms"] = card / n;
    state.counters["colour_mode_ms"] = mode / n;
    state.counters["card_over_mode"] = mode > 0 ? card / mode : 0;
    state.counters["card_over_mode_cpu"] = modeCpu > 0 ? cardCpu / modeCpu : 0;
    state.counters["stale_first_frames"] = screen.staleFirstFrames;
}
BENCHMARK(BM_ThemeCardTapToFrame)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_IconSetTapToFrame(benchmark::State &state)
{
    ThemeScreen screen;
    double set = 0;
    double mode = 0;
    int flip = 0;
    double setCpu = 0;
    double modeCpu = 0;
    for (auto _ : state) {
        double cpu = screen.tapCpuMs;
        set += screen.tapToFrame(screen.find(QStringLiteral("iconSetCard%1").arg(flip ? 0 : 3)), &Theme::iconsPaletteChanged);
        setCpu += screen.tapCpuMs - cpu;
        cpu = screen.tapCpuMs;
        mode += screen.tapToFrame(screen.find(QStringLiteral("segment%1").arg(flip ? 0 : 2)), &Theme::colorsChanged);
        modeCpu += screen.tapCpuMs - cpu;
        flip = 1 - flip;
    }
    const double n = double(state.iterations());
    state.counters["icon_set_ms"] = set / n;
    state.counters["colour_mode_ms"] = mode / n;
    state.counters["set_over_mode"] = mode > 0 ? set / mode : 0;
    state.counters["set_over_mode_cpu"] = modeCpu > 0 ? setCpu / modeCpu : 0;
    state.counters["stale_first_frames"] = screen.staleFirstFrames;
}
BENCHMARK(BM_IconSetTapToFrame)->Iterations(20)->Unit(benchmark::kMillisecond);

double p95(QList<double> ms)
{
    if (ms.isEmpty())
        return 0;
    std::sort(ms.begin(), ms.end());
    return ms.at(std::min<qsizetype>(ms.size() - 1, qsizetype(std::ceil(ms.size() * 0.95)) - 1));
}

// Frame gaps (wall) and the CPU spent on each frame, pooled over a benchmark's iterations.
struct FrameTimes
{
    QList<double> wall;
    QList<double> cpu;

    // Records @p count frames swapped after @p start runs; @p step runs after each.
    void record(QQuickWindow &window, const std::function<void()> &start, int count,
                const std::function<void(int)> &step = {})
    {
        int frames = 0;
        QElapsedTimer timer;
        double cpuAt = 0;
        QEventLoop loop;
        auto connection = QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, [&] {
            wall.append(timer.nsecsElapsed() / 1e6);
            cpu.append(threadCpuMs() - cpuAt);
            timer.restart();
            cpuAt = threadCpuMs();
            if (++frames >= count)
                loop.quit();
            else if (step)
                step(frames);
        });
        QTimer::singleShot(4000, &loop, &QEventLoop::quit);
        timer.start();
        cpuAt = threadCpuMs();
        start();
        loop.exec();
        QObject::disconnect(connection);
    }
};

void report(benchmark::State &state, const char *name, const FrameTimes &moving, const FrameTimes &scroll)
{
    const std::string n(name);
    state.counters[n + "_p95_ms"] = p95(moving.wall);
    state.counters["scroll_p95_ms"] = p95(scroll.wall);
    state.counters[n + "_over_scroll"] = p95(scroll.wall) > 0 ? p95(moving.wall) / p95(scroll.wall) : 0;
    state.counters[n + "_cpu_p95_ms"] = p95(moving.cpu);
    state.counters["scroll_cpu_p95_ms"] = p95(scroll.cpu);
    state.counters[n + "_over_scroll_cpu"] = p95(scroll.cpu) > 0 ? p95(moving.cpu) / p95(scroll.cpu) : 0;
    state.counters[n + "_cpu_max_ms"] = moving.cpu.isEmpty() ? 0 : *std::max_element(moving.cpu.begin(), moving.cpu.end());
}

// Frame times while the style changes (highlight slide and miniature cross-fade) against a flick
// of the same page for as many frames. Both run on the animation timer, so the wall gaps compare
// like with like (about 16.7 ms while a frame fits in its tick); a scroll stepped from each swap
// is drawn on the platform's shorter update timer instead and would compare the two timers. The
// CPU figures are each frame's own work, the tap's first frame included.
void BM_StyleSpringFrames(benchmark::State &state)
{
    ThemeScreen screen;
    QQuickItem *selector = screen.find(QStringLiteral("styleSelector"));
    QQuickItem *flick = screen.find(QStringLiteral("themePage"));
    FrameTimes style;
    FrameTimes scroll;
    int flip = 0;

    for (auto _ : state) {
        QQuickItem *option = screen.find(QStringLiteral("option%1").arg(flip), selector);
        const QPoint at = option->mapToScene(QPointF(option->width() / 2, option->height() / 2)).toPoint();
        style.record(screen.window, [&] { QTest::mouseClick(&screen.window, Qt::LeftButton, {}, at); }, 20);
        QTest::qWait(600);
        scroll.record(screen.window, [&] { QMetaObject::invokeMethod(flick, "flick", Q_ARG(qreal, 0), Q_ARG(qreal, -1500)); }, 20);
        QMetaObject::invokeMethod(flick, "cancelFlick");
        flick->setProperty("contentY", 0.0);
        QTest::qWait(50);
        flip = 1 - flip;
    }
    report(state, "style", style, scroll);
}
BENCHMARK(BM_StyleSpringFrames)->Iterations(6)->Unit(benchmark::kMillisecond);

// Frame times while the joystick is dragged in the zoomed app-icon preview, against scrolling
// the picker's own list by as many frames (both stepped from the frame before).
void BM_JoystickDragFrames(benchmark::State &state)
{
    ThemeScreen screen("import QtQuick\nimport Cirranel.Themes\nAppIconSelectionView { }\n");
    QObject *selection = screen.view->property("state").value<QObject *>();
    QQuickItem *list = screen.find(QStringLiteral("appIconList"));
    FrameTimes drag;
    FrameTimes scroll;
    for (auto _ : state) {
        QMetaObject::invokeMethod(selection, "longPress", Q_ARG(int, 1), Q_ARG(QRectF, QRectF(56, 30, 55, 55)));
        QTest::qWait(650);
        QQuickItem *area = screen.find(QStringLiteral("joystickArea"));
        const QPoint start = area->mapToScene(QPointF(25, 25)).toPoint();
        QTest::mousePress(&screen.window, Qt::LeftButton, {}, start);
        drag.record(screen.window, [&] { QTest::mouseMove(&screen.window, start + QPoint(12, 0)); }, 20,
                    [&](int frame) { QTest::mouseMove(&screen.window, start + QPoint(12 + 4 * frame, 2 * frame)); });
        QTest::mouseRelease(&screen.window, Qt::LeftButton, {}, start + QPoint(90, 40));
        selection->setProperty("showPreview", false);
        QTest::qWait(700);
        scroll.record(screen.window, [&] { list->setProperty("contentY", 6.0); }, 20,
                      [&](int frame) { list->setProperty("contentY", 6.0 * (frame + 1)); });
        list->setProperty("contentY", 0.0);
        QTest::qWait(50);
    }
    report(state, "drag", drag, scroll);
}
BENCHMARK(BM_JoystickDragFrames)->Iterations(4)->Unit(benchmark::kMillisecond);

} // namespace
