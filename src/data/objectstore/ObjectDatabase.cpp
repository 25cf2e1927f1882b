/*
 * Keeps typed records in an SQLite file, one table per schema, with an "_id" column followed by
 * one column per field; nested objects and lists are stored as CBOR blobs. Database::open checks
 * the schemas, opens the connection and lets prepareType create each table, or rebuild it when the
 * stored description differs. Reads and deletes build their conditions through whereClause and
 * then bind the values in the same order. Changes to records run inside Database::write, which
 * hands its callback a WriteTransaction between BEGIN and COMMIT. SQL errors are kept as text in
 * m_lastError.
 */
#include "data/objectstore/ObjectDatabase.h"

#include <QCborArray>
#include <QCborValue>
#include <QDateTime>
#include <QRandomGenerator>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace ObjectStore {

namespace {

constexpr char typesTable[] = "object_types";

// SQLite cannot bind a table name, so it becomes part of the SQL text. The prefix keeps record
// tables apart from the store's own: a type called "object_types" gets the table
// "rec_object_types".
QByteArray tableName(const Schema &schema)
{
    return "\"rec_" + schema.name.toUtf8() + '"';
}

// The quotes let a field carry a name that is also an SQL keyword, such as "order".
QByteArray columnName(const QString &field)
{
    return '"' + field.toUtf8() + '"';
}

// The blob columns allow NULL because add stores a missing object that way. Changing a type here
// does not touch existing tables: prepareType rebuilds one only when the schema's description
// differs from the stored one.
const char *columnType(FieldType type)
{
    switch (type) {
    case FieldType::Int64: return "INTEGER NOT NULL DEFAULT 0";
    case FieldType::Double: return "REAL NOT NULL DEFAULT 0";
    case FieldType::Text: return "TEXT NOT NULL DEFAULT ''";
    case FieldType::Object:
    case FieldType::ObjectList: return "BLOB";
    }
    return "BLOB";
}

// The operator text comes from this fixed list and the compared value is bound separately, so
// queries that differ only in their values share the same SQL.
const char *sqlOperator(Query::Op op)
{
    switch (op) {
    case Query::Op::Equal: return "=";
    case Query::Op::NotEqual: return "<>";
    case Query::Op::Less: return "<";
    case Query::Op::LessOrEqual: return "<=";
    case Query::Op::Greater: return ">";
    case Query::Op::GreaterOrEqual: return ">=";
    }
    return "=";
}

// Owns one prepared statement.
class Statement
{
public:
    Statement(sqlite3 *db, const QByteArray &sql)
    {
        // After a failed prepare the object tests false and the reason has to be read from the
        // connection with sqlite3_errmsg. Finalizing the null pointer later does nothing.
        if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &m_stmt, nullptr) != SQLITE_OK)
            m_stmt = nullptr;
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    // A copy would finalize the same statement a second time.
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    explicit operator bool() const { return m_stmt != nullptr; }
    sqlite3_stmt *get() const { return m_stmt; }

private:
    sqlite3_stmt *m_stmt = nullptr;
};

QString columnText(sqlite3_stmt *stmt, int column)
{
    // The text is fetched before its length, because sqlite3_column_bytes then counts the UTF-8
    // form. Passing the length keeps text with an embedded zero byte whole; SQL NULL gives a null
    // string.
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(stmt, column)) : QString();
}

void bindText(sqlite3_stmt *stmt, int index, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite take its own copy, which it needs because utf8 is gone when
    // this function returns, before the statement is stepped.
    sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

} // namespace

// --- WriteTransaction --------------------------------------------------------------------------

