// The data road against a server that misbehaves: endless, oversized, dripping and silent
// answers from a small HTTP server of the test's own, on a free loopback port.
#include "LogRecorder.h"

#include "data/DataError.h"
#include "data/HttpFetch.h"
#include "data/WeatherRemoteDataSource.h"

#include <gtest/gtest.h>

#include <QCoroTask>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <future>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// Runs real HTTP fetches against a small server that sends too much, too slowly or nothing at all,
// and checks how each one ends. A test describes the answer in a Behaviour, and MisbehavingServer
// plays it on its own thread while the test's thread waits for the fetch. The port is known once
// the server's constructor returns; during a fetch the counter of body bytes is the one value both
// threads touch. The checks then look at the error, the time taken, the log, the bytes sent or the
// process's memory.
constexpr qint64 MiB = 1024 * 1024;

/** How the server answers every request. */
struct Behaviour
{
    enum class Body {
        Sized,    ///< `content`, then the connection closes
        Endless,  ///< bytes for as long as the client reads
        Drip,     ///< one byte every `dripInterval`, forever
        Silent,   ///< the headers, then nothing
    };
    Body body = Body::Sized;
    QByteArray content;
    /** The Content-Length header: none for -2; for -1 the content's size when sized, else none. */
    qint64 announcedLength = -1;
    std::chrono::milliseconds dripInterval = 200ms;
};

/** Answers on its own thread, so a busy client cannot slow it down and the reverse. */
class MisbehavingServer : public QThread
{
public:
    // Blocks until run() has reported the port, so url() and root() work as soon as the object
    // exists. m_port is written here, on the creating thread, and needs no lock. A failed listen
    // arrives as port 0.
    explicit MisbehavingServer(Behaviour behaviour)
        : m_behaviour(std::move(behaviour))
    {
        auto ready = m_ready.get_future();
        start();
        m_port = ready.get();
    }
    // quit() ends the event loop in run(), and wait() holds back the destruction of the members
    // until the thread is done, because its slots use m_behaviour and m_sent.
    ~MisbehavingServer() override
    {
        quit();
        wait();
    }

    QUrl url(const QString &pathAndQuery) const { return QUrl(u"http://127.0.0.1:%1%2"_s.arg(m_port).arg(pathAndQuery)); }
    QString root() const { return u"http://127.0.0.1:%1"_s.arg(m_port); }
    qint64 bytesSent() const { return m_sent.load(); }

protected:
    void run() override
    {
        // Created inside run() so that it and its sockets belong to the server thread. The QThread
        // object itself lives on the thread that created it, so it would be the wrong context for
        // the connection below.
        QTcpServer server;
        const bool listening = server.listen(QHostAddress::LocalHost, 0);
        m_ready.set_value(listening ? server.serverPort() : 0);
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this, &server] {
            while (QTcpSocket *socket = server.nextPendingConnection())
                serve(socket);
        });
        exec();
    }

private:
    void serve(QTcpSocket *socket)
    {
        // A request can arrive in several pieces, so they are gathered until the blank line that
        // ends the headers. Data after that is ignored, and the answer goes out once per
        // connection.
        auto request = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
            if (request->contains("\r\n\r\n"))
                return;
            *request += socket->readAll();
            if (request->contains("\r\n\r\n"))
                answer(socket);
        });
    }

    void send(QTcpSocket *socket, const QByteArray &bytes)
    {
        // Counts body bytes as the socket takes them into its buffer, which can be ahead of what
        // the client has read. The headers stay uncounted.
        m_sent += socket->write(bytes);
    }

    void answer(QTcpSocket *socket)
    {
        QByteArray headers = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n";
        qint64 length = m_behaviour.announcedLength;
        // With -1, a sized body of 8 MiB + 1 announces 8388609, while the other kinds get no
        // header. With -2 a sized body has none either, and its end is marked by the closed
        // connection. A length such as 900 MiB is announced as it is, whatever is sent.
        if (length == -1 && m_behaviour.body == Behaviour::Body::Sized)
            length = m_behaviour.content.size();
        if (length >= 0)
            headers += "Content-Length: " + QByteArray::number(length) + "\r\n";
        headers += "\r\n";
        socket->write(headers);

        switch (m_behaviour.body) {
        case Behaviour::Body::Sized:
            send(socket, m_behaviour.content);
            socket->disconnectFromHost();
            break;
        case Behaviour::Body::Endless: {
            const QByteArray chunk(64 * 1024, ' ');
            const auto topUp = [this, socket, chunk] {
                // Stops once 512 KiB are queued, and bytesWritten starts it again as data leaves,
                // so the server's memory stays small and m_sent follows the client's pace. Without
                // the state check the loop could spin after a disconnect, when writes no longer
                // add to the queue.
                while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 512 * 1024)
                    send(socket, chunk);
            };
            QObject::connect(socket, &QTcpSocket::bytesWritten, socket, topUp);
            topUp();
            break;
        }
        case Behaviour::Body::Drip: {
            auto *timer = new QTimer(socket);
            QObject::connect(timer, &QTimer::timeout, socket, [this, socket] { send(socket, " "); });
            timer->start(m_behaviour.dripInterval);
            break;
        }
        case Behaviour::Body::Silent:
            break;
        }
    }

    Behaviour m_behaviour;
    std::promise<quint16> m_ready;
    quint16 m_port = 0;
    std::atomic<qint64> m_sent{0};
};

