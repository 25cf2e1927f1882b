// Map arithmetic: zoom and distance, regions, projection with heading and margins, tiles,
// geodesics and the animated move, with the boundary and bad-input rows.
#include "CameraMotion.h"
#include "MapType.h"
#include "WebMercator.h"

#include <gtest/gtest.h>

#include <QSet>

#include <cmath>
#include <limits>

using namespace WebMercator;

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
}

// Wrapped longitudes lie in the half-open range [-180, 180), so the antimeridian has one value:
// 180 and 540 both come out as -180.
TEST(WebMercator, WrapsLongitudesAndClampsLatitudes)
{
    struct Row { double in; double wrapped; };
    const Row rows[] = {{0, 0}, {179.5, 179.5}, {180, -180}, {-180, -180}, {540, -180},
                        {-190, 170}, {190, -170}, {-1e9, wrapLongitude(-1e9)}, {360, 0}, {-360, 0}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.in);
        const double w = wrapLongitude(r.in);
        EXPECT_NEAR(w, r.wrapped, 1e-6);
        EXPECT_GE(w, -180.0);
        EXPECT_LT(w, 180.0);
    }
    EXPECT_TRUE(std::isnan(wrapLongitude(kNaN)));
    EXPECT_TRUE(std::isnan(wrapLongitude(kInf)));
    EXPECT_DOUBLE_EQ(clampLatitude(90), kMaxLatitude);
    EXPECT_DOUBLE_EQ(clampLatitude(-1e9), -kMaxLatitude);
    EXPECT_DOUBLE_EQ(clampLatitude(52.5), 52.5);
    EXPECT_NEAR(unitY(kMaxLatitude), 0.0, 1e-9);
    EXPECT_NEAR(unitY(-kMaxLatitude), 1.0, 1e-9);
    // Exactly 180 keeps the right edge of the world, 1.0, although wrapLongitude would turn it
    // into -180 and so into 0. Further out the value is wrapped: 540 becomes -180 and lands on 0.
    EXPECT_DOUBLE_EQ(unitX(180), 1.0);
    EXPECT_DOUBLE_EQ(unitX(-180), 0.0);
    EXPECT_NEAR(unitX(540), 0.0, 1e-12);
}

TEST(WebMercator, ZoomAndDistanceReadBack)
{
    struct Row { double lat; double zoom; double height; };
    const Row rows[] = {{0, 5, 844}, {52.52, 5, 844}, {-33.9, 0, 200}, {70, 20, 820}, {52.52, 11.3, 1}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.zoom);
        const double d = distanceForZoom(r.lat, r.zoom, r.height);
        EXPECT_GT(d, 0.0);
        EXPECT_NEAR(zoomForDistance(r.lat, d, r.height), r.zoom, 1e-9);
    }
    // The storm-camera formula at zoom 5 over the equator in an 844-point view.
    const double d5 = std::cos(0.0) * 156543.03392 / 32.0 * 844.0 / 0.5358983848622454;
    // Compares with a figure worked out apart from the two functions, since an error shared by
    // both would survive the round trip above. Five halvings take 156543.03392 metres per point to
    // about 4892, which gives some 7.7 million metres.
    EXPECT_NEAR(distanceForZoom(0, 5, 844), d5, 1e-6);
    EXPECT_NEAR(zoomForDistance(0, d5, 844), 5.0, 1e-12);
    EXPECT_NEAR(metersPerPoint(0, 0), 156543.03392, 1e-9);
    for (double bad : {0.0, -5.0, kNaN, kInf})
        EXPECT_TRUE(std::isnan(zoomForDistance(10, bad, 844))) << bad;
}

