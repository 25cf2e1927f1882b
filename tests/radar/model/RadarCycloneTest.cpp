#include "RadarCyclone.h"
#include "RadarTestSupport.h"
#include "RadarViewModel.h"
#include "RadarRoutes.h"
#include "preferences/UserDefaults.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

RadarCyclonePoint at(const char *time, double lat, double lon, std::optional<const char *> category = std::nullopt)
{
    RadarCyclonePoint point;
    point.time = QString::fromLatin1(time);
    point.parsedDate = RadarCyclonePoint::parseTime(point.time);
    point.lat = lat;
    point.lon = lon;
    if (category)
        point.category = QString::fromLatin1(*category);
    return point;
}

double seconds(const char *time)
{
    return *RadarCyclonePoint::parseTime(QString::fromLatin1(time));
}

RadarCycloneForecast forecast(const char *source, const char *kind, QList<RadarCyclonePoint> points = {})
{
    return {QString::fromLatin1(source), u"label"_s, QString::fromLatin1(kind), std::move(points), std::nullopt};
}

QByteArray feedWith(const QByteArray &storm)
{
    return "{\"storms\":[" + storm + "]}";
}

} // namespace

// --- records --------------------------------------------------------------------------------------

TEST(RadarCyclones, TheStandinFeedDecodes)
{
    const QByteArray body = QJsonDocument(CycloneRoute::feed(QDateTime::fromString(u"2026-06-21T14:37:12Z"_s, Qt::ISODate)))
                                .toJson(QJsonDocument::Compact);
    Expected<RadarCyclonesResponse> feed = RadarCyclonesResponse::decode(body);
    ASSERT_TRUE(feed) << feed.error().message.toStdString();
    ASSERT_EQ(feed->storms.size(), 4);
    const RadarCyclone &depression = feed->storms[0];
    EXPECT_TRUE(depression.track.isEmpty());
    EXPECT_TRUE(depression.forecasts.isEmpty());
    EXPECT_FALSE(depression.trackSource);
    const RadarCyclone &hurricane = feed->storms[1];
    EXPECT_EQ(hurricane.current.category, u"C3"_s);
    EXPECT_EQ(hurricane.current.parsedDate, seconds("2026-06-21T14:00:00Z"));
    EXPECT_EQ(hurricane.track.size(), 12);
    ASSERT_EQ(hurricane.forecasts.size(), 2);
    EXPECT_EQ(hurricane.forecast(std::nullopt)->kind, u"official"_s);
    EXPECT_EQ(hurricane.forecasts[0].cone->polygons.size(), 2);
    EXPECT_EQ(hurricane.forecasts[1].cone->polygons[0].size(), 2) << "outer ring and hole";

    RadarCyclonesResponse::sortBySeverity(feed->storms);
    EXPECT_EQ(feed->storms[0].id, u"al082026"_s);
    EXPECT_EQ(feed->storms[3].id, u"al092026"_s);
}

