#include "StandinRoutes.h"

#include "AqiRoute.h"
#include "PlainPagesRoute.h"
#include "StandinServer.h"
#include "WeatherRoute.h"

void registerStandardRoutes(StandinServer &server)
{
    server.addRoute(std::make_unique<WeatherRoute>());
    server.addRoute(std::make_unique<AqiRoute>());
    server.addRoute(std::make_unique<PlainPagesRoute>());
}
