/*
 * Fills a server with its standard routes, one object of each class, and hands over their
 * ownership; the server's constructor calls it, so they come before any route added later.
 */
#include "StandinRoutes.h"

#include "AnimationRoute.h"
#include "AqiRoute.h"
#include "BasemapRoute.h"
#include "RadarRoutes.h"
#include "PlainPagesRoute.h"
#include "StandinServer.h"
#include "WeatherRoute.h"

void registerStandardRoutes(StandinServer &server)
{
    // The first route whose matches() accepts a path answers it.
    server.addRoute(std::make_unique<WeatherRoute>());
    server.addRoute(std::make_unique<AqiRoute>());
    server.addRoute(std::make_unique<PlainPagesRoute>());
    server.addRoute(std::make_unique<AnimationRoute>());
    server.addRoute(std::make_unique<BasemapRoute>());
    server.addRoute(std::make_unique<RadarIndexRoute>());
    server.addRoute(std::make_unique<RadarTileRoute>());
    server.addRoute(std::make_unique<MapLayerTileRoute>());
    server.addRoute(std::make_unique<LegendRoute>());
    server.addRoute(std::make_unique<CycloneRoute>());
}
