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
    ThemeScreen()
    {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        Translations::install(QCoreApplication::instance());
        suite = std::make_shared<UserDefaults>(dir.filePath(QStringLiteral("suite.json")));
        standard = std::make_unique<UserDefaults>(dir.filePath(QStringLiteral("standard.json")));
        preferences = std::make_unique<SettingsPreferencesImpl>(suite);
        theme = std::make_unique<Theme>(QStringLiteral("Themes/Light"), preferences.get(), standard.get());
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Cirranel.Themes\nThemeSelectorView { }\n", QUrl(QStringLiteral("qrc:/bench/View.qml")));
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

// p95 frame time while the style changes (highlight slide and miniature cross-fade) against
// scrolling the page by the same number of frames.
void BM_StyleSpringFrames(benchmark::State &state)
{
    ThemeScreen screen;
    QQuickItem *selector = screen.find(QStringLiteral("styleSelector"));
    QQuickItem *flick = screen.find(QStringLiteral("themePage"));
    const auto framesDuring = [&](const std::function<void()> &start, int count) {
        QList<double> times;
        QElapsedTimer timer;
        QEventLoop loop;
        auto connection = QObject::connect(&screen.window, &QQuickWindow::frameSwapped, &loop, [&] {
            times.append(timer.nsecsElapsed() / 1e6);
            timer.restart();
            if (times.size() >= count)
                loop.quit();
        });
        QTimer::singleShot(3000, &loop, &QEventLoop::quit);
        timer.start();
        start();
        loop.exec();
        QObject::disconnect(connection);
        std::sort(times.begin(), times.end());
        return times.isEmpty() ? 0.0 : times[qsizetype(times.size() * 0.95) - (times.size() > 1 ? 1 : 0)];
    };
    double style = 0;
    double scroll = 0;
    int flip = 0;
    for (auto _ : state) {
        QQuickItem *option = screen.find(QStringLiteral("option%1").arg(flip), selector);
        const QPoint at = option->mapToScene(QPointF(option->width() / 2, option->height() / 2)).toPoint();
        style += framesDuring([&] { QTest::mouseClick(&screen.window, Qt::LeftButton, {}, at); }, 20);
        scroll += framesDuring([&] { flick->setProperty("contentY", flip ? 0.0 : 120.0); }, 1);
        flip = 1 - flip;
    }
    const double n = double(state.iterations());
    state.counters["style_p95_ms"] = style / n;
    state.counters["scroll_frame_ms"] = scroll / n;
}
BENCHMARK(BM_StyleSpringFrames)->Iterations(6)->Unit(benchmark::kMillisecond);

} // namespace
