// The radar's hot paths beside their floors: frame indexes against the bare JSON parse, tile
// addresses against joining a ready prefix with three numbers (also on eight threads), the storm
// feed against its bare parse, the cached storm point against computing it, and tiles again from
// the disk cache against their first fetch. The index and the tiles also run as interleaved pairs
// in one benchmark each, whose `ratio` counter is the figure to read on a busy machine.
#include "RadarCyclone.h"
#include "RadarNowCastingDataSource.h"
#include "RadarPath.h"
#include "RadarRoutes.h"
#include "RadarTileOverlay.h"
#include "RadarViewModel.h"
#include "CirranelRadarDataSource.h"
#include "StandinServer.h"
#include "preferences/UserDefaults.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QStringBuilder>
#include <QTemporaryDir>
#include <QThread>

#include <qcoro/qcorotask.h>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

QByteArray indexDocument(int frames)
{
    QJsonArray past;
    QJsonArray nowcast;
    for (int i = 0; i < frames; ++i) {
        const qint64 time = 1'782'000'000 + i * 600;
        (i < frames - 3 ? past : nowcast).append(QJsonObject{{u"time"_s, time}, {u"path"_s, u"/v2/radar/%1"_s.arg(time)}});
    }
    return QJsonDocument(QJsonObject{{u"version"_s, u"2.0"_s}, {u"radar"_s, QJsonObject{{u"past"_s, past}, {u"nowcast"_s, nowcast}}}})
        .toJson(QJsonDocument::Compact);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return (values[(values.size() - 1) / 2] + values[values.size() / 2]) / 2;
}

QList<qint64> indexTimes(const QByteArray &body)
{
    const Expected<NowcastingUrlsContainer> index = NowcastingUrlsContainer::decode(body);
    QList<qint64> times;
    times.reserve(index->radar.past.size() + index->radar.nowcast.size());
    for (const RadarPath &frame : index->radar.past)
        times.append(frame.milliseconds());
    for (const RadarPath &frame : index->radar.nowcast)
        times.append(frame.milliseconds());
    return times;
}

void BM_RadarIndexBareParse(benchmark::State &state)
{
    const QByteArray body = indexDocument(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(body));
}
BENCHMARK(BM_RadarIndexBareParse)->Arg(16)->Arg(500);

void BM_RadarIndexToTimes(benchmark::State &state)
{
    const QByteArray body = indexDocument(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(indexTimes(body));
}
BENCHMARK(BM_RadarIndexToTimes)->Arg(16)->Arg(500);

// Both sides of the same bytes in alternating blocks, so a machine's drift hits them alike; the
// ratio of the medians is what the goal is about.
void BM_RadarIndexToTimesBesideBareParse(benchmark::State &state)
{
    const QByteArray body = indexDocument(int(state.range(0)));
    const int repeats = state.range(0) < 100 ? 200 : 10; // a block well above the clock's grain
    for (auto _ : state) {
        std::vector<double> bareUs;
        std::vector<double> timesUs;
        for (int round = 0; round < 30; ++round) {
            QElapsedTimer timer;
            timer.start();
            for (int i = 0; i < repeats; ++i)
                benchmark::DoNotOptimize(QJsonDocument::fromJson(body));
            bareUs.push_back(timer.nsecsElapsed() / 1e3 / repeats);
            timer.restart();
            for (int i = 0; i < repeats; ++i)
                benchmark::DoNotOptimize(indexTimes(body));
            timesUs.push_back(timer.nsecsElapsed() / 1e3 / repeats);
        }
        state.counters["bare_us"] = median(bareUs);
        state.counters["times_us"] = median(timesUs);
        state.counters["ratio"] = median(timesUs) / median(bareUs);
    }
}
BENCHMARK(BM_RadarIndexToTimesBesideBareParse)->Arg(16)->Arg(500)->Iterations(1)->Unit(benchmark::kMillisecond);

// --- tile addresses ---------------------------------------------------------------------------------

std::shared_ptr<CirranelRadarDataSource> &addressSource()
{
    static std::shared_ptr<CirranelRadarDataSource> source = [] {
        auto made = std::make_shared<CirranelRadarDataSource>(u"2mtemperature"_s, u"https://tiles.example.com"_s);
        QCoro::waitFor(made->loadFrames());
        return made;
    }();
    return source;
}

void BM_TileAddressFloor(benchmark::State &state)
{
    const QString prefix = u"https://tiles.example.com/2mtemperature/"_s;
    const QString suffix = u"/1782050400"_s;
    qint64 x = state.thread_index();
    for (auto _ : state) {
        x = (x + 1) & 31;
        benchmark::DoNotOptimize(prefix % QString::number(x) % QLatin1Char('/') % QString::number(11)
                                 % QLatin1Char('/') % QString::number(5) % suffix);
    }
}
BENCHMARK(BM_TileAddressFloor)->Threads(1)->Threads(8)->UseRealTime();

void BM_TileAddress(benchmark::State &state)
{
    const auto source = addressSource();
    qint64 x = state.thread_index();
    for (auto _ : state) {
        x = (x + 1) & 31;
        benchmark::DoNotOptimize(source->tileURL(x, 11, 5, 6));
    }
}
BENCHMARK(BM_TileAddress)->Threads(1)->Threads(8)->UseRealTime();

// --- storms -----------------------------------------------------------------------------------------

QByteArray feedOf(int storms)
{
    const QJsonArray standin = CycloneRoute::feed(QDateTime::fromString(u"2026-06-21T14:37:12Z"_s, Qt::ISODate))
                                   .value(u"storms"_s)
                                   .toArray();
    QJsonArray list;
    for (int i = 0; i < storms; ++i) {
        QJsonObject storm = standin[i % standin.size()].toObject();
        storm.insert(u"id"_s, u"storm%1"_s.arg(i));
        list.append(storm);
    }
    return QJsonDocument(QJsonObject{{u"storms"_s, list}}).toJson(QJsonDocument::Compact);
}

void BM_StormFeedBareParse(benchmark::State &state)
{
    const QByteArray body = feedOf(20);
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(body));
}
BENCHMARK(BM_StormFeedBareParse);

