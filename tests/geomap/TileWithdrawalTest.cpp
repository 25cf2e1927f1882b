// Tiles the map asked for and no longer needs: withdrawn from their overlays when the camera
// moves on or the overlay leaves, asked again when they come back into view, and, for the base
// map, transfers aborted so that the new view does not wait behind the old one.
#include "FakeTileOverlay.h"
#include "MapTestSupport.h"

#include <QElapsedTimer>
#include <QSet>
#include <QThread>

namespace {

QSet<TilePath> pathsOf(const QList<FakeTileOverlay::Call> &calls)
{
    QSet<TilePath> paths;
    for (const auto &call : calls)
        paths.insert(call.path);
    return paths;
}

MapCamera cameraAt(const QGeoCoordinate &centre, double zoom)
{
    return MapCamera{centre, WebMercator::distanceForZoom(centre.latitude(), zoom, 844), 0, 0};
}

} // namespace

TEST_F(MapFixture, TilesLeftBehindAreWithdrawnAndAskedAgainOnReturn)
{
    map->setBaseMapSource(std::nullopt);
    auto shown = std::make_shared<FakeTileOverlay>(QColor(200, 30, 30));
    auto hidden = std::make_shared<FakeTileOverlay>(QColor(30, 30, 200));
    for (const auto &overlay : {shown, hidden}) {
        overlay->setAnswer(FakeTileOverlay::Answer::Hold);
        overlay->setCancelsHeld(true);
        map->addOverlay(overlay);
    }
    map->rendererForOverlay(hidden)->setAlpha(0.0);
    const MapCamera home = cameraAt(QGeoCoordinate(20, 20), 6);
    map->setCamera(home, false);
    frame();
    map->syncTileThread();
    const QSet<TilePath> homeTiles = pathsOf(shown->calls());
    ASSERT_FALSE(homeTiles.isEmpty());
    EXPECT_TRUE(shown->cancels().isEmpty()); // nothing withdrawn while the view stands

    // A small pan keeps most tiles: only those that left the view are withdrawn.
    map->setCenterCoordinate(QGeoCoordinate(20, 26), false);
    frame();
    map->syncTileThread();
    const QSet<TilePath> panned = pathsOf(shown->calls().mid(homeTiles.size()));
    const QSet<TilePath> afterPan = QSet<TilePath>(homeTiles).unite(panned);
    const QSet<TilePath> nowWanted = [&] {
        const auto paths = WebMercator::distinctPaths(map->viewport().tileSlots(6));
        return QSet<TilePath>(paths.begin(), paths.end());
    }();
    EXPECT_EQ(pathsOf(shown->cancels()), QSet<TilePath>(afterPan).subtract(nowWanted));
    EXPECT_EQ(pathsOf(hidden->cancels()), pathsOf(shown->cancels())); // alpha 0 is treated alike
    for (const auto &call : shown->cancels())
        EXPECT_EQ(call.thread, map->tileThread());

    // Far away: every tile of the home view goes; the cancelled answers leave nothing behind.
    map->setCenterCoordinate(QGeoCoordinate(-40, -100), false);
    frame();
    map->syncTileThread();
    QCoreApplication::processEvents();
    EXPECT_TRUE(pathsOf(shown->cancels()).contains(homeTiles));
    EXPECT_EQ(map->pendingTileCount(), 2 * shown->heldCount());
    EXPECT_EQ(map->cachedTileCount(), 0);

    // Back home: asked again, and answered this time.
    const int before = shown->callCount();
    shown->setAnswer(FakeTileOverlay::Answer::Colour);
    hidden->setAnswer(FakeTileOverlay::Answer::Colour);
    map->setCamera(home, false);
    const QImage image = settle();
    EXPECT_EQ(pathsOf(shown->calls().mid(before)), homeTiles);
    const QPoint centre(195, 422);
    const TilePath centreTile{qint64(std::floor(WebMercator::unitX(20) * 64)),
                              qint64(std::floor(WebMercator::unitY(20) * 64)), 6};
    EXPECT_LT(colourDistance(image.pixelColor(centre), shown->colourFor(centreTile)), 8);
    shown->releaseHeld();
    hidden->releaseHeld();
}

