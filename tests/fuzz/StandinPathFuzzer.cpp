// Any request line's path and query through every route of the stand-in: the route that claims
// the path must answer with a status, never crash, whatever the numbers and names in it.
#include "AnimationRoute.h"
#include "AqiRoute.h"
#include "BasemapRoute.h"
#include "PlainPagesRoute.h"
#include "RadarRoutes.h"
#include "WeatherRoute.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QUrl>
#include <QTimeZone>
#include <QUrlQuery>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

std::vector<std::unique_ptr<StandinRoute>> &routes()
{
    static std::vector<std::unique_ptr<StandinRoute>> all = [] {
        std::vector<std::unique_ptr<StandinRoute>> list;
        list.push_back(std::make_unique<WeatherRoute>());
        list.push_back(std::make_unique<AqiRoute>());
        list.push_back(std::make_unique<PlainPagesRoute>());
        list.push_back(std::make_unique<AnimationRoute>());
        list.push_back(std::make_unique<BasemapRoute>());
        list.push_back(std::make_unique<RadarIndexRoute>());
        list.push_back(std::make_unique<RadarTileRoute>());
        list.push_back(std::make_unique<MapLayerTileRoute>());
        list.push_back(std::make_unique<LegendRoute>());
        list.push_back(std::make_unique<CycloneRoute>());
        return list;
    }();
    return all;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // The base-map and radar tiles are drawn with QPainter, which wants a GUI application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    routes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The server hands routes the decoded path and the parsed query of the request's target.
    const QByteArray target = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const QUrl url = QUrl::fromEncoded(target, QUrl::TolerantMode);
    const QString path = url.path(QUrl::FullyDecoded);
    StandinRouteRequest request;
    request.method = QStringLiteral("GET");
    request.path = path;
    request.query = QUrlQuery(url.query(QUrl::FullyEncoded));
    request.now = QDateTime(QDate(2026, 6, 21), QTime(12, 0), Qt::UTC);
    for (const auto &route : routes()) {
        if (!route->matches(path))
            continue;
        const StandinResponse response = route->handle(request);
        if (response.status < 100 || response.status > 599)
            std::abort();
        break;
    }
    return 0;
}
