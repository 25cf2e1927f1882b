// Many tile layers, one shown at a time (as radar frames are): the hidden ones that wait while the
// camera moves keep their last plan, and the cache holds more than its bound because every
// layer's view is pinned. Shown again, a layer draws the view the camera is in; a tile that left
// the store is drawn from its new answer, never from what was drawn before.
#include "FakeTileOverlay.h"
#include "MapTestSupport.h"

#include <QSet>

namespace {

constexpr int kLayers = 20;
constexpr int kZoom = 6;

MapCamera cameraAt(const QGeoCoordinate &centre)
{
    return MapCamera{centre, WebMercator::distanceForZoom(centre.latitude(), kZoom, 820), 0, 0};
}

QSet<TilePath> pathsOf(const QList<FakeTileOverlay::Call> &calls)
{
    QSet<TilePath> paths;
    for (const auto &call : calls)
        paths.insert(call.path);
    return paths;
}

class HiddenLayers : public MapFixture
{
protected:
    void SetUp() override
    {
        MapFixture::SetUp();
        map->setBaseMapSource(std::nullopt);
        resize(1180, 820);
        for (int i = 0; i < kLayers; ++i) {
            overlays.push_back(std::make_shared<FakeTileOverlay>(QColor::fromHsv(i * 11, 220, 230)));
            map->addOverlay(overlays.back());
            map->setTilesWaitWhileMoving(overlays.back(), true);
            map->rendererForOverlay(overlays.back())->setAlpha(i == 0 ? 1.0 : 0.0);
        }
    }

    void rest()
    {
        settle();
        waitUntilResting();
        settle();
    }

    void show(int index)
    {
        for (int i = 0; i < kLayers; ++i)
            map->rendererForOverlay(overlays[size_t(i)])->setAlpha(i == index ? 1.0 : 0.0);
    }

    QSet<TilePath> viewPaths() const
    {
        const auto paths = WebMercator::distinctPaths(map->viewport().tileSlots(kZoom));
        return QSet<TilePath>(paths.begin(), paths.end());
    }

    /** Points spread over the view, each well inside one tile, with the tile under it. */
    QList<std::pair<QPoint, TilePath>> samples() const
    {
        QList<std::pair<QPoint, TilePath>> out;
        for (int gy = 1; gy <= 4; ++gy) {
            for (int gx = 1; gx <= 3; ++gx) {
                const QPoint p(int(map->width() * gx / 4), int(map->height() * gy / 5));
                const QGeoCoordinate c = map->coordinateForPoint(p);
                const double ux = WebMercator::unitX(c.longitude()) * 64, uy = WebMercator::unitY(c.latitude()) * 64;
                const double fx = ux - std::floor(ux), fy = uy - std::floor(uy);
                if (fx < 0.03 || fx > 0.97 || fy < 0.03 || fy > 0.97)
                    continue; // too near a tile's edge
                out.append({p, TilePath{qint64(std::floor(ux)), qint64(std::floor(uy)), kZoom}});
            }
        }
        return out;
    }

    /** Every sample shows `overlay`'s tile of the present view. */
    void expectShows(const QImage &image, const FakeTileOverlay &overlay, const QString &what) const
    {
        const auto points = samples();
        ASSERT_GE(points.size(), 6);
        for (const auto &[p, path] : points) {
            EXPECT_LT(colourDistance(image.pixelColor(p), overlay.colourFor(path)), 8)
                << qPrintable(what) << " at " << p.x() << "," << p.y() << ": " << qPrintable(image.pixelColor(p).name());
        }
    }

    std::vector<std::shared_ptr<FakeTileOverlay>> overlays;
    const MapCamera home = cameraAt(QGeoCoordinate(20, 20));
    const MapCamera away = cameraAt(QGeoCoordinate(24, 62)); // no tile of home's view in it
};

} // namespace

