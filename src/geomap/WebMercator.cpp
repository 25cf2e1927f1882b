/*
 * Converts between geographic coordinates, unit points of the repeating world and screen points,
 * and works out which tiles cover a view. On the way to the screen a coordinate becomes a unit
 * point, is measured from the camera centre, scaled by the world size, turned by the negative
 * heading and added to the anchor; screenToUnit runs those steps backwards. The region and tile
 * searches push the view's four corners through screenToUnit and take the box around them, so they
 * depend on its x staying unwrapped. Nothing is cached: results follow from the arguments and the
 * viewport's fields.
 */
#include "WebMercator.h"

#include <QSet>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace WebMercator {

namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;

// Infinities must become NaN before clampLatitude, which would otherwise turn an infinite latitude
// into an ordinary one at the map's edge.
double finiteOrNaN(double v)
{
    return std::isfinite(v) ? v : std::numeric_limits<double>::quiet_NaN();
}

// Rotation from screen offsets to world offsets for a heading: the top of the screen faces
// `heading` degrees clockwise from north.
QPointF rotate(const QPointF &p, double degrees)
{
    // y grows downwards on the screen and in the world alike. With heading 90, the upward offset
    // (0, −1) becomes (1, 0), which is east. The negated angle gives the inverse turn.
    const double a = degrees * kDegToRad;
    const double c = std::cos(a), s = std::sin(a);
    return QPointF(p.x() * c - p.y() * s, p.x() * s + p.y() * c);
}

} // namespace

double wrapLongitude(double longitude)
{
    if (!std::isfinite(longitude))
        return std::numeric_limits<double>::quiet_NaN();
    // Values already in range return unchanged, without the rounding of the arithmetic below.
    if (longitude >= -180.0 && longitude < 180.0)
        return longitude;
    // fmod keeps the sign of its first operand, hence the correction: 190 gives 10 and then −170,
    // while −190 gives −10, then 350, then 170.
    double w = std::fmod(longitude + 180.0, 360.0);
    if (w < 0.0)
        w += 360.0;
    w -= 180.0;
    // A tiny negative remainder plus 360 can round to exactly 360, which would give 180, just
    // outside the half-open range.
    return w >= 180.0 ? -180.0 : w;
}

double clampLatitude(double latitude)
{
    if (std::isnan(latitude))
        return latitude;
    return std::clamp(latitude, -kMaxLatitude, kMaxLatitude);
}

double clampZoom(double zoom)
{
    if (std::isnan(zoom))
        return zoom;
    return std::clamp(zoom, kMinZoom, kMaxZoom);
}

double unitX(double longitude)
{
    if (!std::isfinite(longitude))
        return std::numeric_limits<double>::quiet_NaN();
    // Wrapping 180 would move it to −180 and so to x = 0, collapsing a shape that ends on the
    // eastern edge. A value beyond, such as 190, becomes −170 and gives about 0.028.
    const double lon = (longitude >= -180.0 && longitude <= 180.0) ? longitude : wrapLongitude(longitude);
    return (lon + 180.0) / 360.0;
}

double unitY(double latitude)
{
    const double lat = clampLatitude(finiteOrNaN(latitude));
    const double phi = lat * kDegToRad;
    // At the equator the tangent is 1 and its logarithm 0, giving 0.5; at the latitude limits the
    // logarithm is ±π, giving 0 and 1. The clamp above keeps the poles out, where the logarithm
    // runs to infinity.
    return (1.0 - std::log(std::tan(std::numbers::pi / 4.0 + phi / 2.0)) / std::numbers::pi) / 2.0;
}

QPointF unitPoint(const QGeoCoordinate &coordinate)
{
    return QPointF(unitX(coordinate.longitude()), unitY(coordinate.latitude()));
}

QGeoCoordinate coordinateAt(const QPointF &unit)
{
    if (!std::isfinite(unit.x()) || !std::isfinite(unit.y()))
        return QGeoCoordinate();
    const double lon = wrapLongitude(unit.x() * 360.0 - 180.0);
    // Undoes unitY: n is the logarithm there, so y = 0.5 gives 0 and the equator, and y = 0 gives
    // π and the northern limit.
    const double n = std::numbers::pi * (1.0 - 2.0 * unit.y());
    const double lat = clampLatitude(std::atan(std::sinh(n)) / kDegToRad);
    return QGeoCoordinate(lat, lon);
}

