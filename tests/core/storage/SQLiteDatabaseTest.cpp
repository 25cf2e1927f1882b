/*
 * Checks SQLiteDatabase, ContentValues and Cursor together on a real file: values are bound and
 * written, then read back through a cursor or by a separate read of the file. The fixture opens
 * one connection and creates a table with a column for each kind of value. Much of the code pins
 * how failures are reported: writes throw SQLiteError, while an invalid query gives an empty
 * cursor and only a placeholder mismatch makes it throw. The last tests share one connection
 * between threads and let two connections write to the same file.
 */
#include "StorageTestSupport.h"
#include "TempGroupDir.h"

#include "storage/SQLiteDatabase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <limits>
#include <thread>
#include <vector>

using namespace StorageTest;

namespace {

// Names the table only; the same word passed to open() names the file sample.sqlite.
const QString table = QStringLiteral("sample");

class SQLiteDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.open(QStringLiteral("sample")));
        // The note column has a default so that a column left out of an insert can be told from
        // one that is merely NULL.
        db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS sample (id INTEGER PRIMARY KEY "
                                  "AUTOINCREMENT, name TEXT, note TEXT DEFAULT 'none', "
                                  "count INTEGER, big BIGINT, ratio DOUBLE PRECISION, flag BOOL);"));
    }

    // Leaves the other columns out of the insert, so note takes its default and the rest are NULL.
    // Tests use count as the key to find their rows again.
    void insertNamed(const QString &name, int count)
    {
        ContentValues values;
        values.putValue(QStringLiteral("name"), name);
        values.putValue(QStringLiteral("count"), count);
        db.insert(table, values);
    }

    QList<QString> namesWhereCount(int count)
    {
        QList<QString> names;
        auto cursor = db.query(table, QStringList{QStringLiteral("name")}, QStringLiteral("count=?"),
                               {QString::number(count)});
        // A NULL name shows up as "<null>", so a row without a name is not mistaken for a missing
        // row. A query that fails gives an empty list.
        while (cursor && cursor->moveToNext())
            names << cursor->getString(QStringLiteral("name")).value_or(QStringLiteral("<null>"));
        return names;
    }

    // Counts by file path and not through db, so it sees what was committed. A read without a
    // result becomes -1, which no real count can equal.
    int rowCount() { return scalar(group.filePath(QStringLiteral("sample.sqlite")),
                                   QStringLiteral("SELECT count(*) FROM sample")).value_or("-1").toInt(); }

    // Declared before db, so the directory is there before the connection opens and goes away
    // after it has closed.
    TempGroupDir group;
    SQLiteDatabase db;
};

} // namespace

TEST_F(SQLiteDatabaseTest, OpensTheNamedFileInTheGroupDirectory)
{
    EXPECT_TRUE(db.isOpen());
    EXPECT_TRUE(QFile::exists(group.filePath(QStringLiteral("sample.sqlite"))));
}

