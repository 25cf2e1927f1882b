// The typed-record store: schemas, embedded records, queries, transactions and bad files.
#include "data/objectstore/ObjectDatabase.h"

#include <gtest/gtest.h>

#include <QCborArray>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <sqlite3.h>

using namespace Qt::StringLiterals;
using namespace ObjectStore;

namespace {

// Exercises the record store on real SQLite files in a temporary directory. Box holds an indexed
// number, a plain number, text, one embedded Part and a list of Parts; the tests write such
// records in a transaction and read them back with queries. A write is kept when its body returns
// true, and false undoes it. The fixture's open() can be called again on the same path, for a
// second connection or to see what the file kept.
const Schema &part()
{
    static const Schema s{u"Part"_s, {{u"label"_s, FieldType::Text}, {u"weight"_s, FieldType::Double}}};
    return s;
}

// Tests change copies of this schema by field position, so the order matters: 0 is `size`, 1 is
// `made`, 3 is `lid`, and `parts` comes last. Being static, it and part() stay at one address for
// the pointers that fields and open() take.
const Schema &box()
{
    static const Schema s{u"Box"_s,
                          {{u"size"_s, FieldType::Int64, nullptr, true},
                           {u"made"_s, FieldType::Int64},
                           {u"name"_s, FieldType::Text},
                           {u"lid"_s, FieldType::Object, &part()},
                           {u"parts"_s, FieldType::ObjectList, &part()}}};
    return s;
}

// Leaves out `lid` and `parts`, which the store accepts: they read back as null and as an empty
// list.
QCborMap makeBox(qint64 size, qint64 made, const QString &name)
{
    return {{u"size"_s, size}, {u"made"_s, made}, {u"name"_s, name}};
}

class ObjectStoreTest : public ::testing::Test
{
protected:
    QString path() const { return dir.filePath(u"store.sqlite"_s); }

    // Each call makes a separate connection to the same file. A failure is reported with EXPECT,
    // because ASSERT cannot be used in a function that returns a value, and the caller then gets
    // null.
    std::unique_ptr<Database> open()
    {
        QString error;
        auto db = Database::open(path(), {&box()}, &error);
        EXPECT_TRUE(db) << qPrintable(error);
        return db;
    }

    // Keeps the order in which the store returned the records. A refused query gives an empty list
    // here, so tests of a refusal look at the optional itself.
    static QList<qint64> sizes(const std::optional<QList<QCborMap>> &records)
    {
        QList<qint64> result;
        for (const QCborMap &r : records.value_or(QList<QCborMap>()))
            result.append(r.value(u"size"_s).toInteger());
        return result;
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(ObjectStoreTest, KeepsEmbeddedRecordsAndListsAcrossReopening)
{
    // Quotes and SQL inside the text have to come back unchanged, which would fail if the value
    // were pasted into a statement.
    QCborMap record = makeBox(3, 100, u"it's a \"box\"; DROP TABLE x"_s);
    record.insert(u"lid"_s, QCborMap{{u"label"_s, u"top"_s}, {u"weight"_s, 0.25}});
    record.insert(u"parts"_s, QCborArray{QCborMap{{u"label"_s, u"a"_s}, {u"weight"_s, 1.5}},
                                         QCborMap{{u"label"_s, u"b"_s}, {u"weight"_s, 2}}});
    std::optional<QString> id;
    {
        // The block closes this connection, so the records checked below come from the file and
        // not from this object's memory.
        auto db = open();
        ASSERT_TRUE(db->write([&](WriteTransaction &tx) {
            id = tx.add(box(), record);
            return id.has_value() && tx.add(box(), makeBox(4, 100, u"plain"_s)).has_value();
        }));
    }
    auto db = open();
    const auto records = db->objects(box());
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), 2);
    const QCborMap &first = records->at(0);
    EXPECT_EQ(first.value(u"_id"_s).toString(), *id);
    EXPECT_EQ(first.value(u"name"_s).toString(), record.value(u"name"_s).toString());
    EXPECT_EQ(first.value(u"lid"_s).toMap().value(u"label"_s).toString(), u"top"_s);
    const QCborArray parts = first.value(u"parts"_s).toArray();
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts.at(1).toMap().value(u"label"_s).toString(), u"b"_s);
    // Written as the integer 2 above, which a Double field accepts.
    EXPECT_EQ(parts.at(1).toMap().value(u"weight"_s).toDouble(), 2.0);
    // An absent embedded record reads back absent, an absent list as empty.
    EXPECT_TRUE(records->at(1).value(u"lid"_s).isNull());
    EXPECT_TRUE(records->at(1).value(u"parts"_s).toArray().isEmpty());
}

