#pragma once

#include <QColor>
#include <QFont>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>

/**
 * The appearance choices of the theme. Each has a text form that is also what is stored in the
 * preferences; a choice is made from a text by exact, case-sensitive match.
 */
namespace ThemeChoices {
Q_NAMESPACE
QML_NAMED_ELEMENT(ThemeChoices)
Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

/** Card style of the home list. */
enum class ThemeStyle { classic, card };
Q_ENUM_NS(ThemeStyle)

/** The user's appearance choice; `system` follows the reported system colour scheme. */
enum class ThemeColorMode { system, light, dark };
Q_ENUM_NS(ThemeColorMode)

/** Which fixed palette the dark appearance uses. */
enum class ThemeDarkBackground { Oled, Dark, Space, Purple };
Q_ENUM_NS(ThemeDarkBackground)

/** The platform's colour scheme as reported from outside (light until first reported). */
enum class ColorScheme { light, dark };
Q_ENUM_NS(ColorScheme)

} // namespace ThemeChoices

using ThemeChoices::ColorScheme;
using ThemeChoices::ThemeColorMode;
using ThemeChoices::ThemeDarkBackground;
using ThemeChoices::ThemeStyle;

QString toString(ThemeStyle style);
QString toString(ThemeColorMode mode);
QString toString(ThemeDarkBackground background);
std::optional<ThemeStyle> themeStyleFromString(const QString &text);
std::optional<ThemeColorMode> themeColorModeFromString(const QString &text);
std::optional<ThemeDarkBackground> themeDarkBackgroundFromString(const QString &text);

/** The seven colours every view draws with. */
struct Colors
{
    Q_GADGET
    QML_VALUE_TYPE(themeColors)
    Q_PROPERTY(QColor primaryText MEMBER primaryText FINAL)
    Q_PROPERTY(QColor secondaryText MEMBER secondaryText FINAL)
    Q_PROPERTY(QColor background MEMBER background FINAL)
    Q_PROPERTY(QColor surface MEMBER surface FINAL)
    Q_PROPERTY(QColor outline MEMBER outline FINAL)
    Q_PROPERTY(QColor primaryAccent MEMBER primaryAccent FINAL)
    // QML reads a name of the form "onX" as a signal handler, so views see this one as onPrimaryColor.
    Q_PROPERTY(QColor onPrimaryColor MEMBER onPrimary FINAL)

public:
    QColor primaryText;
    QColor secondaryText;
    QColor background;
    QColor surface;
    QColor outline;
    QColor primaryAccent;
    QColor onPrimary;

    friend bool operator==(const Colors &, const Colors &) = default;
};

/** The theme-file keys of the seven colours, in the order of the `Colors` fields. */
inline constexpr const char *kColorKeys[] = {
    "primary_text_color", "secondary_text_color", "background_color", "surface_color",
    "outline_color",      "primary_accent_color", "onPrimary_color",
};
/** The field of @p colors fed by the key at @p index of `kColorKeys`. */
QColor &colorField(Colors &colors, int index);

/** The fixed font table (family and point size per text style). */
struct Typography
{
    Q_GADGET
    QML_VALUE_TYPE(themeTypography)
    Q_PROPERTY(QFont h1 MEMBER h1 FINAL)
    Q_PROPERTY(QFont h2 MEMBER h2 FINAL)
    Q_PROPERTY(QFont h3 MEMBER h3 FINAL)
    Q_PROPERTY(QFont h4 MEMBER h4 FINAL)
    Q_PROPERTY(QFont h5 MEMBER h5 FINAL)
    Q_PROPERTY(QFont h6 MEMBER h6 FINAL)
    Q_PROPERTY(QFont subtitle1 MEMBER subtitle1 FINAL)
    Q_PROPERTY(QFont subtitle2 MEMBER subtitle2 FINAL)
    Q_PROPERTY(QFont body1 MEMBER body1 FINAL)
    Q_PROPERTY(QFont body2 MEMBER body2 FINAL)
    Q_PROPERTY(QFont button MEMBER button FINAL)
    Q_PROPERTY(QFont caption MEMBER caption FINAL)
    Q_PROPERTY(QFont overline MEMBER overline FINAL)

public:
    QFont h1, h2, h3, h4, h5, h6, subtitle1, subtitle2, body1, body2, button, caption, overline;

    friend bool operator==(const Typography &, const Typography &) = default;
};

/**
 * The informational icons of the chosen set, as image addresses a QML Image loads, and the two
 * tint flags (set for template sets: draw the image in the surrounding colour).
 */
