/*
 * Pure arithmetic of the timeline, without any state: layout() turns a range and value into
 * rectangles, valueForTouch() and adjusted() turn input back into a value. Both of these snap to
 * the step first and clamp to the range afterwards. Ranges that are empty, reversed or not finite
 * give an empty drawing.
 */
#include "RadarTimelineScrubberGeometry.h"

#include <algorithm>
#include <cmath>

namespace RadarTimelineScrubberGeometry {
namespace {

constexpr double kTickWidth = 3;
constexpr int kTargetTicks = 40;
constexpr double kMinimumContinuousInterval = 21600; // six hours of a timeline in seconds

double span(const Input &input) { return input.upper - input.lower; }

// The span is tested as well, because two finite bounds can lie so far apart that their difference
// overflows to infinity.
bool drawable(const Input &input)
{
    return std::isfinite(input.lower) && std::isfinite(input.upper) && span(input) > 0
        && std::isfinite(span(input));
}

double clampToRange(const Input &input, double raw)
{
    return std::min(std::max(raw, input.lower), input.upper);
}

// The grid starts at the lower bound, not at zero: from 100 with step 300 it runs 100, 400, 700.
double snapped(const Input &input, double raw)
{
    const auto step = usableStep(input.step);
    if (!step)
        return raw;
    return input.lower + *step * std::round((raw - input.lower) / *step);
}

} // namespace

std::optional<double> usableStep(std::optional<double> step)
{
    if (step && std::isfinite(*step) && *step > 0)
        return step;
    return std::nullopt;
}

double tickInterval(double span, std::optional<double> step)
{
    if (!(span > 0) || !std::isfinite(span))
        return 0;
    // Widens the interval by whole steps so that ticks stay on the grid. Span 60000 with step 600
    // has 101 positions; 101 / 40 rounds up to 3, giving 1800 and 34 ticks.
    if (const auto s = usableStep(step))
        return std::max(*s * std::ceil((span / *s + 1) / kTargetTicks), *s);
    return std::max(span / kTargetTicks, kMinimumContinuousInterval);
}

Drawing layout(const Input &input, double width, double height)
{
    Drawing drawing;
    if (!drawable(input) || !std::isfinite(width) || !std::isfinite(height) || width <= 0 || height <= 0)
        return drawing;

    const double s = span(input);
    // A tick's left edge travels this far, so the last one still fits inside the width.
    const double track = width - kTickWidth;
    const double interval = tickInterval(s, input.step);
    const double forecastStart = input.forecastStart.value_or(input.upper);
    const bool valueFinite = std::isfinite(input.value);

    // A running sum, as the ticks are laid out from the lower bound; the interval keeps it at 41 or fewer.
    double t = input.lower;
    // The counter also ends the loop when the interval is too small beside a huge t to change it.
    for (int i = 0; i <= kTargetTicks + 1 && t <= input.upper; ++i, t += interval) {
        Tick tick;
        tick.rect = QRectF(track * (t - input.lower) / s, height - 0.45 * height, kTickWidth, 0.45 * height);
        if (!valueFinite || t > input.value)
            tick.tone = TickTone::Upcoming;
        else
            tick.tone = t <= forecastStart ? TickTone::Past : TickTone::Forecast;
        drawing.ticks.push_back(tick);
    }

    if (input.forecastStart && std::isfinite(*input.forecastStart) && input.lower <= *input.forecastStart
        && *input.forecastStart <= input.upper) {
        // Offset by 0.5 to centre the 2 wide marker on a 3 wide tick; the 4 wide playhead takes
        // -0.5 for the same reason.
        drawing.forecastMarker = QRectF(track * (*input.forecastStart - input.lower) / s + 0.5,
                                        height - 0.75 * height, 2, 0.75 * height);
    }
    if (valueFinite) {
        const double x = track * (input.value - input.lower) / s - 0.5;
        if (std::isfinite(x))
            drawing.playhead = QRectF(x, 0, 4, height);
    }
    return drawing;
}

double valueForTouch(const Input &input, double x, double width)
{
    if (!std::isfinite(input.lower))
        return 0;
    if (!drawable(input))
        return input.lower;
    double f = width >= 1 ? x / width : x;
    f = (f < 0 || std::isnan(f)) ? 0 : std::min(f, 1.0);
    // With 0 … 1100 and step 300, a touch at the right end snaps 1100 to 1200, and the clamp
    // brings it back to 1100.
    const double raw = snapped(input, input.lower + f * span(input));
    return clampToRange(input, raw);
}

int accessibilityPercent(const Input &input)
{
    // The divisor is at least 1, so an empty range doesn't divide by zero. Truncation below makes
    // 59.9 of 0 … 60 read 99.
    double p = (input.value - input.lower) / std::max(span(input), 1.0);
    p = (p < 0 || std::isnan(p)) ? 0 : std::min(p, 1.0);
    return static_cast<int>(std::trunc(p * 100));
}

double adjusted(const Input &input, bool up)
{
    if (!std::isfinite(input.value) || !std::isfinite(input.lower) || !std::isfinite(input.upper)
        || input.upper < input.lower)
        return input.value;
    const auto step = usableStep(input.step);
    // Without a usable step, one adjustment is a fortieth of the range.
    const double d = step ? *step : span(input) / kTargetTicks;
    const double raw = snapped(input, up ? input.value + d : input.value - d);
    return std::isfinite(raw) ? clampToRange(input, raw) : input.value;
}

} // namespace RadarTimelineScrubberGeometry
