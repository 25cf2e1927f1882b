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
#include <functional>

Q_IMPORT_QML_PLUGIN(Cirranel_CorePlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_ThemesPlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_SectionsPlugin)

namespace {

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
        QTest::qWaitForWindowExposed(&window);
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

    /** Milliseconds from the tap's press to the end of the first frame swapped after it. */
    double tapToFrame(QQuickItem *item)
    {
        QQuickItem *flick = find(QStringLiteral("themePage"));
        const qreal y = item->mapToItem(flick->property("contentItem").value<QQuickItem *>(), QPointF(0, 0)).y();
        flick->setProperty("contentY", std::max(0.0, std::min(y - 200, flick->property("contentHeight").toReal() - 844)));
        QTest::qWait(30);
        const QPoint at = item->mapToScene(QPointF(item->width() / 2, std::min(item->height() / 2, 30.0))).toPoint();
        QEventLoop loop;
        QElapsedTimer timer;
        double elapsed = 0;
        auto connection = QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, [&] {
            elapsed = timer.nsecsElapsed() / 1e6;
            loop.quit();
        });
        QTimer::singleShot(2000, &loop, &QEventLoop::quit);
        timer.start();
        QTest::mouseClick(&window, Qt::LeftButton, {}, at);
        loop.exec();
        QObject::disconnect(connection);
        return elapsed;
    }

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
    for (auto _ : state) {
        card += screen.tapToFrame(screen.find(QStringLiteral("themeCard%1").arg(1 - flip)));
        mode += screen.tapToFrame(screen.find(QStringLiteral("segment%1").arg(flip ? 2 : 0)));
        flip = 1 - flip;
    }
    const double n = double(state.iterations());
    state.counters["card_ms"] = card / n;
    state.counters["colour_mode_ms"] = mode / n;
    state.counters["card_over_mode"] = mode > 0 ? card / mode : 0;
}
BENCHMARK(BM_ThemeCardTapToFrame)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_IconSetTapToFrame(benchmark::State &state)
{
    ThemeScreen screen;
    double set = 0;
    double mode = 0;
    int flip = 0;
    for (auto _ : state) {
        set += screen.tapToFrame(screen.find(QStringLiteral("iconSetCard%1").arg(flip ? 0 : 3)));
        mode += screen.tapToFrame(screen.find(QStringLiteral("segment%1").arg(flip ? 2 : 0)));
        flip = 1 - flip;
    }
    const double n = double(state.iterations());
    state.counters["icon_set_ms"] = set / n;
    state.counters["colour_mode_ms"] = mode / n;
    state.counters["set_over_mode"] = mode > 0 ? set / mode : 0;
}
BENCHMARK(BM_IconSetTapToFrame)->Iterations(20)->Unit(benchmark::kMillisecond);

// The p95 of the gaps between @p count frames swapped after @p start runs; @p step runs after each.
double p95FrameTime(QQuickWindow &window, const std::function<void()> &start, int count,
                    const std::function<void(int)> &step = {})
{
    QList<double> times;
    QElapsedTimer timer;
    QEventLoop loop;
    auto connection = QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, [&] {
        times.append(timer.nsecsElapsed() / 1e6);
        timer.restart();
        if (times.size() >= count)
            loop.quit();
        else if (step)
            step(int(times.size()));
    });
    QTimer::singleShot(4000, &loop, &QEventLoop::quit);
    timer.start();
    start();
    loop.exec();
    QObject::disconnect(connection);
    if (times.isEmpty())
        return 0;
    std::sort(times.begin(), times.end());
    return times[std::min<qsizetype>(times.size() - 1, qsizetype(times.size() * 0.95))];
}

// p95 frame time while the style changes (highlight slide and miniature cross-fade) against
// scrolling the page by the same number of frames.
void BM_StyleSpringFrames(benchmark::State &state)
{
    ThemeScreen screen;
    QQuickItem *selector = screen.find(QStringLiteral("styleSelector"));
    QQuickItem *flick = screen.find(QStringLiteral("themePage"));
    double style = 0;
    double scroll = 0;
    int flip = 0;
    for (auto _ : state) {
        QQuickItem *option = screen.find(QStringLiteral("option%1").arg(flip), selector);
        const QPoint at = option->mapToScene(QPointF(option->width() / 2, option->height() / 2)).toPoint();
        style += p95FrameTime(screen.window, [&] { QTest::mouseClick(&screen.window, Qt::LeftButton, {}, at); }, 20);
        QTest::qWait(600);
        // Scrolling the same page for as many frames.
        scroll += p95FrameTime(screen.window, [&] { flick->setProperty("contentY", 6.0); }, 20,
                               [&](int frame) { flick->setProperty("contentY", 6.0 * (frame + 1)); });
        flick->setProperty("contentY", 0.0);
        QTest::qWait(50);
        flip = 1 - flip;
    }
    const double n = double(state.iterations());
    state.counters["style_p95_ms"] = style / n;
    state.counters["scroll_p95_ms"] = scroll / n;
    state.counters["style_over_scroll"] = scroll > 0 ? style / scroll : 0;
}
BENCHMARK(BM_StyleSpringFrames)->Iterations(6)->Unit(benchmark::kMillisecond);

// p95 frame time while the joystick is dragged in the zoomed app-icon preview, against scrolling
// the picker's own list for as many frames.
void BM_JoystickDragFrames(benchmark::State &state)
{
    ThemeScreen screen("import QtQuick\nimport Cirranel.Themes\nAppIconSelectionView { }\n");
    QObject *selection = screen.view->property("state").value<QObject *>();
    QQuickItem *list = screen.find(QStringLiteral("appIconList"));
    double drag = 0;
    double scroll = 0;
    for (auto _ : state) {
        QMetaObject::invokeMethod(selection, "longPress", Q_ARG(int, 1), Q_ARG(QRectF, QRectF(56, 30, 55, 55)));
        QTest::qWait(650);
        QQuickItem *area = screen.find(QStringLiteral("joystickArea"));
        const QPoint start = area->mapToScene(QPointF(25, 25)).toPoint();
        QTest::mousePress(&screen.window, Qt::LeftButton, {}, start);
        drag += p95FrameTime(screen.window, [&] { QTest::mouseMove(&screen.window, start + QPoint(12, 0)); }, 20,
                             [&](int frame) { QTest::mouseMove(&screen.window, start + QPoint(12 + 4 * frame, 2 * frame)); });
        QTest::mouseRelease(&screen.window, Qt::LeftButton, {}, start + QPoint(90, 40));
        selection->setProperty("showPreview", false);
        QTest::qWait(700);
        scroll += p95FrameTime(screen.window, [&] { list->setProperty("contentY", 6.0); }, 20,
                               [&](int frame) { list->setProperty("contentY", 6.0 * (frame + 1)); });
        list->setProperty("contentY", 0.0);
        QTest::qWait(50);
    }
    const double n = double(state.iterations());
    state.counters["drag_p95_ms"] = drag / n;
    state.counters["scroll_p95_ms"] = scroll / n;
    state.counters["drag_over_scroll"] = scroll > 0 ? drag / scroll : 0;
}
BENCHMARK(BM_JoystickDragFrames)->Iterations(4)->Unit(benchmark::kMillisecond);

} // namespace
