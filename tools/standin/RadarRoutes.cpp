/*
 * Answers the requests for radar and satellite frame lists, map tiles, legends and tropical
 * storms. The index routes list frame times rounded to the same periods that the tile route
 * demands, so a listed path leads to a tile. Tile and legend paths are parsed strictly and
 * answered with 404 on any deviation; the pictures and legends themselves come from RadarFields.
 * The storm feed is built anew for each request, with fixed positions and times relative to the
 * request's clock. Its on/off switch is the only changeable state here.
 */
#include "RadarRoutes.h"

#include "RadarFields.h"

#include <QJsonArray>
#include <QStringList>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Atomic because setServeStorms() may run on another thread than the one answering a request.
std::atomic<bool> serveStorms{true};

// A plain decimal: digits only, no sign, no leading zero (but "0"), at most `max`.
std::optional<qint64> decimal(QStringView text, qint64 max)
{
    // The limit of 18 digits keeps the sum below from overflowing a qint64, since `max` is
    // compared only after the loop. With leading zeros refused, a number has one spelling: "7" is
    // accepted and "07" is not.
    if (text.isEmpty() || text.size() > 18 || (text.size() > 1 && text.front() == u'0'))
        return std::nullopt;
    qint64 value = 0;
    for (QChar c : text) {
        // Compared with ASCII digits directly; QChar::isDigit() would also accept the digits of
        // other scripts.
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    if (value > max)
        return std::nullopt;
    return value;
}

// A tile address that tileFrom() has checked: z is 0 to 18, and x and y are 0 to 2^z - 1.
struct Tile
{
    int z;
    qint64 x, y;
};

std::optional<Tile> tileFrom(QStringView zText, QStringView xText, QStringView yText)
{
    // The zoom has to be read first because it sets the range of x and y. Zoom 2 has 4 tiles per
    // side, so 3 is the highest index and 4 is refused.
    const auto z = decimal(zText, 18);
    if (!z)
        return std::nullopt;
    const qint64 side = qint64(1) << *z;
    const auto x = decimal(xText, side - 1);
    const auto y = decimal(yText, side - 1);
    if (!x || !y)
        return std::nullopt;
    return Tile{int(*z), *x, *y};
}

// Chooses how long a client may keep a tile: a day for a finished frame, ten minutes otherwise.
// With a period of 600, the frame of 1200 counts as finished from 1800 on, but not at 1799.
QByteArray cacheControlFor(qint64 seconds, const QDateTime &now, qint64 period)
{
    // A frame whose period is over will not change again; the current and future ones may.
    const bool past = seconds + period <= now.toSecsSinceEpoch();
    return past ? QByteArrayLiteral("max-age=86400") : QByteArrayLiteral("max-age=600");
}

StandinResponse png(const QByteArray &bytes, QByteArray cacheControl)
{
    StandinResponse response{200, bytes, QByteArrayLiteral("image/png")};
    response.cacheControl = std::move(cacheControl);
    return response;
}

StandinResponse notFound()
{
    return StandinResponse::error(404, u"no such path"_s);
}

// The radar's paths hold only unreserved characters: anything percent-encoded (an encoded slash
// or dot above all) names no tile.
bool isPlainPath(const StandinRouteRequest &request)
{
    return request.encodedPath == request.path;
}

// Lists `count` frames in ascending order, the first one firstOffset steps from `last`. With last
// = 6000, step = 600, count = 3 and firstOffset = -2 the times are 4800, 5400 and 6000. The path
// is only the beginning of a tile address; size, zoom, x, y and the remaining parts follow it.
QJsonArray frameList(qint64 last, qint64 step, int count, const QString &stem, int firstOffset = 0)
{
    QJsonArray frames;
    for (int i = 0; i < count; ++i) {
        const qint64 time = last + qint64(firstOffset + i) * step;
        frames.append(QJsonObject{{u"time"_s, time}, {u"path"_s, stem + QString::number(time)}});
    }
    return frames;
}

QString iso(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(Qt::ISODate);
}

// Builds one storm position. Values that are not given are left out of the object, not written as
// null. The speed in km/h is derived from the knots and rounded: 30 kt becomes 56.
QJsonObject point(qint64 seconds, double lat, double lon, std::optional<double> windKt, const char *category,
                  std::optional<double> pressure = std::nullopt)
{
    QJsonObject object{{u"time"_s, iso(seconds)}, {u"lat"_s, lat}, {u"lon"_s, lon}};
    if (windKt) {
        object.insert(u"windKt"_s, *windKt);
        object.insert(u"windKmh"_s, std::round(*windKt * 1.852));
    }
    if (pressure)
        object.insert(u"pressure"_s, *pressure);
    if (category)
        object.insert(u"category"_s, QString::fromLatin1(category));
    return object;
}

// Takes longitude before latitude, as GeoJSON does, whereas point() takes latitude first. The ring
// is not closed here, so the caller must repeat the first position at the end.
QJsonArray ring(const QList<std::pair<double, double>> &lonLat)
{
    QJsonArray positions;
    for (const auto &[lon, lat] : lonLat)
        positions.append(QJsonArray{lon, lat});
    return positions;
}

} // namespace

