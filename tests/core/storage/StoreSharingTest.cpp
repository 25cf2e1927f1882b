// The saved-places and forecast files are shared by the app and the extension: these tests open
// them from several connections and from a second process, as the two programs do.
#include "LogRecorder.h"
#include "ReadOnlyPath.h"
#include "StorageTestSupport.h"
#include "TempGroupDir.h"

#include "storage/LocationDatabase.h"
#include "storage/WeatherDatabase.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>

#include <sqlite3.h>

#include <functional>

using namespace StorageTest;

namespace {

// This variable does two jobs: its presence tells the program that it runs as the second process,
// and its value is the directory to share.
const char writerDirVariable[] = "CIRRANEL_TEST_WRITER_GROUP_DIR";
constexpr int writerMilliseconds = 1500;

Location place(int id, double latitude, double longitude, const QString &title)
{
    return Location{id, latitude, longitude, title, QStringLiteral("sub")};
}

// Reads through its own read-only connection and so sees committed rows only. A failed read gives
// -1, which the callers can't mistake for the expected 1.
int selectedCount(const QString &file)
{
    return scalar(file, QStringLiteral("SELECT count(*) FROM location WHERE isSelected=1")).value_or(QStringLiteral("-1")).toInt();
}

/** Makes a saved-places file the way a program without the write-ahead log did. */
void makeRollbackJournalFile(const QString &file)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
    const QByteArray sql = LocationDatabase::createTable().toUtf8()
        + "INSERT INTO location (id, latitude, longitude, isSelected, title, subtitle)"
          " VALUES (0, 0, 0, 1, '---', '---');";
    // EXPECT and not ASSERT, so that the connection is closed even when the statements fail.
    EXPECT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    // The tests built on this file mean nothing if it is already in write-ahead mode, so the mode
    // is checked on a new connection.
    ASSERT_EQ(scalar(file, QStringLiteral("PRAGMA journal_mode")), QStringLiteral("delete"));
}

} // namespace

TEST(StoreSharing, NewStoresUseTheWriteAheadLog)
{
    TempGroupDir group;
    auto places = LocationDatabase::create();
    auto forecasts = WeatherDatabase::create();
    ASSERT_TRUE(places);
    ASSERT_TRUE(forecasts);
    EXPECT_EQ(places->journalMode(), QStringLiteral("wal"));
    EXPECT_EQ(forecasts->journalMode(), QStringLiteral("wal"));
    // The mode is kept in the file, so every other connection reads and writes through the log.
    EXPECT_EQ(scalar(group.filePath(QStringLiteral("locationDB.sqlite")), QStringLiteral("PRAGMA journal_mode")),
              QStringLiteral("wal"));
}

