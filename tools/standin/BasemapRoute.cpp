// glib (under geonames.h) uses names Qt defines as macros: include it first.
#include <geonames.h>

#include "BasemapRoute.h"

#include <QBuffer>
#include <QCache>
#include <QDataStream>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// One line or ring of the base-map data, in unit mercator coordinates (0 … 1 each way).
struct Shape
{
    // The bounds let renderTile() pass over shapes far from a tile without mapping their points;
    // they must be renewed whenever the points change.
    QPolygonF points;
    QRectF bounds;
};

struct City
{
    QString name;
    QPointF unit;
    int population = 0;
};

// Built once by world() and only read afterwards. Land is for filling, coasts and borders are for
// stroking; the two uses need the ±180° meridian handled differently, hence separate lists.
struct World
{
    QList<Shape> land;
    QList<Shape> coasts;  // land rings as lines, cut where they run along the world's edge
    QList<Shape> borders;
    QList<City> cities; // largest first
};

// Web Mercator: longitude 0 gives x 0.5, the equator gives y 0.5, and y grows southwards. The
// latitude limit is where the projection becomes square, so y stays within 0 … 1; without it the
// poles would run off to infinity. Note that longitude comes first.
QPointF toUnit(double lon, double lat)
{
    const double clamped = std::clamp(lat, -85.0511287798066, 85.0511287798066);
    const double phi = clamped * std::numbers::pi / 180.0;
    return QPointF((lon + 180.0) / 360.0,
                   (1.0 - std::log(std::tan(std::numbers::pi / 4.0 + phi / 2.0)) / std::numbers::pi) / 2.0);
}

// Reads a shape count, then for each shape a point count and that many steps in 1/10000 degree.
// Steps add up from (0, 0) anew in each shape: dx of 90000 and then 5000 gives longitudes 9.0 and
// 9.5. The status tests end both loops when the data runs out, however large the counts read. The
// stream is left at the next list, which world() relies on.
QList<Shape> readShapes(QDataStream &in)
{
    quint32 count = 0;
    in >> count;
    QList<Shape> shapes;
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        quint32 n = 0;
        in >> n;
        Shape shape;
        qint32 x = 0, y = 0;
        for (quint32 j = 0; j < n && in.status() == QDataStream::Ok; ++j) {
            qint32 dx = 0, dy = 0;
            in >> dx >> dy;
            x += dx;
            y += dy;
            shape.points.append(toUnit(x / 1e4, y / 1e4));
        }
        shape.bounds = shape.points.boundingRect();
        shapes.append(shape);
    }
    return shapes;
}

// Rings that cross ±180° made continuous, with a copy a world to the other side, so that their
// fill stays on the land.
QList<Shape> unwrapRings(const QList<Shape> &rings)
{
    QList<Shape> out;
    for (const Shape &s : rings) {
        Shape u;
        // Whole worlds added to the points so far; it carries over from point to point, so a ring
        // stays shifted until it crosses back.
        double shift = 0.0;
        for (qsizetype i = 0; i < s.points.size(); ++i) {
            QPointF p = s.points.at(i);
            if (i > 0) {
                // Compares with the previous point as already shifted. From 0.99 to 0.01 the step
                // is -0.98, so shift becomes 1 and the point lands at 1.01, right beside its
                // neighbour.
                const double step = p.x() + shift - u.points.last().x();
                if (step > 0.5)
                    shift -= 1.0;
                else if (step < -0.5)
                    shift += 1.0;
            }
            p.rx() += shift;
            u.points.append(p);
        }
        u.bounds = u.points.boundingRect();
        out.append(u);
        // Tiles cover only 0 … 1, so what sticks out on one side is needed again on the other: a
        // ring reaching from 0.99 to 1.01 gets a copy from -0.01 to 0.01.
        if (u.bounds.left() < 0.0)
            out.append(Shape{u.points.translated(1.0, 0.0), u.bounds.translated(1.0, 0.0)});
        if (u.bounds.right() > 1.0)
            out.append(Shape{u.points.translated(-1.0, 0.0), u.bounds.translated(-1.0, 0.0)});
    }
    return out;
}

