/*
 * Finds the nearest point on a sphere by turning positions into unit vectors and searching them as
 * a k-d tree. The constructor fills m_nodes and build reorders it in place, so the tree needs no
 * child pointers. The search derives the same medians and axes from range and depth, so build and
 * search must keep identical splitting rules.
 */
#include "platform/CityIndex.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double degToRad = std::numbers::pi / 180.0;

void toUnitVector(double latitude, double longitude, double out[3])
{
    const double lat = latitude * degToRad;
    const double lon = longitude * degToRad;
    out[0] = std::cos(lat) * std::cos(lon);
    out[1] = std::cos(lat) * std::sin(lon);
    out[2] = std::sin(lat);
}

double axisValue(const double v[3], int axis)
{
    return v[axis];
}

} // namespace

CityIndex::CityIndex(const QList<Point> &points)
{
    m_nodes.reserve(points.size());
    for (const Point &p : points) {
        // A NaN coordinate would break the strict ordering that nth_element requires.
        if (!std::isfinite(p.latitude) || !std::isfinite(p.longitude))
            continue;
        double v[3];
        toUnitVector(p.latitude, p.longitude, v);
        m_nodes.push_back({v[0], v[1], v[2], p.id});
    }
    build(0, m_nodes.size(), 0);
}

void CityIndex::build(std::size_t begin, std::size_t end, int depth)
{
    if (end - begin <= 1)
        return;
    const int axis = depth % 3;
    // For the range 0 to 5 the root is node 2, with the halves 0 to 2 and 3 to 5; the end is
    // exclusive.
    const std::size_t mid = begin + (end - begin) / 2;
    std::nth_element(m_nodes.begin() + long(begin), m_nodes.begin() + long(mid), m_nodes.begin() + long(end),
                     [axis](const Node &a, const Node &b) {
                         const double va[3] = {a.x, a.y, a.z};
                         const double vb[3] = {b.x, b.y, b.z};
                         return va[axis] < vb[axis];
                     });
    build(begin, mid, depth + 1);
    build(mid + 1, end, depth + 1);
}

void CityIndex::search(std::size_t begin, std::size_t end, int depth, const double q[3], double &bestChord2,
                       std::size_t &best) const
{
    if (begin >= end)
        return;
    const std::size_t mid = begin + (end - begin) / 2;
    const Node &node = m_nodes[mid];
    const double v[3] = {node.x, node.y, node.z};
    const double dx = v[0] - q[0], dy = v[1] - q[1], dz = v[2] - q[2];
    const double d2 = dx * dx + dy * dy + dz * dz;
    if (d2 < bestChord2) {
        bestChord2 = d2;
        best = mid;
    }
    const int axis = depth % 3;
    // The signed distance from the query to the splitting plane; its sign picks the half searched
    // first, which tends to shrink the bound early.
    const double diff = axisValue(q, axis) - axisValue(v, axis);
    const bool lowerFirst = diff < 0;
    if (lowerFirst)
        search(begin, mid, depth + 1, q, bestChord2, best);
    else
        search(mid + 1, end, depth + 1, q, bestChord2, best);
    // The other side can only hold a closer point when the splitting plane is nearer than the
    // best match so far.
    if (diff * diff < bestChord2) {
        if (lowerFirst)
            search(mid + 1, end, depth + 1, q, bestChord2, best);
        else
            search(begin, mid, depth + 1, q, bestChord2, best);
    }
}

std::optional<int> CityIndex::nearest(double latitude, double longitude, double maxDistanceMetres) const
{
    // The negated comparison also rejects a NaN distance.
    if (m_nodes.empty() || !std::isfinite(latitude) || !std::isfinite(longitude) || latitude < -90.0
        || latitude > 90.0 || longitude < -180.0 || longitude > 180.0 || !(maxDistanceMetres >= 0))
        return std::nullopt;
    double q[3];
    toUnitVector(latitude, longitude, q);
    // Compare chord lengths on the unit sphere; they grow with the great-circle angle.
    const double angle = std::min(maxDistanceMetres / earthRadiusMetres, std::numbers::pi);
    // An angle of pi, the cap above, gives the full diameter of 2, so every point qualifies.
    const double maxChord = 2.0 * std::sin(angle / 2.0);
    // The search accepts only strictly smaller values, so the small margin keeps points lying
    // exactly on the limit.
    double bestChord2 = maxChord * maxChord * (1.0 + 1e-12) + 1e-24; // a radius of 0 still finds the point itself
    // One past the last index stands for "nothing found".
    std::size_t best = m_nodes.size();
    search(0, m_nodes.size(), 0, q, bestChord2, best);
    if (best == m_nodes.size())
        return std::nullopt;
    return m_nodes[best].id;
}
