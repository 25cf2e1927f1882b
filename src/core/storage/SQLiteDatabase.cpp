/*
 * Wraps one SQLite connection on a file in the group directory: opening it, judging its state,
 * switching its journal and running single-table statements. open() has to succeed first; until
 * then the writing calls throw SQLiteError. A write checks the names, builds its text with a "?"
 * for each column value, takes the connection's mutex, prepares, binds by position and steps once.
 * Guards hold the mutex and the statement, so a throw at any of these steps releases both. query()
 * differs: it hands a statement that has not run yet over to the returned Cursor.
 */
#include "storage/SQLiteDatabase.h"

#include "GroupDirectory.h"
#include "storage/StorageLog.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QFileInfo>

#include <unistd.h>

#include <cstring>
#include <type_traits>

Q_LOGGING_CATEGORY(lcStorage, "cirranel.storage")

namespace {

// Names are spliced into statement texts, so only plain identifiers of our own code get there.
bool isPlainIdentifier(const QString &name)
{
    // An empty name passes the loop below untested, so it is refused here.
    if (name.isEmpty())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
        const bool digit = c >= u'0' && c <= u'9';
        // A digit is refused only in first place: "row2" passes, "2row" fails at i = 0, and "a-b"
        // fails at the hyphen. Letters outside ASCII fail too.
        if (!letter && !(digit && i > 0))
            return false;
    }
    return true;
}

void requireIdentifier(const QString &name)
{
    if (!isPlainIdentifier(name))
        throw SQLiteError(QStringLiteral("Invalid table or column name: %1").arg(name));
}

// Holds the connection's own mutex, so that the message read after a failed step belongs to
// that step even when another thread uses the same connection.
class ConnectionLock
{
public:
    // The mutex is recursive, so a thread that already holds it may build another lock on the same
    // connection, as execute() does inside runInWriteTransaction(). A serialized connection is
    // needed, which is why open() asks for SQLITE_OPEN_FULLMUTEX; otherwise there may be no mutex
    // to hold.
    explicit ConnectionLock(sqlite3 *db)
        : m_mutex(sqlite3_db_mutex(db))
    {
        sqlite3_mutex_enter(m_mutex);
    }
    ~ConnectionLock() { sqlite3_mutex_leave(m_mutex); }
    ConnectionLock(const ConnectionLock &) = delete;
    ConnectionLock &operator=(const ConnectionLock &) = delete;

private:
    sqlite3_mutex *m_mutex;
};

// Finalizes a statement on every way out of an operation.
class StatementGuard
{
public:
    // Declare it after the ConnectionLock: locals are destroyed in reverse order, so the statement
    // is finalized while the mutex is still held.
    explicit StatementGuard(sqlite3_stmt *stmt)
        : m_stmt(stmt)
    {
    }
    ~StatementGuard() { sqlite3_finalize(m_stmt); }
    StatementGuard(const StatementGuard &) = delete;
    StatementGuard &operator=(const StatementGuard &) = delete;

private:
    sqlite3_stmt *m_stmt;
};

// Copies the text into a QString at once, because SQLite may overwrite its message buffer on the
// next call on the connection.
QString databaseMessage(sqlite3 *db)
{
    const char *message = db ? sqlite3_errmsg(db) : nullptr;
    if (!message || !*message)
        return QStringLiteral("No error.");
    return QString::fromUtf8(message);
}

// Parameter positions count from 1. The types are matched exactly, without conversion, so a bool
// takes its own branch and is stored as 0 or 1; whatever is none of the named types goes in as a
// double.
int bindValue(sqlite3_stmt *stmt, int index, const SQLiteValue &value)
{
    return std::visit(
        [stmt, index](const auto &v) -> int {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, QString>) {
                const QByteArray utf8 = v.toUtf8();
                // The length is in bytes, not characters: "Zürich" has 6 characters but 7 bytes.
                // SQLITE_TRANSIENT makes SQLite copy them, since `utf8` is gone when this branch
                // returns and the statement is stepped only later.
                return sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()),
                                         SQLITE_TRANSIENT);
            } else if constexpr (std::is_same_v<T, bool>) {
                return sqlite3_bind_int(stmt, index, v ? 1 : 0);
            } else if constexpr (std::is_same_v<T, int>) {
                return sqlite3_bind_int(stmt, index, v);
            } else if constexpr (std::is_same_v<T, qint64>) {
                return sqlite3_bind_int64(stmt, index, v);
            } else {
                return sqlite3_bind_double(stmt, index, v);
            }
        },
        value);
}

