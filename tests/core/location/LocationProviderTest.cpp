/*
 * Exercises LocationProvider against hand-driven fakes for position, authorization, geocoding and
 * search, while the place store underneath is a real database in a temporary directory. A test
 * builds a provider, calls requestLocation() or a manual choice, then plays the outside world: it
 * delivers or fails a fix, answers the geocoder request that the fix opened, or changes the
 * authorization. The results are read back from the current place, the revision counter, the
 * pending flag, the error text and the store's selected row. Fixes and authorization answers take
 * effect within the call, but geocoder answers come through the event loop, so those tests wait on
 * a signal spy before checking.
 */
#include "LocationFakes.h"
#include "LogRecorder.h"
#include "ReadOnlyPath.h"
#include "TempGroupDir.h"

#include "location/CacheLocationImpl.h"
#include "location/LocationError.h"
#include "location/LocationProvider.h"
#include "platform/GeocoderError.h"
#include "storage/LocationDatabase.h"

#include <gtest/gtest.h>

#include <QCoroTask>
#include <QSignalSpy>

using namespace std::chrono_literals;
using Status = LocationAuthorizationStatus::Status;

namespace {

// The tests compare these with locationError() as whole strings, so a text changed in the provider
// has to change here too.
const QString accessUnavailable = QStringLiteral("location_access_unavailable");
const QString fetchFailed = QStringLiteral("location_fetch_failed");

// The id carries meaning in these tests: 0 is the device-position row, -1 is a place not stored
// yet, and a positive id is a stored row. An omitted title or subtitle stays nullopt, which does
// not compare equal to an empty string.
Location place(int id, double latitude, double longitude, std::optional<QString> title = {},
               std::optional<QString> subtitle = {})
{
    return Location{id, latitude, longitude, std::move(title), std::move(subtitle)};
}

// Equals what a fix at 52.52, 13.405 produces once the geocoder has answered with Berlin, so it
// serves both as a starting place and as an expected result.
const Location berlinDevice = place(0, 52.52, 13.405, QStringLiteral("Berlin"), QStringLiteral("Berlin, Germany"));

class LocationProviderTest : public ::testing::Test
{
protected:
    // Replaces the provider, its authorization and its position source, but keeps the geocoder and
    // search fakes. Tests that call it in a loop therefore clear geocoder->requests themselves.
    // Anything the provider reads at construction, such as realDistance or rows already in the
    // store, has to be in place before the call.
    void make(Status status = LocationAuthorizationStatus::AuthorizedWhenInUse, bool withStore = true,
              std::chrono::milliseconds timeout = 30s)
    {
        authorization = std::make_unique<FakeAuthorization>(status);
        LocationProvider::Services services;
        auto positionSource = std::make_unique<FakePositionSource>();
        // The provider owns the position source, so the raw pointer is taken before the move. It
        // is valid only until that provider is replaced or reset.
        source = positionSource.get();
        services.locationManager = std::move(positionSource);
        services.authorization = authorization.get();
        services.geocoder = geocoder;
        services.search = search;
        // Passing nullptr gives a cache without a database, whereas the default constructor opens
        // the store in the current group directory.
        services.locationCache = withStore ? std::make_unique<CacheLocationImpl>()
                                           : std::make_unique<CacheLocationImpl>(nullptr);
        // The lambda reads the member at call time, so a test can change `distance` after make()
        // and the next fix sees the new value. With realDistance set, the services keep their
        // default function.
        if (!realDistance)
            services.distance = [this](double, double, double, double) { return distance; };
        services.requestTimeout = timeout;
        provider = std::make_unique<LocationProvider>(std::move(services));
    }

    LocationDatabase *store() const { return provider->locationCache()->database(); }

    /** Waits until the geocoder's answer to `request` has reached the provider. */
    void waitForAnswer(const std::shared_ptr<PendingAnswer> &request)
    {
        // Has to be called right after reply(), before the event loop runs again: the spy counts
        // only signals emitted after it was created, and a `done` that had already passed would
        // make the wait run out. A failed ASSERT here leaves only this helper, and the calling
        // test goes on.
        QSignalSpy done(request.get(), &PendingAnswer::done);
        ASSERT_TRUE(done.wait(2000));
    }

