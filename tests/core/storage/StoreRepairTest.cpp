// What the saved-places store does with a file it finds damaged, cannot rename, or finds locked.
#include "LogRecorder.h"
#include "ReadOnlyPath.h"
#include "StorageTestSupport.h"
#include "TempGroupDir.h"

#include "storage/LocationDatabase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <sqlite3.h>

#include <chrono>
#include <thread>

using namespace StorageTest;
using Outcome = LocationDatabase::OpenReport::Outcome;

namespace {

// The category name under which the log checks below look for the store's messages.
const QString storageLog = QStringLiteral("cirranel.storage");

// LocationDatabase::create() takes no path, so a test that prepares or inspects the places file
// must use this exact name. With another name it would look at a file the store never opens.
QString placesFile(const TempGroupDir &group)
{
    return group.filePath(QStringLiteral("locationDB.sqlite"));
}

// The ASSERT macros need a function that returns void, and a failure here leaves only this helper,
// not the calling test.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

void copyRandomBytes(const QString &path)
{
    ASSERT_TRUE(QFile::copy(fixturePath(QStringLiteral("random-bytes.sqlite")), path));
    // QFile::copy also copies the permissions of the source, so a read-only fixture would give a
    // read-only copy. The owner's write right is set here so that the tests start from an ordinary
    // writable file.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
}

// Builds a real store and then spoils it, so path must be the file that create() opens. Sixty rows
// with titles of 1000 characters take about 60 KB, well over the 8 pages (32768 bytes) that
// damagePagesAfterTheSchema asks for.
void makeDamagedTablePages(const QString &path)
{
    // The store lives only inside this if, so its connection is gone before the file is checked
    // and damaged.
    if (auto store = LocationDatabase::create()) {
        for (int i = 1; i <= 60; ++i)
            store->insertLocation(Location{-1, double(i), double(i), QString(1000, QLatin1Char('x')), std::nullopt});
    }
    // The last connection folded the log back into the file, as the damage would meet it at rest.
    ASSERT_FALSE(QFileInfo::exists(path + QStringLiteral("-wal")));
    // Bytes 12288 to 28671 are overwritten, which are pages 4 to 7 when counting from 1.
    ASSERT_TRUE(damagePagesAfterTheSchema(path));
}

QStringList filesIn(const TempGroupDir &group)
{
    return QDir(group.path()).entryList(QDir::Files, QDir::Name);
}

// The pattern also finds companions, because their suffix follows the whole new name, as in
// "locationDB.sqlite.damaged-...-wal".
QStringList asideFiles(const TempGroupDir &group)
{
    return QDir(group.path()).entryList({QStringLiteral("*.damaged-*")}, QDir::Files, QDir::Name);
}

// The single row a new places store is expected to hold. Its id 0 is also what the tests use to
// ask for it.
const Location freshDeviceRow{0, 0.0, 0.0, QStringLiteral("---"), QStringLiteral("---")};
// The id -1 marks a place that has no row yet.
const Location chosen{-1, 48.8566, 2.3522, QStringLiteral("Paris"), QStringLiteral("France")};

} // namespace

