// The stand-in's HTTP behaviour: bad queries, canned answers, delays and the request log.
#include "StandinServer.h"
#include "StandinTestClient.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>

namespace {

// The log test compares the recorded query with the text after the question mark here, so the
// order of the items matters as well as their values.
const QString kWeather = QStringLiteral("/v1/weather?current=true&hourly=true&daily=true"
                                        "&latitude=45.4642&longitude=9.19&lang=en&unit=ca");
const QString kAqi = QStringLiteral("/aqi?lat=45.4642&lon=9.19");

// Every test gets its own listening server, so overrides and logged requests can't leak from one
// test to the next. The server is declared before the client because the client keeps a reference
// to it and must be destroyed first.
class StandinServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // server without a port.
        ASSERT_TRUE(server.listen());
        server.setNow(QDateTime(QDate(2026, 6, 21), QTime(12, 0), Qt::UTC));
    }

    StandinServer server;
    StandinTestClient client{server};
};

TEST_F(StandinServerTest, ListensOnLoopbackAtAFreePort)
{
    EXPECT_NE(server.port(), 0);
    EXPECT_EQ(server.baseUrl(), QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server.port())));
    EXPECT_FALSE(server.listen()) << "a second listen must not open another port";
}

struct BadQuery
{
    const char *pathAndQuery;
    int status;
};

// Each row has one thing wrong: a position that is missing, empty, not a number or out of range, a
// missing or unknown unit, an unknown agency, a flag that isn't true or false, or an unknown path.
// The values nan and inf have their own rows because a plain comparison with the limits lets nan
// through, and 1e400 is too large for a double.
TEST_F(StandinServerTest, BadQueriesAnswerAShortJsonError)
{
    const BadQuery rows[] = {
        {"/v1/weather?current=true&longitude=9.19&unit=ca", 400},
        {"/v1/weather?latitude=abc&longitude=9.19&unit=ca", 400},
        {"/v1/weather?latitude=&longitude=9.19&unit=ca", 400},
        {"/v1/weather?latitude=nan&longitude=9.19&unit=ca", 400},
        {"/v1/weather?latitude=inf&longitude=9.19&unit=ca", 400},
        {"/v1/weather?latitude=90.0001&longitude=9.19&unit=ca", 400},
        {"/v1/weather?latitude=-90.5&longitude=9.19&unit=ca", 400},
        {"/v1/weather?latitude=45&longitude=180.01&unit=ca", 400},
        {"/v1/weather?latitude=45&longitude=-181&unit=ca", 400},
        {"/v1/weather?latitude=45&longitude=9", 400},
        {"/v1/weather?latitude=45&longitude=9&unit=kelvin", 400},
        {"/v1/weather?latitude=45&longitude=9&unit=ca&agency=acme", 400},
        {"/v1/weather?latitude=45&longitude=9&unit=ca&hourly=yes", 400},
        {"/aqi?lon=9.19", 400},
        {"/aqi?lat=45.4642", 400},
        {"/aqi?lat=45.4642&lon=east", 400},
        {"/aqi?lat=1e400&lon=9", 400},
        {"/aqi?lat=91&lon=9", 400},
        {"/nowhere", 404},
    };
    for (const BadQuery &row : rows) {
        SCOPED_TRACE(row.pathAndQuery);
        const auto reply = client.get(QString::fromLatin1(row.pathAndQuery));
        EXPECT_EQ(reply.status, row.status);
        EXPECT_TRUE(reply.json().object().value(QStringLiteral("error")).isString()) << reply.body.constData();
    }
}

// The limits themselves are valid: 90 and 180 answer 200, while 90.0001 and 180.01 are refused
// above. These queries also leave out the language and the section flags, which shows that those
// are optional.
TEST_F(StandinServerTest, BoundaryPositionsAreServed)
{
    for (const char *query : {"latitude=90&longitude=180", "latitude=-90&longitude=-180", "latitude=0&longitude=0"}) {
        SCOPED_TRACE(query);
        EXPECT_EQ(client.get(QStringLiteral("/v1/weather?") + QLatin1String(query) + QStringLiteral("&unit=us")).status, 200);
    }
    EXPECT_EQ(client.get(QStringLiteral("/aqi?lat=-90&lon=180")).status, 200);
}