double metersPerPoint(double latitude, double zoom)
{
    // The scale halves with each zoom level and shrinks with the cosine of the latitude, because
    // the projection stretches the map away from the equator: at 60° a point covers half the
    // metres it does at 0°.
    return kMetersPerPointAtZoom0 * std::cos(clampLatitude(latitude) * kDegToRad) / std::exp2(zoom);
}

double distanceForZoom(double latitude, double zoom, double viewHeight)
{
    // The height is floored at 1 here and in zoomForDistance alike, so the two stay inverse for a
    // view not laid out yet and the other one does not divide by zero.
    return metersPerPoint(latitude, zoom) * std::max(viewHeight, 1.0) / kDistanceRatio;
}

double zoomForDistance(double latitude, double distance, double viewHeight)
{
    // Written as a negated comparison so that NaN is caught too.
    if (!(distance > 0.0) || !std::isfinite(distance))
        return std::numeric_limits<double>::quiet_NaN();
    const double metres = distance * kDistanceRatio / std::max(viewHeight, 1.0);
    return std::log2(kMetersPerPointAtZoom0 * std::cos(clampLatitude(latitude) * kDegToRad) / metres);
}

std::optional<double> zoomToFit(const CoordinateRegion &region, const QSizeF &size)
{
    if (!region.isValid() || !(size.width() > 0.0) || !(size.height() > 0.0))
        return std::nullopt;
    const double lat = clampLatitude(region.center.latitude());
    const double dLat = std::min(region.span.latitudeDelta, 180.0);
    const double dLon = std::min(region.span.longitudeDelta, 360.0);
    // Both edges are projected, since equal steps of latitude have unequal heights on the map.
    // Edges past the limits are clamped by unitY.
    const double dy = std::abs(unitY(lat - dLat / 2.0) - unitY(lat + dLat / 2.0));
    const double dx = dLon / 360.0;
    double zoom = kMaxZoom;
    // A zero span sets no limit, so a region that is a single point gets kMaxZoom. For a width of
    // 512 and dx = 0.25 the zoom is log2(512 / 64) = 3.
    if (dx > 0.0)
        zoom = std::min(zoom, std::log2(size.width() / (kTileSize * dx)));
    if (dy > 0.0)
        zoom = std::min(zoom, std::log2(size.height() / (kTileSize * dy)));
    return clampZoom(zoom);
}

