#pragma once

#include <QPointF>

#include <array>

/**
 * The arithmetic of the overlay opacity slider: ten stop dots for 0.1 … 1.0 on a track with a
 * 10-point margin at each end, a thumb at the bound value, and touches snapped to the nearest tenth.
 */
namespace RadarOpacitySliderGeometry {

inline constexpr double kMargin = 10;
inline constexpr double kMinimum = 0.1;
inline constexpr double kMaximum = 1.0;

/** Usable track length: the width less both margins, at least 1. */
double trackLength(double width);

/** Centres of the ten stop dots. */
std::array<QPointF, 10> dotCentres(double width, double height);

/** Horizontal centre of the thumb for @p value; not clamped, so a value off the scale shows off the track. */
double thumbCentreX(double value, double width);

/** The value a touch at @p x writes: the nearest tenth from 0.1 to 1.0. */
double valueForTouch(double x, double width);

/** Increment (@p up true) or decrement by a tenth, held within 0.1 … 1.0; not snapped. */
double adjusted(double value, bool up);

} // namespace RadarOpacitySliderGeometry