    /** Makes Berlin's device place current the way a real fix does. */
    void startAtBerlinDevice()
    {
        // Id 0 marks the place as the device position, so a later fix is measured against it. No
        // geocoder request is opened on the way, which lets the tests count requests from zero.
        provider->setManualLocation(berlinDevice);
        ASSERT_EQ(provider->currentLocation(), berlinDevice);
    }

    // Members are destroyed in reverse order: the provider, declared last, goes first, while the
    // authorization it points to and the directory holding its store still exist.
    TempGroupDir group;
    std::unique_ptr<FakeAuthorization> authorization;
    FakePositionSource *source = nullptr;
    std::shared_ptr<FakeGeocoder> geocoder = std::make_shared<FakeGeocoder>();
    std::shared_ptr<FakePlaceSearch> search = std::make_shared<FakePlaceSearch>();
    // Far beyond the 2500 limit, so a fix is geocoded unless the test sets a smaller value.
    double distance = 100000.0;
    bool realDistance = false; ///< the platform's distance instead of `distance`
    std::unique_ptr<LocationProvider> provider;
};

// A store with no history already holds a selected device row with id 0, zero coordinates and
// dashes for its texts. Loading that row at construction counts as the first revision.
TEST_F(LocationProviderTest, NewStorePublishesTheDevicePositionRowAtRevisionOne)
{
    make();
    EXPECT_EQ(provider->currentLocation(), place(0, 0, 0, QStringLiteral("---"), QStringLiteral("---")));
    EXPECT_EQ(provider->locationRevision(), 1);
    EXPECT_EQ(provider->authorizationStatus(), LocationAuthorizationStatus::AuthorizedWhenInUse);
    EXPECT_TRUE(provider->locationError().isEmpty());
    EXPECT_EQ(source->desiredAccuracy(), 100.0);
    EXPECT_EQ(source->distanceFilter(), 100.0);
}

TEST_F(LocationProviderTest, StartsFromTheSelectedStoredPlace)
{
    {
        // The inner scope closes this database before make() opens the same store. The row goes in
        // with id -1 and comes back with a positive one, which is why only the sign of the id is
        // checked.
        auto db = LocationDatabase::create();
        db->insertSelectedLocation(place(-1, 48.85, 2.35, QStringLiteral("Paris"), QStringLiteral("France")));
    }
    make();
    ASSERT_TRUE(provider->currentLocation());
    EXPECT_GT(provider->currentLocation()->id, 0);
    EXPECT_EQ(provider->currentLocation()->title, QStringLiteral("Paris"));
}

// With no database there is no row to load, so the place is empty and the revision starts at 0.
// The first geocoded fix brings it to 1, and the provider keeps the place in memory.
TEST_F(LocationProviderTest, WithoutStoreThereIsNoPlaceButFixesStillWork)
{
    make(LocationAuthorizationStatus::AuthorizedWhenInUse, /*withStore=*/false);
    EXPECT_FALSE(provider->currentLocation());
    EXPECT_EQ(provider->locationRevision(), 0);

    QSignalSpy changed(provider.get(), &LocationProvider::currentLocationChanged);
    provider->requestLocation();
    source->deliver(52.52, 13.405);
    ASSERT_EQ(geocoder->requests.size(), 1);
    // The placemark lies at longitude 13.41 but the expected place has 13.405: the coordinates
    // come from the fix, and only the texts come from the geocoder.
    geocoder->requests[0]->reply({cityPlacemark("Berlin", "Berlin", "Germany", 52.52, 13.41)});
    ASSERT_TRUE(changed.wait(2000));
    EXPECT_EQ(provider->currentLocation(), berlinDevice);
    EXPECT_EQ(provider->locationRevision(), 1);
}

// `distance` is what the replaced distance function returns for the fix, and `geocoded` is the
// expected outcome: true if the fix opens a geocoder request, false if it only confirms the
// current place.
struct DistanceRow
{
    const char *name;
    double distance;
    bool force;
    bool geocoded;
};

// The limit is inclusive: 2500.0 confirms the place, 2500.1 asks the geocoder. Forcing overrides
// the distance, so even 0.0 is geocoded.
TEST_F(LocationProviderTest, FixNearTheDevicePlaceOnlyConfirmsIt)
{
    const DistanceRow rows[] = {
        {"at the limit", 2500.0, false, false},
        {"just beyond", 2500.1, false, true},
        {"same spot, forced", 0.0, true, true},
        {"far", 10000.0, false, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Declared before make() so that each row opens a new store and does not start from the
        // place the previous row selected.
        TempGroupDir freshGroup;
        geocoder->requests.clear();
        make();
        startAtBerlinDevice();
        provider->setForceUpdateLocation(row.force);
        distance = row.distance;
        const int revision = provider->locationRevision();

        provider->requestLocation();
        ASSERT_EQ(source->requests, 1);
        // Compared as a difference, so stops made before this fix do not count.
        const int stopsBefore = source->stops;
        source->deliver(52.53, 13.42);
        EXPECT_EQ(source->stops, stopsBefore + 1);

        if (!row.geocoded) {
            EXPECT_TRUE(geocoder->requests.isEmpty());
            EXPECT_FALSE(provider->gpsRequestPending());
            // A confirmation still raises the revision, so observers learn that the position was
            // checked, although the place keeps its old coordinates (52.52, not the delivered
            // 52.53).
            EXPECT_EQ(provider->locationRevision(), revision + 1);
            EXPECT_EQ(provider->currentLocation(), berlinDevice);
            EXPECT_EQ(store()->selectedLocation(), berlinDevice);
            continue;
        }
        ASSERT_EQ(geocoder->requests.size(), 1);
        EXPECT_EQ(geocoder->requests[0]->latitude, 52.53);
        EXPECT_TRUE(provider->gpsRequestPending());
        // The spy is created before the reply, so the revision change cannot be missed once wait()
        // runs the event loop.
        QSignalSpy revised(provider.get(), &LocationProvider::locationRevisionChanged);
        geocoder->requests[0]->reply({cityPlacemark("Mitte", "Berlin", "Germany", 52.53, 13.42)});
        ASSERT_TRUE(revised.wait(2000));
        // Texts come from the placemark: the title is "Mitte", and area and country are joined as
        // "Berlin, Germany". The id stays 0 because the device row is overwritten, not added to.
        const Location expected = place(0, 52.53, 13.42, QStringLiteral("Mitte"), QStringLiteral("Berlin, Germany"));
        EXPECT_EQ(provider->currentLocation(), expected);
        EXPECT_EQ(provider->locationRevision(), revision + 1);
        EXPECT_FALSE(provider->gpsRequestPending());
        EXPECT_EQ(store()->selectedLocation(), expected);
    }
}

// The fix is moved due north with the longitude unchanged, so only latitude adds to the distance.
// 2490 / 111195 is about 0.02239 degrees and stays inside the radius; 2510 / 111195 is about
// 0.02257 and falls outside.
TEST_F(LocationProviderTest, PlatformDistanceDrawsTheRadiusInMetres)
{
    // One degree of latitude is about 111.2 km: these fixes lie 10 m inside and outside the radius.
    const struct
    {
        double metresNorth;
        bool geocoded;
    } rows[] = {{2490.0, false}, {2510.0, true}};
    // Must precede make(), which decides there whether to replace the distance function.
    realDistance = true;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.metresNorth);
        TempGroupDir freshGroup;
        geocoder->requests.clear();
        make();
        startAtBerlinDevice();
        provider->requestLocation();
        source->deliver(berlinDevice.latitude + row.metresNorth / 111195.0, berlinDevice.longitude);
        EXPECT_EQ(geocoder->requests.size(), row.geocoded ? 1 : 0);
        EXPECT_EQ(provider->gpsRequestPending(), row.geocoded);
    }
}

