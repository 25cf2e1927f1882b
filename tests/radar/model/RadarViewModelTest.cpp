#include "RadarTestSupport.h"
#include "RadarViewModel.h"
#include "preferences/UserDefaults.h"

#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// Googletest builds a new fixture for each test, so stored settings, scheduler time and server
// overrides don't carry over. Within one test they are shared by all models it makes, which the
// settings tests rely on.
class RadarViewModelTest : public ::testing::Test
{
public:
    // Server and model clock are put on the same instant, so that the frames the server offers and
    // the model's idea of the present agree.
    void SetUp() override
    {
        server = startStandin();
        server->setNow(QDateTime::fromString(u"2026-06-21T14:37:12Z"_s, Qt::ISODate));
        clock.set(msOf("2026-06-21T14:37:12.000Z"));
    }

    // Works only after SetUp, because it dereferences `server`. The environment holds plain
    // pointers to fixture members, so a model must not outlive the fixture; the tests keep theirs
    // in local variables.
    RadarViewModel::Environment environment()
    {
        RadarViewModel::Environment env;
        env.settingsPreferences = &preferences;
        env.standardDefaults = &store;
        env.network = &network;
        env.hosts = RadarHosts{baseOf(*server), baseOf(*server), baseOf(*server)};
        env.scheduler = scheduler;
        env.clock = clock.clock();
        return env;
    }

    std::unique_ptr<RadarViewModel> make() { return std::make_unique<RadarViewModel>(environment()); }

    /** A model whose every layer loads `times` with the forecast from `futureFrom` on. */
    std::unique_ptr<RadarViewModel> makeWithFrames(QList<qint64> times, int futureFrom)
    {
        RadarViewModel::Environment env = environment();
        // The factory ignores which layer is asked for and captures the times by value, so it
        // stays valid after this function returns.
        env.dataSourceFactory = [times, futureFrom](RadarLayersIdentifiers) {
            // The end of the range is exclusive: five frames with futureFrom 0 give {0, 5}, which
            // the model reports as slider range 0 to 4. A futureFrom equal to the count means no
            // forecast.
            return std::make_shared<ListSource>(times, IndexRange{futureFrom, int(times.size())});
        };
        auto model = std::make_unique<RadarViewModel>(env);
        // The load is finished before the model is handed out, so callers can use its timeline and
        // its first overlay at once.
        await(model->loadFrames());
        return model;
    }

    // Evenly spaced times, ten minutes apart unless told otherwise: six frames span 50 minutes,
    // well under the day from which day labels appear.
    static QList<qint64> frames(int count, qint64 stepMs = 600'000, qint64 first = 1'782'000'000'000)
    {
        QList<qint64> times;
        for (int i = 0; i < count; ++i)
            times.append(first + i * stepMs);
        return times;
    }

    QTemporaryDir dir;
    // The file lies inside `dir`, so `dir` has to be declared first: it is then built before the
    // store and removed after it.
    UserDefaults store{dir.filePath(u"standard-defaults.json"_s)};
    MemoryPreferences preferences;
    QNetworkAccessManager network;
    std::shared_ptr<FakeScheduler> scheduler = std::make_shared<FakeScheduler>();
    ManualClock clock;
    std::unique_ptr<StandinServer> server;
};

} // namespace

// --- state and persisted settings -----------------------------------------------------------------

TEST(RadarViewModelSpeed, SnapsToTheNearestStepWithTiesToTheLarger)
{
    // The limits are the midpoints between the steps 0.3, 0.65 and 1.0: 0.475 and 0.825, and both
    // go up. Values beyond the ends take the end step, so -1 gives 0.3 and 2 gives 1.0.
    const struct
    {
        double stored;
        double snapped;
    } rows[] = {{0.1, 0.3},  {0.3, 0.3},   {0.475, 0.65}, {0.5, 0.65}, {0.65, 0.65}, {0.8, 0.65},
                {0.825, 1.0}, {0.9, 1.0}, {1.0, 1.0},    {2.0, 1.0},  {-1.0, 0.3}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.stored);
        // Compared exactly, so the function has to return the step itself and not a sum that only
        // comes close to it.
        EXPECT_EQ(RadarViewModel::snappedSpeed(row.stored), row.snapped);
    }
}

