/*
 * Checks how storms get from a RadarViewModel onto a RadarMapView, along with the geometry and
 * text helpers used for them. The fixture loads storms from a JSON file, hands them to the model
 * and lets the event loop run; tests then change the model and inspect the map's annotations,
 * overlays and camera. A counter of storm builds separates changes that redraw the storms from
 * those that must not. The helper tests need no window and work on tables of small inputs, and the
 * last test attaches a list model to the same view model.
 */
#include "../model/RadarTestSupport.h"
#include "GeoMapAnnotationView.h"
#include "RadarCycloneListModel.h"
#include "RadarMapView.h"
#include "RadarStormLayer.h"
#include "RadarViewModel.h"
#include "preferences/UserDefaults.h"
#include "theme/Translations.h"
#include "values/DateUtil.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QFile>
#include <QNetworkAccessManager>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Builds a point with just a position and a category. Tests also use it with position 0, 0 to look
// up the colour of a category.
RadarCyclonePoint at(double lat, double lon, const char *category = "C1")
{
    RadarCyclonePoint point;
    point.lat = lat;
    point.lon = lon;
    point.category = QString::fromLatin1(category);
    return point;
}

// Uses EXPECT because the ASSERT macros return without a value and so can't be used in a function
// that returns one. If decoding fails the list is empty, and the tests that count storms fail
// after it.
QList<RadarCyclone> fixtureStorms()
{
    QFile file(QStringLiteral(CIRRANEL_TEST_DATA_DIR "/storms.json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    auto decoded = RadarCyclonesResponse::decode(file.readAll());
    EXPECT_TRUE(decoded.hasValue());
    return decoded ? decoded->storms : QList<RadarCyclone>{};
}

class RadarStormLayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fixed time keeps anything that depends on the present the same on every run. The storm
        // track test relies on this noon as the present position.
        clock.set(msOf("2026-06-21T12:00:00.000Z"));
        RadarViewModel::Environment env;
        env.settingsPreferences = &preferences;
        env.standardDefaults = &store;
        env.network = &network;
        env.scheduler = scheduler;
        env.clock = clock.clock();
        model = std::make_unique<RadarViewModel>(env);
        window.resize(390, 600);
        map = new RadarMapView(window.contentItem());
        map->setSize(QSizeF(390, 600));
        // Without a base map source there are no background tiles to wait for.
        map->setBaseMapSource(std::nullopt);
        map->setViewModel(model.get());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The storms arrive after the view is attached and exposed, so they reach the map as a
        // model update.
        model->setCyclones(fixtureStorms());
        settle();
    }
    void TearDown() override
    {
        // The map goes first, while the model and the window that shows it still exist.
        delete map;
        model.reset();
    }
    // Lets queued updates run. The second pass picks up work that the first one started.
    void settle() { QCoreApplication::processEvents(); QCoreApplication::processEvents(); }

    // Keeps the map's order, which tests use when they index the result: with nothing selected,
    // wp01 comes first and sh02 second. Annotations of other types fail the cast and are skipped.
    QList<StormAnnotationPtr> stormsOnMap() const
    {
        QList<StormAnnotationPtr> found;
        for (const MapAnnotationPtr &annotation : map->annotations()) {
            if (auto storm = std::dynamic_pointer_cast<StormAnnotation>(annotation))
                found.append(storm);
        }
        return found;
    }
    // Keeps the map's order as well, because the track test checks that a casing comes directly
    // before its line. Overlays that are neither lines nor polygons are left out.
    QList<MapOverlayPtr> shapesOnMap() const
    {
        QList<MapOverlayPtr> found;
        for (const MapOverlayPtr &overlay : map->overlays()) {
            if (std::dynamic_pointer_cast<MapPolyline>(overlay) || std::dynamic_pointer_cast<MapPolygon>(overlay))
                found.append(overlay);
        }
        return found;
    }
    GeoMapAnnotationView *viewOf(const StormAnnotationPtr &annotation) const
    {
        return map->viewForAnnotation(annotation);
    }

    // Members are built in the order they are declared, and the store below takes its path from
    // this directory, so it must stay first.
    QTemporaryDir dir;
    UserDefaults store{dir.filePath(u"standard-defaults.json"_s)};
    MemoryPreferences preferences;
    QNetworkAccessManager network;
    std::shared_ptr<FakeScheduler> scheduler = std::make_shared<FakeScheduler>();
    ManualClock clock;
    std::unique_ptr<RadarViewModel> model;
    QQuickWindow window;
    RadarMapView *map = nullptr;
};

} // namespace