QList<QGeoCoordinate> geodesicPath(const QGeoCoordinate &a, const QGeoCoordinate &b,
                                   double stepDegrees)
{
    // Unit vector from the globe's centre; the dot product of two is the cosine of the arc between
    // them.
    auto vec = [](const QGeoCoordinate &c) {
        const double la = c.latitude() * kDegToRad, lo = c.longitude() * kDegToRad;
        return std::array<double, 3>{std::cos(la) * std::cos(lo), std::cos(la) * std::sin(lo),
                                     std::sin(la)};
    };
    const auto va = vec(a), vb = vec(b);
    // Rounding can push the product slightly past ±1, where acos would give NaN.
    const double dot = std::clamp(va[0] * vb[0] + va[1] * vb[1] + va[2] * vb[2], -1.0, 1.0);
    const double omega = std::acos(dot);
    // Equal ends have no arc; antipodal ends have no single great circle.
    if (!std::isfinite(omega) || omega < 1e-9 || std::numbers::pi - omega < 1e-9)
        return {a, b};
    const double step = (std::isfinite(stepDegrees) && stepDegrees > 0.01) ? stepDegrees : 1.0;
    // An arc of 45.5° at step 1 gives 46 segments and 47 points. The cap bounds the list when the
    // step is very small.
    const int n = std::clamp(int(std::ceil(omega / kDegToRad / step)), 1, 720);
    const double sinOmega = std::sin(omega);
    QList<QGeoCoordinate> points;
    points.reserve(n + 1);
    points.append(a);
    double previousLon = a.longitude();
    for (int i = 1; i < n; ++i) {
        const double t = double(i) / n;
        // Spherical interpolation: the weights move along the arc at even speed. The early return
        // above keeps sinOmega away from zero.
        const double wa = std::sin((1.0 - t) * omega) / sinOmega;
        const double wb = std::sin(t * omega) / sinOmega;
        const double x = wa * va[0] + wb * vb[0], y = wa * va[1] + wb * vb[1], z = wa * va[2] + wb * vb[2];
        const double lat = std::atan2(z, std::hypot(x, y)) / kDegToRad;
        // Keep the longitudes continuous so a line over ±180 does not jump across the map.
        double d = std::fmod(std::atan2(y, x) / kDegToRad - previousLon, 360.0);
        // Takes the shorter way round: from 179.5 to −179.5 the difference −359 becomes 1, and the
        // point gets longitude 180.5.
        if (d > 180.0)
            d -= 360.0;
        else if (d < -180.0)
            d += 360.0;
        const double lon = previousLon + d;
        previousLon = lon;
        // The longitude may lie beyond ±180 (drawn continuously); the constructor would refuse it.
        QGeoCoordinate point;
        point.setLatitude(lat);
        point.setLongitude(lon);
        points.append(point);
    }
    double d = std::fmod(b.longitude() - previousLon, 360.0);
    if (d > 180.0)
        d -= 360.0;
    else if (d < -180.0)
        d += 360.0;
    // Starting from a copy leaves b exactly as given unless the path arrives in another world
    // copy; then −170 reached from 189 becomes 190.
    QGeoCoordinate end = b;
    const double endLon = previousLon + d;
    if (std::abs(endLon - b.longitude()) > 1e-9)
        end.setLongitude(endLon);
    points.append(end);
    return points;
}

QPointF MapViewport::anchor() const
{
    const double l = margins.left(), t = margins.top();
    // Margins wider than the view leave a width of zero, so the anchor falls on the left margin
    // instead of moving back past it.
    const double w = std::max(0.0, size.width() - margins.left() - margins.right());
    const double h = std::max(0.0, size.height() - margins.top() - margins.bottom());
    return QPointF(l + w / 2.0, t + h / 2.0);
}

double MapViewport::worldSize() const
{
    return kTileSize * std::exp2(zoom);
}

QPointF MapViewport::centerUnit() const
{
    // Wrapping first sends 180 to −180, so x is 0 where unitX alone would give 1.
    return QPointF(unitX(wrapLongitude(center.longitude())), unitY(center.latitude()));
}

QPointF MapViewport::unitToScreenExact(const QPointF &unit) const
{
    const QPointF d = (unit - centerUnit()) * worldSize();
    return anchor() + rotate(d, -heading);
}

QPointF MapViewport::unitToScreen(const QPointF &unit) const
{
    QPointF u = unit;
    const double cx = centerUnit().x();
    // Shifts x by whole worlds until it lies within half a world of the centre: with the centre at
    // 0.95, 0.05 becomes 1.05 and lands just east of it.
    u.setX(cx + (u.x() - cx) - std::round(u.x() - cx));
    return unitToScreenExact(u);
}

QPointF MapViewport::toScreen(const QGeoCoordinate &coordinate) const
{
    return unitToScreen(unitPoint(coordinate));
}

QPointF MapViewport::screenToUnit(const QPointF &point) const
{
    // x may fall below 0 or above 1. Wrapping it here would break the corner boxes of
    // visibleRegion and tileSlots when the view crosses ±180°.
    const QPointF d = rotate(point - anchor(), heading) / worldSize();
    return centerUnit() + d;
}

QGeoCoordinate MapViewport::toCoordinate(const QPointF &point) const
{
    return coordinateAt(screenToUnit(point));
}