TEST(RadarCyclones, DecodingRules)
{
    const QByteArray current = R"("current":{"time":"2026-06-21T14:00:00Z","lat":1,"lon":2})";
    const struct
    {
        const char *name;
        QByteArray storm;
        bool accepted;
    } rows[] = {
        {"minimal storm", "{\"id\":\"a\",\"name\":\"A\"," + current + "}", true},
        {"nulls for optional lists", "{\"id\":\"a\",\"name\":\"A\",\"track\":null,\"forecasts\":null,\"basin\":null," + current + "}", true},
        {"no current", R"({"id":"a","name":"A"})", false},
        {"id as number", "{\"id\":1,\"name\":\"A\"," + current + "}", false},
        {"basin as number", "{\"id\":\"a\",\"name\":\"A\",\"basin\":3," + current + "}", false},
        {"wind as text", R"({"id":"a","name":"A","current":{"time":"x","lat":1,"lon":2,"windKt":"90"}})", false},
        {"null lat", R"({"id":"a","name":"A","current":{"time":"x","lat":null,"lon":2}})", false},
        {"cone of another type", "{\"id\":\"a\",\"name\":\"A\"," + current
             + R"(,"forecasts":[{"source":"s","label":"l","kind":"k","cone":{"type":"Point","coordinates":[1,2]}}]})", true},
        {"polygon with text positions", "{\"id\":\"a\",\"name\":\"A\"," + current
             + R"(,"forecasts":[{"source":"s","label":"l","kind":"k","cone":{"type":"Polygon","coordinates":[[["a",1]]]}}]})", false},
        {"forecast without kind", "{\"id\":\"a\",\"name\":\"A\"," + current + R"(,"forecasts":[{"source":"s","label":"l"}]})", false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(RadarCyclonesResponse::decode(feedWith(row.storm)).hasValue(), row.accepted);
    }
    EXPECT_FALSE(RadarCyclonesResponse::decode("not json"));
    EXPECT_FALSE(RadarCyclonesResponse::decode(R"({"storms":{}})"));
}

TEST(RadarCyclones, TimesOfWholeSecondsOnly)
{
    const struct
    {
        const char *text;
        std::optional<double> parsed;
    } rows[] = {
        {"2026-06-21T14:00:00Z", 1782050400},
        {"2026-06-21T16:00:00+02:00", 1782050400},
        {"2026-06-21T09:30:00-04:30", 1782050400},
        {"2026-06-21T14:00:00.5Z", std::nullopt},
        {"2026-06-21T14:00:00", std::nullopt},
        {"2026-06-21 14:00:00Z", std::nullopt},
        {"2026-02-30T14:00:00Z", std::nullopt},
        {"2026-06-21T24:00:00Z", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(RadarCyclonePoint::parseTime(QString::fromLatin1(row.text)), row.parsed);
    }
    EXPECT_EQ(RadarCyclonePoint::formatTime(1782050400.9), u"2026-06-21T14:00:00Z"_s);
    const auto fractional = RadarCyclonePoint::fromJson(QJsonObject{{u"time"_s, u"2026-06-21T14:00:00.250Z"_s},
                                                                     {u"lat"_s, 1}, {u"lon"_s, 2}});
    ASSERT_TRUE(fractional);
    EXPECT_FALSE(fractional->parsedDate);
}

TEST(RadarCyclones, SeverityOrderIsStable)
{
    auto storm = [](const char *id, std::optional<const char *> category, std::optional<double> wind) {
        RadarCyclone s;
        s.id = QString::fromLatin1(id);
        s.current = at("2026-06-21T14:00:00Z", 0, 0, category);
        s.current.windKt = wind;
        return s;
    };
    QList<RadarCyclone> storms{storm("hu", "HU", 150), storm("td", "TD", 30), storm("ts1", "TS", 40),
                               storm("ts2", "TS", 40), storm("none", std::nullopt, std::nullopt),
                               storm("c5", "C5", std::nullopt)};
    RadarCyclonesResponse::sortBySeverity(storms);
    QStringList order;
    for (const RadarCyclone &s : storms)
        order << s.id;
    EXPECT_EQ(order, (QStringList{u"c5"_s, u"ts1"_s, u"ts2"_s, u"td"_s, u"hu"_s, u"none"_s}));
    EXPECT_EQ(storms[4].severityScore(), -850);
}

// --- tracks and cones -----------------------------------------------------------------------------

TEST(RadarCyclones, ForecastChoice)
{
    RadarCyclone storm;
    storm.forecasts = {forecast("a", "model"), forecast("b", "model")};
    EXPECT_EQ(storm.forecast(u"zz"_s)->source, u"a"_s);
    storm.forecasts.append(forecast("c", "official"));
    EXPECT_EQ(storm.forecast(std::nullopt)->source, u"c"_s);
    EXPECT_EQ(storm.forecast(u"b"_s)->source, u"b"_s);
    storm.forecasts.clear();
    EXPECT_EQ(storm.forecast(u"b"_s), nullptr);
}

TEST(RadarCyclones, TimelineTakesObservedBeforeAndForecastAfterTheCurrentPoint)
{
    RadarCyclone storm;
    storm.current = at("2026-06-21T12:00:00Z", 20, -60);
    storm.track = {at("2026-06-21T06:00:00Z", 18, -58), at("2026-06-21T13:00:00Z", 99, 0), at("2026-06-21T00:00:00Z", 16, -56),
                   at("bad", 98, 0)};
    storm.forecasts = {forecast("f", "official",
                                {at("2026-06-22T00:00:00Z", 24, -64), at("2026-06-21T11:00:00Z", 97, 0),
                                 at("2026-06-21T18:00:00Z", 22, -62), at("bad", 96, 0)})};
    QList<double> lats;
    for (const RadarCyclonePoint &p : storm.timeline(std::nullopt))
        lats << p.lat;
    EXPECT_EQ(lats, (QList<double>{16, 18, 20, 22, 24}));

    RadarCyclone undated = storm;
    undated.current.parsedDate.reset();
    EXPECT_EQ(undated.timeline(std::nullopt).size(), 1);
}

TEST(RadarCyclones, InterpolationAcrossTheDateLineAndMotion)
{
    RadarCyclonePoint a = at("2026-06-21T00:00:00Z", 10, 179, "TS");
    a.windKt = 40;
    a.pressure = 1000;
    RadarCyclonePoint b = at("2026-06-21T06:00:00Z", 12, -179, "C1");
    b.windKt = 70;
    const RadarCyclonePoint mid = a.interpolated(b, 0.5);
    EXPECT_EQ(std::fabs(mid.lon), 180);
    EXPECT_EQ(mid.lat, 11);
    EXPECT_EQ(mid.windKt, 55);
    EXPECT_EQ(mid.pressure, 1000);
    EXPECT_FALSE(mid.windKmh);
    EXPECT_EQ(mid.category, u"C1"_s);
    EXPECT_EQ(mid.time, u"2026-06-21T03:00:00Z"_s);
    EXPECT_EQ(mid.parsedDate, seconds("2026-06-21T03:00:00Z"));
    ASSERT_TRUE(mid.moveSpeedKt && mid.moveDirDeg);
    EXPECT_NEAR(*mid.moveDirDeg, 45, 3);
    EXPECT_NEAR(*mid.moveSpeedKt, 2.0 * 60 * std::sqrt(2.0) / 6, 3);

    EXPECT_EQ(a.interpolated(b, 0.25).category, u"TS"_s);
    EXPECT_EQ(a.interpolated(b, std::nan("")).lat, 10);
    EXPECT_EQ(a.interpolated(b, 7).lat, 12);
    const RadarCyclonePoint third = a.interpolated(b, 1.0 / 3);
    EXPECT_EQ(third.parsedDate, seconds("2026-06-21T00:00:00Z") + 7200.0);
}

TEST(RadarCyclones, PositionNowAndAlongATimeline)
{
    RadarCyclone storm;
    storm.current = at("2026-06-21T12:00:00Z", 20, -60);
    storm.forecasts = {forecast("f", "official",
                                {at("2026-06-21T11:00:00Z", 0, 0), at("2026-06-21T18:00:00Z", 26, -66)})};
    EXPECT_EQ(storm.currentPosition(std::nullopt, seconds("2026-06-21T11:00:00Z")), storm.current);
    EXPECT_EQ(storm.currentPosition(std::nullopt, seconds("2026-06-21T15:00:00Z")).lat, 23);
    EXPECT_EQ(storm.currentPosition(std::nullopt, seconds("2026-06-22T00:00:00Z")), storm.current);

    const QList<RadarCyclonePoint> line = storm.timeline(std::nullopt);
    EXPECT_EQ(storm.point(seconds("2026-06-21T10:00:00Z"), line), line.first());
    EXPECT_EQ(storm.point(seconds("2026-06-21T14:00:00Z"), line).lat, 22);
    EXPECT_EQ(storm.point(seconds("2026-06-23T00:00:00Z"), line), line.last());
    EXPECT_EQ(storm.point(0, {}), storm.current);
}

TEST(RadarCyclones, ConesBecomeMapPolygonsOnBothSidesOfTheDateLine)
{
    const auto square = [](double west, double east) {
        return QList<QList<double>>{{west, 10}, {east, 10}, {east, 20}, {west, 20}, {west, 10}};
    };
    RadarCycloneGeometry crossing{{{square(170, 190)}}};
    QList<MapPolygonPtr> polygons = crossing.mapPolygons();
    ASSERT_EQ(polygons.size(), 2);
    double maxLon = -1000;
    double minLon = 1000;
    for (const QGeoCoordinate &c : polygons[0]->coordinates())
        maxLon = std::max(maxLon, c.longitude());
    for (const QGeoCoordinate &c : polygons[1]->coordinates())
        minLon = std::min(minLon, c.longitude());
    EXPECT_EQ(maxLon, 180);
    EXPECT_EQ(minLon, -180);

    // Served the other way round the world (-190 … -170): the same two pieces.
    EXPECT_EQ((RadarCycloneGeometry{{{square(-190, -170)}}}.mapPolygons().size()), 2);
    // Written across the line with a jump (179 then -179): unwrapped, still one cone cut in two.
    EXPECT_EQ((RadarCycloneGeometry{{{{{175, 10}, {-175, 10}, {-175, 20}, {175, 20}}}}}.mapPolygons().size()), 2);

    RadarCycloneGeometry withHoles{{{square(0, 10), {{2, 12}, {3, 12}}, {{2, 12}, {3, 12}, {3, 13}}}}};
    polygons = withHoles.mapPolygons();
    ASSERT_EQ(polygons.size(), 1);
    EXPECT_EQ(polygons[0]->interiorPolygons().size(), 1) << "a hole of two points is dropped";
    EXPECT_TRUE((RadarCycloneGeometry{{{{{0, 0}, {1, 1}}}}}.mapPolygons().isEmpty()));
    EXPECT_TRUE((RadarCycloneGeometry{{{{}}}}.mapPolygons().isEmpty()));
    EXPECT_TRUE((RadarCycloneGeometry{{{{{0}, {1}, {2}}}}}.mapPolygons().isEmpty()));

    // A huge or broken longitude drops that cone at once instead of stepping for ever.
    const double nan = std::nan("");
    EXPECT_TRUE((RadarCycloneGeometry{{{{{1e300, 0}, {1e300 + 1e290, 5}, {0, 5}}}}}.mapPolygons().isEmpty()));
    EXPECT_TRUE((RadarCycloneGeometry{{{{{nan, 0}, {1, 5}, {0, 5}}}}}.mapPolygons().isEmpty()));
    EXPECT_TRUE((RadarCycloneGeometry{{{{{0, 0}, {1, nan}, {0, 5}}}}}.mapPolygons().isEmpty()));
    // Far out but representable: 360 × 500 east is the same place as 0.
    polygons = RadarCycloneGeometry{{{square(180000, 180010)}}}.mapPolygons();
    ASSERT_EQ(polygons.size(), 1);
    EXPECT_EQ(polygons[0]->coordinates().first().longitude(), 0);
}

// --- storm state of the view model ----------------------------------------------------------------

namespace {

class StormTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        clock.set(msOf("2026-06-21T14:37:12.000Z"));
        server = startStandin();
        server->setNow(QDateTime::fromString(u"2026-06-21T14:37:12Z"_s, Qt::ISODate));
        RadarViewModel::Environment env;
        env.settingsPreferences = &preferences;
        env.standardDefaults = &store;
        env.network = &network;
        env.hosts = RadarHosts{baseOf(*server), baseOf(*server), baseOf(*server)};
        env.scheduler = std::make_shared<FakeScheduler>();
        env.clock = clock.clock();
        model = std::make_unique<RadarViewModel>(env);
    }

    QTemporaryDir dir;
    UserDefaults store{dir.filePath(u"standard-defaults.json"_s)};
    MemoryPreferences preferences;
    QNetworkAccessManager network;
    ManualClock clock;
    std::unique_ptr<StandinServer> server;
    std::unique_ptr<RadarViewModel> model;
};

} // namespace

