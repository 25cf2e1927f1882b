/*
 * Runs LocationDatabase against a real SQLite file in a temporary group directory, so each result
 * has passed through the stored table. Places go in through the insert and select calls and come
 * back through allLocations, selectedLocation or a direct query on the isSelected flag. Row 0 is
 * the device row: it exists as soon as a store is created and is what the selection falls back to.
 * The fixture opens one store before each of its tests, while the LocationDatabaseOpen tests
 * prepare an unusable file themselves and expect create() to give null.
 */
#include "StorageTestSupport.h"
#include "TempGroupDir.h"

#include "storage/LocationDatabase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <functional>

using namespace StorageTest;

namespace {

// The identifier decides what a store does with the place: -1 asks for a new row, 0 means the
// device row, and a positive number refers to a row already stored.
Location place(int id, double latitude, double longitude, std::optional<QString> title,
               std::optional<QString> subtitle)
{
    return Location{id, latitude, longitude, std::move(title), std::move(subtitle)};
}

// The content of row 0 in a new file. Tests compare whole rows with it, so it has to match what
// create() writes, including the "---" texts.
const Location freshDeviceRow = place(0, 0.0, 0.0, QStringLiteral("---"), QStringLiteral("---"));

class LocationDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        store = LocationDatabase::create();
        // A fatal failure here makes GoogleTest skip the test body, so tests can use the store
        // without a null check.
        ASSERT_TRUE(store);
    }

    QString file() const { return group.filePath(QStringLiteral("locationDB.sqlite")); }

    // Reads the flag column directly instead of asking selectedLocation(), because that call marks
    // the device row when nothing is selected and would hide an empty selection. A failed query
    // also gives an empty list.
    QList<int> selectedIds()
    {
        QList<int> ids;
        auto cursor = store->query(QStringLiteral("location"), QStringList{QStringLiteral("id")},
                                   QStringLiteral("isSelected=?"), {QStringLiteral("1")});
        while (cursor && cursor->moveToNext())
            ids << cursor->getInt(QStringLiteral("id"));
        return ids;
    }

    /** Stores a new place and gives it with its identifier. */
    Location addPlace(double latitude, double longitude, const QString &title)
    {
        store->insertLocation(place(-1, latitude, longitude, title, QStringLiteral("sub")));
        // The insert's outcome is read back from the table: rows come in identifier order, so the
        // newest is last. If the insert stored nothing, as for a place at 0, 0, the device row
        // comes back instead.
        const QList<Location> all = store->allLocations();
        return all.isEmpty() ? Location{} : all.last();
    }

    // Declared before the store, so the directory exists first and is destroyed last, after the
    // store has closed its file.
    TempGroupDir group;
    std::unique_ptr<LocationDatabase> store;
};

} // namespace

TEST_F(LocationDatabaseTest, NewFileHoldsOnlyTheSelectedDeviceRow)
{
    EXPECT_EQ(store->allLocations(), QList<Location>{freshDeviceRow});
    // Checked before selectedLocation(), which could set the flag itself and so hide a new file
    // without a selection.
    EXPECT_EQ(selectedIds(), QList<int>{0});
    EXPECT_EQ(store->selectedLocation(), freshDeviceRow);
}

TEST_F(LocationDatabaseTest, TableHasTheSharedSchema)
{
    // Other programs open this file too, so the stored schema text must stay as it is.
    EXPECT_EQ(scalar(file(), QStringLiteral("SELECT sql FROM sqlite_master WHERE name='location'")),
              QStringLiteral("CREATE TABLE location (\n"
                             "    id INTEGER PRIMARY KEY AUTOINCREMENT,\n"
                             "    latitude DOUBLE PRECISION NOT NULL,\n"
                             "    longitude DOUBLE PRECISION NOT NULL,\n"
                             "    isSelected BOOL DEFAULT 0,\n"
                             "    title TEXT,\n"
                             "    subtitle TEXT\n"
                             ")"));
    // SQLite keeps the statement in sqlite_master without its leading spaces and IF NOT EXISTS, so
    // the start of the source text is checked separately from the stored schema.
    EXPECT_TRUE(LocationDatabase::createTable().startsWith(
        QStringLiteral("    CREATE TABLE IF NOT EXISTS location (\n")));
}

// Creating a store on an existing file must neither write the placeholder row over row 0 nor move
// the selection back to it.
TEST_F(LocationDatabaseTest, ReopeningKeepsTheDeviceRow)
{
    const Location fix = place(0, 45.4642, 9.19, QStringLiteral("Milan"), QStringLiteral("Italy"));
    store->insertLocation(fix);
    addPlace(51.5, -0.12, QStringLiteral("London"));
    store->selectLocation(store->allLocations().last());
    // Closes the first connection, so what follows comes from the file and not from anything the
    // old store held.
    store.reset();

    auto reopened = LocationDatabase::create();
    ASSERT_TRUE(reopened);
    const QList<Location> all = reopened->allLocations();
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all.first(), fix);
    EXPECT_EQ(reopened->selectedLocation()->title, QStringLiteral("London"));
}

