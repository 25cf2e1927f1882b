#pragma once

#include <QRectF>

#include <optional>
#include <vector>

/**
 * The arithmetic of the timeline scrubber: where its ticks, forecast marker and playhead stand, how
 * a touch becomes a value and how assistive adjustments step it. Pure functions, shared by the
 * painted item and its tests.
 *
 * Drawn positions use the width less the 3-point tick, so a tick at the upper bound ends flush with
 * the right edge; touches map the full width onto the range.
 */
namespace RadarTimelineScrubberGeometry {

/** Which theme colour a tick takes. */
enum class TickTone {
    Upcoming,  ///< after the playhead: outline
    Past,      ///< up to the playhead, up to the forecast start: primary text at 0.8
    Forecast,  ///< up to the playhead, after the forecast start: primary accent at 0.7
};

struct Tick
{
    QRectF rect;
    TickTone tone = TickTone::Upcoming;
};

struct Input
{
    double value = 0;
    double lower = 0;
    double upper = 0;
    std::optional<double> step;
    std::optional<double> forecastStart;
};

struct Drawing
{
    std::vector<Tick> ticks;
    std::optional<QRectF> forecastMarker;
    std::optional<QRectF> playhead;
};

/** The step when it can snap: present, finite and above 0. Any other step counts as none. */
std::optional<double> usableStep(std::optional<double> step);

/** Distance between two ticks; 0 when the span is empty or not finite. */
double tickInterval(double span, std::optional<double> step);

/** Everything the scrubber draws in a width × height box; nothing for an empty or non-finite span. */
Drawing layout(const Input &input, double width, double height);

/** The value a touch at @p x writes, snapped and clamped; the lower bound for non-finite input. */
double valueForTouch(const Input &input, double x, double width);

/** Whole percent shown to assistive technologies (0 to 100). */
int accessibilityPercent(const Input &input);

/** The value an increment (@p up true) or decrement writes; the value itself when it can't move. */
double adjusted(const Input &input, bool up);

} // namespace RadarTimelineScrubberGeometry
