// The map item over the stand-in's base map: camera arithmetic on the item, the three styles,
// the tile-overlay contract over the fake, and the stale-answer and lifetime rules.
#include "FakeTileOverlay.h"
#include "MapTestSupport.h"

#include <QAbstractNetworkCache>
#include <QNetworkAccessManager>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <cmath>
#include <limits>

namespace {

const QGeoCoordinate kBerlin(52.52, 13.405);

// Keeps what the map reports about region changes. The map is given a bare pointer to it, so a
// test that puts one on its stack has to detach it before returning.
class RecordingDelegate : public GeoMapDelegate
{
public:
    void regionWillChange(GeoMap *map, bool animated) override
    {
        // The gesture flag is read inside the callback, because it may have changed again by the
        // time the test looks at the list.
        willChange.append({map->isUserGestureActive(), animated});
    }
    void regionDidChange(GeoMap *, bool) override { ++didChange; }
    QList<std::pair<bool, bool>> willChange; // (user gesture, animated)
    int didChange = 0;
};

} // namespace

// On 390 × 844 the width decides the fit: 8.5° of longitude fill the 390 points, which leaves
// about 844 / 390 × 8.5 × cos(52.52°) ≈ 11.2° of latitude. So the longitude span must come back as
// asked, while the latitude span only has a lower bound.
TEST_F(MapFixture, SetRegionFitsBothSpansAtBerlin)
{
    map->setRegion(CoordinateRegion(kBerlin, CoordinateSpan{8.5, 8.5}), false);
    EXPECT_NEAR(map->zoomLevel(), *WebMercator::zoomToFit(CoordinateRegion(kBerlin, CoordinateSpan{8.5, 8.5}), QSizeF(390, 844)), 1e-12);
    const CoordinateRegion shown = map->region();
    EXPECT_NEAR(shown.center.latitude(), 52.52, 1e-9);
    EXPECT_NEAR(shown.center.longitude(), 13.405, 1e-9);
    EXPECT_NEAR(shown.span.longitudeDelta, 8.5, 1e-9);
    EXPECT_GE(shown.span.latitudeDelta, 8.5);

    // The camera reads back as the distance of its zoom, and a camera of that distance is the same.
    const MapCamera camera = map->camera();
    EXPECT_EQ(camera.pitch, 0.0);
    EXPECT_NEAR(WebMercator::zoomForDistance(52.52, camera.centerCoordinateDistance, 844), map->zoomLevel(), 1e-9);
    // Feeding the map its own camera must change nothing; a mismatch between zoom-to-distance and
    // distance-to-zoom would show here as a drift in zoom.
    map->setCamera(camera, false);
    EXPECT_NEAR(map->zoomLevel(), *WebMercator::zoomToFit(CoordinateRegion(kBerlin, CoordinateSpan{8.5, 8.5}), QSizeF(390, 844)), 1e-9);
}

