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
        map->setCamera(MapCamera{QGeoCoordinate(10, 10), WebMercator::distanceForZoom(10, 3, 300), row.heading, 0},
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
        QElapsedTimer waited;
        waited.start();
        while (map->isCameraMoving() && waited.elapsed() < 3000) {
            QSignalSpy spy(window.get(), &QQuickWindow::frameSwapped);
            spy.wait(200);
        }
        ASSERT_FALSE(map->isCameraMoving());
        const QImage rest = frame();
        EXPECT_EQ(rest != moving, row.restChangesPixels);
    }
}