QString notOpenMessage()
{
    return QStringLiteral("Database is not open.");
}

} // namespace

SQLiteDatabase::SQLiteDatabase() = default;

SQLiteDatabase::~SQLiteDatabase()
{
    closeConnection();
}

// With sqlite3_close_v2 a statement that is still unfinalized, such as one held by a cursor, keeps
// the connection alive inside SQLite until it is finalized. Clearing the pointer makes a second
// call harmless.
void SQLiteDatabase::closeConnection()
{
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
}

const QString &SQLiteDatabase::whereMismatchMessage()
{
    static const QString message = QStringLiteral(
        "WhereClause error: Number of placeholder occurences (?) are different from the number of "
        "the passed arguments in whereVals!");
    return message;
}

bool SQLiteDatabase::open(const QString &name)
{
    if (!isPlainIdentifier(name))
        return false;
    const QString directory = GroupDirectory::path();
    if (directory.isEmpty())
        return false;
    m_path = directory + QLatin1Char('/') + name + QLatin1String(".sqlite");
    const QByteArray path = m_path.toUtf8();

    sqlite3 *db = nullptr;
    // Creates a missing file. Success does not prove that an existing file is a database, as
    // SQLite usually reads the content only at the first statement; checkIntegrity() finds that
    // out.
    const int rc = sqlite3_open_v2(path.constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                                   nullptr);
    if (rc != SQLITE_OK) {
        // SQLite hands out a handle even when the open fails; it must still be released.
        sqlite3_close_v2(db);
        return false;
    }
    sqlite3_busy_timeout(db, busyTimeoutMs);
    // An earlier connection is given up only now that the new one is open, so a failed open leaves
    // it in use.
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = db;
    return true;
}

// Tells damage from a file that is merely locked or unreadable, so that a caller does not treat a
// busy database as a broken one. Failures reach the verdict in two ways: as an error code from
// prepare or step, or as a result row whose text is not "ok".
SQLiteDatabase::IntegrityCheck SQLiteDatabase::checkIntegrity() const
{
    using Verdict = IntegrityCheck::Verdict;
    IntegrityCheck check;
    if (!m_db) {
        check.message = notOpenMessage();
        return check;
    }
    ConnectionLock lock(m_db);
    const auto failure = [this, &check](int rc) {
        const int code = sqlite3_extended_errcode(m_db) ? sqlite3_extended_errcode(m_db) : rc;
        check.code = code;
        check.message = databaseMessage(m_db);
        // The low byte of an extended code is its primary code. SQLITE_BUSY_SNAPSHOT is 517, and
        // 517 & 0xff gives 5, SQLITE_BUSY, so every variant lands in the case of its family.
        switch (code & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            check.verdict = Verdict::Damaged;
            break;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            check.verdict = Verdict::Busy;
            break;
        default:
            check.verdict = Verdict::Unavailable;
            break;
        }
        return check;
    };

    sqlite3_stmt *stmt = nullptr;
    // The argument 1 stops the check at the first problem, which is enough for a verdict.
    const int prepared = sqlite3_prepare_v2(m_db, "PRAGMA quick_check(1);", -1, &stmt, nullptr);
    if (prepared != SQLITE_OK || !stmt) {
        sqlite3_finalize(stmt);
        return failure(prepared);
    }
    StatementGuard guard(stmt);
    const int stepped = sqlite3_step(stmt);
    if (stepped != SQLITE_ROW)
        return failure(stepped);
    const auto *verdict = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
    if (verdict && std::strcmp(verdict, "ok") == 0) {
        check.verdict = Verdict::Intact;
        return check;
    }
    check.verdict = Verdict::Damaged;
    // The step itself succeeded here, so the connection holds no error code; the code is set by
    // hand to match the verdict.
    check.code = SQLITE_CORRUPT;
    check.message = verdict ? QString::fromUtf8(verdict) : QStringLiteral("quick_check gave no verdict");
    return check;
}