std::optional<QString> WriteTransaction::add(const Schema &schema, const QCborMap &record)
{
    Database &d = m_database;
    if (m_failed)
        return std::nullopt;
    if (!d.isKnown(schema)) {
        m_failed = d.fail(u"record type %1 was not opened with this store"_s.arg(schema.name));
        return std::nullopt;
    }
    const QString problem = schema.validate(record);
    if (!problem.isEmpty()) {
        m_failed = d.fail(problem);
        return std::nullopt;
    }
    // A string id in the record is kept, otherwise a new one is made. An id already in the table
    // breaks the primary key, so the insert fails and nothing is replaced.
    const QCborValue givenId = record.value(QLatin1StringView(Schema::idField));
    const QString id = givenId.isString() ? givenId.toString() : Database::newObjectId();

    // Columns, placeholders and the bind loop below all follow the order of schema.fields. Two
    // fields "a" and "b" give three columns and "?,?,?", with the id bound at 1, "a" at 2 and "b"
    // at 3.
    QByteArray columns = "_id";
    QByteArray placeholders = "?";
    for (const Field &field : schema.fields) {
        columns += ',' + columnName(field.name);
        placeholders += ",?";
    }
    Statement stmt(d.m_db, "INSERT INTO " + tableName(schema) + " (" + columns + ") VALUES ("
                               + placeholders + ");");
    if (!stmt) {
        m_failed = d.fail(QString::fromUtf8(sqlite3_errmsg(d.m_db)));
        return std::nullopt;
    }
    bindText(stmt.get(), 1, id);
    int index = 2;
    for (const Field &field : schema.fields) {
        const QCborValue value = record.value(field.name);
        switch (field.type) {
        case FieldType::Int64: sqlite3_bind_int64(stmt.get(), index, value.toInteger(0)); break;
        case FieldType::Double: sqlite3_bind_double(stmt.get(), index, value.toDouble(0)); break;
        case FieldType::Text: bindText(stmt.get(), index, value.toString()); break;
        case FieldType::Object:
            // Anything but a map is stored as NULL, which objects reads back as a null value. A
            // map falls through and is encoded like a list.
            if (!value.isMap()) {
                sqlite3_bind_null(stmt.get(), index);
                break;
            }
            [[fallthrough]];
        case FieldType::ObjectList: {
            // A missing list is written as an empty CBOR array and not as NULL.
            const QByteArray cbor = (value.isUndefined() ? QCborValue(QCborArray()) : value).toCbor();
            sqlite3_bind_blob(stmt.get(), index, cbor.constData(), int(cbor.size()), SQLITE_TRANSIENT);
            break;
        }
        }
        ++index;
    }
    if (sqlite3_step(stmt.get()) != SQLITE_DONE) {
        m_failed = d.fail(QString::fromUtf8(sqlite3_errmsg(d.m_db)));
        return std::nullopt;
    }
    return id;
}

std::optional<qsizetype> WriteTransaction::remove(const Schema &schema, const Query &query)
{
    Database &d = m_database;
    if (m_failed)
        return std::nullopt;
    // A null clause means the query was refused; an empty one is valid and has no WHERE, so a
    // query without conditions deletes every record of the type.
    const QString where = d.whereClause(schema, query);
    if (where.isNull()) {
        m_failed = true;
        return std::nullopt;
    }
    Statement stmt(d.m_db, "DELETE FROM " + tableName(schema) + where.toUtf8() + ';');
    if (!stmt) {
        m_failed = d.fail(QString::fromUtf8(sqlite3_errmsg(d.m_db)));
        return std::nullopt;
    }
    // SQLite counts parameters from 1 while the conditions count from 0.
    for (int i = 0; i < query.conditions().size(); ++i)
        sqlite3_bind_int64(stmt.get(), i + 1, query.conditions().at(i).value);
    if (sqlite3_step(stmt.get()) != SQLITE_DONE) {
        m_failed = d.fail(QString::fromUtf8(sqlite3_errmsg(d.m_db)));
        return std::nullopt;
    }
    // Zero is a success too: no record matched.
    return qsizetype(sqlite3_changes(d.m_db));
}

// --- Database ----------------------------------------------------------------------------------

Database::Database(sqlite3 *db) : m_db(db) {}

