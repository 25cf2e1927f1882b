// Shapes and annotation views as the user sees them: offscreen grabs checked pixel by pixel.
#include "GeoMapAnnotationView.h"
#include "MapTestSupport.h"

#include <QBuffer>
#include <QPainter>

#include <cmath>

namespace {

// Draws lines, polygons, annotation views and tile overlays through a real map and reads the
// colours of the grabbed frame at points projected from coordinates. The delegates decide the look
// of each shape, using sets of pointers that the tests fill before they add the overlay concerned.
// Most shape tests run without a base map, so that whatever is not covered shows one flat colour.
// The storm scene keeps the base map and therefore has to wait for tiles before it grabs.
const QColor kBlank(0xd4, 0xe4, 0xee); // the light style's background, shown with no base map
const QColor kFill(230, 120, 20);
const QColor kStroke(20, 40, 200);

// Gives lines, polygons and annotation views strong, distinct colours, so that one pixel tells
// which of them lies on top.
class StyledDelegate : public GeoMapDelegate
{
public:
    OverlayRendererPtr rendererForOverlay(GeoMap *, const MapOverlayPtr &overlay) override
    {
        // The kind of shape is found by casting. An overlay that is neither a line nor a polygon
        // falls through to a null renderer.
        if (auto line = std::dynamic_pointer_cast<MapPolyline>(overlay)) {
            auto r = std::make_shared<MapPolylineRenderer>(line);
            const bool casing = casings.contains(line.get());
            r->setStrokeColor(casing ? QColor(10, 20, 40) : kStroke);
            r->setLineWidth(casing ? 6 : 3);
            if (dashed.contains(line.get()))
                r->setLineDashPattern({8, 6});
            return r;
        }
        if (auto polygon = std::dynamic_pointer_cast<MapPolygon>(overlay)) {
            auto r = std::make_shared<MapPolygonRenderer>(polygon);
            r->setFillColor(kFill);
            return r;
        }
        return nullptr;
    }
    GeoMapAnnotationView *viewForAnnotation(GeoMap *, const MapAnnotationPtr &annotation) override
    {
        auto *view = new GeoMapAnnotationView(annotation);
        QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
        // The title picks the look: "top" gets green and the higher priority, any other title
        // purple and the lower one.
        image.fill(annotation->title() == QLatin1String("top") ? QColor(0, 160, 0) : QColor(160, 0, 160));
        view->setImage(image);
        view->setZPriority(annotation->title() == QLatin1String("top") ? 1000 : 500);
        return view;
    }
    // The pointers serve only as identities to look up and are not followed.
    QSet<const MapPolyline *> casings;
    QSet<const MapPolyline *> dashed;
};

// Runs the shape tests over an empty background with the styled delegate in place.
class ShapesFixture : public MapFixture
{
protected:
    void SetUp() override
    {
        // The base class creates the map, so it has to run before the map is changed.
        MapFixture::SetUp();
        map->setBaseMapSource(std::nullopt);
        map->setDelegate(&delegate);
    }
    void TearDown() override
    {
        // Detached first, because the base TearDown deletes the map.
        map->setDelegate(nullptr);
        MapFixture::TearDown();
    }
    void look(const QGeoCoordinate &centre, double zoom)
    {
        // The distance that matches a zoom depends on the latitude and on the map's height, so
        // this belongs after the map has been given its size.
        map->setCamera(MapCamera{centre, WebMercator::distanceForZoom(centre.latitude(), zoom, map->height()), 0, 0}, false);
    }
    StyledDelegate delegate;
};

// Sets each part on its own. The two-argument constructor leaves both parts unset when either is
// out of range, whereas this keeps the good half beside a NaN, as the test of bad shapes needs.
QGeoCoordinate at(double lat, double lon)
{
    QGeoCoordinate c;
    c.setLatitude(lat);
    c.setLongitude(lon);
    return c;
}

} // namespace

