#pragma once

#include <QLocale>
#include <QString>

#include <optional>

/**
 * Texts of the storm panels: speeds in the user's speed unit, pressures in the user's pressure
 * unit, compass directions and the movement line. Units are the stored preference texts; one that
 * names no known unit counts as km/h or hPa. "–" (en dash) stands for a missing value.
 */
namespace RadarStormTexts {

/** The placeholder for a value that is absent or can't be shown. */
QString dash();

/**
 * A speed or pressure number: 0 as "0"; 1 or more rounded half away from zero as a plain integer;
 * between 0 and 1 with two decimals in @p locale. Negative values below 1 take the two-decimal form
 * too; an infinite value, NaN or one beyond 64 bits after rounding gives "–".
 */
QString speedNumber(double value, const QLocale &locale = QLocale());

/** A speed given in km/h, in @p speedUnit ("km/h", "mph", "m/s", "kn", "B"): number, space, unit. */
QString speedText(double kmh, const QString &speedUnit, const QLocale &locale = QLocale());

/** A pressure given in hPa, in @p pressureUnit ("hPa", "psi", "mmHg", "inHg", "mBar"). */
QString pressureText(double hPa, const QString &pressureUnit, const QLocale &locale = QLocale());

/** The compass key ("cyclone_direction_n" … "cyclone_direction_nw") of a heading in degrees. */
std::optional<QString> directionKey(double degrees);

/** The movement line: "–", stationary below 1 kt, else direction and speed. */
QString movementText(std::optional<double> moveSpeedKt, std::optional<double> moveDirDeg,
                     const QString &speedUnit, const QLocale &locale = QLocale());

/** Wind of a storm point: km/h when given, else knots × 1.852, else "–". */
QString windText(std::optional<double> windKmh, std::optional<double> windKt, const QString &speedUnit,
                 const QLocale &locale = QLocale());

} // namespace RadarStormTexts