// Width and height each allow a zoom of their own, and the smaller must win or part of the region
// would be cut off.
TEST(WebMercator, ZoomToFitARegion)
{
    const CoordinateRegion berlin = CoordinateRegion::around(52.52, 13.405, 8.5, 8.5);
    const auto zoom = zoomToFit(berlin, QSizeF(390, 844));
    ASSERT_TRUE(zoom.has_value());
    // Width limits: 8.5° of 360° must fit 390 points.
    EXPECT_NEAR(*zoom, std::log2(390.0 / (256.0 * 8.5 / 360.0)), 1e-9);
    MapViewport view{berlin.center, *zoom, 0.0, QSizeF(390, 844), {}};
    const CoordinateRegion shown = view.visibleRegion();
    EXPECT_NEAR(shown.span.longitudeDelta, 8.5, 1e-9);
    EXPECT_GE(shown.span.latitudeDelta, 8.5);
    EXPECT_NEAR(shown.center.latitude(), 52.52, 1e-9);

    // A wide view is limited by the latitude span, measured in mercator.
    const auto wide = zoomToFit(berlin, QSizeF(1180, 300));
    ASSERT_TRUE(wide.has_value());
    // A degree of latitude grows taller in mercator away from the equator, so the span is a
    // difference of unitY values and not 8.5 / 360. The result is about 4.9, against 7.6 for the
    // width.
    const double dy = unitY(52.52 - 4.25) - unitY(52.52 + 4.25);
    EXPECT_NEAR(*wide, std::log2(300.0 / (256.0 * dy)), 1e-9);

    struct Bad { CoordinateRegion region; QSizeF size; };
    const Bad bad[] = {
        {CoordinateRegion::around(kNaN, 0, 1, 1), QSizeF(100, 100)},
        {CoordinateRegion::around(0, 0, kNaN, 1), QSizeF(100, 100)},
        {CoordinateRegion::around(0, 0, -1, 1), QSizeF(100, 100)},
        {CoordinateRegion::around(0, 0, 1, kInf), QSizeF(100, 100)},
        {CoordinateRegion::around(0, 0, 1, 1), QSizeF(0, 100)},
    };
    for (const Bad &b : bad)
        EXPECT_FALSE(zoomToFit(b.region, b.size).has_value());
    // A region without extent fits at any zoom, so the upper limit is returned. The whole world in
    // 100 points would need log2(100 / 256) ≈ -1.36 and is raised to the lower limit.
    EXPECT_DOUBLE_EQ(*zoomToFit(CoordinateRegion::around(0, 0, 0, 0), QSizeF(100, 100)), kMaxZoom);
    EXPECT_DOUBLE_EQ(*zoomToFit(CoordinateRegion::around(0, 0, 180, 360), QSizeF(100, 100)), kMinZoom);
}

TEST(WebMercator, ProjectionWithHeadingAndBottomMargin)
{
    MapViewport view{QGeoCoordinate(52.52, 13.405), 6.0, 90.0, QSizeF(390, 844), QMarginsF(0, 0, 0, 200)};
    // The margin shortens the usable height to 844 - 200 = 644, so the centre coordinate is drawn
    // at y = 322 and not at 422.
    const QPointF anchor = view.anchor();
    EXPECT_EQ(anchor, QPointF(195, 322));
    EXPECT_NEAR((view.toScreen(view.center) - anchor).manhattanLength(), 0.0, 1e-9);
    // Heading 90: the top of the screen faces east, so a place to the east lies above.
    const QPointF east = view.toScreen(QGeoCoordinate(52.52, 15.0));
    EXPECT_NEAR(east.x(), anchor.x(), 1e-6);
    EXPECT_LT(east.y(), anchor.y());
    const QPointF north = view.toScreen(QGeoCoordinate(54.0, 13.405));
    EXPECT_LT(north.x(), anchor.x());
    EXPECT_NEAR(north.y(), anchor.y(), 1e-6);
    // Round trip through points all over the view.
    for (const QPointF p : {QPointF(0, 0), QPointF(390, 844), QPointF(100, 700), anchor}) {
        const QGeoCoordinate c = view.toCoordinate(p);
        const QPointF back = view.toScreen(c);
        EXPECT_NEAR(back.x(), p.x(), 1e-6);
        EXPECT_NEAR(back.y(), p.y(), 1e-6);
    }
}

TEST(WebMercator, ProjectionTakesTheWorldCopyNearestTheCentre)
{
    MapViewport view{QGeoCoordinate(0, 179.0), 3.0, 0.0, QSizeF(400, 400), {}};
    // The world is 256 × 2^3 = 2048 points wide here, so 2° of longitude is about 11 points and
    // the place belongs near x = 211. Subtracting the raw longitudes would put it some 2037 points
    // to the left.
    const QPointF west = view.toScreen(QGeoCoordinate(0, -179.0));
    EXPECT_GT(west.x(), 200.0); // just east of the centre, not a world away
    EXPECT_LT(west.x(), 200.0 + view.worldSize() / 2.0);
    // The point lies 199 points right of the centre, about 35°, which carries 179 past the
    // antimeridian to roughly -146.
    const QGeoCoordinate across = view.toCoordinate(QPointF(399, 200));
    EXPECT_LT(across.longitude(), 0.0);
    EXPECT_GE(across.longitude(), -180.0);
}

