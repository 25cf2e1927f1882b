#include "StandinRoutes.h"

#include "AnimationRoute.h"
#include "AqiRoute.h"
#include "BasemapRoute.h"
#include "StandinServer.h"
#include "WeatherRoute.h"

void registerStandardRoutes(StandinServer &server)
{
    server.addRoute(std::make_unique<WeatherRoute>());
    server.addRoute(std::make_unique<AqiRoute>());
    server.addRoute(std::make_unique<AnimationRoute>());
    server.addRoute(std::make_unique<BasemapRoute>());
}
