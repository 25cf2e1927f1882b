// The map inside a window's item tree: drawn where the item lies and cut by a clipping parent,
// frame after frame, and an animated move stepped once per frame through the window's own frames.
#include "FakeTileOverlay.h"
#include "MapTestSupport.h"

#include <QElapsedTimer>
#include <QQuickItem>

#include <atomic>
#include <cmath>

namespace {

// The fake overlay's red, shaded per tile (see FakeTileOverlay::colourFor).
bool isOverlayRed(const QColor &c)
{
    return c.red() >= 160 && c.green() <= 100 && c.blue() <= 60;
}

bool isWindowWhite(const QColor &c)
{
    return c.red() >= 250 && c.green() >= 250 && c.blue() >= 250;
}

// A clock that moves on by a millisecond each time it is read, as a real one does between the
// calls of one frame.
class TickingClock : public MapClock
{
public:
    double now() const override { return m_ms.fetch_add(1) / 1000.0; }

private:
    mutable std::atomic<long> m_ms{10'000};
};

// Collects warnings while it lives.
class WarningLog
{
public:
    WarningLog()
    {
        s_messages.clear();
        m_previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
            if (type == QtWarningMsg)
                s_messages.append(text);
        });
    }
    ~WarningLog() { qInstallMessageHandler(m_previous); }
    QStringList messages() const { return s_messages; }

private:
    static inline QStringList s_messages;
    QtMessageHandler m_previous = nullptr;
};

// A storm's drawing over the map: a translucent, outlined cone (the box from `southWest` to
// `northEast`) with a square hole (`holeSouthWest`, `holeSize` degrees a side), and a dashed track.
void addConeAndTrack(GeoMap *map, const QGeoCoordinate &southWest, const QGeoCoordinate &northEast,
                     const QGeoCoordinate &holeSouthWest, double holeSize, const QGeoCoordinate &trackFrom,
                     const QGeoCoordinate &trackTo)
{
    const double s = southWest.latitude(), w = southWest.longitude();
    const double n = northEast.latitude(), e = northEast.longitude();
    const double hs = holeSouthWest.latitude(), hw = holeSouthWest.longitude();
    auto cone = MapPolygon::make({QGeoCoordinate(s, w), QGeoCoordinate(s, e), QGeoCoordinate(n, e), QGeoCoordinate(n, w)},
                                 {{QGeoCoordinate(hs, hw), QGeoCoordinate(hs, hw + holeSize),
                                   QGeoCoordinate(hs + holeSize, hw + holeSize), QGeoCoordinate(hs + holeSize, hw)}});
    map->addOverlay(cone);
    auto *coneStyle = static_cast<MapShapeRenderer *>(map->rendererForOverlay(cone).get());
    coneStyle->setFillColor(QColor(255, 255, 255, 60));
    coneStyle->setStrokeColor(QColor(20, 20, 160));
    coneStyle->setLineWidth(2);
    auto track = MapPolyline::make({trackFrom, trackTo}, false);
    map->addOverlay(track);
    auto *trackStyle = static_cast<MapShapeRenderer *>(map->rendererForOverlay(track).get());
    trackStyle->setStrokeColor(QColor(240, 200, 40));
    trackStyle->setLineWidth(3);
    trackStyle->setLineDashPattern({10, 6});
}

} // namespace

