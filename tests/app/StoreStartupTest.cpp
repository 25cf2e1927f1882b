// The saved-places store at start-up: opened off the GUI thread, so a file locked by another
// program never holds up the first frame, and the splash stays until the store is there.
#include "LocationFakes.h"
#include "TempGroupDir.h"

#include "app/AppContentModel.h"
#include "app/Cirranel.h"
#include "location/CacheLocationImpl.h"
#include "preferences/UserDefaults.h"
#include "storage/LocationDatabase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <thread>

namespace {

/** A saved-places file in the rollback journal with "Lyon" selected, as an older program leaves it. */
void makePlacesFileWithLyonSelected(const QString &file)
{
    sqlite3 *db = nullptr;
    // A failed ASSERT returns from this helper only, which is why it returns void; the calling
    // test runs on.
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
    // The schema comes from LocationDatabase, so the file matches what the store expects. Row 0 is
    // the placeholder for the device position, and Lyon is the selected row.
    const QByteArray sql = LocationDatabase::createTable().toUtf8()
        + "INSERT INTO location (id, latitude, longitude, isSelected, title, subtitle) VALUES (0, 0, 0, 0, '---', '---');"
          "INSERT INTO location (latitude, longitude, isSelected, title, subtitle) VALUES (45.76, 4.84, 1, 'Lyon', 'France');";
    ASSERT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// Starts the application with fake location services but a real store, and measures how long the
// constructor alone takes.
struct StartUp
{
    StartUp()
    {
        CirranelApplication::Platform platform;
        // The application keeps no copy of the fake authorization, only a pointer into this
        // object, so a StartUp has to stay where it was built.
        platform.makeLocationProvider = [this] {
            LocationProvider::Services services;
            services.locationManager = std::make_unique<FakePositionSource>();
            services.authorization = &authorization;
            services.geocoder = std::make_shared<FakeGeocoder>();
            services.search = std::make_shared<FakePlaceSearch>();
            // The provider is built without a store and reports itself not ready until one is
            // handed over.
            services.storeArrivesLater = true;
            return std::make_unique<LocationProvider>(std::move(services));
        };
        platform.openPlacesStore = [] { return LocationDatabase::create(LocationDatabase::Repair::RenameAside); };
        QElapsedTimer timer;
        timer.start();
        app = std::make_unique<CirranelApplication>(std::move(platform));
        constructionMs = timer.elapsed();
    }

    // Declared before the application, so it exists when the provider takes its address and is
    // destroyed after it.
    FakeAuthorization authorization{LocationAuthorizationStatus::AuthorizedWhenInUse};
    std::unique_ptr<CirranelApplication> app;
    qint64 constructionMs = 0;
};

} // namespace

TEST(StoreStartup, ALockedFileNeverHoldsUpStartUpAndIsOpenedOnceTheLockIsGone)
{
    TempGroupDir group;
    const QString file = group.filePath(QStringLiteral("locationDB.sqlite"));
    makePlacesFileWithLyonSelected(file);
    sqlite3 *holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &holder), SQLITE_OK);
    // The exclusive transaction keeps other connections out of the file. Its change is never
    // committed, so the ROLLBACK leaves the rows as they were.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE; UPDATE location SET title='held' WHERE id=0;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The lock is let go from a second thread, because the main thread is busy in the constructor
    // and then in the event loop. The main thread leaves the connection alone until it has joined.
    std::thread release([holder] {
        std::this_thread::sleep_for(std::chrono::milliseconds(2000));
        sqlite3_exec(holder, "ROLLBACK;", nullptr, nullptr, nullptr);
    });

    QElapsedTimer sinceStart;
    sinceStart.start();
    StartUp startUp;
    LocationProvider *provider = startUp.app->locationProvider();
    ASSERT_NE(provider, nullptr);
    // The lock is held for 2000 ms, so a constructor that waited for the file could not finish
    // within 1000.
    EXPECT_LT(startUp.constructionMs, 1000);
    EXPECT_FALSE(provider->isStoreReady());
    EXPECT_FALSE(provider->hasCurrentLocation());

    QSignalSpy ready(provider, &LocationProvider::storeReadyChanged);
    // No event loop runs between the readiness check and the spy, so the signal cannot slip by.
    // The limit exceeds the database's own busy timeout by three seconds.
    ASSERT_TRUE(ready.wait(SQLiteDatabase::busyTimeoutMs + 3000));
    release.join();
    sqlite3_close(holder);
    // The releasing thread starts slightly before this timer, so 1800 leaves some room below the
    // 2000 ms of the lock.
    EXPECT_GE(sinceStart.elapsed(), 1800);
    EXPECT_TRUE(provider->isStoreReady());
    ASSERT_TRUE(provider->hasCurrentLocation());
    EXPECT_EQ(provider->currentLocation()->title, QStringLiteral("Lyon"));
    EXPECT_EQ(provider->locationRevision(), 1);
    // A file that is merely locked must not be taken for a damaged one and renamed.
    EXPECT_EQ(QDir(group.path()).entryList({QStringLiteral("*.damaged-*")}, QDir::Files), QStringList{});
}

TEST(StoreStartup, ADamagedFileIsRepairedAtStartUpAndTheNextChoiceIsStored)
{
    TempGroupDir group;
    const QString file = group.filePath(QStringLiteral("locationDB.sqlite"));
    ASSERT_TRUE(QFile::copy(QDir::cleanPath(QStringLiteral(CIRRANEL_TEST_DATA_DIR "/../../core/storage/data/random-bytes.sqlite")), file));
    StartUp startUp;
    LocationProvider *provider = startUp.app->locationProvider();
    QSignalSpy ready(provider, &LocationProvider::storeReadyChanged);
    ASSERT_TRUE(ready.wait(5000));
    // The repaired store starts afresh with the placeholder row as its selected location.
    EXPECT_EQ(provider->currentLocation()->title, QStringLiteral("---"));
    provider->setManualLocation(Location{-1, 41.9, 12.5, QStringLiteral("Rome"), QStringLiteral("Italy")});
    // The application goes first, so the choice is read back from the file through a new
    // connection and not from memory.
    startUp.app.reset();

    auto reopened = LocationDatabase::create();
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->selectedLocation()->title, QStringLiteral("Rome"));
    EXPECT_EQ(QDir(group.path()).entryList({QStringLiteral("locationDB.sqlite.damaged-*")}, QDir::Files).size(), 1);
}

TEST(StoreStartup, TheSplashStaysUntilTheStoresAreReady)
{
    QTemporaryDir dir;
    UserDefaults defaults(dir.filePath(QStringLiteral("defaults.json")));
    defaults.set(true, QStringLiteral("isIntroAlreadyShowed"));
    AppContentModel model(&defaults);
    // With the stores held back, the choice of a start screen is remembered, and it is carried out
    // by setStoresReady(true) with a single change signal.
    model.setStoresReady(false);
    model.chooseStartScreen();
    EXPECT_EQ(model.content(), AppContentModel::SplashScreen);
    QSignalSpy changed(&model, &AppContentModel::contentChanged);
    model.setStoresReady(true);
    EXPECT_EQ(model.content(), AppContentModel::Home);
    EXPECT_EQ(changed.size(), 1);

    // Ready before the splash asks: it moves on at once.
    AppContentModel early(&defaults);
    // A model that was never told to wait counts the stores as ready.
    early.chooseStartScreen();
    EXPECT_EQ(early.content(), AppContentModel::Home);
}