// Lines cut where a step jumps across the world (rings closed along ±180°).
QList<Shape> splitAtEdge(const QList<Shape> &shapes)
{
    QList<Shape> lines;
    for (const Shape &s : shapes) {
        QPolygonF part;
        // Ends the current line. A single leftover point makes no line and is dropped.
        auto flush = [&] {
            if (part.size() >= 2)
                lines.append(Shape{part, part.boundingRect()});
            part.clear();
        };
        for (qsizetype i = 0; i < s.points.size(); ++i) {
            const QPointF &p = s.points.at(i);
            if (!part.isEmpty()) {
                // Refers into part, so the edge test has to be finished before flush() empties it.
                const QPointF &q = part.last();
                // A step across half the world, or one along the edge itself, is no coastline.
                const bool edge = std::abs(p.x() - q.x()) > 0.5
                    || (std::abs(p.x() - q.x()) < 1e-9 && (p.x() < 1e-6 || p.x() > 1.0 - 1e-6));
                if (edge)
                    flush();
            }
            // After a cut this point starts the next line, so no stroke joins the two sides.
            part.append(p);
        }
        flush();
    }
    return lines;
}

const World &world()
{
    // Loaded at the first call; the language runs this initialiser once even when several threads
    // arrive together. If the resource cannot be opened or has another signature, the shapes stay
    // empty while the cities are still loaded.
    static const World data = [] {
        World w;
        QFile file(QStringLiteral(":/standin/basemap/naturalearth-50m.cne"));
        if (file.open(QIODevice::ReadOnly) && file.read(4) == "CNE1") {
            // The four signature bytes have been consumed by read(), so what remains is the
            // compressed data alone.
            const QByteArray raw = qUncompress(file.readAll());
            QDataStream in(raw);
            in.setByteOrder(QDataStream::LittleEndian);
            // The order matters here. The stream holds land before borders, and the coasts must be
            // cut from the rings as read: unwrapping removes the very jumps that splitAtEdge()
            // looks for.
            w.land = readShapes(in);
            w.coasts = splitAtEdge(w.land);
            w.land = unwrapRings(w.land);
            w.borders = splitAtEdge(readShapes(in));
        }
        const int n = geonames_get_n_cities();
        for (int i = 0; i < n; ++i) {
            GeonamesCity *c = geonames_get_city(i);
            if (!c)
                continue;
            const int population = int(geonames_city_get_population(c));
            // The lowest value in populationThreshold(), so smaller cities would not be labelled
            // at any zoom. Lowering that table means lowering this limit as well.
            if (population >= 300'000) {
                w.cities.append(City{QString::fromUtf8(geonames_city_get_name(c)),
                                     toUnit(geonames_city_get_longitude(c), geonames_city_get_latitude(c)),
                                     population});
            }
            // The name has been copied into a QString by now, so the entry can be released whether
            // or not it was kept.
            geonames_city_free(c);
        }
        // renderTile() depends on this order: it stops at the first city that is too small and
        // gives larger ones the first claim on space. The name settles equal populations, so the
        // labels do not depend on how the sort treats ties.
        std::sort(w.cities.begin(), w.cities.end(), [](const City &a, const City &b) {
            return a.population != b.population ? a.population > b.population : a.name < b.name;
        });
        return w;
    }();
    return data;
}