TEST_F(ObjectStoreTest, QueriesCompareInt64FieldsJoinedByAnd)
{
    auto db = open();
    {
        // The indexed field got its index in the file.
        sqlite3 *raw = nullptr;
        ASSERT_EQ(sqlite3_open_v2(path().toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt *stmt = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(raw, "SELECT sql FROM sqlite_master WHERE type='index' AND tbl_name='rec_Box' AND sql IS NOT NULL;", -1, &stmt, nullptr), SQLITE_OK);
        // Exactly one row is expected, as `size` is the only indexed field. Indexes that SQLite
        // makes by itself, as for a unique column, have NULL in the sql column and are filtered
        // out by the statement.
        ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
        EXPECT_TRUE(QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0))).contains("\"size\""));
        EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
        sqlite3_finalize(stmt);
        sqlite3_close_v2(raw);
    }
    ASSERT_TRUE(db->write([](WriteTransaction &tx) {
        // `made` is ten times the size: 50, 10, 30, 30 and -20. As the sizes are unsorted, the
        // expected lists also show that results keep the order of insertion.
        for (qint64 size : {5, 1, 3, 3, -2})
            if (!tx.add(box(), makeBox(size, size * 10, u"b"_s)))
                return false;
        return true;
    }));
    using Op = Query::Op;
    struct Row
    {
        Query query;
        QList<qint64> expected;
    };
    // In the row with two conditions, size >= 1 leaves 5, 1, 3, 3, and made < 50 then drops the 5,
    // whose `made` is exactly 50. The last row is empty because both records of size 3 have 30 in
    // `made`, not 10.
    const Row rows[] = {
        {Query(), {5, 1, 3, 3, -2}},
        {Query().where(u"size"_s, Op::Equal, 3), {3, 3}},
        {Query().where(u"size"_s, Op::NotEqual, 3), {5, 1, -2}},
        {Query().where(u"size"_s, Op::Less, 3), {1, -2}},
        {Query().where(u"size"_s, Op::LessOrEqual, 3), {1, 3, 3, -2}},
        {Query().where(u"size"_s, Op::Greater, 3), {5}},
        {Query().where(u"size"_s, Op::GreaterOrEqual, 1).where(u"made"_s, Op::Less, 50), {1, 3, 3}},
        {Query().where(u"size"_s, Op::Equal, 3).where(u"made"_s, Op::Equal, 10), {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.expected.size());
        EXPECT_EQ(sizes(db->objects(box(), row.query)), row.expected);
    }
    // Only int64 fields of the type can be queried.
    EXPECT_FALSE(db->objects(box(), Query().where(u"name"_s, Op::Equal, 1)));
    EXPECT_FALSE(db->objects(box(), Query().where(u"size; DROP TABLE rec_Box"_s, Op::Equal, 1)));
    // The table and its five records are still there after the field name that carried SQL.
    EXPECT_EQ(sizes(db->objects(box())).size(), 5);
}