// The path is a known one, so the wrong method gives 405 and not the 404 of an unknown path.
TEST_F(StandinServerTest, OnlyGetIsServedOnServiceRoutes)
{
    EXPECT_EQ(client.send("POST", kAqi, "{}").status, 405);
}

TEST_F(StandinServerTest, OverrideAnswersItsBodyForTheGivenNumberOfTimes)
{
    // The last two values are the delay in milliseconds and the number of answers. With 0 and 2,
    // two requests get the 500 at once and the third gets the normal document.
    server.setOverride({QStringLiteral("/v1/weather"), 500, QByteArray("<html>down</html>"), "text/html", 0, 2});

    for (int i = 0; i < 2; ++i) {
        const auto reply = client.get(kWeather);
        EXPECT_EQ(reply.status, 500);
        EXPECT_EQ(reply.body, "<html>down</html>");
        EXPECT_EQ(reply.contentType, "text/html");
    }
    const auto after = client.get(kWeather);
    EXPECT_EQ(after.status, 200);
    EXPECT_TRUE(after.json().object().contains(QStringLiteral("Currently")));
    // Another path was never affected.
    EXPECT_EQ(client.get(kAqi).status, 200);
}

// An override without a body changes just the status: the answer still carries the air quality
// document, now with 503. It has no count either, so it stays in force until clearOverrides().
TEST_F(StandinServerTest, OverrideWithoutBodyKeepsTheRoutesDocument)
{
    StandinOverride override;
    override.path = QStringLiteral("/aqi");
    override.status = 503;
    server.setOverride(override);

    const auto reply = client.get(kAqi);
    EXPECT_EQ(reply.status, 503);
    EXPECT_TRUE(reply.json().object().contains(QStringLiteral("Aqi")));
    EXPECT_EQ(client.get(kAqi).status, 503) << "without a count it lasts until cleared";

    server.clearOverrides();
    EXPECT_EQ(client.get(kAqi).status, 200);
}

TEST_F(StandinServerTest, DelayedAnswerArrivesAfterTheDelay)
{
    StandinOverride override;
    override.path = QStringLiteral("/aqi");
    override.delayMs = 300;
    override.times = 1;
    server.setOverride(override);

    QElapsedTimer timer;
    // The timer starts before the request is sent, so the measured time covers the whole 300 ms
    // delay plus the transfer and can't come out shorter than the delay.
    timer.start();
    const auto reply = client.get(kAqi);
    EXPECT_GE(timer.elapsed(), 300);
    EXPECT_EQ(reply.status, 200);
    EXPECT_TRUE(reply.json().object().contains(QStringLiteral("Aqi")));
}

// Hangs up while the answer is still waiting on its delay, then checks that the server goes on
// answering after that delay has run out.
TEST_F(StandinServerTest, ClientHangingUpDuringADelayIsHarmless)
{
    StandinOverride slow;
    slow.path = QStringLiteral("/aqi");
    slow.delayMs = 50;
    slow.times = 1;
    server.setOverride(slow);

    QNetworkAccessManager network;
    // The spy has to exist before the request goes out, or the signal could be missed. Waiting for
    // it proves that the server has the request; aborting earlier might cancel it before it was
    // ever received.
    QSignalSpy received(&server, &StandinServer::requestReceived);
    QNetworkReply *abandoned = network.get(QNetworkRequest(QUrl(server.baseUrl().toString() + kAqi)));
    ASSERT_TRUE(received.wait(5000));
    abandoned->abort();
    delete abandoned;

    // A later, slower answer lets the abandoned timer fire first.
    StandinOverride slower;
    slower.path = QStringLiteral("/v1/weather");
    slower.delayMs = 150;
    slower.times = 1;
    server.setOverride(slower);
    // The abandoned answer falls due after 50 ms and this one after 150 ms, so the server meets
    // the closed connection while the client waits here.
    EXPECT_EQ(client.get(kWeather).status, 200);
    EXPECT_EQ(client.get(kAqi).status, 200);
}

