/*
 * Checks the forecast cache: which stored row a lookup returns, which rows a purge deletes, and
 * what opening does with a damaged file. The fixture opens a store in a temporary directory and
 * gives it a clock that the tests can set. Tests write through put and read through lookup, while
 * rowCount looks at the file over a separate connection. Stored times are mostly offsets from one
 * fixed moment, so the real time plays no part in the age checks. The tests at the end need to
 * prepare the file before it is opened, so they do without the fixture.
 */
#include "StorageTestSupport.h"
#include "TempGroupDir.h"

#include "storage/WeatherDatabase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <atomic>
#include <thread>
#include <vector>

using namespace StorageTest;

namespace {

constexpr qint64 hour = 3'600'000;
constexpr qint64 now = 1'767'180'000'000; // a fixed "now" in milliseconds

// Holds the five columns of the table's primary key. Two default keys are equal, so a test changes
// just the field it is about and leaves the rest matching.
struct Key
{
    double latitude = 45.4642;
    double longitude = 9.19;
    QString lang = QStringLiteral("en");
    QString provider = QStringLiteral("vc");
    QString unit = QStringLiteral("ca");
};

// The members are destroyed in reverse order, so the store goes before the clock its callback
// reads and before the directory that holds its file.
class WeatherDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The callback reads the member at each call, so a test can move the store's time after
        // opening it.
        store = WeatherDatabase::create([this] { return clock.load(); });
        ASSERT_TRUE(store);
    }

    // A second row with the same key is refused with an SQLiteError and does not replace the
    // first, so tests that reuse a key must purge in between.
    void put(const Key &key, qint64 time, const QString &data)
    {
        ContentValues values;
        values.putValue(QStringLiteral("latitude"), key.latitude);
        values.putValue(QStringLiteral("longitude"), key.longitude);
        values.putValue(QStringLiteral("lang"), key.lang);
        values.putValue(QStringLiteral("provider"), key.provider);
        values.putValue(QStringLiteral("unit"), key.unit);
        values.putValue(QStringLiteral("time"), time);
        values.putValue(QStringLiteral("data"), data);
        store->insert(QStringLiteral("weather"), values);
    }

    // Gives nullopt both when no row matches and when the matching row is too old. Tests that need
    // to tell these apart use rowCount or a large maxAge.
    std::optional<QString> lookup(const Key &key, qint64 maxAge)
    {
        return store->cachedWeather(key.lang, key.provider, key.unit, maxAge, key.latitude,
                                    key.longitude);
    }

    // A failed read gives -1, so it can't pass for an empty table.
    int rowCount()
    {
        return scalar(group.filePath(QStringLiteral("weatherDb.sqlite")),
                      QStringLiteral("SELECT count(*) FROM weather"))
            .value_or(QStringLiteral("-1"))
            .toInt();
    }

    TempGroupDir group;
    // Atomic because the worker threads of one test reach it through the store's callback at the
    // same time.
    std::atomic<qint64> clock = now;
    std::unique_ptr<WeatherDatabase> store;
};

} // namespace

TEST_F(WeatherDatabaseTest, TableHasTheSharedSchema)
{
    // SQLite keeps the text of the CREATE TABLE statement, so a change in spacing or column order
    // fails here as well as a change of type.
    EXPECT_EQ(scalar(group.filePath(QStringLiteral("weatherDb.sqlite")),
                     QStringLiteral("SELECT sql FROM sqlite_master WHERE name='weather'")),
              QStringLiteral("CREATE TABLE weather (\n"
                             "    latitude DOUBLE PRECISION NOT NULL,\n"
                             "    longitude DOUBLE PRECISION NOT NULL,\n"
                             "    provider TEXT NOT NULL,\n"
                             "    lang TEXT NOT NULL,\n"
                             "    unit TEXT NOT NULL,\n"
                             "    time BIGINT NOT NULL,\n"
                             "    data TEXT NOT NULL,\n"
                             "PRIMARY KEY(latitude, longitude, provider, lang, unit))"));
}