// ---------------------------------------------------------------------------------------------

bool RadarIndexRoute::matches(const QString &path) const
{
    return path == u"/v1/radar/weather-maps.json" || path == u"/v1/satellite/weather-maps.json";
}

StandinResponse RadarIndexRoute::handle(const StandinRouteRequest &request) const
{
    if (request.path == u"/v1/radar/weather-maps.json")
        return StandinResponse::json(QJsonDocument(radarIndex(request.now)));
    return StandinResponse::json(QJsonDocument(satelliteIndex(request.now)));
}

QJsonObject RadarIndexRoute::radarIndex(const QDateTime &now)
{
    // Integer division rounds down to the last full ten minutes: 1234 becomes 1200. RadarTileRoute
    // refuses times that are not such multiples.
    const qint64 last = now.toSecsSinceEpoch() / 600 * 600;
    return {{u"version"_s, u"2.0"_s},
            {u"generated"_s, now.toSecsSinceEpoch()},
            {u"radar"_s,
             QJsonObject{{u"past"_s, frameList(last, 600, kPastFrames, u"/v2/radar/"_s, -(kPastFrames - 1))},
                         {u"nowcast"_s, frameList(last, 600, kNowcastFrames, u"/v2/radar/"_s, 1)}}}};
}

QJsonObject RadarIndexRoute::satelliteIndex(const QDateTime &now)
{
    // Satellite frames are half an hour apart, the period RadarTileRoute checks for satellite
    // paths.
    const qint64 last = now.toSecsSinceEpoch() / 1800 * 1800;
    return {{u"version"_s, u"2.0"_s},
            {u"generated"_s, now.toSecsSinceEpoch()},
            {u"satellite"_s,
             QJsonObject{{u"infrared"_s,
                          frameList(last, 1800, kSatelliteFrames, u"/v2/satellite/"_s, -(kSatelliteFrames - 1))}}}};
}

// ---------------------------------------------------------------------------------------------

bool RadarTileRoute::matches(const QString &path) const
{
    // Only the prefix is tested, so a malformed tile path is still taken by this route and gets
    // its 404.
    return path.startsWith(u"/v2/radar/") || path.startsWith(u"/v2/satellite/");
}