TEST_F(StormTest, LoadSortsAndSelectionSurvivesAReloadThatKeepsTheStorm)
{
    await(model->loadCyclones());
    ASSERT_EQ(model->cyclones().size(), 4);
    EXPECT_EQ(model->cycloneRevision(), 1);
    EXPECT_EQ(model->cyclones()[0].id, u"al082026"_s);
    model->selectCyclone(u"al082026"_s);
    model->seekStorm(seconds("2026-06-21T08:00:00Z"));
    await(model->loadCyclones());
    EXPECT_EQ(model->cycloneRevision(), 2);
    EXPECT_EQ(model->selectedCycloneID(), u"al082026"_s);
    EXPECT_EQ(model->stormTime(), seconds("2026-06-21T08:00:00Z"));

    // A reload without the storm clears the selection; failures change nothing.
    server->setOverride({u"/v1/cyclones"_s, 200, QByteArray(R"({"storms":[]})"), "application/json", 0, 1});
    await(model->loadCyclones());
    EXPECT_FALSE(model->selectedCycloneID());
    EXPECT_FALSE(model->stormTime());
    EXPECT_EQ(model->cycloneRevision(), 3);
    for (const StandinOverride &broken : {StandinOverride{u"/v1/cyclones"_s, 404, std::nullopt},
                                          StandinOverride{u"/v1/cyclones"_s, 200, QByteArray("not json")},
                                          StandinOverride{u"/v1/cyclones"_s, 200, feedWith(R"({"id":"x","name":"X"})")}}) {
        server->setOverride(broken);
        await(model->loadCyclones());
        EXPECT_EQ(model->cycloneRevision(), 3);
        EXPECT_TRUE(model->cyclones().isEmpty());
    }
}