// Smallest population labelled at a zoom.
int populationThreshold(int z)
{
    static constexpr int thresholds[] = {12'000'000, 10'000'000, 7'000'000, 4'000'000, 2'500'000,
                                         1'500'000,  1'000'000,  700'000,   500'000,   300'000};
    // Zooms past the end of the table keep its last value: zoom 4 asks for 2.5 million, zooms 9 to
    // 12 all for 300,000.
    return thresholds[std::min<int>(z, int(std::size(thresholds)) - 1)];
}

struct Palette
{
    QColor sea, land, border, text, halo;
};

Palette paletteFor(const QString &style)
{
    if (style == QLatin1String("dark"))
        return {QColor(0x1c, 0x24, 0x2f), QColor(0x2d, 0x33, 0x3b), QColor(0x4f, 0x58, 0x66),
                QColor(0xc4, 0xc9, 0xd1), QColor(0x14, 0x19, 0x20)};
    if (style == QLatin1String("satellite"))
        return {QColor(0x0d, 0x22, 0x3a), QColor(0x4a, 0x5e, 0x3a), QColor(255, 255, 255, 110),
                QColor(0xf4, 0xf4, 0xf0), QColor(0, 0, 0, 170)};
    return {QColor(0xd4, 0xe4, 0xee), QColor(0xf3, 0xf1, 0xec), QColor(0xb8, 0xaa, 0xbd),
            QColor(0x3b, 0x40, 0x46), QColor(255, 255, 255, 220)};
}

// Imagery-like colouring of land by latitude, with a deterministic grain.
void paintSatellite(QImage &image, const QImage &mask, int z, qint64 tx, qint64 ty)
{
    // Tiles along each axis at this zoom.
    const double n = std::exp2(z);
    for (int py = 0; py < 256; ++py) {
        // The inverse of toUnit() at the centre of the pixel row: 0.5 gives the equator, 0.25
        // about 66.5° north. Latitude is constant along a row, so the base colour is worked out
        // once per row.
        const double unitY = (double(ty) + (py + 0.5) / 256.0) / n;
        const double lat = std::atan(std::sinh(std::numbers::pi * (1.0 - 2.0 * unitY))) * 180.0 / std::numbers::pi;
        const double a = std::abs(lat);
        // Forest in the tropics, dry land near 25°, green again, tundra and ice towards the poles,
        // blended between these latitudes.
        struct Stop { double lat; QColor colour; };
        static const Stop stops[] = {{0, QColor(0x2c, 0x50, 0x28)}, {10, QColor(0x3a, 0x5a, 0x2e)},
                                     {22, QColor(0x8a, 0x80, 0x5a)}, {30, QColor(0x80, 0x7a, 0x56)},
                                     {42, QColor(0x56, 0x6a, 0x3c)}, {55, QColor(0x3f, 0x58, 0x34)},
                                     {66, QColor(0x6a, 0x6c, 0x58)}, {74, QColor(0xc8, 0xcc, 0xcc)},
                                     {90, QColor(0xee, 0xf1, 0xf4)}};
        QColor base = stops[std::size(stops) - 1].colour;
        for (size_t i = 0; i + 1 < std::size(stops); ++i) {
            // The stops ascend, so the first upper stop that reaches the latitude closes the right
            // interval. At 16° that is 10 to 22 with t = 0.5, and red comes out halfway between 58
            // and 138, at 98.
            if (a <= stops[i + 1].lat) {
                const double t = (a - stops[i].lat) / (stops[i + 1].lat - stops[i].lat);
                const QColor &c0 = stops[i].colour, &c1 = stops[i + 1].colour;
                base = QColor(int(c0.red() + (c1.red() - c0.red()) * t), int(c0.green() + (c1.green() - c0.green()) * t),
                              int(c0.blue() + (c1.blue() - c0.blue()) * t));
                break;
            }
        }
        // Both images use 32-bit formats, so a row can be read as one QRgb per pixel.
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(py));
        const auto *maskRow = reinterpret_cast<const QRgb *>(mask.constScanLine(py));
        for (int px = 0; px < 256; ++px) {
            // Grain from the world position, so neighbouring tiles match.
            const quint64 gx = quint64(tx * 256 + px);
            const quint64 gy = quint64(ty * 256 + py);
            // Unsigned arithmetic, so the products wrap around in a defined way and a given pixel
            // gets the same value at each drawing.
            quint64 h = gx * 0x9E3779B97F4A7C15ULL ^ (gy + 0x632BE59BD9B4E019ULL) * 0xC2B2AE3D27D4EB4FULL;
            h ^= h >> 29;
            // Fine grain plus broad patches that follow the world position.
            const double ux = (double(tx) + (px + 0.5) / 256.0) / n * 2.0 * std::numbers::pi;
            // ux runs through one full turn around the world and is multiplied by whole numbers
            // only, so the patches also join up at ±180°.
            const double patches = std::sin(ux * 37.0 + std::sin(unitY * 61.0) * 2.0) * std::cos(unitY * 53.0 + std::sin(ux * 29.0))
                + 0.5 * std::sin(ux * 151.0 + unitY * 97.0);
            // The hash part gives -4 … 4 and the patches at most 13 either way, so grain stays
            // within -17 … 17.
            const int grain = int(h % 9) - 4 + int(patches * 9.0);
            const int coverage = qAlpha(maskRow[px]);
            // Needs no clamping: at grain -17 the smallest component, 13, drops by 5 to 8. The
            // land colours do need it, as the palest ones would pass 255.
            const QColor sea(0x0d + grain / 3, 0x22 + grain / 3, 0x3a + grain / 2);
            const QColor land(std::clamp(base.red() + grain, 0, 255), std::clamp(base.green() + grain, 0, 255),
                              std::clamp(base.blue() + grain, 0, 255));
            // Blends by the mask's alpha: 0 is all sea, 255 all land, and the antialiased values
            // between them give a soft shore.
            const auto mix = [coverage](int s, int l) { return (s * (255 - coverage) + l * coverage) / 255; };
            row[px] = qRgb(mix(sea.red(), land.red()), mix(sea.green(), land.green()), mix(sea.blue(), land.blue()));
        }
    }
}

} // namespace