TEST_F(HiddenLayers, AHiddenLayerShownAgainDrawsTheViewTheCameraIsIn)
{
    struct Row
    {
        const char *name;
        int shownAtStep; // of the flight; -1: once the camera rests
        int shown;
    };
    const Row rows[] = {
        {"shown while the camera moves", 3, 7},
        {"shown in the flight's last step", 1000, 19},
        {"shown once the camera rests", -1, 17},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        map->setCamera(home, false);
        show(0);
        rest();
        ASSERT_GT(map->cachedTileCount(), GeoMap::kTileCacheLimit); // every layer's view is pinned
        expectShows(frame(), *overlays[0], QStringLiteral("home"));

        std::vector<int> asked;
        for (const auto &overlay : overlays)
            asked.push_back(overlay->callCount());
        map->setCamera(away, true);
        ASSERT_TRUE(map->isAnimating());
        int step = 0;
        while (map->isAnimating() && step < 200) {
            clock->advance(0.05);
            ++step;
            if (step == row.shownAtStep)
                show(row.shown);
            frame();
        }
        ASSERT_FALSE(map->isAnimating());
        if (row.shownAtStep >= 1000) {
            // The camera has stopped but is not taken as resting yet.
            ASSERT_TRUE(map->isCameraMoving());
            show(row.shown);
            frame();
        }
        // The hidden layers asked for nothing in flight.
        for (int i = 0; i < kLayers; ++i) {
            if (i != 0 && i != row.shown)
                EXPECT_EQ(overlays[size_t(i)]->callCount(), asked[size_t(i)]) << "layer " << i;
        }
        if (row.shownAtStep < 0)
            show(row.shown);
        rest();
        const QImage image = frame();
        save(image, QStringLiteral("hidden-layer-%1.png").arg(row.shown));
        expectShows(image, *overlays[size_t(row.shown)], QStringLiteral("away"));
        // Once the camera rests, each layer that waited asks for the tiles of the new view, once.
        const QSet<TilePath> view = viewPaths();
        for (int i = 1; i < kLayers; ++i) {
            if (i == row.shown)
                continue;
            const QList<FakeTileOverlay::Call> calls = overlays[size_t(i)]->calls().mid(asked[size_t(i)]);
            EXPECT_EQ(pathsOf(calls), view) << "layer " << i;
            EXPECT_EQ(calls.size(), view.size()) << "layer " << i;
        }
        // Over its bound, the cache keeps exactly the tiles of every layer's view.
        EXPECT_EQ(map->cachedTileCount(), kLayers * int(view.size()));
    }
}

TEST_F(HiddenLayers, ATileThatLeftTheStoreIsDrawnFromItsNewAnswer)
{
    struct Row
    {
        const char *name;
        bool flies; // back home in an animated move, drawing its frames
        int shown;  // the layer shown on the way back
    };
    const Row rows[] = {
        {"jumps back", false, 0},
        {"flies back", true, 0},
        {"flies back showing a hidden layer", true, 12},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        map->setCamera(home, false);
        show(0);
        rest();
        // Far away, every layer plans the new view: the tiles of home, unpinned, leave the store.
        map->setCamera(away, false);
        rest();
        EXPECT_EQ(map->cachedTileCount(), kLayers * int(viewPaths().size()));

        // The layer's tiles come back in other colours.
        auto &overlay = *overlays[size_t(row.shown)];
        const QColor colour = QColor::fromHsv((row.shown * 11 + 180) % 360, 200, 120);
        overlay.setColour(colour);
        const int before = overlay.callCount();
        show(row.shown);
        if (row.flies) {
            map->setCamera(home, true);
            for (int step = 0; map->isAnimating() && step < 200; ++step) {
                clock->advance(0.05);
                frame();
            }
        } else {
            map->setCamera(home, false);
        }
        rest();
        const QImage image = frame();
        expectShows(image, overlay, QStringLiteral("home again"));
        EXPECT_TRUE(pathsOf(overlay.calls().mid(before)).contains(viewPaths()));
        // Restore the colour for the next row: the tiles of home are asked again in it.
        overlay.setColour(QColor::fromHsv(row.shown * 11, 220, 230));
        map->setCamera(away, false);
        rest();
    }
}
