/*
 * Turns the legend's values and colour positions into places along a horizontal bar. Labels are
 * first all placed and pulled inside the bar, then a second pass from left to right drops the
 * middle ones that would crowd a kept neighbour. Neither function keeps state between calls.
 */
#include "RadarLegendPlacement.h"

#include <algorithm>
#include <cmath>

namespace RadarLegendPlacement {
namespace {

double clampedFraction(double f)
{
    // NaN is caught first because every comparison with it is false, so std::clamp would hand it
    // back unchanged.
    if (std::isnan(f))
        return 0;
    return std::clamp(f, 0.0, 1.0);
}

} // namespace

QList<LegendLabel> place(const QStringList &values, const QList<double> &labelPositions,
                         double availableWidth, const std::function<double(const QString &)> &measure)
{
    QList<LegendLabel> placed;
    const double w = std::isfinite(availableWidth) ? std::max(availableWidth, 0.0) : 0.0;
    const qsizetype count = values.size();
    placed.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const double width = std::max(measure ? measure(values[i]) : 0.0, 0.0);
        // Four values without positions spread to 0, 1/3, 2/3 and 1; a single value divides by 1
        // and lands at 0.
        const double fraction = i < labelPositions.size()
            ? clampedFraction(labelPositions[i])
            : double(i) / double(std::max<qsizetype>(count, 2) - 1);
        double centre = std::max(w * fraction, width / 2);
        // The right end is applied last and so wins for a label wider than the bar: width 30 in a
        // bar of 20 gives 15, then 5.
        centre = std::min(centre, w - width / 2);
        placed.append(LegendLabel{int(i), values[i], centre, width});
    }
    if (placed.size() <= 2)
        return placed;

    QList<LegendLabel> kept{placed.first()};
    const LegendLabel &last = placed.last();
    const double lastLeft = last.center - last.width / 2;
    double reference = placed.first().center + placed.first().width / 2;
    for (qsizetype i = 1; i + 1 < placed.size(); ++i) {
        const LegendLabel &label = placed[i];
        const double left = label.center - label.width / 2;
        const double right = label.center + label.width / 2;
        if (left >= reference + kMinimumGap && right <= lastLeft - kMinimumGap) {
            kept.append(label);
            reference = right;
        }
    }
    kept.append(last);
    return kept;
}

QList<double> gradientStops(qsizetype colorCount, const QList<double> &colorPositions)
{
    QList<double> stops;
    if (colorCount <= 0)
        return stops;
    const bool allFinite = std::all_of(colorPositions.cbegin(), colorPositions.cend(),
                                       [](double p) { return std::isfinite(p); });
    // One non-finite entry discards the whole list, so given and evenly spread stops are never
    // mixed.
    if (colorPositions.size() == colorCount && allFinite) {
        for (double p : colorPositions)
            stops.append(clampedFraction(p));
        return stops;
    }
    for (qsizetype i = 0; i < colorCount; ++i)
        stops.append(colorCount == 1 ? 0.0 : double(i) / double(colorCount - 1));
    return stops;
}

} // namespace RadarLegendPlacement