TEST(StoreRepair, DamagedFileIsRenamedAsideByteIdenticalAndAFreshStoreKeepsTheNextChoice)
{
    struct Row
    {
        const char *name;
        void (*damage)(const QString &path);
    };
    // The second kind of damage leaves the header and schema readable, so a check that stops at
    // the schema would report that file as opened.
    for (const Row row : {Row{"random bytes", copyRandomBytes}, Row{"bad table pages", makeDamagedTablePages}}) {
        SCOPED_TRACE(row.name);
        TempGroupDir group;
        const QString file = placesFile(group);
        row.damage(file);
        const QByteArray damaged = readAll(file);
        // readAll gives an empty array when a file can't be opened, so without this line two
        // failed reads would compare as equal further down.
        ASSERT_FALSE(damaged.isEmpty());

        LogRecorder log;
        LocationDatabase::OpenReport report;
        auto store = LocationDatabase::create(LocationDatabase::Repair::RenameAside, &report);
        ASSERT_TRUE(store);
        EXPECT_EQ(report.outcome, Outcome::Repaired);
        EXPECT_TRUE(QFileInfo(report.asidePath).fileName().startsWith(QStringLiteral("locationDB.sqlite.damaged-")));
        EXPECT_EQ(readAll(report.asidePath), damaged);
        // Filtering by the name of the renamed file means the warning must tell the reader where
        // the old data went.
        const auto warnings = log.matching(storageLog, QFileInfo(report.asidePath).fileName());
        ASSERT_EQ(warnings.size(), 1);
        EXPECT_EQ(warnings.first().type, QtWarningMsg);

        EXPECT_EQ(store->allLocations(), QList<Location>{freshDeviceRow});
        store->selectLocation(chosen);
        // The connection has to go first, or the next create() would be a second connection to an
        // open store and not a restart.
        store.reset();

        // The next start opens the fresh file as it is and finds the choice.
        LocationDatabase::OpenReport next;
        auto restarted = LocationDatabase::create(LocationDatabase::Repair::RenameAside, &next);
        ASSERT_TRUE(restarted);
        EXPECT_EQ(next.outcome, Outcome::Opened);
        EXPECT_EQ(restarted->selectedLocation()->title, QStringLiteral("Paris"));
        EXPECT_EQ(readAll(report.asidePath), damaged);
    }
}

TEST(StoreRepair, CompanionFilesMoveWithTheFileSoNoJournalRollsIntoAFreshOne)
{
    TempGroupDir group;
    const QString file = placesFile(group);
    // The three files differ in both letter and length, so a companion that ends up under the
    // wrong name shows in the comparisons below.
    writeFile(file, QByteArray(4096, 'd'));
    writeFile(file + QStringLiteral("-journal"), QByteArray(600, 'j'));
    writeFile(file + QStringLiteral("-wal"), QByteArray(700, 'w'));

    const QString aside = LocationDatabase::renameAside(file);
    ASSERT_FALSE(aside.isEmpty());
    EXPECT_EQ(readAll(aside), QByteArray(4096, 'd'));
    EXPECT_EQ(readAll(aside + QStringLiteral("-journal")), QByteArray(600, 'j'));
    EXPECT_EQ(readAll(aside + QStringLiteral("-wal")), QByteArray(700, 'w'));
    // No -shm file was written above, so none may appear beside the renamed file.
    EXPECT_FALSE(QFileInfo::exists(aside + QStringLiteral("-shm")));
    // The count of three is the main file, its -journal and its -wal.
    EXPECT_EQ(asideFiles(group).size(), 3);
    EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral("-journal")));

    // A second damaged file within the same second never replaces the first one.
    writeFile(file, QByteArray(10, 'e'));
    const QString second = LocationDatabase::renameAside(file);
    ASSERT_FALSE(second.isEmpty());
    EXPECT_NE(second, aside);
    EXPECT_EQ(readAll(aside), QByteArray(4096, 'd'));
    // Different names alone would not prove that both files kept their bytes, so the contents of
    // each are compared.
    EXPECT_EQ(readAll(second), QByteArray(10, 'e'));
}

TEST(StoreRepair, WithoutRepairADamagedFileIsNoStoreAndStaysByteIdentical)
{
    TempGroupDir group;
    const QString file = placesFile(group);
    copyRandomBytes(file);
    const QByteArray before = readAll(file);

    LocationDatabase::OpenReport report;
    EXPECT_EQ(LocationDatabase::create(LocationDatabase::Repair::No, &report), nullptr);
    EXPECT_EQ(report.outcome, Outcome::Damaged);
    EXPECT_EQ(readAll(file), before);
    // The listing must match exactly, so a leftover journal, log or renamed copy also fails here.
    EXPECT_EQ(filesIn(group), QStringList{QStringLiteral("locationDB.sqlite")});
}

