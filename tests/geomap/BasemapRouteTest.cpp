// The stand-in's base-map tiles over real HTTP: which paths exist, repeatable bytes, cacheable
// headers, and land and sea where they lie.
#include "BasemapRoute.h"
#include "StandinServer.h"
#include "WebMercator.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>

#include <cmath>

namespace {

// What is kept of a reply once the reply object is given up. Status stays 0 when no HTTP status
// arrived, so a failed connection matches neither 200 nor 404.
struct Fetched
{
    int status = 0;
    QByteArray body;
    QByteArray cacheControl;
    QByteArray contentType;
};

// GoogleTest builds this fixture anew for each test, so each has its own server and network
// manager. If listening fails in SetUp, the test body is not run.
class BasemapRouteTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(server.listen(0)); }

    // Sends one GET and waits up to ten seconds for its end. The wait runs the event loop, which
    // the network manager needs to make progress.
    Fetched get(const QString &path)
    {
        QNetworkRequest request(QUrl(server.baseUrl().toString() + path));
        // Repeated requests must reach the server; a cached reply would make SameBytesTwice
        // compare a body with itself.
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        QNetworkReply *reply = network.get(request);
        QSignalSpy finished(reply, &QNetworkReply::finished);
        EXPECT_TRUE(finished.wait(10000));
        Fetched f{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(),
                  reply->rawHeader("Cache-Control"), reply->rawHeader("Content-Type")};
        reply->deleteLater();
        return f;
    }

    StandinServer server;
    QNetworkAccessManager network;
};

// Pixel of a position inside tile x, y. The unit coordinate times 2^z is the position in tiles;
// taking off the tile index leaves the fraction, which is scaled to 256 pixels. Longitude 12 at
// zoom 5 is 17.067 tiles, so in tile 17 it is column 17. The result lies within the picture only
// if the tile holds the position.
QPoint pixelOf(double lat, double lon, int z, qint64 x, qint64 y)
{
    const double n = std::exp2(z);
    return QPoint(int((WebMercator::unitX(lon) * n - double(x)) * 256.0),
                  int((WebMercator::unitY(lat) * n - double(y)) * 256.0));
}

// Sum of the three channel differences, from 0 for equal colours to 765 for black against white.
int distance(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

} // namespace

// The rows sit on both sides of each limit: zoom 12 ends at tile 4095, zoom 13 does not exist, and
// zoom 2 has only tiles 0 to 3 on either axis. Style names are matched by case.
TEST_F(BasemapRouteTest, RouteTable)
{
    struct Row { const char *path; int status; };
    const Row rows[] = {
        {"/basemap/light/0/0/0.png", 200},
        {"/basemap/dark/5/17/10.png", 200},
        {"/basemap/satellite/12/4095/4095.png", 200},
        {"/basemap/light/12/4096/0.png", 404},
        {"/basemap/light/13/0/0.png", 404},
        {"/basemap/light/2/4/0.png", 404},
        {"/basemap/light/2/0/4.png", 404},
        {"/basemap/terrain/2/0/0.png", 404},
        {"/basemap/Light/2/0/0.png", 404},
        {"/basemap/light/2/-1/0.png", 404},
        {"/basemap/light/x/0/0.png", 404},
        {"/basemap/light/2/0/0.jpg", 404},
        {"/basemap/light/2/0/0", 404},
        {"/basemap/../2/0/0.png", 404},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.path);
        const Fetched f = get(QString::fromLatin1(r.path));
        EXPECT_EQ(f.status, r.status);
        if (r.status == 200) {
            EXPECT_EQ(f.contentType, "image/png");
            EXPECT_TRUE(f.cacheControl.contains("max-age"));
            const QImage image = QImage::fromData(f.body, "PNG");
            EXPECT_EQ(image.size(), QSize(256, 256));
        }
    }
}

// The path is also cut at its slashes to call the renderer directly. Part 0 is empty because of
// the leading slash, so style, zoom, x and y are parts 2 to 5, and "21.png" loses its ending.
TEST_F(BasemapRouteTest, SameBytesTwice)
{
    for (const char *path : {"/basemap/light/6/34/21.png", "/basemap/satellite/3/4/2.png"}) {
        const Fetched a = get(QString::fromLatin1(path));
        const Fetched b = get(QString::fromLatin1(path));
        EXPECT_EQ(a.body, b.body) << path;
        // Drawn again from nothing, the tile is the same picture.
        const QImage fresh = BasemapRoute::renderTile(QString::fromLatin1(path).section('/', 2, 2),
                                                      QString::fromLatin1(path).section('/', 3, 3).toInt(),
                                                      QString::fromLatin1(path).section('/', 4, 4).toLongLong(),
                                                      QString::fromLatin1(path).section('/', 5, 5).section('.', 0, 0).toLongLong());
        // Decoding a PNG may give another pixel format than the renderer used, so both are brought
        // to one format before comparing.
        EXPECT_EQ(fresh.convertToFormat(QImage::Format_RGB32), QImage::fromData(a.body).convertToFormat(QImage::Format_RGB32)) << path;
    }
}

TEST_F(BasemapRouteTest, LandAndSeaWhereTheyLie)
{
    struct Place { double lat, lon; bool land; const char *name; };
    const Place places[] = {{51.3, 12.0, true, "Saxony"}, {55.6, 17.0, false, "Baltic Sea"},
                            {-15.0, -50.0, true, "Brazil"}, {0.0, -30.0, false, "Atlantic"},
                            {40.0, -100.0, true, "Kansas"}, {-40.0, 100.0, false, "Indian Ocean"}};
    struct Style { const char *name; QColor land; QColor sea; };
    const Style styles[] = {{"light", QColor(0xf3, 0xf1, 0xec), QColor(0xd4, 0xe4, 0xee)},
                            {"dark", QColor(0x2d, 0x33, 0x3b), QColor(0x1c, 0x24, 0x2f)}};
    const int z = 5;
    for (const Style &s : styles) {
        for (const Place &p : places) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(s.name), QLatin1String(p.name)).toStdString());
            const double n = std::exp2(z);
            // Cutting off the fraction gives the tile that holds the place: Saxony falls in 17/10
            // at zoom 5.
            const auto x = qint64(WebMercator::unitX(p.lon) * n), y = qint64(WebMercator::unitY(p.lat) * n);
            const Fetched f = get(QStringLiteral("/basemap/%1/%2/%3/%4.png").arg(QLatin1String(s.name)).arg(z).arg(x).arg(y));
            const QImage image = QImage::fromData(f.body);
            const QColor c = image.pixelColor(pixelOf(p.lat, p.lon, z, x, y));
            // Land and sea differ by 46 in the light style and 44 in the dark one, so the plain
            // colour of the wrong kind misses this limit.
            EXPECT_LT(distance(c, p.land ? s.land : s.sea), 30);
        }
    }
    // Satellite: dark blue sea, land that is not.
    const Fetched sea = get(QStringLiteral("/basemap/satellite/5/13/16.png"));
    // The middle of this tile lies near 28 degrees west and 6 degrees south, in the open Atlantic.
    const QColor seaPixel = QImage::fromData(sea.body).pixelColor(128, 128);
    // The margin rules out grey and black, and also a body that did not decode, whose pixel reads
    // as zero in each channel.
    EXPECT_GT(seaPixel.blue(), seaPixel.red() + 20);
}