// False also covers a busy or unavailable file, so it is no proof of damage; ask checkIntegrity()
// for that.
bool SQLiteDatabase::isIntact() const
{
    return checkIntegrity().verdict == IntegrityCheck::Verdict::Intact;
}

QString SQLiteDatabase::journalMode() const
{
    if (!m_db)
        return {};
    ConnectionLock lock(m_db);
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, "PRAGMA journal_mode;", -1, &stmt, nullptr) != SQLITE_OK || !stmt) {
        sqlite3_finalize(stmt);
        return {};
    }
    StatementGuard guard(stmt);
    if (sqlite3_step(stmt) != SQLITE_ROW)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0))).toLower();
}

// Joins two counters because neither suffices alone. data_version moves when another connection
// commits but not for this connection's own commits; the total change count covers the rows this
// connection inserts, updates or deletes. Stamps are comparable only when taken on the same
// connection.
std::optional<SQLiteDatabase::ChangeStamp> SQLiteDatabase::changeStamp() const
{
    if (!m_db)
        return std::nullopt;
    ConnectionLock lock(m_db);
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, "PRAGMA data_version;", -1, &stmt, nullptr) != SQLITE_OK || !stmt) {
        sqlite3_finalize(stmt);
        return std::nullopt;
    }
    StatementGuard guard(stmt);
    if (sqlite3_step(stmt) != SQLITE_ROW)
        return std::nullopt;
    return ChangeStamp{sqlite3_column_int64(stmt, 0), sqlite3_total_changes64(m_db)};
}

// Gives the mode in force afterwards, asked afresh rather than assumed, so a refused switch shows
// up as the old mode's name. Empty means that the mode could not be read.
QString SQLiteDatabase::enableWriteAheadLog()
{
    if (!m_db)
        return {};
    // The log and its index are files beside the database: in a directory we may not write, the
    // switch would leave a file that no connection can open any more, so the journal stays.
    const QByteArray directory = QFileInfo(m_path).absolutePath().toUtf8();
    if (::access(directory.constData(), W_OK) != 0 || sqlite3_db_readonly(m_db, "main") == 1)
        return journalMode();
    {
        ConnectionLock lock(m_db);
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, "PRAGMA journal_mode=WAL;", -1, &stmt, nullptr) == SQLITE_OK && stmt) {
            // A lock held elsewhere or a refusal leaves the journal as it was; the next opening
            // tries again.
            sqlite3_step(stmt);
        }
        sqlite3_finalize(stmt);
    }
    return journalMode();
}

void SQLiteDatabase::runInWriteTransaction(const std::function<void()> &body)
{
    if (!m_db)
        throw SQLiteError(notOpenMessage());
    // The connection's mutex is recursive: the statements of `body` take it again.
    ConnectionLock lock(m_db);
    // IMMEDIATE takes the write lock at once, so waiting for another writer, or giving up on it,
    // happens before `body` has done anything. It stands outside the try: SQLite refuses a BEGIN
    // inside an open transaction, and a nested call must then fail without rolling back the outer
    // one.
    execute(QStringLiteral("BEGIN IMMEDIATE;"));
    try {
        body();
        execute(QStringLiteral("COMMIT;"));
    } catch (...) {
        // A failed COMMIT may have ended the transaction already; then there is nothing to undo.
        if (!sqlite3_get_autocommit(m_db))
            sqlite3_exec(m_db, "ROLLBACK;", nullptr, nullptr, nullptr);
        // The rollback above calls sqlite3_exec directly, because execute() could throw and
        // replace the error passed on here.
        throw;
    }
}