// A leg takes the shorter way round and is cut where it meets 180°. From 170 to −170 is 20°
// eastward, and the meridian lies 10° along, so the cut falls halfway: latitude 10 + 0.5 × 10 =
// 15. The second piece starts at the same latitude on −180. A longitude of 190 is wrapped to −170
// and gives the same two pieces.
TEST(RadarStormGeometry, TrackSegmentsWrapAndSplitAtTheAntimeridian)
{
    const struct
    {
        const char *name;
        QList<RadarCyclonePoint> points;
        QList<std::pair<QGeoCoordinate, QGeoCoordinate>> expected;
    } rows[] = {
        {"one point draws nothing", {at(10, 20)}, {}},
        {"a near pair is one piece", {at(10, 20), at(12, 30)}, {{{10, 20}, {12, 30}}}},
        {"exactly 180 apart stays one piece", {at(0, -90), at(0, 90)}, {{{0, -90}, {0, 90}}}},
        {"eastward across 180", {at(10, 170), at(20, -170)}, {{{10, 170}, {15, 180}}, {{15, -180}, {20, -170}}}},
        {"westward across 180", {at(20, -170), at(10, 170)}, {{{20, -170}, {15, -180}}, {{15, 180}, {10, 170}}}},
        {"−180 to 180 is one meridian: one piece", {at(10, -180), at(12, 180)}, {{{10, -180}, {12, -180}}}},
        {"feed longitudes beyond 180 are wrapped", {at(10, 170), at(20, 190)},
         {{{10, 170}, {15, 180}}, {{15, -180}, {20, -170}}}},
        {"a longitude of −540 reads as −180", {at(0, -540), at(0, -170)}, {{{0, -180}, {0, -170}}}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const auto segments = RadarStormGeometry::trackSegments(row.points);
        ASSERT_EQ(segments.size(), row.expected.size());
        for (qsizetype i = 0; i < segments.size(); ++i) {
            EXPECT_NEAR(segments[i].from.latitude(), row.expected[i].first.latitude(), 1e-9);
            EXPECT_NEAR(segments[i].from.longitude(), row.expected[i].first.longitude(), 1e-9);
            EXPECT_NEAR(segments[i].to.latitude(), row.expected[i].second.latitude(), 1e-9);
            EXPECT_NEAR(segments[i].to.longitude(), row.expected[i].second.longitude(), 1e-9);
            // The row from −180 to 180 has no width once wrapped, so a share of the way to the
            // meridian can't be worked out by division there.
            EXPECT_TRUE(std::isfinite(segments[i].from.latitude()));
            EXPECT_EQ(segments[i].color, row.points.last().categoryColor());
        }
    }
}

// Three points make two legs, but the second runs from 175 to −175 and is split, which gives three
// pieces. Both halves carry the C5 colour of the leg's end, and the colour of the first point
// isn't used.
TEST(RadarStormGeometry, EveryPieceTakesItsLaterPointsColour)
{
    const auto segments = RadarStormGeometry::trackSegments({at(10, 170, "TS"), at(12, 175, "C1"), at(14, -175, "C5")});
    ASSERT_EQ(segments.size(), 3);
    EXPECT_EQ(segments[0].color, at(0, 0, "C1").categoryColor());
    EXPECT_EQ(segments[1].color, at(0, 0, "C5").categoryColor());
    EXPECT_EQ(segments[2].color, at(0, 0, "C5").categoryColor());
}

// The result is optional, and input that isn't finite gives an empty one instead of a useless
// distance.
TEST(RadarStormGeometry, CameraDistanceIgnoresNonFiniteZoomAndClampsLatitude)
{
    EXPECT_FALSE(RadarStormGeometry::cameraDistance(10, std::nan(""), 600));
    EXPECT_FALSE(RadarStormGeometry::cameraDistance(10, INFINITY, 600));
    EXPECT_FALSE(RadarStormGeometry::cameraDistance(NAN, 5, 600));
    const double equator = *RadarStormGeometry::cameraDistance(0, 5, 600);
    // Zoom 5 divides by 2 to the power 5, which is 32. With a height of 600 the distance comes to
    // about 5.48 million.
    EXPECT_NEAR(equator, 156543.03392 / 32 * 600 / 0.5358983848622454, 1e-6);
    // At the pole the cosine would be 0; the map's latitude limit keeps a positive distance.
    const auto pole = RadarStormGeometry::cameraDistance(90, 5, 600);
    ASSERT_TRUE(pole);
    EXPECT_GT(*pole, 0);
    EXPECT_DOUBLE_EQ(*pole, *RadarStormGeometry::cameraDistance(WebMercator::kMaxLatitude, 5, 600));
    // A view of no height counts as one point tall.
    EXPECT_DOUBLE_EQ(*RadarStormGeometry::cameraDistance(0, 5, 0), equator / 600);
}

// A point with neither text nor date gives an empty string. Once both texts are set, the category
// replaces the classification. Only the start and the year's digits are checked, so the rest of
// the date's format is left open.
TEST(RadarStormGeometry, PointTextJoinsCategoryOrClassificationAndDate)
{
    DateUtil::setLocale(u"en"_s);
    RadarCyclonePoint point;
    EXPECT_EQ(RadarStormGeometry::pointText(point), u""_s);
    point.classification = u"Tropical storm"_s;
    EXPECT_EQ(RadarStormGeometry::pointText(point), u"Tropical storm"_s);
    point.category = u"C2"_s;
    point.parsedDate = RadarCyclonePoint::parseTime(u"2026-06-21T12:00:00Z"_s);
    const QString text = RadarStormGeometry::pointText(point);
    EXPECT_TRUE(text.startsWith(u"C2 · "_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"26"_s)) << text.toStdString();
}

// Goes through three states in turn: storms off, storms on with none selected, and wp01 selected.
// Only the last one may put lines and a cone on the map.
TEST_F(RadarStormLayerTest, DrawsEveryStormAndOnlyTheSelectedOnesTrack)
{
    // Off: nothing of the storms on the map.
    model->setShowCyclones(false);
    settle();
    EXPECT_TRUE(stormsOnMap().isEmpty());
    EXPECT_TRUE(shapesOnMap().isEmpty());

    model->setShowCyclones(true);
    settle();
    // Nothing selected: one spinning marker per storm, no lines.
    auto storms = stormsOnMap();
    ASSERT_EQ(storms.size(), 2);
    EXPECT_TRUE(shapesOnMap().isEmpty());
    for (const auto &storm : storms) {
        SCOPED_TRACE(storm->stormID().toStdString());
        EXPECT_TRUE(storm->isCurrent());
        GeoMapAnnotationView *view = viewOf(storm);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->spinPeriod(), 3);
        EXPECT_EQ(view->zPriority(), 1000);
        // Southern storms turn the other way.
        EXPECT_EQ(view->spinClockwise(), storm->point().lat < 0);
        EXPECT_FALSE(view->image().isNull());
    }
    EXPECT_EQ(storms[0]->title(), u"Hagupit"_s);

    model->selectCyclone(u"wp01"_s);
    settle();
    // Fetched again, because the earlier list is a copy from before the selection and lacks the
    // small markers.
    storms = stormsOnMap();
    const RadarStormLayer &layer = map->stormLayer();
    // Cone: one polygon per 360° band of the cone, holes kept.
    int cones = 0, casings = 0, forecastLines = 0, lines = 0;
    bool holeSeen = false;
    QList<MapOverlayPtr> shapes = shapesOnMap();
    for (qsizetype i = 0; i < shapes.size(); ++i) {
        const MapOverlayPtr &overlay = shapes[i];
        if (auto cone = std::dynamic_pointer_cast<MapPolygon>(overlay)) {
            ++cones;
            // Collected over all the cones, since the hole need lie in only one of the pieces.
            holeSeen = holeSeen || !cone->interiorPolygons().isEmpty();
            auto renderer = std::dynamic_pointer_cast<MapPolygonRenderer>(map->rendererForOverlay(overlay));
            ASSERT_NE(renderer, nullptr);
            EXPECT_EQ(renderer->style().lineDashPattern, (QList<double>{10, 7}));
            EXPECT_NEAR(renderer->style().fillColor.alphaF(), 0.18, 0.01);
            continue;
        }
        // The static cast holds because shapesOnMap() returns only lines and polygons, and the
        // polygons have already left the loop body by now.
        auto line = std::static_pointer_cast<MapPolyline>(overlay);
        // No piece of a track reaches across the map.
        ASSERT_EQ(line->pointCount(), 2);
        EXPECT_LE(std::abs(line->coordinates()[0].longitude() - line->coordinates()[1].longitude()), 180);
        auto renderer = std::dynamic_pointer_cast<MapPolylineRenderer>(map->rendererForOverlay(overlay));
        ASSERT_NE(renderer, nullptr);
        if (layer.isCasing(overlay)) {
            ++casings;
            EXPECT_EQ(renderer->style().lineWidth, 6);
            // The casing lies right under its line, which follows it.
            ASSERT_LT(i + 1, shapes.size());
            // The check before this one keeps the index in range and also says that a casing is
            // never the last shape.
            EXPECT_FALSE(layer.isCasing(shapes[i + 1]));
        } else {
            ++lines;
            EXPECT_EQ(renderer->style().lineWidth, 3);
            if (layer.isForecastLine(overlay)) {
                ++forecastLines;
                EXPECT_EQ(renderer->style().lineDashPattern, (QList<double>{8, 6}));
            } else {
                EXPECT_TRUE(renderer->style().lineDashPattern.isEmpty());
            }
        }
    }
    EXPECT_GE(cones, 2);   // the cone crosses 180°: a piece on each side
    EXPECT_TRUE(holeSeen);
    // Observed: 174 → 176 → 178 (current) → 178 (present): three pieces, each cased.
    EXPECT_EQ(casings, 3);
    // Forecast: 178 → −178 crosses (two pieces), −178 → 186 (= −174) one more; the 09:00 point
    // before the present position is left out.
    EXPECT_EQ(forecastLines, 3);
    // Observed pieces and their casings match one to one, while forecast pieces have no casing: 3
    // + 3 = 6 lines.
    EXPECT_EQ(lines, casings + forecastLines);

    // Markers: the other storm keeps one; the selected one has its big marker, two observed
    // points (not the current report, which is where the storm is now) and two forecast points.
    int small = 0;
    for (const auto &storm : storms) {
        if (storm->stormID() == u"sh02") {
            EXPECT_TRUE(storm->isCurrent());
            continue;
        }
        // The big marker of the selected storm is skipped, so small counts just the points along
        // its track.
        if (storm->isCurrent())
            continue;
        ++small;
        // Noon is the current report and 09:00 is the forecast point that has already passed.
        // Neither may get a small marker.
        EXPECT_NE(storm->point().time, u"2026-06-21T12:00:00Z"_s);
        EXPECT_NE(storm->point().time, u"2026-06-21T09:00:00Z"_s);
        // Track points rank below the storm markers, which have 1000, and a period of 0 means they
        // don't spin.
        EXPECT_EQ(viewOf(storm)->zPriority(), 500);
        EXPECT_EQ(viewOf(storm)->spinPeriod(), 0);
    }
    EXPECT_EQ(small, 4);
}