// Starts from a good camera and passes one unusable value per call. Such a call must be refused as
// a whole, not applied in part, so a single comparison after the last one covers them all.
TEST_F(MapFixture, BadCameraInputLeavesTheCameraAsItWas)
{
    map->setRegion(CoordinateRegion(kBerlin, CoordinateSpan{8.5, 8.5}), false);
    const MapCamera before = map->camera();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    MapCamera bad = before;
    bad.centerCoordinateDistance = nan;
    map->setCamera(bad, false);
    bad = before;
    bad.centerCoordinate = QGeoCoordinate();
    // Animated on purpose, like the region with the NaN span below: a refused move must not leave
    // an animation running either.
    map->setCamera(bad, true);
    bad = before;
    bad.centerCoordinateDistance = -5;
    map->setCamera(bad, false);
    map->setRegion(CoordinateRegion::around(nan, 0, 1, 1), false);
    map->setRegion(CoordinateRegion::around(0, 0, nan, 1), true);
    map->setZoomLevel(nan, false);
    EXPECT_EQ(map->camera(), before);
    EXPECT_FALSE(map->isAnimating());

    // Huge longitudes wrap, latitudes clamp.
    MapCamera far = before;
    far.centerCoordinate.setLatitude(89.9);
    far.centerCoordinate.setLongitude(13.405);
    map->setCamera(far, false);
    EXPECT_NEAR(map->camera().centerCoordinate.latitude(), WebMercator::kMaxLatitude, 1e-9);
    // Puts the longitude at 10 first, so that the −180 expected below can only come from the
    // wrapped camera.
    map->setCenterCoordinate(QGeoCoordinate(10, 10), false);
    // Built with the setters because the two-argument QGeoCoordinate constructor leaves the
    // coordinate invalid when the longitude is beyond ±180, and an invalid centre is refused
    // instead of wrapped.
    QGeoCoordinate wrapped;
    wrapped.setLatitude(10);
    wrapped.setLongitude(540);
    map->setCamera(MapCamera{wrapped, before.centerCoordinateDistance, 0, 0}, false);
    // 540 − 2 × 360 = −180. The same meridian could be written as 180; the map reports the
    // negative form.
    EXPECT_DOUBLE_EQ(map->camera().centerCoordinate.longitude(), -180.0);
}

// The bottom margin leaves 844 − 300 = 544 points of height, so the camera's centre is drawn at
// (390 / 2, 544 / 2) = (195, 272) and not in the middle of the item.
TEST_F(MapFixture, HeadingAndBottomMarginPlaceTheCentre)
{
    map->setRotateEnabled(true);
    map->setLayoutMargins(QMarginsF(0, 0, 0, 300));
    map->setCamera(MapCamera{kBerlin, WebMercator::distanceForZoom(52.52, 7, 844), 0, 90}, false);
    const QPointF centre = map->pointForCoordinate(kBerlin);
    EXPECT_NEAR(centre.x(), 195.0, 1e-6);
    EXPECT_NEAR(centre.y(), 272.0, 1e-6);
    // Heading 90 puts east at the top. A place on the same latitude but further east therefore
    // keeps x = 195 and gets a smaller y.
    const QPointF east = map->pointForCoordinate(QGeoCoordinate(52.52, 14.5));
    EXPECT_NEAR(east.x(), 195.0, 1e-6);
    EXPECT_LT(east.y(), 272.0);
    // y = 700 lies inside the margin, below 544. The margin moves the centre only; points under it
    // still convert both ways.
    const QGeoCoordinate back = map->coordinateForPoint(QPointF(30, 700));
    const QPointF again = map->pointForCoordinate(back);
    EXPECT_NEAR(again.x(), 30, 1e-6);
    EXPECT_NEAR(again.y(), 700, 1e-6);
}

// From 179 to −179 is 2° going east and 358° going west. A plain interpolation of the numbers
// would take the long way through 0, which the check in each step rules out.
TEST_F(MapFixture, AnimatedMoveCrossesTheAntimeridianAndEndsOnTime)
{
    RecordingDelegate delegate;
    map->setDelegate(&delegate);
    map->setCenterCoordinate(QGeoCoordinate(10, 179), false);
    // Forgets the jump to 179 in this list only. That is why one willChange is expected at the end
    // but two didChange: the jump and the finished animation.
    delegate.willChange.clear();
    map->setCenterCoordinate(QGeoCoordinate(10, -179), true);
    ASSERT_TRUE(map->isAnimating());
    for (int i = 1; i <= 7; ++i) {
        // Time is moved by hand, and advanceAnimations() then places the camera for the new time.
        // Seven steps make 0.35 s, by which the move must be over.
        clock->advance(0.05);
        map->advanceAnimations();
        const double lon = map->camera().centerCoordinate.longitude();
        EXPECT_TRUE(lon >= 179.0 || lon <= -179.0) << lon;
    }
    EXPECT_FALSE(map->isAnimating());
    EXPECT_NEAR(map->camera().centerCoordinate.longitude(), -179.0, 1e-9);
    ASSERT_EQ(delegate.willChange.size(), 1);
    EXPECT_EQ(delegate.willChange.first(), std::make_pair(false, true));
    EXPECT_EQ(delegate.didChange, 2);
    // The delegate lives on this function's stack, while the map lives on until the fixture takes
    // it down.
    map->setDelegate(nullptr);
}