TEST_F(LocationDatabaseTest, InsertLocationByIdentifier)
{
    // One insert into a new file and all the rows expected afterwards. A negative identifier adds
    // a row, 0 overwrites the device row, and an unknown positive one changes nothing. Coordinates
    // that are both 0 are ignored for either kind, but one zero is accepted: 0.0, 3.0 is stored as
    // row 1.
    struct Row
    {
        const char *name;
        Location location;
        QList<Location> expected;
    };
    const Row rows[] = {
        {"new place", place(-1, 1.5, 2.5, QStringLiteral("A"), std::nullopt),
         {freshDeviceRow, place(1, 1.5, 2.5, QStringLiteral("A"), std::nullopt)}},
        {"device row", place(0, 1.5, 2.5, QStringLiteral("Here"), QStringLiteral("Land")),
         {place(0, 1.5, 2.5, QStringLiteral("Here"), QStringLiteral("Land"))}},
        {"device row without texts", place(0, 1.5, 2.5, std::nullopt, std::nullopt),
         {place(0, 1.5, 2.5, QStringLiteral("---"), QStringLiteral("---"))}},
        {"unknown stored id", place(7, 1.5, 2.5, QStringLiteral("A"), std::nullopt), {freshDeviceRow}},
        {"new place at 0, 0", place(-1, 0.0, 0.0, QStringLiteral("A"), std::nullopt), {freshDeviceRow}},
        {"device row at 0, 0", place(0, 0.0, 0.0, QStringLiteral("A"), std::nullopt), {freshDeviceRow}},
        {"new place on the equator", place(-1, 0.0, 3.0, std::nullopt, std::nullopt),
         {freshDeviceRow, place(1, 0.0, 3.0, std::nullopt, std::nullopt)}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The store has to let go of the file before it is removed. Starting from a new file also
        // restarts the identifiers, which is why each added place is expected as 1.
        store.reset();
        ASSERT_TRUE(QFile::remove(file()));
        store = LocationDatabase::create();
        ASSERT_TRUE(store);
        store->insertLocation(row.location);
        EXPECT_EQ(store->allLocations(), row.expected);
        EXPECT_EQ(selectedIds(), QList<int>{0}); // the selection is never touched
    }
}

TEST_F(LocationDatabaseTest, UpdateWithoutTitleKeepsTheStoredTitle)
{
    store->insertLocation(place(0, 10.0, 20.0, QStringLiteral("Town"), QStringLiteral("Region")));
    // An absent text means "leave as it is", not "clear": the coordinates and subtitle change
    // while "Town" stays.
    store->insertLocation(place(0, 11.0, 21.0, std::nullopt, QStringLiteral("Other region")));
    EXPECT_EQ(store->allLocations().first(),
              place(0, 11.0, 21.0, QStringLiteral("Town"), QStringLiteral("Other region")));
}

TEST_F(LocationDatabaseTest, TextsAreStoredCharacterForCharacter)
{
    // Pasted into a statement, this text would end its string literal early and drop the table. It
    // must come back unchanged, with both rows still there.
    const QString title = QStringLiteral("L'Aquila?'); DROP TABLE location; --");
    const Location stored = addPlace(42.35, 13.4, title);
    EXPECT_EQ(stored.title, title);
    EXPECT_EQ(store->allLocations().size(), 2);
}

TEST_F(LocationDatabaseTest, SelectingAStoredPlaceMakesItTheOnlySelection)
{
    const Location a = addPlace(1.0, 1.0, QStringLiteral("A"));
    const Location b = addPlace(2.0, 2.0, QStringLiteral("B"));
    store->selectLocation(a);
    EXPECT_EQ(selectedIds(), QList<int>{a.id});
    store->selectLocation(b);
    EXPECT_EQ(selectedIds(), QList<int>{b.id});
    EXPECT_EQ(store->selectedLocation(), b);
    // Selecting goes by identifier here, so the device row can be selected although its
    // coordinates are 0, 0, which an insert would ignore.
    store->selectLocation(freshDeviceRow);
    EXPECT_EQ(selectedIds(), QList<int>{0});
}

TEST_F(LocationDatabaseTest, SelectingAnUnstoredPlaceStoresItSelected)
{
    const Location found = place(-1, 48.85, 2.35, QStringLiteral("Paris"), QStringLiteral("France"));
    store->selectLocation(found);
    const auto selected = store->selectedLocation();
    ASSERT_TRUE(selected);
    // The identifier is assigned by the table, so the -1 that went in must not come back.
    EXPECT_GT(selected->id, 0);
    EXPECT_EQ(selected->title, QStringLiteral("Paris"));
    EXPECT_EQ(selectedIds(), QList<int>{selected->id});
    EXPECT_EQ(store->allLocations().size(), 2);
}

TEST_F(LocationDatabaseTest, SelectingAPositiveIdThatIsNotStoredClearsTheSelectionOnly)
{
    const Location a = addPlace(1.0, 1.0, QStringLiteral("A"));
    store->selectLocation(a);
    // Identifier 99 claims to be stored already, so no row is added for it. The old flag is
    // cleared before any match is found, which leaves no row selected until selectedLocation()
    // falls back to the device row.
    store->selectLocation(place(99, 5.0, 5.0, QStringLiteral("Ghost"), std::nullopt));
    EXPECT_TRUE(selectedIds().isEmpty());
    EXPECT_EQ(store->allLocations().size(), 2);
    EXPECT_EQ(store->selectedLocation(), freshDeviceRow);
}

TEST_F(LocationDatabaseTest, InsertSelectedDeviceRowUpdatesAndSelectsIt)
{
    const Location a = addPlace(1.0, 1.0, QStringLiteral("A"));
    store->selectLocation(a);
    const Location fix = place(0, 3.0, 4.0, QStringLiteral("Fix"), std::nullopt);
    store->insertSelectedLocation(fix);
    EXPECT_EQ(selectedIds(), QList<int>{0});
    // The absent subtitle leaves the "---" already in row 0, because identifier 0 is an update and
    // not a new row.
    EXPECT_EQ(store->selectedLocation(), place(0, 3.0, 4.0, QStringLiteral("Fix"), QStringLiteral("---")));
}

TEST_F(LocationDatabaseTest, DeletingTheSelectedPlaceFallsBackToTheDeviceRow)
{
    const Location a = addPlace(1.0, 1.0, QStringLiteral("A"));
    const Location b = addPlace(2.0, 2.0, QStringLiteral("B"));
    store->selectLocation(a);
    store->deleteLocation(a.id);
    // The order of these three checks matters: deleting leaves nothing selected, and it is the
    // selectedLocation() call that then flags row 0.
    EXPECT_TRUE(selectedIds().isEmpty());
    EXPECT_EQ(store->selectedLocation(), freshDeviceRow);
    EXPECT_EQ(selectedIds(), QList<int>{0});
    EXPECT_EQ(store->allLocations(), (QList<Location>{freshDeviceRow, b}));
}

TEST_F(LocationDatabaseTest, AllLocationsComeInIdentifierOrderDeviceRowFirst)
{
    addPlace(1.0, 1.0, QStringLiteral("A"));
    addPlace(2.0, 2.0, QStringLiteral("B"));
    addPlace(3.0, 3.0, QStringLiteral("C"));
    store->deleteLocation(2);
    addPlace(4.0, 4.0, QStringLiteral("D"));
    QList<int> ids;
    for (const Location &location : store->allLocations())
        ids << location.id;
    // A, B and C get 1, 2 and 3; after 2 is deleted, D gets 4 and the gap stays. The extra
    // parentheses keep the macro from splitting the list at its commas.
    EXPECT_EQ(ids, (QList<int>{0, 1, 3, 4}));
}

TEST_F(LocationDatabaseTest, QueryLocationGivesNoneForMismatchOrNoRow)
{
    // Two placeholders with one argument give no location here, whereas SQLiteDatabase::query
    // throws for the same mismatch.
    EXPECT_EQ(store->queryLocation(QStringLiteral("id=? AND title=?"), {QStringLiteral("0")}),
              std::nullopt);
    EXPECT_EQ(store->queryLocation(QStringLiteral("id=?"), {QStringLiteral("42")}), std::nullopt);
    EXPECT_EQ(store->queryLocation(QStringLiteral("id=?"), {QStringLiteral("0")}), freshDeviceRow);
}

TEST_F(LocationDatabaseTest, TwoStoresOnOneFileSeeEachOthersWrites)
{
    auto other = LocationDatabase::create();
    ASSERT_TRUE(other);
    other->selectLocation(place(-1, 7.0, 8.0, QStringLiteral("Shared"), std::nullopt));
    EXPECT_EQ(store->selectedLocation()->title, QStringLiteral("Shared"));
    store->deleteLocation(store->selectedLocation()->id);
    EXPECT_EQ(other->allLocations(), QList<Location>{freshDeviceRow});
}

// A repeated read may give the rows of the last one, but never after a change committed by anyone:
// this store, another store in the process, or a plain connection of another writer.
TEST_F(LocationDatabaseTest, RepeatedReadsSeeEveryCommittedChange)
{
    auto otherStore = LocationDatabase::create();
    ASSERT_TRUE(otherStore);
    sqlite3 *plain = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file().toUtf8().constData(), &plain, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // A fatal assertion needs a function returning void and leaves only this lambda, so the loop
    // below goes on after a failed statement.
    const auto runPlain = [plain](const char *sql) { ASSERT_EQ(sqlite3_exec(plain, sql, nullptr, nullptr, nullptr), SQLITE_OK); };
    addPlace(1.0, 1.0, QStringLiteral("A"));

    struct Case
    {
        const char *what;
        std::function<void()> write;
    };
    // The cases build on each other and must keep their order: the first adds the B that the
    // second renames, and the C added by another store is later renamed by the plain connection.
    const Case cases[] = {
        {"this store adds", [&] { store->insertLocation(place(-1, 2.0, 2.0, QStringLiteral("B"), std::nullopt)); }},
        {"this store renames through its handle",
         [&] { sqlite3_exec(store->handle(), "UPDATE location SET title='B2' WHERE title='B';", nullptr, nullptr, nullptr); }},
        {"this store deletes", [&] { store->deleteLocation(1); }},
        {"another store adds", [&] { otherStore->insertLocation(place(-1, 3.0, 3.0, QStringLiteral("C"), std::nullopt)); }},
        {"another store updates the device row",
         [&] { otherStore->insertLocation(place(0, 4.0, 4.0, QStringLiteral("Here"), std::nullopt)); }},
        {"a plain connection renames", [&] { runPlain("UPDATE location SET title='C2' WHERE title='C';"); }},
        {"a plain connection adds in a transaction",
         [&] { runPlain("BEGIN; INSERT INTO location (latitude, longitude, isSelected, title) VALUES (5, 5, 0, 'E'); COMMIT;"); }},
        {"a plain connection deletes everything but the device row", [&] { runPlain("DELETE FROM location WHERE id > 0;"); }},
    };
    for (const Case &change : cases) {
        SCOPED_TRACE(change.what);
        const QList<Location> before = store->allLocations();
        // Reading twice before the change gives the store the chance to answer from remembered
        // rows, which the write must then make stale.
        EXPECT_EQ(store->allLocations(), before);
        change.write();
        // A store created after the write has no earlier read to repeat, so its rows serve as the
        // reference. The inequality below proves that the write really changed something.
        auto fresh = LocationDatabase::create();
        ASSERT_TRUE(fresh);
        const QList<Location> expected = fresh->allLocations();
        EXPECT_NE(expected, before);
        EXPECT_EQ(store->allLocations(), expected);
        EXPECT_EQ(otherStore->allLocations(), expected);
    }
    sqlite3_close(plain);
}

TEST(LocationDatabaseOpen, CorruptFileGivesNoStoreAndIsLeftAsItWas)
{
    TempGroupDir group;
    const QString file = group.filePath(QStringLiteral("locationDB.sqlite"));
    ASSERT_TRUE(QFile::copy(fixturePath(QStringLiteral("random-bytes.sqlite")), file));
    const QByteArray before = readAll(file);
    // SQLite accepts an empty file as a new database, so an empty fixture would not test
    // corruption at all.
    ASSERT_FALSE(before.isEmpty());

    EXPECT_EQ(LocationDatabase::create(), nullptr);
    // The second attempt shows that the first did not replace the file with a usable one. The
    // directory listing then rules out journals or copies left beside it.
    EXPECT_EQ(LocationDatabase::create(), nullptr);
    EXPECT_EQ(readAll(file), before);
    EXPECT_EQ(QDir(group.path()).entryList(QDir::Files), QStringList{QStringLiteral("locationDB.sqlite")});
}

TEST(LocationDatabaseOpen, DamagedTablePagesGiveNoStoreAndAreNeverWritten)
{
    TempGroupDir group;
    const QString file = group.filePath(QStringLiteral("locationDB.sqlite"));
    // The store lives only inside this if, so the file is closed before its pages are damaged.
    if (auto store = LocationDatabase::create()) {
        // Sixty titles of 1000 characters spread the table over many pages, so there is data to
        // damage behind the schema. Counting starts at 1 because a place at 0, 0 would not be
        // stored.
        for (int i = 1; i <= 60; ++i)
            store->insertLocation(place(-1, i, i, QString(1000, QLatin1Char('x')), std::nullopt));
    }
    ASSERT_TRUE(damagePagesAfterTheSchema(file));
    const QByteArray before = readAll(file);

    EXPECT_EQ(LocationDatabase::create(), nullptr);
    EXPECT_EQ(readAll(file), before);
}

TEST(LocationDatabaseOpen, UnopenableFileGivesNoStore)
{
    TempGroupDir group;
    // A directory under the database's name cannot be opened as a file, whatever the permissions
    // are.
    ASSERT_TRUE(QDir(group.path()).mkdir(QStringLiteral("locationDB.sqlite")));
    EXPECT_EQ(LocationDatabase::create(), nullptr);
}