// The second field of statm is the number of resident pages: 5000 pages of 4096 bytes give
// 20480000. If the file cannot be read the result is 0.
qint64 residentBytes()
{
    QFile statm(u"/proc/self/statm"_s);
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

/** The forecast document of the test data, padded with blanks to exactly `size` bytes. */
QByteArray forecastDocumentOfSize(qint64 size)
{
    QFile file(QStringLiteral(CIRRANEL_TEST_DATA_DIR "/forecast.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray document = file.readAll();
    // Blanks after the closing brace are legal JSON, so the size grows and the content stays the
    // same. A document already longer than `size` comes back unchanged.
    if (document.size() < size)
        document.append(QByteArray(size - document.size(), ' '));
    return document;
}

const QString dataLog = u"cirranel.data"_s;

} // namespace

TEST(HttpFetchLimits, EveryMisbehaviourFailsAsItsOwnErrorAndIsLogged)
{
    struct Row
    {
        const char *name;
        Behaviour behaviour;
        HttpFetch::Limits limits;
        DataError::Kind kind;
        QString says;                       // in the error's message
        std::chrono::milliseconds atLeast;  // the failure takes this long at least …
        std::chrono::milliseconds atMost;   // … and at most this
    };
    HttpFetch::Limits shortDeadline = HttpFetch::Limits::document();
    // At one byte every 200 ms about seven bytes arrive in 1.5 s, so data keeps coming and the
    // total deadline has to end the fetch.
    shortDeadline.deadline = 1500ms;
    HttpFetch::Limits shortInactivity = HttpFetch::Limits::document();
    shortInactivity.inactivity = 400ms;

    const Row rows[] = {
        {"8 MiB + 1 announced", {Behaviour::Body::Sized, QByteArray(8 * MiB + 1, ' ')}, HttpFetch::Limits::document(),
         DataError::Kind::TooLarge, u"announces 8388609 bytes"_s, 0ms, 5000ms},
        {"8 MiB + 1 without a length", {Behaviour::Body::Sized, QByteArray(8 * MiB + 1, ' '), -2}, HttpFetch::Limits::document(),
         DataError::Kind::TooLarge, u"reached 8388609 bytes"_s, 0ms, 5000ms},
        {"a length far past the limit, few bytes sent", {Behaviour::Body::Silent, {}, 900 * MiB}, HttpFetch::Limits::document(),
         DataError::Kind::TooLarge, u"announces 943718400 bytes"_s, 0ms, 2000ms},
        {"a tile of 2 MiB + 1", {Behaviour::Body::Sized, QByteArray(2 * MiB + 1, 'x')}, HttpFetch::Limits::tile(),
         DataError::Kind::TooLarge, u"more than the limit of 2097152"_s, 0ms, 5000ms},
        {"one byte every 200 ms", {Behaviour::Body::Drip}, shortDeadline,
         DataError::Kind::Network, u"deadline of 1.5 s"_s, 1400ms, 4000ms},
        {"silence after the headers", {Behaviour::Body::Silent}, shortInactivity,
         DataError::Kind::Network, u"inactivity time-out of 0.4 s"_s, 350ms, 3000ms},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        MisbehavingServer server(row.behaviour);
        QNetworkAccessManager network;
        LogRecorder log;
        QElapsedTimer timer;
        timer.start();
        const Expected<QByteArray> answer =
            QCoro::waitFor(HttpFetch::get(&network, server.url(u"/v1/weather?lat=1.0&key=secret-value"_s), row.limits));
        const auto took = std::chrono::milliseconds(timer.elapsed());

        ASSERT_FALSE(answer.hasValue());
        EXPECT_EQ(answer.error().kind, row.kind) << qPrintable(answer.error().message);
        EXPECT_TRUE(answer.error().message.contains(row.says)) << qPrintable(answer.error().message);
        // The lower bounds show that the intended timer fired: 1400 ms and 350 ms lie just under
        // the 1500 ms and 400 ms set above, with some slack for precision.
        EXPECT_GE(took, row.atLeast);
        EXPECT_LE(took, row.atMost);
        // Never read on past the limit.
        EXPECT_LE(server.bytesSent(), 64 * MiB);

        const auto lines = log.matching(dataLog, QString::fromLatin1(DataError::kindName(row.kind)));
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines.first().message.contains(u"/v1/weather"_s));
        // Goes through all recorded lines, not just the matching one: the query's key must not
        // reach the log by another message.
        for (const auto &line : log.lines())
            EXPECT_FALSE(line.message.contains(u"secret-value"_s)) << qPrintable(line.message);
    }
}

TEST(HttpFetchLimits, AnEndlessBodyFailsAtTheLimitWithoutFillingMemory)
{
    MisbehavingServer server({Behaviour::Body::Endless, {}, -2});
    QNetworkAccessManager network;
    const qint64 before = residentBytes();
    qint64 peak = before;
    QTimer sampler;
    // waitFor() runs an event loop on this thread, so the sampler fires while the fetch is under
    // way. The extra sample after it catches memory still held at the end.
    QObject::connect(&sampler, &QTimer::timeout, &sampler, [&peak] { peak = std::max(peak, residentBytes()); });
    sampler.start(5);

    const Expected<QByteArray> answer = QCoro::waitFor(HttpFetch::get(&network, server.url(u"/v1/weather"_s)));
    peak = std::max(peak, residentBytes());

    ASSERT_FALSE(answer.hasValue());
    EXPECT_EQ(answer.error().kind, DataError::Kind::TooLarge);
    EXPECT_LT(peak - before, 64 * MiB);
    // More than 8 MiB must have been sent, which shows that the fetch failed by reading up to the
    // limit and not for an earlier reason.
    EXPECT_GT(server.bytesSent(), 8 * MiB);
}

TEST(HttpFetchLimits, ADocumentOfExactlyTheLimitDecodesAndOneByteMoreFails)
{
    for (const qint64 size : {8 * MiB, 8 * MiB + 1}) {
        SCOPED_TRACE(size);
        const QByteArray document = forecastDocumentOfSize(size);
        // Stops here if the test document is missing or already too long, before the limit could
        // be blamed.
        ASSERT_EQ(document.size(), size);
        MisbehavingServer server({Behaviour::Body::Sized, document});
        QNetworkAccessManager network;
        const WeatherRemoteDataSource remote = WeatherRemoteDataSource::forHost(&network, server.root());
        const Expected<Forecast> forecast =
            QCoro::waitFor(remote.getWeatherData(45.4642, 9.19, u"en"_s, u"vc"_s, u"ca"_s, false));
        if (size == 8 * MiB) {
            ASSERT_TRUE(forecast.hasValue()) << qPrintable(forecast.error().message);
            EXPECT_FALSE(forecast->hourly.isEmpty());
        } else {
            ASSERT_FALSE(forecast.hasValue());
            EXPECT_EQ(forecast.error().kind, DataError::Kind::TooLarge);
        }
    }
}

TEST(HttpFetchLimits, DecodingFailuresAreLoggedWithThePathOnly)
{
    // These 17 bytes arrive complete with a matching Content-Length, so the transfer succeeds and
    // the failure comes from parsing: the text ends inside `null`.
    MisbehavingServer server({Behaviour::Body::Sized, "{\"Currently\": nul"});
    QNetworkAccessManager network;
    const WeatherRemoteDataSource remote = WeatherRemoteDataSource::forHost(&network, server.root());
    LogRecorder log;
    const Expected<Forecast> forecast =
        QCoro::waitFor(remote.getWeatherData(45.4642, 9.19, u"en"_s, u"vc"_s, u"ca"_s, false));
    ASSERT_FALSE(forecast.hasValue());
    EXPECT_EQ(forecast.error().kind, DataError::Kind::Decoding);
    const auto lines = log.matching(dataLog, u"Decoding error for"_s);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().message.contains(u"/v1/weather"_s));
    EXPECT_FALSE(lines.first().message.contains(u"latitude"_s));
}