TEST_F(MapFixture, ThreeStylesAtBerlin)
{
    struct Style { MapType type; GeoMap::ColorScheme scheme; const char *name; QColor land; QColor sea; };
    const Style styles[] = {
        {MapType::Standard, GeoMap::Light, "light", QColor(0xf3, 0xf1, 0xec), QColor(0xd4, 0xe4, 0xee)},
        {MapType::Standard, GeoMap::Dark, "dark", QColor(0x2d, 0x33, 0x3b), QColor(0x1c, 0x24, 0x2f)},
        {MapType::HybridFlyover, GeoMap::Light, "satellite", QColor(0x45, 0x5d, 0x37), QColor(0x0d, 0x22, 0x3a)},
    };
    const QSize sizes[] = {QSize(390, 844), QSize(1180, 820)};
    // The two sizes fit the region differently: the width limits the zoom on 390 × 844, the height
    // on 1180 × 820. The region is set again after each resize because its zoom depends on the
    // size.
    for (const QSize &size : sizes) {
        resize(size.width(), size.height());
        map->setRegion(CoordinateRegion(kBerlin, CoordinateSpan{8.5, 8.5}), false);
        for (const Style &s : styles) {
            SCOPED_TRACE(s.name);
            map->setMapType(s.type);
            map->setColorScheme(s.scheme);
            // Sampling has to wait for settle(), since tiles of the previous style may still be
            // drawn while the new ones load.
            const QImage image = settle();
            save(image, QStringLiteral("basemap-%1-%2x%3.png").arg(QString::fromLatin1(s.name)).arg(size.width()).arg(size.height()));
            // Countryside south of Berlin, and the Baltic Sea east of Bornholm.
            EXPECT_LT(colourDistance(pixelAt(image, QGeoCoordinate(51.3, 12.0)), s.land), 60);
            // 17.0 is about 3.6° east of the centre, inside the 4.25° that the narrow view shows
            // to each side. Moving the sample further east could take it off the image.
            EXPECT_LT(colourDistance(pixelAt(image, QGeoCoordinate(55.6, 17.0)), s.sea), 40);
        }
    }
}

// Both overlays hold their answers back, so the requests counted here cannot have been set off by
// an earlier answer. The whole view must be asked for at once.
TEST_F(MapFixture, AViewsTilesAreAskedInOnePassOnTheTileThread)
{
    // Without a base map, only the overlays under test ask for tiles and paint. The tests below
    // that count requests or compare colours rely on this too.
    map->setBaseMapSource(std::nullopt);
    auto shown = std::make_shared<FakeTileOverlay>(QColor(200, 30, 30));
    auto hidden = std::make_shared<FakeTileOverlay>(QColor(30, 30, 200));
    shown->setAnswer(FakeTileOverlay::Answer::Hold);
    hidden->setAnswer(FakeTileOverlay::Answer::Hold);
    map->addOverlay(shown);
    map->addOverlay(hidden);
    map->rendererForOverlay(hidden)->setAlpha(0.0);
    map->setCamera(MapCamera{QGeoCoordinate(0, 0.1), WebMercator::distanceForZoom(0, 3, 844), 0, 0}, false);
    frame();
    // loadTile() runs on the tile thread, so the counts mean something only after the requests
    // handed over by frame() have been worked off there.
    map->syncTileThread();
    EXPECT_EQ(hidden->callCount(), shown->callCount());
    // All of one view before any answer: the tiles of 390 × 844 at zoom 3 around (0, 0).
    const WebMercator::MapViewport view = map->viewport();
    const QList<TilePath> expected = WebMercator::distinctPaths(view.tileSlots(3));
    map->syncTileThread();
    // The count and the set comparison below belong together: equal sets show that no tile is
    // missing or extra, the equal count that none was asked for twice.
    EXPECT_EQ(shown->callCount(), int(expected.size()));
    QSet<TilePath> asked;
    QSet<QThread *> threads;
    for (const auto &call : shown->calls()) {
        asked.insert(call.path);
        threads.insert(call.thread);
        EXPECT_GE(call.path.x, 0);
        // Zoom 3 has 2^3 = 8 columns, so a requested x must lie in 0 to 7 whichever copy of the
        // world is on screen.
        EXPECT_LT(call.path.x, 8);
    }
    EXPECT_EQ(asked, QSet<TilePath>(expected.begin(), expected.end()));
    // Has to be an ASSERT, because the next line dereferences begin(), which an empty set does not
    // allow.
    ASSERT_EQ(threads.size(), 1);
    EXPECT_NE(*threads.begin(), QThread::currentThread());
    EXPECT_EQ(hidden->callCount(), shown->callCount()); // alpha 0 is loaded all the same
    shown->releaseHeld();
    hidden->releaseHeld();
    settle();
}

