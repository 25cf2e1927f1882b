// The map's frame times on the software scene graph at 1180 × 820: a scripted pan and pinch over
// cached base tiles with an overlay, a cone with a hole, 30 track segments and 20 annotations,
// beside the same scene redrawn with a still camera (held, and at rest); and 31 loaded overlays
// stepped by alpha.
// The fake overlay comes with the test tree; without it there is nothing to measure here.
#if __has_include("FakeTileOverlay.h") && __has_include("GeoMap.h")
#include "BaseMapSource.h"
#include "FakeTileOverlay.h"
#include "GeoMap.h"
#include "GeoMapAnnotationView.h"
#include "StandinServer.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QPainter>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSignalSpy>

#include <algorithm>
#include <ctime>
#include <cmath>
#include <memory>

namespace {

constexpr int kFrames = 240;
const QGeoCoordinate kCentre(25.0, -75.0);

class BenchDelegate : public GeoMapDelegate
{
public:
    OverlayRendererPtr rendererForOverlay(GeoMap *, const MapOverlayPtr &overlay) override
    {
        if (auto line = std::dynamic_pointer_cast<MapPolyline>(overlay)) {
            auto r = std::make_shared<MapPolylineRenderer>(line);
            r->setStrokeColor(QColor(240, 200, 40));
            r->setLineWidth(3);
            return r;
        }
        if (auto polygon = std::dynamic_pointer_cast<MapPolygon>(overlay)) {
            auto r = std::make_shared<MapPolygonRenderer>(polygon);
            r->setFillColor(QColor(255, 255, 255, 46));
            r->setStrokeColor(QColor(255, 255, 255, 230));
            r->setLineWidth(2);
            r->setLineDashPattern({10, 7});
            return r;
        }
        return nullptr;
    }
    GeoMapAnnotationView *viewForAnnotation(GeoMap *, const MapAnnotationPtr &annotation) override
    {
        auto *view = new GeoMapAnnotationView(annotation);
        QImage image(22, 22, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(230, 60, 60));
        p.setPen(QPen(Qt::white, 2));
        p.drawEllipse(QRectF(2, 2, 18, 18));
        p.end();
        view->setImage(image);
        view->setZPriority(500);
        return view;
    }
};

struct Scene
{
    StandinServer server;
    std::unique_ptr<QQuickWindow> window;
    GeoMap *map = nullptr;
    BenchDelegate delegate;
    std::shared_ptr<ManualMapClock> clock = std::make_shared<ManualMapClock>(0.0);

    Scene()
    {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        server.listen(0);
        window = std::make_unique<QQuickWindow>();
        window->resize(1180, 820);
        map = new GeoMap(window->contentItem());
        map->setSize(QSizeF(1180, 820));
        map->setClock(clock);
        map->setDelegate(&delegate);
        map->setBaseMapSource(BaseMapSource::fromTemplate(server.baseUrl().toString()
                                                          + QStringLiteral("/basemap/{style}/{z}/{x}/{y}.png")));
        map->setMapType(MapType::HybridFlyover);
        window->show();
    }
    ~Scene()
    {
        delete map;
    }

    void look(const QGeoCoordinate &centre, double zoom)
    {
        map->setCamera(MapCamera{centre, WebMercator::distanceForZoom(centre.latitude(), zoom, 820), 0, 0}, false);
    }

    void settle()
    {
        for (int i = 0; i < 100; ++i) {
            window->grabWindow();
            map->syncTileThread();
            if (map->pendingTileCount() == 0)
                break;
            QSignalSpy spy(map, &GeoMap::tilesChanged);
            spy.wait(2000);
        }
        window->grabWindow();
    }

