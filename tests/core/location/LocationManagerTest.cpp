/*
 * Checks LocationManager from the arrival of a position fix to the result it hands on. A fix from
 * the fake position source goes through the real geocoding repository to a fake geocoder, and the
 * answer is stored in the location database and passed to the update callback. The callback
 * collects either a Location or an exception in the results list. Geocoding ends asynchronously,
 * so tests run the event loop before they look at results, while source errors arrive directly.
 * Time comes from the fixture's own clock value, which only the tests move.
 */
#include "LocationFakes.h"
#include "TempGroupDir.h"

#include "location/CacheLocationImpl.h"
#include "location/GeocodingRepositoryImpl.h"
#include "location/LocationError.h"
#include "location/LocationManager.h"
#include "storage/LocationDatabase.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

class RecordingDelegate : public LocationManagerAuthorizationDelegate
{
public:
    QList<LocationAuthorizationStatus::Status> statuses;
    void didChangeAuthorization(LocationAuthorizationStatus::Status status) override { statuses.append(status); }
};

class LocationManagerTest : public ::testing::Test
{
protected:
    // Builds a fresh manager around new fakes, so their counters start at zero again. The position
    // source is owned by the manager, and the raw pointer kept here is valid only as long as that
    // manager lives. Without a store, the cache is given a null database.
    void make(LocationAuthorizationStatus::Status status = LocationAuthorizationStatus::AuthorizedWhenInUse,
              bool withStore = true)
    {
        authorization = std::make_unique<FakeAuthorization>(status);
        auto positionSource = std::make_unique<FakePositionSource>();
        source = positionSource.get();
        manager = std::make_unique<LocationManager>(
            std::move(positionSource), authorization.get(),
            withStore ? std::make_unique<CacheLocationImpl>() : std::make_unique<CacheLocationImpl>(nullptr),
            std::make_shared<GeocodingRepositoryImpl>(geocoder));
        // Reads the fixture's member at each call, so a test moves time on simply by adding to it.
        manager->setClock([this] { return now; });
        manager->update = [this](const LocationManager::Result &result) { results.append(result); };
    }

    LocationDatabase *store() const { return manager->locationCache()->database(); }

    // Runs the event loop for a limited number of rounds, so a missing result fails instead of
    // hanging. The count must match exactly, so a surplus result fails too. The assertion leaves
    // only this helper, and the calling test goes on.
    void waitForResults(int count)
    {
        for (int i = 0; i < 100 && results.size() < count; ++i)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        ASSERT_EQ(results.size(), count);
    }

    // Declared first and so destroyed last, after the manager that may still use the store. The
    // authorization below likewise outlives the manager, which holds only a plain pointer to it.
    TempGroupDir group;
    std::unique_ptr<FakeAuthorization> authorization;
    FakePositionSource *source = nullptr;
    std::shared_ptr<FakeGeocoder> geocoder = std::make_shared<FakeGeocoder>();
    std::unique_ptr<LocationManager> manager;
    QList<LocationManager::Result> results;
    // Far from zero, because the last handled time starts at 0 and the first fix must count as
    // long after it.
    qint64 now = 1'700'000'000'000;
};

TEST_F(LocationManagerTest, AsksForAuthorisationOnlyWhenNotDetermined)
{
    make(LocationAuthorizationStatus::NotDetermined);
    EXPECT_EQ(authorization->requests, 1);
    EXPECT_EQ(source->desiredAccuracy(), 100.0);
    EXPECT_EQ(source->distanceFilter(), 100.0);
    make(LocationAuthorizationStatus::Denied);
    EXPECT_EQ(authorization->requests, 0);
}

TEST_F(LocationManagerTest, GeocodedFixIsStoredAsTheDeviceRowAndHandedOn)
{
    make();
    geocoder->autoReply = QList<Placemark>{cityPlacemark("Paris", "Île-de-France", "France", 48.85, 2.35)};
    source->deliver(48.8566, 2.3522);
    // The source is stopped as soon as the fix arrives, before the geocoder's answer has been
    // processed.
    EXPECT_EQ(source->stops, 1);
    waitForResults(1);
    // The coordinates are those of the fix, 48.8566 and 2.3522, not the placemark's rounded 48.85
    // and 2.35. Only the texts come from the placemark. Id 0 is the device's own row.
    const Location expected{0, 48.8566, 2.3522, QStringLiteral("Paris"), QStringLiteral("Île-de-France, France")};
    ASSERT_TRUE(std::holds_alternative<Location>(results[0]));
    EXPECT_EQ(std::get<Location>(results[0]), expected);
    EXPECT_EQ(store()->queryLocation(QStringLiteral("id=?"), {QStringLiteral("0")}), expected);
}

TEST_F(LocationManagerTest, FixesCloserThanTheIntervalAreNotHandled)
{
    make();
    geocoder->autoReply = QList<Placemark>{};
    struct Row
    {
        qint64 after;
        bool handled;
    };
    // The first fix is always handled (the last handled time starts at 0).
    const Row rows[] = {{0, true}, {499, false}, {500, true}, {1, false}};
    int stops = 0;
    int handled = 0;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.after);
        now += row.after;
        source->deliver(45.0, 9.0);
        // An ignored fix still stops the source; it just sends no geocoding request.
        EXPECT_EQ(source->stops, ++stops);
        if (row.handled)
            ++handled;
        EXPECT_EQ(geocoder->requests.size(), handled);
    }
}

