#pragma once

#include <QHash>
#include <QString>

#include <optional>

struct sqlite3_stmt;

/**
 * Walks the rows of one query. Owns its prepared statement and finalizes it when closed or
 * destroyed. Columns are read by name; a name the query did not return reads 0, 0.0 or absent.
 * Move-only; lives for one store operation and is never shared between threads.
 */
class Cursor
{
public:
    /** Takes ownership of `stmt`, a prepared statement (its parameters already bound). */
    explicit Cursor(sqlite3_stmt *stmt);
    ~Cursor();

    Cursor(Cursor &&other) noexcept;
    Cursor &operator=(Cursor &&other) noexcept;
    Cursor(const Cursor &) = delete;
    Cursor &operator=(const Cursor &) = delete;

    /**
     * Steps to the next row; true when there is one. At the end (or on an error) the statement is
     * reset, so a later call starts again from the first row.
     */
    bool moveToNext();
    /** Whether the last step went past the last row (false after an error or before any step). */
    bool reachedEnd() const { return m_reachedEnd; }

    int getInt(const QString &column) const;
    qint64 getLong(const QString &column) const;
    double getDouble(const QString &column) const;
    /** UTF-8 text of the column; absent for NULL or for a column the query did not return. */
    std::optional<QString> getString(const QString &column) const;

    /**
     * The same reads by the column's index in `columnMap()` (-1 for a column the query did not
     * return), for a reader of many rows that looks its columns up once.
     */
    int intAt(int index) const;
    double doubleAt(int index) const;
    std::optional<QString> stringAt(int index) const;

    /** Finalizes the statement; reads afterwards give 0, 0.0 or absent. */
    void close();

    bool isClosed() const { return m_stmt == nullptr; }
    const QHash<QString, int> &columnMap() const { return m_columnMap; }

private:
    int columnIndex(const QString &column) const;
    bool readable(int index) const;

    sqlite3_stmt *m_stmt = nullptr;
    QHash<QString, int> m_columnMap;
    int m_columnCount = 0;
    bool m_onRow = false;
    bool m_reachedEnd = false;
};
