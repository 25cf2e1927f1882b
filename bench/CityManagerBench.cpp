// The city manager with 500 saved places (real city names from the offline database) in a real
// store: the search keystroke beside a plain case-insensitive scan, the screen's first frame with
// its rows beside a bare ListView of the same 500 two-line texts (opened again on the same store,
// and on a store never read before), and a scripted flick to the end
// of the list (temperatures from the in-process stand-in) beside the same flick of the bare list, their frames alternating.
// Frames are rendered with the window's scene-graph backend (offscreen: the software renderer
// unless QT_QUICK_BACKEND says otherwise), named in each view benchmark's label.
#include "StandinServer.h"
#include "data/WeatherRepository.h"
#include "location/CacheLocationImpl.h"
#include "location/LocationProvider.h"
#include "platform/GeonamesCities.h"
#include "preferences/SettingsPreferencesImpl.h"
#include "preferences/UserDefaults.h"
#include "settings/CityManagerModel.h"
#include "settings/PlaceTemperature.h"
#include "storage/LocationDatabase.h"
#include "theme/Theme.h"

#include "QuickFirstFrame.h"

#include <benchmark/benchmark.h>

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QQuickItem>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(Cirranel_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_ThemesPlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_DataPlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_CorePlugin)

namespace {

using QuickFirstFrame::backendLabel;
using QuickFirstFrame::firstFrameMs;
using QuickFirstFrame::interleavedMedians;
using QuickFirstFrame::reportPair;

constexpr int placeCount = 500;

/** The store of the benchmark's group directory, filled once with 500 places. */
const QList<Location> &savedPlaces()
{
    static const QList<Location> places = [] {
        auto store = LocationDatabase::create();
        store->execute(QStringLiteral("DELETE FROM location WHERE id > 0;"));
        const QList<GeonamesCities::City> cities = GeonamesCities::allCities();
        for (int i = 0; i < placeCount && i < cities.size(); ++i) {
            const auto &city = cities.at(i * (cities.size() / placeCount));
            Location place;
            place.latitude = city.latitude;
            place.longitude = city.longitude;
            place.title = city.name;
            place.subtitle = city.state.isEmpty() ? city.country : city.state + QStringLiteral(", ") + city.country;
            store->insertLocation(place);
        }
        return store->allLocations().mid(1);
    }();
    return places;
}

std::unique_ptr<LocationProvider> makeProvider()
{
    LocationProvider::Services services;
    services.locationCache = std::make_unique<CacheLocationImpl>();
    return std::make_unique<LocationProvider>(std::move(services));
}

void BM_CityManagerSearchKeystroke(benchmark::State &state)
{
    savedPlaces();
    auto provider = makeProvider();
    CityManagerModel model;
    model.setLocationProvider(provider.get());
    model.loadSavedPlaces();
    for (auto _ : state)
        benchmark::DoNotOptimize(model.matchingSavedPlaces(QStringLiteral("san")));
    state.counters["places"] = double(model.savedLocations()->count());
}
BENCHMARK(BM_CityManagerSearchKeystroke);

void BM_PlainCaseInsensitiveScan(benchmark::State &state)
{
    const QList<Location> places = savedPlaces();
    for (auto _ : state) {
        QList<Location> found;
        const QString needle = QStringLiteral("  san ").trimmed();
        for (const Location &place : places) {
            if (place.titleText().contains(needle, Qt::CaseInsensitive)
                || place.subtitleText().contains(needle, Qt::CaseInsensitive))
                found.append(place);
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_PlainCaseInsensitiveScan);

const QByteArray managerWindowQml = R"(import QtQuick
import Cirranel.Core
import Cirranel.Settings
Window {
    id: win
    required property Theme theme
    required property LocationProvider places
    width: 390; height: 844
    CityManagerView { anchors.fill: parent; theme: win.theme; locationProvider: win.places }
})";

// What every opening of the city manager here has around it: the saved places in the store,
// temperatures answered at once, the light theme and an engine that finds our modules.
struct ManagerScreen
{
    ManagerScreen()
    {
        savedPlaces();
        PlaceTemperature::setFetcher([](double, double, QString) -> QCoro::Task<std::optional<QString>> {
            co_return QStringLiteral("12°");
        });
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    }
    ~ManagerScreen() { PlaceTemperature::setFetcher({}); }
    ManagerScreen(const ManagerScreen &) = delete;
    ManagerScreen &operator=(const ManagerScreen &) = delete;

    /** The first frame of the screen over @p places (`firstFrameMs`). */
    double firstFrameMs(LocationProvider *places)
    {
        return QuickFirstFrame::firstFrameMs(engine, managerWindowQml,
                                             {{QStringLiteral("theme"), QVariant::fromValue(&theme)},
                                              {QStringLiteral("places"), QVariant::fromValue(places)}});
    }

    SettingsPreferencesImpl preferences{nullptr};
    UserDefaults standard{QString()};
    Theme theme{QStringLiteral("Themes/Light"), &preferences, &standard};
    QQmlEngine engine;
};

void BM_CityManagerFirstFrame(benchmark::State &state)
{
    ManagerScreen screen;
    auto provider = makeProvider();
    for (auto _ : state)
        state.SetIterationTime(screen.firstFrameMs(provider.get()) / 1000);
}
BENCHMARK(BM_CityManagerFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_BareListViewFirstFrame(benchmark::State &state)
{
    QStringList titles;
    QStringList subtitles;
    for (const Location &place : savedPlaces()) {
        titles.append(place.titleText());
        subtitles.append(place.subtitleText());
    }
    QQmlEngine engine;
    const QByteArray qml = R"(import QtQuick
Window {
    id: win
    required property var titles
    required property var subtitles
    width: 390; height: 844
    ListView {
        anchors.fill: parent
        model: win.titles.length
        delegate: Column {
            required property int index
            padding: 5
            Text { text: win.titles[index]; font.pixelSize: 16 }
            Text { text: win.subtitles[index]; font.pixelSize: 14; color: "gray" }
        }
    }
})";
    for (auto _ : state) {
        const double ms = firstFrameMs(engine, qml, {{QStringLiteral("titles"), titles}, {QStringLiteral("subtitles"), subtitles}});
        state.SetIterationTime(ms / 1000);
    }
}
BENCHMARK(BM_BareListViewFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

double percentile95(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[size_t(0.95 * double(values.size() - 1))];
}

const QByteArray bareWindowQml = R"(import QtQuick
Window {
    id: win
    required property var titles
    required property var subtitles
    width: 390; height: 844
    ListView {
        objectName: "placesList"
        anchors.fill: parent
        model: win.titles.length
        delegate: Column {
            required property int index
            padding: 5
            Text { text: win.titles[index]; font.pixelSize: 16 }
            Text { text: win.subtitles[index]; font.pixelSize: 14; color: "gray" }
        }
    }
})";

/** The titles and subtitles of the saved places, for the bare list. */
QVariantMap bareProperties()
{
    QStringList titles;
    QStringList subtitles;
    for (const Location &place : savedPlaces()) {
        titles.append(place.titleText());
        subtitles.append(place.subtitleText());
    }
    return {{QStringLiteral("titles"), titles}, {QStringLiteral("subtitles"), subtitles}};
}

/**
 * The screen and the bare list to their first frames, one after the other in each iteration (the
 * order alternating), so that both see the same machine load. Reports the medians and the median of the per-pair ratios.
 */
void BM_CityManagerFirstFramePair(benchmark::State &state)
{
    ManagerScreen screen;
    auto provider = makeProvider();
    QQmlEngine bareEngine;
    const QVariantMap bare = bareProperties();
    const auto medians = interleavedMedians(
        state, [&] { return screen.firstFrameMs(provider.get()); },
        [&] { return firstFrameMs(bareEngine, bareWindowQml, bare); });
    reportPair(state, medians, "manager_ms", "bare_ms", "a window did not show");
}
BENCHMARK(BM_CityManagerFirstFramePair)->Iterations(40)->Unit(benchmark::kMillisecond);

/**
 * The same pair, but the screen's store has never been read before each opening: every opening
 * gets a provider with a new connection to the store (made untimed), as the first opening of the
 * screen in a program run does. `BM_CityManagerFirstFramePair` opens the screen again on the same
 * provider, whose store answers from its last read while nothing was committed since.
 */
void BM_CityManagerFirstFrameColdStorePair(benchmark::State &state)
{
    ManagerScreen screen;
    QQmlEngine bareEngine;
    const QVariantMap bare = bareProperties();
    const auto medians = interleavedMedians(
        state,
        [&] {
            auto provider = makeProvider();
            return screen.firstFrameMs(provider.get());
        },
        [&] { return firstFrameMs(bareEngine, bareWindowQml, bare); });
    reportPair(state, medians, "manager_ms", "bare_ms", "a window did not show");
}
BENCHMARK(BM_CityManagerFirstFrameColdStorePair)->Iterations(40)->Unit(benchmark::kMillisecond);

/**
 * The store's first read of the saved places on a new connection, as the screen's first opening
 * in a program run meets it (the connection is opened untimed).
 */
void BM_CityManagerColdStoreRead(benchmark::State &state)
{
    savedPlaces();
    qsizetype rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto store = LocationDatabase::create();
        state.ResumeTiming();
        const QList<Location> places = store->allLocations();
        rows = places.size();
        benchmark::DoNotOptimize(places.constData());
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_CityManagerColdStoreRead)->Unit(benchmark::kMicrosecond);

/** CPU time of this thread in milliseconds (frames are drawn on it offscreen), steadier than wall time under load. */
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

/** A window of @p qml shown and settled, or none. */
std::unique_ptr<QQuickWindow> shownWindow(QQmlEngine &engine, const QByteArray &qml, const QVariantMap &properties)
{
    QQmlComponent component(&engine);
    component.setData(qml, QUrl(QStringLiteral("qrc:/bench/View.qml")));
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(component.createWithInitialProperties(properties)));
    if (!window)
        return {};
    window->show();
    QSignalSpy swapped(window.get(), &QQuickWindow::frameSwapped);
    if (!swapped.wait(10000))
        return {};
    return window;
}

/** A list flicked from its top to its end, @p step pixels a frame, one frame at a time. */
class ScriptedFlick
{
public:
    ScriptedFlick(QQuickWindow *window, QQuickItem *list, qreal step)
        : m_window(window)
        , m_list(list)
        , m_step(step)
        , m_y(list->property("originY").toReal())
    {
    }

