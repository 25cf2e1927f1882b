// The hourly chart's per-frame geometry for a week of hours (range, positions, segments, the line
// and the area) against the floor of any smoothed chart: one cubic path through the same points
// from control points worked out beforehand.
#include "ChartGeometry.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

QList<double> weekOfHours()
{
    QList<double> values;
    for (int i = 0; i < 168; ++i)
        values.append(8 + 6 * std::sin(i / 5.0) + 2 * std::sin(i / 1.7));
    return values;
}

const HourlyChartGeometry::Layout strip = HourlyChartGeometry::layout(220, 17, 23, 15, 35);

void BM_HourlyLineGeometry168(benchmark::State &state)
{
    using namespace HourlyChartGeometry;
    const QList<double> values = weekOfHours();
    for (auto _ : state) {
        const ValueRange range = valueRange(values, false, std::nullopt);
        const QList<QPointF> points = positions(values, range, strip, 0.7, 0, 80);
        const QList<CurvedSegment> segments = curvedSegments(points);
        LineAndArea paths = lineAndArea(points, segments, strip.bottomChartY);
        benchmark::DoNotOptimize(paths.line);
        benchmark::DoNotOptimize(paths.area);
    }
}
BENCHMARK(BM_HourlyLineGeometry168);

void BM_OneCubicPathFromPrecomputedControls168(benchmark::State &state)
{
    using namespace HourlyChartGeometry;
    const QList<double> values = weekOfHours();
    const QList<QPointF> points = positions(values, valueRange(values, false, std::nullopt), strip, 0.7, 0, 80);
    const QList<CurvedSegment> segments = curvedSegments(points);
    for (auto _ : state) {
        QPainterPath path;
        path.moveTo(points.first());
        for (qsizetype i = 1; i < points.size(); ++i)
            path.cubicTo(segments[i - 1].controlPoint1, segments[i - 1].controlPoint2, points[i]);
        benchmark::DoNotOptimize(path);
    }
}
BENCHMARK(BM_OneCubicPathFromPrecomputedControls168);

} // namespace
