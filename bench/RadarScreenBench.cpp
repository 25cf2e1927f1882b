// The radar screen at 1180 × 820 with the storms shown, rendered with the window's scene-graph
// backend (offscreen: the software renderer unless QT_QUICK_BACKEND says otherwise): the 31 loaded
// frames of a map-tile layer playing at 0.3 s a frame, beside the same screen paused, in
// interleaved blocks of one run; then a chosen storm's track playing beside it paused. Each sample
// is one display refresh (1/60 s on the playback clock and the map's clock) followed by a render.
// Reports p95 frame times in milliseconds, their ratio, thread CPU times, the other threads' CPU
// per refresh (the map's work ahead), and how many frame steps showed in the very frame after
// their tick.
//
// CIRRANEL_RADAR_FRAME_LOG=<file> writes one line per measured refresh: the benchmark, playing or
// paused, wall and CPU milliseconds, the pixels the software renderer repainted, what happened
// in it (a frame step, a storm move, a composite painted, tiles asked or answered, the map drawn
// from its picture composed ahead), and the CPU milliseconds of the other threads meanwhile.
#if __has_include("RadarViewController.h") && __has_include("RadarMapView.h")

#include "MapClock.h"
#include "RadarMapView.h"
#include "RadarViewController.h"
#include "RadarViewModel.h"
#include "StandinServer.h"
#include "preferences/SettingsPreferencesImpl.h"
#include "theme/Fonts.h"
#include "theme/Theme.h"
#include "theme/Translations.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTextStream>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>

Q_IMPORT_QML_PLUGIN(Cirranel_CorePlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_GeoMapPlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_Radar_ModelPlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_Radar_ScreenPlugin)

namespace {

constexpr double kRefresh = 1.0 / 60.0;
constexpr int kBlock = 40;  // two frame steps at 0.3 s
constexpr int kBlocks = 12;

double cpuMs(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

double threadCpuMs()
{
    return cpuMs(CLOCK_THREAD_CPUTIME_ID);
}

// CPU time of the threads other than this one (the map's work ahead, Qt's pool).
double otherCpuMs()
{
    return cpuMs(CLOCK_PROCESS_CPUTIME_ID) - threadCpuMs();
}

double p95(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(std::min<qsizetype>(values.size() - 1, qsizetype(std::ceil(values.size() * 0.95)) - 1));
}

QQuickItem *findItem(QQuickItem *item, const QString &name)
{
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = findItem(child, name))
            return found;
    return nullptr;
}

/** Pixels the software renderer repaints, read from its debug lines while a log is kept. */
struct RepaintMeter
{
    static inline qint64 pixels = 0;
    static inline int renders = 0;
    static inline QtMessageHandler previous = nullptr;

    static void install()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("qt.scenegraph.softwarecontext.renderer.debug=true"));
        previous = qInstallMessageHandler(&RepaintMeter::handle);
    }

    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (context.category && qstrcmp(context.category, "qt.scenegraph.softwarecontext.renderer") == 0) {
            if (message.startsWith(QLatin1String("render "))) {
                ++renders;
                // "render QRegion(x,y wxh)" or "QRegion(size=n, bounds=(…) - [(x,y wxh), …])"
                static const QRegularExpression rect(QStringLiteral("\\((-?\\d+),(-?\\d+) (\\d+)x(\\d+)\\)"));
                const qsizetype list = message.indexOf(QLatin1Char('['));
                auto it = rect.globalMatch(message, list < 0 ? 0 : list);
                while (it.hasNext()) {
                    const auto m = it.next();
                    pixels += m.captured(3).toLongLong() * m.captured(4).toLongLong();
                }
            }
            return;
        }
        if (previous)
            previous(type, context, message);
    }
};

/** One line per measured refresh, when CIRRANEL_RADAR_FRAME_LOG names a file. */
struct FrameLog
{
    std::unique_ptr<QFile> file;
    std::unique_ptr<QTextStream> out;

    static FrameLog &shared()
    {
        static FrameLog log;
        return log;
    }
    FrameLog()
    {
        const QString path = qEnvironmentVariable("CIRRANEL_RADAR_FRAME_LOG");
        if (path.isEmpty())
            return;
        file = std::make_unique<QFile>(path);
        if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
            file.reset();
            return;
        }
        out = std::make_unique<QTextStream>(file.get());
        *out << "bench\tside\tstart_s\twall_ms\tcpu_ms\trenders\trepainted_px\ttags\tother_cpu_ms\n";
        RepaintMeter::install();
    }
    bool enabled() const { return out != nullptr; }
};