TEST(SQLiteDatabaseOpen, FailsWithoutAGroupDirectoryAndLeavesNoConnection)
{
    TempGroupDir outer;
    QFile blocker(outer.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A directory under a plain file cannot be created.
    qputenv("CIRRANEL_GROUP_DIR", outer.filePath(QStringLiteral("blocker/group")).toUtf8());

    SQLiteDatabase db;
    // A failed open must leave the object as if it had never been opened: no handle, and a later
    // statement ends in an exception instead of reaching SQLite with a null connection.
    EXPECT_FALSE(db.open(QStringLiteral("sample")));
    EXPECT_FALSE(db.isOpen());
    EXPECT_EQ(db.handle(), nullptr);
    EXPECT_THROW(db.execute(QStringLiteral("SELECT 1;")), SQLiteError);
}

TEST(SQLiteDatabaseOpen, ConnectionIsSerialisedWhateverTheLibraryDefault)
{
    // With the library switched to multi-thread mode only the open flags can make a connection
    // safe to share between the repository's tasks.
    ASSERT_EQ(sqlite3_shutdown(), SQLITE_OK);
    // SQLite accepts a change of threading mode only while it is shut down, so no connection may
    // be open around these calls.
    ASSERT_EQ(sqlite3_config(SQLITE_CONFIG_MULTITHREAD), SQLITE_OK);
    ASSERT_EQ(sqlite3_initialize(), SQLITE_OK);
    {
        // The inner block closes the connection before the library is shut down again.
        TempGroupDir group;
        SQLiteDatabase db;
        ASSERT_TRUE(db.open(QStringLiteral("sample")));
        // SQLite gives a connection a mutex only in serialized mode, so a non-null one proves that
        // the open flags overrode the library setting. The 0 below means writable; -1 would mean
        // that there is no such database.
        EXPECT_NE(sqlite3_db_mutex(db.handle()), nullptr);
        EXPECT_EQ(sqlite3_db_readonly(db.handle(), "main"), 0);
    }
    ASSERT_EQ(sqlite3_shutdown(), SQLITE_OK);
    // The mode is global to the process, so it is set back for the tests that run afterwards.
    ASSERT_EQ(sqlite3_config(SQLITE_CONFIG_SERIALIZED), SQLITE_OK);
    ASSERT_EQ(sqlite3_initialize(), SQLITE_OK);
}

TEST(SQLiteDatabaseOpen, FailsWhenTheFileCannotBeOpened)
{
    TempGroupDir group;
    ASSERT_TRUE(QDir(group.path()).mkdir(QStringLiteral("sample.sqlite")));
    SQLiteDatabase db;
    EXPECT_FALSE(db.open(QStringLiteral("sample")));
    EXPECT_FALSE(db.isOpen());
    // The failed open must not have removed or replaced what stood in its place.
    EXPECT_TRUE(QFileInfo(group.filePath(QStringLiteral("sample.sqlite"))).isDir());
}

TEST_F(SQLiteDatabaseTest, StoresEveryValueKindAsGiven)
{
    // Quotes, a question mark, a comment marker and non-ASCII characters would each show if the
    // text were pasted into the statement or converted on the way.
    const QString tricky = QStringLiteral("O'Brien's \"place\"? -- ; DROP TABLE sample; é☂");
    ContentValues values;
    values.putValue(QStringLiteral("name"), tricky);
    values.putValue(QStringLiteral("count"), -42);
    // Too large for an int, and a double would round it up to 2^63, so only a full 64-bit path
    // returns it exactly.
    values.putValue(QStringLiteral("big"), std::numeric_limits<qint64>::max());
    // This sum is 0.30000000000000004 and not 0.3. The exact comparison below therefore fails if
    // the value goes through text with too few digits.
    values.putValue(QStringLiteral("ratio"), 0.1 + 0.2);
    values.putValue(QStringLiteral("flag"), true);
    db.insert(table, values);

    auto cursor = db.query(table);
    ASSERT_TRUE(cursor);
    ASSERT_TRUE(cursor->moveToNext());
    EXPECT_EQ(cursor->getString(QStringLiteral("name")), tricky);
    EXPECT_EQ(cursor->getInt(QStringLiteral("count")), -42);
    EXPECT_EQ(cursor->getLong(QStringLiteral("big")), std::numeric_limits<qint64>::max());
    EXPECT_EQ(cursor->getDouble(QStringLiteral("ratio")), 0.1 + 0.2);
    EXPECT_EQ(cursor->getInt(QStringLiteral("flag")), 1);
    // Not among the values given, so the column default applies.
    EXPECT_EQ(cursor->getString(QStringLiteral("note")), QStringLiteral("none"));
    EXPECT_FALSE(cursor->moveToNext());
}

TEST_F(SQLiteDatabaseTest, FalseBindsAsZeroAndEmptyTextIsNotNull)
{
    ContentValues values;
    values.putValue(QStringLiteral("name"), QString());
    values.putValue(QStringLiteral("flag"), false);
    db.insert(table, values);

    auto cursor = db.query(table);
    ASSERT_TRUE(cursor && cursor->moveToNext());
    // A NULL column would read as an absent optional, so this comparison shows that an empty text
    // was stored.
    EXPECT_EQ(cursor->getString(QStringLiteral("name")), QString());
    // getInt() reads NULL as 0 as well, so the stored type is checked to prove that false was
    // really written as an integer.
    EXPECT_EQ(scalar(group.filePath(QStringLiteral("sample.sqlite")),
                     QStringLiteral("SELECT typeof(flag) || ':' || flag FROM sample")),
              QStringLiteral("integer:0"));
}

TEST_F(SQLiteDatabaseTest, MissingAndNullColumnsReadAsZeroOrAbsent)
{
    ContentValues values;
    values.putValue(QStringLiteral("count"), 7);
    db.insert(table, values);

    auto cursor = db.query(table, QStringList{QStringLiteral("name"), QStringLiteral("count")});
    ASSERT_TRUE(cursor && cursor->moveToNext());
    EXPECT_EQ(cursor->getString(QStringLiteral("name")), std::nullopt);     // NULL
    // A column outside the query's list reads just like a NULL one, so a misspelt name gives no
    // error, only an absent text or a zero.
    EXPECT_EQ(cursor->getString(QStringLiteral("ratio")), std::nullopt);    // not selected
    EXPECT_EQ(cursor->getInt(QStringLiteral("ratio")), 0);
    EXPECT_EQ(cursor->getLong(QStringLiteral("big")), 0);
    EXPECT_EQ(cursor->getDouble(QStringLiteral("ratio")), 0.0);
    EXPECT_EQ(cursor->getInt(QStringLiteral("count")), 7);

    // After closing, even the count that read as 7 a moment ago gives 0, and the cursor cannot be
    // moved any more.
    cursor->close();
    EXPECT_TRUE(cursor->isClosed());
    EXPECT_EQ(cursor->getInt(QStringLiteral("count")), 0);
    EXPECT_FALSE(cursor->moveToNext());
}

TEST_F(SQLiteDatabaseTest, CursorStartsOverAfterItsLastRow)
{
    insertNamed(QStringLiteral("a"), 1);
    insertNamed(QStringLiteral("b"), 1);
    auto cursor = db.query(table, QStringList{QStringLiteral("name")});
    ASSERT_TRUE(cursor);
    ASSERT_TRUE(cursor->moveToNext());
    ASSERT_TRUE(cursor->moveToNext());
    EXPECT_FALSE(cursor->moveToNext());
    // The false marks a position after the last row, where no value can be read. The next move
    // runs the query from its first row again, so a reading loop has to stop at the first false.
    EXPECT_EQ(cursor->getString(QStringLiteral("name")), std::nullopt); // no current row
    ASSERT_TRUE(cursor->moveToNext());
    EXPECT_EQ(cursor->getString(QStringLiteral("name")), QStringLiteral("a"));
}

TEST_F(SQLiteDatabaseTest, DuplicateColumnNamesMapToTheLastOne)
{
    insertNamed(QStringLiteral("a"), 3);
    auto cursor = db.query(table, QStringList{QStringLiteral("name"), QStringLiteral("count"),
                                              QStringLiteral("name")});
    ASSERT_TRUE(cursor);
    // The result columns are name 0, count 1 and name 2; the later name replaces the earlier entry
    // in the map.
    EXPECT_EQ(cursor->columnMap().value(QStringLiteral("name")), 2);
    EXPECT_EQ(cursor->columnMap().value(QStringLiteral("count")), 1);
}

TEST_F(SQLiteDatabaseTest, QueryLimitsRows)
{
    for (int i = 0; i < 3; ++i)
        insertNamed(QStringLiteral("n%1").arg(i), 5);
    // Three rows match the clause, so the two that come back are due to the limit alone.
    auto cursor = db.query(table, std::nullopt, QStringLiteral("count=?"), {QStringLiteral("5")}, 2);
    int rows = 0;
    while (cursor && cursor->moveToNext())
        ++rows;
    EXPECT_EQ(rows, 2);
}

TEST_F(SQLiteDatabaseTest, WhereArgumentsBindAsTextInOrder)
{
    insertNamed(QStringLiteral("x?y"), 1);
    insertNamed(QStringLiteral("other"), 1);
    // The question mark inside the value "x?y" must not count as a placeholder. The text "1" still
    // matches the integer column, because SQLite converts it to the column's type for the
    // comparison.
    auto cursor = db.query(table, std::nullopt, QStringLiteral("name=? AND count=?"),
                           {QStringLiteral("x?y"), QStringLiteral("1")});
    ASSERT_TRUE(cursor && cursor->moveToNext());
    EXPECT_EQ(cursor->getString(QStringLiteral("name")), QStringLiteral("x?y"));
    EXPECT_FALSE(cursor->moveToNext());
}

TEST_F(SQLiteDatabaseTest, PlaceholderMismatchThrowsAndChangesNothing)
{
    insertNamed(QStringLiteral("keep"), 1);
    struct Row
    {
        const char *clause;
        QStringList args;
    };
    // Too few arguments, none at all, one for a clause without a placeholder, and one too many.
    // The number of question marks and arguments must be equal, so a surplus is refused just like
    // a shortage.
    const Row rows[] = {
        {"name=? AND count=?", {QStringLiteral("keep")}},
        {"count=?", {}},
        {"count=1", {QStringLiteral("1")}},
        {"count=?", {QStringLiteral("1"), QStringLiteral("2")}},
    };
    ContentValues values;
    values.putValue(QStringLiteral("name"), QStringLiteral("changed"));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.clause);
        const QString clause = QString::fromLatin1(row.clause);
        // Caught by hand instead of with EXPECT_THROW, so that the message can be compared too.
        try {
            db.update(table, values, clause, row.args);
            ADD_FAILURE() << "update did not throw";
        } catch (const SQLiteError &error) {
            EXPECT_EQ(error.message(), SQLiteDatabase::whereMismatchMessage());
        }
        EXPECT_THROW(db.deleteRows(table, clause, row.args), SQLiteError);
        EXPECT_THROW(db.query(table, std::nullopt, clause, row.args), SQLiteError);
    }
    EXPECT_EQ(namesWhereCount(1), QList<QString>{QStringLiteral("keep")});
    // The wording is fixed character for character, so changing the message means changing this
    // text as well.
    EXPECT_EQ(QString::fromUtf8(SQLiteError(SQLiteDatabase::whereMismatchMessage()).what()),
              QStringLiteral("WhereClause error: Number of placeholder occurences (?) are different "
                             "from the number of the passed arguments in whereVals!"));
}

