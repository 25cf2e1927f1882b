// A scripted flick of the full home list, 390 × 844, card style: each frame moves the list by 24 pt
// down to the end and back, and is rendered with the window's scene-graph backend (offscreen: the
// software renderer unless QT_QUICK_BACKEND says otherwise). Once with the header's clip playing,
// once with it paused on its first frame (the same picture as the still). Reports the 95th
// percentile frame time in milliseconds as p95_ms.
#if __has_include("home/HomeContentState.h")

#include "StandinServer.h"
#include "home/HomeContentState.h"
#include "location/LocationProvider.h"
#include "preferences/SettingsPreferencesImpl.h"
#include "theme/Fonts.h"
#include "theme/Theme.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

Q_IMPORT_QML_PLUGIN(Cirranel_HomePlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_CorePlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_SectionsPlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_Radar_ScreenPlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_Radar_ModelPlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_GeoMapPlugin)

namespace {

StandinServer &standin()
{
    // Made on the first call and never deleted, so both benchmark runs share one server and the
    // address in the environment stays valid between them.
    static StandinServer *server = [] {
        auto *s = new StandinServer;
        s->listen(0);
        s->setAllAlerts(true);
        const QByteArray host = s->baseUrl().toString().toUtf8();
        for (const char *name : {"CIRRANEL_WEATHER_HOST", "CIRRANEL_AQI_HOST", "CIRRANEL_TILES_HOST",
                                 "CIRRANEL_NOWCAST_HOST", "CIRRANEL_ANIMATIONS_HOST"})
            qputenv(name, host);
        // A backend chosen by the caller wins; Qt reads this variable when multimedia is first
        // used, so it is set before any window exists.
        if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
            qputenv("QT_MEDIA_BACKEND", "ffmpeg");
        Fonts::registerBundledFonts();
        return s;
    }();
    return *server;
}

// Depth-first search over visual children, starting with the item itself, which must not be null.
// The first match wins; null means no match.
QQuickItem *find(QQuickItem *item, const QString &name)
{
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = find(child, name))
            return found;
    return nullptr;
}

void homeFlick(benchmark::State &state)
{
    const bool playing = state.range(0) != 0;
    standin();
    SettingsPreferencesImpl::shared()->set(playing, QStringLiteral("animateWeatherAnimation"));
    // The QML side holds plain pointers to the provider and theme. Declared before the engine and
    // window, they are destroyed after them.
    LocationProvider provider(LocationProvider::Services{});
    Location milan;
    milan.id = 3;
    milan.latitude = 45.4642;
    milan.longitude = 9.19;
    milan.title = QStringLiteral("Milan");
    provider.setCurrentLocation(milan);
    Theme theme(QStringLiteral("Themes/Light"), SettingsPreferencesImpl::shared());
    theme.setThemeStyle(ThemeStyle::card);

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Cirranel.Core\nimport Cirranel.Home\n"
                      "Window {\n id: win\n required property Theme theme\n required property LocationProvider locationProvider\n"
                      " width: 390; height: 844; visible: true\n"
                      " Home { objectName: \"home\"; anchors.fill: parent; theme: win.theme; locationProvider: win.locationProvider }\n}\n",
                      QUrl(QStringLiteral("qrc:/bench/Home.qml")));
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(component.createWithInitialProperties(
        {{QStringLiteral("theme"), QVariant::fromValue(&theme)},
         {QStringLiteral("locationProvider"), QVariant::fromValue(&provider)}})));
    if (!window || !QTest::qWaitForWindowExposed(window.get())) {
        state.SkipWithError("the home window did not show");
        return;
    }
    // The full list, and the clip downloaded and drawing (or, paused, its still).
    QQuickItem *list = nullptr;
    QQuickItem *player = nullptr;
    // Captures by reference, so each call sees the player found in the latest polling round.
    const auto drawn = [&] {
        return player && (playing ? player->property("hasFrame").toBool()
                                  : find(player, QStringLiteral("headerPlayer")) != nullptr);
    };
    // At most 200 rounds of 50 ms, about 10 seconds. qWait runs the event loop, without which
    // loading could not progress.
    for (int i = 0; i < 200 && !(list && drawn()); ++i) {
        QTest::qWait(50);
        list = find(window->contentItem(), QStringLiteral("singleColumn"));
        player = find(window->contentItem(), QStringLiteral("headerPlayer"));
    }
    if (!list || !drawn()) {
        state.SkipWithError("the header clip never drew a frame");
        return;
    }

    std::vector<double> frames;
    for (auto _ : state) {
        // Clamped at 0, so a list shorter than the window still gives one frame per pass. With
        // content 2444 and height 844, end is 1600 and each pass draws 67 frames.
        const qreal end = std::max<qreal>(0, list->property("contentHeight").toReal() - list->height());
        // Only the last iteration's frames reach the counters.
        frames.clear();
        for (int pass = 0; pass < 2; ++pass) {
            for (qreal y = 0; y <= end; y += 24) {
                // Set before the timer starts, so work done directly by the property change is not
                // timed. With end at 1600 the passes run from -20 to 1564, then from 1580 to -4.
                list->setProperty("contentY", pass == 0 ? y - 20 : end - y - 20);
                QElapsedTimer timer;
                timer.start();
                const QImage frame = window->grabWindow();
                frames.push_back(timer.nsecsElapsed() / 1e6);
                benchmark::DoNotOptimize(frame);
                QCoreApplication::processEvents(); // new video frames arrive between frames
            }
        }
    }
    std::sort(frames.begin(), frames.end());
    // The index is rounded down: 134 frames give 126, the 127th smallest. The empty check also
    // keeps size() - 1 from wrapping.
    state.counters["p95_ms"] = frames.empty() ? 0 : frames[size_t(0.95 * (frames.size() - 1))];
    state.counters["frames"] = double(frames.size());
    state.SetLabel(QString(QStringLiteral("backend=") + (QQuickWindow::sceneGraphBackend().isEmpty()
                                                             ? QStringLiteral("default") : QQuickWindow::sceneGraphBackend()))
                       .toStdString());
}
BENCHMARK(homeFlick)->Name("home_flick")->Arg(1)->Arg(0)->ArgName("video_playing")->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

#endif
