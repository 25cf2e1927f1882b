// The radar screen over its real view model, with every load over HTTP to the in-process stand-in:
// what the user sees while frames load, layers change quickly, a load fails, storms are switched
// off and on, and the screen is left while it plays.

#include "MapClock.h"
#include "RadarMapView.h"
#include "RadarTimelineScrubber.h"
#include "RadarViewController.h"
#include "RadarRoutes.h"
#include "StandinServer.h"
#include "ThemesViewFixture.h"
#include "components/SheetSections.h"
#include "theme/Translations.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlContext>
#include <QQmlProperty>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>

#include <chrono>

Q_IMPORT_QML_PLUGIN(Cirranel_CorePlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_GeoMapPlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_Radar_ModelPlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_Radar_ScreenPlugin)

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

const QByteArray kScreen = R"(
import QtQuick
import Cirranel.Core
import Cirranel.Radar.Screen
RadarView {
    regionLatitude: 52.52
    regionLongitude: 13.405
    cameraRequest: "first"
}
)";

const QString kRadarIndex = QStringLiteral("/v1/radar/weather-maps.json");
const QString kSatelliteIndex = QStringLiteral("/v1/satellite/weather-maps.json");
const QString kCyclones = QStringLiteral("/v1/cyclones");
/** How long the stand-in holds back a slow answer: long beside a local round trip, even under the sanitizers. */
constexpr int kHeldMs = 2500;

QString legendPath(RadarLayersIdentifiers layer)
{
    return QStringLiteral("/v1/maps/legend/") + radarLegendName(layer);
}

/** A request for a frame's tile (radar, satellite or one of the map-tile layers), not the base map. */
bool isFrameTile(const QString &path)
{
    return !path.startsWith(u"/basemap/") && !path.startsWith(u"/v1/") && !path.startsWith(u"/_standin/");
}

/** The path prefix of the tiles of @p model's frame @p index, e.g. "/v2/radar/1767180000/". */
QString tilePrefix(const RadarViewModel &model, int index)
{
    const QString path = QUrl(model.dataSource()->tileURL(0, 0, 0, index)).path();
    const QStringList parts = path.split(u'/');
    if (path.startsWith(u"/v2/") && parts.size() > 3)
        return parts.mid(0, 4).join(u'/') + u'/';
    // "/<endpoint>/<x>/<y>/<z>/<seconds>": the endpoint names the layer.
    return parts.size() > 1 ? u'/' + parts[1] + u'/' : path;
}

class RadarScreenFlow : public ThemesViewFixture
{
protected:
    static void SetUpTestSuite()
    {
        ThemesViewFixture::SetUpTestSuite();
        standin = new StandinServer;
        ASSERT_TRUE(standin->listen(0));
        base = standin->baseUrl().toString();
        for (const char *host : {"CIRRANEL_WEATHER_HOST", "CIRRANEL_TILES_HOST", "CIRRANEL_NOWCAST_HOST"})
            qputenv(host, base.toUtf8());
        qputenv("CIRRANEL_BASEMAP_URL", base.toUtf8() + "/basemap/{style}/{z}/{x}/{y}.png");
        Translations::install(QCoreApplication::instance());
    }
    static void TearDownTestSuite()
    {
        delete standin;
        standin = nullptr;
    }

    void SetUp() override
    {
        ThemesViewFixture::SetUp();
        standin->clearOverrides();
        standin->clearRequests();
        // Frames of a time of their own: no tile of an earlier test comes from the disk cache.
        static int run = 0;
        standin->setNow(QDateTime::currentDateTimeUtc().addSecs(-3 * 3600 * ++run));
        RadarViewModel::Environment environment;
        environment.settingsPreferences = preferences.get();
        environment.standardDefaults = standard.get();
        environment.network = &network;
        environment.hosts = RadarHosts{base, base, base};
        model = std::make_unique<RadarViewModel>(environment);
        QObject::connect(&network, &QNetworkAccessManager::finished, &network,
                         [this](QNetworkReply *reply) { answered << reply->url().path(); });
    }

    void TearDown() override
    {
        ThemesViewFixture::TearDown(); // the screen goes before its model
        model.reset();
        standin->clearOverrides();
    }