TEST_F(MapFixture, DrawsWhereTheItemLiesAndInsideAClippingParent)
{
    struct Row
    {
        const char *name;
        QPointF parentAt;   // the clipping parent's place in the window
        QPointF parentMove; // where it goes after the first frames (null: stays)
        double heading;
    };
    const Row rows[] = {
        {"offset", {60, 100}, {}, 0.0},
        {"rotated", {60, 100}, {}, 30.0},
        {"parent moved", {60, 100}, {40, 500}, 0.0},
    };
    map->setBaseMapSource(std::nullopt);

    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QQuickItem frameItem(window->contentItem());
        frameItem.setPosition(row.parentAt);
        frameItem.setSize(QSizeF(200, 150));
        frameItem.setClip(true);
        map->setParentItem(&frameItem);
        map->setPosition(QPointF(20, 30)); // reaching past the frame's right and bottom edges
        map->setSize(QSizeF(300, 300));
        map->setCamera(MapCamera{QGeoCoordinate(10, 10), WebMercator::distanceForZoom(10, 3, 300), 0, row.heading},
                       false);
        settle();
        // Later frames add a layer and move the camera: nodes made and changed after the first.
        auto overlay = std::make_shared<FakeTileOverlay>(QColor(220, 40, 40));
        map->addOverlay(overlay);
        settle();
        map->setCenterCoordinate(QGeoCoordinate(11, 12), false);
        frame();
        if (!row.parentMove.isNull()) {
            frameItem.setPosition(row.parentMove);
            frame();
        }
        map->setCenterCoordinate(QGeoCoordinate(12, 13), false);
        const QImage image = settle();

        const QPointF at = row.parentMove.isNull() ? row.parentAt : row.parentMove;
        const QRectF clipRect(at, QSizeF(200, 150));
        const QRectF mapRect(at + QPointF(20, 30), QSizeF(300, 300));
        const QRectF shown = clipRect.intersected(mapRect);
        auto pixel = [&](const QPointF &p) { return image.pixelColor(p.toPoint()); };
        EXPECT_TRUE(isOverlayRed(pixel(shown.center()))) << pixel(shown.center()).name().toStdString();
        EXPECT_TRUE(isOverlayRed(pixel(shown.topLeft() + QPointF(2, 2))));
        EXPECT_TRUE(isOverlayRed(pixel(shown.bottomRight() - QPointF(3, 3))));
        // Outside the frame, or inside it but beside the map: the window shows through.
        const QPointF outside[] = {
            {2, 2},                                             // the window's origin
            clipRect.topLeft() + QPointF(8, 12),                // in the frame, above and left of the map
            {mapRect.left() + 40, clipRect.bottom() + 6},       // under the frame's bottom edge
            {clipRect.right() + 6, mapRect.top() + 40},         // past the frame's right edge
            {mapRect.right() - 4, mapRect.bottom() - 4},        // the map's far corner, clipped
        };
        for (const QPointF &p : outside)
            EXPECT_TRUE(isWindowWhite(pixel(p))) << p.x() << "," << p.y() << " " << pixel(p).name().toStdString();

        map->removeOverlay(overlay);
        map->setParentItem(window->contentItem());
    }
}

TEST_F(MapFixture, AnAnimatedMoveStepsOncePerFrame)
{
    WarningLog warnings;
    map->setClock(std::make_shared<TickingClock>());
    map->setCenterCoordinate(QGeoCoordinate(10, 20), false);
    map->setCenterCoordinate(QGeoCoordinate(30, 60), true);
    ASSERT_TRUE(map->isAnimating());
    int moves = 0;
    QObject::connect(map, &GeoMap::cameraChanged, map, [&moves] { ++moves; });
    for (int i = 0; i < 3; ++i) {
        moves = 0;
        frame();
        EXPECT_EQ(moves, 1) << "frame " << i;
    }
    for (const QString &message : warnings.messages())
        EXPECT_FALSE(message.contains(QLatin1String("polish"))) << message.toStdString();
}

TEST_F(MapFixture, AnAnimatedMoveRunsToItsEndOnTheWindowsOwnFrames)
{
    map->setClock(std::make_shared<SteadyMapClock>());
    map->setCenterCoordinate(QGeoCoordinate(10, 20), false);
    frame();
    map->setCenterCoordinate(QGeoCoordinate(-20, 40), true);
    QElapsedTimer waited;
    waited.start();
    while (map->isAnimating() && waited.elapsed() < 5000) {
        QSignalSpy spy(map, &GeoMap::cameraChanged);
        spy.wait(500);
    }
    EXPECT_FALSE(map->isAnimating());
    EXPECT_NEAR(map->camera().centerCoordinate.latitude(), -20.0, 1e-9);
    EXPECT_NEAR(map->camera().centerCoordinate.longitude(), 40.0, 1e-9);
}