void BM_StormFeedDecodeAndSort(benchmark::State &state)
{
    const QByteArray body = feedOf(20);
    for (auto _ : state) {
        Expected<RadarCyclonesResponse> feed = RadarCyclonesResponse::decode(body);
        RadarCyclonesResponse::sortBySeverity(feed->storms);
        benchmark::DoNotOptimize(feed->storms);
    }
}
BENCHMARK(BM_StormFeedDecodeAndSort);

struct StormModel
{
    QTemporaryDir dir;
    UserDefaults store{dir.filePath(u"d.json"_s)};
    std::unique_ptr<RadarViewModel> model;
    double start = 0;

    StormModel()
    {
        RadarViewModel::Environment env;
        env.standardDefaults = &store;
        env.hosts = RadarHosts{u"https://x.example"_s, u"https://x.example"_s, u"https://x.example"_s};
        model = std::make_unique<RadarViewModel>(env);
        Expected<RadarCyclonesResponse> feed = RadarCyclonesResponse::decode(feedOf(20));
        model->setCyclones(feed->storms);
        model->selectCyclone(u"storm1"_s);
        start = model->stormTimeRange()->first;
    }
};

void BM_StormPointUncached(benchmark::State &state)
{
    StormModel storms;
    double t = storms.start;
    for (auto _ : state) {
        t += 1; // a new time each round: computed along the track
        storms.model->seekStorm(t);
        benchmark::DoNotOptimize(storms.model->currentStormPoint());
    }
}
BENCHMARK(BM_StormPointUncached);

void BM_StormPointCached(benchmark::State &state)
{
    StormModel storms;
    storms.model->seekStorm(storms.start + 3600);
    for (auto _ : state)
        benchmark::DoNotOptimize(storms.model->currentStormPoint());
}
BENCHMARK(BM_StormPointCached);

// --- tiles from the disk cache ----------------------------------------------------------------------

/** The stand-in on a thread of its own and a tile thread with a disk cache. */
struct TileRig
{
    QThread serverThread;
    QThread tileThread;
    StandinServer *server = nullptr;
    QObject *tileContext = nullptr;
    QNetworkAccessManager *network = nullptr;
    QTemporaryDir cacheDir;
    std::shared_ptr<CirranelRadarDataSource> source;

