#pragma once

#include "storage/ContentValues.h"
#include "storage/Cursor.h"
#include "storage/SQLiteError.h"

#include <QString>
#include <QStringList>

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
 */
class SQLiteDatabase
{
public:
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

    /**
     * Whether the open file passes SQLite's quick structural check. A store refuses a damaged
     * file instead of writing into it, so the file stays as it was for recovery.
     */
    bool isIntact() const;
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
    /** Throws `SQLiteError` unless `whereClause` holds exactly one "?" per argument. */
    static void checkWhereArguments(const QString &whereClause, const QStringList &whereArgs);
    /** Binds `whereArgs` as texts from parameter `firstIndex` (1-based) on. */
    static void bindWhereArguments(sqlite3_stmt *stmt, const QStringList &whereArgs, int firstIndex);

private:
    sqlite3_stmt *prepare(const QString &sql) const;
    void runToCompletion(sqlite3_stmt *stmt) const;
    [[noreturn]] void throwDatabaseError() const;

    sqlite3 *m_db = nullptr;
};