    void addStormLayer()
    {
        auto radar = std::make_shared<FakeTileOverlay>(QColor(40, 180, 90, 200));
        map->insertOverlay(radar, 0, OverlayLevel::AboveLabels);
        map->rendererForOverlay(radar)->setAlpha(0.5);
        QList<QGeoCoordinate> outer, hole;
        for (int i = 0; i < 48; ++i) {
            const double a = i * 2.0 * M_PI / 48.0;
            outer.append(QGeoCoordinate(kCentre.latitude() + 6.0 * std::sin(a), kCentre.longitude() + 8.0 * std::cos(a)));
            hole.append(QGeoCoordinate(kCentre.latitude() + 2.0 * std::sin(a), kCentre.longitude() + 3.0 * std::cos(a)));
        }
        map->addOverlay(MapPolygon::make(outer, {hole}));
        for (int i = 0; i < 30; ++i) {
            const QGeoCoordinate a(15.0 + i * 0.5, -60.0 - i * 0.9), b(15.5 + i * 0.5, -60.9 - i * 0.9);
            map->addOverlay(MapPolyline::make({a, b}, true));
        }
        for (int i = 0; i < 20; ++i)
            map->addAnnotation(std::make_shared<MapAnnotation>(QGeoCoordinate(15.0 + i * 0.75, -60.0 - i * 1.35)));
    }
};

// The scripted camera of frame i: a slow pan east and back with a pinch in and out.
void scriptedCamera(Scene &scene, int i)
{
    const double t = double(i) / kFrames;
    const QGeoCoordinate centre(kCentre.latitude() + 2.0 * std::sin(t * 2 * M_PI),
                                kCentre.longitude() + 6.0 * std::sin(t * 2 * M_PI));
    scene.look(centre, 5.0 + 0.45 * std::sin(t * 4 * M_PI));
}

// The software renderer repaints only what changed since the last frame. Every measured frame
// moves the map item by a whole point and back, so each one paints every pixel (pixel for pixel,
// as before), and a still camera's frame is a full redraw of the same scene (as a moving
// camera's frame is). The map's own nodes cover the window, so a change of the window's clear
// colour alone no longer reaches them.
void repaintAll(Scene &scene, int i)
{
    scene.window->setColor(i % 2 ? QColor(254, 254, 254) : QColor(Qt::white));
    scene.map->setX(i % 2 ? 1.0 : 0.0);
}

// CPU time of this thread in milliseconds: frame costs without the waits of a shared machine.
double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// CPU time of the whole process in milliseconds: QPainter hands large scaled or translucent
// draws to Qt's thread pool, so the painting thread's own time leaves part of a frame out.
double processCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

struct Timing
{
    double p95 = 0.0;
    double mean = 0.0;
};

Timing summarise(QList<double> ms)
{
    std::sort(ms.begin(), ms.end());
    Timing t;
    t.p95 = ms.at(std::min<qsizetype>(ms.size() - 1, qsizetype(std::ceil(ms.size() * 0.95)) - 1));
    for (double v : ms)
        t.mean += v;
    t.mean /= double(ms.size());
    return t;
}

Scene &panScene()
{
    static Scene *scene = [] {
        auto *s = new Scene;
        s->addStormLayer();
        // Warm the tile caches along the whole script first.
        for (int i = 0; i < kFrames; i += 4) {
            scriptedCamera(*s, i);
            s->settle();
        }
        return s;
    }();
    return *scene;
}

void BM_MapPanAndPinch(benchmark::State &state)
{
    Scene &scene = panScene();
    QList<double> frames, cpu, process;
    const qint64 requestsBefore = scene.map->tileRequestCount();
    const qint64 paintsBefore = scene.map->compositePaintCount();
    for (auto _ : state) {
        frames.clear();
        cpu.clear();
        process.clear();
        for (int i = 0; i < kFrames; ++i) {
            QElapsedTimer timer;
            timer.start();
            const double c0 = threadCpuMs();
            const double p0 = processCpuMs();
            scriptedCamera(scene, i);
            repaintAll(scene, i);
            benchmark::DoNotOptimize(scene.window->grabWindow());
            cpu.append(threadCpuMs() - c0);
            process.append(processCpuMs() - p0);
            frames.append(double(timer.nsecsElapsed()) / 1e6);
        }
    }
    const Timing t = summarise(frames), c = summarise(cpu);
    state.counters["p95_ms"] = t.p95;
    state.counters["mean_ms"] = t.mean;
    state.counters["cpu_p95_ms"] = c.p95;
    state.counters["process_cpu_p95_ms"] = summarise(process).p95;
    state.counters["tile_requests"] = double(scene.map->tileRequestCount() - requestsBefore);
    // Times the moving image of the tile layers was painted, per run of the script.
    state.counters["composite_paints"] = double(scene.map->compositePaintCount() - paintsBefore) / double(state.iterations());
}
BENCHMARK(BM_MapPanAndPinch)->Iterations(3)->Unit(benchmark::kMillisecond);

// Redraws every pixel of the scene, camera held, kFrames times per iteration. camera_at_rest is 1
// only if the map took the camera as resting in every measured frame.
void timeStillFrames(benchmark::State &state, Scene &scene)
{
    QList<double> frames, cpu, process;
    bool rested = !scene.map->isCameraMoving();
    for (auto _ : state) {
        frames.clear();
        cpu.clear();
        process.clear();
        for (int i = 0; i < kFrames; ++i) {
            QElapsedTimer timer;
            timer.start();
            const double c0 = threadCpuMs();
            const double p0 = processCpuMs();
            scene.map->update();
            repaintAll(scene, i);
            benchmark::DoNotOptimize(scene.window->grabWindow());
            cpu.append(threadCpuMs() - c0);
            process.append(processCpuMs() - p0);
            frames.append(double(timer.nsecsElapsed()) / 1e6);
            rested = rested && !scene.map->isCameraMoving();
        }
    }
    const Timing t = summarise(frames), c = summarise(cpu);
    state.counters["p95_ms"] = t.p95;
    state.counters["mean_ms"] = t.mean;
    state.counters["cpu_p95_ms"] = c.p95;
    state.counters["process_cpu_p95_ms"] = summarise(process).p95;
    state.counters["camera_at_rest"] = rested ? 1.0 : 0.0;
}

// The camera held still, run right after it was set: no event loop runs, so the map's rest timer
// never fires and it still takes the camera as moving (camera_at_rest 0; see BM_MapStillAtRest).
void BM_MapStillRedraw(benchmark::State &state)
{
    Scene &scene = panScene();
    scriptedCamera(scene, 0);
    scene.window->grabWindow();
    timeStillFrames(state, scene);
}
BENCHMARK(BM_MapStillRedraw)->Iterations(3)->Unit(benchmark::kMillisecond);

// The same still camera once the map has taken it as resting: BM_MapStillRedraw runs no event
// loop, so the map's rest timer never fires there and its frames are the moving image drawn
// unscaled. Here the timer has fired first: every frame is what a still camera shows (the layers
// drawn smooth, the shapes' own image), as when annotations spin over a map left alone.
void BM_MapStillAtRest(benchmark::State &state)
{
    Scene &scene = panScene();
    scriptedCamera(scene, 0);
    scene.window->grabWindow();
    QElapsedTimer waited;
    waited.start();
    while (scene.map->isCameraMoving() && waited.elapsed() < 5000) {
        QSignalSpy spy(scene.window.get(), &QQuickWindow::frameSwapped);
        spy.wait(50);
    }
    scene.window->grabWindow();
    timeStillFrames(state, scene);
}
BENCHMARK(BM_MapStillAtRest)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_MapAlphaSwaps(benchmark::State &state)
{
    static Scene *scene = [] {
        auto *s = new Scene;
        s->look(kCentre, 5.0);
        for (int i = 0; i < 31; ++i) {
            auto overlay = std::make_shared<FakeTileOverlay>(QColor::fromHsv(i * 11, 200, 220));
            s->map->insertOverlay(overlay, 0, OverlayLevel::AboveLabels);
            s->map->rendererForOverlay(overlay)->setAlpha(0.0);
        }
        s->settle();
        return s;
    }();
    const QList<MapOverlayPtr> overlays = scene->map->overlays();
    const qint64 requestsBefore = scene->map->tileRequestCount();
    QList<double> swapFrames, plainFrames, swapCpu, plainCpu;
    int shown = 0, swaps = 0;
    int current = 0;
    scene->map->rendererForOverlay(overlays.at(0))->setAlpha(1.0);
    scene->window->grabWindow();
    for (auto _ : state) {
        for (int i = 0; i < 62; ++i) {
            QElapsedTimer timer;
            timer.start();
            double c0 = threadCpuMs();
            scene->map->update();
            repaintAll(*scene, 2 * i);
            scene->window->grabWindow();
            plainCpu.append(threadCpuMs() - c0);
            plainFrames.append(double(timer.nsecsElapsed()) / 1e6);

            const int next = (current + 1) % int(overlays.size());
            timer.restart();
            c0 = threadCpuMs();
            scene->map->rendererForOverlay(overlays.at(current))->setAlpha(0.0);
            scene->map->rendererForOverlay(overlays.at(next))->setAlpha(1.0);
            repaintAll(*scene, 2 * i + 1);
            const QImage image = scene->window->grabWindow();
            swapCpu.append(threadCpuMs() - c0);
            swapFrames.append(double(timer.nsecsElapsed()) / 1e6);
            ++swaps;
            const auto *fake = static_cast<FakeTileOverlay *>(overlays.at(next).get());
            const TilePath centreTile{qint64(WebMercator::unitX(kCentre.longitude()) * 32),
                                      qint64(WebMercator::unitY(kCentre.latitude()) * 32), 5};
            const QColor expected = fake->colourFor(centreTile);
            const QColor seen = image.pixelColor(590, 410);
            shown += std::abs(seen.red() - expected.red()) + std::abs(seen.green() - expected.green())
                    + std::abs(seen.blue() - expected.blue()) < 12;
            current = next;
        }
    }
    const Timing swap = summarise(swapFrames), plain = summarise(plainFrames);
    state.counters["swap_p95_ms"] = swap.p95;
    state.counters["plain_p95_ms"] = plain.p95;
    state.counters["swap_mean_ms"] = swap.mean;
    state.counters["swap_cpu_p95_ms"] = summarise(swapCpu).p95;
    state.counters["plain_cpu_p95_ms"] = summarise(plainCpu).p95;
    state.counters["plain_mean_ms"] = plain.mean;
    state.counters["swaps_shown_next_frame"] = double(shown) / double(std::max(1, swaps));
    state.counters["tile_requests_during_swaps"] = double(scene->map->tileRequestCount() - requestsBefore);
}
BENCHMARK(BM_MapAlphaSwaps)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

#endif
