/*
 * Converts between opacity values and x positions, linearly over the width less a margin at each
 * end.
 */
#include "RadarOpacitySliderGeometry.h"

#include <algorithm>
#include <cmath>

namespace RadarOpacitySliderGeometry {

double trackLength(double width)
{
    const double c = width - 2 * kMargin;
    // At least 1, so a control narrower than its margins still gets finite, ordered stops.
    return std::isfinite(c) ? std::max(c, 1.0) : 1.0;
}

std::array<QPointF, 10> dotCentres(double width, double height)
{
    std::array<QPointF, 10> centres;
    const double c = trackLength(width);
    for (int i = 0; i < 10; ++i)
        centres[i] = QPointF(kMargin + c * i / 9.0, height / 2);
    return centres;
}

double thumbCentreX(double value, double width)
{
    return kMargin + trackLength(width) * (value - kMinimum) / 0.9;
}

double valueForTouch(double x, double width)
{
    const double usable = width - 2 * kMargin;
    const double f = usable >= 1 ? (x - kMargin) / usable : x - kMargin;
    // Left of the track, or NaN, gives the lowest value.
    if (f < 0 || std::isnan(f))
        return kMinimum;
    // Rounds in whole tenths: a touch at 0.4 of the track gives 0.46, then 4.6, 5 and finally 0.5.
    const double n = std::round((std::min(f, 1.0) * 0.9 + 0.1) * 10);
    return n / 10;
}

double adjusted(double value, bool up)
{
    if (!std::isfinite(value))
        return up ? kMaximum : kMinimum;
    return up ? std::min(value + 0.1, kMaximum) : std::max(value - 0.1, kMinimum);
}

} // namespace RadarOpacitySliderGeometry
