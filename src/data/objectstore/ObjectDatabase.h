#pragma once

#include "data/objectstore/ObjectSchema.h"

#include <QCborMap>
#include <QHash>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace ObjectStore {

/** Comparisons of an int64 field with a constant, joined by "and". */
class Query
{
public:
    enum class Op { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

    struct Condition
    {
        QString field;
        Op op = Op::Equal;
        qint64 value = 0;
    };

    /** Matches every record. */
    Query() = default;

    Query &where(const QString &field, Op op, qint64 value)
    {
        m_conditions.append({field, op, value});
        return *this;
    }

    const QList<Condition> &conditions() const { return m_conditions; }

private:
    QList<Condition> m_conditions;
};

class Database;

/** The writes of one transaction; only valid inside `Database::write`. */
class WriteTransaction
{
public:
    /**
     * Adds a new record and gives its identifier: the record's own `_id` text when it carries one,
     * else a new unique one. None when the record does not fit the schema or the insert fails
     * (for example an `_id` that is already stored); the transaction is then rolled back.
     */
    std::optional<QString> add(const Schema &schema, const QCborMap &record);

    /** Deletes the matching records with their embedded records; the count, or none on failure. */
    std::optional<qsizetype> remove(const Schema &schema, const Query &query);

private:
    friend class Database;
    explicit WriteTransaction(Database &database) : m_database(database) {}

    Database &m_database;
    bool m_failed = false;
};

/**
 * A small typed-record store in one SQLite file. Each top-level record type of the schemas given
 * at opening has a table with one column per scalar field (so int64 fields can be queried and
 * indexed) and one CBOR column per embedded record or list. The file remembers the description of
 * every type it holds; a type whose description has changed since the file was written starts
 * empty (the store has no migrations, and keeps nothing it cannot read back).
 *
 * Not thread-safe: use one Database from one thread (the app uses it on the main thread).
 */
class Database
{
public:
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    /**
     * Opens (creating if needed) the file and prepares a table for every schema. None, with the
     * reason in `error`, when the file cannot be opened, is no database, or a schema is unusable.
     * A file that is not a database is left as it is.
     */
    static std::unique_ptr<Database> open(const QString &filePath,
                                          const QList<const Schema *> &schemas,
                                          QString *error = nullptr);

    /** The matching records in the order they were added; none when the query cannot run. */
    std::optional<QList<QCborMap>> objects(const Schema &schema, const Query &query = {});

    /**
     * Runs `body` in one transaction. Commits when `body` returns true and every write in it
     * succeeded; otherwise rolls back. True when the transaction was committed.
     */
    bool write(const std::function<bool(WriteTransaction &)> &body);

    /** The message of the last failed operation. */
    QString lastError() const { return m_lastError; }

    /** A new unique record identifier: 24 hex digits, time-ordered in its first 8. */
    static QString newObjectId();

private:
    friend class WriteTransaction;
    explicit Database(sqlite3 *db);

    bool prepareType(const Schema &schema);
    bool isKnown(const Schema &schema) const;
    bool exec(const QByteArray &sql);
    bool fail(const QString &message);
    QString whereClause(const Schema &schema, const Query &query);

    sqlite3 *m_db = nullptr;
    /** The queries' statements by their text, kept prepared; each is reset after every use. */
    QHash<QByteArray, sqlite3_stmt *> m_queries;
    QList<QString> m_known; ///< structure keys of the prepared types
    QString m_lastError;
    bool m_inTransaction = false;
};

/**
 * Typed access for record classes that describe themselves:
 * `static const Schema &schema()`, `QCborMap toRecord() const` and
 * `static T fromRecord(const QCborMap &)`.
 */
template<typename T>
std::optional<QList<T>> objects(Database &database, const Query &query = {})
{
    const std::optional<QList<QCborMap>> records = database.objects(T::schema(), query);
    if (!records)
        return std::nullopt;
    QList<T> result;
    result.reserve(records->size());
    for (const QCborMap &record : *records)
        result.append(T::fromRecord(record));
    return result;
}

} // namespace ObjectStore