// Distance confirms only a place that is itself the device position. Here the current place is a
// stored row with a positive id, so even a fix at distance 0 goes to the geocoder and its answer
// selects row 0.
TEST_F(LocationProviderTest, FixWhileAStoredPlaceIsCurrentReplacesItWithTheDevicePosition)
{
    make();
    provider->setManualLocation(place(-1, 52.52, 13.405, QStringLiteral("Berlin"), QStringLiteral("Germany")));
    ASSERT_GT(provider->currentLocation()->id, 0);
    distance = 0.0;

    provider->requestLocation();
    source->deliver(52.52, 13.405);
    ASSERT_EQ(geocoder->requests.size(), 1);
    QSignalSpy changed(provider.get(), &LocationProvider::currentLocationChanged);
    geocoder->requests[0]->reply({cityPlacemark("Berlin", "Berlin", "Germany", 52.52, 13.405)});
    ASSERT_TRUE(changed.wait(2000));
    EXPECT_EQ(provider->currentLocation()->id, 0);
    EXPECT_EQ(store()->selectedLocation()->id, 0);
}

// Two kinds of absence are kept apart. An empty list means the geocoder answered without a
// placemark, nullopt means it failed. Likewise a nullopt subtitle means there was no placemark,
// while an empty one means the placemark had neither area nor country.
struct PlacemarkRow
{
    const char *name;
    std::optional<QList<Placemark>> answer; // none: the geocoder failed
    QString title;
    std::optional<QString> subtitle;
};

