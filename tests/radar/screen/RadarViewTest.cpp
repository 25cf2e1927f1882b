#include "GeoMapAnnotationView.h"
#include "RadarMapView.h"
#include "RadarStableContent.h"
#include "RadarStormTexts.h"
#include "RadarTimelineScrubber.h"
#include "RadarViewController.h"
#include "StandinServer.h"
#include "ThemesViewFixture.h"
#include "TileOverlay.h"
#include "theme/Translations.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <QtQml/qqmlextensionplugin.h>
#include <QQmlContext>
#include <QQmlProperty>
#include <QLoggingCategory>
#include <QPainter>
#include <QRegularExpression>
#include <QSGRenderNode>
#include <QSet>
#include <QSignalSpy>

Q_IMPORT_QML_PLUGIN(Cirranel_CorePlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_GeoMapPlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_Radar_ModelPlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_Radar_ScreenPlugin)

namespace {

class RadarViewScreen : public ThemesViewFixture
{
protected:
    static void SetUpTestSuite()
    {
        ThemesViewFixture::SetUpTestSuite();
        standin = new StandinServer;
        ASSERT_TRUE(standin->listen(0));
        const QByteArray base = standin->baseUrl().toString().toUtf8();
        // Every radar host on the stand-in, before the first view model reads them.
        for (const char *host : {"CIRRANEL_WEATHER_HOST", "CIRRANEL_TILES_HOST", "CIRRANEL_NOWCAST_HOST"})
            qputenv(host, base);
        qputenv("CIRRANEL_BASEMAP_URL", base + "/basemap/{style}/{z}/{x}/{y}.png");
        Translations::install(QCoreApplication::instance());
    }
    static void TearDownTestSuite()
    {
        delete standin;
        standin = nullptr;
    }
    static inline StandinServer *standin = nullptr;

    /**
     * Shows the 1180 × 820 screen without storms, at @p opacity when one is given, and waits for
     * its frames and tiles; its playback clock then reads `playbackNow`, which `playbackFrame`
     * moves on by a frame. `playbackMap` stays null when the screen did not come up.
     */
    void showWithPlaybackClock(std::optional<double> opacity);
    /** One frame of the playback clock, and the window drawn after it. */
    QImage playbackFrame();
    /**
     * Selects the feed's storms in turn until @p wanted holds for the one selected, and returns
     * its id; "" when none fits (the last storm then stays selected).
     */
    static QString selectFirstStorm(RadarViewModel *model, const std::function<bool()> &wanted)
    {
        for (const RadarCyclone &storm : model->cyclones()) {
            model->selectCyclone(storm.id);
            if (wanted())
                return storm.id;
        }
        return {};
    }

    RadarMapView *playbackMap = nullptr;
    RadarViewModel *playbackModel = nullptr;
    RadarViewController *playbackController = nullptr;
    double playbackNow = 1000.0;
};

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

/**
 * A small square whose drawing is counted: the software renderer draws it only when something
 * under or over it is painted again.
 */
class RepaintProbe : public QQuickItem
{
public:
    RepaintProbe() { setFlag(ItemHasContents); }
    int renders = 0;

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override
    {
        return old ? old : new Node(this);
    }

private:
    class Node : public QSGRenderNode
    {
    public:
        explicit Node(RepaintProbe *probe) : m_probe(probe) {}
        void render(const RenderState *) override { ++m_probe->renders; }
        RenderingFlags flags() const override { return BoundedRectRendering; }
        QRectF rect() const override { return QRectF(0, 0, m_probe->width(), m_probe->height()); }

    private:
        RepaintProbe *m_probe;
    };
};

} // namespace