TEST_F(MapFixture, ALateAnswerLandsAtItsOwnTileAndShowsWhenTheCameraReturns)
{
    map->setBaseMapSource(std::nullopt);
    auto overlay = std::make_shared<FakeTileOverlay>(QColor(200, 30, 30));
    overlay->setAnswer(FakeTileOverlay::Answer::Hold);
    map->addOverlay(overlay);
    const MapCamera home{QGeoCoordinate(20, 20), WebMercator::distanceForZoom(20, 6, 844), 0, 0};
    map->setCamera(home, false);
    frame();
    map->syncTileThread();
    ASSERT_TRUE(overlay->heldCount() > 0);
    const int asked = overlay->callCount();

    // Move far away, then let the old answers come.
    map->setCenterCoordinate(QGeoCoordinate(-40, -100), false);
    frame();
    map->syncTileThread();
    // The new view is asked for while the overlay still holds, so releaseHeld() below lets go of
    // the answers of both views.
    ASSERT_TRUE(overlay->callCount() > asked);
    // Calls are listed in the order they came, so the first `asked` entries are the tiles of the
    // home view.
    const QList<FakeTileOverlay::Call> firstView = overlay->calls().mid(0, asked);
    overlay->setAnswer(FakeTileOverlay::Answer::Colour);
    overlay->releaseHeld();
    QImage away = settle();
    // Nothing of the old view is drawn here: the centre shows the new view's own tile.
    const TilePath centreTile{qint64(std::floor(WebMercator::unitX(-100) * 64)),
                              qint64(std::floor(WebMercator::unitY(-40) * 64)), 6};
    EXPECT_LT(colourDistance(away.pixelColor(195, 422), overlay->colourFor(centreTile)), 8);

    const int before = overlay->callCount();
    map->setCamera(home, false);
    const QImage back = settle();
    // The answers that came while the camera was away were kept under their own tiles, so coming
    // back needs none of them again.
    EXPECT_EQ(overlay->callCount(), before); // no new request
    for (const auto &call : firstView) {
        const double n = std::exp2(call.path.z);
        // Half a tile is added to reach the tile's middle, well away from its edges, where a
        // neighbour's colour could be picked up.
        const QGeoCoordinate middle = WebMercator::coordinateAt(QPointF((call.path.x + 0.5) / n, (call.path.y + 0.5) / n));
        const QPointF p = map->pointForCoordinate(middle);
        // Tiles at the rim of the view can have their middle off screen, where there is no pixel
        // to compare.
        if (!QRectF(0, 0, 390, 844).contains(p))
            continue;
        EXPECT_LT(colourDistance(back.pixelColor(p.toPoint()), overlay->colourFor(call.path)), 8);
    }
}