// Queries are asked again and again (the air-quality cache asks the same one on every refresh):
// each sees what is stored now, whoever wrote it, and none keeps a read open after it returns.
TEST_F(ObjectStoreTest, RepeatedQueriesSeeEveryWriteAndLeaveNoReadOpen)
{
    auto db = open();
    auto other = open();
    using Op = Query::Op;
    const auto bySize = [](qint64 size) { return Query().where(u"size"_s, Op::Equal, size); };
    const auto add = [](Database &into, qint64 size) {
        return into.write([size](WriteTransaction &tx) { return tx.add(box(), makeBox(size, 0, u"b"_s)).has_value(); });
    };
    ASSERT_TRUE(add(*db, 3));
    EXPECT_EQ(sizes(db->objects(box(), bySize(3))), QList<qint64>{3});
    EXPECT_EQ(sizes(db->objects(box(), bySize(4))), QList<qint64>{});

    // The other connection can write right after a query, and the same query then sees it.
    ASSERT_TRUE(add(*other, 3));
    ASSERT_TRUE(add(*other, 4));
    EXPECT_EQ(sizes(db->objects(box(), bySize(3))), (QList<qint64>{3, 3}));
    EXPECT_EQ(sizes(db->objects(box(), bySize(4))), QList<qint64>{4});
    ASSERT_TRUE(other->write([](WriteTransaction &tx) { return tx.remove(box(), Query()).has_value(); }));
    EXPECT_EQ(sizes(db->objects(box(), bySize(3))), QList<qint64>{});

    // Many different queries (each with one more condition), then the first again: every answer
    // is its own, whatever the values bound before.
    ASSERT_TRUE(add(*db, 7));
    Query growing;
    for (qint64 n = 1; n <= 40; ++n) {
        SCOPED_TRACE(n);
        // `made` is 0 and the bounds are negative, so the record of size 7 passes: round 3 asks
        // for >= -1, >= -2 and >= -3. The second query extends a copy, which keeps `growing` free
        // of the condition size < 7. Together the rounds ask 80 different queries.
        growing.where(u"made"_s, Op::GreaterOrEqual, -n);
        EXPECT_EQ(sizes(db->objects(box(), growing)), QList<qint64>{7});
        EXPECT_EQ(sizes(db->objects(box(), Query(growing).where(u"size"_s, Op::Less, 7))), QList<qint64>{});
    }
    EXPECT_EQ(sizes(db->objects(box(), bySize(7))), QList<qint64>{7});
    ASSERT_TRUE(add(*other, 7));
    EXPECT_EQ(sizes(db->objects(box(), bySize(7))), (QList<qint64>{7, 7}));
}

TEST_F(ObjectStoreTest, QueriesOnlyTheTypesItWasOpenedWith)
{
    auto db = open();
    ASSERT_TRUE(db->write([](WriteTransaction &tx) { return tx.add(box(), makeBox(1, 1, u"b"_s)).has_value(); }));
    // Types named like Box that differ in one detail, down to an embedded record's field.
    const Schema otherPart{u"Part"_s, {{u"label"_s, FieldType::Text}, {u"weight"_s, FieldType::Int64}}};
    // Same contents at another address, so a store that compared pointers would refuse it.
    const Schema twin{box()};
    Schema retyped{box()};
    retyped.fields[1].type = FieldType::Double;
    Schema unindexed{box()};
    unindexed.fields[0].indexed = false;
    Schema otherLid{box()};
    otherLid.fields[3].schema = &otherPart;
    Schema fewer{box()};
    fewer.fields.removeLast();
    Schema renamed{box()};
    renamed.name = u"Crate"_s;
    struct Row
    {
        const char *name;
        const Schema *schema;
        bool known;
    };
    const Row rows[] = {{"the same type", &box(), true}, {"an equal copy", &twin, true},
                        {"a field of another type", &retyped, false}, {"an index less", &unindexed, false},
                        {"another embedded record", &otherLid, false}, {"a field less", &fewer, false},
                        {"another name", &renamed, false}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // `size` is an Int64 in all of these schemas, so a refusal comes from the schema and not
        // from the condition.
        const std::optional<QList<QCborMap>> found = db->objects(*row.schema, Query().where(u"size"_s, Query::Op::Equal, 1));
        EXPECT_EQ(found.has_value(), row.known);
        if (row.known)
            EXPECT_EQ(found->size(), 1);
    }
}

