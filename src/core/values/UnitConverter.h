#pragma once

#include "values/Units.h"

#include <QStringView>

/**
 * Conversions from the weather service's units (km/h, hPa, mm, km) to the user's choice. Every
 * screen that shows such a value goes through these, so all screens agree.
 */
namespace UnitConverter {

inline constexpr double kmhToMph = 0.621371;
inline constexpr double kmhPerMs = 3.6;
inline constexpr double kmhToKnots = 0.53995680345;
inline constexpr double hPaToPsi = 0.014503773801;
inline constexpr double hPaToMmHg = 0.75006167382;
inline constexpr double hPaToInHg = 0.029529983071;
inline constexpr double mmPerInch = 25.4;
inline constexpr double kmToMiles = 0.621371;

/** Beaufort number (0 to 12) of a wind speed in km/h; -1 for a speed that is not a number. */
double beaufort(double kmh);

/** A speed given in km/h, in `unit` (the Beaufort unit gives the Beaufort number). */
double speed(double kmh, Units::Speed unit);
/** A pressure given in hPa, in `unit`. */
double pressure(double hPa, Units::Pressure unit);
/** A precipitation amount given in mm, in `unit`. */
double precipitation(double mm, Units::Precipitation unit);
/** A distance given in km, in the "distanceUnit" preference's unit: "mi" gives miles, else km. */
double distance(double km, QStringView distanceUnit);

} // namespace UnitConverter