// The fallback title is the fix itself with three decimals: 45.4642 and 9.19 become "45.464,
// 9.190". It is used without a placemark, and also when the sub-locality is present but empty,
// since that takes precedence over the locality "Milano". Area and country are joined for the
// subtitle, and one alone is used as it stands.
TEST_F(LocationProviderTest, GeocodingAnswerGivesTitleAndSubtitle)
{
    Placemark nameAndCountry;
    nameAndCountry.name = QStringLiteral("Duomo");
    nameAndCountry.country = QStringLiteral("Italy");
    Placemark localityOnly;
    localityOnly.locality = QStringLiteral("Milano");
    Placemark emptySubLocality;
    emptySubLocality.subLocality = QString();
    emptySubLocality.locality = QStringLiteral("Milano");
    Placemark street;
    street.thoroughfare = QStringLiteral("Via Dante");
    street.administrativeArea = QStringLiteral("Lombardy");

    const PlacemarkRow rows[] = {
        {"no placemark", QList<Placemark>{}, QStringLiteral("45.464, 9.190"), std::nullopt},
        {"geocoder failed", std::nullopt, QStringLiteral("45.464, 9.190"), std::nullopt},
        {"name and country", QList<Placemark>{nameAndCountry}, QStringLiteral("Duomo"), QStringLiteral("Italy")},
        {"neither area nor country", QList<Placemark>{localityOnly}, QStringLiteral("Milano"), QString()},
        {"empty sub-locality", QList<Placemark>{emptySubLocality}, QStringLiteral("45.464, 9.190"), QString()},
        {"thoroughfare and area", QList<Placemark>{street}, QStringLiteral("Via Dante"), QStringLiteral("Lombardy")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        TempGroupDir freshGroup;
        geocoder->requests.clear();
        make();
        provider->requestLocation();
        source->deliver(45.4642, 9.19);
        ASSERT_EQ(geocoder->requests.size(), 1);
        QSignalSpy changed(provider.get(), &LocationProvider::currentLocationChanged);
        // Both branches end with a new current place: a failed lookup costs only the texts, never
        // the fix, and is not reported as a location error.
        if (row.answer)
            geocoder->requests[0]->reply(*row.answer);
        else
            geocoder->requests[0]->fail();
        ASSERT_TRUE(changed.wait(2000));
        EXPECT_EQ(provider->currentLocation(), place(0, 45.4642, 9.19, row.title, row.subtitle));
        EXPECT_TRUE(provider->locationError().isEmpty());
    }
}

// The request is held while the user decides: it counts as pending although the position source
// has not been asked. Granting access then starts the source once, without a second
// requestLocation().
TEST_F(LocationProviderTest, NotDeterminedAsksForAuthorisationThenFetches)
{
    make(LocationAuthorizationStatus::NotDetermined);
    provider->requestLocation();
    EXPECT_EQ(authorization->requests, 1);
    EXPECT_EQ(source->requests, 0);
    EXPECT_TRUE(provider->gpsRequestPending());

    QSignalSpy status(provider.get(), &LocationProvider::authorizationStatusChanged);
    authorization->answer(LocationAuthorizationStatus::AuthorizedWhenInUse);
    // Checked without waiting, because the provider passes the status on within the answer() call.
    EXPECT_EQ(status.size(), 1);
    EXPECT_EQ(provider->authorizationStatus(), LocationAuthorizationStatus::AuthorizedWhenInUse);
    EXPECT_EQ(source->requests, 1);
    EXPECT_TRUE(provider->gpsRequestPending());
}

TEST_F(LocationProviderTest, AuthorisationRefusedWhilePendingEndsTheRequest)
{
    // Both refusals have to end the held request. Otherwise the pending flag would stay set with
    // no fix on its way to clear it.
    for (Status answer : {LocationAuthorizationStatus::Denied, LocationAuthorizationStatus::Restricted}) {
        SCOPED_TRACE(int(answer));
        make(LocationAuthorizationStatus::NotDetermined);
        provider->requestLocation();
        authorization->answer(answer);
        EXPECT_FALSE(provider->gpsRequestPending());
        EXPECT_EQ(provider->locationError(), accessUnavailable);
        EXPECT_EQ(provider->authorizationStatus(), answer);
        EXPECT_EQ(source->requests, 0);
    }
}

// Granting access must not start the position source by itself; only a request held from before
// does that.
TEST_F(LocationProviderTest, AuthorisationChangeWithoutRequestOnlyPublishesTheStatus)
{
    make(LocationAuthorizationStatus::NotDetermined);
    authorization->answer(LocationAuthorizationStatus::AuthorizedAlways);
    EXPECT_EQ(provider->authorizationStatus(), LocationAuthorizationStatus::AuthorizedAlways);
    EXPECT_EQ(source->requests, 0);
}

// A status that is already refused ends the request inside requestLocation(): no new authorization
// prompt, no use of the source, and the place shown stays as it was.
TEST_F(LocationProviderTest, RequestWhileRefusedFailsAtOnceAndAsksNothing)
{
    for (Status status : {LocationAuthorizationStatus::Denied, LocationAuthorizationStatus::Restricted}) {
        SCOPED_TRACE(int(status));
        make(status);
        const auto before = provider->currentLocation();
        provider->requestLocation();
        EXPECT_EQ(provider->locationError(), accessUnavailable);
        EXPECT_FALSE(provider->gpsRequestPending());
        EXPECT_EQ(authorization->requests, 0);
        EXPECT_EQ(source->requests, 0);
        EXPECT_EQ(provider->currentLocation(), before);
    }
}

TEST_F(LocationProviderTest, FailedFixPublishesTheFetchError)
{
    make();
    const auto before = provider->currentLocation();
    provider->requestLocation();
    source->fail(PositionSourceError::Unknown);
    EXPECT_EQ(provider->locationError(), fetchFailed);
    EXPECT_FALSE(provider->gpsRequestPending());
    EXPECT_EQ(provider->currentLocation(), before);

    // A new request clears the error; a failure nobody waits for changes nothing.
    provider->requestLocation();
    EXPECT_TRUE(provider->locationError().isEmpty());
    // The manual choice ends the second request, so the failure on the next line arrives with
    // nobody waiting and must leave the error empty.
    provider->setManualLocation(berlinDevice);
    source->fail(PositionSourceError::Unknown);
    EXPECT_TRUE(provider->locationError().isEmpty());
}

// The negative third argument makes the fix invalid. It is dropped without ending the request or
// reaching the geocoder, so only the 50 ms limit can end the wait, with the same error as a failed
// fix.
TEST_F(LocationProviderTest, InvalidFixKeepsWaitingUntilTheTimeOut)
{
    make(LocationAuthorizationStatus::AuthorizedWhenInUse, true, 50ms);
    provider->requestLocation();
    source->deliver(52.52, 13.405, -1.0);
    EXPECT_TRUE(provider->gpsRequestPending());
    EXPECT_TRUE(geocoder->requests.isEmpty());

    QSignalSpy error(provider.get(), &LocationProvider::locationErrorChanged);
    ASSERT_TRUE(error.wait(2000));
    EXPECT_EQ(provider->locationError(), fetchFailed);
    EXPECT_FALSE(provider->gpsRequestPending());
}

TEST_F(LocationProviderTest, TimeOutIsNotArmedAfterTheRequestEnded)
{
    make(LocationAuthorizationStatus::AuthorizedWhenInUse, true, 20ms);
    provider->requestLocation();
    provider->setManualLocation(berlinDevice);
    // A second, slower request proves the first timer no longer fires.
    provider->requestLocation();
    source->fail(PositionSourceError::Timeout);
    EXPECT_EQ(provider->locationError(), fetchFailed);
    // Clearing the error first makes a late timer visible, as it would have to set the text again.
    // The spy comes after this call so that the clearing itself is not counted, and 100 ms leaves
    // ample room for both 20 ms timers.
    provider->setLocationError({});
    QSignalSpy error(provider.get(), &LocationProvider::locationErrorChanged);
    EXPECT_FALSE(error.wait(100));
}

// The manual choice has to win over two late arrivals: a geocoder answer that cancelling could not
// stop, and a further fix. Neither may change the place, raise the revision or open another
// geocoder request.
TEST_F(LocationProviderTest, ManualChoiceDropsLateFixesAndGeocodingAnswers)
{
    make();
    geocoder->honourCancel = false; // the answer is already on its way
    provider->requestLocation();
    source->deliver(45.4642, 9.19);
    ASSERT_EQ(geocoder->requests.size(), 1);

    const Location chosen = place(-1, 48.85, 2.35, QStringLiteral("Paris"), QStringLiteral("France"));
    provider->setManualLocation(chosen);
    EXPECT_EQ(geocoder->cancels, 1);
    EXPECT_FALSE(provider->gpsRequestPending());
    const auto current = provider->currentLocation();
    ASSERT_TRUE(current);
    const int revision = provider->locationRevision();

    geocoder->requests[0]->reply({cityPlacemark("Milano", "Lombardy", "Italy", 45.46, 9.19)});
    // Without this wait the checks below would run before the answer had reached the provider and
    // would pass whatever it did with it.
    waitForAnswer(geocoder->requests[0]);
    source->deliver(45.4642, 9.19);
    EXPECT_EQ(geocoder->requests.size(), 1);
    EXPECT_EQ(provider->currentLocation(), current);
    EXPECT_EQ(provider->locationRevision(), revision);
}

// The first answer arrives while a second request is pending that has had no fix yet. The provider
// must tell the two requests apart: a check of the pending flag alone would accept Milano and end
// the wrong one.
TEST_F(LocationProviderTest, AnswerOfAnEarlierRequestDoesNotEndALaterOne)
{
    make();
    geocoder->honourCancel = false;
    provider->requestLocation();
    source->deliver(45.4642, 9.19);
    provider->setManualLocation(berlinDevice);
    provider->requestLocation();

    geocoder->requests[0]->reply({cityPlacemark("Milano", "Lombardy", "Italy", 45.46, 9.19)});
    waitForAnswer(geocoder->requests[0]);
    EXPECT_TRUE(provider->gpsRequestPending());
    EXPECT_EQ(provider->currentLocation(), berlinDevice);
}

// The suggestion reaches the search with all its fields, including 5713, and the coordinates come
// from the placemark found. One row is added and selected.
TEST_F(LocationProviderTest, ResolvedSuggestionBecomesTheOnlySelectedRowAndKeepsItsIdentifier)
{
    make();
    search->items = {cityPlacemark("Berlin", "Berlin", "Germany", 52.52437, 13.41053)};
    const SearchCompletion berlin{QStringLiteral("Berlin"), QStringLiteral("Berlin, Germany"), 5713};
    const int rowsBefore = int(store()->allLocations().size());

    // settleVoid() hands back the exception the task ended with, so a null result means it
    // finished normally.
    ASSERT_FALSE(settleVoid(provider->selectSearchCompletion(berlin)));
    ASSERT_EQ(search->searched.size(), 1);
    EXPECT_EQ(search->searched[0], berlin);

    const auto current = provider->currentLocation();
    ASSERT_TRUE(current);
    EXPECT_GT(current->id, 0);
    EXPECT_EQ(current->latitude, 52.52437);
    EXPECT_EQ(current->longitude, 13.41053);
    EXPECT_EQ(current->title, QStringLiteral("Berlin"));
    EXPECT_EQ(current->subtitle, QStringLiteral("Berlin, Germany"));
    EXPECT_EQ(store()->selectedLocation(), current);
    EXPECT_EQ(store()->allLocations().size(), rowsBefore + 1);

    // Saving the same place again must select its row, not add a copy.
    provider->setManualLocation(*current);
    provider->saveCurrentLocation();
    EXPECT_EQ(store()->allLocations().size(), rowsBefore + 1);
    EXPECT_EQ(store()->selectedLocation(), current);
}

// Two failures stay distinguishable to the caller: a search without results throws LocationError
// with GeocodingError, while a failing search lets its own GeocoderError through. The state is
// compared after both, so neither may leave a trace.
TEST_F(LocationProviderTest, UnresolvedSuggestionThrowsAndChangesNothing)
{
    make();
    const auto before = provider->currentLocation();
    const int revision = provider->locationRevision();
    const int rows = int(store()->allLocations().size());
    const SearchCompletion nowhere{QStringLiteral("Nowhere"), QString(), -1};

    search->items = {};
    auto error = settleVoid(provider->selectSearchCompletion(nowhere));
    ASSERT_TRUE(error);
    EXPECT_THROW(std::rethrow_exception(error), LocationError);
    try {
        std::rethrow_exception(error);
    } catch (const LocationError &e) {
        EXPECT_EQ(e.value(), LocationError::GeocodingError);
    }

    search->failing = true;
    error = settleVoid(provider->selectSearchCompletion(nowhere));
    ASSERT_TRUE(error);
    EXPECT_THROW(std::rethrow_exception(error), GeocoderError);

    EXPECT_EQ(provider->currentLocation(), before);
    EXPECT_EQ(provider->locationRevision(), revision);
    EXPECT_EQ(store()->allLocations().size(), rows);
}

// The signal-based counterpart of selectSearchCompletion(): the outcome arrives as a bool and a
// failure does not throw. takeFirst() empties the spy each time, so the second check reads the
// second result.
TEST_F(LocationProviderTest, ChooseSearchCompletionReportsItsOutcome)
{
    make();
    QSignalSpy done(provider.get(), &LocationProvider::searchCompletionDone);
    search->items = {};
    provider->chooseSearchCompletion({QStringLiteral("Nowhere"), QString(), -1});
    ASSERT_TRUE(done.wait(2000));
    EXPECT_FALSE(done.takeFirst().at(0).toBool());

    search->items = {cityPlacemark("Paris", "Île-de-France", "France", 48.85341, 2.3488)};
    provider->chooseSearchCompletion({QStringLiteral("Paris"), QStringLiteral("Île-de-France, France"), -1});
    ASSERT_TRUE(done.wait(2000));
    EXPECT_TRUE(done.takeFirst().at(0).toBool());
    EXPECT_EQ(provider->currentLocation()->title, QStringLiteral("Paris"));
}

TEST_F(LocationProviderTest, ProviderGoneBeforeTheAnswerReceivesNothing)
{
    make();
    provider->requestLocation();
    source->deliver(45.4642, 9.19);
    ASSERT_EQ(geocoder->requests.size(), 1);
    // This copy keeps the request alive after the provider is gone, so that it can still be
    // answered.
    auto request = geocoder->requests[0];
    provider.reset();
    request->reply({});
    waitForAnswer(request); // must not touch the released provider (ASan would tell)
}

} // namespace