TEST_F(StormTest, OfTwoOverlappingFeedLoadsTheLatestStartedWins)
{
    const QByteArray older = R"({"storms":[{"id":"old","name":"Old","current":{"time":"2026-06-21T14:00:00Z","lat":1,"lon":2}}]})";
    const QByteArray newer = R"({"storms":[{"id":"new","name":"New","current":{"time":"2026-06-21T14:00:00Z","lat":1,"lon":2}}]})";
    for (const bool newerAnswersFirst : {false, true}) {
        SCOPED_TRACE(newerAnswersFirst ? "newer answers first" : "older answers first");
        QSignalSpy received(server.get(), &StandinServer::requestReceived);
        server->setOverride({u"/v1/cyclones"_s, 200, older, "application/json", newerAnswersFirst ? 400 : 50, 1});
        auto first = model->loadCyclones();
        ASSERT_TRUE(received.wait(5000));
        server->setOverride({u"/v1/cyclones"_s, 200, newer, "application/json", newerAnswersFirst ? 0 : 300, 1});
        auto second = model->loadCyclones();
        await(std::move(second));
        await(std::move(first));
        ASSERT_EQ(model->cyclones().size(), 1);
        EXPECT_EQ(model->cyclones()[0].id, u"new"_s);
    }
    auto cancelled = model->loadCyclones();
    model->cancelCycloneLoad();
    const int revision = model->cycloneRevision();
    await(std::move(cancelled));
    EXPECT_EQ(model->cycloneRevision(), revision);
}