StandinResponse RadarTileRoute::handle(const StandinRouteRequest &request) const
{
    // "", "v2", kind, t, "256", z, x, y, "2"|"0", "1_0.png"
    const QList<QStringView> parts = QStringView(request.path).split(u'/');
    // The size test has to stand before the indexed ones: || stops at the first true condition, so
    // a short path never reaches parts[4] or parts[9].
    if (!isPlainPath(request) || parts.size() != 10 || parts[4] != u"256" || parts[9] != u"1_0.png")
        return notFound();
    const bool radar = parts[2] == u"radar";
    // The next-to-last part must be "2" for radar and "0" for satellite; no other value is served.
    if (parts[8] != (radar ? u"2" : u"0"))
        return notFound();
    const qint64 period = radar ? 600 : 1800;
    const auto seconds = decimal(parts[3], 99'999'999'999LL);
    const auto tile = tileFrom(parts[5], parts[6], parts[7]);
    // The time has to lie on the frame grid, but need not be in the index: a radar tile for 1200
    // is drawn at any moment, and one for 1201 is refused.
    if (!seconds || *seconds % period != 0 || !tile)
        return notFound();
    const auto kind = radar ? RadarFields::TileKind::Radar : RadarFields::TileKind::Satellite;
    return png(RadarFields::tilePng(kind, {}, tile->z, tile->x, tile->y, *seconds),
               cacheControlFor(*seconds, request.now, period));
}

// ---------------------------------------------------------------------------------------------

bool MapLayerTileRoute::matches(const QString &path) const
{
    const QList<QStringView> parts = QStringView(path).split(u'/');
    // The size is tested before parts[1] is read. handle() indexes up to parts[5] without a test
    // of its own and so depends on this one.
    return parts.size() == 6 && RadarFields::endpointNames().contains(parts[1].toString());
}

StandinResponse MapLayerTileRoute::handle(const StandinRouteRequest &request) const
{
    // "", endpoint, x, y, z, seconds
    const QList<QStringView> parts = QStringView(request.path).split(u'/');
    // The path gives x, y, z, but tileFrom() takes the zoom first, hence the changed order of the
    // indexes.
    const auto tile = tileFrom(parts[4], parts[2], parts[3]);
    const auto seconds = decimal(parts[5], 99'999'999'999LL);
    // Layers have one frame per full hour, so 3600 is served and 5400 is not.
    if (!isPlainPath(request) || !tile || !seconds || *seconds % 3600 != 0)
        return notFound();
    const QString endpoint = parts[1].toString();
    return png(RadarFields::tilePng(RadarFields::TileKind::Layer, endpoint, tile->z, tile->x, tile->y, *seconds),
               cacheControlFor(*seconds, request.now, 3600));
}

// ---------------------------------------------------------------------------------------------

bool LegendRoute::matches(const QString &path) const
{
    return path.startsWith(u"/v1/maps/legend/");
}

StandinResponse LegendRoute::handle(const StandinRouteRequest &request) const
{
    // Everything after the prefix is the name. "radar" is accepted as well as the layer names; an
    // empty name or one with further slashes matches no legend and gives 404.
    const QString name = request.path.mid(qsizetype(std::char_traits<char16_t>::length(u"/v1/maps/legend/")));
    const std::optional<RadarFields::Legend> legend = RadarFields::legend(name);
    if (!isPlainPath(request) || !legend)
        return notFound();
    return StandinResponse::json(QJsonDocument(RadarFields::legendDocument(*legend)));
}

// ---------------------------------------------------------------------------------------------

bool CycloneRoute::matches(const QString &path) const
{
    return path == u"/v1/cyclones";
}

StandinResponse CycloneRoute::handle(const StandinRouteRequest &request) const
{
    // With storms switched off the answer is still a 200 with an empty list, and it has no
    // "generated" time.
    if (!servesStorms())
        return StandinResponse::json(QJsonDocument(QJsonObject{{u"storms"_s, QJsonArray()}}));
    return StandinResponse::json(QJsonDocument(feed(request.now)));
}

void CycloneRoute::setServeStorms(bool serve)
{
    serveStorms.store(serve);
}

bool CycloneRoute::servesStorms()
{
    return serveStorms.load();
}

// Builds four storms that differ in which keys they carry and in where they lie, so a client has
// to cope with absent tracks, forecasts and cones. Coordinates are constant; the times are whole
// hours counted from `now`, so a request at 10:47 has its current positions at 10:00.
QJsonObject CycloneRoute::feed(const QDateTime &now)
{
    const qint64 hour = now.toSecsSinceEpoch() / 3600 * 3600;
    const qint64 h6 = 6 * 3600;
    QJsonArray storms;

    // A tropical depression first in the feed, with nothing but its current position.
    storms.append(QJsonObject{{u"id"_s, u"al092026"_s},
                              {u"name"_s, u"Nine"_s},
                              {u"basin"_s, u"AL"_s},
                              {u"current"_s, point(hour, 14.2, -48.5, 30, "TD", 1007)}});

    // A category 3 hurricane in the Atlantic with a three-day track and two forecasts.
    {
        QJsonArray track;
        // Twelve points six hours apart, oldest first, from 72 hours to 6 hours ago. f runs from 0
        // to 11/12 and never reaches 1; the current position, added separately, continues the
        // track.
        for (int i = 12; i >= 1; --i) {
            const double f = double(12 - i) / 12.0;
            track.append(point(hour - i * h6, 15.0 + 8.0 * f, -55.0 - 14.0 * f, 45 + 55 * f,
                               f < 0.3 ? "TS" : (f < 0.6 ? "C1" : (f < 0.85 ? "C2" : "C3")), 995 - 40 * f));
        }
        QJsonObject current = point(hour, 23.4, -69.3, 105, "C3", 955);
        // point() has no parameters for these three keys, so they are added to its result.
        current.insert(u"classification"_s, u"HU"_s);
        current.insert(u"moveSpeedKt"_s, 11);
        current.insert(u"moveDirDeg"_s, 300);
        // Eight points over 48 hours. The f² term in the longitude turns the path: it goes west at
        // first and ends at -65.3, east of its start. `bend` shifts the latitude by up to its full
        // value at the end, so the two forecasts drift apart gradually, to 33.9 and 32.4 degrees.
        auto forecastPoints = [hour, h6](double bend) {
            QJsonArray points;
            for (int i = 1; i <= 8; ++i) {
                const double f = double(i) / 8.0;
                points.append(point(hour + i * h6, 23.4 + 9.0 * f + bend * f * f, -69.3 - 6.0 * f + 10.0 * f * f,
                                    105 + 15 * f - 60 * f * f, f < 0.6 ? "C3" : (f < 0.85 ? "C2" : "C1")));
            }
            return points;
        };
        // A MultiPolygon nests one level deeper than a Polygon: a list of polygons, each a list of
        // rings. A client has to handle both shapes, as the official cone is a Polygon.
        const QJsonObject modelCone{
            {u"type"_s, u"MultiPolygon"_s},
            {u"coordinates"_s,
             QJsonArray{QJsonArray{ring({{-70.0, 23.0}, {-66.0, 28.0}, {-60.0, 34.0}, {-63.0, 36.0}, {-70.5, 29.0},
                                         {-71.0, 24.0}, {-70.0, 23.0}})},
                        QJsonArray{ring({{-61.0, 34.5}, {-58.0, 36.0}, {-59.5, 37.5}, {-62.0, 36.5}, {-61.0, 34.5}})}}}};
        const QJsonObject officialCone{
            {u"type"_s, u"Polygon"_s},
            {u"coordinates"_s,
             QJsonArray{ring({{-69.0, 22.5}, {-64.0, 27.5}, {-58.0, 33.5}, {-57.0, 37.0}, {-62.0, 37.5},
                              {-68.0, 31.0}, {-71.5, 25.0}, {-69.0, 22.5}}),
                        // A hole where the cone is narrowest near the start (drawn as a gap).
                        ring({{-67.0, 26.0}, {-66.0, 27.0}, {-67.5, 27.5}, {-67.0, 26.0}})}}};
        // The model comes before the official forecast, so the official one has to be found by its
        // "kind", not by its place in the list.
        const QJsonArray forecasts{
            QJsonObject{{u"source"_s, u"gfs"_s},
                        {u"label"_s, u"GFS model"_s},
                        {u"kind"_s, u"model"_s},
                        {u"points"_s, forecastPoints(1.5)},
                        {u"cone"_s, modelCone}},
            QJsonObject{{u"source"_s, u"nhc"_s},
                        {u"label"_s, u"National Hurricane Center"_s},
                        {u"kind"_s, u"official"_s},
                        {u"points"_s, forecastPoints(0.0)},
                        {u"cone"_s, officialCone}}};
        storms.append(QJsonObject{{u"id"_s, u"al082026"_s},
                                  {u"name"_s, u"Helene"_s},
                                  {u"basin"_s, u"AL"_s},
                                  {u"current"_s, current},
                                  {u"track"_s, track},
                                  {u"trackSource"_s, u"best-track"_s},
                                  {u"forecasts"_s, forecasts}});
    }

    // A tropical storm crossing the 180° meridian westwards in the Pacific.
    {
        QJsonArray track;
        // Longitudes stay within -180 to 180, so the step from -179.0 to 179.6 is 1.4 degrees
        // westwards although the numbers differ by 358.6. A line drawn from the raw values would
        // cross the whole map.
        const double lons[] = {-176.0, -177.5, -179.0, 179.6, 178.2};
        for (int i = 0; i < 5; ++i)
            track.append(point(hour - (5 - i) * h6, 18.0 + 0.4 * i, lons[i], 40 + 2 * i, "TS"));
        QJsonArray points;
        const double future[] = {175.4, 173.9, 172.5};
        for (int i = 0; i < 3; ++i)
            points.append(point(hour + (i + 1) * h6, 20.4 + 0.5 * i, future[i], 52 + 3 * i, "TS"));
        // This ring mixes both signs too, and needs the same care at the meridian as the track.
        const QJsonObject cone{{u"type"_s, u"Polygon"_s},
                               {u"coordinates"_s,
                                QJsonArray{ring({{177.0, 19.0}, {179.5, 19.6}, {-178.5, 20.0}, {-178.0, 21.5},
                                                 {179.0, 23.5}, {171.0, 23.5}, {171.5, 20.0}, {177.0, 19.0}})}}};
        storms.append(QJsonObject{
            {u"id"_s, u"wp212026"_s},
            {u"name"_s, u"Kong-rey"_s},
            {u"basin"_s, u"WP"_s},
            {u"current"_s, point(hour, 20.0, 176.8, 50, "TS", 990)},
            {u"track"_s, track},
            {u"forecasts"_s, QJsonArray{QJsonObject{{u"source"_s, u"jtwc"_s},
                                                    {u"label"_s, u"JTWC"_s},
                                                    {u"kind"_s, u"official"_s},
                                                    {u"points"_s, points},
                                                    {u"cone"_s, cone}}}}});
    }

    // A category 1 cyclone in the southern Indian Ocean.
    {
        // Southern latitudes are negative, so the track runs from -13.0 to -14.5 as the storm
        // moves away from the equator, and the current position at -15.0 continues it.
        QJsonArray track;
        for (int i = 0; i < 4; ++i)
            track.append(point(hour - (4 - i) * h6, -13.0 - 0.5 * i, 72.0 - 0.8 * i, 50 + 6 * i, i < 2 ? "TS" : "C1"));
        QJsonArray points;
        for (int i = 1; i <= 4; ++i)
            points.append(point(hour + i * h6, -15.0 - 0.6 * i, 68.8 - 0.9 * i, 75 + 3 * i, "C1"));
        // The forecast here has points but no "cone" key, unlike those of the other storms with
        // forecasts.
        storms.append(QJsonObject{{u"id"_s, u"sh052026"_s},
                                  {u"name"_s, u"Belna"_s},
                                  {u"basin"_s, u"SI"_s},
                                  {u"current"_s, point(hour, -15.0, 68.8, 70, "C1", 980)},
                                  {u"track"_s, track},
                                  {u"forecasts"_s, QJsonArray{QJsonObject{{u"source"_s, u"jtwc"_s},
                                                                          {u"label"_s, u"JTWC"_s},
                                                                          {u"kind"_s, u"official"_s},
                                                                          {u"points"_s, points}}}}});
    }
    // "generated" carries the exact time of the request, not the rounded hour that the positions
    // use.
    return {{u"generated"_s, iso(now.toSecsSinceEpoch())}, {u"storms"_s, storms}};
}