// The slider and the opacity must not cause a build. The live minute, the chosen source and a new
// set of storms must cause exactly one each, so the map settles after every such change before the
// count is read.
TEST_F(RadarStormLayerTest, RebuildsOnlyForANewSignature)
{
    // Set-up has already built the storms, so the counts are compared with this starting value and
    // not with zero.
    const int builds = map->stormBuildCount();
    for (int i = 0; i < 5; ++i)
        model->setSliderValue(i);
    model->setOpacity(0.4);
    settle();
    EXPECT_EQ(map->stormBuildCount(), builds);

    map->setLiveMinute(map->liveMinute() + 1);
    settle();
    EXPECT_EQ(map->stormBuildCount(), builds + 1);
    model->setSelectedSource(u"wp01"_s, u"ecmwf"_s);
    settle();
    EXPECT_EQ(map->stormBuildCount(), builds + 2);
    model->setCyclones(fixtureStorms());   // a new revision, even with the same storms
    settle();
    EXPECT_EQ(map->stormBuildCount(), builds + 3);
}

// Follows one camera request through its life: the tap creates it, the map moves to the storm, a
// change of inset keeps the storm centred, and a drag by the user then ends its hold on the
// camera.
TEST_F(RadarStormLayerTest, TapSelectsTheStormAndTheCameraActsOncePerRequest)
{
    const auto storms = stormsOnMap();
    ASSERT_EQ(storms.size(), 2);
    StormAnnotationPtr south = storms[1];
    ASSERT_EQ(south->stormID(), u"sh02"_s);
    map->setBottomInset(100);   // the map now holds its present centre in the middle
    settle();
    // Calls the map's tap handler directly, so the test doesn't depend on where the marker is on
    // the screen.
    map->annotationViewTapped(viewOf(south));
    settle();
    EXPECT_EQ(model->selectedCycloneIDText(), u"sh02"_s);
    // The selection lives in the model. The map's own selection stays empty.
    EXPECT_TRUE(map->selectedAnnotations().isEmpty());
    ASSERT_TRUE(model->stormCameraRequest());
    // The request's camera move: centred on the storm once it ends.
    QTRY_VERIFY_WITH_TIMEOUT(!map->isAnimating(), 5000);
    EXPECT_NEAR(map->camera().centerCoordinate.latitude(), -15, 0.01);
    EXPECT_NEAR(map->camera().centerCoordinate.longitude(), 60, 0.01);

    // The storm stays in the middle while the controls below the map change height.
    map->setBottomInset(180);
    settle();
    // Converts the storm's position back to the screen, where it must still be within half a point
    // of the middle after the inset grew from 100 to 180.
    const QPointF storm = map->pointForCoordinate(QGeoCoordinate(-15, 60));
    EXPECT_NEAR(storm.x(), map->width() / 2, 0.5);
    EXPECT_NEAR(storm.y(), map->height() / 2, 0.5);

    // The same request again (e.g. a repeated update) leaves the camera where the user dragged it.
    const QPoint from(200, 300), to(120, 200);
    QTest::mousePress(&window, Qt::LeftButton, {}, from);
    // Eight steps cover 80 to the left and 100 up, with a pause between them so the movement looks
    // like a real drag.
    for (int i = 1; i <= 8; ++i)
        QTest::mouseMove(&window, from + (to - from) * i / 8, 30);
    QTest::mouseRelease(&window, Qt::LeftButton, {}, to, 30);
    // The map may glide on after the release, and the centre is only worth keeping once it has
    // stopped.
    QTRY_VERIFY_WITH_TIMEOUT(!map->isAnimating(), 5000);
    const QGeoCoordinate dragged = map->camera().centerCoordinate;
    // The storm is at latitude −15, so this is the distance dragged away from it. If the drag had
    // not moved the map, the checks below would prove nothing.
    EXPECT_GT(std::abs(dragged.latitude() + 15), 1);
    // Runs the update again with the request still in the model. Acting on it twice would pull the
    // map back to the storm.
    map->syncWithModel();
    settle();
    EXPECT_NEAR(map->camera().centerCoordinate.latitude(), dragged.latitude(), 1e-6);
    EXPECT_NEAR(map->camera().centerCoordinate.longitude(), dragged.longitude(), 1e-6);
}

