// The home content's state over fakes: which triggers refresh which place and reload the widgets,
// the open count and its review requests, the per-column sheet handles and the scroll carrying.
#include "AppFakes.h"

#include "TempGroupDir.h"
#include "data/AQIRepository.h"
#include "data/WeatherRepository.h"
#include "home/HomeContentState.h"
#include "preferences/SettingsPreferencesImpl.h"
#include "preferences/UserDefaults.h"
#include "storage/LocationDatabase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSignalSpy>
#include <QTest>

namespace {

/** Answers every forecast request with an error at once and remembers the latitudes asked for. */
class CountingWeather : public WeatherRepository
{
public:
    // Serves as a refresh counter and as a record of which place was meant, since the tests give
    // their places different latitudes.
    QList<double> latitudes;
    QCoro::Task<Expected<Forecast>> getWeatherData(double latitude, double, QString, QString, QString, qint64) override
    {
        // Noted before the error is returned, so a refresh counts although none ever succeeds.
        latitudes.append(latitude);
        co_return DataError::network(QStringLiteral("offline"));
    }
};

class NoAirQuality : public AQIRepository
{
public:
    QCoro::Task<Expected<AQI>> getAQI(Location) override { co_return DataError::network(QStringLiteral("offline")); }
};

// The id decides what kind of place this is: tests pass positive ids for saved places, and the
// special Location ids for the device position or a place not stored yet. Longitude is fixed
// because latitude alone tells the places apart.
Location saved(int id, double latitude)
{
    Location l;
    l.id = id;
    l.latitude = latitude;
    l.longitude = 1;
    l.title = QStringLiteral("Saved");
    return l;
}

// Runs the state object on fakes and turns its platform effects into counters. The constructor
// body runs after all members exist, so the hooks may capture this.
struct Fixture
{
    Fixture()
    {
        // Two separate files: the suite holds the user's preferences, while the standard one holds
        // the open count that a test reads back.
        suite = std::make_shared<UserDefaults>(QDir(group.path()).filePath(QStringLiteral("suite.json")));
        standard = std::make_unique<UserDefaults>(QDir(group.path()).filePath(QStringLiteral("standard.json")));
        preferences = std::make_unique<SettingsPreferencesImpl>(suite);
        HomeContentState::Platform platform;
        platform.reloadWidgetTimelines = [this] { ++reloads; };
        platform.requestReview = [this] {
            ++reviews;
            return true;
        };
        platform.standardDefaults = standard.get();
        // Read at the time of the call and not copied, so a test can set previews after the
        // fixture has been built.
        platform.previewsFlag = [this] { return previews; };
        state = std::make_unique<HomeContentState>(new HomeViewModel(preferences.get(), &weather, &airQuality),
                                                   std::move(platform));
        state->setLocationProvider(places.provider.get());
    }