// Lets held answers go after their overlay was removed, then after the map itself was deleted. The
// test keeps its own shared_ptr to each overlay, so the overlay can still answer in both cases.
TEST_F(MapFixture, AnswersAfterRemovalOrAfterTheMapIsGoneTouchNothing)
{
    map->setBaseMapSource(std::nullopt);
    auto overlay = std::make_shared<FakeTileOverlay>();
    overlay->setAnswer(FakeTileOverlay::Answer::Hold);
    map->addOverlay(overlay);
    frame();
    map->syncTileThread();
    ASSERT_TRUE(overlay->heldCount() > 0);
    map->removeOverlay(overlay);
    overlay->releaseHeld();
    // Gives anything queued for this thread its chance to arrive before the counts are read;
    // without it, a late delivery would go unnoticed.
    QCoreApplication::processEvents();
    EXPECT_EQ(map->cachedTileCount(), 0);
    EXPECT_EQ(map->pendingTileCount(), 0);

    auto second = std::make_shared<FakeTileOverlay>();
    second->setAnswer(FakeTileOverlay::Answer::Hold);
    map->addOverlay(second);
    frame();
    map->syncTileThread();
    ASSERT_TRUE(second->heldCount() > 0);
    delete map;
    map = nullptr;
    second->releaseHeld(); // the map is gone: dropped through the weak inbox
    QCoreApplication::processEvents();
    map = new GeoMap(window->contentItem()); // for TearDown
}

TEST(GeoMapTileLoaderTest, TheTileThreadsNetworkManagerAndDiskCacheEndWithIt)
{
    // An overlay that looks at the manager it is given on the tile thread.
    class Probe : public TileOverlay
    {
    public:
        void loadTile(const TilePath &, TileResult result) override
        {
            manager = networkAccess();
            cache = manager->cache();
            for (QObject *object : {static_cast<QObject *>(manager), static_cast<QObject *>(cache)}) {
                // The direct connection runs the lambda on whichever thread destroys the object,
                // and that thread is what gets recorded. A queued call would be lost together with
                // its receiver. The probe must outlive the loader, because the lambda writes into
                // it.
                QObject::connect(object, &QObject::destroyed, object, [this] {
                    destroyedOn.append(QThread::currentThread());
                }, Qt::DirectConnection);
            }
            result({}, TileError{TileError::Code::Network, QStringLiteral("probe")});
        }
        QNetworkAccessManager *manager = nullptr;
        QObject *cache = nullptr;
        QList<QThread *> destroyedOn;
    };
    QTemporaryDir cacheDir;
    ASSERT_TRUE(cacheDir.isValid());
    auto probe = std::make_shared<Probe>();
    QObject receiver;
    auto inbox = std::make_shared<TileInbox>(&receiver, [] {});
    inbox->openLayer(1);
    auto loader = std::make_unique<GeoMapTileLoader>(cacheDir.path());
    // Fetched while the loader exists, and later only compared as an address, never dereferenced.
    QThread *tileThread = loader->thread();
    loader->load({TileRequest{probe, TileKey{1, 0, 0, 0}, TilePath{0, 0, 0}, GeoMapTileLoader::nextRequestId()}},
                 inbox);
    // The probe's fields are written on the tile thread, so they may be read here only after
    // sync().
    loader->sync();
    ASSERT_NE(probe->manager, nullptr);
    ASSERT_NE(probe->cache, nullptr); // the disk cache is installed
    loader.reset();
    // Two entries, one for the manager and one for its cache. They are read straight after
    // reset(), so the loader's destructor must have finished with both by the time it returns.
    EXPECT_EQ(probe->destroyedOn, (QList<QThread *>{tileThread, tileThread}));
}

