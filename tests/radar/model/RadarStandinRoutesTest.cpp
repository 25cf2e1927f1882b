#include "RadarRoutes.h"
#include "RadarTestSupport.h"

#include <gtest/gtest.h>

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>

using namespace Qt::StringLiterals;

namespace {

struct Answer
{
    int status = 0;
    QByteArray cacheControl;
    QByteArray body;
};

Answer get(QNetworkAccessManager &network, const QString &address)
{
    // Strict parsing does not mend the address, so an odd path such as the one with %2F goes out
    // as its row states it.
    QNetworkRequest request{QUrl(address, QUrl::StrictMode)};
    // Goes past a cache, so status and headers are the server's own for this request.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    QNetworkReply *reply = network.get(request);
    QCoro::waitFor(qCoro(reply).waitForFinished());
    // Status 0 means that no HTTP answer came, since a missing status attribute converts to 0.
    Answer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->rawHeader("Cache-Control"),
                  reply->readAll()};
    reply->deleteLater();
    return answer;
}

} // namespace

TEST(RadarStandinRoutes, PathsAreCheckedStrictly)
{
    auto server = startStandin();
    // The fixed time decides the expected max-age: at 14:37:12 the satellite frame of 14:30 gets
    // 600 seconds and the one of 14:00 a day (86400).
    server->setNow(QDateTime::fromString(u"2026-06-21T14:37:12Z"_s, Qt::ISODate));
    QNetworkAccessManager network;
    const QString base = baseOf(*server);
    const QString past = u"1782045000"_s;   // 12:30, a past radar frame
    const QString future = u"1782054000"_s; // 15:00, a nowcast frame
    const QString pastHour = u"1782043200"_s;
    // Zoom z has 2^z columns, so column 32 is out at zoom 5 and column 2 at zoom 1. Other rows
    // spoil a valid path in one place: a leading zero, a negative column, a time one second off.
    const struct
    {
        QString path;
        int status;
        // Null leaves the header unchecked, as in the 404 rows.
        const char *cacheControl;
    } rows[] = {
        {u"/v2/radar/"_s + past + u"/256/5/17/11/2/1_0.png"_s, 200, "max-age=86400"},
        {u"/v2/radar/"_s + future + u"/256/5/17/11/2/1_0.png"_s, 200, "max-age=600"},
        {u"/v2/radar/"_s + past + u"/256/0/0/0/2/1_0.png"_s, 200, "max-age=86400"},
        {u"/v2/radar/"_s + past + u"/256/5/32/11/2/1_0.png"_s, 404, nullptr},
        {u"/v2/radar/"_s + past + u"/256/19/0/0/2/1_0.png"_s, 404, nullptr},
        {u"/v2/radar/"_s + past + u"/256/05/17/11/2/1_0.png"_s, 404, nullptr},
        {u"/v2/radar/"_s + past + u"/256/5/-1/11/2/1_0.png"_s, 404, nullptr},
        {u"/v2/radar/"_s + past + u"/256/5/17/11/0/1_0.png"_s, 404, nullptr},
        {u"/v2/radar/1782045001/256/5/17/11/2/1_0.png"_s, 404, nullptr},
        {u"/v2/radar/"_s + past + u"%2F256/5/17/11/2/1_0.png"_s, 404, nullptr},
        {u"/v2/satellite/1782052200/256/4/8/5/0/1_0.png"_s, 200, "max-age=600"},
        {u"/v2/satellite/1782050400/256/4/8/5/0/1_0.png"_s, 200, "max-age=86400"},
        {u"/v2/satellite/1782052200/256/4/8/5/2/1_0.png"_s, 404, nullptr},
        {u"/2mtemperature/17/11/5/"_s + pastHour, 200, "max-age=86400"},
        {u"/2mtemperature/17/11/5/1782061200"_s, 200, "max-age=600"},
        {u"/2mtemperature/17/11/5/1782043201"_s, 404, nullptr},
        {u"/temperature/17/11/5/"_s + pastHour, 404, nullptr},
        {u"/so2/1/1/1/"_s + pastHour, 200, "max-age=86400"},
        {u"/so2/2/1/1/"_s + pastHour, 404, nullptr},
        {u"/v1/maps/legend/radar"_s, 200, "no-store"},
        {u"/v1/maps/legend/satellite"_s, 404, nullptr},
        {u"/v1/maps/legend/..%2Fradar"_s, 404, nullptr},
        {u"/aqi?lat=45.46&lon=9.19"_s, 200, "no-store"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.path.toStdString());
        const Answer answer = get(network, base + row.path);
        EXPECT_EQ(answer.status, row.status);
        if (row.cacheControl)
            EXPECT_EQ(answer.cacheControl, QByteArray(row.cacheControl));
        if (row.status == 200 && row.path.endsWith(u".png"_s))
            EXPECT_TRUE(answer.body.startsWith("\x89PNG"));
    }
}

TEST(RadarStandinRoutes, TilesAreDeterministicAndMoveWithTime)
{
    auto server = startStandin();
    QNetworkAccessManager network;
    const QString base = baseOf(*server);
    const Answer first = get(network, base + u"/v2/radar/1782045000/256/4/8/5/2/1_0.png"_s);
    const Answer again = get(network, base + u"/v2/radar/1782045000/256/4/8/5/2/1_0.png"_s);
    const Answer later = get(network, base + u"/v2/radar/1782048600/256/4/8/5/2/1_0.png"_s);
    EXPECT_EQ(first.body, again.body);
    EXPECT_NE(first.body, later.body);
}

TEST(RadarStandinRoutes, CycloneFeedCanBeEmptied)
{
    auto server = startStandin();
    QNetworkAccessManager network;
    EXPECT_TRUE(get(network, baseOf(*server) + u"/v1/cyclones"_s).body.contains("al082026"));
    // The switch outlasts this server, so it is set back below; EXPECT lets the test go on after a
    // failure and reach that line.
    CycloneRoute::setServeStorms(false);
    EXPECT_EQ(get(network, baseOf(*server) + u"/v1/cyclones"_s).body, QByteArray(R"({"storms":[]})"));
    CycloneRoute::setServeStorms(true);
}