std::string backendLabel()
{
    const QString backend = QQuickWindow::sceneGraphBackend();
    return (QStringLiteral("backend=") + (backend.isEmpty() ? QStringLiteral("default") : backend)).toStdString();
}

/** The screen with every frame of the layer loaded and the storm feed on the map. */
struct RadarScreen
{
    // The stand-in answers on a thread of its own: drawing its tiles is the far server's work,
    // not the screen's.
    QThread serverThread;
    QObject *serverContext = nullptr;
    StandinServer *server = nullptr;
    std::unique_ptr<Theme> theme;
    std::unique_ptr<RadarViewModel> model;
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QQuickItem> view;
    RadarViewController *controller = nullptr;
    RadarMapView *map = nullptr;
    QQuickItem *timeLabel = nullptr;
    std::shared_ptr<ManualMapClock> mapClock = std::make_shared<ManualMapClock>(0.0);
    double now = 1000.0; // the playback clock, seconds
    QString error;

    RadarScreen()
    {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        Fonts::registerBundledFonts();
        Translations::install(QCoreApplication::instance());
        serverThread.setObjectName(QStringLiteral("stand-in"));
        serverThread.start();
        serverContext = new QObject;
        serverContext->moveToThread(&serverThread);
        QMetaObject::invokeMethod(serverContext, [this] {
            server = new StandinServer;
            server->listen(0);
        }, Qt::BlockingQueuedConnection);
        const QString base = server->baseUrl().toString();
        qputenv("CIRRANEL_BASEMAP_URL", (base + QStringLiteral("/basemap/{style}/{z}/{x}/{y}.png")).toUtf8());
        theme = std::make_unique<Theme>(QStringLiteral("Themes/Light"), SettingsPreferencesImpl::shared());

        RadarViewModel::Environment environment;
        environment.hosts = RadarHosts{base, base, base};
        model = std::make_unique<RadarViewModel>(environment);
        model->setSelectedRadarLayer(RadarLayersIdentifiers::precipitation);
        model->setShowCyclones(true);
        model->setAnimationSpeed(0.3);
        model->setIsAnimating(false);

        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Cirranel.Radar.Screen\n"
                          "RadarView { regionLatitude: 20; regionLongitude: -60; regionLatitudeDelta: 40;"
                          " regionLongitudeDelta: 60; cameraRequest: \"bench\" }\n",
                          QUrl(QStringLiteral("qrc:/bench/Radar.qml")));
        window = std::make_unique<QQuickWindow>();
        window->resize(1180, 820);
        view.reset(qobject_cast<QQuickItem *>(component.createWithInitialProperties(
            {{QStringLiteral("theme"), QVariant::fromValue(theme.get())},
             {QStringLiteral("viewModel"), QVariant::fromValue(model.get())}})));
        if (!view) {
            error = component.errorString();
            return;
        }
        view->setParentItem(window->contentItem());
        view->setSize(QSizeF(1180, 820));
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) {
            error = QStringLiteral("the window never showed");
            return;
        }
        controller = view->property("controller").value<RadarViewController *>();
        map = qobject_cast<RadarMapView *>(findItem(view.get(), QStringLiteral("radar.map")));
        timeLabel = findItem(view.get(), QStringLiteral("radar.timeLabel"));
        if (!controller || !map || !timeLabel) {
            error = QStringLiteral("the radar screen has no controller, map or time label");
            return;
        }
        map->setClock(mapClock);
        controller->clock()->setClock([this] { return now; });

        if (!QTest::qWaitFor([&] { return model->isRadarPrepared() && !model->cyclones().isEmpty()
                                          && !map->stormLayer().annotations().isEmpty(); }, 30000)) {
            error = QStringLiteral("frames or storms never came");
            return;
        }
        // Every frame's tiles, as playback preloads them.
        controller->togglePlayback();
        const bool loaded = QTest::qWaitFor([&] {
            now += kRefresh;
            controller->clock()->frame();
            window->grabWindow();
            return !model->isPreloadingLayers() && model->loadedLayers().size() == model->numIndexes()
                && map->pendingTileCount() == 0 && !map->isAnimating();
        }, 120000);
        model->setIsAnimating(false);
        if (!loaded || model->numIndexes() != 31) {
            error = QStringLiteral("the 31 frames never loaded (%1 of %2)")
                        .arg(model->loadedLayers().size()).arg(model->numIndexes());
            return;
        }
        for (int i = 0; i < 10; ++i)
            sample();
    }

    /** One display refresh: the clocks move on, events run, the screen renders. */
    QImage sample()
    {
        now += kRefresh;
        mapClock->advance(kRefresh);
        controller->clock()->frame();
        QCoreApplication::processEvents();
        map->update();
        return window->grabWindow();
    }

    QRect labelRect() const
    {
        return timeLabel->mapRectToScene(QRectF(0, 0, timeLabel->width(), timeLabel->height())).toAlignedRect();
    }
};