Database::~Database()
{
    // The kept statements go first, since sqlite3_close_v2 leaves the connection open in the
    // background while any statement on it is still alive.
    for (sqlite3_stmt *statement : std::as_const(m_queries))
        sqlite3_finalize(statement);
    sqlite3_close_v2(m_db);
}

std::unique_ptr<Database> Database::open(const QString &filePath,
                                         const QList<const Schema *> &schemas, QString *error)
{
    auto report = [error](const QString &message) {
        if (error)
            *error = message;
        return std::unique_ptr<Database>();
    };
    // All names are checked before the file is opened, so a bad schema does not create a file.
    for (const Schema *schema : schemas) {
        const QString problem = schema->checkNames();
        if (!problem.isEmpty())
            return report(problem);
    }
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(filePath.toUtf8().constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                                   nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually returns a handle even when opening fails; it holds the error text and
        // must still be closed. Only when it could not allocate one is the pointer null.
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : u"out of memory"_s;
        sqlite3_close_v2(db);
        return report(message);
    }
    // A statement that meets another connection's lock retries for up to 2000 ms before failing as
    // busy. This is set before the first statement, which may already have to wait.
    sqlite3_busy_timeout(db, 2000);
    std::unique_ptr<Database> database(new Database(db));
    if (!database->exec("CREATE TABLE IF NOT EXISTS "_ba + typesTable
                        + " (name TEXT PRIMARY KEY NOT NULL, description TEXT NOT NULL);"))
        return report(database->lastError());
    for (const Schema *schema : schemas) {
        if (!database->prepareType(*schema))
            return report(database->lastError());
    }
    return database;
}

// Makes the table match the schema and registers the schema as known. There is no migration: if
// the description differs from the stored one, the table is dropped with its records and created
// empty.
bool Database::prepareType(const Schema &schema)
{
    const QByteArray description = schema.description();
    // Stays unset when the type has no row yet, which compares unequal to every description and so
    // leads to creation.
    std::optional<QByteArray> stored;
    {
        // The inner block finalizes this SELECT before the table is dropped; SQLite refuses to
        // drop a table while a read on the connection is pending.
        Statement stmt(m_db, "SELECT description FROM "_ba + typesTable + " WHERE name=?;");
        if (!stmt)
            return fail(QString::fromUtf8(sqlite3_errmsg(m_db)));
        bindText(stmt.get(), 1, schema.name);
        const int rc = sqlite3_step(stmt.get());
        if (rc == SQLITE_ROW)
            stored = columnText(stmt.get(), 0).toUtf8();
        else if (rc != SQLITE_DONE)
            return fail(QString::fromUtf8(sqlite3_errmsg(m_db)));
    }
    if (stored == description) {
        m_known.append(schema.structureKey());
        return true;
    }

    QByteArray create = "CREATE TABLE " + tableName(schema) + " (_id TEXT PRIMARY KEY NOT NULL";
    for (const Field &field : schema.fields)
        create += ", " + columnName(field.name) + ' ' + columnType(field.type);
    create += ");";

    // Dropping, creating, indexing and recording the description form one transaction, so an
    // interruption cannot leave a table that disagrees with its description. IMMEDIATE takes the
    // write lock at the start and not halfway through.
    if (!exec("BEGIN IMMEDIATE;"))
        return false;
    bool ok = exec("DROP TABLE IF EXISTS " + tableName(schema) + ';') && exec(create);
    for (const Field &field : schema.fields) {
        // Dropping the old table removed its indexes as well, so the names are free again. A field
        // "time" of the type "Forecast" gets "idx_Forecast_time".
        if (ok && field.indexed)
            ok = exec("CREATE INDEX \"idx_" + schema.name.toUtf8() + '_' + field.name.toUtf8()
                      + "\" ON " + tableName(schema) + " (" + columnName(field.name) + ");");
    }
    if (ok) {
        // REPLACE because a rebuilt type already has a row under its name.
        Statement stmt(m_db, "INSERT OR REPLACE INTO "_ba + typesTable
                                 + " (name, description) VALUES (?, ?);");
        ok = bool(stmt);
        if (ok) {
            bindText(stmt.get(), 1, schema.name);
            bindText(stmt.get(), 2, QString::fromUtf8(description));
            ok = sqlite3_step(stmt.get()) == SQLITE_DONE;
        }
        if (!ok)
            fail(QString::fromUtf8(sqlite3_errmsg(m_db)));
    }
    if (!ok) {
        // Saved first, because a failing ROLLBACK would overwrite m_lastError with its own
        // message.
        const QString message = m_lastError;
        exec("ROLLBACK;");
        return fail(message);
    }
    if (!exec("COMMIT;"))
        return false;
    // Registered only after the commit, so a type whose table was rolled back stays unknown.
    m_known.append(schema.structureKey());
    return true;
}