TEST_F(WeatherDatabaseTest, StoredJsonComesBackUnchanged)
{
    // The quotes, the apostrophe and the question mark would upset a statement with the text
    // pasted into it, and the sun sign checks the encoding.
    const QString json = QStringLiteral(R"({"Currently":{"Summary":"It's \"sunny\"? ☀"},"Daily":[]})");
    put(Key{}, now, json);
    EXPECT_EQ(lookup(Key{}, hour), json);
}

TEST_F(WeatherDatabaseTest, AgeLimitIsInclusive)
{
    struct Row
    {
        const char *name;
        qint64 storedAgo;
        qint64 maxAge;
        bool found;
    };
    // A row is found when now minus its time is at most maxAge. A row from one hour ahead has an
    // age of minus one hour, so it passes, while an age of 0 fails against a limit of -1.
    const Row rows[] = {
        {"fresh", 0, hour, true},
        {"exactly max age", hour, hour, true},
        {"one millisecond too old", hour + 1, hour, false},
        {"zero max age, stored now", 0, 0, true},
        {"negative max age", 0, -1, false},
        {"stored in the future", -hour, hour, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Empties the table between rows, as the same key can't be stored twice. The negative
        // limit puts the cutoff 1000 hours after now, so the row stored one hour ahead goes too.
        store->deleteExpired(now, -hour * 1000);
        ASSERT_EQ(rowCount(), 0);
        put(Key{}, now - row.storedAgo, QStringLiteral("{}"));
        EXPECT_EQ(lookup(Key{}, row.maxAge).has_value(), row.found);
    }
}

TEST_F(WeatherDatabaseTest, PositionMatchesWithinTheTolerance)
{
    struct Row
    {
        const char *name;
        double dLatitude;
        double dLongitude;
        bool found;
    };
    // The tolerance is 0.00001 degrees and applies to each axis by itself. No case sits exactly on
    // the limit, where the rounding of a sum such as 45.4642 + 0.00001 could decide the result.
    const Row rows[] = {
        {"same position", 0.0, 0.0, true},
        {"half the tolerance on both axes", 0.000005, -0.000005, true},
        {"just inside on latitude", 0.0000099, 0.0, true},
        {"twice the tolerance on latitude", 0.00002, 0.0, false},
        {"twice the tolerance on longitude", 0.0, -0.00002, false},
        {"far away", 1.0, 1.0, false},
    };
    const Key stored;
    put(stored, now, QStringLiteral("{}"));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Key asked;
        asked.latitude += row.dLatitude;
        asked.longitude += row.dLongitude;
        EXPECT_EQ(lookup(asked, hour).has_value(), row.found);
    }
}

TEST_F(WeatherDatabaseTest, SmallAndNegativeCoordinatesMatch)
{
    // Shortest decimal texts of such numbers use exponents ("1e-06"); the database must still
    // read them as numbers.
    Key key;
    key.latitude = 0.000001;
    key.longitude = -33.8688;
    put(key, now, QStringLiteral("south"));
    EXPECT_EQ(lookup(key, hour), QStringLiteral("south"));
}

TEST_F(WeatherDatabaseTest, OtherLanguageProviderOrUnitIsNeverReturned)
{
    put(Key{}, now, QStringLiteral("match"));
    Key lang;
    lang.lang = QStringLiteral("it");
    Key provider;
    provider.provider = QStringLiteral("ow");
    Key unit;
    unit.unit = QStringLiteral("us");
    EXPECT_EQ(lookup(lang, hour), std::nullopt);
    EXPECT_EQ(lookup(provider, hour), std::nullopt);
    EXPECT_EQ(lookup(unit, hour), std::nullopt);
    // Shows that the three misses above come from the changed fields and not from a row that was
    // never stored.
    EXPECT_EQ(lookup(Key{}, hour), QStringLiteral("match"));
}

// Both rows lie within the tolerance of the asked position, and the second is fresh. The lookup
// still gives nothing, because it settles on the first row and only then checks the age, without
// going on to the next.
TEST_F(WeatherDatabaseTest, OnlyTheFirstRowInsideTheToleranceCounts)
{
    Key older;
    put(older, now - 2 * hour, QStringLiteral("old"));
    Key nearby;
    nearby.latitude += 0.000004;
    put(nearby, now, QStringLiteral("new"));
    EXPECT_EQ(lookup(Key{}, hour), std::nullopt);
}

TEST_F(WeatherDatabaseTest, SecondRowForOneKeyIsRefused)
{
    put(Key{}, now - 2 * hour, QStringLiteral("old"));
    EXPECT_THROW(put(Key{}, now, QStringLiteral("new")), SQLiteError);
    // The row is two hours old, so the limit of three hours is needed to see that the old data
    // survived.
    EXPECT_EQ(lookup(Key{}, 3 * hour), QStringLiteral("old"));
}

TEST_F(WeatherDatabaseTest, PurgeRemovesExpiredRowsAndEveryRowSharingTheirTime)
{
    Key a;
    Key b;
    b.provider = QStringLiteral("ow");
    Key c;
    c.lang = QStringLiteral("it");
    Key d;
    d.unit = QStringLiteral("us");
    // With a limit of one hour, a and b are one millisecond too old and go, while c is exactly at
    // the limit and stays, as in the lookup.
    put(a, now - hour - 1, QStringLiteral("a"));
    put(b, now - hour - 1, QStringLiteral("b"));
    put(c, now - hour, QStringLiteral("c"));
    put(d, now, QStringLiteral("d"));

    store->deleteExpired(now, hour);
    EXPECT_EQ(rowCount(), 2);
    // The limit of ten hours rules out age as the reason for a miss, so nullopt here means the row
    // is gone.
    EXPECT_EQ(lookup(a, 10 * hour), std::nullopt);
    EXPECT_EQ(lookup(b, 10 * hour), std::nullopt);
    EXPECT_EQ(lookup(c, 10 * hour), QStringLiteral("c"));

    // A purge frees the key, so a fresh answer can be stored again.
    put(a, now, QStringLiteral("a2"));
    EXPECT_EQ(lookup(a, hour), QStringLiteral("a2"));
}

TEST_F(WeatherDatabaseTest, NegativeMaxAgePurgesEveryRow)
{
    put(Key{}, now, QStringLiteral("newest"));
    Key other;
    other.lang = QStringLiteral("de");
    put(other, now - hour, QStringLiteral("older"));
    // A limit of -1 moves the cutoff to now + 1, so even the row stored at exactly now is older
    // than it.
    store->deleteExpired(now, -1);
    EXPECT_EQ(rowCount(), 0);
}

TEST_F(WeatherDatabaseTest, ExtremeStoredTimesNeitherMatchNorBreakThePurge)
{
    Key past;
    past.lang = QStringLiteral("past");
    // Now minus the smallest qint64 does not fit in a qint64. If it wrapped round to a negative
    // age, this oldest possible row would look fresh.
    put(past, std::numeric_limits<qint64>::min(), QStringLiteral("p"));
    Key future;
    future.lang = QStringLiteral("future");
    put(future, std::numeric_limits<qint64>::max(), QStringLiteral("f"));
    EXPECT_EQ(lookup(past, hour), std::nullopt);
    // The age is far below zero here but does not overflow, so the row matches like any other from
    // the future.
    EXPECT_EQ(lookup(future, hour), QStringLiteral("f"));
    store->deleteExpired(now, hour);
    EXPECT_EQ(rowCount(), 1);
}

TEST_F(WeatherDatabaseTest, LookupUsesTheStoreClock)
{
    put(Key{}, now, QStringLiteral("{}"));
    clock = now + hour + 1;
    EXPECT_EQ(lookup(Key{}, hour), std::nullopt);
    // Setting the clock back by one millisecond brings the row to the limit again. That it is
    // found shows that the failed lookup did not delete it.
    clock = now + hour;
    EXPECT_EQ(lookup(Key{}, hour), QStringLiteral("{}"));
}

// Each thread stores its own keys, with whole degrees between them, so no insert is refused and no
// lookup can meet a neighbour's row. The purge after each lookup finds nothing to delete, since
// all rows are stored at now, but it adds a competing write.
TEST_F(WeatherDatabaseTest, BackgroundThreadsShareTheConnection)
{
    constexpr int threads = 4;
    constexpr int rowsEach = 25;
    std::atomic<int> failures = 0;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        // The loop variable t is copied because it changes while the threads run. The counter is
        // shared by reference and outlives them, as they are joined before the test ends.
        workers.emplace_back([this, t, &failures] {
            for (int i = 0; i < rowsEach; ++i) {
                Key key;
                key.latitude = t;
                key.longitude = i;
                const QString data = QStringLiteral("%1/%2").arg(t).arg(i);
                // An exception that leaves a thread's function ends the program, so it is caught
                // and counted here and checked after the join.
                try {
                    put(key, now, data);
                    if (lookup(key, hour) != data)
                        ++failures;
                    store->deleteExpired(now, hour);
                } catch (const SQLiteError &) {
                    ++failures;
                }
            }
        });
    }
    for (auto &worker : workers)
        worker.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(rowCount(), threads * rowsEach);
}

