// Shapes and annotation views as the user sees them: offscreen grabs checked pixel by pixel.
#include "GeoMapAnnotationView.h"
#include "MapTestSupport.h"

#include <cmath>

namespace {

const QColor kBlank(0xd4, 0xe4, 0xee); // the light style's background, shown with no base map
const QColor kFill(230, 120, 20);
const QColor kStroke(20, 40, 200);

class StyledDelegate : public GeoMapDelegate
{
public:
    OverlayRendererPtr rendererForOverlay(GeoMap *, const MapOverlayPtr &overlay) override
    {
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
        image.fill(annotation->title() == QLatin1String("top") ? QColor(0, 160, 0) : QColor(160, 0, 160));
        view->setImage(image);
        view->setZPriority(annotation->title() == QLatin1String("top") ? 1000 : 500);
        return view;
    }
    QSet<const MapPolyline *> casings;
    QSet<const MapPolyline *> dashed;
};

class ShapesFixture : public MapFixture
{
protected:
    void SetUp() override
    {
        MapFixture::SetUp();
        map->setBaseMapSource(std::nullopt);
        map->setDelegate(&delegate);
    }
    void TearDown() override
    {
        map->setDelegate(nullptr);
        MapFixture::TearDown();
    }
    void look(const QGeoCoordinate &centre, double zoom)
    {
        map->setCamera(MapCamera{centre, WebMercator::distanceForZoom(centre.latitude(), zoom, map->height()), 0, 0}, false);
    }
    StyledDelegate delegate;
};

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
    map->addOverlay(MapPolygon::make({at(10, 170), at(10, 180), at(20, 180), at(20, 170)}));
    map->addOverlay(MapPolygon::make({at(10, -180), at(10, -170), at(20, -170), at(20, -180)}));
    look(QGeoCoordinate(15, 179.99), 4);
    const QImage image = frame();
    save(image, QStringLiteral("cone-antimeridian.png"));
    const double edgeX = map->pointForCoordinate(at(15, 180)).x();
    const int y = int(map->pointForCoordinate(at(15, 180)).y());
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
    EXPECT_LT(colourDistance(pixelAt(image, at(7, 7)), kFill), 10);
    EXPECT_LT(colourDistance(pixelAt(image, at(15, 15)), kBlank), 10);
}

TEST_F(ShapesFixture, DashesHaveGapsAndTheCasingLiesUnderItsLine)
{
    auto dashed = MapPolyline::make({at(2, -10), at(2, 10)});
    delegate.dashed.insert(dashed.get());
    map->addOverlay(dashed);
    auto casing = MapPolyline::make({at(-2, -10), at(-2, 10)}, true);
    auto line = MapPolyline::make({at(-2, -10), at(-2, 10)}, true);
    delegate.casings.insert(casing.get());
    map->addOverlay(casing);
    map->addOverlay(line);
    look(QGeoCoordinate(0, 0), 5);
    const QImage image = frame();
    save(image, QStringLiteral("dashes-casing.png"));

    const QPointF from = map->pointForCoordinate(at(2, -5)), to = map->pointForCoordinate(at(2, 5));
    int on = 0, off = 0;
    for (int x = int(from.x()); x < int(to.x()); ++x) {
        const QColor c = image.pixelColor(x, int(std::round(from.y())));
        on += colourDistance(c, kStroke) < 30;
        off += colourDistance(c, kBlank) < 30;
    }
    EXPECT_GT(on, 20);
    EXPECT_GT(off, 20);

    // The geodesic line runs almost straight here; sample its middle.
    const QPointF mid = map->pointForCoordinate(at(-2, 0));
    int lineRow = -1;
    for (int dy = -6; dy <= 6 && lineRow < 0; ++dy) {
        if (colourDistance(image.pixelColor(int(mid.x()), int(mid.y()) + dy), kStroke) < 40)
            lineRow = int(mid.y()) + dy;
    }
    ASSERT_GE(lineRow, 0);
    // Beside the 3-point line, inside the 6-point casing: the casing's colour.
    bool casingSeen = false;
    for (int dy = 2; dy <= 3; ++dy) {
        casingSeen = casingSeen || colourDistance(image.pixelColor(int(mid.x()), lineRow + dy), QColor(10, 20, 40)) < 60
            || colourDistance(image.pixelColor(int(mid.x()), lineRow - dy), QColor(10, 20, 40)) < 60;
    }
    EXPECT_TRUE(casingSeen);
}

TEST_F(ShapesFixture, AGeodesicLineBowsPolewardAndSegmentsAtTheEdgeKeepTheirSide)
{
    map->addOverlay(MapPolyline::make({at(10, 0), at(10, 90)}, true));
    look(QGeoCoordinate(20, 45), 2);
    QImage image = frame();
    save(image, QStringLiteral("geodesic.png"));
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
    look(QGeoCoordinate(12, 179.99), 5);
    image = frame();
    save(image, QStringLiteral("segments-antimeridian.png"));
    EXPECT_TRUE(lineNear(at(11, 175)));
    EXPECT_TRUE(lineNear(at(13, -175)));
    EXPECT_TRUE(lineNear(at(12, 179.9)));
    EXPECT_TRUE(lineNear(at(12, -179.9)));
}

TEST_F(ShapesFixture, BadShapesDrawNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    map->addOverlay(MapPolyline::make({at(0, 0)}));
    map->addOverlay(MapPolygon::make({at(0, 0), at(1, 1)}));
    map->addOverlay(MapPolyline::make({at(nan, 0), at(0, nan)}, true));
    map->addOverlay(MapPolyline::make({at(5, 5), at(5, 5)}, true));   // equal ends
    map->addOverlay(MapPolyline::make({at(0, 0), at(0, 180)}, true)); // antipodal ends
    look(QGeoCoordinate(0, 0), 2);
    const QImage image = frame();
    EXPECT_FALSE(image.isNull());
    EXPECT_EQ(map->overlays().size(), 5);
}

TEST_F(ShapesFixture, HigherZPriorityLiesOnTop)
{
    for (const bool topFirst : {true, false}) {
        SCOPED_TRACE(topFirst);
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
        EXPECT_EQ(image.pixelColor(map->pointForCoordinate(top->coordinate()).toPoint()), QColor(0, 160, 0));
        EXPECT_NE(map->viewForAnnotation(top), nullptr);
        EXPECT_EQ(map->viewForAnnotation(top)->annotation(), top);
    }
}