TEST_F(SQLiteDatabaseTest, UpdateWithAClauseButNoArgumentsRefusesToTouchAnyRow)
{
    insertNamed(QStringLiteral("a"), 1);
    insertNamed(QStringLiteral("b"), 2);
    ContentValues values;
    values.putValue(QStringLiteral("count"), 9);
    // An update refuses any clause that comes without an argument list, even "count=1", which has
    // no placeholder to fill. A literal condition therefore has to be written with a placeholder.
    for (const char *clause : {"count=?", "count=1"}) {
        SCOPED_TRACE(clause);
        EXPECT_THROW(db.update(table, values, QString::fromLatin1(clause)), SQLiteError);
    }
    // The reverse is refused too: arguments without a clause must not turn into an update of the
    // whole table.
    EXPECT_THROW(db.update(table, values, std::nullopt, QStringList{QStringLiteral("1")}), SQLiteError);
    EXPECT_EQ(namesWhereCount(1), QList<QString>{QStringLiteral("a")});
    EXPECT_EQ(namesWhereCount(2), QList<QString>{QStringLiteral("b")});
    EXPECT_TRUE(namesWhereCount(9).isEmpty());
}

TEST_F(SQLiteDatabaseTest, UpdateWithoutAClauseUpdatesEveryRow)
{
    insertNamed(QStringLiteral("a"), 1);
    insertNamed(QStringLiteral("b"), 2);
    ContentValues values;
    values.putValue(QStringLiteral("count"), 9);
    // Leaving out both clause and arguments is the one form that means every row.
    db.update(table, values);
    EXPECT_EQ(namesWhereCount(9), (QList<QString>{QStringLiteral("a"), QStringLiteral("b")}));
}