TEST_F(MapFixture, ScaledTilesAreSmoothedOnceTheCameraRests)
{
    // While the camera moves, scaled tiles are drawn unsmoothed; the frame at rest smooths them.
    // Tiles drawn pixel for pixel look the same either way.
    struct Row
    {
        double zoom;
        bool restChangesPixels;
    };
    for (const Row &row : {Row{5.0, false}, Row{5.4, true}}) {
        SCOPED_TRACE(row.zoom);
        map->setCamera(MapCamera{QGeoCoordinate(51.0, 10.0),
                                 WebMercator::distanceForZoom(51.0, row.zoom, 844), 0, 0},
                       false);
        settle();
        map->setCenterCoordinate(QGeoCoordinate(51.0, 10.5), false);
        ASSERT_TRUE(map->isCameraMoving());
        const QImage moving = frame();
        waitUntilResting();
        ASSERT_FALSE(map->isCameraMoving());
        const QImage rest = frame();
        EXPECT_EQ(rest != moving, row.restChangesPixels);
        save(moving, QStringLiteral("smoothed-moving-%1.png").arg(row.zoom));
        save(rest, QStringLiteral("smoothed-rest-%1.png").arg(row.zoom));
    }
}

TEST_F(MapFixture, AMovingCameraDrawsTheLayersAsTheyLieAtRest)
{
    // While the camera moves, the base map and the translucent overlay above it are painted once
    // and moved along; each moving frame shows what the frame at rest shows for the same camera:
    // the same pixels where nothing is scaled, the same picture (up to filtering) turned.
    struct Row
    {
        const char *name;
        double longitude; // where the move starts
        double heading;
        bool shapeBelow; // a shape layer under the overlay: only the base map is painted as one
        bool shapesAbove; // a cone with a hole and a dashed line over the overlay, in view
    };
    const Row rows[] = {
        {"plain", 10.0, 0.0, false, false},
        {"across the 180th meridian", 179.93, 0.0, false, false},
        {"turned", 10.0, 30.0, false, false},
        {"overlay above a shape", 10.0, 0.0, true, false},
        {"shapes above the overlay", 10.0, 0.0, false, true},
        {"shapes above the overlay, turned", 10.0, 30.0, false, true},
    };
    resize(600, 400);
    auto overlay = std::make_shared<FakeTileOverlay>(QColor(40, 180, 90, 200));
    constexpr double kLatitude = 30.0;
    constexpr double kZoom = 6.0;
    const double degreesPerPoint = 360.0 / (256.0 * 64.0); // at zoom 6
    auto look = [&](double longitude, double heading) {
        map->setCamera(MapCamera{QGeoCoordinate(kLatitude, WebMercator::wrapLongitude(longitude)),
                                 WebMercator::distanceForZoom(kLatitude, kZoom, 400), 0, heading},
                       false);
    };
    auto rest = [&] {
        waitUntilResting();
        EXPECT_FALSE(map->isCameraMoving());
        return frame();
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        map->removeAllOverlays();
        if (row.shapeBelow) // far off the view
            map->addOverlay(MapPolygon::make({QGeoCoordinate(-60, -100), QGeoCoordinate(-60, -90), QGeoCoordinate(-50, -90)}));
        map->addOverlay(overlay);
        map->rendererForOverlay(overlay)->setAlpha(0.5);
        if (row.shapesAbove) {
            addConeAndTrack(map, QGeoCoordinate(28, 7), QGeoCoordinate(32, 13), QGeoCoordinate(29.5, 9.5), 1.0,
                            QGeoCoordinate(27, 6), QGeoCoordinate(33, 14));
        }
        // The tiles of the whole move are in first.
        for (int step = 0; step <= 4; ++step) {
            look(row.longitude + step * 10 * degreesPerPoint, row.heading);
            settle();
        }
        rest();
        look(row.longitude, row.heading);
        rest();
        const qint64 paints = map->compositePaintCount();
        look(row.longitude + 3 * degreesPerPoint, row.heading);
        frame();
        EXPECT_EQ(map->compositePaintCount(), paints + 1);
        // Whole points further on, east: the painted image is moved, not painted again.
        look(row.longitude + 40 * degreesPerPoint, row.heading);
        ASSERT_TRUE(map->isCameraMoving());
        const QImage moving = frame();
        EXPECT_EQ(map->compositePaintCount(), paints + 1);
        const QImage still = rest();
        save(moving, QStringLiteral("moving-%1-%2.png").arg(row.heading).arg(row.shapesAbove));
        save(still, QStringLiteral("rest-%1-%2.png").arg(row.heading).arg(row.shapesAbove));
        ASSERT_EQ(moving.size(), still.size());
        int differing = 0;
        for (int y = 0; y < still.height(); ++y) {
            for (int x = 0; x < still.width(); ++x) {
                const QRgb a = moving.pixel(x, y), b = still.pixel(x, y);
                differing += std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                       std::abs(qBlue(a) - qBlue(b))})
                    > (row.heading == 0.0 ? 0 : 16);
            }
        }
        const int total = still.width() * still.height();
        if (row.heading == 0.0 && row.shapesAbove)
            EXPECT_LE(differing, total / 10000); // an edge lying on a pixel boundary may round apart
        else if (row.heading == 0.0)
            EXPECT_EQ(differing, 0);
        else
            EXPECT_LT(differing, total / 100); // edges filtered differently
    }
}

