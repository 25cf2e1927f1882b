#pragma once

#include <QList>
#include <QString>

#include <functional>

/** One value label of the legend bar, placed under the gradient. */
struct LegendLabel
{
    int index = 0;      ///< position in the legend's values; the label's identity
    QString text;
    double center = 0;  ///< x of the label's centre, points
    double width = 0;   ///< measured width, points

    friend bool operator==(const LegendLabel &, const LegendLabel &) = default;
};

namespace RadarLegendPlacement {

/** Minimum gap between two kept labels, points. */
inline constexpr double kMinimumGap = 6;

/**
 * Places @p values under a gradient @p availableWidth wide. A label stands at its entry of
 * @p labelPositions (a fraction 0 … 1; missing, out-of-range or non-finite ones are clamped, or
 * spread evenly when absent), pulled inside both ends. With three or more labels, the end labels
 * always stay and a middle label is kept only with 6 points free to its kept neighbours.
 * @p measure gives a text's width in points.
 */
QList<LegendLabel> place(const QStringList &values, const QList<double> &labelPositions,
                         double availableWidth, const std::function<double(const QString &)> &measure);

/**
 * Gradient stop locations: @p colorPositions when there is one finite position per colour (clamped
 * into 0 … 1), else spread evenly.
 */
QList<double> gradientStops(qsizetype colorCount, const QList<double> &colorPositions);

} // namespace RadarLegendPlacement
