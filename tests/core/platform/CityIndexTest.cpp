/*
 * Compares a nearest-point index with a brute-force scan over random points, then checks its
 * search radius, the date line and invalid input. A lookup takes latitude, longitude and a radius
 * in metres, and returns the id given with the point, or nothing. The scan measures with the
 * index's own earth radius, so both sides work on the same sphere.
 */
#include "platform/CityIndex.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

// Haversine formula, in metres. Rounding can push the square root slightly above 1 for opposite
// points, where asin would return NaN, so it is capped.
double greatCircle(double lat1, double lon1, double lat2, double lon2)
{
    const double r = std::numbers::pi / 180.0;
    const double dlat = (lat2 - lat1) * r, dlon = (lon2 - lon1) * r;
    const double a = std::sin(dlat / 2) * std::sin(dlat / 2)
                     + std::cos(lat1 * r) * std::cos(lat2 * r) * std::sin(dlon / 2) * std::sin(dlon / 2);
    return 2 * CityIndex::earthRadiusMetres * std::asin(std::min(1.0, std::sqrt(a)));
}

TEST(CityIndexTest, FindsTheSameNearestPointAsAFullScan)
{
    // The fixed seed repeats the same points and queries on each run, so a failure can be
    // reproduced.
    QRandomGenerator random(42);
    QList<CityIndex::Point> points;
    for (int i = 0; i < 5000; ++i)
        points.append({random.bounded(180.0) - 90.0, random.bounded(360.0) - 180.0, i});
    const CityIndex index(points);
    ASSERT_EQ(index.size(), 5000);

    for (int q = 0; q < 500; ++q) {
        const double lat = random.bounded(180.0) - 90.0, lon = random.bounded(360.0) - 180.0;
        int best = -1;
        double bestDistance = std::numeric_limits<double>::infinity();
        for (const auto &p : points) {
            const double d = greatCircle(lat, lon, p.latitude, p.longitude);
            if (d < bestDistance) {
                bestDistance = d;
                best = p.id;
            }
        }
        // A radius of 1e9 metres is far more than half the earth's circumference, about 2e7, so it
        // excludes no point and a hit is required.
        const auto hit = index.nearest(lat, lon, 1e9);
        ASSERT_TRUE(hit);
        // Ties aside, the index must agree with the scan.
        const auto &found = points[*hit];
        EXPECT_NEAR(greatCircle(lat, lon, found.latitude, found.longitude), bestDistance, 1e-3) << best;
    }
}

TEST(CityIndexTest, HonoursTheRadiusAndCrossesTheDateLine)
{
    // 0.1 degree of latitude is about 11.1 km everywhere.
    const CityIndex index({{0.0, 179.95, 1}, {10.0, 0.0, 2}});
    // From longitude 179.95 to -179.95 is 0.1 degree across the date line, though the plain
    // difference is 359.9. The radii 11200 and 11100 bracket the 11.12 km of the latitude rows
    // closely enough to expose a small error in distance.
    struct Row
    {
        double lat, lon, radius;
        std::optional<int> id;
    } rows[] = {
        {0.0, -179.95, 20000, 1},   // across the date line, about 11 km
        {0.0, -179.95, 10000, {}},  // just out of reach
        {10.1, 0.0, 11200, 2},
        {10.1, 0.0, 11100, {}},
        {0.0, 90.0, 50000, {}},     // open water
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.radius);
        EXPECT_EQ(index.nearest(row.lat, row.lon, row.radius), row.id);
    }
}

TEST(CityIndexTest, BadInputGivesNothing)
{
    const CityIndex index({{1, 1, 7}, {std::nan(""), 3, 8}});
    // The point with a NaN latitude is dropped when the index is built; the other one stays
    // searchable.
    EXPECT_EQ(index.size(), 1);
    EXPECT_FALSE(CityIndex().nearest(1, 1, 1e9));
    for (double lat : {std::nan(""), 90.5, -91.0, std::numeric_limits<double>::infinity()})
        EXPECT_FALSE(index.nearest(lat, 1, 1e9));
    EXPECT_FALSE(index.nearest(1, 181, 1e9));
    EXPECT_FALSE(index.nearest(1, 1, -1));
    // The radius is inclusive: a distance of 0 is within a radius of 0, while a negative radius
    // finds nothing.
    EXPECT_EQ(index.nearest(1, 1, 0), 7);
}

} // namespace