TEST_F(ObjectStoreTest, FailedTransactionsChangeNothing)
{
    auto db = open();
    std::optional<QString> id;
    ASSERT_TRUE(db->write([&](WriteTransaction &tx) {
        id = tx.add(box(), makeBox(1, 1, u"kept"_s));
        return id.has_value();
    }));
    // A record that does not fit its schema, a duplicate identifier and a body that gives up
    // all roll back the writes made before them.
    QCborMap duplicate = makeBox(9, 9, u"dup"_s);
    // Fits the schema, so the identifier already in use is what makes it fail.
    duplicate.insert(u"_id"_s, *id);
    const QCborMap mistyped{{u"size"_s, u"large"_s}};
    // The wrong type sits in an element of the list, so the check has to go down into embedded
    // records.
    const QCborMap badPart = QCborMap{{u"parts"_s, QCborArray{QCborMap{{u"weight"_s, u"x"_s}}}}};
    for (const QCborMap &bad : {duplicate, mistyped, badPart}) {
        EXPECT_FALSE(db->write([&](WriteTransaction &tx) {
            // A valid record goes in first, to give the rollback something to undo.
            tx.add(box(), makeBox(2, 2, u"lost"_s));
            return tx.add(box(), bad).has_value();
        }));
        EXPECT_FALSE(db->lastError().isEmpty());
    }
    EXPECT_FALSE(db->write([](WriteTransaction &tx) {
        tx.remove(box(), Query());
        return false;
    }));
    EXPECT_EQ(sizes(db->objects(box())), QList<qint64>{1});

    ASSERT_TRUE(db->write([](WriteTransaction &tx) {
        // remove() yields the number of records removed. A failed call has no value, which does
        // not equal 1, so the write fails with it.
        return tx.remove(box(), Query().where(u"size"_s, Query::Op::Equal, 1)) == 1;
    }));
    EXPECT_TRUE(db->objects(box())->isEmpty());
}

TEST_F(ObjectStoreTest, AChangedTypeStartsEmptyAndOthersAreKept)
{
    const Schema other{u"Other"_s, {{u"n"_s, FieldType::Int64}}};
    {
        auto db = Database::open(path(), {&box(), &other});
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->write([&](WriteTransaction &tx) {
            return tx.add(box(), makeBox(1, 1, u"x"_s)) && tx.add(other, QCborMap{{u"n"_s, 7}});
        }));
    }
    // The same name with other fields: the stored description no longer matches and the old box is
    // gone, while Other is passed unchanged and keeps its record.
    const Schema changed{u"Box"_s, {{u"size"_s, FieldType::Int64}, {u"extra"_s, FieldType::Text}}};
    auto db = Database::open(path(), {&changed, &other});
    ASSERT_TRUE(db);
    EXPECT_TRUE(db->objects(changed)->isEmpty());
    EXPECT_EQ(db->objects(other)->size(), 1);
    // The old description is no longer served.
    EXPECT_FALSE(db->objects(box()));
}

TEST_F(ObjectStoreTest, RefusesUnusableNamesAndFilesThatAreNoDatabase)
{
    const Schema badName{u"Box\"; --"_s, {}};
    QString error;
    EXPECT_FALSE(Database::open(path(), {&badName}, &error));
    EXPECT_FALSE(error.isEmpty());
    const Schema textIndex{u"T"_s, {{u"t"_s, FieldType::Text, nullptr, true}}};
    EXPECT_FALSE(Database::open(path(), {&textIndex}));

    const QString junk = dir.filePath(u"junk.sqlite"_s);
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Long enough for a database header but without SQLite's signature. An empty file would not
    // do, as SQLite takes one for a new database.
    const QByteArray bytes(4096, 'x');
    file.write(bytes);
    file.close();
    EXPECT_FALSE(Database::open(junk, {&box()}, &error));
    EXPECT_FALSE(error.isEmpty());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes); // left as it was

    // SQLite creates a missing file but not the directories above it.
    EXPECT_FALSE(Database::open(dir.filePath(u"missing/dir/store.sqlite"_s), {&box()}));
}

TEST(ObjectStoreIds, AreUniqueHexOfFixedLength)
{
    QSet<QString> ids;
    for (int i = 0; i < 1000; ++i) {
        const QString id = Database::newObjectId();
        EXPECT_EQ(id.size(), 24);
        // The set drops duplicates, so 1000 entries at the end mean 1000 different identifiers.
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 1000);
}
