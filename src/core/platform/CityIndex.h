#pragma once

#include <QList>

#include <optional>
#include <vector>

/**
 * Nearest-point lookup over a fixed set of positions on the Earth (the cities of the offline
 * database). Points are kept as unit vectors in a static k-d tree, so a lookup visits a few dozen
 * nodes instead of every city; the answer is exact (nearest by great-circle distance).
 *
 * Built once and read-only afterwards: concurrent lookups from several threads are safe.
 */
class CityIndex
{
public:
    struct Point
    {
        double latitude = 0;  ///< degrees
        double longitude = 0; ///< degrees
        int id = -1;          ///< caller's identifier, returned by `nearest`
    };

    CityIndex() = default;
    explicit CityIndex(const QList<Point> &points);

    /** Mean Earth radius used for distances, in metres. */
    static constexpr double earthRadiusMetres = 6371008.8;

    /**
     * The id of the point nearest to the given position, when it lies within `maxDistanceMetres`
     * (great-circle distance); none otherwise, or when the index is empty. Positions outside the
     * valid ranges (or not finite) give none.
     */
    std::optional<int> nearest(double latitude, double longitude, double maxDistanceMetres) const;

    int size() const { return int(m_nodes.size()); }

private:
    struct Node
    {
        double x, y, z;
        int id;
    };
    void build(std::size_t begin, std::size_t end, int depth);
    void search(std::size_t begin, std::size_t end, int depth, const double q[3], double &bestChord2,
                std::size_t &best) const;

    std::vector<Node> m_nodes; // implicit tree: the median of each range is its root
};
