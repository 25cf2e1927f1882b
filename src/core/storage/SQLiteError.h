#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

/**
 * The error of a failed SQLite statement. Carries the database's own message (or the wrapper's
 * message when a statement was refused before it reached the database).
 */
class SQLiteError : public std::exception
{
public:
    explicit SQLiteError(QString message);

    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    QByteArray m_what;
};