// Three models follow one another on the same store, each destroyed before the settings for the
// next are written.
TEST_F(RadarViewModelTest, StartsFromStoredSettingsAndStoresThemBack)
{
    auto fresh = make();
    EXPECT_EQ(fresh->opacity(), 0.5);
    EXPECT_EQ(fresh->animationSpeed(), 0.65);
    EXPECT_EQ(fresh->mapAppearance(), u"auto"_s);
    EXPECT_TRUE(fresh->showCyclones());
    EXPECT_EQ(fresh->selectedRadarLayer(), RadarLayersIdentifiers::nowcast);
    // No setter has been called yet: building the model is enough to write the defaults to the
    // store.
    EXPECT_EQ(store.real(u"radar_opacity"_s), 0.5);
    EXPECT_EQ(store.string(u"radar_mapAppearance"_s), u"auto"_s);
    EXPECT_EQ(store.boolean(u"radar_showCyclones"_s), true);
    // Before a load there are no frames, and the slider range is a provisional 0 to 99.
    EXPECT_EQ(fresh->rangeInterval(), (RadarViewModel::SliderRange{0, 99}));
    EXPECT_FALSE(fresh->settingsOpened());
    fresh.reset();

    // 0.8 is 0.15 from 0.65 and 0.2 from 1.0, so it snaps down, and the snapped value replaces the
    // stored one.
    store.set(0.8, u"radar_animationSpeed"_s);
    store.set(u"0.9"_s, u"radar_opacity"_s); // a text: counts as absent
    store.set(u"uvIndex"_s, u"radar_selectedRadarLayer"_s);
    store.set(false, u"radar_showCyclones"_s);
    auto model = make();
    EXPECT_EQ(model->animationSpeed(), 0.65);
    EXPECT_EQ(store.real(u"radar_animationSpeed"_s), 0.65);
    EXPECT_EQ(model->opacity(), 0.5);
    EXPECT_EQ(model->selectedRadarLayer(), RadarLayersIdentifiers::uvIndex);
    EXPECT_FALSE(model->showCyclones());

    model->setSelectedRadarLayer(RadarLayersIdentifiers::temperature);
    EXPECT_EQ(store.string(u"radar_selectedRadarLayer"_s), u"temperature"_s);
    model->setOpacity(0.7);
    EXPECT_EQ(store.real(u"radar_opacity"_s), 0.7);
    // A NaN is refused and the last good opacity stays.
    model->setOpacity(std::nan(""));
    EXPECT_EQ(model->opacity(), 0.7);
    model.reset();

    // Layer names are matched with regard to case: "uvindex" is not "uvIndex", so the model falls
    // back to nowcast.
    store.set(u"uvindex"_s, u"radar_selectedRadarLayer"_s);
    EXPECT_EQ(make()->selectedRadarLayer(), RadarLayersIdentifiers::nowcast);
}

// Without a stored appearance, map types 1 and 2 become "satellite", while 0 or no type becomes
// "auto". A stored appearance wins over the map type, as the "dark" row shows.
TEST_F(RadarViewModelTest, FirstRunAppearanceFollowsTheEarlierMapType)
{
    const struct
    {
        std::optional<qint64> mapType;
        std::optional<const char *> stored;
        const char *expected;
    } rows[] = {
        {1, std::nullopt, "satellite"}, {2, std::nullopt, "satellite"}, {0, std::nullopt, "auto"},
        {std::nullopt, std::nullopt, "auto"}, {1, "dark", "dark"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.expected);
        // Both keys are cleared for each row, since the model of the row before has written its
        // appearance to the store and that would win over the map type.
        store.remove(u"radar_mapAppearance"_s);
        store.remove(u"radar_selectedMapLayer"_s);
        if (row.mapType)
            store.set(*row.mapType, u"radar_selectedMapLayer"_s);
        if (row.stored)
            store.set(QString::fromLatin1(*row.stored), u"radar_mapAppearance"_s);
        auto model = make();
        EXPECT_EQ(model->mapAppearance(), QString::fromLatin1(row.expected));
        // The derived appearance is stored too, so the next start reads it and no longer depends
        // on the map type.
        EXPECT_EQ(store.string(u"radar_mapAppearance"_s), QString::fromLatin1(row.expected));
    }
}