TEST_F(MapFixture, TheMovingImageFollowsAViewLeavingItAndPaintsOnlyWhatItUncovers)
{
    // A camera travelling further than the image's margin (a storm followed along its track):
    // the image moves with the view, keeping what both areas hold and painting only the strips
    // it uncovers, and each moving frame still shows what the frame at rest shows.
    struct Row
    {
        const char *name;
        QPointF step; // points a frame, east and south
        bool shapes;  // a cone with a hole and a dashed line over the overlay
        double heading = 0.0;
    };
    const Row rows[] = {
        {"east", {37, 0}, false},
        {"north-west, shapes above", {-29, -23}, true},
        {"south across the 180th meridian", {11, 31}, false},
        {"north-east, turned", {23, -19}, false, 30.0},
    };
    resize(600, 400);
    auto overlay = std::make_shared<FakeTileOverlay>(QColor(40, 180, 90, 200));
    constexpr double kZoom = 6.0;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const double latitude = 30.0, longitude = row.name[0] == 's' ? 179.5 : 10.0;
        map->removeAllOverlays();
        map->addOverlay(overlay);
        map->rendererForOverlay(overlay)->setAlpha(0.5);
        if (row.shapes) {
            addConeAndTrack(map, QGeoCoordinate(27, 4), QGeoCoordinate(32, 11), QGeoCoordinate(29, 7), 1.0,
                            QGeoCoordinate(26, 3), QGeoCoordinate(33, 12));
        }
        // The camera after `frames` steps (y grows southwards, as on screen).
        auto look = [&](int frames) {
            const QPointF unit = WebMercator::unitPoint(QGeoCoordinate(latitude, longitude))
                + row.step * frames / (256.0 * 64.0);
            const QGeoCoordinate at = WebMercator::coordinateAt(unit);
            map->setCamera(MapCamera{at, WebMercator::distanceForZoom(at.latitude(), kZoom, 400), 0, row.heading}, false);
        };
        constexpr int kFrames = 12;
        // The tiles of the whole way are in first.
        for (int frame = 0; frame <= kFrames; frame += 2) {
            look(frame);
            settle();
        }
        look(0);
        frame();
        const qint64 paints = map->compositePaintCount(), shifts = map->compositeShiftCount();
        ASSERT_TRUE(map->isCameraMoving());
        for (int i = 1; i <= kFrames; ++i) {
            look(i);
            frame();
        }
        ASSERT_TRUE(map->isCameraMoving());
        const QImage moving = frame();
        // Further than the margin, and never painted afresh.
        EXPECT_GE(map->compositeShiftCount(), shifts + 1);
        EXPECT_EQ(map->compositePaintCount(), paints);
        waitUntilResting();
        ASSERT_FALSE(map->isCameraMoving());
        const QImage still = frame();
        save(moving, QStringLiteral("follow-moving-%1.png").arg(int(&row - rows)));
        save(still, QStringLiteral("follow-rest-%1.png").arg(int(&row - rows)));
        ASSERT_EQ(moving.size(), still.size());
        int differing = 0;
        for (int y = 0; y < still.height(); ++y) {
            for (int x = 0; x < still.width(); ++x) {
                const QRgb a = moving.pixel(x, y), b = still.pixel(x, y);
                differing += row.heading == 0.0 ? a != b
                                                : std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                                            std::abs(qBlue(a) - qBlue(b))}) > 16;
            }
        }
        if (row.heading != 0.0)
            EXPECT_LT(differing, still.width() * still.height() / 100); // edges filtered differently
        else if (row.shapes)
            EXPECT_LE(differing, still.width() * still.height() / 10000); // an edge on a pixel boundary may round apart
        else
            EXPECT_EQ(differing, 0);
    }
}