void SQLiteDatabase::execute(const QString &sql)
{
    if (!m_db)
        throw SQLiteError(notOpenMessage());
    ConnectionLock lock(m_db);
    char *error = nullptr;
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    if (rc == SQLITE_OK)
        return;
    // The message is copied before its buffer is freed, as sqlite3_exec allocates it and the throw
    // below would otherwise leak it.
    QString message = error && *error ? QString::fromUtf8(error) : databaseMessage(m_db);
    sqlite3_free(error);
    throw SQLiteError(message, sqlite3_extended_errcode(m_db));
}

void SQLiteDatabase::insert(const QString &table, const ContentValues &values)
{
    requireIdentifier(table);
    QStringList columns;
    QStringList placeholders;
    for (const auto &[column, value] : values.values()) {
        requireIdentifier(column);
        columns << QLatin1Char('\'') + column + QLatin1Char('\'');
        placeholders << QStringLiteral("?");
    }
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3);")
                            .arg(table, columns.join(QLatin1Char(',')),
                                 placeholders.join(QLatin1Char(',')));

    if (!m_db)
        throw SQLiteError(notOpenMessage());
    ConnectionLock lock(m_db);
    sqlite3_stmt *stmt = prepare(sql);
    StatementGuard guard(stmt);
    int index = 1;
    // Must walk the values in the same order as the loop that built the column list, since
    // position is all that ties a value to its column.
    for (const auto &entry : values.values()) {
        if (bindValue(stmt, index++, entry.second) != SQLITE_OK)
            throwDatabaseError();
    }
    runToCompletion(stmt);
}

// Without a where clause every row is updated. Setting title and subtitle with the clause "id=?"
// and the argument "3" gives "UPDATE location SET title=?,subtitle=? WHERE id=?;": the two values
// take positions 1 and 2, and "3" takes position 3.
void SQLiteDatabase::update(const QString &table, const ContentValues &values,
                            const std::optional<QString> &whereClause,
                            const std::optional<QStringList> &whereArgs)
{
    requireIdentifier(table);
    if (values.isEmpty())
        throw SQLiteError(QStringLiteral("Update error: no column values were given."));
    if (whereClause && !whereArgs) {
        // Dropping the clause here would silently rewrite every row of the table.
        throw SQLiteError(QStringLiteral(
            "WhereClause error: a where clause was given without its arguments in whereVals!"));
    }
    if (whereClause)
        checkWhereArguments(*whereClause, *whereArgs);
    else if (whereArgs && !whereArgs->isEmpty())
        throw SQLiteError(whereMismatchMessage());

    QStringList assignments;
    for (const auto &entry : values.values()) {
        requireIdentifier(entry.first);
        assignments << entry.first + QStringLiteral("=?");
    }
    QString sql = QStringLiteral("UPDATE %1 SET %2").arg(table, assignments.join(QLatin1Char(',')));
    if (whereClause)
        sql += QStringLiteral(" WHERE ") + *whereClause;
    sql += QLatin1Char(';');

    if (!m_db)
        throw SQLiteError(notOpenMessage());
    ConnectionLock lock(m_db);
    sqlite3_stmt *stmt = prepare(sql);
    StatementGuard guard(stmt);
    int index = 1;
    for (const auto &entry : values.values()) {
        if (bindValue(stmt, index++, entry.second) != SQLITE_OK)
            throwDatabaseError();
    }
    // `index` now stands one past the last assigned value, where the clause's placeholders begin.
    if (whereClause)
        bindWhereArguments(stmt, *whereArgs, index);
    runToCompletion(stmt);
}

void SQLiteDatabase::deleteRows(const QString &table, const QString &whereClause,
                                const QStringList &whereArgs)
{
    requireIdentifier(table);
    checkWhereArguments(whereClause, whereArgs);
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2;").arg(table, whereClause);

    if (!m_db)
        throw SQLiteError(notOpenMessage());
    ConnectionLock lock(m_db);
    sqlite3_stmt *stmt = prepare(sql);
    StatementGuard guard(stmt);
    bindWhereArguments(stmt, whereArgs, 1);
    runToCompletion(stmt);
}

