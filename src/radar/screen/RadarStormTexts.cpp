/*
 * Turns raw storm readings into display texts. Speeds arrive in km/h or are brought there from
 * knots, then pass through the unit converter and speedNumber(), which pressures share. A reading
 * that can't be shown becomes the dash, which the callers test for so that no unit is put after
 * it.
 */
#include "RadarStormTexts.h"

#include "values/UnitConverter.h"
#include "values/Units.h"

#include <cmath>

namespace RadarStormTexts {
namespace {

constexpr double kKnotToKmh = 1.852;
// 2^63: the first double past the signed 64-bit range.
constexpr double kInt64Limit = 9223372036854775808.0;

} // namespace

QString dash()
{
    return QStringLiteral("\u2013");
}

QString speedNumber(double value, const QLocale &locale)
{
    if (!std::isfinite(value))
        return dash();
    if (value == 0)
        return QStringLiteral("0");
    if (value >= 1) {
        const double rounded = std::round(value);
        // Casting a double past the 64-bit range to qint64 is undefined, so the limit is tested
        // first.
        if (rounded >= kInt64Limit)
            return dash();
        return QString::number(static_cast<qint64>(rounded));
    }
    QLocale plain = locale;
    // Negative values of any size also get here, and without this option -1234.5 could come out
    // with a group separator.
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(value, 'f', 2);
}

QString speedText(double kmh, const QString &speedUnit, const QLocale &locale)
{
    if (std::isnan(kmh) || kmh < 0)
        return dash();
    const Units::Speed unit = Units::speedFromText(speedUnit).value_or(Units::Speed::kmh);
    const QString number = speedNumber(UnitConverter::speed(kmh, unit), locale);
    // An infinite value passes the check above and turns into the dash only in speedNumber().
    if (number == dash())
        return number;
    return number + QLatin1Char(' ') + Units::text(unit);
}

QString pressureText(double hPa, const QString &pressureUnit, const QLocale &locale)
{
    if (std::isnan(hPa) || hPa < 0)
        return dash();
    const Units::Pressure unit = Units::pressureFromText(pressureUnit).value_or(Units::Pressure::hectoPascal);
    const QString number = speedNumber(UnitConverter::pressure(hPa, unit), locale);
    if (number == dash())
        return number;
    return number + QLatin1Char(' ') + Units::text(unit);
}

std::optional<QString> directionKey(double degrees)
{
    if (!std::isfinite(degrees))
        return std::nullopt;
    // Each key covers 45° centred on its direction: 350 / 45 rounds to 8, which the mask below
    // brings back to 0, north.
    const double n = std::round(degrees / 45);
    if (!(n > -kInt64Limit && n < kInt64Limit))
        return std::nullopt;
    static const char *const keys[] = {
        "cyclone_direction_n", "cyclone_direction_ne", "cyclone_direction_e", "cyclone_direction_se",
        "cyclone_direction_s", "cyclone_direction_sw", "cyclone_direction_w", "cyclone_direction_nw",
    };
    // Masking with 7 wraps negative headings too: -45 gives -1, and -1 & 7 is 7, north-west.
    return QString::fromLatin1(keys[static_cast<qint64>(n) & 7]);
}

QString movementText(std::optional<double> moveSpeedKt, std::optional<double> moveDirDeg,
                     const QString &speedUnit, const QLocale &locale)
{
    if (!moveSpeedKt)
        return dash();
    if (*moveSpeedKt < 1)
        return qtTrId("cyclone_stationary");
    QString direction;
    if (moveDirDeg) {
        if (const auto key = directionKey(*moveDirDeg))
            direction = qtTrId(key->toLatin1().constData());
    }
    // Trimming drops the leading space left when the direction is absent or has no key. The speed
    // goes through km/h: 10 kt is passed on as 18.52.
    return (direction + QLatin1Char(' ') + speedText(*moveSpeedKt * kKnotToKmh, speedUnit, locale)).trimmed();
}

QString windText(std::optional<double> windKmh, std::optional<double> windKt, const QString &speedUnit,
                 const QLocale &locale)
{
    if (windKmh)
        return speedText(*windKmh, speedUnit, locale);
    if (windKt)
        return speedText(*windKt * kKnotToKmh, speedUnit, locale);
    return dash();
}

} // namespace RadarStormTexts