// Keeps hold of the marker object found before playback. Its own coordinate must change, since a
// rebuild would put a new object on the map and leave this one behind.
TEST_F(RadarStormLayerTest, StormPlaybackMovesTheLiveMarkerWithoutARebuild)
{
    model->selectCyclone(u"wp01"_s);
    settle();
    const int builds = map->stormBuildCount();
    StormAnnotationPtr live;
    for (const auto &storm : stormsOnMap()) {
        // The selected storm also has small markers with the same ID, and only the big one is
        // current.
        if (storm->stormID() == u"wp01" && storm->isCurrent())
            live = storm;
    }
    ASSERT_TRUE(live);
    const QGeoCoordinate before = live->coordinate();
    // Midnight is twelve hours before the fixture's clock. The marker must then be at 18, 174,
    // where the observed track begins.
    model->seekStorm(*RadarCyclonePoint::parseTime(u"2026-06-21T00:00:00Z"_s));
    settle();
    EXPECT_EQ(map->stormBuildCount(), builds);
    EXPECT_NEAR(live->coordinate().latitude(), 18, 1e-6);
    EXPECT_NEAR(live->coordinate().longitude(), 174, 1e-6);
    EXPECT_NE(live->coordinate(), before);
}

// The basin picks the noun for numbered categories: C3 is a hurricane in AL, a typhoon in WP and a
// cyclone with no basin. A missing category reads as "Low", whereas an unknown one such as XX adds
// no words and leaves just the basin, or an empty line.
TEST(RadarCycloneTexts, ClassificationLineByCategoryAndBasin)
{
    Translations::install(QCoreApplication::instance());
    const auto storm = [](std::optional<QString> category, std::optional<QString> basin) {
        RadarCyclone s;
        s.current.category = std::move(category);
        s.basin = std::move(basin);
        return s;
    };
    const struct
    {
        RadarCyclone storm;
        const char *line;
    } rows[] = {
        {storm(u"C3"_s, u"AL"_s), "Hurricane · Category 3 · AL"},
        {storm(u"C3"_s, u"WP"_s), "Typhoon · Category 3 · WP"},
        {storm(u"C3"_s, std::nullopt), "Cyclone · Category 3"},
        {storm(u"TS"_s, u"EP"_s), "Tropical storm · EP"},
        {storm(u"TD"_s, std::nullopt), "Tropical depression"},
        {storm(std::nullopt, std::nullopt), "Low"},
        {storm(u"XX"_s, std::nullopt), ""},
        {storm(u"XX"_s, u"SH"_s), "SH"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.line);
        // The expected texts contain a middle dot, which is not ASCII, so they are read as UTF-8.
        EXPECT_EQ(RadarCycloneTexts::classificationLine(row.storm), QString::fromUtf8(row.line));
    }
    RadarCyclonePoint point;
    // With no category the badge shows a dash. C4 is written out as "Cat 4", but TD has no number
    // and stays as it is.
    EXPECT_EQ(RadarCycloneTexts::badgeText(point), u"–"_s);
    point.category = u"C4"_s;
    EXPECT_EQ(RadarCycloneTexts::badgeText(point), u"Cat 4"_s);
    point.category = u"TD"_s;
    EXPECT_EQ(RadarCycloneTexts::badgeText(point), u"TD"_s);
}