// Mismatched arguments throw, while a closed database, a bad name or a statement that SQLite
// rejects gives none. No row has been read on return; errors while reading arise later, when the
// cursor is stepped.
std::optional<Cursor> SQLiteDatabase::query(const QString &table,
                                            const std::optional<QStringList> &columns,
                                            const std::optional<QString> &whereClause,
                                            const QStringList &whereArgs, std::optional<int> limit)
{
    if (whereClause)
        checkWhereArguments(*whereClause, whereArgs);
    else if (!whereArgs.isEmpty())
        throw SQLiteError(whereMismatchMessage());

    if (!m_db || !isPlainIdentifier(table))
        return std::nullopt;
    QString sql = QStringLiteral("SELECT");
    if (columns) {
        for (const QString &column : *columns) {
            if (!isPlainIdentifier(column))
                return std::nullopt;
        }
        sql += QLatin1Char(' ') + columns->join(QLatin1Char(','));
    } else {
        sql += QLatin1Char('*');
    }
    sql += QStringLiteral(" FROM ") + table;
    if (whereClause)
        sql += QStringLiteral(" WHERE ") + *whereClause;
    sql += QLatin1Char(' ');
    // Formatted from an int, so nothing but a number can enter the text. The clause "id=?" with
    // limit 1 ends as "WHERE id=?  LIMIT 1;".
    if (limit)
        sql += QStringLiteral(" LIMIT ") + QString::number(*limit);
    sql += QLatin1Char(';');

    sqlite3_stmt *stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, utf8.constData(), -1, &stmt, nullptr) != SQLITE_OK || !stmt) {
        sqlite3_finalize(stmt);
        return std::nullopt;
    }
    // The statement has to outlive this call, so no StatementGuard is used; it would finalize the
    // statement on return.
    Cursor cursor(stmt);
    bindWhereArguments(stmt, whereArgs, 1);
    return cursor;
}

// SQLite treats an unbound parameter as NULL, so "id=?" without its argument would quietly match
// no row instead of failing.
void SQLiteDatabase::checkWhereArguments(const QString &whereClause, const QStringList &whereArgs)
{
    if (whereClause.count(QLatin1Char('?')) != whereArgs.size())
        throw SQLiteError(whereMismatchMessage());
}

// Arguments are bound as text. Compared with a column of numeric affinity, SQLite converts them
// first, so "3" matches a stored 3.
void SQLiteDatabase::bindWhereArguments(sqlite3_stmt *stmt, const QStringList &whereArgs,
                                        int firstIndex)
{
    int index = firstIndex;
    for (const QString &argument : whereArgs) {
        const QByteArray utf8 = argument.toUtf8();
        sqlite3_bind_text(stmt, index++, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
}

// The caller holds the ConnectionLock and takes over the statement. Text without any SQL prepares
// successfully but yields no statement, which counts as a failure too.
sqlite3_stmt *SQLiteDatabase::prepare(const QString &sql) const
{
    sqlite3_stmt *stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, utf8.constData(), -1, &stmt, nullptr) != SQLITE_OK || !stmt) {
        sqlite3_finalize(stmt);
        throwDatabaseError();
    }
    return stmt;
}

// For statements that return no rows: a result row would be taken for an error. An update or
// delete that matches nothing still ends in SQLITE_DONE and is no failure.
void SQLiteDatabase::runToCompletion(sqlite3_stmt *stmt) const
{
    if (sqlite3_step(stmt) != SQLITE_DONE)
        throwDatabaseError();
}

// Call it under the ConnectionLock and right after the failed step. Message and code are read
// while the exception is built, before unwinding finalizes the statement and frees the mutex.
void SQLiteDatabase::throwDatabaseError() const
{
    throw SQLiteError(databaseMessage(m_db), m_db ? sqlite3_extended_errcode(m_db) : 0);
}