// Covers three arrivals of the store: nothing chosen yet, so its selected place Paris is taken
// over; Rome chosen meanwhile, so Rome stays and is written to the store as selected; and a cache
// without a database.
TEST_F(LocationProviderTest, AStoreThatArrivesLaterGivesTheSelectedPlaceOrKeepsTheOneChosenMeanwhile)
{
    {
        auto db = LocationDatabase::create();
        db->insertSelectedLocation(place(-1, 48.85, 2.35, QStringLiteral("Paris"), QStringLiteral("France")));
    }
    // Leaves `source` untouched, so tests using this builder must not deliver fixes through it. No
    // cache is handed over; storeArrivesLater tells the provider to wait for
    // attachLocationCache().
    const auto makeWaiting = [this] {
        authorization = std::make_unique<FakeAuthorization>(LocationAuthorizationStatus::AuthorizedWhenInUse);
        LocationProvider::Services services;
        services.locationManager = std::make_unique<FakePositionSource>();
        services.authorization = authorization.get();
        services.geocoder = geocoder;
        services.search = search;
        services.storeArrivesLater = true;
        provider = std::make_unique<LocationProvider>(std::move(services));
    };

    makeWaiting();
    EXPECT_FALSE(provider->isStoreReady());
    EXPECT_FALSE(provider->currentLocation());
    EXPECT_EQ(provider->locationRevision(), 0);
    QSignalSpy ready(provider.get(), &LocationProvider::storeReadyChanged);
    QSignalSpy changed(provider.get(), &LocationProvider::currentLocationChanged);
    provider->attachLocationCache(std::make_unique<CacheLocationImpl>());
    EXPECT_TRUE(provider->isStoreReady());
    // Attaching acts within the call: one ready signal, one change of place, and the first
    // revision.
    EXPECT_EQ(ready.size(), 1);
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(provider->currentLocation()->title, QStringLiteral("Paris"));
    EXPECT_EQ(provider->locationRevision(), 1);
    provider->attachLocationCache(std::make_unique<CacheLocationImpl>(nullptr)); // only the first counts
    EXPECT_NE(store(), nullptr);

    makeWaiting();
    provider->setManualLocation(place(-1, 41.9, 12.5, QStringLiteral("Rome"), QStringLiteral("Italy")));
    provider->attachLocationCache(std::make_unique<CacheLocationImpl>());
    EXPECT_EQ(provider->currentLocation()->title, QStringLiteral("Rome"));
    EXPECT_EQ(store()->selectedLocation()->title, QStringLiteral("Rome"));

    // A store that could not be opened: ready, with no place, as a provider without a store.
    makeWaiting();
    provider->attachLocationCache(std::make_unique<CacheLocationImpl>(nullptr));
    EXPECT_TRUE(provider->isStoreReady());
    EXPECT_FALSE(provider->currentLocation());
}

