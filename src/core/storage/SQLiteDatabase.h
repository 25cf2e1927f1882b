#pragma once

#include "storage/ContentValues.h"
#include "storage/Cursor.h"
#include "storage/SQLiteError.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

/**
 * One connection to one SQLite file `<name>.sqlite` in the application-group directory, opened
 * read-write, create, full mutex, so one connection may be used from several threads. Values are
 * always bound to "?" parameters; table and column names must be plain identifiers of our own
 * code (letters, digits, underscore), anything else is refused with `SQLiteError`.
 *
 * The connection closes when the object is destroyed; there is no explicit close.
 *
 * The stores' files are shared with the intents extension: a write that takes several statements
 * runs in `runInWriteTransaction`, and every statement is finalized or reset before the call that
 * ran it returns, so no connection keeps a lock or a read snapshot between calls.
 */
class SQLiteDatabase
{
public:
    /**
     * How long a statement waits for another connection's lock (the extension, or a second store
     * object in this process) before it fails as busy.
     */
    static constexpr int busyTimeoutMs = 5000;

    SQLiteDatabase();
    virtual ~SQLiteDatabase();

    SQLiteDatabase(const SQLiteDatabase &) = delete;
    SQLiteDatabase &operator=(const SQLiteDatabase &) = delete;

    /**
     * Opens `<name>.sqlite` in the group directory. False when the directory is not available or
     * the file cannot be opened; nothing is thrown and the connection stays absent. The file is
     * never removed or truncated, whatever it holds.
     */
    bool open(const QString &name);

    bool isOpen() const { return m_db != nullptr; }

    /** Absolute path of the file given to the last `open`, empty before. */
    QString filePath() const { return m_path; }

    /** What SQLite's quick structural check says of the open file. */
    struct IntegrityCheck
    {
        enum class Verdict {
            Intact,      ///< the check said "ok"
            Damaged,     ///< the check found faults, or SQLite called the file corrupt or no database
            Busy,        ///< another connection held a lock for the whole busy timeout
            Unavailable, ///< the file could not be read (I/O error, cannot open, not open, …)
        };
        Verdict verdict = Verdict::Unavailable;
        int code = 0;    ///< SQLite's extended result code of the failure, 0 when intact
        QString message; ///< the check's first finding or SQLite's message
    };

    /**
     * Runs the quick check. Only reads; waits up to the busy timeout for another connection's lock.
     * A store refuses a file that is not intact instead of writing into it.
     */
    IntegrityCheck checkIntegrity() const;

    /** Whether the open file passes the quick check (`checkIntegrity()` gives Intact). */
    bool isIntact() const;

    /**
     * Switches the file to the write-ahead log, so readers and the one writer of the app and the
     * extension do not block each other. Where that cannot be done (the directory is not writable,
     * the file is read-only, another connection holds a lock) the rollback journal stays. Gives
     * the journal mode in force afterwards ("wal", "delete", …; empty when not open).
     */
    QString enableWriteAheadLog();

    /** The journal mode in force ("wal", "delete", …), empty when not open. */
    QString journalMode() const;

    /**
     * Where the file stands: two stamps are equal only while no change was committed to it in
     * between, by this connection (its count of changed rows) or by any other, in this process or
     * another (SQLite's data version). A rolled-back write may change it too.
     */
    struct ChangeStamp
    {
        qint64 dataVersion = 0;
        qint64 ownChanges = 0;
        bool operator==(const ChangeStamp &) const = default;
    };
    /** The file's stamp now; none when not open or when SQLite cannot read it. */
    std::optional<ChangeStamp> changeStamp() const;

    /**
     * Runs `body` in one `BEGIN IMMEDIATE` transaction holding this connection's mutex, so its
     * statements are neither interleaved with another thread's use of the connection nor seen
     * half done by another connection. Commits when `body` returns; when it or the commit throws,
     * rolls back and rethrows. `BEGIN` itself waits up to the busy timeout for the write lock and
     * throws `SQLiteError` when it does not get it. Not to be nested.
     */
    void runInWriteTransaction(const std::function<void()> &body);
    /** The raw handle, or null before a successful open. */
    sqlite3 *handle() const { return m_db; }

    /** Runs a statement that carries no values (schema texts). Throws `SQLiteError`. */
    void execute(const QString &sql);

    /**
     * `INSERT INTO <table> ('<c1>',…) VALUES (?,…);` with the values bound in order.
     * Throws `SQLiteError` when the statement cannot be prepared or does not complete.
     */
    void insert(const QString &table, const ContentValues &values);

    /**
     * `UPDATE <table> SET <c1>=?,… WHERE <clause>;`, values bound first, then the where
     * arguments. Without a clause (and without arguments) every row is updated. A clause given
     * without an argument list, a clause whose "?" count differs from the arguments, arguments
     * without a clause, and empty values all throw `SQLiteError` and change nothing.
     */
    void update(const QString &table, const ContentValues &values,
                const std::optional<QString> &whereClause = std::nullopt,
                const std::optional<QStringList> &whereArgs = std::nullopt);

    /** `DELETE FROM <table> WHERE <clause>;` with the arguments bound. Throws `SQLiteError`. */
    void deleteRows(const QString &table, const QString &whereClause, const QStringList &whereArgs);

    /**
     * `SELECT* FROM <table> …` (or the given columns), with an optional where clause and row limit.
     * Throws `SQLiteError` only when the clause's "?" count differs from the arguments; a
     * statement that cannot be prepared gives no cursor.
     */
    std::optional<Cursor> query(const QString &table,
                                const std::optional<QStringList> &columns = std::nullopt,
                                const std::optional<QString> &whereClause = std::nullopt,
                                const QStringList &whereArgs = {},
                                std::optional<int> limit = std::nullopt);

    /** The message of a where clause whose "?" count differs from its arguments. */
    static const QString &whereMismatchMessage();

protected:
    /** Closes the connection (the object then stands as before `open`). */
    void closeConnection();

    /** Throws `SQLiteError` unless `whereClause` holds exactly one "?" per argument. */
    static void checkWhereArguments(const QString &whereClause, const QStringList &whereArgs);
    /** Binds `whereArgs` as texts from parameter `firstIndex` (1-based) on. */
    static void bindWhereArguments(sqlite3_stmt *stmt, const QStringList &whereArgs, int firstIndex);

private:
    sqlite3_stmt *prepare(const QString &sql) const;
    void runToCompletion(sqlite3_stmt *stmt) const;
    [[noreturn]] void throwDatabaseError() const;

    sqlite3 *m_db = nullptr;
    QString m_path;
};