TEST_F(RadarStormLayerTest, CycloneListFollowsTheModel)
{
    Translations::install(QCoreApplication::instance());
    RadarCycloneListModel list;
    // Attached before the view model, so that filling the list is checked too. In fatal mode a
    // wrong model signal or index ends the test run.
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::Fatal);
    list.setViewModel(model.get());
    ASSERT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.countLabel(), u"2 active cyclones"_s);
    const QModelIndex first = list.index(0);
    EXPECT_EQ(first.data(RadarCycloneListModel::NameRole).toString(), u"Hagupit"_s);
    EXPECT_EQ(first.data(RadarCycloneListModel::PressureRole).toString(), u"950 hPa"_s);
    EXPECT_EQ(first.data(RadarCycloneListModel::SourcesRole).toList().size(), 2);
    // Choosing a source for a row also selects that storm, so one call changes two things in the
    // model.
    list.chooseSource(0, u"ecmwf"_s);
    EXPECT_EQ(model->selectedSources().value(u"wp01"_s), u"ecmwf"_s);
    EXPECT_EQ(model->selectedCycloneIDText(), u"wp01"_s);
    // Asks for a new index, because the one taken earlier may no longer be valid after the list
    // has changed.
    EXPECT_TRUE(list.index(0).data(RadarCycloneListModel::SelectedRole).toBool());
    model->setShowCyclones(false);
    // There is no settling before this check, so the list has to empty itself within the setter's
    // call.
    EXPECT_EQ(list.rowCount(), 0);
}