TEST_F(RadarViewModelTest, PanelsRememberThePreviousOne)
{
    auto model = make();
    model->setSettingsOpened(RadarSettingsIdentifier::layers);
    model->setSettingsOpened(RadarSettingsIdentifier::legend);
    EXPECT_EQ(model->previouslyOpenedPanel(), RadarSettingsIdentifier::layers);
    // Opening the panel that is already open is no change. If it counted as one, legend would
    // become its own predecessor and layers would be lost.
    model->setSettingsOpened(RadarSettingsIdentifier::legend);
    EXPECT_EQ(model->previouslyOpenedPanel(), RadarSettingsIdentifier::layers);
    // -1 is the number for "no panel". Closing counts as a change, so legend moves into the
    // previous place.
    model->setSettingsOpenedValue(-1);
    EXPECT_FALSE(model->settingsOpened());
    EXPECT_EQ(model->previouslyOpenedPanel(), RadarSettingsIdentifier::legend);
    EXPECT_EQ(model->settingsOpenedValue(), -1);
}

// Writes are not compared with the current list: two empty lists written over an empty one still
// give revision 2 and two signals.
TEST_F(RadarViewModelTest, EveryWriteOfTheStormsRaisesTheRevision)
{
    auto model = make();
    QSignalSpy changed(model.get(), &RadarViewModel::cyclonesChanged);
    model->setCyclones({});
    model->setCyclones({});
    EXPECT_EQ(model->cycloneRevision(), 2);
    EXPECT_EQ(changed.count(), 2);
}

// --- frame loading --------------------------------------------------------------------------------

TEST_F(RadarViewModelTest, NowcastLoadOverTheStandin)
{
    auto model = make();
    await(model->loadFrames());
    EXPECT_TRUE(model->isRadarPrepared());
    EXPECT_FALSE(model->loadError());
    EXPECT_EQ(model->numIndexes(), 16);
    // The present is the first forecast frame, so index 12 is also where the future interval
    // begins.
    EXPECT_EQ(model->nowIndex(), 12);
    EXPECT_EQ(model->rangeInterval(), (RadarViewModel::SliderRange{0, 15}));
    EXPECT_EQ(model->futureInterval(), (RadarViewModel::SliderRange{12, 15}));
    EXPECT_EQ(model->sliderValue(), 12);
    // The load builds an overlay for the present frame alone; the others wait for the slider, a
    // preload or ensureOverlay.
    EXPECT_EQ(model->overlays().keys(), QList<int>{12});
    ASSERT_EQ(model->legendLayers().size(), 1);
    EXPECT_EQ(model->legendLayers()[0].id, RadarLayersIdentifiers::nowcast);
    EXPECT_EQ(server->requests(u"/v1/maps/legend/radar"_s).size(), 1);
    // Frames span two hours: no day labels.
    EXPECT_TRUE(model->label().value().isEmpty());
    // In a label the key is the time and the value is the day, so a time is there even when the
    // day is left out.
    EXPECT_FALSE(model->label().key().isEmpty());
}

TEST_F(RadarViewModelTest, SatelliteLoadAsksForNoLegend)
{
    store.set(u"satellite"_s, u"radar_selectedRadarLayer"_s);
    auto model = make();
    await(model->loadFrames());
    EXPECT_EQ(model->numIndexes(), 8);
    // With no forecast the present is the last frame, index 7 of 8.
    EXPECT_EQ(model->nowIndex(), 7);
    EXPECT_FALSE(model->futureInterval());
    EXPECT_TRUE(model->legendLayers().isEmpty());
    // Looks through all requests and not for one legend path, so a legend asked for under another
    // layer's name would be caught too.
    for (const StandinRequest &request : server->requests())
        EXPECT_FALSE(request.path.startsWith(u"/v1/maps/legend"_s)) << request.path.toStdString();
}