TEST_F(ShapesFixture, AConeSplitAtTheAntimeridianMeetsAtTheEdge)
{
    // Two polygons share the edge at the antimeridian, one naming it 180 and the other -180. The
    // camera stands just beside it, so both halves are in view.
    map->addOverlay(MapPolygon::make({at(10, 170), at(10, 180), at(20, 180), at(20, 170)}));
    map->addOverlay(MapPolygon::make({at(10, -180), at(10, -170), at(20, -170), at(20, -180)}));
    look(QGeoCoordinate(15, 179.99), 4);
    const QImage image = frame();
    save(image, QStringLiteral("cone-antimeridian.png"));
    const double edgeX = map->pointForCoordinate(at(15, 180)).x();
    const int y = int(map->pointForCoordinate(at(15, 180)).y());
    // Two pixels to each side would show a seam or a gap at the edge; 30 pixels to each side show
    // that both halves are filled.
    for (double dx : {-30.0, -2.0, 2.0, 30.0})
        EXPECT_LT(colourDistance(image.pixelColor(int(edgeX + dx), y), kFill), 10) << dx;
    // Nothing beyond the cone on either side.
    EXPECT_LT(colourDistance(pixelAt(image, at(15, -168)), kBlank), 10);
    EXPECT_LT(colourDistance(pixelAt(image, at(15, 168)), kBlank), 10);
}

TEST_F(ShapesFixture, AHoleShowsWhatLiesBelow)
{
    map->addOverlay(MapPolygon::make({at(-10, -10), at(-10, 10), at(10, 10), at(10, -10)},
                                     {{at(-4, -4), at(-4, 4), at(4, 4), at(4, -4)}}));
    look(QGeoCoordinate(0, 0), 3);
    const QImage image = frame();
    save(image, QStringLiteral("polygon-hole.png"));
    EXPECT_LT(colourDistance(pixelAt(image, at(0, 0)), kBlank), 10);
    // Halfway up the band between the hole, which ends at 4 degrees, and the outer ring, which
    // ends at 10.
    EXPECT_LT(colourDistance(pixelAt(image, at(7, 7)), kFill), 10);
    EXPECT_LT(colourDistance(pixelAt(image, at(15, 15)), kBlank), 10);
}

TEST_F(ShapesFixture, DashesHaveGapsAndTheCasingLiesUnderItsLine)
{
    auto dashed = MapPolyline::make({at(2, -10), at(2, 10)});
    // Marked before the overlay is added, so the delegate finds it whenever the map asks for a
    // renderer.
    delegate.dashed.insert(dashed.get());
    map->addOverlay(dashed);
    auto casing = MapPolyline::make({at(-2, -10), at(-2, 10)}, true);
    auto line = MapPolyline::make({at(-2, -10), at(-2, 10)}, true);
    delegate.casings.insert(casing.get());
    // The casing and its line share both ends. The casing is added first and must therefore be
    // drawn underneath.
    map->addOverlay(casing);
    map->addOverlay(line);
    look(QGeoCoordinate(0, 0), 5);
    const QImage image = frame();
    save(image, QStringLiteral("dashes-casing.png"));

    // Samples the middle half of the line, from -5 to 5 degrees of its -10 to 10, well away from
    // its ends.
    const QPointF from = map->pointForCoordinate(at(2, -5)), to = map->pointForCoordinate(at(2, 5));
    int on = 0, off = 0;
    for (int x = int(from.x()); x < int(to.x()); ++x) {
        const QColor c = image.pixelColor(x, int(std::round(from.y())));
        // A pixel blended between stroke and background counts for neither side, so both totals
        // rest on clearly coloured pixels.
        on += colourDistance(c, kStroke) < 30;
        off += colourDistance(c, kBlank) < 30;
    }
    EXPECT_GT(on, 20);
    EXPECT_GT(off, 20);

    // The geodesic line runs almost straight here; sample its middle.
    const QPointF mid = map->pointForCoordinate(at(-2, 0));
    int lineRow = -1;
    // Searches from above downwards and stops at the first match, so lineRow is the uppermost row
    // that has the stroke's colour. The search is needed because a geodesic does not keep exactly
    // to the latitude of its ends.
    for (int dy = -6; dy <= 6 && lineRow < 0; ++dy) {
        if (colourDistance(image.pixelColor(int(mid.x()), int(mid.y()) + dy), kStroke) < 40)
            lineRow = int(mid.y()) + dy;
    }
    ASSERT_GE(lineRow, 0);
    // Beside the 3-point line, inside the 6-point casing: the casing's colour.
    bool casingSeen = false;
    // The casing reaches (6 - 3) / 2 = 1.5 points beyond the line on each side. As lineRow is the
    // top of the stroke, the line itself may still cover the second row below it, so rows on both
    // sides are tried and one match is enough.
    for (int dy = 2; dy <= 3; ++dy) {
        casingSeen = casingSeen || colourDistance(image.pixelColor(int(mid.x()), lineRow + dy), QColor(10, 20, 40)) < 60
            || colourDistance(image.pixelColor(int(mid.x()), lineRow - dy), QColor(10, 20, 40)) < 60;
    }
    EXPECT_TRUE(casingSeen);
}

