/*
 * Turns two TopoJSON files into one compressed binary file holding land outlines and the borders
 * between countries. Each input is first decoded from quantized integers to arcs in degrees. Land
 * arcs are then stitched into closed rings, while borders are single arcs picked by counting how
 * many countries use them. Both lists go through the same delta coder into one buffer, land first,
 * which is compressed and written behind a four-byte tag. Both inputs are decoded before the
 * output is opened, so a failed read leaves an earlier output file as it was.
 */
#include "NaturalEarth.h"

#include <QDataStream>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPoint>
#include <QSaveFile>

#include <cmath>

namespace NaturalEarth {

namespace {

using Arc = QList<QPointF>; // degrees

struct Topology
{
    // Geometries refer to arcs by position in this list, so an arc must keep its place even when
    // it is empty.
    QList<Arc> arcs;
    QJsonObject objects;
};

bool readTopology(const QString &path, Topology &out, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    // Text that is not JSON gives an empty object, so it is rejected by the size check on scale
    // and translate below.
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    const QJsonArray scale = root.value("transform").toObject().value("scale").toArray();
    const QJsonArray translate = root.value("transform").toObject().value("translate").toArray();
    if (scale.size() != 2 || translate.size() != 2) {
        *error = QStringLiteral("%1: not a quantized topology").arg(path);
        return false;
    }
    const double sx = scale.at(0).toDouble(), sy = scale.at(1).toDouble();
    const double tx = translate.at(0).toDouble(), ty = translate.at(1).toDouble();
    for (const QJsonValue &arcValue : root.value("arcs").toArray()) {
        Arc arc;
        // Each arc starts its running sum afresh. With scale 0.01 and translate -180, x deltas 5
        // and 3 sum to 5 and 8, which become -179.95 and -179.92. Summing integers and scaling
        // afterwards keeps rounding errors from adding up along the arc.
        qint64 x = 0, y = 0;
        for (const QJsonValue &p : arcValue.toArray()) {
            x += p.toArray().at(0).toInteger();
            y += p.toArray().at(1).toInteger();
            arc.append(QPointF(double(x) * sx + tx, double(y) * sy + ty));
        }
        out.arcs.append(arc);
    }
    out.objects = root.value("objects").toObject();
    return true;
}

// The points of a ring of arc indexes (a negative index ~i is arc i reversed).
Arc ring(const Topology &t, const QJsonArray &indexes)
{
    Arc points;
    for (const QJsonValue &v : indexes) {
        const int i = v.toInt();
        // The complement recovers the index, so -1 is arc 0 and -3 is arc 2. value() gives an
        // empty arc for an index out of range, which then adds no points.
        Arc arc = t.arcs.value(i >= 0 ? i : ~i);
        if (i < 0)
            std::reverse(arc.begin(), arc.end());
        if (!points.isEmpty() && !arc.isEmpty())
            arc.removeFirst(); // shared with the end of the previous arc
        points.append(arc);
    }
    return points;
}

// Every ring of a Polygon or MultiPolygon geometry.
QList<QJsonArray> ringsOf(const QJsonObject &geometry)
{
    // Outer rings and holes end up in one flat list, and other geometry types give an empty one.
    QList<QJsonArray> rings;
    const QString type = geometry.value("type").toString();
    const QJsonArray arcs = geometry.value("arcs").toArray();
    if (type == "Polygon") {
        for (const QJsonValue &r : arcs)
            rings.append(r.toArray());
    } else if (type == "MultiPolygon") {
        for (const QJsonValue &polygon : arcs) {
            for (const QJsonValue &r : polygon.toArray())
                rings.append(r.toArray());
        }
    }
    return rings;
}

// Writes the number of lines, then for each line its number of points and one x, y pair per point.
void writeLines(QDataStream &out, const QList<Arc> &lines)
{
    out << quint32(lines.size());
    for (const Arc &line : lines) {
        out << quint32(line.size());
        // The first pair is absolute because the previous point starts at 0, 0. Differences are
        // taken between rounded values, so a reader that sums them gets each rounded coordinate
        // without drift: 12.34567 and 12.34579 become 123457 and 123458, stored as 123457 and 1.
        qint32 px = 0, py = 0;
        for (const QPointF &p : line) {
            const auto x = qint32(std::lround(p.x() * 1e4));
            const auto y = qint32(std::lround(p.y() * 1e4));
            out << qint32(x - px) << qint32(y - py);
            px = x;
            py = y;
        }
    }
}

} // namespace

bool writeBaseMapData(const QDir &nodeModules, const QString &outputFile, QString *error)
{
    Topology land, countries;
    if (!readTopology(nodeModules.filePath("world-atlas/land-50m.json"), land, error)
        || !readTopology(nodeModules.filePath("world-atlas/countries-50m.json"), countries, error))
        return false;

    QList<Arc> landRings;
    for (const QJsonValue &g : land.objects.value("land").toObject().value("geometries").toArray()) {
        for (const QJsonArray &r : ringsOf(g.toObject())) {
            const Arc points = ring(land, r);
            // A closed ring repeats its first point at the end, so a triangle already needs four.
            if (points.size() >= 4)
                landRings.append(points);
        }
    }

    // A border is an arc two different countries share.
    QHash<int, QList<int>> users;
    const QJsonArray geometries = countries.objects.value("countries").toObject().value("geometries").toArray();
    for (int g = 0; g < geometries.size(); ++g) {
        for (const QJsonArray &r : ringsOf(geometries.at(g).toObject())) {
            for (const QJsonValue &v : r) {
                // Neighbours may run along a shared arc in opposite directions, so 5 and -6 must
                // both count as arc 5.
                const int i = v.toInt() >= 0 ? v.toInt() : ~v.toInt();
                // A country that uses an arc twice is still counted once, or its own arc would
                // pass for a border.
                if (!users[i].contains(g))
                    users[i].append(g);
            }
        }
    }
    QList<Arc> borders;
    for (auto it = users.cbegin(); it != users.cend(); ++it) {
        if (it.value().size() >= 2)
            borders.append(countries.arcs.value(it.key()));
    }
    // Hash iteration order can differ between runs, so the order is taken from the coordinates
    // instead.
    std::sort(borders.begin(), borders.end(), [](const Arc &a, const Arc &b) {
        return a.first().x() != b.first().x() ? a.first().x() < b.first().x() : a.first().y() < b.first().y();
    });

    QByteArray raw;
    {
        QDataStream out(&raw, QIODevice::WriteOnly);
        // QDataStream is big-endian unless told otherwise, so a reader has to use little-endian as
        // well.
        out.setByteOrder(QDataStream::LittleEndian);
        writeLines(out, landRings);
        writeLines(out, borders);
    }
    // QSaveFile writes to a temporary file and replaces the target only in commit(), which also
    // reports earlier write errors.
    QSaveFile file(outputFile);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("cannot write %1").arg(outputFile);
        return false;
    }
    file.write("CNE1");
    // qCompress puts the uncompressed size in front as four big-endian bytes, whatever byte order
    // the stream above used.
    file.write(qCompress(raw, 9));
    if (!file.commit()) {
        *error = QStringLiteral("cannot write %1").arg(outputFile);
        return false;
    }
    QFile::remove(QFileInfo(outputFile).dir().filePath("naturalearth-LICENCE.txt"));
    QFile licence(nodeModules.filePath("world-atlas/LICENSE"));
    QFile notice(QFileInfo(outputFile).dir().filePath("naturalearth-LICENCE.txt"));
    if (licence.open(QIODevice::ReadOnly) && notice.open(QIODevice::WriteOnly)) {
        notice.write("Land and country borders: Natural Earth 1:50m (public domain, naturalearthdata.com),\n"
                     "converted from the npm package world-atlas 2.0.2, whose licence follows.\n\n");
        notice.write(licence.readAll());
    }
    return true;
}

} // namespace NaturalEarth