TEST_F(StandinServerTest, ControlApiSetsAndClearsOverrides)
{
    const auto set = client.send("POST", QStringLiteral("/_standin/override"),
                                 R"({"path":"/v1/weather","status":502,"body":{"oops":true},"times":1})");
    ASSERT_EQ(set.status, 200) << set.body.constData();

    const auto overridden = client.get(kWeather);
    EXPECT_EQ(overridden.status, 502);
    EXPECT_EQ(overridden.json().object(), QJsonObject({{QStringLiteral("oops"), true}}));
    EXPECT_EQ(client.get(kWeather).status, 200);

    client.send("POST", QStringLiteral("/_standin/override"), R"({"path":"/aqi","status":404})");
    client.send("POST", QStringLiteral("/_standin/override"), R"({"path":"/v1/weather","status":500})");
    // A DELETE with a path removes that path's override alone, so the weather route still answers
    // 500. The later DELETE without a path removes what is left.
    EXPECT_EQ(client.send("DELETE", QStringLiteral("/_standin/override?path=/aqi")).status, 200);
    EXPECT_EQ(client.get(kAqi).status, 200);
    EXPECT_EQ(client.get(kWeather).status, 500);
    EXPECT_EQ(client.send("DELETE", QStringLiteral("/_standin/override")).status, 200);
    EXPECT_EQ(client.get(kWeather).status, 200);
}

// Covers a body that isn't a JSON object, a missing path or one without its leading slash, and
// values of the wrong type or range. The accepted status range ends between 99 and 100 and between
// 599 and 600. In the content type, \r\n is a JSON escape that decodes to a real line break, which
// would begin a second header line.
TEST_F(StandinServerTest, ControlApiRejectsMalformedOverrides)
{
    const char *bodies[] = {
        "not json",
        "[1,2]",
        R"({"status":500})",
        R"({"path":"v1/weather"})",
        R"({"path":"/aqi","status":99})",
        R"({"path":"/aqi","status":600})",
        R"({"path":"/aqi","status":"500"})",
        R"({"path":"/aqi","delayMs":-1})",
        R"({"path":"/aqi","delayMs":1.5})",
        R"({"path":"/aqi","times":0})",
        R"({"path":"/aqi","body":42})",
        R"({"path":"/aqi","contentType":"text/plain\r\nX-Evil: 1"})",
    };
    for (const char *body : bodies) {
        SCOPED_TRACE(body);
        const auto reply = client.send("POST", QStringLiteral("/_standin/override"), body);
        EXPECT_EQ(reply.status, 400);
        EXPECT_TRUE(reply.json().object().value(QStringLiteral("error")).isString());
    }
    EXPECT_EQ(client.get(kAqi).status, 200) << "no rejected override may apply";
}

// Sends three requests but expects two log entries and two signals, since the one to the control
// path doesn't count. A refused request is logged like any other, with its 400.
TEST_F(StandinServerTest, RequestLogKeepsServedRequestsButNotControlOnes)
{
    QSignalSpy received(&server, &StandinServer::requestReceived);
    client.get(kWeather);
    client.get(QStringLiteral("/aqi?lat=1e400&lon=9"));
    client.get(QStringLiteral("/_standin/requests"));

    const QList<StandinRequest> log = server.requests();
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(received.size(), 2);
    EXPECT_EQ(log[0].method, QStringLiteral("GET"));
    EXPECT_EQ(log[0].path, QStringLiteral("/v1/weather"));
    // The query is stored as it was sent, without the question mark.
    EXPECT_EQ(log[0].query, kWeather.mid(kWeather.indexOf(QLatin1Char('?')) + 1));
    EXPECT_EQ(log[0].status, 200);
    EXPECT_EQ(log[0].queryValue(QStringLiteral("latitude")), QStringLiteral("45.4642"));
    EXPECT_FALSE(log[0].hasQueryItem(QStringLiteral("agency")));
    EXPECT_EQ(log[1].path, QStringLiteral("/aqi"));
    EXPECT_EQ(log[1].status, 400);
    EXPECT_EQ(server.requests(QStringLiteral("/aqi")).size(), 1);

    const QJsonArray overHttp = client.get(QStringLiteral("/_standin/requests")).json().array();
    ASSERT_EQ(overHttp.size(), 2);
    // Comparing whole objects also fails on an additional key, so this pins the exact shape of a
    // log entry.
    EXPECT_EQ(overHttp[1].toObject(), QJsonObject({{QStringLiteral("method"), QStringLiteral("GET")},
                                                   {QStringLiteral("path"), QStringLiteral("/aqi")},
                                                   {QStringLiteral("query"), QStringLiteral("lat=1e400&lon=9")},
                                                   {QStringLiteral("status"), 400}}));

    EXPECT_EQ(client.send("DELETE", QStringLiteral("/_standin/requests")).status, 200);
    EXPECT_TRUE(server.requests().isEmpty());
    // Puts a new entry into the log after the DELETE, so that clearRequests() has something to
    // remove.
    client.get(kAqi);
    server.clearRequests();
    EXPECT_TRUE(server.requests().isEmpty());
}