    QQuickItem *showScreen(QSize size = {390, 844}, QVariantMap properties = {})
    {
        properties.insert(QStringLiteral("viewModel"), QVariant::fromValue(model.get()));
        QQuickItem *screen = show(kScreen, size, properties);
        if (screen) {
            controller = screen->property("controller").value<RadarViewController *>();
            map = qobject_cast<RadarMapView *>(find(QStringLiteral("radar.map")));
            EXPECT_NE(controller, nullptr);
            EXPECT_NE(map, nullptr);
        }
        return screen;
    }

    /** Waits until the client has the answer of a request for @p path (the view model's manager). */
    bool waitForAnswer(const QString &path, int count = 1, int timeoutMs = 15000)
    {
        return QTest::qWaitFor([&] { return answered.count(path) >= count; }, timeoutMs);
    }

    /**
     * Gives an answer that just arrived time to take effect (its body is decoded on a worker):
     * waits for @p signal of the model, which should not come.
     */
    template<typename Signal>
    bool changesAfterAnswer(Signal signal, int ms = 700)
    {
        QSignalSpy spy(model.get(), signal);
        return spy.wait(ms);
    }

    int logged(const QString &path) const { return int(standin->requests(path).size()); }

    bool visible(const char *name) const
    {
        QQuickItem *item = find(QString::fromLatin1(name));
        return item && item->isVisible();
    }

    static inline StandinServer *standin = nullptr;
    static inline QString base;
    QNetworkAccessManager network;
    QStringList answered;
    std::unique_ptr<RadarViewModel> model;
    RadarViewController *controller = nullptr;
    RadarMapView *map = nullptr;
};

