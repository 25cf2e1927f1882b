// Reverse geocoding's hot path: the nearest city to a position, over the whole offline city
// database, beside the full scan it replaces.
#include "platform/CityIndex.h"
#include "platform/GeonamesCities.h"
#include "platform/GeonamesGeocoder.h"

#include <benchmark/benchmark.h>

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace {

// Positions over land and sea alike, the same for every run.
QList<std::pair<double, double>> queryPositions()
{
    // The fixed seed makes each call return the same sequence, so the indexed lookup and the full
    // scan answer the same questions.
    QRandomGenerator random(7);
    QList<std::pair<double, double>> positions;
    // Latitudes run from -60 up to 80 and longitudes from -180 up to 180, with the upper ends
    // excluded.
    for (int i = 0; i < 4096; ++i)
        positions.append({random.bounded(140.0) - 60.0, random.bounded(360.0) - 180.0});
    return positions;
}

void BM_NearestCityIndexed(benchmark::State &state)
{
    GeonamesGeocoder::nearestCity(0, 0); // the index is built once, outside the timing
    const auto positions = queryPositions();
    qsizetype i = 0;
    for (auto _ : state) {
        // The index wraps after 4096 positions, so the loop can run for as many iterations as the
        // library picks.
        const auto &[lat, lon] = positions[i++ % positions.size()];
        benchmark::DoNotOptimize(GeonamesGeocoder::nearestCity(lat, lon));
    }
}
BENCHMARK(BM_NearestCityIndexed);

void BM_NearestCityFullScan(benchmark::State &state)
{
    // The list is fetched before the loop, so the scan is charged for the arithmetic and
    // comparisons alone.
    const auto cities = GeonamesCities::allCities();
    const auto positions = queryPositions();
    qsizetype i = 0;
    for (auto _ : state) {
        const auto &[lat, lon] = positions[i++ % positions.size()];
        const double la = lat * M_PI / 180, lo = lon * M_PI / 180;
        double best = 1e300;
        int bestIndex = -1;
        for (const auto &c : cities) {
            const double cl = c.latitude * M_PI / 180, co = c.longitude * M_PI / 180;
            // Great-circle angle by the spherical law of cosines. Rounding can push the sum just
            // past 1 when the two points nearly coincide; without the clamp acos would give NaN,
            // which never compares below `best`, and the closest city would be passed over.
            const double d = std::acos(std::clamp(std::sin(la) * std::sin(cl)
                                                      + std::cos(la) * std::cos(cl) * std::cos(lo - co),
                                                  -1.0, 1.0));
            // The angle stays in radians because it is only compared. On a tie the city met first
            // is kept.
            if (d < best) {
                best = d;
                bestIndex = c.index;
            }
        }
        benchmark::DoNotOptimize(bestIndex);
    }
}
BENCHMARK(BM_NearestCityFullScan);

void BM_BuildCityIndex(benchmark::State &state)
{
    const auto cities = GeonamesCities::allCities();
    QList<CityIndex::Point> points;
    for (const auto &c : cities)
        points.append({c.latitude, c.longitude, c.index});
    // The temporary index is built and destroyed within the iteration, so both are timed; passing
    // its size on keeps the work from being optimised away.
    for (auto _ : state)
        benchmark::DoNotOptimize(CityIndex(points).size());
}
BENCHMARK(BM_BuildCityIndex)->Unit(benchmark::kMillisecond);

} // namespace