// Each row is one way of answering. Whether the tile is drawn differs, but a second answer or an
// unusable one must never lead to another request while the tile stays in view.
TEST_F(MapFixture, ASecondAnswerIsIgnoredAndBadAnswersAreNotAskedAgainForTheView)
{
    map->setBaseMapSource(std::nullopt);
    struct Row { FakeTileOverlay::Answer answer; bool drawn; const char *name; };
    const Row rows[] = {{FakeTileOverlay::Answer::Twice, true, "twice"},
                        {FakeTileOverlay::Answer::Error, false, "error"},
                        {FakeTileOverlay::Answer::Empty, false, "empty"},
                        {FakeTileOverlay::Answer::NotImage, false, "not an image"}};
    QThread answerThread;
    answerThread.start();
    QObject answerer;
    // Gives the answers a third thread, neither this one nor the tile thread, so that their way
    // back into the map is exercised from outside both.
    answerer.moveToThread(&answerThread);
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        auto overlay = std::make_shared<FakeTileOverlay>(QColor(30, 160, 60));
        overlay->setAnswer(r.answer);
        overlay->setAnswerContext(&answerer);
        map->addOverlay(overlay);
        map->setCamera(MapCamera{QGeoCoordinate(5, 5), WebMercator::distanceForZoom(5, 4, 844), 0, 0}, false);
        QImage image = settle();
        const int asked = overlay->callCount();
        EXPECT_GT(asked, 0);
        // A small pan inside the same tiles, and more frames: nothing is asked again.
        map->setCenterCoordinate(QGeoCoordinate(5.01, 5.01), false);
        image = settle();
        image = settle();
        EXPECT_EQ(overlay->callCount(), asked);
        const QColor centre = image.pixelColor(195, 422);
        const TilePath tile{qint64(std::floor(WebMercator::unitX(5.01) * 16)), qint64(std::floor(WebMercator::unitY(5.01) * 16)), 4};
        // Compares two truths: a drawn row must show the tile's colour in the centre, and the
        // others must not show it.
        EXPECT_EQ(colourDistance(centre, overlay->colourFor(tile)) < 8, r.drawn);
        map->removeOverlay(overlay);
        overlay->setAnswerContext(nullptr);
    }
    // A QThread must not be destroyed while it runs. The checks in the loop are EXPECTs for that
    // reason as well: an ASSERT would return early and skip this shutdown.
    answerThread.quit();
    answerThread.wait();
}

// The counterpart of the rule above: a failed tile is left alone only as long as it is in view.
// Going away and back must ask for it once more, for an overlay at alpha 0 too.
TEST_F(MapFixture, ABlankTileIsAskedAgainOnceItHasLeftItsLayersView)
{
    map->setBaseMapSource(std::nullopt);
    const MapCamera home{QGeoCoordinate(5, 5), WebMercator::distanceForZoom(5, 4, 844), 0, 0};
    const MapCamera away{QGeoCoordinate(-40, 120), WebMercator::distanceForZoom(-40, 4, 844), 0, 0};
    for (const double alpha : {1.0, 0.0}) {
        SCOPED_TRACE(alpha);
        auto overlay = std::make_shared<FakeTileOverlay>(QColor(30, 160, 60));
        overlay->setAnswer(FakeTileOverlay::Answer::Error);
        map->addOverlay(overlay);
        map->rendererForOverlay(overlay)->setAlpha(alpha);
        map->setCamera(home, false);
        settle();
        const int asked = overlay->callCount();
        ASSERT_GT(asked, 0);
        QSet<TilePath> homeTiles;
        for (const auto &call : overlay->calls())
            homeTiles.insert(call.path);
        map->setCamera(away, false);
        settle();
        const int before = overlay->callCount();
        map->setCamera(home, false);
        settle();
        // The second settle() gives a repeated request time to show up; the tiles fail again here
        // and must still be asked for only once.
        settle();
        QSet<TilePath> again;
        for (const auto &call : overlay->calls().mid(before))
            again.insert(call.path);
        // Same tiles and same number of calls: every home tile is asked for again, and none more
        // often than on the first visit.
        EXPECT_EQ(again, homeTiles);
        EXPECT_EQ(overlay->callCount() - before, asked);
        map->removeOverlay(overlay);
    }
}