TEST_F(RadarScreenFlow, FramesLoadAndTheTimelineSitsOnThePresentFrame)
{
    model->setSelectedRadarLayer(RadarLayersIdentifiers::nowcast);
    ASSERT_NE(showScreen(), nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(model->isRadarPrepared(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!model->legendLayers().isEmpty(), 10000);

    // 13 past frames and 3 of the nowcast: the present one is the last past frame.
    const int frames = RadarIndexRoute::kPastFrames + RadarIndexRoute::kNowcastFrames;
    const double present = RadarIndexRoute::kPastFrames - 1;
    EXPECT_EQ(model->numIndexes(), frames);
    EXPECT_EQ(model->nowIndex(), present);
    EXPECT_EQ(model->sliderValue(), present);
    EXPECT_EQ(model->legendLayers().first().id, RadarLayersIdentifiers::nowcast);
    EXPECT_EQ(logged(kRadarIndex), 1);

    auto *scrubber = qobject_cast<RadarTimelineScrubber *>(find(QStringLiteral("radar.timeline")));
    ASSERT_NE(scrubber, nullptr);
    QTRY_COMPARE(scrubber->value(), present);
    EXPECT_EQ(scrubber->lower(), 0);
    EXPECT_EQ(scrubber->upper(), frames - 1);
    EXPECT_EQ(scrubber->forecastStart(), present);
    EXPECT_TRUE(scrubber->isEnabled());
    EXPECT_TRUE(visible("radar.nowBadge"));
    EXPECT_FALSE(visible("radar.error"));
    EXPECT_FALSE(visible("radar.legend") && model->legendLayers().isEmpty());
    QQuickItem *label = find(QStringLiteral("radar.timeLabel"));
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(model->labels().contains(int(present)));
    EXPECT_EQ(label->property("text").toString(), model->labels().constFind(int(present))->key());
    EXPECT_FALSE(label->property("text").toString().isEmpty());

    // The present frame is the one on the map.
    QTRY_VERIFY_WITH_TIMEOUT(map->frameOverlayCount() >= 1 && map->pendingTileCount() == 0
                                 && map->tileRequestCount() > 0, 10000);
    EXPECT_TRUE(model->overlays().contains(int(present)));
    EXPECT_TRUE(tilePrefix(*model, int(present)).startsWith(u"/v2/radar/"));
}

struct LayerRace
{
    const char *name;
    RadarLayersIdentifiers first;
    RadarLayersIdentifiers second;
    QString heldPath;   ///< the answer held back (or failed) by the stand-in
    int heldStatus;
    bool firstIsHeld;   ///< the held answer is the first layer's
    QString secondTiles; ///< how the second layer's tile paths begin
};

void PrintTo(const LayerRace &race, std::ostream *out)
{
    *out << race.name;
}

class RadarLayerRace : public RadarScreenFlow, public ::testing::WithParamInterface<LayerRace>
{
};

TEST_P(RadarLayerRace, OnlyTheLastLayerChosenShowsItsFramesAndLegend)
{
    const LayerRace race = GetParam();
    model->setSelectedRadarLayer(RadarLayersIdentifiers::clouds);
    ASSERT_NE(showScreen(), nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(model->isRadarPrepared() && !model->legendLayers().isEmpty(), 10000);

    // What the screen shows from here on.
    QStringList errors;
    QList<RadarLayersIdentifiers> legends;
    QStringList preparedWith;
    QObject::connect(model.get(), &RadarViewModel::loadErrorChanged, &network, [&] {
        if (model->loadError())
            errors << *model->loadError();
    });
    QObject::connect(model.get(), &RadarViewModel::legendLayersChanged, &network, [&] {
        if (!model->legendLayers().isEmpty())
            legends << model->legendLayers().first().id;
    });
    QObject::connect(model.get(), &RadarViewModel::isRadarPreparedChanged, &network, [&] {
        if (model->isRadarPrepared())
            preparedWith << tilePrefix(*model, 0) + QString::number(model->numIndexes());
    });
    const int heldAnswers = int(answered.count(race.heldPath));

    StandinOverride held;
    held.path = race.heldPath;
    held.status = race.heldStatus;
    held.delayMs = race.firstIsHeld ? kHeldMs : 0;
    held.times = 1;
    if (race.firstIsHeld || race.heldStatus != 200)
        standin->setOverride(held);
    if (!race.firstIsHeld) {
        // The second layer's answer is the slow one.
        StandinOverride slow;
        slow.path = race.second == RadarLayersIdentifiers::satellite ? kSatelliteIndex : kRadarIndex;
        slow.delayMs = kHeldMs;
        slow.times = 1;
        standin->setOverride(slow);
    }

    // Two rows tapped one right after the other.
    tap(find(QStringLiteral("radar.layers")));
    QTRY_COMPARE(model->settingsOpenedValue(), 0);
    controller->selectLayer(int(race.first));
    // A first layer whose frames are made here shows them before the second is chosen.
    preparedWith.clear();
    legends.clear();
    controller->selectLayer(int(race.second));
    EXPECT_EQ(model->selectedRadarLayer(), race.second);

    // The superseded load's answer comes and changes nothing.
    ASSERT_TRUE(waitForAnswer(race.heldPath, heldAnswers + 1)) << race.heldPath.toStdString();
    if (race.firstIsHeld) {
        EXPECT_FALSE(changesAfterAnswer(&RadarViewModel::loadErrorChanged));
    } else {
        EXPECT_FALSE(changesAfterAnswer(&RadarViewModel::isRadarPreparedChanged));
    }
    if (!race.firstIsHeld) {
        // The first layer answered first, while the second is still on its way.
        EXPECT_FALSE(model->isRadarPrepared());
        EXPECT_EQ(model->numIndexes(), 0);
        EXPECT_TRUE(model->overlays().isEmpty());
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u", ").toStdString();
    EXPECT_FALSE(visible("radar.error"));

    // The second layer's frames and legend, and nothing of the first.
    QTRY_VERIFY_WITH_TIMEOUT(model->isRadarPrepared(), 15000);
    const bool hasLegend = race.second != RadarLayersIdentifiers::satellite;
    if (hasLegend)
        QTRY_VERIFY_WITH_TIMEOUT(!model->legendLayers().isEmpty(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(map->frameOverlayCount() >= 1 && map->pendingTileCount() == 0, 10000);
    const QString tiles = tilePrefix(*model, 0);
    EXPECT_TRUE(tiles.startsWith(race.secondTiles)) << tiles.toStdString();
    ASSERT_EQ(preparedWith.size(), 1) << preparedWith.join(u", ").toStdString();
    EXPECT_EQ(preparedWith.first(), tiles + QString::number(model->numIndexes()));
    if (race.second == RadarLayersIdentifiers::satellite) {
        EXPECT_EQ(model->numIndexes(), RadarIndexRoute::kSatelliteFrames);
    } else if (race.second == RadarLayersIdentifiers::nowcast) {
        EXPECT_EQ(model->numIndexes(), RadarIndexRoute::kPastFrames + RadarIndexRoute::kNowcastFrames);
    }
    if (hasLegend) {
        ASSERT_FALSE(legends.isEmpty());
        EXPECT_EQ(legends.last(), race.second);
        EXPECT_EQ(model->legendLayers().first().id, race.second);
        EXPECT_TRUE(visible("radar.legend"));
    } else {
        EXPECT_TRUE(model->legendLayers().isEmpty());
    }
    EXPECT_FALSE(legends.contains(race.first));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u", ").toStdString();
    EXPECT_FALSE(visible("radar.error"));

    // Every frame tile on the map now is the second layer's.
    standin->clearRequests();
    controller->scrubTo(0);
    QTRY_VERIFY_WITH_TIMEOUT(map->pendingTileCount() == 0, 10000);
    for (const StandinRequest &request : standin->requests()) {
        if (isFrameTile(request.path)) {
            EXPECT_TRUE(request.path.startsWith(race.secondTiles)) << request.path.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Orders, RadarLayerRace,
    ::testing::Values(
        LayerRace{"FirstSlow", RadarLayersIdentifiers::nowcast, RadarLayersIdentifiers::satellite, kRadarIndex, 200,
                  true, u"/v2/satellite/"_s},
        LayerRace{"SecondSlow", RadarLayersIdentifiers::nowcast, RadarLayersIdentifiers::satellite, kRadarIndex, 200,
                  false, u"/v2/satellite/"_s},
        LayerRace{"FirstSlowFails", RadarLayersIdentifiers::satellite, RadarLayersIdentifiers::nowcast, kSatelliteIndex,
                  500, true, u"/v2/radar/"_s},
        LayerRace{"FirstFailsSecondSlow", RadarLayersIdentifiers::satellite, RadarLayersIdentifiers::nowcast,
                  kSatelliteIndex, 500, false, u"/v2/radar/"_s},
        LayerRace{"FirstLegendSlow", RadarLayersIdentifiers::temperature, RadarLayersIdentifiers::nowcast,
                  legendPath(RadarLayersIdentifiers::temperature), 200, true, u"/v2/radar/"_s},
        LayerRace{"FirstSlowFailsSecondMadeHere", RadarLayersIdentifiers::nowcast, RadarLayersIdentifiers::temperature,
                  kRadarIndex, 500, true, u"/2mtemperature/"_s}),
    [](const ::testing::TestParamInfo<LayerRace> &info) { return std::string(info.param.name); });

TEST_F(RadarScreenFlow, AFailedIndexShowsTheErrorCardAndRetryRecovers)
{
    model->setSelectedRadarLayer(RadarLayersIdentifiers::nowcast);
    StandinOverride failing;
    failing.path = kRadarIndex;
    failing.status = 500;
    standin->setOverride(failing);
    ASSERT_NE(showScreen(), nullptr);

    QTRY_VERIFY_WITH_TIMEOUT(visible("radar.error"), 10000);
    EXPECT_EQ(model->loadErrorText(), qtTrId("radar_load_error"));
    EXPECT_FALSE(model->isRadarPrepared());
    EXPECT_TRUE(model->overlays().isEmpty());
    EXPECT_EQ(map->frameOverlayCount(), 0);
    auto *retry = find(QStringLiteral("radar.retry"));
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->property("text").toString(), qtTrId("radar_retry"));
    EXPECT_NE(qtTrId("radar_retry"), QStringLiteral("radar_retry"));
    // No frames: play and scrubbing do nothing.
    tap(find(QStringLiteral("radar.playback")));
    EXPECT_FALSE(model->isAnimating());
    EXPECT_FALSE(controller->clock()->running());
    grab(QStringLiteral("radar-flow-error"));

    // Retry while the index still fails keeps the card.
    const int before = logged(kRadarIndex);
    tap(retry);
    QTRY_VERIFY_WITH_TIMEOUT(logged(kRadarIndex) == before + 1, 10000);
    ASSERT_TRUE(waitForAnswer(kRadarIndex, before + 1));
    EXPECT_FALSE(changesAfterAnswer(&RadarViewModel::isRadarPreparedChanged));
    EXPECT_TRUE(visible("radar.error"));
    EXPECT_EQ(controller->retry(), 1);

    // The service is back: retry shows the frames and the card goes.
    standin->clearOverride(kRadarIndex);
    tap(retry);
    QTRY_VERIFY_WITH_TIMEOUT(model->isRadarPrepared(), 10000);
    EXPECT_FALSE(visible("radar.error"));
    EXPECT_TRUE(model->loadErrorText().isEmpty());
    EXPECT_EQ(model->sliderValue(), model->nowIndex());
    EXPECT_EQ(controller->retry(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(map->frameOverlayCount() >= 1, 10000);
}

TEST_F(RadarScreenFlow, StormsOffClearsTheListAndOnLoadsAtOnceThenEveryInterval)
{
    model->setShowCyclones(true);
    ASSERT_NE(showScreen(), nullptr);
    EXPECT_EQ(controller->cycloneRefreshInterval(), 300s);
    QTRY_VERIFY_WITH_TIMEOUT(!model->cyclones().isEmpty(), 10000);
    QTRY_VERIFY(visible("radar.cyclones"));
    const QString id = model->cyclones().first().id;
    model->selectCyclone(id);
    QTRY_VERIFY(!map->stormLayer().annotations().isEmpty());
    const int revision = model->cycloneRevision();

    // Off through the settings switch: no selection, no list, a new revision, nothing on the map.
    const std::chrono::milliseconds interval = 2000ms;
    controller->setCycloneRefreshInterval(interval);
    controller->togglePanel(1);
    QTRY_COMPARE(model->settingsOpenedValue(), 1);
    QQuickItem *toggle = find(QStringLiteral("radar.showCyclones"));
    ASSERT_NE(toggle, nullptr);
    // The panel has slid in.
    QTRY_VERIFY(QRectF(QPointF(0, 0), window->size())
                    .contains(toggle->mapRectToScene(QRectF(0, 0, toggle->width(), toggle->height()))));
    QSignalSpy requests(standin, &StandinServer::requestReceived);
    tap(toggle);
    ASSERT_FALSE(model->showCyclones());
    EXPECT_TRUE(model->cyclones().isEmpty());
    EXPECT_FALSE(model->selectedCycloneID());
    EXPECT_GT(model->cycloneRevision(), revision);
    QTRY_VERIFY(map->stormLayer().annotations().isEmpty());
    EXPECT_TRUE(map->stormLayer().overlays().isEmpty());
    controller->closePanel();
    QTRY_VERIFY(!visible("radar.cyclones"));
    // And no feed request while off, however long the screen stays.
    requests.wait(int(interval.count() * 3 / 2));
    for (const QList<QVariant> &signal : std::as_const(requests))
        EXPECT_NE(signal.first().value<StandinRequest>().path, kCyclones);

    // On: the feed loads at once, then again after each interval, from one loop only.
    const int offRevision = model->cycloneRevision();
    QElapsedTimer sinceOn;
    QList<qint64> times;
    QObject::connect(standin, &StandinServer::requestReceived, &network, [&](const StandinRequest &request) {
        if (request.path == kCyclones)
            times << sinceOn.elapsed();
    });
    sinceOn.start();
    controller->toggleShowCyclones();
    controller->toggleShowCyclones();
    controller->toggleShowCyclones(); // a quick on → off → on
    ASSERT_TRUE(model->showCyclones());
    const qint64 span = interval.count() * 26 / 10;
    (void)QTest::qWaitFor([&] { return sinceOn.elapsed() > span; }, int(span) + 5000);
    ASSERT_FALSE(times.isEmpty());
    EXPECT_LT(times.first(), interval.count() / 2) << "the first load waited for the interval";
    // Each "on" may fetch at once (the earlier answer is dropped); the refreshes come one interval apart.
    QList<qint64> refreshes;
    for (qint64 time : std::as_const(times)) {
        if (time > interval.count() / 2)
            refreshes << time;
    }
    EXPECT_LE(times.size() - refreshes.size(), 2);
    ASSERT_EQ(refreshes.size(), 2) << "requests at " << QStringList(
        [&] { QStringList t; for (qint64 v : times) t << QString::number(v); return t; }()).join(u' ').toStdString();
    // The refresh timer is a coarse one, which Qt may fire up to 5 % early.
    const qint64 earliest = interval.count() * 94 / 100;
    EXPECT_GE(refreshes[0], earliest);
    EXPECT_GE(refreshes[1] - refreshes[0], earliest);
    QTRY_VERIFY_WITH_TIMEOUT(!model->cyclones().isEmpty(), 10000);
    EXPECT_GT(model->cycloneRevision(), offRevision);
    EXPECT_FALSE(model->selectedCycloneID()) << "the old selection came back";
}

TEST_F(RadarScreenFlow, AFeedAnswerAfterStormsWentOffIsDropped)
{
    model->setShowCyclones(false);
    ASSERT_NE(showScreen(), nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(model->isRadarPrepared(), 10000);
    EXPECT_EQ(logged(kCyclones), 0);

    StandinOverride slow;
    slow.path = kCyclones;
    slow.delayMs = 800;
    slow.times = 1;
    standin->setOverride(slow);
    model->setShowCyclones(true);
    QTRY_VERIFY_WITH_TIMEOUT(logged(kCyclones) == 1, 10000);
    model->setShowCyclones(false);
    const int revision = model->cycloneRevision();
    // The client either aborted the request or drops its answer.
    QSignalSpy refilled(model.get(), &RadarViewModel::cyclonesChanged);
    if (!QTest::qWaitFor([&] { return answered.contains(kCyclones); }, 5000))
        ADD_FAILURE() << "the feed request was never finished";
    (void)refilled.wait(700);
    EXPECT_EQ(refilled.count(), 0) << "the late answer refilled the list";
    EXPECT_TRUE(model->cyclones().isEmpty());
    EXPECT_EQ(model->cycloneRevision(), revision);
    EXPECT_FALSE(visible("radar.cyclones"));
}

TEST_F(RadarScreenFlow, LeavingWhilePlayingStopsTheClockAndEveryTileLoad)
{
    model->setSelectedRadarLayer(RadarLayersIdentifiers::nowcast);
    model->setAnimationSpeed(0.3);
    ASSERT_NE(showScreen(QSize(1180, 820)), nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(model->isRadarPrepared(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(map->frameOverlayCount() >= 1 && map->pendingTileCount() == 0, 10000);

    QPointer<RadarPlaybackClock> clock = controller->clock();
    QList<bool> running;
    QObject::connect(clock, &RadarPlaybackClock::runningChanged, &network,
                     [&running, clock] { running << clock->running(); });
    QList<int> mapOverlays;
    QObject::connect(map, &RadarMapView::frameOverlaysChanged, &network,
                     [&mapOverlays, map = QPointer<RadarMapView>(map)] { mapOverlays << map->frameOverlayCount(); });

    tap(find(QStringLiteral("radar.playback")));
    ASSERT_TRUE(model->isAnimating());
    EXPECT_TRUE(clock->running());
    // Leave while the frames ahead are still being fetched.
    QTRY_VERIFY_WITH_TIMEOUT(map->frameOverlayCount() >= 2 && map->pendingTileCount() > 0, 10000);
    view.reset();
    window.reset();

    ASSERT_FALSE(running.isEmpty());
    EXPECT_FALSE(running.last()) << "the clock was left running";
    ASSERT_FALSE(mapOverlays.isEmpty());
    EXPECT_EQ(mapOverlays.last(), 0) << "overlays stayed on the map";
    EXPECT_TRUE(model->overlays().isEmpty());
    EXPECT_FALSE(model->isPreloading());

    // Requests already on the wire may still reach the stand-in; once they are in, no new one comes.
    QSignalSpy requests(standin, &StandinServer::requestReceived);
    QElapsedTimer draining;
    draining.start();
    while (requests.wait(300) && draining.elapsed() < 5000) {
    }
    ASSERT_LT(draining.elapsed(), 5000) << "tile requests went on after the screen was left";
    standin->clearRequests();
    const double slider = model->sliderValue();
    requests.clear();
    requests.wait(1500); // five frame steps at 0.3 s
    for (const StandinRequest &request : standin->requests())
        EXPECT_FALSE(isFrameTile(request.path)) << request.path.toStdString();
    EXPECT_EQ(model->sliderValue(), slider);
}

TEST_F(RadarScreenFlow, WhileTheCameraMovesOnlyTheShownFrameAndTheNextPlayedLoadTiles)
{
    model->setSelectedRadarLayer(RadarLayersIdentifiers::nowcast);
    ASSERT_NE(showScreen(QSize(1180, 820)), nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(model->isRadarPrepared(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!map->isAnimating(), 10000); // the first flight is over
    auto mapClock = std::make_shared<ManualMapClock>(0.0);
    map->setClock(mapClock);
    // Playback preloads every frame; its clock stands still, so the shown frame stays.
    controller->clock()->setClock([] { return 0.0; });
    controller->togglePlayback();
    ASSERT_TRUE(model->isAnimating());
    const int frames = model->numIndexes();
    ASSERT_GT(frames, RadarMapView::kFramesLoadedAhead + 2);
    QTRY_VERIFY_WITH_TIMEOUT(map->frameOverlayCount() == frames && model->loadedLayers().size() == frames
                                 && map->pendingTileCount() == 0, 60000);
    QHash<QString, int> frameOfPrefix;
    for (int i = 0; i < frames; ++i)
        frameOfPrefix.insert(tilePrefix(*model, i), i);
    auto framesAsked = [&] {
        QSet<int> asked;
        for (const StandinRequest &request : standin->requests()) {
            for (auto it = frameOfPrefix.cbegin(); it != frameOfPrefix.cend(); ++it) {
                if (isFrameTile(request.path) && request.path.startsWith(it.key()))
                    asked.insert(it.value());
            }
        }
        return asked;
    };

    struct Row
    {
        bool playing;
        double longitude; // a view none of the frames holds yet
    };
    for (const Row row : {Row{true, -40.0}, Row{false, 100.0}}) {
        SCOPED_TRACE(row.playing ? "playing" : "paused");
        model->setIsAnimating(row.playing);
        const int shown = model->currentIndex();
        QSet<int> expected{shown};
        for (int k = 1; row.playing && k <= RadarMapView::kFramesLoadedAhead; ++k)
            expected.insert((shown + k) % frames);
        standin->clearRequests();

        // A flight held half-way by the map's clock: the camera moves all along.
        MapCamera camera = map->camera();
        camera.centerCoordinate = QGeoCoordinate(20.0, row.longitude);
        map->setCamera(camera, true);
        for (int i = 0; i < 6; ++i) {
            mapClock->advance(0.03);
            grab();
        }
        ASSERT_TRUE(map->isCameraMoving());
        // Six frames' tiles for the whole window: under the sanitizers on a busy machine the
        // stand-in takes a while to draw them.
        QTRY_VERIFY_WITH_TIMEOUT(map->pendingTileCount() == 0, 60000);
        EXPECT_EQ(framesAsked(), expected);
        EXPECT_EQ(model->currentIndex(), shown);

        // At rest, every frame asks for the new view.
        mapClock->advance(1.0);
        grab();
        ASSERT_FALSE(map->isAnimating());
        QTRY_VERIFY_WITH_TIMEOUT(framesAsked().size() == frames && map->pendingTileCount() == 0, 60000);
    }
    model->setIsAnimating(false);
}

struct CloseCase
{
    const char *name;
    int panel; ///< −1: none open
};

void PrintTo(const CloseCase &row, std::ostream *out)
{
    *out << row.name;
}

class RadarCloseAction : public RadarScreenFlow, public ::testing::WithParamInterface<CloseCase>
{
};

TEST_P(RadarCloseAction, ClosesTheOpenPanelFirstThenTheScreen)
{
    const CloseCase row = GetParam();
    model->setShowCyclones(true);
    SheetBinding sheet;
    sheet.open(SheetSections::Radar);
    ASSERT_NE(showScreen({390, 844}, {{QStringLiteral("addManualCloseButton"), true},
                                       {QStringLiteral("sectionOpened"), QVariant::fromValue(&sheet)}}),
              nullptr);
    QQuickItem *close = find(QStringLiteral("radar.close"));
    ASSERT_NE(close, nullptr);
    QTRY_VERIFY(close->isVisible());
    if (row.panel == 3)
        QTRY_VERIFY_WITH_TIMEOUT(visible("radar.cyclones"), 10000);
    if (row.panel >= 0) {
        controller->togglePanel(row.panel);
        QTRY_COMPARE(model->settingsOpenedValue(), row.panel);
        tap(close);
        QTRY_COMPARE(model->settingsOpenedValue(), -1);
        EXPECT_EQ(sheet.value(), SheetSections::Radar) << "the screen closed with a panel open";
    }
    tap(close);
    QTRY_COMPARE(sheet.value(), SheetSections::None);
}

INSTANTIATE_TEST_SUITE_P(Panels, RadarCloseAction,
                         ::testing::Values(CloseCase{"NoPanel", -1}, CloseCase{"Layers", 0}, CloseCase{"Settings", 1},
                                           CloseCase{"Cyclones", 3}),
                         [](const ::testing::TestParamInfo<CloseCase> &info) { return std::string(info.param.name); });

} // namespace
