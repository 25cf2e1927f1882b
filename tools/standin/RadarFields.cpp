/*
 * Computes synthetic weather from hashed noise and draws it as map tiles. A position and a time go
 * through fractal noise into a rain rate, a cloud brightness or a named layer's value, and
 * tilePng() samples that value on a coarse grid, interpolates it and colours it by the legend's
 * stops. The legend table is shared by the tiles and the JSON legend documents, so a changed stop
 * alters both. Finished tiles are kept in a mutex-guarded cache; everything else is computed from
 * the arguments and constant tables.
 */
#include "RadarFields.h"

#include <QBuffer>
#include <QCache>
#include <QImage>
#include <QJsonArray>
#include <QMutex>
#include <QMutexLocker>

#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;

namespace RadarFields {

namespace {

// Value noise on an integer lattice: a hash per lattice point, smoothly interpolated.
double lattice(qint64 i, qint64 j, quint32 salt)
{
    // Negative lattice indexes wrap to large unsigned numbers, which is well defined and still
    // gives each point a repeatable hash. The salt selects a different pattern over the same
    // lattice.
    quint64 h = quint64(i) * 0x9E3779B97F4A7C15ull ^ (quint64(j) + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full
        ^ quint64(salt) * 0x165667B19E3779F9ull;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 32;
    // The low 24 bits become a value from 0 to 1, both ends included.
    return double(h & 0xFFFFFF) / double(0xFFFFFF);
}

double smooth(double t)
{
    // Smoothstep: the slope is 0 at t = 0 and t = 1, so the noise shows no creases along the
    // lattice lines. For example, 0.25 becomes 0.15625.
    return t * t * (3 - 2 * t);
}

double noise(double u, double v, quint32 salt)
{
    // floor() rather than a cast, because a cast rounds towards zero and would fold the cells on
    // either side of it together. With u = -0.25 the cell is -1 and the fraction 0.75.
    const double fu = std::floor(u);
    const double fv = std::floor(v);
    const auto i = qint64(fu);
    const auto j = qint64(fv);
    const double su = smooth(u - fu);
    const double sv = smooth(v - fv);
    const double a = lattice(i, j, salt);
    const double b = lattice(i + 1, j, salt);
    const double c = lattice(i, j + 1, salt);
    const double d = lattice(i + 1, j + 1, salt);
    return (a + (b - a) * su) * (1 - sv) + (c + (d - c) * su) * sv;
}

double fractal(double u, double v, quint32 salt)
{
    // The weights add up to 1, so the sum stays within 0 to 1, which the thresholds in rainRate()
    // and cloudiness() rely on. A call uses three salts in a row, from salt to salt + 2.
    return 0.6 * noise(u, v, salt) + 0.3 * noise(u * 2.1, v * 2.1, salt + 1) + 0.1 * noise(u * 4.3, v * 4.3, salt + 2);
}

double wrapLongitude(double longitude)
{
    // The result lies in -180 (included) to 180 (excluded): 190 becomes -170, and 180 itself
    // becomes -180. fmod() keeps the sign of its first argument, hence the correction for negative
    // remainders.
    double wrapped = std::fmod(longitude + 180.0, 360.0);
    if (wrapped < 0)
        wrapped += 360.0;
    return wrapped - 180.0;
}

// Each entry holds name, unit, stops as {value, position, colour}, the label mode and the label
// values. Stops must ascend by value, since the colour and label searches take the first stop that
// is not below the value. Colours on tiles depend on the stop values alone; the positions only
// reach the legend document. The colour pointers refer to string literals, so copies of a Legend
// stay valid.
QList<Legend> makeLegends()
{
    using L = Legend::Labels;
    return {
        {u"radar"_s, u"mm/h"_s,
         {{0.1, 0.0, "#9BE1FF80"}, {0.5, 0.15, "#45B4F0"}, {1, 0.3, "#1E78DC"}, {2.5, 0.45, "#2CC84A"},
          {5, 0.6, "#F5E52B"}, {10, 0.75, "#F59A23"}, {25, 0.9, "#E8322C"}, {50, 1.0, "#B428C8"}},
         L::Listed, {0.1, 1, 5, 10, 25, 50}},
        {u"cloudcover"_s, u"%"_s,
         {{0, 0.0, "#FFFFFF00"}, {50, 0.5, "#D8DEE6A0"}, {100, 1.0, "#F5F7FAE6"}}, L::Missing, {}},
        {u"pressure"_s, u"hPa"_s,
         {{960, 0.0, "#6A3D9A"}, {990, 0.3, "#1F78B4"}, {1013, 0.55, "#B2DF8A"}, {1030, 0.8, "#FDBF6F"},
          {1050, 1.0, "#E31A1C"}},
         L::Listed, {960, 990, 1013, 1030, 1050}},
        {u"2mtemperature"_s, u"°C"_s,
         {{-40, 0.0, "#2B0F6B"}, {-20, 0.2, "#3050C8"}, {0, 0.4, "#64C8FF"}, {10, 0.5, "#7ED67E"},
          {20, 0.65, "#F5E23C"}, {30, 0.8, "#F58C28"}, {45, 1.0, "#B4143C"}},
         L::Listed, {-40, -20, 0, 20, 45}},
        {u"wind"_s, u"m/s"_s,
         {{0, 0.0, "#E6F5FF"}, {5, 0.25, "#8CD2F0"}, {10, 0.5, "#3CA0DC"}, {20, 0.75, "#F0A03C"},
          {30, 1.0, "#C83232"}},
         L::Listed, {0, 5, 10, 20, 30}},
        {u"preciprate"_s, u"mm"_s,
         {{0, 0.0, "#00000000"}, {0.2, 0.1, "#A0D2FF"}, {1, 0.35, "#3C8CF0"}, {5, 0.7, "#F0C828"},
          {20, 1.0, "#DC2828"}},
         L::Null, {}},
        {u"humidity"_s, u"%"_s,
         {{0, 0.0, "#C8A064"}, {50, 0.5, "#E6E6C8"}, {100, 1.0, "#288CC8"}}, L::Listed, {0, 25, 50, 75, 100}},
        {u"uvindex"_s, u"UV"_s,
         {{0, 0.0, "#4CAF50"}, {3, 0.25, "#FFEB3B"}, {6, 0.5, "#FF9800"}, {8, 0.7, "#F44336"},
          {11, 1.0, "#9C27B0"}},
         L::Listed, {0, 3, 6, 8, 11}},
        {u"aqi"_s, u"AQI"_s,
         {{0, 0.0, "#50F0E6"}, {50, 0.2, "#50CCAA"}, {100, 0.4, "#F0E641"}, {150, 0.6, "#FF5050"},
          {200, 0.8, "#960032"}, {300, 1.0, "#7D2181"}},
         L::Listed, {0, 50, 100, 150, 200, 300}},
        {u"pm25"_s, u"µg/m³"_s,
         {{0, 0.0, "#50F0E6"}, {10, 0.25, "#50CCAA"}, {25, 0.5, "#F0E641"}, {50, 0.75, "#FF5050"},
          {75, 1.0, "#960032"}},
         L::Listed, {0, 10, 25, 50, 75}},
        {u"pm10"_s, u"µg/m³"_s,
         {{0, 0.0, "#50F0E6"}, {20, 0.25, "#50CCAA"}, {50, 0.5, "#F0E641"}, {100, 0.75, "#FF5050"},
          {150, 1.0, "#960032"}},
         L::Listed, {0, 20, 50, 100, 150}},
        {u"o3"_s, u"µg/m³"_s,
         {{0, 0.0, "#50F0E6"}, {60, 0.3, "#50CCAA"}, {120, 0.6, "#F0E641"}, {180, 0.8, "#FF5050"},
          {240, 1.0, "#960032"}},
         L::Listed, {0, 60, 120, 180, 240}},
        {u"co"_s, u"mg/m³"_s,
         {{0, 0.0, "#50F0E680"}, {0.5, 0.4, "#F0E641C0"}, {1.5, 1.0, "#960032"}}, L::Listed, {0, 0.25, 0.5, 1, 1.5}},
        {u"no2"_s, u"µg/m³"_s,
         {{0, 0.0, "#50F0E6"}, {40, 0.4, "#F0E641"}, {100, 1.0, "#960032"}}, L::Listed, {0, 40, 100}},
        {u"so2"_s, u"µg/m³"_s,
         {{0, 0.0, "#50F0E6"}, {20, 0.4, "#F0E641"}, {80, 1.0, "#960032"}}, L::Listed, {0, 20, 80}},
    };
}

const QList<Legend> &legends()
{
    static const QList<Legend> all = makeLegends();
    return all;
}

QColor servedColor(const char *text)
{
    // The '#' is dropped and the digits are split by hand because QColor reads eight-digit names
    // as #AARRGGBB, while these strings put alpha last. "#9BE1FF80" gives red 0x9B, green 0xE1,
    // blue 0xFF and alpha 0x80; six digits give an opaque colour.
    const QString hex = QString::fromLatin1(text).mid(1);
    bool ok = false;
    const quint32 number = hex.toUInt(&ok, 16);
    if (hex.size() == 8)
        return QColor(int(number >> 24), int((number >> 16) & 0xff), int((number >> 8) & 0xff), int(number & 0xff));
    return QColor(int(number >> 16), int((number >> 8) & 0xff), int(number & 0xff));
}

struct CacheKey
{
    int kind;
    QString endpoint;
    int z;
    qint64 x, y, seconds;
};

} // namespace

const QList<QString> &endpointNames()
{
    // "radar" has a legend but is not listed here, so it is no layer endpoint. Each name here
    // needs an entry in makeLegends() and a branch in field(): without the first its tiles are
    // fully transparent, without the second its value is 0 everywhere.
    static const QList<QString> names{u"cloudcover"_s, u"pressure"_s, u"2mtemperature"_s, u"wind"_s,
                                      u"preciprate"_s, u"humidity"_s,  u"uvindex"_s,       u"aqi"_s,
                                      u"pm25"_s,       u"pm10"_s,      u"o3"_s,            u"co"_s,
                                      u"no2"_s,        u"so2"_s};
    return names;
}

std::optional<Legend> legend(const QString &name)
{
    // Names are compared exactly, including case, and the caller gets its own copy of the entry.
    for (const Legend &entry : legends()) {
        if (entry.name == name)
            return entry;
    }
    return std::nullopt;
}

QJsonObject legendDocument(const Legend &legend)
{
    QJsonArray stops;
    for (const Stop &stop : legend.stops)
        stops.append(QJsonObject{{u"value"_s, stop.value}, {u"position"_s, stop.position},
                                 {u"color"_s, QString::fromLatin1(stop.color)}});
    QJsonObject document{{u"unit"_s, legend.unit}, {u"stops"_s, stops}};
    // The three modes yield three different documents: Null writes "labels": null, Listed writes
    // an array, and Missing leaves the key out altogether.
    if (legend.labels == Legend::Labels::Null) {
        document.insert(u"labels"_s, QJsonValue::Null);
    } else if (legend.labels == Legend::Labels::Listed) {
        // first() and last() need a non-empty list, so a legend with listed labels must have at
        // least one stop.
        const double lo = legend.stops.first().value;
        const double hi = legend.stops.last().value;
        QJsonArray labels;
        for (double value : legend.labelValues) {
            // Labels sit where the value falls on the ramp (piecewise linear between stops).
            double position = 0;
            for (qsizetype i = 1; i < legend.stops.size(); ++i) {
                const Stop &a = legend.stops[i - 1];
                const Stop &b = legend.stops[i];
                // The last segment also takes values beyond the final stop; the clamp then holds
                // them at its end. Humidity 25 lies halfway between the stops 0 and 50, so t is
                // 0.5 and its position 0.25.
                if (value <= b.value || i == legend.stops.size() - 1) {
                    const double t = b.value == a.value ? 0 : std::clamp((value - a.value) / (b.value - a.value), 0.0, 1.0);
                    position = a.position + t * (b.position - a.position);
                    break;
                }
            }
            if (value <= lo)
                position = legend.stops.first().position;
            if (value >= hi)
                position = legend.stops.last().position;
            labels.append(QJsonObject{{u"value"_s, value}, {u"position"_s, std::round(position * 1000) / 1000}});
        }
        document.insert(u"labels"_s, labels);
    }
    return document;
}

double rainRate(double latitude, double longitude, qint64 seconds)
{
    // Cells drift about 40 km/h towards the east-north-east; noise scale about 2 degrees.
    const double hours = double(seconds % (86400LL * 365)) / 3600.0;
    // Subtracting the drift from the coordinate moves the pattern towards larger longitudes as
    // time passes. The hours count within spans of 365 days, which keeps the shift below 3942
    // degrees; the pattern starts over with each span.
    const double u = (longitude - hours * 0.45) / 2.2;
    const double v = (latitude - hours * 0.12) / 2.2;
    const double n = fractal(u, v, 11);
    // Most of the map stays dry; a few cells reach heavy rain in their cores.
    const double wet = (n - 0.6) / 0.4;
    if (wet <= 0)
        return 0;
    // Noise of 0.8 gives wet = 0.5 and 5.725 mm/h, and the maximum is 45.1. The added 0.1 keeps
    // every wet value above the limit at which tilePng() begins to paint rain.
    return 0.1 + 45.0 * wet * wet * wet;
}

double cloudiness(double latitude, double longitude, qint64 seconds)
{
    const double hours = double(seconds % (86400LL * 365)) / 3600.0;
    const double n = fractal((longitude - hours * 0.35) / 4.0, (latitude - hours * 0.05) / 4.0, 23);
    // Noise up to 0.35 is clear sky and from 0.85 on full cloud; 0.6 gives 0.5.
    return std::clamp((n - 0.35) / 0.5, 0.0, 1.0);
}

double field(const QString &endpoint, double latitude, double longitude, qint64 seconds)
{
    const double hours = double(seconds % (86400LL * 365)) / 3600.0;
    // Each field has its own pattern (a salt per name), drifting eastwards with the hours.
    const quint32 salt = 31 + quint32(qHash(endpoint) % 997);
    const double n = fractal((longitude - hours * 0.3) / 6.0, (latitude - hours * 0.05) / 6.0, salt);
    const double radians = latitude * std::numbers::pi / 180.0;
    // Cloud cover and rain rate reuse the functions behind the satellite and radar tiles, so those
    // layers show clouds and rain in the same places.
    if (endpoint == u"cloudcover")
        return 100.0 * cloudiness(latitude, longitude, seconds);
    if (endpoint == u"pressure")
        return 985.0 + 50.0 * n;
    if (endpoint == u"2mtemperature") {
        // Warm at the equator, cold at the poles, warmest in the local afternoon.
        const double localHour = std::fmod(hours + longitude / 15.0 + 240.0, 24.0);
        // The sine peaks at 15:00 local time. At the equator at that hour, with n = 0.5, the
        // result is 30 - 15 + 6 = 21 °C.
        return 30.0 * std::cos(radians) - 15.0 + 6.0 * std::sin((localHour - 9.0) * std::numbers::pi / 12.0)
            + 8.0 * (n - 0.5);
    }
    if (endpoint == u"wind")
        return 28.0 * n * n;
    if (endpoint == u"preciprate")
        return rainRate(latitude, longitude, seconds) * 0.4;
    if (endpoint == u"humidity")
        return 100.0 * n;
    if (endpoint == u"uvindex") {
        const double localHour = std::fmod(hours + longitude / 15.0 + 240.0, 24.0);
        // Positive between 6:00 and 18:00 local time with its peak at noon; max() cuts the night
        // to 0.
        const double sun = std::max(0.0, std::sin((localHour - 6.0) * std::numbers::pi / 12.0));
        return 11.0 * sun * std::max(0.0, std::cos(radians));
    }
    if (endpoint == u"aqi")
        return 250.0 * n * n;
    if (endpoint == u"pm25")
        return 70.0 * n * n;
    if (endpoint == u"pm10")
        return 140.0 * n * n;
    if (endpoint == u"o3")
        return 220.0 * n;
    if (endpoint == u"co")
        return 1.4 * n * n;
    if (endpoint == u"no2")
        return 95.0 * n * n;
    if (endpoint == u"so2")
        return 75.0 * n * n * n;
    return 0;
}

QColor rampColor(const Legend &legend, double value)
{
    const QList<Stop> &stops = legend.stops;
    if (value <= stops.first().value)
        return servedColor(stops.first().color);
    for (qsizetype i = 1; i < stops.size(); ++i) {
        if (value <= stops[i].value) {
            const QColor a = servedColor(stops[i - 1].color);
            const QColor b = servedColor(stops[i].color);
            // The divisor cannot be 0 here: the value is above the previous stop and not above
            // this one. Humidity 75 gives t = 0.5 and the colour (135, 185, 200).
            const double t = (value - stops[i - 1].value) / (stops[i].value - stops[i - 1].value);
            return QColor(int(a.red() + (b.red() - a.red()) * t), int(a.green() + (b.green() - a.green()) * t),
                          int(a.blue() + (b.blue() - a.blue()) * t), int(a.alpha() + (b.alpha() - a.alpha()) * t));
        }
    }
    return servedColor(stops.last().color);
}

// Looks in the cache, and on a miss samples the field on a grid, paints 256 × 256 pixels from it
// and stores the PNG. The mutex is held only around the cache accesses, so tiles can be drawn in
// parallel; two threads that miss the same key both draw it, with equal results.
QByteArray tilePng(TileKind kind, const QString &endpoint, int z, qint64 x, qint64 y, qint64 seconds)
{
    static QMutex mutex;
    static QCache<QString, QByteArray> cache(600);
    // The separators keep neighbouring numbers apart: without them x = 1, y = 23 and x = 12, y = 3
    // would share a key.
    const QString key = QString::number(int(kind)) + u'|' + endpoint + u'|' + QString::number(z) + u'|'
        + QString::number(x) + u'|' + QString::number(y) + u'|' + QString::number(seconds);
    {
        QMutexLocker lock(&mutex);
        // The copy is made while the lock is held, because the cache owns the object and a later
        // insert may delete it.
        if (const QByteArray *hit = cache.object(key))
            return *hit;
    }

    const std::optional<Legend> ramp = legend(kind == TileKind::Radar ? u"radar"_s : endpoint);
    // The ramp's colours parsed once, not per pixel.
    QList<double> stopValues;
    QList<QColor> stopColours;
    if (ramp) {
        for (const Stop &stop : ramp->stops) {
            stopValues.append(stop.value);
            stopColours.append(servedColor(stop.color));
        }
    }
    // Applies the same rule as rampColor() to the parsed stops, so a change to one has to be made
    // in the other. Without a legend it returns a fully transparent pixel.
    const auto colourOf = [&](double value) -> QRgb {
        if (stopValues.isEmpty())
            return 0;
        if (value <= stopValues.first())
            return stopColours.first().rgba();
        for (qsizetype i = 1; i < stopValues.size(); ++i) {
            if (value <= stopValues[i]) {
                const QColor &a = stopColours[i - 1];
                const QColor &b = stopColours[i];
                const double t = (value - stopValues[i - 1]) / (stopValues[i] - stopValues[i - 1]);
                return qRgba(int(a.red() + (b.red() - a.red()) * t), int(a.green() + (b.green() - a.green()) * t),
                             int(a.blue() + (b.blue() - a.blue()) * t), int(a.alpha() + (b.alpha() - a.alpha()) * t));
            }
        }
        return stopColours.last().rgba();
    };

    // The field is sampled every 4 pixels (on the tile's edges too, so neighbours join) and
    // interpolated between the samples.
    constexpr int step = 4;
    // 65 samples per side: 64 cells of 4 pixels and the closing edge. That is 4225 field
    // evaluations for a tile instead of 65536.
    constexpr int samples = 256 / step + 1;
    std::vector<double> grid(samples * samples);
    const double worldPixels = 256.0 * std::pow(2.0, z);
    for (int sy = 0; sy < samples; ++sy) {
        const double my = (double(y) * 256.0 + sy * step) / worldPixels;
        // Inverse Web Mercator, with my running from 0 at the map's top to 1 at its bottom. At
        // zoom 1 the last row of tile y = 0 and the first row of y = 1 both have my = 0.5,
        // latitude 0.
        const double latitude = std::atan(std::sinh(std::numbers::pi * (1.0 - 2.0 * my))) * 180.0 / std::numbers::pi;
        for (int sx = 0; sx < samples; ++sx) {
            const double longitude = wrapLongitude((double(x) * 256.0 + sx * step) / worldPixels * 360.0 - 180.0);
            double value = 0;
            if (kind == TileKind::Radar)
                value = rainRate(latitude, longitude, seconds);
            else if (kind == TileKind::Satellite)
                value = cloudiness(latitude, longitude, seconds);
            else
                value = field(endpoint, latitude, longitude, seconds);
            grid[sy * samples + sx] = value;
        }
    }

    // Not premultiplied, which matches the plain channel values that qRgba() and colourOf()
    // deliver.
    QImage image(256, 256, QImage::Format_ARGB32);
    for (int py = 0; py < 256; ++py) {
        const int sy = py / step;
        // Pixels are sampled at their centres, so the fractions are 0.125, 0.375, 0.625 and 0.875.
        // sy is at most 63, which keeps the read of row sy + 1 inside the grid.
        const double fy = (py % step + 0.5) / step;
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(py));
        for (int px = 0; px < 256; ++px) {
            const int sx = px / step;
            const double fx = (px % step + 0.5) / step;
            const double top = grid[sy * samples + sx] * (1 - fx) + grid[sy * samples + sx + 1] * fx;
            const double bottom = grid[(sy + 1) * samples + sx] * (1 - fx) + grid[(sy + 1) * samples + sx + 1] * fx;
            const double value = top * (1 - fy) + bottom * fy;
            if (kind == TileKind::Radar) {
                // The test is needed because colourOf() returns the first stop's colour for
                // anything at or below 0.1, which would tint dry areas.
                line[px] = value > 0.1 ? colourOf(value) : 0;
            } else if (kind == TileKind::Satellite) {
                // Brightness and opacity rise together: 0 is fully transparent, 0.5 gives grey 212
                // with alpha 117, and 1 gives white with alpha 235.
                const int grey = int(170 + 85 * value);
                line[px] = qRgba(grey, grey, grey, int(235 * value));
            } else {
                line[px] = colourOf(value);
            }
        }
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Light compression: tiles are made on request, and loopback transfer is cheap.
    image.save(&buffer, "PNG", 80);
    {
        QMutexLocker lock(&mutex);
        // The cache takes ownership of the new object. Each tile costs 1 against a limit of 600,
        // so at most 600 tiles are kept, whatever their size in bytes.
        cache.insert(key, new QByteArray(png), 1);
    }
    return png;
}

} // namespace RadarFields