// A statement that is not finalized or a transaction that is not ended can keep a lock or an old
// snapshot, which would hold up the other program sharing the file.
TEST(StoreSharing, EveryOperationEndsWithNoStatementOrTransactionLeftOpen)
{
    TempGroupDir group;
    auto places = LocationDatabase::create();
    auto forecasts = WeatherDatabase::create();
    ASSERT_TRUE(places && forecasts);
    ContentValues row;
    row.putValue(QStringLiteral("latitude"), 1.0);
    row.putValue(QStringLiteral("longitude"), 2.0);
    row.putValue(QStringLiteral("provider"), QStringLiteral("vc"));
    row.putValue(QStringLiteral("lang"), QStringLiteral("en"));
    row.putValue(QStringLiteral("unit"), QStringLiteral("ca"));
    row.putValue(QStringLiteral("time"), forecasts->nowMs());
    row.putValue(QStringLiteral("data"), QStringLiteral("{}"));

    // The order matters, since the entries work on rows left by earlier ones: deleteLocation
    // removes the selected place just before the fallback is tried. The mismatch entry gives no
    // argument for its one placeholder, to cover the path where a query can't run. The last entry
    // passes a time 5000 ms ahead with a limit of 1000 ms, so the row inserted above counts as
    // expired.
    const std::pair<const char *, std::function<void()>> operations[] = {
        {"insertLocation", [&] { places->insertLocation(place(-1, 1, 1, QStringLiteral("A"))); }},
        {"selectLocation stored", [&] { places->selectLocation(places->allLocations().last()); }},
        {"selectLocation new", [&] { places->selectLocation(place(-1, 2, 2, QStringLiteral("B"))); }},
        {"insertSelectedLocation", [&] { places->insertSelectedLocation(place(-1, 3, 3, QStringLiteral("C"))); }},
        {"deleteLocation", [&] { places->deleteLocation(places->selectedLocation()->id); }},
        {"selectedLocation fallback", [&] { places->selectedLocation(); }},
        {"queryLocation", [&] { places->queryLocation(QStringLiteral("id=?"), {QStringLiteral("0")}); }},
        {"queryLocation mismatch", [&] { places->queryLocation(QStringLiteral("id=?"), {}); }},
        {"allLocations", [&] { places->allLocations(); }},
        {"weather insert", [&] { forecasts->insert(QStringLiteral("weather"), row); }},
        {"cachedWeather", [&] { forecasts->cachedWeather(QStringLiteral("en"), QStringLiteral("vc"), QStringLiteral("ca"), 1000, 1, 2); }},
        {"deleteExpired", [&] { forecasts->deleteExpired(forecasts->nowMs() + 5000, 1000); }},
    };
    for (const auto &[name, operation] : operations) {
        SCOPED_TRACE(name);
        operation();
        for (SQLiteDatabase *store : {static_cast<SQLiteDatabase *>(places.get()), static_cast<SQLiteDatabase *>(forecasts.get())}) {
            // With a null second argument SQLite gives the first statement still prepared on the
            // connection, so null means that all were finalized.
            EXPECT_EQ(sqlite3_next_stmt(store->handle(), nullptr), nullptr);
            // Autocommit is 1 outside a transaction and 0 between BEGIN and its COMMIT or
            // ROLLBACK.
            EXPECT_EQ(sqlite3_get_autocommit(store->handle()), 1);
        }
    }
}

// Not a test of its own: the second process of SelectionsFromTwoProcessesNeverLeaveTwoRowsSelected.
TEST(StoreSharingWriter, SelectsPlacesInALoop)
{
    const QByteArray dir = qgetenv(writerDirVariable);
    // In an ordinary run of the whole program the variable is not set, and this test steps aside.
    if (dir.isEmpty())
        GTEST_SKIP() << "runs only as the second process of the selection test";
    // This must come before create(), which takes no path and would otherwise not open the file of
    // the first process.
    qputenv("CIRRANEL_GROUP_DIR", dir);
    auto store = LocationDatabase::create();
    ASSERT_TRUE(store);
    QElapsedTimer timer;
    timer.start();
    // The latitude 10 + i differs in each round, so the even rounds keep bringing new places. The
    // odd rounds read the row with id 1, which the first process stored before it started this
    // one.
    for (int i = 0; timer.elapsed() < writerMilliseconds; ++i) {
        // New rows (clear, then insert) and stored rows (clear, then update) by turns.
        if (i % 2 == 0)
            store->selectLocation(place(-1, 10 + i, 10, QStringLiteral("W%1").arg(i)));
        else
            store->selectLocation(*store->queryLocation(QStringLiteral("id=?"), {QStringLiteral("1")}));
    }
}

