// Renderers: alpha clamping and notification, shape styles.
#include "OverlayRenderers.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <limits>

namespace {

// Checks that renderers mend out-of-range and non-finite values and send a signal only when the
// stored value really changes. The overlay here answers each tile request at once with empty bytes
// and no error, which is enough to build a tile renderer without any source of tiles.
class NullOverlay : public TileOverlay
{
public:
    void loadTile(const TilePath &, TileResult result) override { result({}, std::nullopt); }
};

} // namespace

TEST(TileOverlayRenderer, AlphaIsClampedAndNotifiesOnChangeOnly)
{
    TileOverlayRenderer renderer(std::make_shared<NullOverlay>());
    QSignalSpy spy(&renderer, &OverlayRenderer::alphaChanged);
    EXPECT_DOUBLE_EQ(renderer.alpha(), 1.0);
    struct Row { double in; double out; int notified; };
    // The rows run in order on one renderer, so each starts from the alpha the row before left.
    // NaN follows a row that ended at 0.0 and must leave it there without a signal, while infinity
    // clamps to 1.0 and counts as a change.
    const Row rows[] = {{0.5, 0.5, 1}, {0.5, 0.5, 0}, {2.0, 1.0, 1}, {-1.0, 0.0, 1},
                        {std::numeric_limits<double>::quiet_NaN(), 0.0, 0},
                        {std::numeric_limits<double>::infinity(), 1.0, 1}, {0.0, 0.0, 1}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.in);
        // Emptied for each row, so that the count below holds this row's signals alone.
        spy.clear();
        renderer.setAlpha(r.in);
        EXPECT_DOUBLE_EQ(renderer.alpha(), r.out);
        EXPECT_EQ(spy.size(), r.notified);
    }
    EXPECT_NE(renderer.tileOverlay(), nullptr);
}

TEST(MapShapeRenderer, StyleChangesNotifyAndBadWidthsAreMended)
{
    auto line = MapPolyline::make({QGeoCoordinate(0, 0), QGeoCoordinate(1, 1)}, true);
    MapPolylineRenderer renderer(line);
    QSignalSpy spy(&renderer, &OverlayRenderer::styleChanged);
    renderer.setLineWidth(3);
    // The same width again is no change, hence one signal for two calls.
    renderer.setLineWidth(3);
    EXPECT_EQ(spy.size(), 1);
    // Only the NaN entry is dropped; the finite lengths stay in their order.
    renderer.setLineDashPattern({8, 6, std::numeric_limits<double>::quiet_NaN()});
    EXPECT_EQ(renderer.style().lineDashPattern, (QList<double>{8, 6}));
    // A width that is not a number ends up as 0, not as the 3 set before.
    renderer.setLineWidth(std::numeric_limits<double>::quiet_NaN());
    EXPECT_DOUBLE_EQ(renderer.style().lineWidth, 0.0);
    EXPECT_TRUE(renderer.polyline()->isGeodesic());
    EXPECT_EQ(renderer.style().lineCap, Qt::RoundCap);

    auto cone = MapPolygon::make({QGeoCoordinate(0, 0), QGeoCoordinate(0, 1), QGeoCoordinate(1, 1)},
                                 {{QGeoCoordinate(0.2, 0.5), QGeoCoordinate(0.2, 0.7), QGeoCoordinate(0.4, 0.7)}});
    MapPolygonRenderer polygonRenderer(cone);
    polygonRenderer.setFillColor(QColor(255, 0, 0, 46));
    EXPECT_EQ(polygonRenderer.style().fillColor.alpha(), 46);
    EXPECT_EQ(polygonRenderer.polygon()->interiorPolygons().size(), 1);
}