TEST_F(MapFixture, ZoomRangeAndOverZoom)
{
    map->setBaseMapSource(std::nullopt);
    auto coarse = std::make_shared<FakeTileOverlay>();
    coarse->setZoomRange(2, 5);
    map->addOverlay(coarse);
    struct Row { double zoom; int z; };
    // The overlay serves levels 2 to 5. Zoom 1.0 is below that and asks for nothing, marked by −1;
    // 3.2 uses level 3; 8.7 is above it and keeps using level 5, enlarged.
    const Row rows[] = {{1.0, -1}, {3.2, 3}, {5.0, 5}, {8.7, 5}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.zoom);
        coarse->clearCalls();
        map->setZoomLevel(r.zoom, false);
        settle();
        if (r.z < 0) {
            EXPECT_EQ(coarse->callCount(), 0);
            continue;
        }
        for (const auto &call : coarse->calls())
            EXPECT_EQ(call.path.z, r.z);
    }
}

TEST_F(MapFixture, AlphaShowsInTheNextFrameWithoutReload)
{
    map->setBaseMapSource(std::nullopt);
    auto overlay = std::make_shared<FakeTileOverlay>(QColor(200, 30, 30));
    map->addOverlay(overlay);
    map->setCamera(MapCamera{QGeoCoordinate(0, 0), WebMercator::distanceForZoom(0, 3, 844), 0, 0}, false);
    map->rendererForOverlay(overlay)->setAlpha(0.0);
    QImage image = settle();
    const int asked = overlay->callCount();
    EXPECT_GT(asked, 0);
    const QColor background = image.pixelColor(195, 422);
    map->rendererForOverlay(overlay)->setAlpha(1.0);
    // A single frame() and not settle(): the tiles were loaded at alpha 0, so the change has to be
    // visible at once.
    image = frame();
    EXPECT_GT(colourDistance(image.pixelColor(195, 422), background), 100);
    map->rendererForOverlay(overlay)->setAlpha(0.0);
    image = frame();
    EXPECT_LT(colourDistance(image.pixelColor(195, 422), background), 4);
    EXPECT_EQ(overlay->callCount(), asked);
}

TEST_F(MapFixture, TheTileCacheIsBoundedButKeepsEveryTileInView)
{
    map->setBaseMapSource(std::nullopt);
    resize(1180, 820);
    std::vector<std::shared_ptr<FakeTileOverlay>> overlays;
    for (int i = 0; i < 12; ++i) {
        overlays.push_back(std::make_shared<FakeTileOverlay>(QColor::fromHsv(i * 30, 200, 200)));
        map->addOverlay(overlays.back());
        // Only the first overlay is visible. The other eleven load their tiles unseen and compete
        // for the same cache.
        map->rendererForOverlay(overlays.back())->setAlpha(i == 0 ? 1.0 : 0.0);
    }
    // Wander far enough that every overlay's tiles fill the cache many times over.
    for (int step = 0; step < 12; ++step) {
        map->setCamera(MapCamera{QGeoCoordinate(-40 + step * 7, -170 + step * 29), WebMercator::distanceForZoom(0, 6, 820), 0, 0}, false);
        settle();
    }
    const int inView = int(WebMercator::distinctPaths(map->viewport().tileSlots(6)).size()) * 12;

    // The limit gives way to the view: if twelve overlays need more tiles than kTileCacheLimit,
    // the cache may grow to that number, but no further.
    EXPECT_LE(map->cachedTileCount(), std::max(GeoMap::kTileCacheLimit, inView));
    // The last view is whole for every overlay: stepping alpha asks for nothing.
    const qint64 asked = map->tileRequestCount();
    // Shows one overlay after the other with a single frame each. Had a tile in view been dropped,
    // the request count would rise.
    for (int i = 1; i < 12; ++i) {
        map->rendererForOverlay(overlays[i - 1])->setAlpha(0.0);
        map->rendererForOverlay(overlays[i])->setAlpha(1.0);
        const QImage image = frame();
        EXPECT_NE(image.pixelColor(590, 410), QColor(0xd4, 0xe4, 0xee));
    }
    EXPECT_EQ(map->tileRequestCount(), asked);
}

