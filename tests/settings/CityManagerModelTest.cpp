// The city manager over a real saved-places file, the offline city database, the stand-in's
// weather and a position source driven by the test.
#include "settings/CityManagerModel.h"
#include "settings/PlaceTemperature.h"

#include "LocationFakes.h"
#include "TempGroupDir.h"
#include "location/CacheLocationImpl.h"
#include "location/LocationProvider.h"
#include "platform/GeonamesGeocoder.h"
#include "platform/GeonamesPlaceSearch.h"
#include "storage/LocationDatabase.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

// Sets only the coordinates and the two texts and leaves the id at its default; a test that needs
// a given id sets it afterwards, as the fix with id 0 does.
Location place(const QString &title, const QString &subtitle, double latitude, double longitude)
{
    Location location;
    location.latitude = latitude;
    location.longitude = longitude;
    location.title = title;
    location.subtitle = subtitle;
    return location;
}

// Keeps the order of the input, so a single comparison of the result checks which places are
// listed and in what order.
QStringList titles(const QList<Location> &places)
{
    QStringList result;
    for (const Location &p : places)
        result.append(p.titleText());
    return result;
}

/** Holds a search answer back until the test lets it go. */
class HeldPlaceSearch : public PlaceSearch
{
public:
    // One entry for each call of search, in call order. The pointer is shared with the waiting
    // task, so a test can still reply after the model that asked has been destroyed.
    QList<std::shared_ptr<PendingAnswer>> pending;
    // The suggestion passed in is ignored: what comes back is whatever the test hands to reply,
    // and until then the caller stays suspended.
    QCoro::Task<QList<Placemark>> search(SearchCompletion) override
    {
        auto answer = std::make_shared<PendingAnswer>();
        pending.append(answer);
        return awaitAnswer(answer);
    }
};