    /** Lets queued tasks and immediate coroutines finish. */
    void settle()
    {
        // Work queued in one round may post more, which a later round picks up. No real time is
        // waited for, so this suits the immediate fakes but not a running timer.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    // Must stay ahead of places: the provider's saved-places store is created in the current group
    // directory, which this member sets up.
    TempGroupDir group;
    TestProvider places{LocationAuthorizationStatus::AuthorizedWhenInUse};
    CountingWeather weather;
    NoAirQuality airQuality;
    std::shared_ptr<UserDefaults> suite;
    std::unique_ptr<UserDefaults> standard;
    std::unique_ptr<SettingsPreferencesImpl> preferences;
    std::unique_ptr<HomeContentState> state;
    int reloads = 0;
    int reviews = 0;
    QByteArray previews;
};

} // namespace

TEST(HomeContent, TheScenePhaseRefreshesOnlyWhileActiveOrUnderPreviews)
{
    // The flag has to be exactly "1" to stand in for an active scene: "true" gives no refresh.
    // Both conditions together still give one refresh and not two.
    const struct
    {
        const char *name;
        bool active;
        QByteArray previews;
        int refreshes;
    } rows[] = {
        {"active", true, "", 1}, {"inactive", false, "", 0}, {"inactive under previews", false, "1", 1},
        {"inactive, previews not exactly 1", false, "true", 0}, {"active under previews", true, "1", 1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Fixture f;
        // A saved place starts no refresh by being set, so what is counted below comes from the
        // scene phase.
        f.places.provider->setCurrentLocation(saved(3, 10));
        f.previews = row.previews;
        f.state->scenePhaseChanged(row.active);
        f.settle();
        EXPECT_EQ(f.weather.latitudes.size(), row.refreshes);
        // Every completed refresh reloads the widgets, also when it ended in the error card.
        EXPECT_EQ(f.reloads, row.refreshes);
    }
}

// Walks through three calls of refreshCurrentLocation. Each loads the place that was current when
// it began and then consults the saved places, so a newly selected place is adopted by one call
// and loaded by the next.
TEST(HomeContent, RefreshingTheCurrentPlaceStillConsultsTheSavedPlaces)
{
    Fixture f;
    auto database = LocationDatabase::create();
    ASSERT_NE(database, nullptr);

    // Only the device-position row before its first fix: nothing to load, a position is asked for.
    const int before = f.places.source->requests;
    QCoro::waitFor(f.state->refreshCurrentLocation());
    f.settle();
    EXPECT_TRUE(f.weather.latitudes.isEmpty());
    EXPECT_EQ(f.reloads, 0);
    // Compared with the count taken before, because building the fixture may already have asked
    // for a position.
    EXPECT_EQ(f.places.source->requests, before + 1);

    // A saved place selected: it becomes current (a saved place starts no refresh by itself).
    database->insertSelectedLocation(saved(Location::notStoredId, 20));
    const std::optional<Location> stored = database->selectedLocation();
    ASSERT_TRUE(stored && stored->id > 0);
    // There is no current place when this call begins, so it adopts the stored one and loads
    // nothing.
    QCoro::waitFor(f.state->refreshCurrentLocation());
    ASSERT_TRUE(f.places.provider->currentLocation());
    EXPECT_EQ(f.places.provider->currentLocation()->id, stored->id);
    f.settle();
    EXPECT_TRUE(f.weather.latitudes.isEmpty());

    // With that current place: refreshed, then the saved places are consulted again.
    QCoro::waitFor(f.state->refreshCurrentLocation());
    // Exactly one request, for latitude 20: consulting the saved places afterwards must not load
    // the same place again.
    EXPECT_EQ(f.weather.latitudes, QList<double>{20});
    EXPECT_EQ(f.reloads, 1);
}

TEST(HomeContent, ANewDevicePositionRefreshesAndASavedPlaceDoesNot)
{
    Fixture f;
    f.places.provider->setCurrentLocation(saved(4, 30));
    f.settle();
    EXPECT_TRUE(f.weather.latitudes.isEmpty());
    // The device position has moved, so its forecast is loaded without anyone asking. The saved
    // place above had to wait for a trigger.
    f.places.provider->setCurrentLocation(saved(Location::devicePositionId, 40));
    f.settle();
    EXPECT_EQ(f.weather.latitudes, QList<double>{40});
    f.places.provider->setCurrentLocation(std::nullopt);
    f.settle();
    // Still 1 from the step before: clearing the place adds no request.
    EXPECT_EQ(f.weather.latitudes.size(), 1);
}

TEST(HomeContent, TheLoadingFlagRefreshesASavedPlaceAndIsLoweredAfterwards)
{
    // Raising the flag loads a saved place directly. For the device position with nothing selected
    // it asks for a new fix instead, and as the fake source never delivers one, no forecast
    // follows.
    const struct
    {
        const char *name;
        std::optional<Location> current;
        int refreshes;
        int positionRequests; // -1: not looked at
    } rows[] = {
        {"no place", std::nullopt, 0, -1},
        {"a saved place", saved(5, 50), 1, 0},
        {"the device position, nothing selected", saved(Location::devicePositionId, 60), 0, 1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Fixture f;
        if (row.current)
            f.places.provider->setCurrentLocation(row.current);
        f.settle();
        // Setting the device position starts a refresh of its own. It is allowed to finish and is
        // then forgotten, so that only the effect of the flag is counted.
        f.weather.latitudes.clear();
        const int before = f.places.source->requests;
        f.state->weatherAnimationState()->setIsLoading(true);
        f.settle();
        // Holds in every row, also with no place at all; otherwise the loading animation would
        // stay on with nothing left to end it.
        EXPECT_FALSE(f.state->weatherAnimationState()->isLoading());
        EXPECT_EQ(f.weather.latitudes.size(), row.refreshes);
        if (row.positionRequests >= 0)
            EXPECT_EQ(f.places.source->requests - before, row.positionRequests);
    }
}

TEST(HomeContent, ClosingASheetRefreshesTheCurrentPlaceAndClosingACoverDoesNot)
{
    Fixture f;
    f.places.provider->setCurrentLocation(saved(3, 10));
    f.settle();
    f.state->primarySheetBinding()->open(SheetSections::Alerts);
    f.settle();
    EXPECT_TRUE(f.weather.latitudes.isEmpty()); // opening starts nothing
    // Closed through the shared presentation and not through the column that opened it; the
    // refresh follows all the same.
    f.state->sheetPresentation()->close();
    f.settle();
    EXPECT_EQ(f.weather.latitudes, QList<double>{10});
    EXPECT_EQ(f.reloads, 1);

    // From here on settings opens as a full-screen cover, while the city manager further down is
    // still a sheet.
    f.state->setIsDuoInnerDisplay(true);
    f.state->primarySheetBinding()->open(SheetSections::Settings);
    EXPECT_EQ(f.state->fullScreenDestination(), SheetSections::Settings);
    f.state->fullScreenPresentation()->close();
    f.settle();
    // The count stays at the 1 from the sheet, so closing the cover started nothing.
    EXPECT_EQ(f.weather.latitudes.size(), 1);

    // The place cleared between the close and its task: nothing.
    f.state->primarySheetBinding()->open(SheetSections::CityManager);
    f.state->sheetPresentation()->close();
    // Runs before the event loop gets its turn, so the refresh queued by the close finds no place
    // and must cope with that.
    f.places.provider->setCurrentLocation(std::nullopt);
    f.settle();
    EXPECT_EQ(f.weather.latitudes.size(), 1);
}

TEST(HomeContent, EachColumnsHandleReadsItsOwnSheetAndInnerDisplaysCoverSettingsAndRadar)
{
    // A column's handle reads the open sheet only if that column opened it, and None otherwise. A
    // cover is seen through neither handle. On an inner display settings and radar move from sheet
    // to cover; the other sections asked for here do not.
    const struct
    {
        const char *name;
        bool inner;
        HomeScrollColumn column;
        SheetSections::Section asked;
        SheetSections::Section sheet, cover, primaryReads, secondaryReads;
    } rows[] = {
        {"alerts from the first column", false, HomeScrollColumn::Primary, SheetSections::Alerts, SheetSections::Alerts,
         SheetSections::None, SheetSections::Alerts, SheetSections::None},
        {"settings from the second column", false, HomeScrollColumn::Secondary, SheetSections::Settings,
         SheetSections::Settings, SheetSections::None, SheetSections::None, SheetSections::Settings},
        {"settings on an inner display", true, HomeScrollColumn::Primary, SheetSections::Settings, SheetSections::None,
         SheetSections::Settings, SheetSections::None, SheetSections::None},
        {"radar on an inner display", true, HomeScrollColumn::Secondary, SheetSections::Radar, SheetSections::None,
         SheetSections::Radar, SheetSections::None, SheetSections::None},
        {"alerts on an inner display stay a sheet", true, HomeScrollColumn::Secondary, SheetSections::Alerts,
         SheetSections::Alerts, SheetSections::None, SheetSections::None, SheetSections::Alerts},
        {"the city manager on an inner display stays a sheet", true, HomeScrollColumn::Primary,
         SheetSections::CityManager, SheetSections::CityManager, SheetSections::None, SheetSections::CityManager,
         SheetSections::None},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Fixture f;
        f.state->setIsDuoInnerDisplay(row.inner);
        f.state->sheetBinding(row.column)->setValue(row.asked);
        EXPECT_EQ(f.state->sheetOpened(), row.sheet);
        EXPECT_EQ(f.state->fullScreenDestination(), row.cover);
        EXPECT_EQ(f.state->primarySheetBinding()->value(), row.primaryReads);
        EXPECT_EQ(f.state->secondarySheetBinding()->value(), row.secondaryReads);
        // The asking column is remembered even when the request ended up as a cover.
        EXPECT_EQ(f.state->sheetColumn(), row.column);
        // None through a column closes the sheet only, never a cover.
        f.state->sheetBinding(row.column)->close();
        EXPECT_EQ(f.state->sheetOpened(), SheetSections::None);
        // The rows with a cover show the point: the handle's close has no sheet to act on and must
        // leave the cover standing.
        EXPECT_EQ(f.state->fullScreenDestination(), row.cover);
    }
}

TEST(HomeContent, TheOpenCountAsksForAReviewAtOneAndEveryFourth)
{
    Fixture f;
    const QString key = QStringLiteral("appOpens");
    // Running totals after each open. The decision rests on the count found before the open is
    // added: 0 asks for nothing, 1 asks on the second open, 4 on the fifth and 8 on the ninth.
    // Zero is a multiple of four too, yet the very first open stays quiet.
    const int expectedReviews[] = {0, 1, 1, 1, 2, 2, 2, 2, 3};
    for (int open = 0; open < 9; ++open) {
        SCOPED_TRACE(open + 1);
        f.state->appear();
        // One call of appear adds exactly one to the stored count.
        EXPECT_EQ(f.standard->int64(key), std::optional<qint64>(open + 1));
        EXPECT_EQ(f.reviews, expectedReviews[open]);
    }
    EXPECT_TRUE(f.state->visibleOnStart());
    // At the largest count it is no longer increased.
    f.standard->set(std::numeric_limits<qint64>::max(), key);
    // Adding one to the largest 64-bit value would overflow, so the count has to stay where it is.
    f.state->recordAppOpen();
    EXPECT_EQ(f.standard->int64(key), std::optional<qint64>(std::numeric_limits<qint64>::max()));
}

// The argument of carryScrollPosition is true for a change to one column and false for a change to
// two. In reports a column of -1 means the single-column layout, and a section of -1 means that no
// card is in view.
TEST(HomeContent, TheCardInViewIsCarriedAcrossLayouts)
{
    constexpr int today = int(HomeSectionId::todaySection), daily = int(HomeSectionId::dailySection),
                  alerts = int(HomeSectionId::severAlerts);
    Fixture f;
    // One to two columns with nothing recorded: nothing changes.
    f.state->carryScrollPosition(false);
    EXPECT_EQ(f.state->primaryScrollSection(), -1);
    EXPECT_EQ(f.state->activeScrollColumn(), HomeScrollColumn::Primary);

    // An empty report keeps the recorded card.
    f.state->reportScrollSection(-1, daily);
    // If this were stored, a layout that briefly shows no card would wipe the position before it
    // could be carried over.
    f.state->reportScrollSection(-1, -1);
    EXPECT_EQ(f.state->compactScrollSection(), daily);

    // To two columns: a daily card belongs to the second column, which becomes active.
    f.state->carryScrollPosition(false);
    // The target column follows from the card itself, not from the column that was active, which
    // was the first one until now.
    EXPECT_EQ(f.state->secondaryScrollSection(), daily);
    EXPECT_EQ(f.state->activeScrollColumn(), HomeScrollColumn::Secondary);

    // Back to one with the active (second) column's card.
    f.state->reportScrollSection(HomeScrollColumn::Secondary, int(HomeSectionId::weatherProvider));
    // The second column became active in the step above, so its latest card, and not the older
    // daily one, is what the single column receives.
    f.state->carryScrollPosition(true);
    EXPECT_EQ(f.state->compactScrollSection(), int(HomeSectionId::weatherProvider));

    // A primary card goes to the first column.
    f.state->reportScrollSection(-1, alerts);
    f.state->carryScrollPosition(false);
    EXPECT_EQ(f.state->primaryScrollSection(), alerts);
    EXPECT_EQ(f.state->activeScrollColumn(), HomeScrollColumn::Primary);

    // From two to one when the active column never recorded a card: the single column keeps its own.
    Fixture g;
    // A fresh fixture, because f has cards recorded in both columns by now. Here the first column
    // is active and empty, and copying its -1 would lose the today card.
    g.state->reportScrollSection(-1, today);
    g.state->carryScrollPosition(true);
    EXPECT_EQ(g.state->compactScrollSection(), today);
}

TEST(HomeContent, ExpandingACardAnimatesTheListForHalfASecond)
{
    Fixture f;
    EXPECT_FALSE(f.state->animatesLayout());
    // The flag goes up inside the setter, before any wait. The wait below needs a new emission, so
    // it reports the flag going down and not this first change.
    QSignalSpy changed(f.state.get(), &HomeContentState::animatesLayoutChanged);
    f.state->viewModel()->setIsTodayExpanded(true);
    EXPECT_TRUE(f.state->animatesLayout());
    ASSERT_TRUE(changed.wait(2000)); // back off after the animation's time
    EXPECT_FALSE(f.state->animatesLayout());
    f.state->weatherAnimationState()->setIsLoading(true);
    // Checked before the event loop runs again, since the loading flag is lowered once its work is
    // done. The today card was already expanded, so loading alone is what raises the flag here.
    EXPECT_TRUE(f.state->animatesLayout());
}