struct Icons
{
    Q_GADGET
    QML_VALUE_TYPE(themeIcons)
    Q_PROPERTY(QUrl close MEMBER close FINAL)
    Q_PROPERTY(QUrl settingsGeneral MEMBER settingsGeneral FINAL)
    Q_PROPERTY(QUrl settingsUnits MEMBER settingsUnits FINAL)
    Q_PROPERTY(QUrl settingsWeatherProvider MEMBER settingsWeatherProvider FINAL)
    Q_PROPERTY(QUrl settingsTheme MEMBER settingsTheme FINAL)
    Q_PROPERTY(QUrl settingsAppIcons MEMBER settingsAppIcons FINAL)
    Q_PROPERTY(QUrl settingsContactUs MEMBER settingsContactUs FINAL)
    Q_PROPERTY(QUrl temperature MEMBER temperature FINAL)
    Q_PROPERTY(QUrl feelsLike MEMBER feelsLike FINAL)
    Q_PROPERTY(QUrl precipitation MEMBER precipitation FINAL)
    Q_PROPERTY(QUrl wind MEMBER wind FINAL)
    Q_PROPERTY(QUrl windArrow MEMBER windArrow FINAL)
    Q_PROPERTY(QUrl uvIndex MEMBER uvIndex FINAL)
    Q_PROPERTY(QUrl cloudCover MEMBER cloudCover FINAL)
    Q_PROPERTY(QUrl pressure MEMBER pressure FINAL)
    Q_PROPERTY(QUrl humidity MEMBER humidity FINAL)
    Q_PROPERTY(QUrl dewPoint MEMBER dewPoint FINAL)
    Q_PROPERTY(QUrl distance MEMBER distance FINAL)
    Q_PROPERTY(QUrl sunrise MEMBER sunrise FINAL)
    Q_PROPERTY(QUrl sunset MEMBER sunset FINAL)
    Q_PROPERTY(QUrl precipitationAmount MEMBER precipitationAmount FINAL)
    Q_PROPERTY(QUrl citySearch MEMBER citySearch FINAL)
    Q_PROPERTY(QUrl settings MEMBER settings FINAL)
    Q_PROPERTY(QUrl gpsPosition MEMBER gpsPosition FINAL)
    Q_PROPERTY(bool isConditionIconTinted MEMBER isConditionIconTinted FINAL)
    Q_PROPERTY(bool isInfoIconTintend MEMBER isInfoIconTintend FINAL)

public:
    QUrl close, settingsGeneral, settingsUnits, settingsWeatherProvider, settingsTheme, settingsAppIcons,
        settingsContactUs, temperature, feelsLike, precipitation, wind, windArrow;
    QUrl uvIndex, cloudCover, pressure, humidity, dewPoint, distance, sunrise, sunset, precipitationAmount,
        citySearch, settings, gpsPosition;
    bool isConditionIconTinted = false;
    bool isInfoIconTintend = false;

    /** Resource names (without ".png") of the twenty-four icons, in field order. */
    static const QList<QLatin1String> &fileNames();
    /** The field at @p index of the order of `fileNames()`. */
    QUrl &field(int index);

    friend bool operator==(const Icons &, const Icons &) = default;
};

/** Layout lengths of the current card style, in points. */
struct Values
{
    Q_GADGET
    QML_VALUE_TYPE(themeValues)
    Q_PROPERTY(double weatherCardPadding MEMBER weatherCardPadding FINAL)
    Q_PROPERTY(double weatherCardRadius MEMBER weatherCardRadius FINAL)
    Q_PROPERTY(double weatherContentHorizontalPadding MEMBER weatherContentHorizontalPadding FINAL)

public:
    double weatherCardPadding = 0;
    double weatherCardRadius = 0;
    double weatherContentHorizontalPadding = 0;

    friend bool operator==(const Values &, const Values &) = default;
};

/** Resource folders of the chosen icon set and theme (relative to the resource root). */
struct Paths
{
    Q_GADGET
    QML_VALUE_TYPE(themePaths)
    Q_PROPERTY(QString weatherIcons MEMBER weatherIcons FINAL)
    Q_PROPERTY(QString animations MEMBER animations FINAL)
    Q_PROPERTY(QString lottie MEMBER lottie FINAL)

public:
    QString weatherIcons;
    QString animations;
    QString lottie;

    friend bool operator==(const Paths &, const Paths &) = default;
};

/** The error of theme lookups. */
struct ThemeError
{
    enum class Kind { missingParameter, wrongParameterValue };

    Kind kind = Kind::missingParameter;
    QString param;
    QString value;

    static ThemeError missingParameter(const QString &param) { return {Kind::missingParameter, param, {}}; }
    static ThemeError wrongParameterValue(const QString &param, const QString &value)
    {
        return {Kind::wrongParameterValue, param, value};
    }

    /** "Missing parameter: <param>" or "Wrong value '<value>' for parameter: <param>". */
    QString description() const;

    friend bool operator==(const ThemeError &, const ThemeError &) = default;
};

Q_DECLARE_METATYPE(Colors)
Q_DECLARE_METATYPE(Typography)
Q_DECLARE_METATYPE(Icons)
Q_DECLARE_METATYPE(Values)
Q_DECLARE_METATYPE(Paths)