TEST_F(SQLiteDatabaseTest, UpdateBindsValuesBeforeWhereArguments)
{
    insertNamed(QStringLiteral("a"), 1);
    insertNamed(QStringLiteral("b"), 2);
    ContentValues values;
    values.putValue(QStringLiteral("name"), QStringLiteral("z"));
    values.putValue(QStringLiteral("count"), 3);
    // The statement has two placeholders in its SET part and then one in its WHERE part, so "b"
    // must be bound third. Bound in another order, the clause would look for "z" or 3 and match no
    // row.
    db.update(table, values, QStringLiteral("name=?"), QStringList{QStringLiteral("b")});
    EXPECT_EQ(namesWhereCount(3), QList<QString>{QStringLiteral("z")});
    EXPECT_EQ(namesWhereCount(1), QList<QString>{QStringLiteral("a")});
}

TEST_F(SQLiteDatabaseTest, AbsentValueLeavesUpdateUnchangedAndInsertToTheDefault)
{
    ContentValues values;
    values.putValue(QStringLiteral("name"), QStringLiteral("kept"));
    values.putValue(QStringLiteral("note"), QStringLiteral("old note"));
    values.putValue(QStringLiteral("count"), 1);
    db.insert(table, values);

    ContentValues change;
    change.putValue(QStringLiteral("name"), QStringLiteral("dropped"));
    // Putting an absent value takes the earlier "dropped" out again, so only count is left and the
    // update does not mention name at all.
    change.putValue(QStringLiteral("name"), std::optional<QString>());
    change.putValue(QStringLiteral("count"), 2);
    EXPECT_EQ(change.size(), 1);
    db.update(table, change, QStringLiteral("count=?"), QStringList{QStringLiteral("1")});
    EXPECT_EQ(namesWhereCount(2), QList<QString>{QStringLiteral("kept")});

    ContentValues fresh;
    fresh.putValue(QStringLiteral("count"), 5);
    // For an insert, absent means that the column is left out: name has no default and becomes
    // NULL, while note, never put, becomes "none".
    fresh.putValue(QStringLiteral("name"), std::optional<QString>());
    db.insert(table, fresh);
    EXPECT_EQ(namesWhereCount(5), QList<QString>{QStringLiteral("<null>")});
    EXPECT_EQ(scalar(group.filePath(QStringLiteral("sample.sqlite")),
                     QStringLiteral("SELECT note FROM sample WHERE count=5")),
              QStringLiteral("none"));
}