TEST_F(StormTest, SelectionSeekingAndPlayback)
{
    await(model->loadCyclones());
    const RadarCyclone hurricane = model->cyclones()[0];
    model->setSliderValue(3);
    model->setIsAnimating(true);
    model->selectCyclone(hurricane.id);
    EXPECT_FALSE(model->isAnimating());
    EXPECT_EQ(model->sliderValue(), model->nowIndex());
    const auto range = model->stormTimeRange();
    ASSERT_TRUE(range);
    EXPECT_EQ(range->first, seconds("2026-06-18T14:00:00Z"));
    EXPECT_EQ(range->second, seconds("2026-06-23T14:00:00Z"));

    // Live: the point follows the clock (14:37:12, between 14:00 and 20:00 of the official track).
    const auto live = model->currentStormPoint();
    ASSERT_TRUE(live);
    EXPECT_EQ(live->parsedDate, seconds("2026-06-21T14:37:12Z"));

    model->seekStorm(range->first + 3600);
    model->setStormPlaying(true);
    model->selectCyclone(hurricane.id); // the same storm again: nothing changes
    EXPECT_EQ(model->stormTime(), range->first + 3600);
    EXPECT_TRUE(model->stormPlaying());

    // The whole track plays in 8 s at 0.65 s a frame: 1 s moves an eighth of the range.
    model->seekStorm(range->first);
    model->advanceStormPlayback(1.0);
    EXPECT_DOUBLE_EQ(*model->stormTime(), range->first + (range->second - range->first) / 8);
    model->advanceStormPlayback(-5);
    EXPECT_DOUBLE_EQ(*model->stormTime(), range->first + (range->second - range->first) / 8);
    model->advanceStormPlayback(100);
    EXPECT_EQ(model->stormTime(), range->second);
    EXPECT_FALSE(model->stormPlaying());
    // Started at the end, playback begins again at the start.
    model->setStormPlaying(true);
    model->advanceStormPlayback(0);
    EXPECT_EQ(model->stormTime(), range->first);
    ASSERT_TRUE(model->stormCameraRequest());
    EXPECT_FALSE(model->stormCameraRequest()->animated);
    EXPECT_FALSE(model->stormCameraRequest()->zoom);

    // No movement at a speed that is not a positive number.
    model->setAnimationSpeed(0);
    model->advanceStormPlayback(1);
    EXPECT_EQ(model->stormTime(), range->first);

    model->clearCycloneSelection();
    EXPECT_FALSE(model->selectedCycloneID() || model->stormTime() || model->stormCameraRequest());
    EXPECT_FALSE(model->currentStormPoint());
}

