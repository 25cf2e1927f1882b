/*
 * Builds the texts of the home cards from raw numbers, instants and stored preferences. The speed,
 * pressure and distance functions convert first, then round through numberText() and append the
 * unit text as given. Rounding after the conversion keeps its error out of the converted value.
 * Times pass through dateText(), which reads milliseconds since the epoch in UTC and leaves the
 * zone to DateUtil.
 */
#include "SectionFormat.h"

#include "preferences/SettingsPreferences.h"
#include "values/DateUtil.h"
#include "values/NumberFormat.h"
#include "values/UnitConverter.h"

#include <QDateTime>

#include <cmath>

namespace SectionFormat {

std::optional<qint64> checkedInteger(double value)
{
    // 2^63 is exactly representable; every double below it in magnitude fits after truncation.
    constexpr double limit = 9223372036854775808.0;
    if (!std::isfinite(value))
        return std::nullopt;
    const double cut = std::trunc(value);
    // The range is lopsided: -2^63 fits in 64 bits but 2^63 does not, hence >= on one side and <
    // on the other.
    if (cut >= limit || cut < -limit)
        return std::nullopt;
    return static_cast<qint64>(cut);
}

std::optional<qint64> wholePart(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    return checkedInteger(roundToPlaces(9, value));
}

QString wholePartText(double value)
{
    const auto whole = wholePart(value);
    return whole ? QString::number(*whole) : QString(missingValue);
}

QString numberText(double value)
{
    if (!std::isfinite(value))
        return QString(missingValue);
    QString text = formatRounded(0, value);
    // A small negative such as -0.4 rounds to a zero that can keep its sign.
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

QString percentText(double fraction)
{
    // A fraction of 0.456 becomes 45.6 and reads "46%".
    return numberText(fraction * 100.0) + QLatin1Char('%');
}

QString capitalized(const QString &text)
{
    QString result;
    result.reserve(text.size());
    bool inWord = false;
    for (const QChar c : text) {
        if (c.isLetter()) {
            result.append(inWord ? c.toLower() : c.toUpper());
            inWord = true;
        } else {
            result.append(c);
            // A digit keeps the word open, so "3pm" stays "3pm", while a space or punctuation mark
            // ends it: "mon 05 may" becomes "Mon 05 May".
            inWord = c.isDigit();
        }
    }
    return result;
}

double speedIn(double kmh, const QString &unitText)
{
    const auto unit = Units::speedFromText(unitText);
    // A text that names no known unit leaves the km/h number unconverted.
    return unit ? UnitConverter::speed(kmh, *unit) : kmh;
}

QString speedText(double kmh, const QString &unitText)
{
    return numberText(speedIn(kmh, unitText)) + QLatin1Char(' ') + unitText;
}

QString pressureText(double hPa, const QString &unitText)
{
    const auto unit = Units::pressureFromText(unitText);
    const double value = unit ? UnitConverter::pressure(hPa, *unit) : hPa;
    return numberText(value) + QLatin1Char(' ') + unitText;
}

QString distanceText(double km, const QString &unitText)
{
    return numberText(UnitConverter::distance(km, unitText)) + QLatin1Char(' ') + unitText;
}

QString minMaxText(double min, double max, const QString &order)
{
    const QString minText = numberText(min);
    const QString maxText = numberText(max);
    // Any other order text, an empty one included, puts the maximum first.
    if (order == QLatin1String("minFirst"))
        return minText + QStringLiteral("° | ") + maxText + QStringLiteral("°");
    return maxText + QStringLiteral("° | ") + minText + QStringLiteral("°");
}

QString dateText(qint64 milliseconds, const QString &pattern, const std::optional<QString> &timezone)
{
    return DateUtil::string(QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::UTC), pattern,
                            timezone);
}

QString sunTimeText(qint64 milliseconds, const QString &pattern, const std::optional<QString> &timezone)
{
    // Tested before formatting, because 0 is also a valid instant that would print as a time.
    if (milliseconds == 0)
        return QString(missingValue);
    // Lower case turns a day-period mark such as "AM" into "am".
    return dateText(milliseconds, pattern, timezone).toLower();
}

QString plainDecimal(double value)
{
    if (!std::isfinite(value))
        return QString(missingValue);
    if (value == 0)
        value = 0; // -0.0 reads as 0.0
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // Adds the decimal to 3, giving "3.0", but not to exponent forms: "1e+20.0" would not be a
    // number.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

QString preference(const SettingsPreferences *store, const char *key, const char *defaultValue)
{
    const QString fallback = QString::fromUtf8(defaultValue);
    // The fallback covers both a null store and a key without a stored text.
    return store ? store->string(QString::fromUtf8(key), fallback) : fallback;
}

} // namespace SectionFormat