    TileRig()
    {
        serverThread.start();
        tileThread.start();
        server = new StandinServer;
        server->moveToThread(&serverThread);
        QMetaObject::invokeMethod(server, [this] { server->listen(0); }, Qt::BlockingQueuedConnection);
        tileContext = new QObject;
        tileContext->moveToThread(&tileThread);
        QMetaObject::invokeMethod(tileContext, [this] {
            network = new QNetworkAccessManager(tileContext);
            auto *cache = new QNetworkDiskCache(network);
            cache->setCacheDirectory(cacheDir.path());
            network->setCache(cache);
            TileOverlay::setNetworkAccessForCurrentThread(network);
        }, Qt::BlockingQueuedConnection);
        // Past hours: the tiles are fresh for a day.
        const qint64 past = server->now().toMSecsSinceEpoch() - 4 * 3'600'000;
        source = std::make_shared<CirranelRadarDataSource>(u"wind"_s, server->baseUrl().toString(), [past] { return past; });
        QCoro::waitFor(source->loadFrames());
    }

    ~TileRig()
    {
        QMetaObject::invokeMethod(tileContext, [this] {
            TileOverlay::setNetworkAccessForCurrentThread(nullptr);
            delete tileContext;
        }, Qt::BlockingQueuedConnection);
        QMetaObject::invokeMethod(server, [this] { delete server; }, Qt::BlockingQueuedConnection);
        tileThread.quit();
        serverThread.quit();
        tileThread.wait();
        serverThread.wait();
    }

    /** Lets both threads finish what the last fetch left queued (replies to delete, cache writes). */
    void settle()
    {
        QMetaObject::invokeMethod(tileContext, [] {}, Qt::BlockingQueuedConnection);
        QCoreApplication::processEvents();
    }

    void clearCache()
    {
        QMetaObject::invokeMethod(tileContext, [this] { network->cache()->clear(); }, Qt::BlockingQueuedConnection);
    }

    /** Fetches the 12 tiles of a 4 × 3 view through a new overlay and waits for every answer. */
    void fetchTwelve()
    {
        auto overlay = RadarTileOverlay::make(source, 0);
        std::atomic<int> answered{0};
        QMetaObject::invokeMethod(tileContext, [overlay, &answered] {
            for (int i = 0; i < 12; ++i)
                overlay->loadTile(TilePath{16 + i % 4, 10 + i / 4, 5},
                                  [&answered](const QByteArray &, const std::optional<TileError> &) { ++answered; });
        });
        QDeadlineTimer deadline(10000);
        while (answered.load() < 12 && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
};

void BM_TwelveTilesFirstFetch(benchmark::State &state)
{
    TileRig rig;
    rig.fetchTwelve(); // the stand-in draws each tile once; what is measured is the transfer
    for (auto _ : state) {
        state.PauseTiming();
        rig.clearCache();
        state.ResumeTiming();
        rig.fetchTwelve();
    }
}
BENCHMARK(BM_TwelveTilesFirstFetch)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_TwelveTilesFromDiskCache(benchmark::State &state)
{
    TileRig rig;
    rig.fetchTwelve();
    rig.server->clearRequests();
    for (auto _ : state)
        rig.fetchTwelve();
    state.counters["requests"] = double(rig.server->requests().size());
}
BENCHMARK(BM_TwelveTilesFromDiskCache)->UseRealTime()->Unit(benchmark::kMillisecond);

// Rounds of a first fetch (after clearing the cache, untimed) followed by the same twelve tiles
// again, so both sides meet the same load; medians and their ratio, and the requests the second
// fetches sent.
void BM_TwelveTilesAgainBesideFirstFetch(benchmark::State &state)
{
    TileRig rig;
    rig.fetchTwelve(); // the stand-in draws each tile once; what is measured is the transfer
    for (auto _ : state) {
        std::vector<double> firstMs;
        std::vector<double> againMs;
        qsizetype againRequests = 0;
        for (int round = 0; round < 40; ++round) {
            rig.clearCache();
            rig.settle();
            QElapsedTimer timer;
            timer.start();
            rig.fetchTwelve();
            firstMs.push_back(timer.nsecsElapsed() / 1e6);
            rig.settle(); // so the first fetch's leftovers are not timed as the second's
            rig.server->clearRequests();
            timer.restart();
            rig.fetchTwelve();
            againMs.push_back(timer.nsecsElapsed() / 1e6);
            againRequests += rig.server->requests().size();
        }
        state.counters["first_ms"] = median(firstMs);
        state.counters["again_ms"] = median(againMs);
        state.counters["ratio"] = median(againMs) / median(firstMs);
        state.counters["requests"] = double(againRequests);
    }
}
BENCHMARK(BM_TwelveTilesAgainBesideFirstFetch)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
