#pragma once

// Shared set-up of the repository tests: the stand-in service on a free loopback port and a
// clock the test moves by hand.
#include "StandinServer.h"

#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>

#include <qcoro/qcorotask.h>

#include <memory>

inline std::unique_ptr<StandinServer> startStandin()
{
    auto server = std::make_unique<StandinServer>();
    EXPECT_TRUE(server->listen(0));
    return server;
}

/** A loopback port nothing listens on, so a connection to it is refused. */
inline quint16 closedPort()
{
    QTcpServer probe;
    EXPECT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

template<typename T>
T await(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}

/**
 * Answers every connection on a loopback port with one redirect to `target`, so tests can see
 * which redirects the clients follow (the stand-in cannot send a Location header).
 */
class Redirector : public QTcpServer
{
public:
    explicit Redirector(QByteArray target) : m_target(std::move(target))
    {
        EXPECT_TRUE(listen(QHostAddress::LocalHost, 0));
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    if (!socket->readAll().contains("\r\n\r\n"))
                        return;
                    socket->write("HTTP/1.1 302 Found\r\nLocation: " + m_target
                                  + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(serverPort()); }

private:
    QByteArray m_target;
};
