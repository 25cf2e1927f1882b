#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QUrl>

class StandinServer;

/** A plain HTTP client for the tests: one request at a time, answered through the event loop. */
class StandinTestClient
{
public:
    struct Reply
    {
        int status = 0; ///< 0 when no answer came
        QByteArray body;
        QByteArray contentType;
        QJsonDocument json() const { return QJsonDocument::fromJson(body); }
    };

    /** Talks to `server` at whatever port it listens on when a request is sent. */
    explicit StandinTestClient(const StandinServer &server);

    Reply get(const QString &pathAndQuery);
    Reply send(const QByteArray &method, const QString &pathAndQuery, const QByteArray &body = {});

private:
    const StandinServer &m_server;
    QNetworkAccessManager m_network;
};