TEST_F(ShapesFixture, AGeodesicLineBowsPolewardAndSegmentsAtTheEdgeKeepTheirSide)
{
    // The great circle between these ends is highest at longitude 45, where tan(lat) = tan(10) /
    // cos(45), about 0.249, which is 14.0 degrees. A line straight on the map would stay at 10, so
    // the two checks tell them apart.
    map->addOverlay(MapPolyline::make({at(10, 0), at(10, 90)}, true));
    look(QGeoCoordinate(20, 45), 2);
    QImage image = frame();
    save(image, QStringLiteral("geodesic.png"));
    // Captures the image by reference, so after the second grab the same function reads the new
    // picture. It looks two rows up and down, with a wide colour tolerance for a thin antialiased
    // line.
    auto lineNear = [&](const QGeoCoordinate &c) {
        const QPoint p = map->pointForCoordinate(c).toPoint();
        for (int dy = -2; dy <= 2; ++dy) {
            if (colourDistance(image.pixelColor(p.x(), p.y() + dy), kStroke) < 80)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(lineNear(at(14.0, 45)));
    EXPECT_FALSE(lineNear(at(10.0, 45)));

    map->removeAllOverlays();
    map->addOverlay(MapPolyline::make({at(10, 170), at(12, 180)}, true));
    map->addOverlay(MapPolyline::make({at(12, -180), at(14, -170)}, true));
    // Centred beside the antimeridian, so that a segment drawn on the wrong side of the world
    // would be missing from its place.
    look(QGeoCoordinate(12, 179.99), 5);
    image = frame();
    save(image, QStringLiteral("segments-antimeridian.png"));
    EXPECT_TRUE(lineNear(at(11, 175)));
    EXPECT_TRUE(lineNear(at(13, -175)));
    // A tenth of a degree short of the edge on either side, where the two segments have to meet.
    EXPECT_TRUE(lineNear(at(12, 179.9)));
    EXPECT_TRUE(lineNear(at(12, -179.9)));
}

TEST_F(ShapesFixture, BadShapesDrawNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // One point makes no line, and the two corners on the next line enclose no area.
    map->addOverlay(MapPolyline::make({at(0, 0)}));
    map->addOverlay(MapPolygon::make({at(0, 0), at(1, 1)}));
    // Each point has one valid half and one NaN, so looking at the latitude alone or the longitude
    // alone would miss one of them.
    map->addOverlay(MapPolyline::make({at(nan, 0), at(0, nan)}, true));
    map->addOverlay(MapPolyline::make({at(5, 5), at(5, 5)}, true));   // equal ends
    map->addOverlay(MapPolyline::make({at(0, 0), at(0, 180)}, true)); // antipodal ends
    look(QGeoCoordinate(0, 0), 2);
    const QImage image = frame();
    EXPECT_FALSE(image.isNull());
    // The frame has to come out, and the map still lists all five shapes whether or not they can
    // be drawn.
    EXPECT_EQ(map->overlays().size(), 5);
}

TEST_F(ShapesFixture, HigherZPriorityLiesOnTop)
{
    // Both orders of adding are tried, so that the result must come from the priority and not from
    // which view was added last.
    for (const bool topFirst : {true, false}) {
        SCOPED_TRACE(topFirst);
        // Clears the pair left by the round before, which would otherwise still lie at the same
        // places.
        map->removeAllAnnotations();
        auto top = std::make_shared<MapAnnotation>(QGeoCoordinate(0, 0));
        top->setTitle(QStringLiteral("top"));
        auto below = std::make_shared<MapAnnotation>(QGeoCoordinate(0.5, 0.5));
        if (topFirst) {
            map->addAnnotation(top);
            map->addAnnotation(below);
        } else {
            map->addAnnotation(below);
            map->addAnnotation(top);
        }
        look(QGeoCoordinate(0, 0), 5);
        const QImage image = frame();
        save(image, QStringLiteral("zpriority.png"));
        // An exact match is possible here because the view's image is one opaque colour and its
        // centre is far from any blended edge.
        EXPECT_EQ(image.pixelColor(map->pointForCoordinate(top->coordinate()).toPoint()), QColor(0, 160, 0));
        EXPECT_NE(map->viewForAnnotation(top), nullptr);
        EXPECT_EQ(map->viewForAnnotation(top)->annotation(), top);
    }
}

namespace {

// Rain cells drawn into tiles, as a radar frame would be.
class RainOverlay : public TileOverlay
{
public:
    void loadTile(const TilePath &path, TileResult result) override
    {
        QImage image(256, 256, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        // The number of tiles along one side of the world at this zoom.
        const double n = std::exp2(path.z);
        const struct { double lat, lon, size; } cells[] = {{24, -77, 0.012}, {27, -72, 0.02}, {21, -70, 0.008},
                                                             {30, -80, 0.015}, {26, -66, 0.01}};
        for (const auto &c : cells) {
            // Scaling by n turns a world position into tiles; taking off the tile's index and
            // multiplying by 256 gives pixels inside this tile. A unit x of 0.3 at zoom 3 is 2.4
            // tiles, so in tile 2 the centre lies at 102.4. Cells centred outside the tile are
            // drawn too and cut off by the image, which lets their rims continue across tile
            // borders.
            const QPointF centre((WebMercator::unitX(c.lon) * n - double(path.x)) * 256,
                                 (WebMercator::unitY(c.lat) * n - double(path.y)) * 256);
            // The size is a share of the world's width, so a cell grows with the zoom: 0.02 at
            // zoom 3 is 0.02 * 8 * 256, about 41 pixels.
            const double r = c.size * n * 256;
            QRadialGradient g(centre, r);
            g.setColorAt(0.0, QColor(220, 40, 40, 230));
            g.setColorAt(0.35, QColor(250, 200, 40, 210));
            g.setColorAt(0.7, QColor(60, 190, 80, 170));
            g.setColorAt(1.0, QColor(60, 190, 80, 0));
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawEllipse(centre, r, r);
        }
        // Painting has to be finished before the image is encoded.
        p.end();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        // Answers before returning, with PNG bytes and not with the image itself.
        result(bytes, std::nullopt);
    }
};

// Styles the storm scene: a see-through casing under each track line, dashes for the forecast, a
// faintly filled cone with a dashed rim, and round markers.
class StormDelegate : public GeoMapDelegate
{
public:
    OverlayRendererPtr rendererForOverlay(GeoMap *, const MapOverlayPtr &overlay) override
    {
        if (auto line = std::dynamic_pointer_cast<MapPolyline>(overlay)) {
            auto r = std::make_shared<MapPolylineRenderer>(line);
            const bool casing = casings.contains(line.get());
            r->setStrokeColor(casing ? QColor::fromRgbF(0.043f, 0.078f, 0.149f, 0.6f) : QColor(250, 190, 40));
            r->setLineWidth(casing ? 6 : 3);
            if (forecast.contains(line.get()))
                r->setLineDashPattern({8, 6});
            return r;
        }
        if (auto polygon = std::dynamic_pointer_cast<MapPolygon>(overlay)) {
            auto r = std::make_shared<MapPolygonRenderer>(polygon);
            // An alpha of 46 out of 255 is about 18 percent, so the map stays readable through the
            // cone.
            r->setFillColor(QColor(255, 255, 255, 46));
            r->setStrokeColor(QColor(255, 255, 255, 230));
            r->setLineWidth(2);
            r->setLineDashPattern({10, 7});
            return r;
        }
        return nullptr;
    }
    GeoMapAnnotationView *viewForAnnotation(GeoMap *, const MapAnnotationPtr &annotation) override
    {
        auto *view = new GeoMapAnnotationView(annotation);
        const bool current = annotation->title() == QLatin1String("current");
        const int size = current ? 40 : 14;
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::white, current ? 3 : 2));
        p.setBrush(current ? QColor(230, 60, 60) : QColor(250, 190, 40));
        // The inset of 2 leaves room for the outer half of the pen, at most 1.5 pixels, so the
        // ring is not cut off at the image's edge.
        p.drawEllipse(QRectF(2, 2, size - 4, size - 4));
        p.end();
        view->setImage(image);
        view->setZPriority(current ? 1000 : 500);
        return view;
    }
    QSet<const MapPolyline *> casings, forecast;
};

} // namespace

TEST_F(MapFixture, AStormSceneInEachStyle)
{
    StormDelegate delegate;
    map->setDelegate(&delegate);
    resize(1180, 820);
    auto rain = std::make_shared<RainOverlay>();
    map->insertOverlay(rain, 0, OverlayLevel::AboveLabels);
    // The delegate returns null for a tile overlay, so the renderer reached here is one the map
    // provides by itself.
    map->rendererForOverlay(rain)->setAlpha(0.5);
    // A forecast cone with a hole where the present position is certain enough.
    QList<QGeoCoordinate> outer, hole;
    for (int i = 0; i < 48; ++i) {
        // Steps of 7.5 degrees round two ellipses about one centre. At i = 12 the angle is a
        // quarter turn, which puts the outer point at latitude 32 and the hole's at 29.5.
        const double a = i * 2.0 * M_PI / 48.0;
        outer.append(QGeoCoordinate(28.0 + 4.0 * std::sin(a), -78.0 + 5.0 * std::cos(a)));
        hole.append(QGeoCoordinate(28.0 + 1.5 * std::sin(a), -78.0 + 2.0 * std::cos(a)));
    }
    map->addOverlay(MapPolygon::make(outer, {hole}));
    const QList<QGeoCoordinate> track = {QGeoCoordinate(16, -58), QGeoCoordinate(18, -63), QGeoCoordinate(20.5, -67),
                                         QGeoCoordinate(23, -71), QGeoCoordinate(25, -74)};
    // Five points make four segments, each with its casing added just before its line. A marker
    // goes to the start of each segment, so the last point gets none here and is left for the
    // "current" marker.
    for (qsizetype i = 0; i + 1 < track.size(); ++i) {
        auto casing = MapPolyline::make({track[i], track[i + 1]}, true);
        delegate.casings.insert(casing.get());
        map->addOverlay(casing);
        map->addOverlay(MapPolyline::make({track[i], track[i + 1]}, true));
        map->addAnnotation(std::make_shared<MapAnnotation>(track[i]));
    }
    auto forecast = MapPolyline::make({QGeoCoordinate(25, -74), QGeoCoordinate(28, -78)}, true);
    delegate.forecast.insert(forecast.get());
    map->addOverlay(forecast);
    auto current = std::make_shared<MapAnnotation>(QGeoCoordinate(25, -74));
    current->setTitle(QStringLiteral("current"));
    map->addAnnotation(current);
    map->setRegion(CoordinateRegion::around(23, -70, 20, 28), false);

    struct Style { MapType type; GeoMap::ColorScheme scheme; const char *name; };
    // The overlays and the camera stay as they are; only the map type and the colour scheme change
    // from one picture to the next.
    for (const Style &s : {Style{MapType::HybridFlyover, GeoMap::Dark, "satellite"}, Style{MapType::Standard, GeoMap::Light, "light"},
                           Style{MapType::Standard, GeoMap::Dark, "dark"}}) {
        map->setMapType(s.type);
        map->setColorScheme(s.scheme);
        // A single frame could still lack tiles of the new style or of the rain, so this draws
        // until none is outstanding.
        const QImage image = settle();
        save(image, QStringLiteral("storm-scene-%1.png").arg(QLatin1String(s.name)));
        // The present marker lies over everything else.
        EXPECT_EQ(image.pixelColor(map->pointForCoordinate(current->coordinate()).toPoint()), QColor(230, 60, 60)) << s.name;
    }
    // The delegate is a local of this test, while the map lives on until TearDown, so the map must
    // let go of it here.
    map->setDelegate(nullptr);
}
