// The map from QML: annotations from a model and a delegate, region binding, the tap.
#include "GeoMap.h"
#include "GeoMapAnnotationView.h"
#include "StandinServer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// Loads QML documents that hold a GeoMap into a software-rendered window and checks from C++ what
// the bindings, the model and the mouse did to the map. Each test first sets up a StandinBaseMap,
// because the map address travels through an environment variable that has to be in place before
// the QML creates its map. The created item is owned by a unique_ptr and only borrowed by the
// window as a visual child, so each test detaches it at its end.
Q_IMPORT_QML_PLUGIN(Cirranel_GeoMapPlugin)

namespace {

// Every map of these tests draws the in-process stand-in's base map.
class StandinBaseMap
{
public:
    StandinBaseMap()
    {
        // The server listens first, since the URL put into the environment below is read from it
        // and no fixed port is asked for.
        server.listen(0);
        qputenv("CIRRANEL_BASEMAP_URL", (server.baseUrl().toString() + QStringLiteral("/basemap/{style}/{z}/{x}/{y}.png")).toUtf8());
    }
    // The variable belongs to the whole process. Without this, later tests would inherit the
    // address of a server that is gone.
    ~StandinBaseMap() { qunsetenv("CIRRANEL_BASEMAP_URL"); }
    StandinServer server;
};

} // namespace

TEST(QmlGeoMap, AnnotationsFromAModelRegionAndTap)
{
    StandinBaseMap standin;
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine, QUrl::fromLocalFile(QStringLiteral(CIRRANEL_TEST_DATA_DIR "/AnnotatedMap.qml")));
    // Declared after the engine, so that the item is destroyed before the engine it was created
    // with.
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    auto *root = qobject_cast<QQuickItem *>(object.get());
    QQuickWindow window;
    window.resize(390, 200);
    root->setParentItem(window.contentItem());
    window.show();

    auto *map = root->findChild<GeoMap *>(QStringLiteral("map"));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->mapType(), MapType::Hybrid);
    EXPECT_EQ(map->colorScheme(), GeoMap::Dark);
    map->setRegion(CoordinateRegion::around(50.5, 12.5, 8.5, 8.5), false);
    window.grabWindow();
    // Each round waits up to 2 s for tiles and then draws again, so the map can take in what
    // arrived; 200 rounds bound the loop if a tile stays outstanding.
    for (int i = 0; i < 200 && map->pendingTileCount() > 0; ++i) {
        map->syncTileThread();
        QSignalSpy tiles(map, &GeoMap::tilesChanged);
        tiles.wait(2000);
        window.grabWindow();
    }
    const QString grabs = QStringLiteral(GEOMAP_GRAB_DIR);
    QDir().mkpath(grabs);
    window.grabWindow().save(QDir(grabs).filePath(QStringLiteral("card-hybrid-dark-390x200.png")));
    const QList<GeoMapAnnotationView *> views = map->annotationViews();
    ASSERT_EQ(views.size(), 2);
    for (GeoMapAnnotationView *view : views) {
        // An item's x and y name its top left corner, so half its size is added to compare
        // centres: a view 40 wide at x 100 must stand for a coordinate at 120.
        const QPointF expected = map->pointForCoordinate(view->coordinate());
        EXPECT_NEAR(view->x() + view->width() / 2, expected.x(), 1e-6);
        EXPECT_NEAR(view->y() + view->height() / 2, expected.y(), 1e-6);
    }

    // The model changes: the views follow.
    root->setProperty("places", QVariantList{QVariantMap{{"latitude", 50.0}, {"longitude", 10.0}}});
    // No event loop runs between the property change and this check, so the list of views has to
    // follow at once.
    EXPECT_EQ(map->annotationViews().size(), 1);

    // Region reads back through QML; a tap on a non-interactive map still counts.
    const QVariant region = map->property("region");
    EXPECT_NEAR(region.value<CoordinateRegion>().center.latitude(), 50.5, 1e-9);
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_EQ(root->property("taps").toInt(), 1);
    root->setParentItem(nullptr);
}

TEST(QmlGeoMap, ANonInteractiveMapLeavesFlicksToTheFlickableAroundIt)
{
    StandinBaseMap standin;
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine, QUrl::fromLocalFile(QStringLiteral(CIRRANEL_TEST_DATA_DIR "/MapInFlickable.qml")));
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    auto *flickable = qobject_cast<QQuickItem *>(object.get());
    QQuickWindow window;
    window.resize(390, 400);
    flickable->setParentItem(window.contentItem());
    window.show();
    window.grabWindow();
    auto *map = flickable->findChild<GeoMap *>(QStringLiteral("map"));
    ASSERT_NE(map, nullptr);
    const MapCamera before = map->camera();

    // A vertical drag that starts on the map scrolls the page.
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(200, 250));
    // Ten moves of 15 pixels, 16 ms apart, lead from y 250 to y 100, where the button is released.
    // Part of the way may go into the drag threshold, so the check below asks for more than 50 and
    // not for the full 150.
    for (int i = 1; i <= 10; ++i)
        QTest::mouseMove(&window, QPoint(200, 250 - i * 15), 16);
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(200, 100), 16);
    EXPECT_GT(flickable->property("contentY").toDouble(), 50.0);
    EXPECT_EQ(map->camera(), before);
    EXPECT_EQ(flickable->property("taps").toInt(), 0);
    flickable->setParentItem(nullptr);
}
