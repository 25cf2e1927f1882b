#pragma once

#include "BaseMapSource.h"
#include "GeoMap.h"
#include "StandinServer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSignalSpy>

#include <memory>

/** A software-rendered offscreen window with one GeoMap over the in-process stand-in. */
class MapFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }

    void SetUp() override
    {
        ASSERT_TRUE(server.listen(0));
        window = std::make_unique<QQuickWindow>();
        map = new GeoMap(window->contentItem());
        map->setBaseMapSource(BaseMapSource::fromTemplate(
            server.baseUrl().toString() + QStringLiteral("/basemap/{style}/{z}/{x}/{y}.png")));
        clock = std::make_shared<ManualMapClock>(10.0);
        map->setClock(clock);
        resize(390, 844);
        window->show();
    }

    void TearDown() override
    {
        delete map;
        window.reset();
    }

    void resize(int w, int h)
    {
        window->resize(w, h);
        map->setSize(QSizeF(w, h));
    }

    /** Renders one frame and returns it. */
    QImage frame() { return window->grabWindow(); }

    /** Lets the window draw until the map takes its camera as resting (at most 3 s). */
    void waitUntilResting()
    {
        QElapsedTimer waited;
        waited.start();
        while (map->isCameraMoving() && waited.elapsed() < 3000) {
            QSignalSpy spy(window.get(), &QQuickWindow::frameSwapped);
            spy.wait(200);
        }
    }

    /** Renders until no tile is outstanding. */
    QImage settle()
    {
        for (int i = 0; i < 400; ++i) {
            frame();
            if (map->pendingTileCount() == 0)
                break;
            // Let the tile thread finish what it was handed, take its answers, and wait only
            // for what is still on the network.
            map->syncTileThread();
            QCoreApplication::processEvents();
            if (map->pendingTileCount() > 0) {
                QSignalSpy spy(map, &GeoMap::tilesChanged);
                spy.wait(2000);
            }
        }
        return frame();
    }

    QColor pixelAt(const QImage &image, const QGeoCoordinate &c) const
    {
        const QPoint p = map->pointForCoordinate(c).toPoint();
        return image.pixelColor(p);
    }

    static void save(const QImage &image, const QString &name)
    {
        const QString dir = QStringLiteral(GEOMAP_GRAB_DIR);
        QDir().mkpath(dir);
        image.save(QDir(dir).filePath(name));
    }

    StandinServer server;
    std::unique_ptr<QQuickWindow> window;
    GeoMap *map = nullptr;
    std::shared_ptr<ManualMapClock> clock;
};

/** Colour distance, for pixel checks with antialiasing in them. */
inline int colourDistance(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}