TEST(StoreRepair, WhenTheRenameFailsThereIsNoStoreAndNoFreshFileOverTheOldOne)
{
    TempGroupDir group;
    const QString file = placesFile(group);
    copyRandomBytes(file);
    const QByteArray before = readAll(file);
    // Renaming needs write access to the directory, not to the file, so locking the directory is
    // what makes the rename fail.
    ReadOnlyPath readOnly(group.path());
    if (!readOnly.active())
        GTEST_SKIP() << "this file system cannot make a directory read-only";

    LogRecorder log;
    LocationDatabase::OpenReport report;
    EXPECT_EQ(LocationDatabase::create(LocationDatabase::Repair::RenameAside, &report), nullptr);
    readOnly.release();
    EXPECT_EQ(report.outcome, Outcome::Damaged);
    EXPECT_EQ(readAll(file), before);
    EXPECT_EQ(filesIn(group), QStringList{QStringLiteral("locationDB.sqlite")});
    EXPECT_EQ(log.count(storageLog, QStringLiteral("could not be renamed aside")), 1);
}

TEST(StoreRepair, ALockIsWaitedForAndNeverTakenForDamage)
{
    struct Row
    {
        const char *name;
        std::chrono::milliseconds held;
        Outcome outcome;
    };
    // The first row needs a busy timeout above 2000 ms to end in Opened. The second adds 1500 ms
    // to the timeout, so the lock outlasts the wait whatever the constant is.
    const Row rows[] = {
        {"released within the busy timeout", std::chrono::milliseconds(2000), Outcome::Opened},
        {"held past the busy timeout", std::chrono::milliseconds(SQLiteDatabase::busyTimeoutMs + 1500), Outcome::Busy},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TempGroupDir group;
        const QString file = placesFile(group);
        // A file in the rollback journal, as an older program leaves it: there a writer's
        // exclusive lock keeps readers out, which is what the check must wait for.
        {
            sqlite3 *db = nullptr;
            ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
            const QByteArray sql = LocationDatabase::createTable().toUtf8();
            ASSERT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        }
        sqlite3 *holder = nullptr;
        ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &holder), SQLITE_OK);
        // The insert leaves a change pending in the transaction, and the rollback in the thread
        // below takes it away again.
        ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE; INSERT INTO location (latitude, longitude) VALUES (1, 1);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // The thread gets copies of the pointer and the duration. No ASSERT may stand between here
        // and join(), since leaving the scope with a joinable std::thread ends the whole program.
        std::thread release([holder, held = row.held] {
            std::this_thread::sleep_for(held);
            sqlite3_exec(holder, "ROLLBACK;", nullptr, nullptr, nullptr);
        });

        QElapsedTimer timer;
        timer.start();
        LocationDatabase::OpenReport report;
        auto store = LocationDatabase::create(LocationDatabase::Repair::RenameAside, &report);
        const qint64 waited = timer.elapsed();
        // The thread still uses holder for its rollback, so the connection is closed only after
        // the join.
        release.join();
        sqlite3_close(holder);

        EXPECT_EQ(report.outcome, row.outcome);
        EXPECT_EQ(store != nullptr, row.outcome == Outcome::Opened);
        // The expected wait is the shorter of lock and timeout, so 1800 ms at least for the 2000
        // ms lock. The 200 ms of slack covers the time the lock was already held before the timer
        // started.
        EXPECT_GE(waited, std::min<qint64>(row.held.count(), SQLiteDatabase::busyTimeoutMs) - 200);
        // RenameAside was asked for, yet a busy file must stay where it is, even when the wait
        // runs out.
        EXPECT_EQ(asideFiles(group), QStringList{});
        EXPECT_TRUE(QFileInfo::exists(file));
        // The table was created empty and the insert was rolled back, so the device row seen here
        // was added by opening the store.
        if (store)
            EXPECT_EQ(store->allLocations(), QList<Location>{freshDeviceRow});
    }
}
