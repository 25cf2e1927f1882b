#pragma once

#include <QString>
#include <QStringView>

#include <optional>

/**
 * The user's unit choices for speed, pressure and precipitation. Their texts are exactly what the
 * preference store keeps ("speedUnit", "pressureUnit", "precipitationUnit").
 */
namespace Units {

enum class Speed { kmh, mph, ms, knots, beaufourt };
enum class Pressure { hectoPascal, psi, mmHg, inHg, mBar };
enum class Precipitation { mm, inch };

/** "km/h", "mph", "m/s", "kn", "B". */
QString text(Speed unit);
/** "hPa", "psi", "mmHg", "inHg", "mBar". */
QString text(Pressure unit);
/** "mm", "in". */
QString text(Precipitation unit);

/** Exact, case-sensitive match of the whole text; anything else gives none. */
std::optional<Speed> speedFromText(QStringView text);
std::optional<Pressure> pressureFromText(QStringView text);
std::optional<Precipitation> precipitationFromText(QStringView text);

} // namespace Units