bool Database::isKnown(const Schema &schema) const
{
    // Every query asks: the short key, not the full description text.
    return m_known.contains(schema.structureKey());
}

bool Database::exec(const QByteArray &sql)
{
    char *message = nullptr;
    if (sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    // The message belongs to SQLite's allocator: it is copied before sqlite3_free releases it.
    // Freeing a null message is harmless.
    const QString text = message ? QString::fromUtf8(message) : QString::fromUtf8(sqlite3_errmsg(m_db));
    sqlite3_free(message);
    return fail(text);
}

bool Database::fail(const QString &message)
{
    // Only the newest message is kept; a later failure replaces it.
    m_lastError = message;
    return false;
}

// Returns a null string on failure and an empty one when there are no conditions, so callers must
// test isNull and not isEmpty. Conditions are joined by AND, each with one "?" for the caller to
// bind in the same order: two bounds on "time" give WHERE "time">=? AND "time"<?.
QString Database::whereClause(const Schema &schema, const Query &query)
{
    if (!isKnown(schema)) {
        fail(u"record type %1 was not opened with this store"_s.arg(schema.name));
        return QString();
    }
    QString where = u""_s; // not null: a valid, empty clause
    for (const Query::Condition &condition : query.conditions()) {
        const Field *field = schema.field(condition.field);
        // Only int64 fields are accepted because both callers bind every value with
        // sqlite3_bind_int64.
        if (!field || field->type != FieldType::Int64) {
            fail(u"%1 has no int64 field \"%2\" to query"_s.arg(schema.name, condition.field));
            return QString();
        }
        where += where.isEmpty() ? u" WHERE "_s : u" AND "_s;
        where += QString::fromUtf8(columnName(field->name)) + QLatin1StringView(sqlOperator(condition.op)) + u'?';
    }
    return where;
}

std::optional<QList<QCborMap>> Database::objects(const Schema &schema, const Query &query)
{
    const QString where = whereClause(schema, query);
    if (where.isNull())
        return std::nullopt;
    QByteArray columns = "_id";
    for (const Field &field : schema.fields)
        columns += ',' + columnName(field.name);
    // New rows normally get the highest rowid, so records come back in the order they were added.
    // This text is also the key of the kept statements; it holds placeholders and no values, so
    // the same query with other values finds its statement again.
    const QByteArray sql = "SELECT " + columns + " FROM " + tableName(schema) + where.toUtf8() + " ORDER BY rowid;";
    // A read repeats the same few queries: their statements stay prepared (parsing and planning
    // cost as much as a small read). Reset at once after use, so no read outlasts the call.
    sqlite3_stmt *statement = m_queries.value(sql);
    if (!statement) {
        if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &statement, nullptr) != SQLITE_OK) {
            sqlite3_finalize(statement);
            fail(QString::fromUtf8(sqlite3_errmsg(m_db)));
            return std::nullopt;
        }
        constexpr qsizetype maxKeptQueries = 16;
        // When 16 statements are kept, the next new query finalizes them all and starts afresh.
        // None is in use here, as each call resets its statement before returning.
        if (m_queries.size() >= maxKeptQueries) {
            for (sqlite3_stmt *kept : std::as_const(m_queries))
                sqlite3_finalize(kept);
            m_queries.clear();
        }
        m_queries.insert(sql, statement);
    }
    // Resets on every way out of the function, but does not finalize: the statement still belongs
    // to m_queries.
    struct ResetAfterUse
    {
        sqlite3_stmt *statement;
        sqlite3_stmt *get() const { return statement; }
        ~ResetAfterUse()
        {
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
        }
    } stmt{statement};
    for (int i = 0; i < query.conditions().size(); ++i)
        sqlite3_bind_int64(stmt.get(), i + 1, query.conditions().at(i).value);

    QList<QCborMap> records;
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        QCborMap record;
        record.insert(QLatin1StringView(Schema::idField), columnText(stmt.get(), 0));
        // Column 0 is the id, so the fields start at 1, in the order of the SELECT list.
        int column = 1;
        for (const Field &field : schema.fields) {
            switch (field.type) {
            case FieldType::Int64:
                record.insert(field.name, qint64(sqlite3_column_int64(stmt.get(), column)));
                break;
            case FieldType::Double:
                record.insert(field.name, sqlite3_column_double(stmt.get(), column));
                break;
            case FieldType::Text: record.insert(field.name, columnText(stmt.get(), column)); break;
            case FieldType::Object:
            case FieldType::ObjectList: {
                const auto *data = static_cast<const char *>(sqlite3_column_blob(stmt.get(), column));
                const QByteArray cbor(data, sqlite3_column_bytes(stmt.get(), column));
                // A NULL column gives an empty byte array and becomes a null value. The checks
                // below then fix the shape whatever the blob held: a list field is always an
                // array, an object field a map or null.
                QCborValue value = cbor.isEmpty() ? QCborValue(nullptr) : QCborValue::fromCbor(cbor);
                if (field.type == FieldType::ObjectList && !value.isArray())
                    value = QCborArray();
                else if (field.type == FieldType::Object && !value.isMap())
                    value = QCborValue(nullptr);
                record.insert(field.name, value);
                break;
            }
            }
            ++column;
        }
        records.append(record);
    }
    // The loop also ends on an error, and then the records read so far are discarded instead of
    // being returned as a full result.
    if (rc != SQLITE_DONE) {
        fail(QString::fromUtf8(sqlite3_errmsg(m_db)));
        return std::nullopt;
    }
    return records;
}