TEST_F(MapFixture, LoadedParentOrChildTilesStandInWhileALevelLoads)
{
    map->setBaseMapSource(std::nullopt);
    auto overlay = std::make_shared<FakeTileOverlay>(QColor(200, 30, 30));
    map->addOverlay(overlay);
    map->setCamera(MapCamera{QGeoCoordinate(10, 10), WebMercator::distanceForZoom(10, 4, 844), 0, 0}, false);
    settle();
    // For 10° east and 10° north this is column 8 (8.44) and row 7 (7.55) of 16. The cast cuts off
    // like floor(), as neither value is negative.
    const TilePath parent{qint64(WebMercator::unitX(10) * 16), qint64(WebMercator::unitY(10) * 16), 4};
    overlay->setAnswer(FakeTileOverlay::Answer::Hold);

    // One level in: the parent's quarter is drawn until the new level answers.
    map->setZoomLevel(5, false);
    QImage image = frame();
    EXPECT_LT(colourDistance(image.pixelColor(195, 422), overlay->colourFor(parent)), 8);

    // Back out past the first level: the level-4 tiles are still there; one more out, their
    // children stand in for the level-3 tile.
    map->setZoomLevel(3, false);
    image = frame();
    // The level-3 tile in the centre is column 4, row 3. Its children are columns 8 and 9, rows 6
    // and 7, so the loaded tile 8, 7 covers the sampled pixel.
    EXPECT_LT(colourDistance(image.pixelColor(195, 422), overlay->colourFor(parent)), 8);
    overlay->releaseHeld();
}

TEST_F(MapFixture, TheOldStyleStandsInWhereTheCameraIsNowUntilTheNewOneIsIn)
{
    map->setRegion(CoordinateRegion(kBerlin, CoordinateSpan{8.5, 8.5}), false);
    settle();
    // Hold the new style back, move a little, and look: the light tiles lie where they belong.
    server.setOverride({QStringLiteral("/basemap/dark/6/34/20.png"), 200, std::nullopt, QByteArray("image/png"), 3000});
    map->setColorScheme(GeoMap::Dark);
    // Moving after the style change separates the two cameras: light tiles drawn at their former
    // screen position would put land and sea in the wrong place.
    map->setCenterCoordinate(QGeoCoordinate(52.0, 13.0), false);
    const QImage image = frame();
    save(image, QStringLiteral("style-change-stand-in.png"));
    // Saxony is land in both styles; in the light one while the dark tile is held.
    const QColor c = pixelAt(image, QGeoCoordinate(51.3, 12.0));
    // One dark tile path is overridden; others may or may not have arrived by this frame. Either
    // palette is accepted, and only the place is tested.
    EXPECT_TRUE(colourDistance(c, QColor(0xf3, 0xf1, 0xec)) < 60 || colourDistance(c, QColor(0x2d, 0x33, 0x3b)) < 60);
    // Nothing is drawn from the old camera: the Baltic is sea in whichever style.
    const QColor sea = pixelAt(image, QGeoCoordinate(55.6, 17.0));
    // 17.0 is 4.0° east of the new centre, just inside the 4.25° that the view shows to that side.
    EXPECT_TRUE(colourDistance(sea, QColor(0xd4, 0xe4, 0xee)) < 40 || colourDistance(sea, QColor(0x1c, 0x24, 0x2f)) < 40);
    server.clearOverrides();
}