TEST(WebMercator, TilesForAView)
{
    MapViewport view{QGeoCoordinate(0, 0), 2.0, 0.0, QSizeF(256, 256), {}};
    // At level 2 the world has 4 × 4 tiles in 1024 points. The view covers 384 to 640 on both axes
    // and so touches tiles 1 and 2 of each.
    const QList<TileSlot> tiles = view.tileSlots(2);
    const QList<TilePath> paths = distinctPaths(tiles);
    QSet<TilePath> expected{{1, 1, 2}, {2, 1, 2}, {1, 2, 2}, {2, 2, 2}};
    EXPECT_EQ(QSet<TilePath>(paths.begin(), paths.end()), expected);

    // Across the antimeridian, columns wrap.
    MapViewport edge{QGeoCoordinate(0, 180.0), 3.0, 0.0, QSizeF(256, 256), {}};
    // The view reaches half a tile to both sides of the seam, so it needs the last column, 7, and
    // the one after it, which must be asked for as 0.
    QSet<qint64> columns;
    for (const TilePath &p : distinctPaths(edge.tileSlots(3))) {
        columns.insert(p.x);
        EXPECT_GE(p.x, 0);
        EXPECT_LT(p.x, 8);
    }
    EXPECT_EQ(columns, (QSet<qint64>{7, 0}));

    // A wide window at zoom 0 shows the one tile several times but asks for it once.
    MapViewport wide{QGeoCoordinate(0, 0), 0.0, 0.0, QSizeF(1180, 820), {}};
    // Slots are places on the screen and paths are tiles to load: a world 256 points wide repeats
    // across 1180 points, yet all the slots share one path.
    const QList<TileSlot> wideTiles = wide.tileSlots(0);
    EXPECT_GT(wideTiles.size(), 1);
    EXPECT_EQ(distinctPaths(wideTiles), (QList<TilePath>{{0, 0, 0}}));

    // No rows outside the world; the centre tile comes first.
    MapViewport north{QGeoCoordinate(85.0, 10.0), 4.0, 0.0, QSizeF(1180, 820), {}};
    const QList<TileSlot> northTiles = north.tileSlots(4);
    // Latitude 85 lies close to the top of row 0, so nearly half of this view is above the world.
    // Rows, unlike columns, do not wrap and have to be left out.
    for (const TileSlot &s : northTiles) {
        EXPECT_GE(s.path.y, 0);
        EXPECT_LT(s.path.y, 16);
    }
    EXPECT_EQ(northTiles.first().path.y, 0);

    // Rotated views cover their corners.
    MapViewport turned{QGeoCoordinate(0, 0), 2.0, 45.0, QSizeF(256, 256), {}};
    EXPECT_GE(distinctPaths(turned.tileSlots(2)).size(), 4);

    // Bad input asks nothing; deep levels stay in 64 bits.
    { const MapViewport none{QGeoCoordinate(), 2, 0, QSizeF(256, 256), {}}; EXPECT_TRUE(none.tileSlots(2).isEmpty()); }
    EXPECT_TRUE(view.tileSlots(-1).isEmpty());
    EXPECT_TRUE(view.tileSlots(kMaxTileLevel + 1).isEmpty());
    MapViewport deep{QGeoCoordinate(-33.9, 151.2), 30.0, 0.0, QSizeF(256, 256), {}};
    // At zoom 30 the world is 2^38 points wide, more than 32 bits can count, while valid columns
    // still end at 2^30 - 1.
    for (const TileSlot &s : deep.tileSlots(30)) {
        EXPECT_GE(s.path.x, 0);
        EXPECT_LT(s.path.x, qint64(1) << 30);
    }
}