TEST_F(LocationManagerTest, GeocodingErrorReachesTheHandlerAndStoresNothing)
{
    make();
    // Taken before the fix, so that the comparison at the end covers the whole table and not just
    // the device row.
    const auto before = store()->allLocations();
    source->deliver(45.0, 9.0);
    ASSERT_EQ(geocoder->requests.size(), 1);
    geocoder->requests[0]->fail();
    waitForResults(1);
    ASSERT_TRUE(std::holds_alternative<std::exception_ptr>(results[0]));
    EXPECT_THROW(std::rethrow_exception(std::get<std::exception_ptr>(results[0])), GeocoderError);
    EXPECT_EQ(store()->allLocations(), before);
}

TEST_F(LocationManagerTest, EmptyAnswerGivesEmptyTextsAndNoStoreStillHandsOn)
{
    make(LocationAuthorizationStatus::AuthorizedWhenInUse, /*withStore=*/false);
    geocoder->autoReply = QList<Placemark>{};
    source->deliver(45.0, 9.0);
    waitForResults(1);
    // An empty answer is not an error: the fix is handed on with its coordinates and blank texts,
    // and a missing store does not hold it back.
    EXPECT_EQ(std::get<Location>(results[0]), (Location{0, 45.0, 9.0, QString(), QString()}));
}

TEST_F(LocationManagerTest, DeniedFixBecomesUnauthorisedAndStops)
{
    make();
    source->fail(PositionSourceError::AccessDenied);
    // No waiting here: a source error is passed on within the call.
    ASSERT_EQ(results.size(), 1);
    try {
        std::rethrow_exception(std::get<std::exception_ptr>(results[0]));
    } catch (const LocationError &e) {
        EXPECT_EQ(e.value(), LocationError::GpsUnauthorized);
    }
    EXPECT_EQ(source->stops, 1);

    // Other source errors keep their own type and do not stop the source, so the stop count below
    // stays at 1.
    source->fail(PositionSourceError::Timeout);
    ASSERT_EQ(results.size(), 2);
    try {
        std::rethrow_exception(std::get<std::exception_ptr>(results[1]));
    } catch (const PositionSourceFailure &e) {
        EXPECT_EQ(e.error(), PositionSourceError::Timeout);
    }
    EXPECT_EQ(source->stops, 1);
}

TEST_F(LocationManagerTest, AuthorisationChangesGoToTheDelegate)
{
    make(LocationAuthorizationStatus::NotDetermined);
    authorization->answer(LocationAuthorizationStatus::Denied); // no delegate yet: nothing happens
    RecordingDelegate delegate;
    manager->authorizationDelegate = &delegate;
    authorization->answer(LocationAuthorizationStatus::AuthorizedWhenInUse);
    EXPECT_EQ(delegate.statuses, QList{LocationAuthorizationStatus::AuthorizedWhenInUse});
}

TEST_F(LocationManagerTest, ManagerGoneBeforeTheAnswerSendsNothing)
{
    make();
    source->deliver(45.0, 9.0);
    // Holds its own reference, so the request can still be answered and watched after the manager
    // is destroyed.
    auto request = geocoder->requests[0];
    manager.reset();
    request->reply({cityPlacemark("Milano", "Lombardy", "Italy", 45.46, 9.19)});
    // The reply is delivered later, from the event loop, so a spy made now still sees it. Waiting
    // for it matters: checking the results earlier would pass even if the answer were about to be
    // sent on.
    QSignalSpy done(request.get(), &PendingAnswer::done);
    ASSERT_TRUE(done.wait(2000));
    EXPECT_TRUE(results.isEmpty());
}

TEST(LocationManagerSuggestions, AddressesWithoutPositionAreSkipped)
{
    Address a;
    a.latitude = 1;
    a.longitude = 2;
    a.locality = QStringLiteral("A");
    Address noLongitude;
    noLongitude.latitude = 3;
    noLongitude.locality = QStringLiteral("B");
    Address c;
    c.latitude = 5;
    c.longitude = 6;
    c.name = QStringLiteral("C");
    c.country = QStringLiteral("Land");

    const auto places = LocationManager::geocodeSuggestions({a, noLongitude, c});
    ASSERT_EQ(places.size(), 2);
    // Suggestions carry id -1, which keeps them apart from the device row with id 0.
    EXPECT_EQ(places[0], (Location{-1, 1, 2, QStringLiteral("A"), QString()}));
    // This address has no locality, so the title falls back to its name.
    EXPECT_EQ(places[1], (Location{-1, 5, 6, QStringLiteral("C"), QStringLiteral("Land")}));
    EXPECT_TRUE(LocationManager::geocodeSuggestions({}).isEmpty());
}

} // namespace