CoordinateRegion MapViewport::visibleRegion() const
{
    const QPointF corners[4] = {QPointF(0, 0), QPointF(size.width(), 0),
                                QPointF(size.width(), size.height()), QPointF(0, size.height())};
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    for (const QPointF &c : corners) {
        const QPointF u = screenToUnit(c);
        minX = std::min(minX, u.x());
        maxX = std::max(maxX, u.x());
        // Parts of the view beyond the northern or southern edge add nothing to the latitude span.
        minY = std::min(minY, std::clamp(u.y(), 0.0, 1.0));
        maxY = std::max(maxY, std::clamp(u.y(), 0.0, 1.0));
    }
    // Just the latitudes of these two points are used, so their x does not matter.
    const QGeoCoordinate north = coordinateAt(QPointF(0.5, minY));
    const QGeoCoordinate south = coordinateAt(QPointF(0.5, maxY));
    const QGeoCoordinate middle = toCoordinate(QPointF(size.width() / 2.0, size.height() / 2.0));
    return CoordinateRegion(middle, CoordinateSpan{north.latitude() - south.latitude(),
                                                   std::min(360.0, (maxX - minX) * 360.0)});
}

QList<TileSlot> MapViewport::tileSlots(int z) const
{
    QList<TileSlot> tiles;
    // The level check also bounds the shift below, and a zoom that is not finite would give
    // corners that cannot be cast to integers.
    if (z < 0 || z > kMaxTileLevel || !(size.width() > 0.0) || !(size.height() > 0.0)
        || !std::isfinite(zoom) || !center.isValid())
        return tiles;
    const qint64 n = qint64(1) << z;
    const QPointF corners[4] = {QPointF(0, 0), QPointF(size.width(), 0),
                                QPointF(size.width(), size.height()), QPointF(0, size.height())};
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    for (const QPointF &c : corners) {
        const QPointF u = screenToUnit(c) * double(n);
        minX = std::min(minX, u.x());
        maxX = std::max(maxX, u.x());
        minY = std::min(minY, u.y());
        maxY = std::max(maxY, u.y());
    }
    const qint64 x0 = qint64(std::floor(minX));
    // The upper bound leaves out a tile touched merely at its edge: from 2.3 to 5.0 the columns
    // are 2 to 4.
    const qint64 x1 = qint64(std::ceil(maxX)) - 1;
    // Rows are cut to the world, which does not repeat north–south; columns run on into its
    // copies.
    const qint64 y0 = std::max<qint64>(0, qint64(std::floor(minY)));
    const qint64 y1 = std::min<qint64>(n - 1, qint64(std::ceil(maxY)) - 1);
    // A view never needs more than a few thousand tiles; guard the loop against absurd sizes.
    if (x1 < x0 || y1 < y0 || (x1 - x0 + 1) * (y1 - y0 + 1) > 16384)
        return tiles;
    const QPointF centre = centerUnit() * double(n);
    for (qint64 y = y0; y <= y1; ++y) {
        for (qint64 x = x0; x <= x1; ++x) {
            // The remainder of a negative number is negative in C++, hence the second step: at n =
            // 4, column −1 becomes 3.
            const qint64 wrapped = ((x % n) + n) % n;
            tiles.append(TileSlot{TilePath{wrapped, y, z}, x});
        }
    }
    // Distances run from the tile's middle to the camera centre, which sits at the anchor. The
    // stable sort keeps row order among equal distances, so the same view gives the same list.
    std::stable_sort(tiles.begin(), tiles.end(), [&](const TileSlot &a, const TileSlot &b) {
        auto d = [&](const TileSlot &s) {
            const double dx = double(s.worldColumn) + 0.5 - centre.x();
            const double dy = double(s.path.y) + 0.5 - centre.y();
            return dx * dx + dy * dy;
        };
        return d(a) < d(b);
    });
    return tiles;
}

QList<TilePath> distinctPaths(const QList<TileSlot> &tiles)
{
    QList<TilePath> paths;
    QSet<TilePath> seen;
    for (const TileSlot &slot : tiles) {
        // World copies share a path: at level 0, columns −1, 0 and 1 all lead to the same tile.
        // Keeping the first one preserves the nearest-first order.
        if (!seen.contains(slot.path)) {
            seen.insert(slot.path);
            paths.append(slot.path);
        }
    }
    return paths;
}

} // namespace WebMercator