RadarScreen &screen()
{
    static RadarScreen *made = new RadarScreen; // kept to the end: the engine outlives no window
    return *made;
}

struct Samples
{
    QList<double> wall, cpu;
    double otherCpu = 0; // of other threads, over the side's blocks
    void add(double wallMs, double cpuMs)
    {
        wall.append(wallMs);
        cpu.append(cpuMs);
    }
};

/** Interleaved blocks of playing and paused refreshes; @p play starts or stops playback. */
template<typename Play, typename Watch>
void interleave(const char *name, RadarScreen &s, Samples &playing, Samples &paused, Play play, Watch watch)
{
    FrameLog &log = FrameLog::shared();
    int arrivals = 0;
    const QMetaObject::Connection counting = QObject::connect(s.map, &GeoMap::tilesChanged, s.map, [&] { ++arrivals; });
    for (int block = 0; block < kBlocks; ++block) {
        for (const bool on : {true, false}) {
            play(on);
            const double other0 = otherCpuMs();
            for (int i = 0; i < kBlock; ++i) {
                const double slider = s.model->sliderValue();
                const std::optional<double> storm = s.model->stormTime();
                const qint64 composites = s.map->compositePaintCount(), requests = s.map->tileRequestCount();
                RepaintMeter::pixels = 0;
                RepaintMeter::renders = 0;
                arrivals = 0;
                QElapsedTimer timer;
                timer.start();
                timespec start{};
                clock_gettime(CLOCK_MONOTONIC, &start);
                const double c0 = threadCpuMs(), o0 = otherCpuMs();
                const QImage image = s.sample();
                const double wall = double(timer.nsecsElapsed()) / 1e6;
                const double cpu = threadCpuMs() - c0, other = otherCpuMs() - o0;
                (on ? playing : paused).add(wall, cpu);
                if (log.enabled()) {
                    QStringList tags;
                    if (s.model->sliderValue() != slider)
                        tags << QStringLiteral("step");
                    if (s.model->stormTime() != storm)
                        tags << QStringLiteral("storm-move");
                    if (s.map->compositePaintCount() != composites)
                        tags << QStringLiteral("composite");
                    if (s.map->tileRequestCount() != requests)
                        tags << QStringLiteral("tiles-asked");
                    if (arrivals > 0)
                        tags << QStringLiteral("tiles-changed");
                    if (s.map->drewPictureAhead())
                        tags << QStringLiteral("picture");
                    *log.out << name << '\t' << (on ? "playing" : "paused") << '\t'
                             << QString::number(double(start.tv_sec) + double(start.tv_nsec) / 1e9, 'f', 6) << '\t' << wall << '\t' << cpu << '\t'
                             << RepaintMeter::renders << '\t' << RepaintMeter::pixels << '\t'
                             << (tags.isEmpty() ? QStringLiteral("-") : tags.join(QLatin1Char(','))) << '\t' << other << '\n';
                }
                if (on)
                    watch(image);
            }
            (on ? playing : paused).otherCpu += otherCpuMs() - other0;
        }
    }
    QObject::disconnect(counting);
    if (log.enabled())
        log.out->flush();
    play(false);
}