TEST_F(SQLiteDatabaseTest, EmptyUpdateThrows)
{
    insertNamed(QStringLiteral("a"), 1);
    // Without values there is nothing to put in the SET part, so the call throws instead of
    // passing silently.
    EXPECT_THROW(db.update(table, ContentValues()), SQLiteError);
    EXPECT_EQ(namesWhereCount(1), QList<QString>{QStringLiteral("a")});
}

TEST_F(SQLiteDatabaseTest, FailedStatementsThrowTheDatabaseMessage)
{
    ContentValues values;
    values.putValue(QStringLiteral("id"), 1);
    db.insert(table, values);
    try {
        // The same identifier again violates the primary key. Only part of the message is
        // compared, as SQLite adds the table and column to it.
        db.insert(table, values);
        ADD_FAILURE() << "duplicate key accepted";
    } catch (const SQLiteError &error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("UNIQUE constraint failed")))
            << error.what();
    }
    try {
        // Has no IF NOT EXISTS, unlike the statement in SetUp, so SQLite must refuse it. Its
        // message has to arrive unaltered.
        db.execute(QStringLiteral("CREATE TABLE sample (id INTEGER);"));
        ADD_FAILURE() << "second table of one name accepted";
    } catch (const SQLiteError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("table sample already exists"));
    }
    ContentValues unknown;
    // A well-formed name, so the refusal comes from the table lacking such a column and not from
    // the check on identifiers.
    unknown.putValue(QStringLiteral("nosuchcolumn"), 1);
    EXPECT_THROW(db.insert(table, unknown), SQLiteError);
    EXPECT_THROW(db.deleteRows(QStringLiteral("nosuchtable"), QStringLiteral("id=?"),
                               {QStringLiteral("1")}),
                 SQLiteError);
}

TEST_F(SQLiteDatabaseTest, InvalidQueryGivesNoCursorAndNoError)
{
    // Unlike the writing calls, a query that SQLite cannot prepare gives no cursor and no
    // exception, so callers have to test the result before using it.
    std::optional<Cursor> cursor;
    EXPECT_NO_THROW(cursor = db.query(QStringLiteral("nosuchtable")));
    EXPECT_FALSE(cursor);
    // One placeholder and one argument, so the count check passes and the syntax error is what
    // makes the query fail.
    EXPECT_NO_THROW(cursor = db.query(table, std::nullopt, QStringLiteral("count = = ?"),
                                      {QStringLiteral("1")}));
    EXPECT_FALSE(cursor);
}

TEST_F(SQLiteDatabaseTest, NamesThatAreNotPlainIdentifiersAreRefused)
{
    insertNamed(QStringLiteral("a"), 1);
    ContentValues values;
    // Table and column names cannot be bound like values and become part of the statement text, so
    // anything but a plain identifier has to be refused.
    values.putValue(QStringLiteral("name') VALUES ('x'); DROP TABLE sample; --"), 1);
    EXPECT_THROW(db.insert(table, values), SQLiteError);
    ContentValues harmless;
    harmless.putValue(QStringLiteral("count"), 2);
    EXPECT_THROW(db.update(QStringLiteral("sample; DROP TABLE sample"), harmless), SQLiteError);
    // Here the bad name gives an empty cursor, where insert and update throw. The row count below
    // shows that the table is still there with its one row.
    EXPECT_FALSE(db.query(table, QStringList{QStringLiteral("name FROM sample; --")}));
    EXPECT_EQ(rowCount(), 1);
}