TEST_F(MapFixture, TilesComingInUnderTheShapesOfAMovedImageShowAsAtRest)
{
    // A followed camera moves the image along, painting the strips it uncovers, shapes and all.
    // An overlay's tiles that come in afterwards, in those strips and in the part painted first,
    // are painted again under the shapes the image keeps: the next moving frame shows what the
    // frame at rest shows.
    resize(600, 400);
    constexpr double kZoom = 6.0, kLatitude = 30.0, kLongitude = 10.0;
    const QPointF step(31, -7); // points a frame, east and south
    auto first = std::make_shared<FakeTileOverlay>(QColor(40, 180, 90, 200));
    auto late = std::make_shared<FakeTileOverlay>(QColor(200, 60, 160, 200));
    map->addOverlay(first);
    map->addOverlay(late);
    map->rendererForOverlay(first)->setAlpha(0.5);
    map->rendererForOverlay(late)->setAlpha(0.5);
    addConeAndTrack(map, QGeoCoordinate(27, 4), QGeoCoordinate(34, 24), QGeoCoordinate(29.5, 12), 1.5,
                    QGeoCoordinate(26, 3), QGeoCoordinate(35, 25));
    late->setAnswer(FakeTileOverlay::Answer::Hold);
    auto look = [&](int frames) {
        const QPointF unit = WebMercator::unitPoint(QGeoCoordinate(kLatitude, kLongitude)) + step * frames / (256.0 * 64.0);
        const QGeoCoordinate at = WebMercator::coordinateAt(unit);
        map->setCamera(MapCamera{at, WebMercator::distanceForZoom(at.latitude(), kZoom, 400), 0, 0}, false);
    };
    // Everything of the whole way is in but the late overlay's tiles.
    auto allButHeld = [&] {
        frame();
        for (int i = 0; i < 100 && map->pendingTileCount() > late->heldCount(); ++i) {
            map->syncTileThread();
            QSignalSpy spy(map, &GeoMap::tilesChanged);
            spy.wait(200);
            frame();
        }
    };
    constexpr int kFrames = 12;
    for (int i = 0; i <= kFrames; i += 2) {
        look(i);
        allButHeld();
    }
    look(0);
    waitUntilResting();
    look(1);
    frame();
    const qint64 paints = map->compositePaintCount(), shifts = map->compositeShiftCount();
    QImage before;
    for (int i = 2; i <= kFrames; ++i) {
        look(i);
        before = frame();
    }
    ASSERT_GE(map->compositeShiftCount(), shifts + 1);
    ASSERT_GT(late->heldCount(), 0);
    const qint64 patches = map->compositePatchCount();
    late->releaseHeld();
    map->syncTileThread();
    for (int i = 0; i < 50 && map->pendingTileCount() > 0; ++i)
        QCoreApplication::processEvents();
    ASSERT_EQ(map->pendingTileCount(), 0);
    look(kFrames);
    ASSERT_TRUE(map->isCameraMoving());
    const QImage moving = frame();
    EXPECT_GT(map->compositePatchCount(), patches);
    EXPECT_EQ(map->compositePaintCount(), paints);
    waitUntilResting();
    const QImage still = frame();
    save(moving, QStringLiteral("late-tiles-moving.png"));
    save(still, QStringLiteral("late-tiles-rest.png"));
    ASSERT_EQ(moving.size(), still.size());
    int differing = 0, changed = 0;
    for (int y = 0; y < still.height(); ++y) {
        for (int x = 0; x < still.width(); ++x) {
            differing += moving.pixel(x, y) != still.pixel(x, y);
            changed += moving.pixel(x, y) != before.pixel(x, y);
        }
    }
    EXPECT_LE(differing, still.width() * still.height() / 10000); // an edge on a pixel boundary may round apart
    EXPECT_GT(changed, still.width() * still.height() / 4); // the late tiles came in over much of the view
}

