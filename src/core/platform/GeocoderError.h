#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

/** A failure reported by a geocoder or a place search (thrown from their coroutines). */
class GeocoderError : public std::exception
{
public:
    enum Code {
        Cancelled, ///< the request was cancelled before it finished
        Failed,    ///< the geocoder could not answer
    };

    explicit GeocoderError(Code code, QString message = {})
        : m_code(code)
        , m_message(std::move(message))
        , m_what(m_message.toUtf8())
    {
    }

    Code code() const { return m_code; }
    QString message() const { return m_message; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    Code m_code;
    QString m_message;
    QByteArray m_what;
};
