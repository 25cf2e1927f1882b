#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

/**
 * The error of a failed SQLite statement. Carries the database's own message (or the wrapper's
 * message when a statement was refused before it reached the database) and SQLite's extended
 * result code (0 when the wrapper refused the statement itself).
 */
class SQLiteError : public std::exception
{
public:
    explicit SQLiteError(QString message, int code = 0);

    const QString &message() const noexcept { return m_message; }
    /** SQLite's extended result code, or 0 for the wrapper's own refusals. */
    int code() const noexcept { return m_code; }
    /** The primary result code (SQLITE_BUSY, SQLITE_CORRUPT, …): the low byte of `code()`. */
    int primaryCode() const noexcept { return m_code & 0xff; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    QByteArray m_what;
    int m_code = 0;
};