TEST(WebMercator, GeodesicPaths)
{
    // Along a parallel the great circle bows towards the pole.
    const QList<QGeoCoordinate> north = geodesicPath(QGeoCoordinate(10, 0), QGeoCoordinate(10, 90));
    ASSERT_GT(north.size(), 10);
    // The vertex of that circle lies at atan(tan 10° / cos 45°) ≈ 14.0°.
    EXPECT_NEAR(north.at(north.size() / 2).latitude(), 14.0, 0.05);
    EXPECT_EQ(north.first(), QGeoCoordinate(10, 0));
    EXPECT_NEAR(north.last().longitude(), 90.0, 1e-9);
    const QList<QGeoCoordinate> south = geodesicPath(QGeoCoordinate(-10, 0), QGeoCoordinate(-10, 90));
    EXPECT_NEAR(south.at(south.size() / 2).latitude(), -14.0, 0.05);

    // Equal and antipodal ends give the straight pair, never NaN.
    EXPECT_EQ(geodesicPath(QGeoCoordinate(5, 5), QGeoCoordinate(5, 5)).size(), 2);
    const auto antipodal = geodesicPath(QGeoCoordinate(0, 0), QGeoCoordinate(0, 180));
    EXPECT_EQ(antipodal.size(), 2);
    for (const QGeoCoordinate &c : antipodal)
        EXPECT_FALSE(std::isnan(c.latitude()) || std::isnan(c.longitude()));

    // Over the antimeridian the longitudes run on; an end at exactly 180 keeps its side.
    const auto over = geodesicPath(QGeoCoordinate(20, 170), QGeoCoordinate(22, -170));
    // A jump from 180 to -180 would draw a line round the whole world. Steps below 5° rule that
    // out, and the end at -170 is therefore reported as 190.
    double previous = over.first().longitude();
    for (const QGeoCoordinate &c : over) {
        EXPECT_LT(std::abs(c.longitude() - previous), 5.0);
        previous = c.longitude();
    }
    EXPECT_NEAR(over.last().longitude(), 190.0, 1e-9);
    EXPECT_DOUBLE_EQ(geodesicPath(QGeoCoordinate(20, 170), QGeoCoordinate(21, 180)).last().longitude(), 180.0);
    EXPECT_DOUBLE_EQ(geodesicPath(QGeoCoordinate(21, -180), QGeoCoordinate(22, -170)).first().longitude(), -180.0);
}

TEST(CameraMotion, EasesOutTheShorterWayAcrossTheAntimeridian)
{
    // The move starts at time 100 and reaches its end at 100.35. The centre can go 2° over the
    // antimeridian or 358° back, the heading 10° down or 350° up.
    CameraMotion m{QGeoCoordinate(10, 179), 4, 0, QGeoCoordinate(10, -179), 4, 350, 100.0};
    EXPECT_DOUBLE_EQ(m.progress(100.0), 0.0);
    EXPECT_DOUBLE_EQ(m.progress(100.35), 1.0);
    EXPECT_GT(m.progress(100.175), 0.5); // ease-out: past half way at half time
    // The range check in the loop would also accept a camera that never leaves 179, so a sample on
    // the far side is required too.
    bool crossed = false;
    for (int i = 0; i <= 35; ++i) {
        const double lon = m.centerAt(100.0 + i * 0.01).longitude();
        EXPECT_TRUE(lon >= 179.0 || lon <= -179.0) << lon;
        crossed = crossed || lon < 0;
    }
    EXPECT_TRUE(crossed);
    EXPECT_NEAR(m.centerAt(101).longitude(), -179.0, 1e-9);
    EXPECT_NEAR(m.headingAt(100.35), 350.0, 1e-9);
    EXPECT_GT(m.headingAt(100.1), 350.0); // 0 → 350 turns west, through 359
    EXPECT_TRUE(m.finished(100.35));
    EXPECT_FALSE(m.finished(100.2));
}

TEST(MapType, StoredIntegers)
{
    struct Row { qint64 stored; MapType type; bool imagery; };
    // Besides 0 and 1, every number in the table, the unknown -1 and 99 included, reads as Hybrid.
    const Row rows[] = {{0, MapType::Standard, false}, {1, MapType::Satellite, true},
                        {2, MapType::Hybrid, true}, {3, MapType::Hybrid, true},
                        {4, MapType::Hybrid, true}, {-1, MapType::Hybrid, true}, {99, MapType::Hybrid, true}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.stored);
        EXPECT_EQ(mapTypeFromStored(r.stored), r.type);
        EXPECT_EQ(isImageryMapType(mapTypeFromStored(r.stored)), r.imagery);
    }
    // The enumerator keeps its value 4 even though a stored 4 is read as Hybrid.
    EXPECT_EQ(int(MapType::HybridFlyover), 4);
    EXPECT_EQ(baseMapStyle(MapType::Standard, MapColorScheme::Dark), QStringLiteral("dark"));
    EXPECT_EQ(baseMapStyle(MapType::Standard, MapColorScheme::Light), QStringLiteral("light"));
    EXPECT_EQ(baseMapStyle(MapType::HybridFlyover, MapColorScheme::Dark), QStringLiteral("satellite"));
}