TEST_F(WeatherDatabaseTest, TwoStoresOnOneFileSeeEachOthersWrites)
{
    auto other = WeatherDatabase::create([] { return now; });
    ASSERT_TRUE(other);
    put(Key{}, now, QStringLiteral("shared"));
    EXPECT_EQ(other->cachedWeather(QStringLiteral("en"), QStringLiteral("vc"), QStringLiteral("ca"),
                                   hour, 45.4642, 9.19),
              QStringLiteral("shared"));
    // The purge runs through the second store and the lookup below through the first, so changes
    // are seen in both directions.
    other->deleteExpired(now, -1);
    EXPECT_EQ(lookup(Key{}, hour), std::nullopt);
}

TEST(WeatherDatabaseOpen, CorruptFileGivesNoStoreAndIsLeftAsItWas)
{
    TempGroupDir group;
    const QString file = group.filePath(QStringLiteral("weatherDb.sqlite"));
    ASSERT_TRUE(QFile::copy(fixturePath(QStringLiteral("random-bytes.sqlite")), file));
    const QByteArray before = readAll(file);

    EXPECT_EQ(WeatherDatabase::create(), nullptr);
    EXPECT_EQ(readAll(file), before);
    // The listing shows that this store neither renames a damaged file aside nor leaves a journal
    // next to it.
    EXPECT_EQ(QDir(group.path()).entryList(QDir::Files), QStringList{QStringLiteral("weatherDb.sqlite")});
}

