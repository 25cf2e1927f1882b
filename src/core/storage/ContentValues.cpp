/*
 * Keeps a list of column and value pairs in which each column occurs at most once. The typed
 * overloads all wrap their value and hand it to the first putValue(), which alone changes the
 * list: it overwrites, appends or, for an absent value, erases.
 */
#include "storage/ContentValues.h"

#include <algorithm>

void ContentValues::putValue(const QString &column, std::optional<SQLiteValue> value)
{
    auto it = std::find_if(m_values.begin(), m_values.end(),
                           [&column](const auto &entry) { return entry.first == column; });
    if (!value) {
        if (it != m_values.end())
            m_values.erase(it);
        return;
    }
    // Overwriting keeps the column's place: putting a, b and then a again leaves a first.
    if (it != m_values.end())
        it->second = std::move(*value);
    else
        m_values.append({column, std::move(*value)});
}

void ContentValues::putValue(const QString &column, const std::optional<QString> &value)
{
    putValue(column, value ? std::optional<SQLiteValue>(*value) : std::nullopt);
}

void ContentValues::putValue(const QString &column, const QString &value)
{
    putValue(column, std::optional<SQLiteValue>(value));
}

void ContentValues::putValue(const QString &column, const char *value)
{
    // Without this overload a text literal would become a bool, as that built-in conversion beats
    // the one to QString. A null pointer counts as absent.
    putValue(column, value ? std::optional<SQLiteValue>(QString::fromUtf8(value)) : std::nullopt);
}

void ContentValues::putValue(const QString &column, int value)
{
    putValue(column, std::optional<SQLiteValue>(value));
}

void ContentValues::putValue(const QString &column, qint64 value)
{
    putValue(column, std::optional<SQLiteValue>(value));
}

void ContentValues::putValue(const QString &column, double value)
{
    putValue(column, std::optional<SQLiteValue>(value));
}

void ContentValues::putValue(const QString &column, bool value)
{
    putValue(column, std::optional<SQLiteValue>(value));
}

std::optional<SQLiteValue> ContentValues::value(const QString &column) const
{
    for (const auto &[name, value] : m_values) {
        if (name == column)
            return value;
    }
    return std::nullopt;
}