class CityManager : public ::testing::Test
{
protected:
    /** A provider over the store file of the group directory (or none), the real city database
     *  and a fake position source. */
    void makeProvider(bool withStore = true, std::shared_ptr<PlaceSearch> search = std::make_shared<GeonamesPlaceSearch>())
    {
        LocationProvider::Services services;
        auto positionSource = std::make_unique<FakePositionSource>();
        // The raw pointer is taken before ownership moves into the services, so the test can still
        // drive the source. It is good only while the current provider lives, and each
        // makeProvider call replaces it.
        source = positionSource.get();
        services.locationManager = std::move(positionSource);
        services.authorization = &authorization;
        services.geocoder = std::make_shared<GeonamesGeocoder>();
        services.search = std::move(search);
        services.locationCache = withStore ? std::make_unique<CacheLocationImpl>()
                                           : std::make_unique<CacheLocationImpl>(nullptr);
        provider = std::make_unique<LocationProvider>(std::move(services));
        model = std::make_unique<CityManagerModel>();
        model->setLocationProvider(provider.get());
        // Attached before the first load, so the row changes made by that load are checked as
        // well. In Fatal mode an inconsistent insert, remove or reset ends the test program at
        // once instead of recording a failure.
        tester = std::make_unique<QAbstractItemModelTester>(model->savedLocations(),
                                                           QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    LocationDatabase *store() const { return provider->locationCache()->database(); }

    /** Adds places in this order through a second connection, as another writer would. */
    void addPlaces(const QList<Location> &places)
    {
        auto other = LocationDatabase::create();
        ASSERT_NE(other, nullptr);
        // Insertion order decides the age of a place: the last one given is the newest and is
        // listed first. Adding Berlin, Paris, Oslo gives the rows Oslo, Paris, Berlin.
        for (const Location &p : places)
            other->insertLocation(p);
    }

    // The fetcher is set without any object and so would outlast the fixture; putting back an
    // empty one keeps it from reaching the next test.
    void TearDown() override { PlaceTemperature::setFetcher({}); }

    // Members are destroyed in reverse order, and the order here matters: the tester goes before
    // the model it watches, the model before its provider, the provider before the authorization
    // it points to, and the directory with the store file last.
    TempGroupDir group;
    FakeAuthorization authorization{LocationAuthorizationStatus::AuthorizedWhenInUse};
    FakePositionSource *source = nullptr;
    std::unique_ptr<LocationProvider> provider;
    std::unique_ptr<CityManagerModel> model;
    std::unique_ptr<QAbstractItemModelTester> tester;
    const Location berlin = place(u"Berlin"_s, u"Berlin, Germany"_s, 52.52, 13.405);
    const Location paris = place(u"Paris"_s, u"Île-de-France, France"_s, 48.8566, 2.3522);
    const Location oslo = place(u"Oslo"_s, u"Oslo, Norway"_s, 59.9139, 10.7522);
};

TEST_F(CityManager, ListsTheDevicePositionThenTheSavedPlacesNewestFirst)
{
    addPlaces({berlin, paris, oslo});
    makeProvider();
    model->loadSavedPlaces();
    // Stops the test here if there is no device row, because the next lines dereference the
    // optional-like result.
    ASSERT_TRUE(model->hasGpsLocation());
    EXPECT_EQ(model->gpsLocation()->id, 0);
    EXPECT_EQ(model->gpsLocation()->title, std::optional(u"---"_s));
    EXPECT_EQ(titles(model->savedLocations()->places()), (QStringList{u"Oslo"_s, u"Paris"_s, u"Berlin"_s}));
    EXPECT_EQ(model->savedLocations()->data(model->savedLocations()->index(0), PlaceListModel::SubtitleRole),
              u"Oslo, Norway"_s);
}

// The provider starts the store's read as soon as it is set (the screen is still being made);
// a place another writer adds before the list loads is listed all the same.
TEST_F(CityManager, APlaceAddedWhileTheScreenIsMadeIsListed)
{
    addPlaces({berlin});
    makeProvider();
    addPlaces({paris});
    model->loadSavedPlaces();
    EXPECT_EQ(titles(model->savedLocations()->places()), (QStringList{u"Paris"_s, u"Berlin"_s}));
    // Removes Paris, the newest and so the first row, directly in the store. The model is not
    // told, so only the reload can make it disappear from the list.
    store()->deleteLocation(model->savedLocations()->places().constFirst().id);
    model->loadSavedPlaces();
    EXPECT_EQ(titles(model->savedLocations()->places()), (QStringList{u"Berlin"_s}));
}

TEST_F(CityManager, KeepsTheOrderWhenTheStoreReturnsRowsInAnotherOrder)
{
    addPlaces({berlin, paris, oslo});
    makeProvider();
    // This SQLite setting reverses the rows of queries that have no ORDER BY, so a list that
    // relied on the natural row order would come out changed.
    store()->execute(u"PRAGMA reverse_unordered_selects = ON;"_s);
    const QList<Location> rows = store()->allLocations();
    // Three saved places and the device row with id 0.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows.first().id, 0);
    model->loadSavedPlaces();
    EXPECT_EQ(model->gpsLocation()->id, 0);
    EXPECT_EQ(titles(model->savedLocations()->places()), (QStringList{u"Oslo"_s, u"Paris"_s, u"Berlin"_s}));
}

TEST_F(CityManager, WithoutTheDevicePositionRowNoSavedPlaceTakesItsPlace)
{
    addPlaces({berlin, paris});
    makeProvider();
    {
        // Another program removed row 0.
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(group.filePath(u"locationDB.sqlite"_s).toUtf8().constData(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "DELETE FROM location WHERE id = 0;", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    model->loadSavedPlaces();
    // The first row is now Paris. The device position must be recognised by its id 0 and not by
    // coming first, or Paris would vanish from the saved places.
    EXPECT_FALSE(model->hasGpsLocation());
    EXPECT_EQ(titles(model->savedLocations()->places()), (QStringList{u"Paris"_s, u"Berlin"_s}));

    // A fix arrives: the device row shows it and both saved places stay listed and deletable.
    Location fix = place(u"Here"_s, u""_s, 1, 1);
    // Id 0 marks the fix as the device position; the model must pick it up without another load.
    fix.id = 0;
    provider->setManualLocation(fix);
    EXPECT_TRUE(model->hasGpsLocation());
    EXPECT_EQ(model->savedLocations()->count(), 2);
    model->deletePlaces({0, 1});
    EXPECT_EQ(model->savedLocations()->count(), 0);
    model->loadSavedPlaces();
    EXPECT_EQ(model->savedLocations()->count(), 0);
}

TEST_F(CityManager, DeletesThePlacesTheRowsShowedWhateverTheirNumber)
{
    // The positions are row numbers in the list as shown, not ids: Oslo is 0, Paris 1, Berlin 2.
    struct Row
    {
        QList<int> positions;
        QStringList left;
    };
    // All positions refer to the list before anything is removed. With {0, 2}, taking out Oslo
    // first would move Berlin to row 1 and leave 2 pointing past the end. With {0, 0}, applying
    // the repeat to the shortened list would delete Paris too.
    const Row rows[] = {
        {{0, 2}, {u"Paris"_s}},                 // C and A of C, B, A
        {{2, 0}, {u"Paris"_s}},
        {{1}, {u"Oslo"_s, u"Berlin"_s}},
        {{0, 0}, {u"Paris"_s, u"Berlin"_s}},
        {{3, -1, 7}, {u"Oslo"_s, u"Paris"_s, u"Berlin"_s}}, // out of range: ignored
        {{}, {u"Oslo"_s, u"Paris"_s, u"Berlin"_s}},
        {{0, 1, 2}, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(QDebug::toString(row.positions).toStdString());
        auto wipe = LocationDatabase::create();
        // All cases share one store file, so the rows left by the case before are cleared. Row 0
        // is spared because the last check of each case expects the device row.
        wipe->execute(u"DELETE FROM location WHERE id > 0;"_s);
        addPlaces({berlin, paris, oslo});
        makeProvider();
        model->loadSavedPlaces();
        model->deletePlaces(row.positions);
        EXPECT_EQ(titles(model->savedLocations()->places()), row.left);
        // The first comparison covers the list in memory; loading again shows that the same rows
        // are gone from the store.
        model->loadSavedPlaces();
        EXPECT_EQ(titles(model->savedLocations()->places()), row.left) << "the store agrees";
        EXPECT_TRUE(model->hasGpsLocation()) << "the device row is never deleted";
    }
}

TEST_F(CityManager, WithoutAStoreTheDeviceRowIsEmptyAndInert)
{
    makeProvider(false);
    model->loadSavedPlaces();
    EXPECT_FALSE(model->hasGpsLocation());
    EXPECT_EQ(model->savedLocations()->count(), 0);
    QSignalSpy closes(model.get(), &CityManagerModel::closeRequested);
    // With no device row there is nothing to select, so the call must neither ask for a position
    // nor close the screen.
    model->selectDevicePosition();
    EXPECT_EQ(source->requests, 0);
    EXPECT_EQ(closes.size(), 0);
}

TEST_F(CityManager, ThePlaceholderRowAsksForAPositionAndThenShowsItsName)
{
    makeProvider();
    model->loadSavedPlaces();
    ASSERT_TRUE(model->hasGpsLocation());
    EXPECT_EQ(model->gpsLocation()->latitude, 0);
    QSignalSpy closes(model.get(), &CityManagerModel::closeRequested);
    // The row still holds the placeholder at latitude 0, so selecting it starts a position request
    // instead of making it current.
    model->selectDevicePosition();
    EXPECT_EQ(source->requests, 1);
    EXPECT_TRUE(provider->gpsRequestPending());
    QSignalSpy shown(model.get(), &CityManagerModel::gpsLocationChanged);
    source->deliver(52.52, 13.405);
    // Delivering coordinates is not enough: the name is looked up in the city database, and wait
    // runs the event loop until the model reports the changed row.
    ASSERT_TRUE(shown.wait(5000));
    EXPECT_EQ(model->gpsLocation()->title, std::optional(u"Berlin"_s));
    EXPECT_EQ(closes.size(), 0) << "the sheet stays open";

    // Tapping it now makes it current and closes.
    const int revision = provider->locationRevision();
    model->selectDevicePosition();
    EXPECT_EQ(closes.size(), 1);
    EXPECT_EQ(provider->locationRevision(), revision + 1);
}

TEST_F(CityManager, ChoosingAPlaceMakesItCurrentEvenWhenItAlreadyIs)
{
    addPlaces({berlin, paris});
    makeProvider();
    model->loadSavedPlaces();
    QSignalSpy closes(model.get(), &CityManagerModel::closeRequested);
    // Row 1 is Berlin, since Paris was added later. A copy is taken, so the comparisons below do
    // not depend on the list staying as it is.
    const Location chosen = model->savedLocations()->places().at(1);
    model->selectPlace(chosen);
    EXPECT_EQ(provider->currentLocation(), std::optional(chosen));
    EXPECT_EQ(store()->selectedLocation()->id, chosen.id);
    const int revision = provider->locationRevision();
    model->selectPlace(chosen);
    // Choosing the same place again still raises the revision by one, so whoever follows the
    // revision hears of the choice although the location is equal.
    EXPECT_EQ(provider->locationRevision(), revision + 1);
    EXPECT_EQ(closes.size(), 2);
}

TEST_F(CityManager, MatchesSavedPlacesByTitleOrSubtitleInTheUsersCase)
{
    addPlaces({berlin, paris, oslo, place(u"IZMIR"_s, u"Izmir, Türkiye"_s, 38.42, 27.14)});
    makeProvider();
    model->loadSavedPlaces();
    struct Row
    {
        QString locale;
        QString text;
        QStringList found;
    };
    // Text is trimmed and compared without regard to case, against title and subtitle: "r" finds
    // Oslo only through "Norway". In the Turkish row only the title matches, as "IZMIR" becomes
    // "ızmır" while the subtitle's "Izmir" becomes "ızmir".
    const Row rows[] = {
        {u"en_GB"_s, u"BER"_s, {u"Berlin"_s}},
        {u"en_GB"_s, u"  ber \n"_s, {u"Berlin"_s}},
        {u"en_GB"_s, u"germany"_s, {u"Berlin"_s}},
        {u"en_GB"_s, u"ÎLE"_s, {u"Paris"_s}},
        {u"en_GB"_s, u"r"_s, {u"IZMIR"_s, u"Oslo"_s, u"Paris"_s, u"Berlin"_s}}, // newest first
        {u"en_GB"_s, u"   "_s, {}},
        {u"en_GB"_s, u""_s, {}},
        {u"en_GB"_s, u"madrid"_s, {}},
        {u"en_GB"_s, u"izmir"_s, {u"IZMIR"_s}},
        {u"tr_TR"_s, u"ızmır"_s, {u"IZMIR"_s}}, // Turkish: dotless i is the lower case of I
    };
    for (const Row &row : rows) {
        SCOPED_TRACE((row.locale + u" '"_s + row.text + u"'"_s).toStdString());
        // Set before both the load and the match, so the two work under the same locale.
        QLocale::setDefault(QLocale(row.locale));
        model->loadSavedPlaces();
        EXPECT_EQ(titles(model->matchingSavedPlaces(row.text)), row.found);
    }
    // The default locale belongs to the whole process; without this the Turkish one from the last
    // row would carry over into the checks below and later tests.
    QLocale::setDefault(QLocale(u"en_GB"_s));
    model->loadSavedPlaces();

    // Any text, blanks too, switches to search; the shown matches follow the text.
    model->setSearchText(u"  "_s);
    EXPECT_TRUE(model->searchMode());
    EXPECT_EQ(model->matches()->count(), 0);
    model->setSearchText(u"par"_s);
    EXPECT_EQ(titles(model->matches()->places()), (QStringList{u"Paris"_s}));
    model->setSearchText(u""_s);
    EXPECT_FALSE(model->searchMode());
}

TEST_F(CityManager, AChosenSuggestionIsStoredMadeCurrentAndCloses)
{
    makeProvider();
    model->loadSavedPlaces();
    QSignalSpy closes(model.get(), &CityManagerModel::closeRequested);
    model->selectCompletion(SearchCompletion{u"Lyon"_s, u"Auvergne-Rhône-Alpes, France"_s, -1});
    // The suggestion is resolved asynchronously, and the close request is the sign that it is
    // finished: the place must already be current by then.
    ASSERT_TRUE(closes.wait(5000));
    ASSERT_TRUE(provider->currentLocation().has_value());
    EXPECT_EQ(provider->currentLocation()->title, std::optional(u"Lyon"_s));
    // The tolerance of 0.1 degrees, about 11 km of latitude, leaves room for where the database
    // puts the centre of the city.
    EXPECT_NEAR(provider->currentLocation()->latitude, 45.75, 0.1);
    model->loadSavedPlaces();
    EXPECT_EQ(titles(model->savedLocations()->places()), (QStringList{u"Lyon"_s}));
}

TEST_F(CityManager, ASuggestionWithoutAPlaceChangesNothing)
{
    makeProvider();
    model->loadSavedPlaces();
    QSignalSpy closes(model.get(), &CityManagerModel::closeRequested);
    QSignalSpy revisions(provider.get(), &LocationProvider::locationRevisionChanged);
    QSignalSpy ended(model.get(), &CityManagerModel::completionEnded);
    model->selectCompletion(SearchCompletion{u"Qxzzyv"_s, u"Nowhere"_s, -1});
    // A close that never comes cannot be waited for, so the test waits for the end signal, whose
    // first argument is false when no place was found.
    ASSERT_TRUE(ended.wait(5000));
    EXPECT_FALSE(ended.first().first().toBool());
    EXPECT_EQ(closes.size(), 0);
    EXPECT_EQ(revisions.size(), 0);
    model->loadSavedPlaces();
    EXPECT_EQ(model->savedLocations()->count(), 0);
}

TEST_F(CityManager, ASuggestionResolvedAfterALaterChoiceChangesNothing)
{
    addPlaces({berlin});
    auto search = std::make_shared<HeldPlaceSearch>();
    makeProvider(true, search);
    model->loadSavedPlaces();
    QSignalSpy closes(model.get(), &CityManagerModel::closeRequested);
    model->selectCompletion(SearchCompletion{u"Lyon"_s, u"France"_s, -1});
    const Location saved = model->savedLocations()->places().first();
    // The later choice overtakes the search that is still held. Were the late answer applied, Lyon
    // would become current, be stored and request a second close.
    model->selectPlace(saved);
    ASSERT_EQ(search->pending.size(), 1);
    search->pending.first()->reply({cityPlacemark(u"Lyon"_s, u"ARA"_s, u"France"_s, 45.75, 4.85)});
    QSignalSpy done(search->pending.first().get(), &PendingAnswer::done);
    ASSERT_TRUE(done.wait(2000));
    // The checks below look for effects that must not happen, so events still queued when done was
    // emitted get a chance to run first.
    QCoreApplication::processEvents();
    EXPECT_EQ(provider->currentLocation(), std::optional(saved));
    EXPECT_EQ(closes.size(), 1) << "only the saved place closed the sheet";
    model->loadSavedPlaces();
    EXPECT_EQ(titles(model->savedLocations()->places()), (QStringList{u"Berlin"_s}));
}

TEST_F(CityManager, NothingIsStoredOnceTheScreenIsGone)
{
    auto search = std::make_shared<HeldPlaceSearch>();
    makeProvider(true, search);
    model->loadSavedPlaces();
    model->selectCompletion(SearchCompletion{u"Lyon"_s, u"France"_s, -1});
    // The tester is dropped before the model whose list it watches. The search is still waiting at
    // this point, so its answer arrives when the model no longer exists.
    tester.reset();
    model.reset();
    search->pending.first()->reply({cityPlacemark(u"Lyon"_s, u"ARA"_s, u"France"_s, 45.75, 4.85)});
    QSignalSpy done(search->pending.first().get(), &PendingAnswer::done);
    ASSERT_TRUE(done.wait(2000));
    QCoreApplication::processEvents();
    EXPECT_NE(provider->currentLocationValue().titleText(), u"Lyon"_s);
    const QList<Location> rows = store()->allLocations();
    // Only the device row is left; a stored Lyon would make it two.
    EXPECT_EQ(rows.size(), 1);
}

} // namespace