TEST_F(SQLiteDatabaseTest, TwoConnectionsToOneFileSeeEachOthersWrites)
{
    SQLiteDatabase other;
    ASSERT_TRUE(other.open(QStringLiteral("sample")));
    insertNamed(QStringLiteral("from first"), 1);
    auto cursor = other.query(table, std::nullopt, QStringLiteral("count=?"), {QStringLiteral("1")});
    ASSERT_TRUE(cursor && cursor->moveToNext());
    EXPECT_EQ(cursor->getString(QStringLiteral("name")), QStringLiteral("from first"));
    // The cursor has not reached its end, so its read of the file is still open; closing it ends
    // that read before the update.
    cursor->close();

    ContentValues values;
    values.putValue(QStringLiteral("name"), QStringLiteral("from second"));
    other.update(table, values, QStringLiteral("count=?"), QStringList{QStringLiteral("1")});
    EXPECT_EQ(namesWhereCount(1), QList<QString>{QStringLiteral("from second")});
}

TEST_F(SQLiteDatabaseTest, OneConnectionServesSeveralThreads)
{
    constexpr int threads = 4;
    constexpr int rowsEach = 50;
    std::vector<std::thread> workers;
    // Atomic because all workers add to it at the same time.
    std::atomic<int> failures = 0;
    for (int t = 0; t < threads; ++t) {
        // The number t is captured by value because the loop goes on changing it while the workers
        // run.
        workers.emplace_back([this, t, &failures] {
            for (int i = 0; i < rowsEach; ++i) {
                // An exception leaving a thread function would end the whole process, so errors
                // are counted and checked after the join.
                try {
                    ContentValues values;
                    values.putValue(QStringLiteral("name"), QStringLiteral("t%1-%2").arg(t).arg(i));
                    values.putValue(QStringLiteral("count"), t);
                    db.insert(table, values);
                    auto cursor = db.query(table, QStringList{QStringLiteral("id")},
                                           QStringLiteral("count=?"), {QString::number(t)});
                    // The worker has just inserted a row with its own number, so an empty result
                    // means that the shared connection lost or mixed up a statement.
                    if (!cursor || !cursor->moveToNext())
                        ++failures;
                } catch (const SQLiteError &) {
                    ++failures;
                }
            }
        });
    }
    // The results may be read only after the workers have finished: 4 threads with 50 rows each
    // must give 200.
    for (auto &worker : workers)
        worker.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(rowCount(), threads * rowsEach);
}

TEST_F(SQLiteDatabaseTest, TwoConnectionsWritingAtOnceLoseNothing)
{
    // The second connection stands for the intents extension or a second store of this process:
    // a write that meets the other's lock must wait for it, not fail.
    SQLiteDatabase other;
    ASSERT_TRUE(other.open(QStringLiteral("sample")));
    constexpr int rowsEach = 100;
    std::atomic<int> failures = 0;
    // Takes the connection by pointer because std::thread copies its arguments, and each thread
    // has to work on an existing connection.
    auto writer = [&failures](SQLiteDatabase *connection, int count) {
        for (int i = 0; i < rowsEach; ++i) {
            try {
                ContentValues values;
                values.putValue(QStringLiteral("name"), QStringLiteral("row"));
                values.putValue(QStringLiteral("count"), count);
                connection->insert(table, values);
            } catch (const SQLiteError &) {
                // A write that gave up on a locked file would end up here, so a count of 0 means
                // that each one waited its turn.
                ++failures;
            }
        }
    };
    std::thread first(writer, &db, 1);
    std::thread second(writer, &other, 2);
    first.join();
    second.join();
    EXPECT_EQ(failures.load(), 0);
    // Each connection marks its rows with its own number, so a loss can be traced to the writer:
    // 100 rows are expected for 1 and 100 for 2.
    EXPECT_EQ(namesWhereCount(1).size(), rowsEach);
    EXPECT_EQ(namesWhereCount(2).size(), rowsEach);
}
