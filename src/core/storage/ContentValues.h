#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <utility>
#include <variant>

/** One value bound to a statement parameter: text, 32- or 64-bit integer, double or truth value. */
using SQLiteValue = std::variant<QString, int, qint64, double, bool>;

/**
 * The column values of one insert or update. Putting an absent value removes the column, so an
 * insert leaves it to the table's default and an update leaves it unchanged. Columns keep the
 * order in which they were first put; the order carries no meaning.
 */
class ContentValues
{
public:
    void putValue(const QString &column, std::optional<SQLiteValue> value);
    void putValue(const QString &column, const std::optional<QString> &value);
    void putValue(const QString &column, const QString &value);
    void putValue(const QString &column, const char *value);
    void putValue(const QString &column, int value);
    void putValue(const QString &column, qint64 value);
    void putValue(const QString &column, double value);
    void putValue(const QString &column, bool value);

    /** The stored value of `column`, or absent when it was never put or was removed. */
    std::optional<SQLiteValue> value(const QString &column) const;
    bool isEmpty() const { return m_values.isEmpty(); }
    qsizetype size() const { return m_values.size(); }

    const QList<std::pair<QString, SQLiteValue>> &values() const { return m_values; }

private:
    QList<std::pair<QString, SQLiteValue>> m_values;
};