TEST_F(LocationProviderTest, AProviderThatGoesAwayEndsItsGeocodingSoNoFrameIsLeftWaiting)
{
    make();
    provider->requestLocation();
    source->deliver(52.52, 13.405);
    ASSERT_EQ(geocoder->requests.size(), 1);
    const auto pending = geocoder->requests.first();
    ASSERT_TRUE(pending->isOpen());
    // Created before the reset, because the cancelled request reports `done` only later, from the
    // event loop.
    QSignalSpy done(pending.get(), &PendingAnswer::done);

    provider.reset();
    EXPECT_EQ(geocoder->cancels, 1);
    EXPECT_TRUE(pending->cancelled);
    // The cancelled request ends through the event loop and its frames run to their end (the
    // sanitizer build checks that nothing of them is left).
    ASSERT_TRUE(done.wait(1000));
}

// The choice lives in memory only: the provider shows Rome, still with id -1 since no row was
// written, while the store keeps its dashed device row as selected.
TEST_F(LocationProviderTest, OnAReadOnlyStoreAChoiceShowsForTheSessionAndTheFailedWriteIsLogged)
{
    const QString file = group.filePath(QStringLiteral("locationDB.sqlite"));
    // Creates the file while it can still be written, then closes it. The file must turn read-only
    // before make() opens it.
    LocationDatabase::create().reset(); // the file as a first start leaves it
    ReadOnlyPath readOnly(file);
    if (!readOnly.active())
        GTEST_SKIP() << "this file system cannot make a file read-only";
    // Starts before make(), so messages logged while the store opens are counted as well.
    LogRecorder log;
    make();
    const Location rome = place(-1, 41.9, 12.5, QStringLiteral("Rome"), QStringLiteral("Italy"));
    provider->setManualLocation(rome);
    EXPECT_EQ(provider->currentLocation(), rome);
    EXPECT_EQ(store()->selectedLocation()->title, QStringLiteral("---"));
    EXPECT_EQ(log.count(QStringLiteral("cirranel.storage"), QStringLiteral("selectLocation failed on locationDB.sqlite")), 1);
    EXPECT_GE(log.count(QStringLiteral("cirranel.storage"), QStringLiteral("read-only")), 1);
}