    bool done() const { return m_done; }

    /**
     * Moves the list one step and draws the window (polish, sync and render of the grabbed
     * window), adding the frame's wall and CPU time; then handles events (temperature answers).
     */
    void frame(std::vector<double> &frames, std::vector<double> &cpuFrames)
    {
        m_y = std::min(m_y + m_step, end());
        m_list->setProperty("contentY", m_y);
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = threadCpuMs();
        const QImage image = m_window->grabWindow();
        frames.push_back(timer.nsecsElapsed() / 1e6);
        cpuFrames.push_back(threadCpuMs() - cpuStart);
        benchmark::DoNotOptimize(image);
        QCoreApplication::processEvents();
        m_done = m_y >= end() || ++m_count >= 100000;
    }

    /** Puts the list back at its top, untimed. */
    void rewind()
    {
        QMetaObject::invokeMethod(m_list, "positionViewAtBeginning");
        m_window->grabWindow();
        QCoreApplication::processEvents();
    }

private:
    qreal end() const
    {
        return m_list->property("originY").toReal()
            + std::max<qreal>(0, m_list->property("contentHeight").toReal() - m_list->height());
    }

    QQuickWindow *m_window;
    QQuickItem *m_list;
    qreal m_step;
    qreal m_y;
    int m_count = 0;
    bool m_done = false;
};

/** Per-frame times of one side of the flick pair. */
struct FlickFrames
{
    std::vector<double> wall;
    std::vector<double> cpu;
};

/**
 * Both lists flicked to their ends at once, their frames alternating (@p firstA says which list
 * draws first in each round), so that a change of the machine's load meets both alike; the longer
 * list's last frames run alone. Both lists are put back at their tops afterwards.
 */
void flickBothToEnd(ScriptedFlick a, ScriptedFlick b, bool firstA, FlickFrames &aFrames, FlickFrames &bFrames)
{
    while (!a.done() || !b.done()) {
        const auto step = [](ScriptedFlick &flick, FlickFrames &frames) {
            if (!flick.done())
                flick.frame(frames.wall, frames.cpu);
        };
        if (firstA) {
            step(a, aFrames);
            step(b, bFrames);
        } else {
            step(b, bFrames);
            step(a, aFrames);
        }
    }
    a.rewind();
    b.rewind();
}

/** One row's fetch from the stand-in, counted while it runs (the benchmark waits for all to end). */
QCoro::Task<std::optional<QString>> countedFetch(std::shared_ptr<int> running, double latitude, double longitude,
                                                 QString providerId, const SettingsPreferences *preferences,
                                                 WeatherRepositoryImpl *repository)
{
    ++*running;
    auto fetching = currentTemperatureText(latitude, longitude, providerId, preferences, repository);
    std::optional<QString> text = co_await fetching;
    --*running;
    co_return text;
}

/**
 * The city manager's list flicked to its end, 48 px a frame, with each row's temperature fetched
 * from the in-process stand-in, interleaved frame by frame with the same flick of the bare list.
 * Reports both 95th percentiles and their ratio.
 */
void BM_CityManagerFlick(benchmark::State &state)
{
    savedPlaces();
    StandinServer standin;
    if (!standin.listen(0)) {
        state.SkipWithError("the stand-in did not start");
        return;
    }
    QNetworkAccessManager network;
    SettingsPreferencesImpl preferences(nullptr);
    WeatherRepositoryImpl repository(std::make_unique<WeatherRemoteDataSource>(
                                         WeatherRemoteDataSource::forHost(&network, standin.baseUrl().toString())),
                                     std::make_unique<WeatherLocalDataSource>(nullptr));
    auto running = std::make_shared<int>(0);
    PlaceTemperature::setFetcher([running, &preferences, &repository](double latitude, double longitude, QString providerId) {
        return countedFetch(running, latitude, longitude, providerId, &preferences, &repository);
    });
    UserDefaults standard{QString()};
    Theme theme(QStringLiteral("Themes/Light"), &preferences, &standard);
    auto provider = makeProvider();
    QQmlEngine managerEngine;
    managerEngine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlEngine bareEngine;
    auto manager = shownWindow(managerEngine, managerWindowQml,
                               {{QStringLiteral("theme"), QVariant::fromValue(&theme)},
                                {QStringLiteral("places"), QVariant::fromValue(provider.get())}});
    auto bare = shownWindow(bareEngine, bareWindowQml, bareProperties());
    QQuickItem *managerList = manager ? manager->findChild<QQuickItem *>(QStringLiteral("placesList")) : nullptr;
    QQuickItem *bareList = bare ? bare->findChild<QQuickItem *>(QStringLiteral("placesList")) : nullptr;
    // The screen goes first, then every fetch still running ends before the stand-in does.
    const auto finish = [&] {
        manager.reset();
        QDeadlineTimer deadline(10000);
        while (*running > 0 && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        PlaceTemperature::setFetcher({});
    };
    if (!managerList || !bareList) {
        state.SkipWithError("a list did not show");
        finish();
        return;
    }
    const int fetchesBefore = PlaceTemperature::fetchCount();
    FlickFrames managerFrames;
    FlickFrames bareFrames;
    bool managerFirst = true;
    for (auto _ : state) {
        flickBothToEnd(ScriptedFlick(manager.get(), managerList, 48), ScriptedFlick(bare.get(), bareList, 48),
                       managerFirst, managerFrames, bareFrames);
        managerFirst = !managerFirst;
    }
    const double p95 = percentile95(managerFrames.wall);
    const double bareP95 = percentile95(bareFrames.wall);
    state.counters["p95_ms"] = p95;
    state.counters["bare_p95_ms"] = bareP95;
    state.counters["ratio"] = bareP95 > 0 ? p95 / bareP95 : 0;
    state.counters["cpu_p95_ms"] = percentile95(managerFrames.cpu);
    state.counters["bare_cpu_p95_ms"] = percentile95(bareFrames.cpu);
    state.counters["frames"] = double(managerFrames.wall.size());
    state.counters["fetches"] = double(PlaceTemperature::fetchCount() - fetchesBefore);
    state.SetLabel(backendLabel());
    finish();
}
BENCHMARK(BM_CityManagerFlick)->Iterations(4)->Unit(benchmark::kMillisecond);

} // namespace
