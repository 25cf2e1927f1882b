#pragma once

// Shared set-up of the repository tests: the stand-in service on a free loopback port and a
// clock the test moves by hand.
#include "StandinServer.h"

#include <gtest/gtest.h>

#include <QTcpServer>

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
