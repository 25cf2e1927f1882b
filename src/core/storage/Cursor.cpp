/*
 * Steps a prepared SQLite statement and reads the current row. The constructor records the column
 * names and count, moveToNext() decides whether a row is current, and reads touch SQLite only
 * while one is. Reads by name go through columnIndex(), reads by index through readable(). Moving
 * hands the statement over, so that a single cursor finalizes it.
 */
#include "storage/Cursor.h"

#include <sqlite3.h>

#include <utility>

Cursor::Cursor(sqlite3_stmt *stmt)
    : m_stmt(stmt)
{
    if (!m_stmt)
        return;
    m_columnCount = sqlite3_column_count(m_stmt);
    for (int i = 0; i < m_columnCount; ++i) {
        // A later column of the same name wins, as in a plain dictionary insert.
        if (const char *name = sqlite3_column_name(m_stmt, i))
            m_columnMap.insert(QString::fromUtf8(name), i);
    }
}

Cursor::~Cursor()
{
    close();
}

Cursor::Cursor(Cursor &&other) noexcept
    : m_stmt(std::exchange(other.m_stmt, nullptr))
    , m_columnMap(std::move(other.m_columnMap))
    , m_columnCount(std::exchange(other.m_columnCount, 0))
    , m_onRow(std::exchange(other.m_onRow, false))
    , m_reachedEnd(std::exchange(other.m_reachedEnd, false))
{
}

Cursor &Cursor::operator=(Cursor &&other) noexcept
{
    if (this != &other) {
        // The statement held so far is finalized before it is replaced, or it would leak. The
        // self-check matters because close() would otherwise destroy the very statement to be
        // kept.
        close();
        m_stmt = std::exchange(other.m_stmt, nullptr);
        m_columnMap = std::move(other.m_columnMap);
        m_columnCount = std::exchange(other.m_columnCount, 0);
        m_onRow = std::exchange(other.m_onRow, false);
        m_reachedEnd = std::exchange(other.m_reachedEnd, false);
    }
    return *this;
}

bool Cursor::moveToNext()
{
    if (!m_stmt)
        return false;
    const int result = sqlite3_step(m_stmt);
    // Set at each step, so an error leaves it false; this lets LocationDatabase::allLocations()
    // tell a finished walk from a broken one.
    m_reachedEnd = result == SQLITE_DONE;
    if (result == SQLITE_ROW) {
        m_onRow = true;
        return true;
    }
    sqlite3_reset(m_stmt);
    m_onRow = false;
    return false;
}

int Cursor::columnIndex(const QString &column) const
{
    // Reading a column with no current row or out of range is undefined for SQLite, so such a
    // read is answered here with the "no column" index instead.
    if (!m_stmt || !m_onRow)
        return -1;
    return m_columnMap.value(column, -1);
}

bool Cursor::readable(int index) const
{
    return m_stmt && m_onRow && index >= 0 && index < m_columnCount;
}

int Cursor::intAt(int index) const
{
    // SQLite gives the low 32 bits of a larger integer: 4294967301 (2^32 + 5) reads as 5.
    return readable(index) ? sqlite3_column_int(m_stmt, index) : 0;
}

double Cursor::doubleAt(int index) const
{
    return readable(index) ? sqlite3_column_double(m_stmt, index) : 0.0;
}

std::optional<QString> Cursor::stringAt(int index) const
{
    if (!readable(index))
        return std::nullopt;
    // NULL reads as a null pointer.
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, index));
    if (!text)
        return std::nullopt;
    // The byte count is asked after the text, as it is then the length of the UTF-8 form; text
    // with a zero byte inside keeps its tail.
    return QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, index));
}

int Cursor::getInt(const QString &column) const
{
    const int index = columnIndex(column);
    return index < 0 ? 0 : sqlite3_column_int(m_stmt, index);
}

qint64 Cursor::getLong(const QString &column) const
{
    const int index = columnIndex(column);
    return index < 0 ? 0 : sqlite3_column_int64(m_stmt, index);
}

double Cursor::getDouble(const QString &column) const
{
    const int index = columnIndex(column);
    return index < 0 ? 0.0 : sqlite3_column_double(m_stmt, index);
}

std::optional<QString> Cursor::getString(const QString &column) const
{
    const int index = columnIndex(column);
    // The type is asked before the text: once SQLite has converted a value, its type is no longer
    // defined.
    if (index < 0 || sqlite3_column_type(m_stmt, index) == SQLITE_NULL)
        return std::nullopt;
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, index));
    if (!text)
        return std::nullopt;
    return QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, index));
}

void Cursor::close()
{
    if (m_stmt)
        sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
    m_onRow = false;
}