TEST_F(MapFixture, AMovingImagePaintedAgainInMemoryUsedBeforeShowsTheSamePicture)
{
    // A pinch back and forth across a level: each frame paints the moving image afresh at the
    // other level's resolution, in memory an image painted before used. The same camera shows
    // the same picture each time, shapes and all.
    resize(600, 400);
    const QGeoCoordinate centre(30.0, 10.0);
    auto overlay = std::make_shared<FakeTileOverlay>(QColor(40, 180, 90, 200));
    map->addOverlay(overlay);
    map->rendererForOverlay(overlay)->setAlpha(0.5);
    addConeAndTrack(map, QGeoCoordinate(28, 7), QGeoCoordinate(32, 13), QGeoCoordinate(29.5, 9.5), 1.0,
                    QGeoCoordinate(27, 6), QGeoCoordinate(33, 14));
    auto look = [&](double zoom) {
        map->setCamera(MapCamera{centre, WebMercator::distanceForZoom(centre.latitude(), zoom, 400), 0, 0}, false);
    };
    const double zooms[] = {6.4, 6.6};
    for (const double zoom : zooms)
        look(zoom), settle();
    look(6.0);
    waitUntilResting();
    QImage first[2];
    for (int pass = 0; pass < 3; ++pass) {
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(pass * 2 + i);
            const qint64 paints = map->compositePaintCount();
            look(zooms[i]);
            ASSERT_TRUE(map->isCameraMoving());
            const QImage moving = frame();
            EXPECT_EQ(map->compositePaintCount(), paints + 1);
            if (pass == 0)
                first[i] = moving;
            else
                EXPECT_TRUE(moving == first[i]);
        }
    }
    save(first[0], QStringLiteral("again-moving-0.png"));
}