TEST(WeatherDatabaseOpen, DamagedTablePagesGiveNoStoreAndAreNeverWritten)
{
    TempGroupDir group;
    const QString file = group.filePath(QStringLiteral("weatherDb.sqlite"));
    // Forty rows of 3000 characters make a file of over 100 KB, enough for the pages to be
    // damaged. The store closes at the end of this block, before the file is changed behind its
    // back.
    if (auto store = WeatherDatabase::create()) {
        for (int i = 0; i < 40; ++i) {
            ContentValues values;
            values.putValue(QStringLiteral("latitude"), double(i));
            values.putValue(QStringLiteral("longitude"), 9.19);
            values.putValue(QStringLiteral("lang"), QStringLiteral("en"));
            values.putValue(QStringLiteral("provider"), QStringLiteral("vc"));
            values.putValue(QStringLiteral("unit"), QStringLiteral("ca"));
            values.putValue(QStringLiteral("time"), now);
            values.putValue(QStringLiteral("data"), QString(3000, QLatin1Char('d')));
            store->insert(QStringLiteral("weather"), values);
        }
    }
    ASSERT_TRUE(damagePagesAfterTheSchema(file));
    const QByteArray before = readAll(file);

    EXPECT_EQ(WeatherDatabase::create(), nullptr);
    EXPECT_EQ(readAll(file), before);
}

TEST(WeatherDatabaseOpen, UnopenableFileGivesNoStore)
{
    TempGroupDir group;
    // A directory with the file's name can't be opened as a database, which makes the opening
    // itself fail and not a later check.
    ASSERT_TRUE(QDir(group.path()).mkdir(QStringLiteral("weatherDb.sqlite")));
    EXPECT_EQ(WeatherDatabase::create(), nullptr);
}