TEST_F(MapFixture, RemovingAnOverlayWithdrawsItsTilesOnly)
{
    map->setBaseMapSource(std::nullopt);
    auto leaving = std::make_shared<FakeTileOverlay>();
    auto staying = std::make_shared<FakeTileOverlay>();
    for (const auto &overlay : {leaving, staying}) {
        overlay->setAnswer(FakeTileOverlay::Answer::Hold);
        map->addOverlay(overlay);
    }
    frame();
    map->syncTileThread();
    ASSERT_GT(leaving->heldCount(), 0);
    map->removeOverlay(leaving);
    map->syncTileThread();
    EXPECT_EQ(pathsOf(leaving->cancels()), pathsOf(leaving->calls()));
    EXPECT_TRUE(staying->cancels().isEmpty());
    EXPECT_EQ(map->pendingTileCount(), staying->heldCount());
    leaving->releaseHeld(); // late answers of a removed overlay are dropped
    staying->releaseHeld();
    settle();
    EXPECT_EQ(map->pendingTileCount(), 0);
}

TEST_F(MapFixture, ATileIsWithdrawnOnlyOnceNoMapWaitsForIt)
{
    // One overlay on two maps (the card's and the screen's, say): the second still wants the tile.
    map->setBaseMapSource(std::nullopt);
    auto overlay = std::make_shared<FakeTileOverlay>();
    overlay->setAnswer(FakeTileOverlay::Answer::Hold);
    auto *other = new GeoMap(window->contentItem());
    other->setBaseMapSource(std::nullopt);
    other->setSize(QSizeF(390, 844));
    const MapCamera home = cameraAt(QGeoCoordinate(20, 20), 6);
    for (GeoMap *m : {map, other}) {
        m->addOverlay(overlay);
        m->setCamera(home, false);
    }
    frame();
    map->syncTileThread();
    const QSet<TilePath> homeTiles = pathsOf(overlay->calls());
    ASSERT_EQ(overlay->callCount(), 2 * homeTiles.size());

    map->setCenterCoordinate(QGeoCoordinate(-40, -100), false);
    frame();
    map->syncTileThread();
    EXPECT_TRUE(overlay->cancels().isEmpty()); // the other map still waits for them

    other->setCenterCoordinate(QGeoCoordinate(-40, -100), false);
    frame();
    map->syncTileThread();
    EXPECT_EQ(pathsOf(overlay->cancels()), homeTiles);
    EXPECT_EQ(overlay->cancels().size(), homeTiles.size()); // once each
    delete other;
    overlay->releaseHeld();
    settle();
}

TEST_F(MapFixture, TheBaseMapAbortsTransfersTheViewLeftBehind)
{
    // Every base tile of the first view is held back by the stand-in for a minute. Without the
    // aborts they would hold every connection to the host and the new view could not load.
    const MapCamera first = cameraAt(QGeoCoordinate(52.5, 13.4), 7);
    map->setCamera(first, false);
    const QList<TilePath> held = WebMercator::distinctPaths(map->viewport().tileSlots(7));
    ASSERT_GT(held.size(), 6);
    for (const TilePath &path : held) {
        StandinOverride slow;
        slow.path = QStringLiteral("/basemap/light/%1/%2/%3.png").arg(path.z).arg(path.x).arg(path.y);
        slow.delayMs = 60'000;
        slow.body = FakeTileOverlay::pngOf(Qt::magenta);
        slow.contentType = "image/png";
        server.setOverride(slow);
    }
    frame();
    map->syncTileThread();
    QElapsedTimer waited;
    waited.start();
    // Six at once: every connection the network manager opens to one host is held.
    while (server.requests().size() < 6 && waited.elapsed() < 10'000) {
        QSignalSpy spy(&server, &StandinServer::requestReceived);
        spy.wait(200);
    }
    const qint64 asked = map->tileRequestCount();
    ASSERT_EQ(map->pendingTileCount(), asked);

    map->setCamera(cameraAt(QGeoCoordinate(-33.9, 151.2), 7), false);
    QElapsedTimer loading;
    loading.start();
    const QImage image = settle();
    // Long before the held transfers would have timed out and let the new ones through.
    EXPECT_LT(loading.elapsed(), BaseMapTileOverlay::kTimeoutMs / 2);
    EXPECT_EQ(map->pendingTileCount(), 0);
    EXPECT_GE(map->withdrawnTileCount(), asked);
    const QList<TilePath> now = WebMercator::distinctPaths(map->viewport().tileSlots(7));
    for (const TilePath &path : now) {
        const QString p = QStringLiteral("/basemap/light/%1/%2/%3.png").arg(path.z).arg(path.x).arg(path.y);
        EXPECT_EQ(server.requests(p).size(), 1) << p.toStdString();
    }
    // The new view is drawn (no magenta from the old one anywhere).
    const QColor centre = image.pixelColor(195, 422);
    EXPECT_GT(colourDistance(centre, QColor(Qt::magenta)), 200) << centre.name().toStdString();
}
