/*
 * Turns theme choices into text and back, and links numeric positions to the fields of the colour
 * and icon tables. The text conversions share two templates that read the case names from Qt's
 * meta-object data, so renaming an enum case changes its text form and texts stored under the old
 * name no longer match. The index lookups return references, so a caller can fill a field by its
 * position in the matching name list.
 */
#include "theme/ThemeTypes.h"

#include <QMetaEnum>

namespace {

template<typename E>
QString enumText(E value)
{
    // A number that belongs to no case has no key, and the result is then a null string.
    return QString::fromLatin1(QMetaEnum::fromType<E>().valueToKey(int(value)));
}

// Exact, case-sensitive match of a case name; QMetaEnum::keyToValue is case-sensitive too, but it
// also accepts "A|B" flag syntax and scoped names, so compare texts directly.
template<typename E>
std::optional<E> enumFromText(const QString &text)
{
    const QMetaEnum meta = QMetaEnum::fromType<E>();
    for (int i = 0; i < meta.keyCount(); ++i) {
        if (text == QLatin1String(meta.key(i)))
            return E(meta.value(i));
    }
    return std::nullopt;
}

} // namespace

QString toString(ThemeStyle style) { return enumText(style); }
QString toString(ThemeColorMode mode) { return enumText(mode); }
QString toString(ThemeDarkBackground background) { return enumText(background); }

std::optional<ThemeStyle> themeStyleFromString(const QString &text) { return enumFromText<ThemeStyle>(text); }
std::optional<ThemeColorMode> themeColorModeFromString(const QString &text)
{
    return enumFromText<ThemeColorMode>(text);
}
std::optional<ThemeDarkBackground> themeDarkBackgroundFromString(const QString &text)
{
    return enumFromText<ThemeDarkBackground>(text);
}

QColor &colorField(Colors &colors, int index)
{
    // The order must follow `kColorKeys`: index 3 is "surface_color" and selects surface. Index 6
    // reaches onPrimary through the default branch, as does any index outside the list.
    switch (index) {
    case 0: return colors.primaryText;
    case 1: return colors.secondaryText;
    case 2: return colors.background;
    case 3: return colors.surface;
    case 4: return colors.outline;
    case 5: return colors.primaryAccent;
    default: return colors.onPrimary;
    }
}

const QList<QLatin1String> &Icons::fileNames()
{
    // Position ties a name to its field, since several names differ from the field they feed:
    // entry 2, "forecast", belongs to settingsUnits and entry 17, "visibility", to distance.
    // Insert or move an entry here and in `field()` together.
    static const QList<QLatin1String> names = {
        QLatin1String("close"),       QLatin1String("general"),   QLatin1String("forecast"),
        QLatin1String("provider"),    QLatin1String("themes"),    QLatin1String("appiconsgallery"),
        QLatin1String("contact"),     QLatin1String("temperature"), QLatin1String("feelslike"),
        QLatin1String("rain"),        QLatin1String("wind"),      QLatin1String("windarrow"),
        QLatin1String("uvindex"),     QLatin1String("cloud"),     QLatin1String("pressure"),
        QLatin1String("humidity"),    QLatin1String("dewpoint"),  QLatin1String("visibility"),
        QLatin1String("sunrise"),     QLatin1String("sunset"),    QLatin1String("amount"),
        QLatin1String("city"),        QLatin1String("settings"),  QLatin1String("position"),
    };
    return names;
}

QUrl &Icons::field(int index)
{
    // Built on each call because the pointers refer to the members of this particular object.
    QUrl *fields[] = {
        &close,   &settingsGeneral, &settingsUnits, &settingsWeatherProvider, &settingsTheme, &settingsAppIcons,
        &settingsContactUs, &temperature, &feelsLike, &precipitation, &wind, &windArrow,
        &uvIndex, &cloudCover, &pressure, &humidity, &dewPoint, &distance,
        &sunrise, &sunset, &precipitationAmount, &citySearch, &settings, &gpsPosition,
    };
    Q_ASSERT(index >= 0 && index < int(std::size(fields)));
    return *fields[index];
}

QString ThemeError::description() const
{
    if (kind == Kind::missingParameter)
        return QStringLiteral("Missing parameter: ") + param;
    return QStringLiteral("Wrong value '") + value + QStringLiteral("' for parameter: ") + param;
}