bool BasemapRoute::matches(const QString &path) const
{
    return path.startsWith(QLatin1String("/basemap/"));
}

QImage BasemapRoute::renderTile(const QString &style, int z, qint64 x, qint64 y)
{
    // Checked before the shift below, which is undefined for a negative zoom.
    if ((style != QLatin1String("light") && style != QLatin1String("dark") && style != QLatin1String("satellite"))
        || z < 0 || z > kMaxZoom)
        return {};
    const qint64 n = qint64(1) << z;
    if (x < 0 || y < 0 || x >= n || y >= n)
        return {};
    const World &w = world();
    const Palette palette = paletteFor(style);
    const bool satellite = style == QLatin1String("satellite");

    // Tile pixels from unit coordinates.
    QTransform toTile;
    // QTransform applies the later call first, so points are moved to the tile's corner and then
    // scaled. At zoom 1 in tile x = 1, unit 0.75 becomes 0.25 and then pixel 128.
    toTile.scale(256.0 * n, 256.0 * n);
    toTile.translate(-double(x) / n, -double(y) / n);
    const QRectF tileUnit(double(x) / n, double(y) / n, 1.0 / n, 1.0 / n);
    // Two pixels wider than the tile on each side, so that a line just outside still contributes
    // the part of its stroke that reaches in.
    const QRectF margin = tileUnit.adjusted(-2.0 / 256 / n, -2.0 / 256 / n, 2.0 / 256 / n, 2.0 / 256 / n);

    QPainterPath land;
    // A ring inside another one cuts a hole, whichever way round its points run.
    land.setFillRule(Qt::OddEvenFill);
    for (const Shape &s : w.land) {
        if (s.bounds.intersects(margin))
            land.addPolygon(toTile.map(s.points));
    }

    // Starts with undefined pixels; both branches below must cover all of it.
    QImage image(256, 256, QImage::Format_RGB32);
    {
        // The land is drawn on a transparent layer of its own so that its alpha tells how much of
        // each pixel is land. The satellite style reads only that alpha, which is why plain black
        // serves there.
        QImage mask(256, 256, QImage::Format_ARGB32_Premultiplied);
        mask.fill(Qt::transparent);
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(land, satellite ? QColor(Qt::black) : palette.land);
        p.end();
        if (satellite) {
            paintSatellite(image, mask, z, x, y);
        } else {
            image.fill(palette.sea);
            QPainter q(&image);
            q.drawImage(0, 0, mask);
        }
    }

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!satellite) {
        // A coastline a shade darker than the land.
        painter.setPen(QPen(palette.border.darker(105), z < 4 ? 0.6 : 0.9));
        painter.setBrush(Qt::NoBrush);
        // Strokes the cut lines and not the filled rings, which would show a false coast along
        // ±180°.
        for (const Shape &s : w.coasts) {
            if (s.bounds.intersects(margin))
                painter.drawPolyline(toTile.map(s.points));
        }
    }
    QPen borderPen(palette.border, z < 3 ? 0.6 : (z < 6 ? 0.9 : 1.3));
    borderPen.setStyle(z >= 5 ? Qt::DashLine : Qt::SolidLine);
    painter.setPen(borderPen);
    for (const Shape &s : w.borders) {
        if (s.bounds.intersects(margin))
            painter.drawPolyline(toTile.map(s.points));
    }

    // City names need a font system, present when the stand-in runs as a GUI program.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(z < 4 ? 10 : (z < 7 ? 11 : 12));
        font.setWeight(z < 4 ? QFont::Medium : QFont::DemiBold);
        font.setHintingPreference(QFont::PreferNoHinting);
        painter.setFont(font);
        const QFontMetricsF metrics(font);
        const int threshold = populationThreshold(z);
        // Boxes of the names placed so far. Placement is greedy: a name that would touch one of
        // them is left out, and since the largest cities come first, the smaller one gives way.
        QList<QRectF> taken;
        for (const City &city : w.cities) {
            // Stopping here is right only because the cities are sorted by falling population.
            if (city.population < threshold)
                break;
            const QPointF p = toTile.map(city.unit);
            // Cities somewhat outside the tile are still laid out, so that a name starting in a
            // neighbouring tile continues into this one and keeps its space taken.
            if (p.x() < -160 || p.x() > 416 || p.y() < -40 || p.y() > 296)
                continue;
            const double textWidth = metrics.horizontalAdvance(city.name);
            const QRectF box(p.x() + 5, p.y() - metrics.height() / 2, textWidth, metrics.height());
            // The new box is widened by 3 and 2 pixels to keep a gap between names. A city refused
            // here loses its dot too.
            if (std::any_of(taken.cbegin(), taken.cend(), [&](const QRectF &r) { return r.intersects(box.adjusted(-3, -2, 3, 2)); }))
                continue;
            taken.append(box);
            painter.setPen(Qt::NoPen);
            painter.setBrush(palette.halo);
            painter.drawEllipse(p, 3.6, 3.6);
            painter.setBrush(palette.text);
            painter.drawEllipse(p, 2.2, 2.2);
            // Drawn as an outline path so that the halo can be stroked first and the letters
            // filled over its inner half. addText() places the baseline, hence the ascent added to
            // the top of the box.
            QPainterPath text;
            text.addText(box.left(), box.top() + metrics.ascent(), font, city.name);
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(palette.halo, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawPath(text);
            painter.fillPath(text, palette.text);
        }
    }
    painter.end();
    return image;
}