// Runs body between BEGIN IMMEDIATE and COMMIT; when body returns false, its changes are rolled
// back and write returns false.
bool Database::write(const std::function<bool(WriteTransaction &)> &body)
{
    if (m_inTransaction)
        return fail(u"write transactions do not nest"_s);
    if (!exec("BEGIN IMMEDIATE;"))
        return false;
    m_inTransaction = true;
    WriteTransaction transaction(*this);
    const bool wanted = body(transaction);
    // Cleared before the commit or rollback, so that a failure there does not make every later
    // write look nested.
    m_inTransaction = false;
    if (!wanted || transaction.m_failed) {
        const QString message = transaction.m_failed ? m_lastError : u"transaction abandoned"_s;
        exec("ROLLBACK;");
        return fail(message);
    }
    if (!exec("COMMIT;")) {
        // A failed COMMIT, for instance on a busy file, can leave the transaction open, and the
        // next BEGIN would then fail.
        exec("ROLLBACK;");
        return false;
    }
    return true;
}

QString Database::newObjectId()
{
    const quint32 seconds = quint32(QDateTime::currentSecsSinceEpoch());
    const quint64 random = QRandomGenerator::global()->generate64();
    // Gives 24 hex digits: 8 for the seconds, padded with zeros (255 becomes "000000ff"), then 16
    // random ones. With the time in front, ids sort by the second they were made in, until the
    // 32-bit count wraps in 2106.
    return u"%1%2"_s.arg(seconds, 8, 16, QLatin1Char('0')).arg(random, 16, 16, QLatin1Char('0'));
}

} // namespace ObjectStore