void report(benchmark::State &state, const Samples &playing, const Samples &paused, qint64 tileRequests)
{
    state.counters["tile_requests_during"] = double(tileRequests);
    const double play = p95(playing.wall), still = p95(paused.wall);
    state.counters["play_p95_ms"] = play;
    state.counters["paused_p95_ms"] = still;
    state.counters["play_vs_paused"] = still > 0 ? play / still : 0;
    state.counters["play_cpu_p95_ms"] = p95(playing.cpu);
    state.counters["paused_cpu_p95_ms"] = p95(paused.cpu);
    state.counters["cpu_play_vs_paused"] = p95(paused.cpu) > 0 ? p95(playing.cpu) / p95(paused.cpu) : 0;
    // The work done beside the refreshes (composing ahead), per refresh on each side.
    state.counters["play_other_cpu_ms"] = playing.wall.isEmpty() ? 0 : playing.otherCpu / double(playing.wall.size());
    state.counters["paused_other_cpu_ms"] = paused.wall.isEmpty() ? 0 : paused.otherCpu / double(paused.wall.size());
    state.SetLabel(backendLabel());
}

void BM_RadarScreenFramePlayback(benchmark::State &state)
{
    RadarScreen &s = screen();
    if (!s.error.isEmpty()) {
        state.SkipWithError(s.error.toStdString().c_str());
        return;
    }
    s.model->clearCycloneSelection();
    Samples playing, paused;
    int steps = 0, shown = 0;
    const qint64 requests = s.map->tileRequestCount();
    for (auto _ : state) {
        // Only the band of the time label of the picture before is kept. Holding the whole last
        // picture kept a second window-sized image alive on the playing side alone, and each
        // playing refresh paid for it (its grab's copy 20-25 % slower than a paused one's).
        auto band = [&] {
            const QRect label = s.labelRect();
            return QRect(0, label.top(), s.window->width(), label.height());
        };
        QRect previousBand = band();
        QImage previous = s.sample().copy(previousBand);
        double slider = s.model->sliderValue();
        interleave(
            "frames", s, playing, paused, [&](bool on) { s.model->setIsAnimating(on); },
            [&](const QImage &image) {
                // A step: the time label of the new frame is in this very picture.
                if (s.model->sliderValue() != slider) {
                    ++steps;
                    const QRect rect = s.labelRect();
                    shown += previousBand.contains(rect)
                        ? image.copy(rect) != previous.copy(rect.translated(-previousBand.topLeft()))
                        : true; // moved off the band: changed
                    slider = s.model->sliderValue();
                }
                previousBand = band();
                previous = image.copy(previousBand);
            });
    }
    report(state, playing, paused, s.map->tileRequestCount() - requests);
    state.counters["frame_steps"] = steps;
    state.counters["steps_shown_next_frame"] = steps > 0 ? double(shown) / steps : 0;
    state.counters["frames_loaded"] = double(s.model->loadedLayers().size());
}
BENCHMARK(BM_RadarScreenFramePlayback)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_RadarScreenStormPlayback(benchmark::State &state)
{
    RadarScreen &s = screen();
    if (!s.error.isEmpty()) {
        state.SkipWithError(s.error.toStdString().c_str());
        return;
    }
    QString id;
    for (const RadarCyclone &storm : s.model->cyclones()) {
        s.model->selectCyclone(storm.id);
        if (s.model->stormTimeRange()) {
            id = storm.id;
            break;
        }
    }
    if (id.isEmpty()) {
        state.SkipWithError("no storm with a dated track");
        return;
    }
    // The camera's flight to the storm ends before the clock starts.
    if (!QTest::qWaitFor([&] { s.sample(); return !s.map->isAnimating() && s.map->pendingTileCount() == 0; }, 30000)) {
        state.SkipWithError("the camera never reached the storm");
        return;
    }
    const auto range = *s.model->stormTimeRange();
    Samples playing, paused;
    int moves = 0;
    const qint64 requests = s.map->tileRequestCount();
    for (auto _ : state) {
        std::optional<double> last = s.model->stormTime();
        interleave(
            "storm", s, playing, paused,
            [&](bool on) {
                // Played to the end, the track starts over.
                if (on && s.model->stormTime() && *s.model->stormTime() >= range.second)
                    s.model->seekStorm(range.first);
                s.model->setStormPlaying(on);
            },
            [&](const QImage &) {
                moves += s.model->stormTime() != last;
                last = s.model->stormTime();
            });
    }
    report(state, playing, paused, s.map->tileRequestCount() - requests);
    state.counters["storm_moves"] = moves;
    s.model->clearCycloneSelection();
}
BENCHMARK(BM_RadarScreenStormPlayback)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

#endif