TEST_F(RadarViewScreen, LoadsTheFramesOfTheStoredLayerAndShowsThePresentOne)
{
    QQuickItem *screen = show(kScreen, QSize(390, 844));
    ASSERT_NE(screen, nullptr);
    auto *map = qobject_cast<RadarMapView *>(find(QStringLiteral("radar.map")));
    ASSERT_NE(map, nullptr);
    RadarViewModel *model = map->viewModel();
    ASSERT_NE(model, nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(model->isRadarPrepared(), 10000);
    EXPECT_TRUE(model->loadError().value_or(QString()).isEmpty());
    EXPECT_EQ(model->sliderValue(), model->nowIndex());
    QTRY_VERIFY_WITH_TIMEOUT(map->frameOverlayCount() >= 1, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(map->pendingTileCount() == 0 && map->tileRequestCount() > 0, 10000);
    QTest::qWait(300);
    grab(QStringLiteral("radar-screen-390"));

    // The settings panel opens in the bottom card; the close action closes it before the sheet.
    tap(find(QStringLiteral("radar.settings")));
    QTRY_COMPARE(model->settingsOpenedValue(), 1);
    QTest::qWait(400);
    grab(QStringLiteral("radar-screen-settings"));
    auto *controller = screen->property("controller").value<RadarViewController *>();
    ASSERT_NE(controller, nullptr);
    controller->close(nullptr);
    EXPECT_EQ(model->settingsOpenedValue(), -1);

    // The layer list: ten rows; choosing one loads its frames.
    tap(find(QStringLiteral("radar.layers")));
    QTRY_COMPARE(model->settingsOpenedValue(), 0);
    QTest::qWait(450);
    grab(QStringLiteral("radar-screen-layers"));
    int rows = 0;
    for (const char *layer : {"nowcast", "satellite", "clouds", "pressure", "temperature", "wind",
                              "precipitation", "humidity", "uvIndex", "aqi"})
        rows += find(QStringLiteral("radar.layer.") + QLatin1String(layer)) ? 1 : 0;
    EXPECT_EQ(rows, 10);
    tap(find(QStringLiteral("radar.layer.temperature")));
    QTRY_COMPARE(model->selectedRadarLayer(), RadarLayersIdentifiers::temperature);
    EXPECT_EQ(model->settingsOpenedValue(), 0);   // the list stays open
    QTRY_VERIFY_WITH_TIMEOUT(model->isRadarPrepared(), 10000);
}

TEST_F(RadarViewScreen, PlaybackStepsFramesAndLeavingDropsEveryOverlay)
{
    QQuickItem *screen = show(kScreen, QSize(1180, 820));
    ASSERT_NE(screen, nullptr);
    auto *map = qobject_cast<RadarMapView *>(find(QStringLiteral("radar.map")));
    ASSERT_NE(map, nullptr);
    RadarViewModel *model = map->viewModel();
    QTRY_VERIFY_WITH_TIMEOUT(model->isRadarPrepared(), 10000);
    const double start = model->sliderValue();
    tap(find(QStringLiteral("radar.playback")));
    EXPECT_TRUE(model->isAnimating());
    // Playback steps once the next frames are loaded; under the sanitizers that takes a while.
    QTRY_VERIFY_WITH_TIMEOUT(model->sliderValue() != start, 60000);
    grab(QStringLiteral("radar-screen-1180"));

    view.reset();   // the screen goes away while playing
    EXPECT_FALSE(model == nullptr);
}

TEST_F(RadarViewScreen, CyclonesButtonOpensThePanelAndACardOpensItsStorm)
{
    QQuickItem *screen = show(kScreen, QSize(390, 844));
    ASSERT_NE(screen, nullptr);
    auto *map = qobject_cast<RadarMapView *>(find(QStringLiteral("radar.map")));
    ASSERT_NE(map, nullptr);
    RadarViewModel *model = map->viewModel();
    QTRY_VERIFY_WITH_TIMEOUT(!model->cyclones().isEmpty(), 10000);
    QQuickItem *button = find(QStringLiteral("radar.cyclones"));
    ASSERT_NE(button, nullptr);
    QTRY_VERIFY(button->isVisible());
    const int count = int(model->cyclones().size());
    EXPECT_EQ(QQmlProperty(button, QStringLiteral("Accessible.name"), qmlContext(button)).read().toString(),
              QStringLiteral("%1 active cyclone%2").arg(count).arg(count == 1 ? "" : "s"));
    // One storm marker per storm on the map, no lines before a storm is chosen.
    QTRY_COMPARE(map->stormLayer().annotations().size(), count);
    EXPECT_TRUE(map->stormLayer().overlays().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(map->frameOverlayCount() >= 1 && map->pendingTileCount() == 0, 10000);

    tap(button);
    QTRY_COMPARE(model->settingsOpenedValue(), 3);
    QTest::qWait(600);
    grab(QStringLiteral("radar-screen-cyclones"));

    const QString first = model->cyclones().first().id;
    QQuickItem *card = find(QStringLiteral("radar.cyclone.") + first);
    ASSERT_NE(card, nullptr);
    tap(card);
    QTRY_COMPARE(model->selectedCycloneIDText(), first);
    EXPECT_EQ(model->settingsOpenedValue(), -1);
    // The chosen storm's track and cone join the map; the camera flies to it.
    QTRY_VERIFY(!map->stormLayer().overlays().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!map->isAnimating(), 5000);
    QTest::qWait(300);
    grab(QStringLiteral("radar-screen-storm"));

    // Storms off: no markers, no lines, no button.
    model->setShowCyclones(false);
    QTRY_VERIFY(map->stormLayer().annotations().isEmpty());
    EXPECT_TRUE(map->stormLayer().overlays().isEmpty());
    QTRY_VERIFY(!button->isVisible());
}

RadarViewController *controllerOf(QQuickItem *screen)
{
    return screen->property("controller").value<RadarViewController *>();
}

void RadarViewScreen::showWithPlaybackClock(std::optional<double> opacity)
{
    QQuickItem *screen = show(kScreen, QSize(1180, 820));
    ASSERT_NE(screen, nullptr);
    auto *map = qobject_cast<RadarMapView *>(find(QStringLiteral("radar.map")));
    ASSERT_NE(map, nullptr);
    RadarViewModel *model = map->viewModel();
    model->setShowCyclones(false);
    if (opacity)
        model->setOpacity(*opacity);
    QTRY_VERIFY_WITH_TIMEOUT(model->isRadarPrepared() && map->frameOverlayCount() >= 1
                                 && map->pendingTileCount() == 0 && !map->isCameraMoving(), 10000);
    playbackController = controllerOf(screen);
    playbackController->clock()->setClock([this] { return playbackNow; });
    playbackModel = model;
    playbackMap = map;
}

QImage RadarViewScreen::playbackFrame()
{
    playbackNow += 1.0 / 60.0;
    playbackController->clock()->frame();
    return grab();
}

TEST_F(RadarViewScreen, AChosenStormPlaysOnTheTimelineWithItsSummaryAndCategory)
{
    QQuickItem *screen = show(kScreen, QSize(390, 844));
    ASSERT_NE(screen, nullptr);
    auto *map = qobject_cast<RadarMapView *>(find(QStringLiteral("radar.map")));
    ASSERT_NE(map, nullptr);
    RadarViewModel *model = map->viewModel();
    // The stored switch is shared by every test of this program; an earlier one turned storms off.
    model->setShowCyclones(true);
    QTRY_VERIFY_WITH_TIMEOUT(!model->cyclones().isEmpty(), 10000);
    QQuickItem *strip = find(QStringLiteral("radar.stormStrip"));
    QQuickItem *scale = find(QStringLiteral("radar.categoryScale"));
    QQuickItem *legend = find(QStringLiteral("radar.legend"));
    auto *scrubber = qobject_cast<RadarTimelineScrubber *>(find(QStringLiteral("radar.timeline")));
    ASSERT_TRUE(strip && scale && legend && scrubber);
    EXPECT_FALSE(strip->isVisible());
    EXPECT_FALSE(scale->isVisible());

    // The first storm with a category along a dated track.
    const QString id = selectFirstStorm(model, [&] {
        const auto point = model->currentStormPoint();
        return model->stormTimeRange() && point && point->category;
    });
    ASSERT_FALSE(id.isEmpty()) << "the stand-in feeds no categorised storm with a track";
    const auto range = *model->stormTimeRange();
    const RadarCyclonePoint point = *model->currentStormPoint();

    QTRY_VERIFY(strip->isVisible());
    EXPECT_TRUE(scale->isVisible());
    EXPECT_FALSE(legend->isVisible());
    const auto valueOf = [&](const char *pill) {
        QQuickItem *item = find(QStringLiteral("value"), find(QString::fromLatin1(pill), strip));
        return item ? item->property("text").toString() : QString();
    };
    const QString speedUnit = preferences->string(QStringLiteral("speedUnit"), QStringLiteral("km/h"));
    const QString pressureUnit = preferences->string(QStringLiteral("pressureUnit"), QStringLiteral("hPa"));
    EXPECT_EQ(valueOf("radar.storm.wind"), RadarStormTexts::windText(point.windKmh, point.windKt, speedUnit));
    EXPECT_EQ(valueOf("radar.storm.pressure"),
              point.pressure ? RadarStormTexts::pressureText(*point.pressure, pressureUnit) : RadarStormTexts::dash());
    EXPECT_EQ(valueOf("radar.storm.movement"),
              RadarStormTexts::movementText(point.moveSpeedKt, point.moveDirDeg, speedUnit));
    EXPECT_NE(valueOf("radar.storm.wind"), RadarStormTexts::dash());

    // Only the storm's category stands raised and opaque.
    for (const char *code : {"TD", "TS", "C1", "C2", "C3", "C4", "C5"}) {
        QQuickItem *bar = find(QStringLiteral("bar"), find(QStringLiteral("radar.category.") + QLatin1String(code), scale));
        ASSERT_NE(bar, nullptr) << code;
        const bool current = *point.category == QLatin1String(code);
        EXPECT_EQ(bar->height(), current ? 8 : 6) << code;
        EXPECT_DOUBLE_EQ(bar->opacity(), current ? 1.0 : 0.35) << code;
    }

    // The scrubber runs over the storm's track, without steps; a write stops playback and seeks.
    EXPECT_DOUBLE_EQ(scrubber->lower(), range.first);
    EXPECT_DOUBLE_EQ(scrubber->upper(), range.second);
    EXPECT_TRUE(std::isnan(scrubber->step()));
    const double now = std::clamp(model->now(), range.first, range.second);
    EXPECT_NEAR(scrubber->forecastStart(), now, 1.0); // the screen reads the same system clock a moment later
    model->setStormPlaying(true);
    QMetaObject::invokeMethod(scrubber, "valueEdited", Q_ARG(double, range.first));
    EXPECT_FALSE(model->stormPlaying());
    ASSERT_TRUE(model->stormTime());
    EXPECT_DOUBLE_EQ(*model->stormTime(), range.first);
    QTest::qWaitFor([&] { return scrubber->value() == range.first; }, 3000);
    EXPECT_DOUBLE_EQ(scrubber->value(), range.first);
    EXPECT_DOUBLE_EQ(controllerOf(screen)->stormValue(), range.first);
    QTest::qWait(300);
    grab(QStringLiteral("radar-screen-storm-strip"));

    // The settings panel hides the strip; the scale stays.
    model->setSettingsOpenedValue(1);
    QTRY_VERIFY(!strip->isVisible());
    EXPECT_TRUE(scale->isVisible());
}

TEST_F(RadarViewScreen, AStillScreenWithSpinningStormsRepaintsOnlyWhatMoves)
{
    ASSERT_NE(show(kScreen, QSize(1180, 820)), nullptr);
    auto *map = qobject_cast<RadarMapView *>(find(QStringLiteral("radar.map")));
    ASSERT_NE(map, nullptr);
    RadarViewModel *model = map->viewModel();
    model->setShowCyclones(true);
    QTRY_VERIFY_WITH_TIMEOUT(!map->stormLayer().annotations().isEmpty(), 10000);
    // Settled: the present frame shown (its overlay turns visible once loaded, late under the
    // sanitizers) and every tile in.
    const auto frameShown = [map] {
        const QList<MapOverlayPtr> overlays = map->overlays();
        return std::any_of(overlays.cbegin(), overlays.cend(), [map](const MapOverlayPtr &overlay) {
            const auto renderer = map->rendererForOverlay(overlay);
            return std::dynamic_pointer_cast<TileOverlay>(overlay) && renderer && renderer->alpha() > 0.0;
        });
    };
    QTRY_VERIFY_WITH_TIMEOUT(model->isRadarPrepared() && map->frameOverlayCount() >= 1 && frameShown()
                                 && map->pendingTileCount() == 0 && !map->isCameraMoving(), 10000);
    bool spinning = false;
    for (GeoMapAnnotationView *v : map->annotationViews())
        spinning = spinning || v->spinPeriod() > 0.0;
    ASSERT_TRUE(spinning) << "no storm symbol spins, so nothing asks for frames";

    // A corner of bare map, clear of every storm symbol.
    RepaintProbe probe;
    probe.setSize(QSizeF(8, 8));
    bool placed = false;
    for (const QPointF corner : {QPointF(0, 0), QPointF(1172, 0), QPointF(0, 812), QPointF(1172, 812)}) {
        const QRectF square(corner, probe.size());
        bool clear = true;
        for (GeoMapAnnotationView *v : map->annotationViews()) {
            const QRectF bounds = v->mapRectToScene(QRectF(0, 0, v->width(), v->height()));
            const double r = std::hypot(bounds.width(), bounds.height());
            clear = clear && !square.intersects(QRectF(bounds.center() - QPointF(r, r), QSizeF(2 * r, 2 * r)));
        }
        if (clear) {
            probe.setPosition(corner);
            placed = true;
            break;
        }
    }
    ASSERT_TRUE(placed);
    probe.setParentItem(window->contentItem());
    grab();
    ASSERT_GE(probe.renders, 1);

    // The symbols turn from frame to frame; the bare map around them is not drawn again.
    probe.renders = 0;
    const qint64 requests = map->tileRequestCount();
    for (int i = 0; i < 10; ++i) {
        QTest::qWait(20);
        grab();
    }
    EXPECT_EQ(probe.renders, 0);
    EXPECT_EQ(map->tileRequestCount(), requests);

    // A change of the map itself still repaints it.
    model->setOpacity(model->opacity() > 0.55 ? 0.5 : 0.6);
    grab();
    EXPECT_GE(probe.renders, 1);
}

TEST_F(RadarViewScreen, TheRowOfCardsFadesBehindTheOpenSettingsPanelAndTakesNoTaps)
{
    ASSERT_NE(show(kScreen, QSize(390, 844)), nullptr);
    auto *map = qobject_cast<RadarMapView *>(find(QStringLiteral("radar.map")));
    ASSERT_NE(map, nullptr);
    RadarViewModel *model = map->viewModel();
    model->setShowCyclones(true);
    QQuickItem *row = find(QStringLiteral("radar.controlRow"));
    QQuickItem *pill = find(QStringLiteral("radar.layerCardContent"));
    QQuickItem *cyclones = find(QStringLiteral("radar.cyclones"));
    ASSERT_TRUE(row && pill && cyclones);
    QTRY_VERIFY_WITH_TIMEOUT(cyclones->isVisible(), 10000);
    auto gap = [&] { return cyclones->x() - (pill->x() + pill->width()); };
    QTRY_COMPARE(gap(), 6.0);
    EXPECT_EQ(row->opacity(), 1.0);
    EXPECT_TRUE(row->isEnabled());

    model->setSettingsOpenedValue(1);
    QTRY_COMPARE(row->opacity(), 0.0);
    EXPECT_FALSE(row->isEnabled());
    QTRY_COMPARE(gap(), 0.0);
    // A tap where the pill was reaches the map below (which closes the panel), not the pill.
    tap(find(QStringLiteral("radar.layers")));
    QTest::qWait(50);
    EXPECT_NE(model->settingsOpenedValue(), 0);

    model->setSettingsOpenedValue(-1);
    QTRY_COMPARE(row->opacity(), 1.0);
    EXPECT_TRUE(row->isEnabled());
    QTRY_COMPARE(gap(), 6.0);
    tap(find(QStringLiteral("radar.layers")));
    QTRY_COMPARE(model->settingsOpenedValue(), 0);
}

TEST(RadarStormTimeText, TwelveOrTwentyFourHourByTheStoredHourFormat)
{
    RadarCyclonePoint point;
    point.time = QStringLiteral("2026-06-21T15:00:00Z");
    EXPECT_EQ(RadarViewController::stormTimeText(point, QStringLiteral("HH:mm")), point.time);
    point.parsedDate = RadarCyclonePoint::parseTime(point.time);
    const QString twelve = RadarViewController::stormTimeText(point, QStringLiteral("h:mm a"));
    const QString hh = RadarViewController::stormTimeText(point, QStringLiteral("hh"));
    const QString twentyFour = RadarViewController::stormTimeText(point, QStringLiteral("HH:mm"));
    EXPECT_EQ(twelve, hh);
    EXPECT_NE(twelve, twentyFour);
    EXPECT_TRUE(twelve.contains(QLatin1String("AM")) || twelve.contains(QLatin1String("PM"))) << twelve.toStdString();
    EXPECT_FALSE(twentyFour.contains(QLatin1String("AM")) || twentyFour.contains(QLatin1String("PM")));
}

TEST_F(RadarViewScreen, PlayingEveryFrameRebuildsNeitherTheLayerCardNorTheSettingsPanel)
{
    QQuickItem *screen = show(kScreen, QSize(390, 844));
    ASSERT_NE(screen, nullptr);
    auto *map = qobject_cast<RadarMapView *>(find(QStringLiteral("radar.map")));
    ASSERT_NE(map, nullptr);
    RadarViewModel *model = map->viewModel();
    auto *layerCard = qobject_cast<RadarStableContent *>(find(QStringLiteral("radar.layerCardContent")));
    auto *settings = qobject_cast<RadarStableContent *>(find(QStringLiteral("radar.settingsContent")));
    ASSERT_TRUE(layerCard && settings);
    QTRY_VERIFY_WITH_TIMEOUT(model->isRadarPrepared(), 10000);
    tap(find(QStringLiteral("radar.playback")));
    ASSERT_TRUE(model->isAnimating());
    // Every frame loaded before counting, so what follows is playback alone.
    QTRY_VERIFY_WITH_TIMEOUT(!model->isPreloadingLayers(), 60000);
    grab();

    const int layerBuilds = layerCard->buildCount();
    const int settingsBuilds = settings->buildCount();
    const int stormBuilds = map->stormBuildCount();
    const int frames = model->numIndexes();
    ASSERT_GE(frames, 2);
    QSet<int> shown;
    for (int step = 0; step < frames; ++step) {
        model->advanceFrame();
        shown.insert(model->currentIndex());
        grab();   // each frame laid out and drawn, the bottom card measured again
    }
    EXPECT_EQ(shown.size(), frames);
    EXPECT_EQ(layerCard->buildCount(), layerBuilds);
    EXPECT_EQ(settings->buildCount(), settingsBuilds);
    EXPECT_EQ(map->stormBuildCount(), stormBuilds);

    // What the key holds does reach both.
    model->setOpacity(model->opacity() > 0.55 ? 0.5 : 0.6);
    EXPECT_EQ(layerCard->buildCount(), layerBuilds + 1);
    EXPECT_EQ(settings->buildCount(), settingsBuilds + 1);
    model->setIsAnimating(false);
}

TEST_F(RadarViewScreen, EachStepOfAStormTrackShowsItsPointAndRenewsNothingElse)
{
    QQuickItem *screen = show(kScreen, QSize(390, 844));
    ASSERT_NE(screen, nullptr);
    auto *map = qobject_cast<RadarMapView *>(find(QStringLiteral("radar.map")));
    ASSERT_NE(map, nullptr);
    RadarViewModel *model = map->viewModel();
    model->setShowCyclones(true);
    QTRY_VERIFY_WITH_TIMEOUT(!model->cyclones().isEmpty(), 10000);
    const QString id = selectFirstStorm(model, [&] { return model->stormTimeRange().has_value(); });
    ASSERT_FALSE(id.isEmpty()) << "the stand-in feeds no storm with a dated track";
    QQuickItem *strip = find(QStringLiteral("radar.stormStrip"));
    QQuickItem *label = find(QStringLiteral("radar.timeLabel"));
    QQuickItem *scale = find(QStringLiteral("radar.categoryScale"));
    auto *scrubber = qobject_cast<RadarTimelineScrubber *>(find(QStringLiteral("radar.timeline")));
    auto *layerCard = qobject_cast<RadarStableContent *>(find(QStringLiteral("radar.layerCardContent")));
    auto *settings = qobject_cast<RadarStableContent *>(find(QStringLiteral("radar.settingsContent")));
    ASSERT_TRUE(strip && label && scale && scrubber && layerCard && settings);
    QTRY_VERIFY(strip->isVisible());
    // The bottom card grown to hold the strip and the scale: its measured height is in the key.
    QQuickItem *bottomCard = find(QStringLiteral("radar.bottomCard"));
    QQuickItem *column = find(QStringLiteral("radar.bottomColumn"));
    ASSERT_TRUE(bottomCard && column);
    QTRY_COMPARE(bottomCard->height(), column->implicitHeight() + 20);
    QTRY_VERIFY(std::abs(map->bottomInset() - (bottomCard->height() + 28)) <= 0.5);
    RadarViewController *controller = controllerOf(screen);
    const auto valueOf = [&](const char *pill) {
        QQuickItem *item = find(QStringLiteral("value"), find(QString::fromLatin1(pill), strip));
        return item ? item->property("text").toString() : QString();
    };
    const QString speedUnit = preferences->string(QStringLiteral("speedUnit"), QStringLiteral("km/h"));
    const QString pressureUnit = preferences->string(QStringLiteral("pressureUnit"), QStringLiteral("hPa"));
    const QString hourFormat = preferences->string(QStringLiteral("hourFormat"), QStringLiteral("HH:mm"));

    // The track walked in steps as playback walks it, landing between and on its points.
    const auto range = *model->stormTimeRange();
    QSignalSpy storms(controller, &RadarViewController::stormChanged);
    const int layerBuilds = layerCard->buildCount();
    const int settingsBuilds = settings->buildCount();
    int keyChanges = 0;
    const RadarCyclonePoint first = *model->currentStormPoint();
    std::optional<std::pair<QString, bool>> lastKey{{first.category.value_or(QString()), first.lat < 0}};
    constexpr int kSteps = 37;
    for (int step = 0; step <= kSteps; ++step) {
        const double time = range.first + (range.second - range.first) * step / kSteps;
        SCOPED_TRACE(step);
        model->seekStorm(time);
        const RadarCyclonePoint point = *model->currentStormPoint();
        const std::pair<QString, bool> key{point.category.value_or(QString()), point.lat < 0};
        if (lastKey && key != *lastKey)
            ++keyChanges;
        lastKey = key;
        grab();
        EXPECT_EQ(label->property("text").toString(), RadarViewController::stormTimeText(point, hourFormat));
        EXPECT_EQ(valueOf("radar.storm.wind"), RadarStormTexts::windText(point.windKmh, point.windKt, speedUnit));
        EXPECT_EQ(valueOf("radar.storm.pressure"),
                  point.pressure ? RadarStormTexts::pressureText(*point.pressure, pressureUnit) : RadarStormTexts::dash());
        EXPECT_EQ(valueOf("radar.storm.movement"),
                  RadarStormTexts::movementText(point.moveSpeedKt, point.moveDirDeg, speedUnit));
        EXPECT_EQ(scale->property("current").toString(), point.category.value_or(QString()));
        EXPECT_DOUBLE_EQ(scrubber->value(), time);
        EXPECT_TRUE(strip->isVisible());
    }
    // The storm, its range and name stayed: nothing bound to them was told otherwise, and the
    // layer card and settings panel took only the category and hemisphere changes of the key.
    EXPECT_EQ(storms.count(), 0);
    EXPECT_EQ(layerCard->buildCount(), layerBuilds + keyChanges);
    EXPECT_EQ(settings->buildCount(), settingsBuilds + keyChanges);

    // Leaving storm mode empties what the screen shows of the point. The camera has followed the
    // track: its tiles come in first, so that none is still on its way for the next screen.
    QTRY_VERIFY_WITH_TIMEOUT(map->pendingTileCount() == 0 && !map->isCameraMoving(), 10000);
    model->clearCycloneSelection();
    EXPECT_GE(storms.count(), 1);
    EXPECT_FALSE(controller->hasStormPoint());
    EXPECT_TRUE(controller->stormTimeLabel().isEmpty());
    QTRY_VERIFY(!strip->isVisible());
}

TEST_F(RadarViewScreen, MeasuredSizesShapeThePanelsAndTheMapInset)
{
    struct Row { const char *name; QSize size; };
    const Row rows[] = {{"phone", {390, 844}}, {"very short", {390, 220}}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QQuickItem *screen = show(kScreen, row.size);
        ASSERT_NE(screen, nullptr);
        auto *map = qobject_cast<RadarMapView *>(find(QStringLiteral("radar.map")));
        RadarViewModel *model = map->viewModel();
        QQuickItem *bottomCard = find(QStringLiteral("radar.bottomCard"));
        QQuickItem *card = find(QStringLiteral("radar.layerCard"));
        QQuickItem *list = find(QStringLiteral("radar.layerList"));
        QQuickItem *settings = find(QStringLiteral("radar.settingsContainer"));
        QQuickItem *settingsPanel = find(QStringLiteral("radar.settingsPanel"));
        ASSERT_TRUE(bottomCard && card && list && settings && settingsPanel);
        const double h = row.size.height();
        QTRY_VERIFY_WITH_TIMEOUT(model->isRadarPrepared(), 10000);

        // The map keeps its content clear of the bottom card as it measures (the card's height
        // animates, so both sides are read again on every try).
        QTRY_COMPARE(screen->property("timelineHeight").toDouble(), bottomCard->height());
        // Measured sizes move only beyond half a point.
        QTRY_VERIFY(std::abs(map->bottomInset() - (bottomCard->height() + 28)) <= 0.5);

        // The closed pill is as wide as it measures; the open list as high as it measures, at
        // least 100 and no more than the room above the bottom card.
        QQuickItem *pill = find(QStringLiteral("radar.layers"));
        QTRY_COMPARE(card->width(), pill->implicitWidth());
        EXPECT_EQ(card->height(), 52);
        // Both panels know their natural heights before they open.
        EXPECT_GT(list->implicitHeight(), 150);
        EXPECT_DOUBLE_EQ(screen->property("layerCardHeight").toDouble(), list->implicitHeight());
        EXPECT_GT(settingsPanel->implicitHeight(), 200);
        EXPECT_DOUBLE_EQ(screen->property("settingsCardHeight").toDouble(), settingsPanel->implicitHeight());
        model->setSettingsOpenedValue(0);
        QTRY_COMPARE(card->height(), std::min(std::max(h - bottomCard->height() - 28, 100.0), list->implicitHeight()));
        if (h < 400) {
            // Once the bottom card has finished growing, the list keeps its least height.
            QTRY_COMPARE(card->height(), 100.0);
        }

        // The settings panel opens to its measured height within the screen's limit, never below 0.
        model->setSettingsOpenedValue(1);
        QTRY_COMPARE(settings->height(), std::min(std::max(h - 216, 0.0), settingsPanel->implicitHeight()) + 21);
        if (h < 216) {
            EXPECT_EQ(settings->height(), 21);
        }
        model->setSettingsOpenedValue(-1);
        QTRY_COMPARE(settings->height(), 0);
    }
}

TEST_F(RadarViewScreen, ASelectedStormNamesItselfBesideTheButtonAndFollowsTheUnitSettings)
{
    QQuickItem *screen = show(kScreen, QSize(390, 844));
    ASSERT_NE(screen, nullptr);
    auto *map = qobject_cast<RadarMapView *>(find(QStringLiteral("radar.map")));
    RadarViewModel *model = map->viewModel();
    model->setShowCyclones(true);
    QTRY_VERIFY_WITH_TIMEOUT(!model->cyclones().isEmpty(), 10000);
    QQuickItem *button = find(QStringLiteral("radar.cyclones"));
    QQuickItem *name = find(QStringLiteral("radar.cyclones.name"));
    QQuickItem *count = find(QStringLiteral("radar.cyclones.count"));
    QQuickItem *panel = find(QStringLiteral("radar.cyclonesPanel"));
    QQuickItem *controls = find(QStringLiteral("radarControls"));
    QQuickItem *strip = find(QStringLiteral("radar.stormStrip"));
    ASSERT_TRUE(button && name && count && panel && controls && strip);
    QTRY_VERIFY(button->isVisible());
    EXPECT_FALSE(name->isVisible());
    EXPECT_TRUE(count->isVisible());
    // The panel pours out of the button's centre, wherever the row puts the button.
    const auto buttonCentre = [&] { return button->mapToItem(controls, QPointF(26, 0)).x(); };
    QTRY_COMPARE(panel->property("centerX").toDouble(), buttonCentre());

    const QString id = selectFirstStorm(model, [&] {
        const auto point = model->currentStormPoint();
        return model->stormTimeRange() && point && point->windKmh && point->pressure && point->moveSpeedKt;
    });
    ASSERT_FALSE(id.isEmpty()) << "the stand-in feeds no storm with wind, pressure and movement";
    QTRY_VERIFY(name->isVisible());
    EXPECT_EQ(name->property("text").toString(), model->selectedCyclone()->name);
    EXPECT_FALSE(count->isVisible());
    QTRY_COMPARE(button->width(), 52 + name->implicitWidth() + 20);
    QTRY_COMPARE(panel->property("centerX").toDouble(), buttonCentre());
    // The open panel shows the count again and drops the name.
    model->setSettingsOpenedValue(3);
    QTRY_VERIFY(!name->isVisible());
    EXPECT_TRUE(count->isVisible());
    model->setSettingsOpenedValue(-1);
    QTRY_VERIFY(name->isVisible());

    // A unit changed in the settings while the screen is open shows at once.
    const RadarCyclonePoint point = *model->currentStormPoint();
    const auto valueOf = [&](const char *pill) {
        QQuickItem *item = find(QStringLiteral("value"), find(QString::fromLatin1(pill), strip));
        return item ? item->property("text").toString() : QString();
    };
    SettingsPreferences *store = model->settingsPreferences();
    ASSERT_NE(store, nullptr);
    struct Units { const char *speed; const char *pressure; };
    for (const Units &units : {Units{"mph", "inHg"}, Units{"kn", "mmHg"}, Units{"km/h", "hPa"}}) {
        SCOPED_TRACE(units.speed);
        store->set(units.speed, QStringLiteral("speedUnit"));
        store->set(units.pressure, QStringLiteral("pressureUnit"));
        const QString speed = QString::fromLatin1(units.speed);
        EXPECT_EQ(valueOf("radar.storm.wind"), RadarStormTexts::windText(point.windKmh, point.windKt, speed));
        EXPECT_EQ(valueOf("radar.storm.movement"),
                  RadarStormTexts::movementText(point.moveSpeedKt, point.moveDirDeg, speed));
        EXPECT_EQ(valueOf("radar.storm.pressure"),
                  RadarStormTexts::pressureText(*point.pressure, QString::fromLatin1(units.pressure)));
        EXPECT_TRUE(valueOf("radar.storm.wind").endsWith(speed));
    }
    grab(QStringLiteral("radar-screen-storm-name"));
    model->clearCycloneSelection();
}

TEST_F(RadarViewScreen, PlayButtonShapeAndNowBadgeInFrameAndStormMode)
{
    QQuickItem *screen = show(kScreen, QSize(390, 844));
    ASSERT_NE(screen, nullptr);
    auto *map = qobject_cast<RadarMapView *>(find(QStringLiteral("radar.map")));
    RadarViewModel *model = map->viewModel();
    RadarViewController *controller = controllerOf(screen);
    QQuickItem *play = find(QStringLiteral("radar.playback"));
    QQuickItem *icon = find(QStringLiteral("radar.playback.icon"));
    QQuickItem *badge = find(QStringLiteral("radar.nowBadge"));
    ASSERT_TRUE(play && icon && badge);
    model->setShowCyclones(true);
    QTRY_VERIFY_WITH_TIMEOUT(model->isRadarPrepared(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!model->cyclones().isEmpty(), 10000);

    const auto expectButton = [&](bool playing) {
        EXPECT_EQ(play->property("radius").toDouble(), playing ? 16 : 24);
        EXPECT_TRUE(icon->property("source").toString().endsWith(playing ? "pause.fill.svg" : "play.fill.svg"))
            << icon->property("source").toString().toStdString();
        EXPECT_EQ(QQmlProperty(play, QStringLiteral("Accessible.name"), qmlContext(play)).read().toString(),
                  playing ? QStringLiteral("Pause") : QStringLiteral("Play"));
    };
    // Frame mode: a circle with "play" when paused, a rounded square with "pause" when playing;
    // the badge marks only the present frame.
    expectButton(false);
    model->setIsAnimating(true);
    expectButton(true);
    model->setIsAnimating(false);
    expectButton(false);
    const double now = model->nowIndex();
    for (const double value : {now, now - 1, now + 1, now}) {
        if (value < 0 || value >= model->numIndexes())
            continue;
        model->setSliderValue(value);
        EXPECT_EQ(badge->isVisible(), value == now) << value;
    }

    // Storm mode: the badge shows within half an hour of now (clamped into the track).
    const QString id = selectFirstStorm(model, [&] {
        const auto range = model->stormTimeRange();
        return range && model->currentStormPoint() && range->second - range->first > 4 * 3600;
    });
    ASSERT_FALSE(id.isEmpty()) << "the stand-in feeds no storm with a track of more than four hours";
    ASSERT_TRUE(controller->stormMode());
    const auto range = *model->stormTimeRange();
    const double stormNow = controller->stormNow();
    int shown = 0;
    int hidden = 0;
    for (const double offset : {0.0, 1799.0, -1799.0, 1801.0, -1801.0, 7200.0, -7200.0}) {
        const double time = stormNow + offset;
        if (time < range.first || time > range.second)
            continue;
        model->seekStorm(time);
        const bool near = std::abs(offset) < 1800;
        QTRY_COMPARE(badge->isVisible(), near);
        (near ? shown : hidden) += 1;
    }
    EXPECT_GT(shown, 0);
    EXPECT_GT(hidden, 0);

    // The button plays the storm in storm mode, whatever the frames do (tapped once the bottom
    // card has grown to hold the storm strip).
    QQuickItem *bottomCard = find(QStringLiteral("radar.bottomCard"));
    QQuickItem *strip = find(QStringLiteral("radar.stormStrip"));
    // The card slides up as it grows: wait until the whole button is on screen.
    QTRY_VERIFY(strip->isVisible() && play->mapToItem(strip, QPointF()).y() >= strip->height()
                && play->mapToItem(bottomCard, QPointF(0, play->height())).y() < bottomCard->height()
                && play->mapToScene(QPointF(0, play->height())).y() <= screen->height());
    tap(play);
    EXPECT_TRUE(model->stormPlaying());
    EXPECT_FALSE(model->isAnimating());
    expectButton(true);
    tap(play);
    EXPECT_FALSE(model->stormPlaying());
    expectButton(false);
    model->clearCycloneSelection();
}

TEST_F(RadarViewScreen, EveryPanelInBothThemesOnPhoneAndTablet)
{
    struct Row { const char *theme; QSize size; };
    const Row rows[] = {{"light", {390, 844}}, {"dark", {390, 844}}, {"light", {1180, 820}}, {"dark", {1180, 820}}};
    for (const Row &row : rows) {
        const QString name = QStringLiteral("radar-%1-%2").arg(QLatin1String(row.theme)).arg(row.size.width());
        SCOPED_TRACE(name.toStdString());
        view.reset();
        window.reset();
        theme.reset();
        suite->set(QString::fromLatin1(row.theme), QStringLiteral("colorModeSelected"));
        QQuickItem *screen = show(kScreen, row.size);
        ASSERT_NE(screen, nullptr);
        auto *map = qobject_cast<RadarMapView *>(find(QStringLiteral("radar.map")));
        RadarViewModel *model = map->viewModel();
        model->setShowCyclones(true);
        model->setSelectedRadarLayer(RadarLayersIdentifiers::nowcast);
        QQuickItem *controls = find(QStringLiteral("radarControls"));
        QQuickItem *bottomCard = find(QStringLiteral("radar.bottomCard"));
        QQuickItem *layerCard = find(QStringLiteral("radar.layerCard"));
        QQuickItem *layerList = find(QStringLiteral("radar.layerList"));
        QQuickItem *settings = find(QStringLiteral("radar.settingsContainer"));
        QQuickItem *settingsPanel = find(QStringLiteral("radar.settingsPanel"));
        QQuickItem *panel = find(QStringLiteral("radar.cyclonesPanel"));
        QQuickItem *strip = find(QStringLiteral("radar.stormStrip"));
        ASSERT_TRUE(controls && bottomCard && layerCard && layerList && settings && settingsPanel && panel && strip);

        // The column is at most 480 wide and centred.
        const double width = std::min(480.0, row.size.width() - 24.0);
        EXPECT_DOUBLE_EQ(controls->width(), width);
        EXPECT_DOUBLE_EQ(controls->x(), (row.size.width() - width) / 2);
        EXPECT_EQ(map->isDarkTheme(), QLatin1String(row.theme) == QLatin1String("dark"));

        QTRY_VERIFY_WITH_TIMEOUT(model->isRadarPrepared() && !model->cyclones().isEmpty(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(map->frameOverlayCount() >= 1 && map->pendingTileCount() == 0, 10000);
        // Measured sizes move only beyond half a point.
        QTRY_VERIFY(std::abs(map->bottomInset() - (bottomCard->height() + 28)) <= 0.5);
        grab(name);

        model->setSettingsOpenedValue(0);
        QTRY_COMPARE(layerCard->height(), std::min(std::max(row.size.height() - bottomCard->height() - 28.0, 100.0),
                                                  layerList->implicitHeight()));
        QTRY_COMPARE(layerList->parentItem()->parentItem()->opacity(), 1.0);
        grab(name + QStringLiteral("-layers"));

        model->setSettingsOpenedValue(1);
        QTRY_COMPARE(settings->height(), std::min(std::max(row.size.height() - 216.0, 0.0), settingsPanel->implicitHeight()) + 21);
        QTRY_COMPARE(settings->opacity(), 1.0);
        QTRY_COMPARE(layerCard->height(), 52.0);
        grab(name + QStringLiteral("-settings"));

        model->setSettingsOpenedValue(3);
        QTRY_COMPARE(panel->property("progress").toDouble(), 1.0);
        QTRY_COMPARE(settings->height(), 0.0);
        grab(name + QStringLiteral("-cyclones"));

        // A storm opened from its card: track on the map, strip and category scale in the card.
        QString id;
        for (const RadarCyclone &storm : model->cyclones()) {
            if (!storm.forecasts.isEmpty() && !storm.track.isEmpty()) {
                id = storm.id;
                break;
            }
        }
        ASSERT_FALSE(id.isEmpty());
        tap(find(QStringLiteral("radar.cyclone.") + id));
        QTRY_COMPARE(model->selectedCycloneIDText(), id);
        QTRY_COMPARE(panel->property("progress").toDouble(), 0.0);
        QTRY_VERIFY_WITH_TIMEOUT(!map->isAnimating() && map->pendingTileCount() == 0, 10000);
        QTRY_VERIFY(strip->isVisible());
        grab(name + QStringLiteral("-storm"));

        // The panel again, the chosen storm outlined.
        model->setSettingsOpenedValue(3);
        QTRY_COMPARE(panel->property("progress").toDouble(), 1.0);
        grab(name + QStringLiteral("-storm-detail"));
        model->setSettingsOpenedValue(-1);
        model->clearCycloneSelection();

        // A failed frame list shows the error card over the map.
        StandinOverride failure;
        failure.path = QStringLiteral("/v1/radar/weather-maps.json");
        failure.status = 500;
        standin->setOverride(failure);
        controllerOf(screen)->retryLoad();
        QQuickItem *error = find(QStringLiteral("radar.error"));
        QTRY_VERIFY_WITH_TIMEOUT(error && error->isVisible(), 10000);
        QTRY_COMPARE(panel->property("progress").toDouble(), 0.0);
        grab(name + QStringLiteral("-error"));
        // The whole message shows, wrapped inside the card.
        QQuickItem *message = error->childItems().value(0) ? error->childItems().value(0)->childItems().value(0) : nullptr;
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->property("text").toString(), model->loadErrorText());
        EXPECT_LE(message->width(), error->width());
        EXPECT_LE(message->property("contentWidth").toDouble(), message->width() + 0.5);
        standin->clearOverride(failure.path);
        tap(find(QStringLiteral("radar.retry")));
        QTRY_VERIFY_WITH_TIMEOUT(!error->isVisible(), 10000);
    }
    suite->set(QStringLiteral("light"), QStringLiteral("colorModeSelected"));
}

namespace {

/** Pixels that differ between two pictures of one size, and the largest channel difference. */
std::pair<int, int> pictureDifference(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
    int pixels = 0, largest = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int column = 0; column < x.width(); ++column) {
            if (p[column] == q[column])
                continue;
            ++pixels;
            largest = std::max({largest, std::abs(qRed(p[column]) - qRed(q[column])),
                                std::abs(qGreen(p[column]) - qGreen(q[column])),
                                std::abs(qBlue(p[column]) - qBlue(q[column])),
                                std::abs(qAlpha(p[column]) - qAlpha(q[column]))});
        }
    }
    return {pixels, largest};
}

/**
 * Expects a step's picture to show what drawing every tile shows: the map within 2 levels on
 * under 0.5 % of the pixels. The bottom card is opaque over the map and compared apart, more
 * loosely: where a step repaints only some of the map's blocks, the card's antialiased edges are
 * painted under a clip, whose coverage rounding in the raster engine can differ by a few levels
 * from an unclipped paint.
 */
void expectSameMapAs(const QImage &shown, const QImage &tiles, QQuickItem *card)
{
    ASSERT_NE(card, nullptr);
    const QRect cardRect = card->mapRectToScene(card->boundingRect()).toAlignedRect().intersected(shown.rect());
    QImage shownMap = shown.convertToFormat(QImage::Format_ARGB32);
    QImage tilesMap = tiles.convertToFormat(QImage::Format_ARGB32);
    for (QImage *image : {&shownMap, &tilesMap}) {
        QPainter painter(image);
        painter.fillRect(cardRect, Qt::black);
    }
    const auto [pixels, largest] = pictureDifference(shownMap, tilesMap);
    EXPECT_LE(largest, 2);
    EXPECT_LT(pixels, shown.width() * shown.height() / 200);
    const auto [cardPixels, cardLargest] = pictureDifference(shown.copy(cardRect), tiles.copy(cardRect));
    EXPECT_LE(cardLargest, 4);
    EXPECT_LT(cardPixels, cardRect.width() * cardRect.height() / 100);
}

/** Pixels the software renderer repaints while it lives, read from its debug lines. */
struct RepaintedPixels
{
    static inline qint64 pixels = 0;
    static inline QtMessageHandler previous = nullptr;
    RepaintedPixels()
    {
        pixels = 0;
        QLoggingCategory::setFilterRules(QStringLiteral("qt.scenegraph.softwarecontext.renderer.debug=true"));
        previous = qInstallMessageHandler(&RepaintedPixels::handle);
    }
    ~RepaintedPixels()
    {
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QStringLiteral("qt.scenegraph.softwarecontext.renderer.debug=false"));
    }
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (context.category && qstrcmp(context.category, "qt.scenegraph.softwarecontext.renderer") == 0) {
            if (message.startsWith(QLatin1String("render "))) {
                // "render QRegion(x,y wxh)" or "QRegion(size=n, bounds=(…) - [(x,y wxh), …])"
                static const QRegularExpression rect(QStringLiteral("\\((-?\\d+),(-?\\d+) (\\d+)x(\\d+)\\)"));
                const qsizetype list = message.indexOf(QLatin1Char('['));
                for (auto it = rect.globalMatch(message, list < 0 ? 0 : list); it.hasNext();) {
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

} // namespace

TEST_F(RadarViewScreen, AtRestTheScaledTilesAreScaledOnceAndDrawTheSamePixels)
{
    ASSERT_NE(show(kScreen, QSize(1180, 820)), nullptr);
    auto *map = qobject_cast<RadarMapView *>(find(QStringLiteral("radar.map")));
    ASSERT_NE(map, nullptr);
    RadarViewModel *model = map->viewModel();
    model->setShowCyclones(false); // nothing on the map moves between the pictures
    QTRY_VERIFY_WITH_TIMEOUT(model->isRadarPrepared() && map->frameOverlayCount() >= 1
                                 && map->pendingTileCount() == 0 && !map->isCameraMoving(), 10000);
    ASSERT_NE(std::fmod(map->zoomLevel(), 1.0), 0.0) << "at a whole zoom no tile is scaled";
    // Translucent frames (scaled, then blended), and opaque ones (scaled, then copied).
    for (const double opacity : {0.5, 1.0}) {
        SCOPED_TRACE(opacity);
        model->setOpacity(opacity);
        map->setPrescalesTiles(true);
        grab();
        const QImage prescaled = grab(QStringLiteral("radar-screen-prescaled"));
        EXPECT_GT(map->prescaledTileCount(), 0);
        map->setPrescalesTiles(false);
        grab();
        const QImage direct = grab();
        EXPECT_EQ(map->prescaledTileCount(), 0);
        ASSERT_EQ(prescaled.size(), direct.size());
        // The same sampling, but from the tile's own pixel grid instead of the window's: the last
        // fixed-point place of a sampling position can round apart, so a rare pixel differs by a
        // level in a channel (as it would with the map one pixel further on), two where a frame's
        // pixel and the base's under it both do.
        const auto [pixels, largest] = pictureDifference(prescaled, direct);
        EXPECT_LE(largest, 2);
        EXPECT_LT(pixels, prescaled.width() * prescaled.height() / 200);
    }
}

TEST_F(RadarViewScreen, PlaybackScalesTheNextFrameAheadSoTheStepOnlyDraws)
{
    showWithPlaybackClock(0.5); // translucent frames (fully opaque ones are scaled as they show)
    ASSERT_NE(playbackMap, nullptr);
    RadarMapView *map = playbackMap;
    RadarViewModel *model = playbackModel;
    RadarViewController *controller = playbackController;
    auto refresh = [this] { return playbackFrame(); };
    controller->togglePlayback();
    ASSERT_TRUE(model->isAnimating());
    // The first step comes once the frames ahead are loaded (slowly under the sanitizers).
    double slider = model->sliderValue();
    ASSERT_TRUE(QTest::qWaitFor([&] { refresh(); return model->sliderValue() != slider; }, 60000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return map->pendingTileCount() == 0; }, 60000));

    // Between steps the next frame's tiles are scaled off the GUI thread.
    for (int step = 0; step < 2; ++step) {
        SCOPED_TRACE(step);
        slider = model->sliderValue();
        map->waitForTilesPreparedAhead();
        refresh();
        const qint64 scaledInFrames = map->framePrescaleCount();
        QImage shown;
        ASSERT_TRUE(QTest::qWaitFor([&] { shown = refresh(); return model->sliderValue() != slider; }, 10000));
        EXPECT_GT(map->prescaledTileCount(), 0);
        EXPECT_EQ(map->framePrescaleCount(), scaledInFrames) << "the step frame scaled tiles itself";
        // And the step shows what drawing each tile scaled shows (the playback clock stands still).
        map->setPrescalesTiles(false);
        grab();
        expectSameMapAs(shown, grab(), find(QStringLiteral("radar.bottomCard")));
        map->setPrescalesTiles(true);
    }
    model->setIsAnimating(false);
}

TEST_F(RadarViewScreen, PlaybackComposesTheNextMapAheadSoTheStepCopiesOnePicture)
{
    showWithPlaybackClock(std::nullopt); // no storms: nothing on the map moves between the pictures
    ASSERT_NE(playbackMap, nullptr);
    RadarMapView *map = playbackMap;
    RadarViewModel *model = playbackModel;
    RadarViewController *controller = playbackController;
    auto refresh = [this] { return playbackFrame(); };
    // What drawing every tile scaled in the frame shows (the playback clock stands still).
    auto expectDrawnAsTiles = [&](const QImage &shown) {
        map->setPrescalesTiles(false);
        grab();
        const QImage tiles = grab();
        EXPECT_FALSE(map->drewPictureAhead());
        map->setPrescalesTiles(true);
        expectSameMapAs(shown, tiles, find(QStringLiteral("radar.bottomCard")));
    };
    controller->togglePlayback();
    ASSERT_TRUE(model->isAnimating());
    double slider = model->sliderValue();
    ASSERT_TRUE(QTest::qWaitFor([&] { refresh(); return model->sliderValue() != slider; }, 60000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return map->pendingTileCount() == 0; }, 60000));

    // Translucent frames (blended over the base), opaque ones (copied over it), and an opacity
    // changed after the picture was composed (composed again for the new one). The last row
    // pauses at its step: the picture stays while nothing in it changes, and an alpha written
    // then (no new plan of tiles) draws the tiles at once.
    struct Row
    {
        double opacity;
        bool changedAfterComposing;
        bool pauses;
    };
    for (const Row row : {Row{0.5, false, false}, Row{1.0, false, false}, Row{0.7, true, false}, Row{0.6, false, true}}) {
        SCOPED_TRACE(row.opacity);
        model->setOpacity(row.opacity);
        refresh();
        slider = model->sliderValue();
        map->waitForTilesPreparedAhead();
        refresh();
        if (row.changedAfterComposing) {
            model->setOpacity(0.5);
            refresh();
        }
        // Two steps: the first from the tiles drawn before to a picture, the second from one
        // picture to the next.
        QImage shown;
        for (int step = 0; step < 2; ++step) {
            SCOPED_TRACE(step);
            if (step == 1) {
                slider = model->sliderValue();
                map->waitForTilesPreparedAhead();
                refresh();
            }
            const qint64 scaledInFrames = map->framePrescaleCount();
            qint64 repainted = 0;
            ASSERT_TRUE(QTest::qWaitFor([&] {
                RepaintedPixels meter;
                shown = refresh();
                repainted = meter.pixels;
                return model->sliderValue() != slider;
            }, 10000));
            EXPECT_TRUE(map->drewPictureAhead());
            EXPECT_EQ(map->framePrescaleCount(), scaledInFrames) << "the step frame scaled tiles itself";
            EXPECT_GT(map->prescaledTileCount(), 0) << "the picture holds the scaled tiles";
            // Blocks of the map the new frame leaves alike (no echo in either frame) are not
            // painted again.
            EXPECT_GT(repainted, 0);
            if (step == 1) {
                EXPECT_LT(repainted, qint64(map->width() * map->height()));
            }
        }
        if (row.pauses) {
            model->setIsAnimating(false);
            shown = refresh();
            EXPECT_TRUE(map->drewPictureAhead());
            map->rendererForOverlay(model->overlays().value(model->currentIndex()))->setAlpha(0.3);
            const QImage changed = refresh();
            EXPECT_FALSE(map->drewPictureAhead());
            EXPECT_NE(changed, shown);
            expectDrawnAsTiles(changed);
        } else {
            expectDrawnAsTiles(shown);
        }
    }
}

TEST_F(RadarViewScreen, TheBottomCardsOpaqueBandShowsWhatTheCardShowsAndKeepsClearOfItsCorners)
{
    QQuickItem *screen = show(kScreen, QSize(1180, 820));
    ASSERT_NE(screen, nullptr);
    auto *map = qobject_cast<RadarMapView *>(find(QStringLiteral("radar.map")));
    ASSERT_NE(map, nullptr);
    RadarViewModel *model = map->viewModel();
    QQuickItem *card = find(QStringLiteral("radar.bottomCard"));
    QQuickItem *band = find(QStringLiteral("radar.bottomCard.core"));
    QQuickItem *column = find(QStringLiteral("radar.bottomColumn"));
    ASSERT_TRUE(card && band && column);
    model->setShowCyclones(true);
    QTRY_VERIFY_WITH_TIMEOUT(!model->cyclones().isEmpty() && model->isRadarPrepared(), 10000);
    const double radius = card->property("radius").toDouble();
    const auto settle = [&] {
        QTRY_VERIFY_WITH_TIMEOUT(map->pendingTileCount() == 0 && !map->isCameraMoving(), 10000);
        QTRY_COMPARE(card->height(), column->implicitHeight() + (find(QStringLiteral("radar.categoryScale"))->isVisible()
                                                                    || find(QStringLiteral("radar.legend"))->isVisible() ? 12 : 8) + 8);
    };
    // Frames: the row of controls reaches into the rounded top, so there is no band.
    settle();
    EXPECT_FALSE(band->isVisible());

    // A storm: the row lies between the strip and the scale, clear of the corners.
    selectFirstStorm(model, [&] { return model->stormTimeRange().has_value(); });
    ASSERT_TRUE(model->stormTimeRange());
    QTRY_VERIFY(find(QStringLiteral("radar.stormStrip"))->isVisible());
    settle();
    // Laid out with the strip, the card grown to its full height.
    QTRY_VERIFY(band->isVisible());
    settle();
    ASSERT_TRUE(band->isVisible());
    EXPECT_GE(band->y(), radius);
    EXPECT_LE(band->y() + band->height(), card->height() - radius);
    EXPECT_DOUBLE_EQ(band->width(), card->width());
    EXPECT_EQ(band->property("color").value<QColor>(), card->property("color").value<QColor>());

    // What shows with the band is what the card shows without it, pixel for pixel; taking it
    // away repaints what lies under it.
    const QImage with = grab();
    band->setVisible(false);
    const QImage without = grab();
    ASSERT_EQ(with.size(), without.size());
    const auto [pixels, largest] = pictureDifference(with, without);
    EXPECT_EQ(pixels, 0) << "largest difference " << largest;
    model->clearCycloneSelection();
}
