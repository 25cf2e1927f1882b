#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

class SettingsPreferences;

/**
 * The text rules every home card shares: whole numbers, percentages, units and dates. Numbers
 * always use "." whatever the process locale; dates go through DateUtil's ICU patterns.
 */
namespace SectionFormat {

/** Text shown where a value cannot be written as a number (not finite, out of range). */
inline constexpr QLatin1StringView missingValue{"---"};

/**
 * @p value cut toward zero to a whole 64-bit number; none when it is not finite or lies outside
 * the 64-bit range (casting such a double is undefined).
 */
std::optional<qint64> checkedInteger(double value);

/**
 * The whole part of @p value after rounding it to 9 decimals, so that products such as
 * 0.29 × 100 = 28.999999999999996 count as 29 while 57.9 stays 57. None as checkedInteger.
 */
std::optional<qint64> wholePart(double value);
/** wholePart as decimal text; "---" when there is none. */
QString wholePartText(double value);

/** @p value rounded half away from zero with no decimals; "-0" shows as "0"; "---" when not finite. */
QString numberText(double value);
/** numberText of @p fraction × 100 followed by "%". */
QString percentText(double fraction);

/** First letter of every word upper case, the rest of the word lower case. */
QString capitalized(const QString &text);

/** A speed in km/h converted to the stored "speedUnit" text, number, blank, unit text. */
double speedIn(double kmh, const QString &unitText);
QString speedText(double kmh, const QString &unitText);
/** A pressure in hPa in the stored "pressureUnit" text. */
QString pressureText(double hPa, const QString &unitText);
/** A distance in km in the stored "distanceUnit" text ("mi" converts, anything else does not). */
QString distanceText(double km, const QString &unitText);

/** "max° | min°", or "min° | max°" when @p order is "minFirst". */
QString minMaxText(double min, double max, const QString &order);

/**
 * The instant @p milliseconds formatted with the ICU @p pattern in the zone @p timezone names
 * (the device zone when it is absent or unknown).
 */
QString dateText(qint64 milliseconds, const QString &pattern, const std::optional<QString> &timezone);
/**
 * A sunrise or sunset time. A forecast leaves it out on days the sun does not rise or set (polar
 * day and night), which reads as 0: shown as the missing value, never as the epoch's time.
 */
QString sunTimeText(qint64 milliseconds, const QString &pattern, const std::optional<QString> &timezone);

/**
 * A double in the plain decimal form a reader expects: shortest round-trip digits, and a whole
 * number keeps one decimal ("2.0"). Not finite gives "---".
 */
QString plainDecimal(double value);

/** The stored text for @p key, else @p defaultValue; with no store, the default. */
QString preference(const SettingsPreferences *store, const char *key, const char *defaultValue);

} // namespace SectionFormat