TEST_F(MapFixture, WhatChangesDuringAMoveShowsInTheNextFrame)
{
    // An overlay's tiles coming in, or one overlay swapped for another (as radar frames are),
    // while the camera moves: the next moving frame shows it as the frame at rest does.
    enum class Change { TilesArrive, AlphaSwap };
    resize(600, 400);
    constexpr double kLatitude = 30.0;
    auto look = [&](double longitude) {
        map->setCamera(MapCamera{QGeoCoordinate(kLatitude, longitude), WebMercator::distanceForZoom(kLatitude, 6, 400), 0, 0},
                       false);
    };
    for (const Change change : {Change::TilesArrive, Change::AlphaSwap}) {
        SCOPED_TRACE(int(change));
        map->removeAllOverlays();
        auto first = std::make_shared<FakeTileOverlay>(QColor(40, 180, 90, 200));
        auto second = std::make_shared<FakeTileOverlay>(QColor(200, 60, 160, 200));
        map->insertOverlay(first, 0, OverlayLevel::AboveLabels);
        map->insertOverlay(second, 1, OverlayLevel::AboveLabels);
        map->rendererForOverlay(first)->setAlpha(0.5);
        map->rendererForOverlay(second)->setAlpha(0.0);
        if (change == Change::TilesArrive)
            second->setAnswer(FakeTileOverlay::Answer::Hold);
        look(20.0);
        if (change == Change::TilesArrive) {
            frame();
            for (int i = 0; i < 50 && map->pendingTileCount() > second->heldCount(); ++i) {
                map->syncTileThread();
                QSignalSpy spy(map, &GeoMap::tilesChanged);
                spy.wait(200);
                frame();
            }
            map->rendererForOverlay(second)->setAlpha(0.5);
        } else {
            settle();
        }
        look(20.01);
        frame();
        const qint64 paints = map->compositePaintCount(), patches = map->compositePatchCount();
        if (change == Change::TilesArrive) {
            ASSERT_GT(second->heldCount(), 0);
            second->releaseHeld();
            map->syncTileThread();
            for (int i = 0; i < 50 && map->pendingTileCount() > 0; ++i)
                QCoreApplication::processEvents();
            ASSERT_EQ(map->pendingTileCount(), 0);
        } else {
            map->rendererForOverlay(first)->setAlpha(0.0);
            map->rendererForOverlay(second)->setAlpha(0.5);
        }
        look(20.01);
        ASSERT_TRUE(map->isCameraMoving());
        const QImage moving = frame();
        if (change == Change::TilesArrive) {
            // Only where the tiles lie is painted again.
            EXPECT_EQ(map->compositePaintCount(), paints);
            EXPECT_GT(map->compositePatchCount(), patches);
        } else {
            EXPECT_GT(map->compositePaintCount(), paints);
        }
        waitUntilResting();
        const QImage still = frame();
        EXPECT_TRUE(moving == still);
        const QColor centre = moving.pixelColor(300, 200);
        EXPECT_GT(centre.red(), centre.green()) << centre.name().toStdString(); // the second overlay's
    }
}

TEST_F(MapFixture, ShapesShownByTheMovingImageAreDrawnAgainAtRest)
{
    // A pinch within one level: the shapes above the tile layers travel in the moving image; once
    // the camera rests they are drawn again, exactly, for the new zoom.
    resize(600, 400);
    const QGeoCoordinate centre(30.0, 10.0);
    auto overlay = std::make_shared<FakeTileOverlay>(QColor(40, 180, 90, 200));
    map->addOverlay(overlay);
    map->rendererForOverlay(overlay)->setAlpha(0.5);
    auto track = MapPolyline::make({QGeoCoordinate(30.0, 6.0), QGeoCoordinate(30.0, 14.0)}, false);
    map->addOverlay(track);
    auto *style = static_cast<MapShapeRenderer *>(map->rendererForOverlay(track).get());
    style->setStrokeColor(QColor(200, 20, 200));
    style->setLineWidth(8);
    auto look = [&](double zoom) {
        map->setCamera(MapCamera{centre, WebMercator::distanceForZoom(centre.latitude(), zoom, 400), 0, 0}, false);
    };
    const QColor purple(200, 20, 200);
    for (const double zoom : {6.0, 6.45})
        look(zoom), settle();
    look(6.0);
    waitUntilResting();
    for (const double zoom : {6.1, 6.25, 6.4}) {
        look(zoom);
        ASSERT_TRUE(map->isCameraMoving());
        const QImage moving = frame();
        EXPECT_LT(colourDistance(pixelAt(moving, QGeoCoordinate(30.0, 12.0)), purple), 40) << zoom;
        save(moving, QStringLiteral("pinch-moving-%1.png").arg(zoom));
    }
    waitUntilResting();
    ASSERT_FALSE(map->isCameraMoving());
    const QImage rest = frame();
    save(rest, QStringLiteral("pinch-rest.png"));
    EXPECT_LT(colourDistance(pixelAt(rest, QGeoCoordinate(30.0, 12.0)), purple), 12);
    // Two points off the line: the tiles, no stroke left from the moving frames.
    const QPointF onLine = map->pointForCoordinate(QGeoCoordinate(30.0, 12.0));
    EXPECT_GT(colourDistance(rest.pixelColor((onLine + QPointF(0, 7)).toPoint()), purple), 150);
}