// An override needs no route behind it: this path would otherwise be unknown and answer 404. The
// log records the status that was sent, here 418.
TEST_F(StandinServerTest, OverriddenRequestIsLoggedWithItsStatus)
{
    server.setOverride({QStringLiteral("/unknown/path"), 418, QByteArray("teapot"), "text/plain", 0, -1});
    const auto reply = client.get(QStringLiteral("/unknown/path?x=1"));
    EXPECT_EQ(reply.status, 418);
    EXPECT_EQ(reply.body, "teapot");
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests().constFirst().status, 418);
    EXPECT_EQ(server.requests().constFirst().query, QStringLiteral("x=1"));
}

} // namespace

namespace {

TEST_F(StandinServerTest, OverridesMatchedOnAQueryValueApplyOnlyToThatPlace)
{
    const QString milan = QStringLiteral("/aqi?lat=45.4642&lon=9.19");
    const QString oslo = QStringLiteral("/aqi?lat=59.9139&lon=10.7522");
    StandinOverride slowMilan;
    slowMilan.path = QStringLiteral("/aqi");
    slowMilan.status = 503;
    slowMilan.matchKey = QStringLiteral("lat");
    // The trailing zero is deliberate test data: 45.46420 has to match the 45.4642 in the request,
    // so the values are compared as numbers and not as text.
    slowMilan.matchValue = QStringLiteral("45.46420");
    server.setOverride(slowMilan);
    StandinOverride plain;
    plain.path = QStringLiteral("/aqi");
    plain.status = 502;
    plain.times = 1;
    server.setOverride(plain);

    // Milan gets 503 although the plain override was set later. That answer doesn't use up the
    // plain one's single turn, so Oslo still gets 502 once and then 200.
    EXPECT_EQ(client.get(milan).status, 503) << "a matched override wins over the plain one";
    EXPECT_EQ(client.get(oslo).status, 502);
    EXPECT_EQ(client.get(oslo).status, 200);
    EXPECT_EQ(client.get(milan).status, 503);

    // Over the control API: one override per value, all gone with their path.
    const auto set = client.send("POST", QStringLiteral("/_standin/override"),
                                 R"({"path":"/aqi","status":504,"match":{"lat":59.9139}})");
    EXPECT_EQ(set.status, 200);
    EXPECT_EQ(client.get(oslo).status, 504);
    EXPECT_EQ(client.get(milan).status, 503);
    // A match needs exactly one key with a usable value: an empty object, a boolean, a bare string
    // and two keys are all refused.
    for (const char *bad : {R"({"path":"/aqi","match":{}})", R"({"path":"/aqi","match":{"lat":true}})",
                            R"({"path":"/aqi","match":"lat"})", R"({"path":"/aqi","match":{"a":1,"b":2}})"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(client.send("POST", QStringLiteral("/_standin/override"), bad).status, 400);
    }
    // Clearing by path also removes the overrides tied to a query value, here one for each city.
    server.clearOverride(QStringLiteral("/aqi"));
    EXPECT_EQ(client.get(oslo).status, 200);
    EXPECT_EQ(client.get(milan).status, 200);
}

TEST_F(StandinServerTest, ServesTheSettingsPagesAsHtml)
{
    for (const char *path : {"/terms-of-service", "/privacy-policy", "/social/twitter", "/social/discord",
                             "/social/instagram", "/social/telegram"}) {
        SCOPED_TRACE(path);
        const auto reply = client.get(QString::fromLatin1(path));
        EXPECT_EQ(reply.status, 200);
        // Checks only the start of the type, because a charset may follow it.
        EXPECT_TRUE(reply.contentType.startsWith("text/html"));
        EXPECT_TRUE(reply.body.contains("Cirranel"));
    }
    // The social pages are a fixed set, so another name under the same prefix gives 404.
    EXPECT_EQ(client.get(QStringLiteral("/social/myspace")).status, 404);
}

} // namespace