StandinResponse BasemapRoute::handle(const StandinRouteRequest &request) const
{
    // The digit limits keep the numbers well within the integer types, and a minus sign cannot
    // match.
    static const QRegularExpression pattern(QStringLiteral("^/basemap/(light|dark|satellite)/(\\d{1,2})/(\\d{1,5})/(\\d{1,5})\\.png$"));
    const QRegularExpressionMatch m = pattern.match(request.path);
    if (!m.hasMatch())
        return StandinResponse::error(404, QStringLiteral("no such tile"));
    const QString style = m.captured(1);
    const int z = m.captured(2).toInt();
    const qint64 x = m.captured(3).toLongLong();
    const qint64 y = m.captured(4).toLongLong();
    // The zoom is compared first: the pattern lets through up to 99, and shifting a 64-bit value
    // that far is undefined.
    if (z > kMaxZoom || x >= (qint64(1) << z) || y >= (qint64(1) << z))
        return StandinResponse::error(404, QStringLiteral("no such tile"));

    // Drawing a tile takes milliseconds; the answers of recent ones are kept.
    static QMutex mutex;
    // Each entry has the default cost of 1, so this holds up to 512 tiles and then discards the
    // least recently used. It is shared by all requests and must be touched only with the mutex
    // held.
    static QCache<QString, QByteArray> cache(512);
    {
        QMutexLocker lock(&mutex);
        // The cache owns the array and may delete it at a later insert, so it is copied into the
        // response before the lock is released. Looking up also updates the order of use, so even
        // this needs the lock.
        if (const QByteArray *hit = cache.object(request.path)) {
            StandinResponse response{200, *hit, QByteArrayLiteral("image/png")};
            response.cacheControl = QByteArrayLiteral("public, max-age=604800, immutable");
            return response;
        }
    }
    QByteArray png;
    {
        // Drawn without the lock so that other requests are not held up. Two threads may then draw
        // the same tile; the second insert simply replaces the first with equal bytes.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        renderTile(style, z, x, y).save(&buffer, "PNG");
    }
    {
        QMutexLocker lock(&mutex);
        // The cache takes ownership of the new array; png itself remains usable for the response.
        cache.insert(request.path, new QByteArray(png));
    }
    StandinResponse response{200, png, QByteArrayLiteral("image/png")};
    // The same header as for a cached answer, so a client cannot tell the two apart; 604800
    // seconds are seven days.
    response.cacheControl = QByteArrayLiteral("public, max-age=604800, immutable");
    return response;
}