TEST_F(StormTest, OpeningAStormAndTappingItsPoints)
{
    await(model->loadCyclones());
    const RadarCyclone hurricane = model->cyclones()[0];
    model->setSettingsOpened(RadarSettingsIdentifier::cyclones);
    model->openCyclone(hurricane);
    EXPECT_FALSE(model->settingsOpened());
    ASSERT_TRUE(model->stormCameraRequest());
    const RadarStormCameraRequest opened = *model->stormCameraRequest();
    EXPECT_EQ(opened.zoom, 5.0);
    EXPECT_TRUE(opened.animated);
    const RadarCyclonePoint now = hurricane.currentPosition(std::nullopt, model->now());
    EXPECT_EQ(opened.coordinate, QGeoCoordinate(now.lat, now.lon));

    model->selectTrackPoint(hurricane, hurricane.track[3], false);
    EXPECT_EQ(model->stormTime(), hurricane.track[3].parsedDate);
    EXPECT_EQ(model->stormCameraRequest()->coordinate, QGeoCoordinate(hurricane.track[3].lat, hurricane.track[3].lon));
    model->selectTrackPoint(hurricane, hurricane.current, true);
    EXPECT_TRUE(model->stormCameraRequest()->animated);
    EXPECT_NE(model->stormCameraRequest()->id, opened.id);
}

TEST_F(StormTest, SinglePointStormsHaveNoRangeAndTheCachesFollowTheRevision)
{
    await(model->loadCyclones());
    const QString depression = u"al092026"_s;
    model->selectCyclone(depression);
    EXPECT_EQ(model->selectedTrack().size(), 1);
    EXPECT_FALSE(model->stormTimeRange());
    model->setStormPlaying(true);
    model->advanceStormPlayback(1);
    EXPECT_FALSE(model->stormTime());
    EXPECT_EQ(model->currentStormPoint(), model->selectedCyclone()->current);

    // Same storm, source, revision and time: the cached point; a new revision recomputes.
    model->selectCyclone(u"al082026"_s);
    model->seekStorm(seconds("2026-06-20T01:00:00Z"));
    const auto first = model->currentStormPoint();
    QList<RadarCyclone> moved = model->cyclones();
    for (RadarCyclonePoint &p : moved[0].track)
        p.lat += 1;
    model->setCyclones(moved);
    const auto second = model->currentStormPoint();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(second->lat, first->lat + 1);
}
