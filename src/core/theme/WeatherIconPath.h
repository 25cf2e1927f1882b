#pragma once

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

/**
 * The seven weather-icon sets that ship with the application. A set has a folder of condition
 * images (its `WeatherIconPath`) and a folder of informational glyphs (its `InfoIconPath`); both
 * are resource folders relative to the resource root, e.g. "Icons/Light/weather".
 */
namespace WeatherIcons {
Q_NAMESPACE
QML_NAMED_ELEMENT(WeatherIcons)
Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

/** Condition-icon folder of a set, in the order the sets are offered. */
enum class WeatherIconPath { light, climacons, pureDark, realistic, serenity, space, dazivezur };
Q_ENUM_NS(WeatherIconPath)

/** Informational-icon folder of a set; always the same case as the set's `WeatherIconPath`. */
enum class InfoIconPath { light, climacons, pureDark, realistic, serenity, space, dazivezur };
Q_ENUM_NS(InfoIconPath)

/** `Template`: monochrome, drawn in the surrounding colour. `Original`: drawn in its own colours. */
enum class RenderingMode { Template, Original };
Q_ENUM_NS(RenderingMode)

} // namespace WeatherIcons

using WeatherIcons::InfoIconPath;
using WeatherIcons::RenderingMode;
using WeatherIcons::WeatherIconPath;

/** All sets in declaration order, `light` first. */
QList<WeatherIconPath> allWeatherIconPaths();

/** The set's condition-icon folder, e.g. "Icons/Amoled/weather" for `pureDark`. */
QString toString(WeatherIconPath path);
/** The set's info-icon folder, e.g. "Icons/Light/info". */
QString toString(InfoIconPath path);

/** The set whose folder text equals @p text exactly (case-sensitive, whole text), or none. */
std::optional<WeatherIconPath> weatherIconPathFromString(const QString &text);
std::optional<InfoIconPath> infoIconPathFromString(const QString &text);

/** Monochrome sets are drawn as templates; Realistic and Dazivezur keep their own colours. */
RenderingMode renderingModeOf(WeatherIconPath path);

/** One icon set as the theme uses it. Compares by value. */
struct WeatherIconPalette
{
    Q_GADGET
    QML_VALUE_TYPE(weatherIconPalette)
    Q_PROPERTY(QString id READ id FINAL)
    Q_PROPERTY(WeatherIcons::WeatherIconPath path MEMBER path FINAL)
    Q_PROPERTY(WeatherIcons::InfoIconPath infoIconPath MEMBER infoIconPath FINAL)
    Q_PROPERTY(WeatherIcons::RenderingMode renderingMode MEMBER renderingMode FINAL)
    Q_PROPERTY(bool isTemplate READ isTemplate FINAL)
    Q_PROPERTY(QString weatherFolder READ weatherFolder FINAL)
    Q_PROPERTY(QString infoFolder READ infoFolder FINAL)

public:
    WeatherIconPalette() = default;
    /** The palette of one set: both folders of @p set, rendering from the set. Cannot fail. */
    explicit WeatherIconPalette(WeatherIconPath set);

    /** The palette of the stored choice: the set named by @p storedWeatherFolder, else `light`. */
    static WeatherIconPalette fromStored(const QString &storedWeatherFolder);
    /** The seven palettes in the order they are offered. */
    static QList<WeatherIconPalette> all();

    QString id() const { return toString(path); }
    bool isTemplate() const { return renderingMode == RenderingMode::Template; }
    QString weatherFolder() const { return toString(path); }
    QString infoFolder() const { return toString(infoIconPath); }

    WeatherIconPath path = WeatherIconPath::light;
    InfoIconPath infoIconPath = InfoIconPath::light;
    RenderingMode renderingMode = RenderingMode::Template;

    friend bool operator==(const WeatherIconPalette &, const WeatherIconPalette &) = default;
};

size_t qHash(const WeatherIconPalette &palette, size_t seed = 0) noexcept;

Q_DECLARE_METATYPE(WeatherIconPalette)