TEST_F(RadarViewModelTest, MapTileLayerLoadsThirtyOneHours)
{
    store.set(u"temperature"_s, u"radar_selectedRadarLayer"_s);
    auto model = make();
    await(model->loadFrames());
    EXPECT_EQ(model->numIndexes(), 31);
    EXPECT_EQ(model->nowIndex(), 6);
    // Both ends are inclusive: the present frame at 6 and the 24 hours after it, up to 30.
    EXPECT_EQ(model->futureInterval(), (RadarViewModel::SliderRange{6, 30}));
    // 30 hours: day labels.
    EXPECT_FALSE(model->labels().value(0, {QString(), QString()}).value().isEmpty());
    ASSERT_EQ(model->legendLayers().size(), 1);
    EXPECT_EQ(server->requests(u"/v1/maps/legend/2mtemperature"_s).size(), 1);
    // The first three arguments must reach the path in the order given; swapping two of them would
    // still yield a well-formed URL but another tile.
    EXPECT_TRUE(model->dataSource()->tileURL(17, 11, 5, 6).contains(u"/2mtemperature/17/11/5/"_s));
}

TEST_F(RadarViewModelTest, TimelineEdgeCases)
{
    // Two rules are covered. The present is the first forecast frame, or the last frame if
    // futureFrom is at or past the end: three frames with futureFrom 9 give index 2 and no future
    // interval. Day labels start at a span of exactly 24 hours, 86'400'000 ms, and are missing one
    // millisecond below it.
    const struct
    {
        const char *name;
        QList<qint64> times;
        int futureFrom;
        double nowIndex;
        std::optional<RadarViewModel::SliderRange> future;
        bool dayLabels;
    } rows[] = {
        {"empty forecast", frames(5), 5, 4, std::nullopt, false},
        {"forecast from the start", frames(5), 0, 0, RadarViewModel::SliderRange{0, 4}, false},
        {"one frame", frames(1), 1, 0, std::nullopt, false},
        {"exactly a day", {0, 86'400'000}, 2, 1, std::nullopt, true},
        {"a day less a millisecond", {0, 86'399'999}, 2, 1, std::nullopt, false},
        {"forecast beyond the list", frames(3), 9, 2, std::nullopt, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto model = makeWithFrames(row.times, row.futureFrom);
        EXPECT_TRUE(model->isRadarPrepared());
        EXPECT_EQ(model->numIndexes(), row.times.size());
        EXPECT_EQ(model->nowIndex(), row.nowIndex);
        EXPECT_EQ(model->sliderValue(), row.nowIndex);
        EXPECT_EQ(model->futureInterval(), row.future);
        EXPECT_EQ(!model->labels().value(0, {QString(), QString()}).value().isEmpty(), row.dayLabels);
    }
}

TEST_F(RadarViewModelTest, TimeLabelsFollowTheHourFormatInLowerCase)
{
    // The pattern's `a` yields a day-period mark whose case depends on the formatter; the model
    // has to bring it to lower case itself.
    preferences.set(u"h:mm a"_s, u"hourFormat"_s);
    // 15:05 UTC; the tests run in UTC.
    auto model = makeWithFrames({msOf("2026-06-21T15:05:00.000Z"), msOf("2026-06-21T15:15:00.000Z")}, 2);
    EXPECT_EQ(model->labels().value(0, {QString(), QString()}).key(), u"3:05 pm"_s);
    // `label()` belongs to the slider's frame. With futureFrom 2 on two frames there is no
    // forecast, so the slider starts on the last one, 15:15.
    EXPECT_EQ(model->label().key(), u"3:15 pm"_s);
    // With the preference gone, the next model falls back to the 24-hour form.
    preferences.texts.clear();
    auto plain = makeWithFrames({msOf("2026-06-21T15:05:00.000Z"), msOf("2026-06-22T15:05:00.000Z")}, 2);
    EXPECT_EQ(plain->labels().value(0, {QString(), QString()}).key(), u"15:05"_s);
    // The frames are a day apart, so day labels appear. Lower case applies to the time only: the
    // day keeps its capital.
    EXPECT_EQ(plain->labels().value(1, {QString(), QString()}).value(), u"Mon, 22"_s);
}

// A valid index without frames, an HTTP error and a body that isn't JSON all end in the same
// message, with nothing prepared and no overlay.
TEST_F(RadarViewModelTest, FailedLoadsShowTheLoadErrorAndCancelledOnesNothing)
{
    const struct
    {
        const char *name;
        StandinOverride override;
    } rows[] = {
        {"no frames", {u"/v1/radar/weather-maps.json"_s, 200, QByteArray(R"({"radar":{"past":[],"nowcast":[]}})")}},
        {"server error", {u"/v1/radar/weather-maps.json"_s, 500, std::nullopt}},
        {"not an index", {u"/v1/radar/weather-maps.json"_s, 200, QByteArray("<html>")}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        server->setOverride(row.override);
        auto model = make();
        // A failed load still finishes normally; the outcome is read from `loadError()`.
        await(model->loadFrames());
        EXPECT_EQ(model->loadError(), qtTrId("radar_load_error"));
        EXPECT_FALSE(model->isRadarPrepared());
        EXPECT_TRUE(model->overlays().isEmpty());
    }

    // The last value delays the answer, so the cancel below falls while the request is under way.
    // The answer itself is a 500, which would set the error if the cancelled load still reported
    // it.
    server->setOverride({u"/v1/radar/weather-maps.json"_s, 500, std::nullopt, "application/json", 200});
    auto model = make();
    auto load = model->loadFrames();
    model->cancelLoad();
    // A cancelled load has to finish as well, or this wait would not end normally.
    await(std::move(load));
    EXPECT_FALSE(model->loadError());
    EXPECT_FALSE(model->isRadarPrepared());
}

TEST_F(RadarViewModelTest, OfTwoOverlappingLoadsTheNewerOneWinsInBothOrders)
{
    for (const bool newerAnswersFirst : {false, true}) {
        SCOPED_TRACE(newerAnswersFirst ? "newer answers first" : "older answers first");
        server->clearOverrides();
        // The delays decide who finishes first. The older load waits for the nowcast index, 400 or
        // 50; the newer one waits for the temperature legend, 0 or 300. So the newer is done first
        // with 0 against 400, and last with 300 against 50.
        server->setOverride({u"/v1/radar/weather-maps.json"_s, 200, std::nullopt, "application/json",
                             newerAnswersFirst ? 400 : 50});
        server->setOverride({u"/v1/maps/legend/radar"_s, 200, std::nullopt, "application/json", 0});
        server->setOverride({u"/v1/maps/legend/2mtemperature"_s, 200, std::nullopt, "application/json",
                             newerAnswersFirst ? 0 : 300});
        auto model = make();
        auto older = model->loadFrames();
        // The layer changes between the two calls, so the results can be told apart: 16 frames for
        // nowcast, 31 for temperature.
        model->setSelectedRadarLayer(RadarLayersIdentifiers::temperature);
        auto newer = model->loadFrames();
        await(std::move(newer));
        // The older load is awaited too, so that its late answer has had its chance to overwrite
        // the newer result before the checks.
        await(std::move(older));
        EXPECT_EQ(model->numIndexes(), 31);
        EXPECT_EQ(model->nowIndex(), 6);
        EXPECT_TRUE(model->isRadarPrepared());
        ASSERT_EQ(model->legendLayers().size(), 1);
        EXPECT_EQ(model->legendLayers()[0].id, RadarLayersIdentifiers::temperature);
        EXPECT_EQ(model->overlays().keys(), QList<int>{6});
        // An index alone would not prove it: the overlay must also draw from the source the model
        // uses now.
        EXPECT_EQ(model->overlays().value(6)->dataSource(), model->dataSource());
    }
}

TEST_F(RadarViewModelTest, NoOverlayIsBuiltWhileANewFrameListIsLoading)
{
    auto model = make();
    await(model->loadFrames());
    ASSERT_EQ(model->numIndexes(), 16);
    // The delay keeps the satellite load open while the slider is moved below.
    server->setOverride({u"/v1/satellite/weather-maps.json"_s, 200, std::nullopt, "application/json", 200});
    model->setSelectedRadarLayer(RadarLayersIdentifiers::satellite);
    auto load = model->loadFrames();
    // A storm picked meanwhile moves the slider; the new source has no frame 12 to show.
    model->setSliderValue(14);
    EXPECT_TRUE(model->overlays().isEmpty());
    await(std::move(load));
    // The satellite list has 8 frames, so the slider leaves 14 and goes to the present frame, 7.
    EXPECT_EQ(model->overlays().keys(), QList<int>{7});
}

// --- timeline, renderers, preloading --------------------------------------------------------------

TEST_F(RadarViewModelTest, WaitingFramesAndPreloadOrder)
{
    auto ten = makeWithFrames(frames(10), 10);
    ten->setSliderValue(8);
    ten->updateWaitingFrames();
    // The five frames after the shown one, wrapping at the end: from 8 come 9, 0, 1, 2, 3.
    EXPECT_EQ(ten->waitingForFrames(), (QSet<int>{9, 0, 1, 2, 3}));
    EXPECT_TRUE(ten->isPreloadingLayers());

    // The present frame (9) and the shown one (8) have overlays; the rest come one every 50 ms
    // in the order 8, 9, 0, 1, … 7, skipping those that exist.
    QList<int> built;
    QSet<int> known(ten->overlays().keyBegin(), ten->overlays().keyEnd());
    EXPECT_EQ(known, (QSet<int>{8, 9}));
    // The signal doesn't say which overlay is new, so the handler compares the keys with those
    // already known and notes new ones in order.
    QObject::connect(ten.get(), &RadarViewModel::overlaysChanged, ten.get(), [&] {
        for (int key : ten->overlays().keys()) {
            if (!known.contains(key)) {
                known.insert(key);
                built.append(key);
            }
        }
    });
    // Playback is switched on first, because a preload lasts only as long as the animation.
    ten->setIsAnimating(true);
    ten->preloadFrames();
    // A skipped frame still uses up its turn: 8 falls at 0 ms and 9 at 50 ms, both present
    // already, so the first new overlay, 0, comes at 100 ms.
    scheduler->runDue();
    scheduler->advance(50);
    EXPECT_TRUE(built.isEmpty());
    scheduler->advance(50);
    EXPECT_EQ(built, (QList<int>{0}));
    scheduler->advance(49);
    EXPECT_EQ(built, (QList<int>{0}));
    scheduler->advance(1);
    EXPECT_EQ(built, (QList<int>{0, 1}));
    // The six frames left need 300 ms. The remaining 200 ms show that the walk ends after one
    // round.
    scheduler->advance(50 * 10);
    EXPECT_EQ(built, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));

    auto three = makeWithFrames(frames(3), 3);
    three->setSliderValue(1);
    three->updateWaitingFrames();
    // With fewer than six frames the window wraps onto the shown frame itself, and the set holds
    // each index once.
    EXPECT_EQ(three->waitingForFrames(), (QSet<int>{2, 0, 1}));
    // A slider value below the range must not produce negative indexes.
    three->setSliderValue(-7);
    three->updateWaitingFrames();
    EXPECT_EQ(three->waitingForFrames(), (QSet<int>{0, 1, 2}));
    three->setSliderValue(2);
    three->advanceFrame();
    EXPECT_EQ(three->sliderValue(), 0);
}

TEST_F(RadarViewModelTest, StoppingPlaybackOrResettingEndsThePreload)
{
    auto model = makeWithFrames(frames(10), 10);
    model->setIsAnimating(true);
    model->preloadFrames();
    scheduler->advance(100);
    // The count is taken in the middle of the preload. The 1000 ms after the stop would be enough
    // for all ten frames at 50 ms each, so an unchanged count shows that the timer work has ended.
    const int built = int(model->overlays().size());
    model->setIsAnimating(false);
    scheduler->advance(1000);
    EXPECT_EQ(model->overlays().size(), built);
    EXPECT_FALSE(model->isPreloading());
}

TEST_F(RadarViewModelTest, RenderersShowOnlyTheShownLoadedFrame)
{
    auto model = makeWithFrames(frames(6), 6);
    model->setSliderValue(2);
    // Builds the overlay for frame 3 without moving the slider, which gives one shown and one
    // hidden frame.
    model->ensureOverlay(3);
    const RadarTileOverlayPtr shown = model->overlays().value(2);
    const RadarTileOverlayPtr other = model->overlays().value(3);
    ASSERT_TRUE(shown && other);
    const auto shownRenderer = model->renderer(shown);
    const auto otherRenderer = model->renderer(other);
    EXPECT_EQ(shownRenderer->alpha(), 0) << "not loaded yet";
    EXPECT_EQ(otherRenderer->alpha(), 0);

    shown->start(2);
    // The fallback is true, so a missing entry fails the check: starting has to record the frame
    // as not loaded.
    EXPECT_EQ(model->preloadedLayers().value(2, true), false);
    shown->end(2);
    // Alpha rises to the model's opacity, 0.5 by default, once the frame is both shown and loaded.
    // Frame 3 below is loaded but not shown and stays at 0.
    EXPECT_EQ(shownRenderer->alpha(), 0.5);
    other->end(3);
    EXPECT_EQ(otherRenderer->alpha(), 0);

    // Changes the alpha of the shown renderer but not the model's opacity: the next frame shown
    // below gets 0.5 again, not 0.8.
    model->applyOpacity(0.8);
    EXPECT_EQ(shownRenderer->alpha(), 0.8);
    model->setSliderValue(3);
    EXPECT_EQ(shownRenderer->alpha(), 0);
    EXPECT_EQ(otherRenderer->alpha(), 0.5);

    // The same rounded value again builds nothing and changes no alpha.
    otherRenderer->setAlpha(0.25);
    const int overlays = int(model->overlays().size());
    // 3.2 rounds to frame 3, which is already shown. The 0.25 set by hand would be overwritten if
    // the renderers were updated again.
    model->setSliderValue(3.2);
    EXPECT_EQ(otherRenderer->alpha(), 0.25);
    EXPECT_EQ(model->overlays().size(), overlays);
    model->setSliderValue(std::numeric_limits<double>::infinity());
    // An infinite value is refused. The slider keeps the raw 3.2, as rounding serves only to pick
    // the frame.
    EXPECT_EQ(model->sliderValue(), 3.2);
}

TEST_F(RadarViewModelTest, OverlaysOfAnOlderFrameSetChangeNothing)
{
    auto model = makeWithFrames(frames(6), 6);
    const RadarTileOverlayPtr old = model->overlays().value(5);
    ASSERT_TRUE(old);
    const auto oldRenderer = model->renderer(old);
    // Stops the old overlays and drops them from the model; `old` keeps this one alive so it can
    // still send events.
    model->resetOverlays();
    EXPECT_TRUE(old->stopped());
    // The new overlay has the same index 5, so events can't be told apart by index alone.
    model->ensureOverlay(5);
    const auto current = model->renderer(model->overlays().value(5));
    model->overlays().value(5)->end(5);
    EXPECT_EQ(current->alpha(), 0.5);

    // Had the old overlay's start been accepted, frame 5 would count as not loaded and the current
    // renderer could go dark.
    old->start(5);
    old->end(5);
    EXPECT_TRUE(model->preloadedLayers().value(5));
    EXPECT_EQ(current->alpha(), 0.5);
    // A renderer asked late for the old overlay neither replaces the current one nor shows.
    const auto late = model->renderer(old);
    EXPECT_EQ(late->alpha(), 0);
    EXPECT_EQ(model->renderers().value(5), current);
}