TEST(StoreSharing, SelectionsFromTwoProcessesNeverLeaveTwoRowsSelected)
{
    TempGroupDir group;
    const QString file = group.filePath(QStringLiteral("locationDB.sqlite"));
    auto store = LocationDatabase::create();
    ASSERT_TRUE(store);
    // The second process dereferences the result of its query for id 1 without a check, so this
    // row must exist before the process starts.
    store->insertLocation(place(-1, 1, 1, QStringLiteral("First")));

    QProcess writer;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(writerDirVariable), group.path());
    writer.setProcessEnvironment(environment);
    // Failure messages of the second process then appear in the output of this run.
    writer.setProcessChannelMode(QProcess::ForwardedChannels);
    // The second process is this same test program, narrowed by the filter to the writer loop.
    // Renaming that test means changing the filter too.
    writer.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=StoreSharingWriter.SelectsPlacesInALoop")});
    ASSERT_TRUE(writer.waitForStarted());

    // Meanwhile this process selects too, and reads the selection as the home screen does: the
    // fallback of selectedLocation must never add a second selected row.
    int rounds = 0;
    int badSamples = 0;
    QElapsedTimer timer;
    timer.start();
    // Runs for as long as the writer does, and for 20 rounds at least if the writer ends early.
    // The limit of 60 seconds stops a hang, which the assertion after the loop then reports.
    while ((writer.state() != QProcess::NotRunning || rounds < 20) && timer.elapsed() < 60000) {
        ++rounds;
        // Every third round selects the stored device row and the others a new place, so both ways
        // of selecting meet those of the writer.
        store->selectLocation(rounds % 3 == 0 ? *store->queryLocation(QStringLiteral("id=?"), {QStringLiteral("0")})
                                              : place(-1, 50, rounds, QStringLiteral("P%1").arg(rounds)));
        store->selectedLocation();
        // A count of 0 is as bad as 2: clearing the old selection and setting the new one must
        // become visible together, in one transaction.
        if (selectedCount(file) != 1)
            ++badSamples;
        // No event loop runs here, so this short wait is also what lets QProcess notice that the
        // program has ended. Without it state() could stay at Running.
        writer.waitForFinished(1);
    }
    ASSERT_EQ(writer.state(), QProcess::NotRunning);
    EXPECT_EQ(writer.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(writer.exitCode(), 0);
    EXPECT_EQ(badSamples, 0) << "of " << rounds << " samples";
    EXPECT_EQ(selectedCount(file), 1);
}

TEST(StoreSharing, UnwritableFilesKeepTheRollbackJournalAndReportFailedWritesOnce)
{
    struct Row
    {
        const char *name;
        bool lockDirectory; // else the file itself
    };
    // The two rows block writing in different ways: in a locked directory SQLite can't create the
    // journal it needs beside the file, while a locked file can't be changed itself.
    for (const Row row : {Row{"read-only directory", true}, Row{"read-only file", false}}) {
        SCOPED_TRACE(row.name);
        TempGroupDir group;
        const QString file = group.filePath(QStringLiteral("locationDB.sqlite"));
        makeRollbackJournalFile(file);
        const QByteArray before = readAll(file);
        ReadOnlyPath readOnly(row.lockDirectory ? group.path() : file);
        if (!readOnly.active())
            GTEST_SKIP() << "this file system cannot make a path read-only";

        LogRecorder log;
        // Repair is allowed here on purpose of the check: a file that can't be written is not a
        // damaged one, so it must open and stay in place.
        auto store = LocationDatabase::create(LocationDatabase::Repair::RenameAside);
        ASSERT_TRUE(store);
        // Switching to the write-ahead log would have to write the new mode into the file, so the
        // old mode remains.
        EXPECT_EQ(store->journalMode(), QStringLiteral("delete"));
        EXPECT_EQ(store->selectedLocation()->title, QStringLiteral("---"));
        store->selectLocation(place(-1, 5, 5, QStringLiteral("Kept for the session")));
        store->selectLocation(place(-1, 6, 6, QStringLiteral("Again")));
        store->insertLocation(place(-1, 7, 7, QStringLiteral("Also")));
        // Two selections failed but one message is expected, and the failed insert has its own.
        // Repeats are held back for each operation, not for the store as a whole.
        EXPECT_EQ(log.count(QStringLiteral("cirranel.storage"), QStringLiteral("selectLocation failed on locationDB.sqlite")), 1);
        EXPECT_EQ(log.count(QStringLiteral("cirranel.storage"), QStringLiteral("insertLocation failed on locationDB.sqlite")), 1);
        // Only the device row is left, so none of the three refused writes shows up in later
        // reads.
        EXPECT_EQ(store->allLocations().size(), 1);
        // The store closes while the path is still locked, so closing can't change the file before
        // it is compared.
        store.reset();
        readOnly.release();
        EXPECT_EQ(readAll(file), before);
        EXPECT_EQ(QDir(group.path()).entryList(QDir::Files), QStringList{QStringLiteral("locationDB.sqlite")});
    }
}
