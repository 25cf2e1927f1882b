/*
 * Maps icon sets to their resource folders and back, and builds palettes from them. Everything
 * rests on one shared order: the folder table and both path enums use the same index for the same
 * set, and the code casts freely between them. Reading a folder text generates the text of each
 * set and compares, so both directions always agree.
 */
#include "theme/WeatherIconPath.h"

#include <QHash>

namespace {

// Folder names per set. `pureDark` lives in "Amoled"; the others are the case name capitalised.
constexpr const char *kSetFolders[] = {"Light", "Climacons", "Amoled", "Realistic", "Serenity", "Space", "Dazivezur"};
constexpr int kSetCount = int(std::size(kSetFolders));

QString folderOf(int index, const char *leaf)
{
    // Index 2 with the leaf "weather" gives "Icons/Amoled/weather".
    return QStringLiteral("Icons/%1/%2").arg(QLatin1String(kSetFolders[index]), QLatin1String(leaf));
}

} // namespace

QList<WeatherIconPath> allWeatherIconPaths()
{
    QList<WeatherIconPath> sets;
    for (int i = 0; i < kSetCount; ++i)
        sets.append(WeatherIconPath(i));
    return sets;
}

QString toString(WeatherIconPath path)
{
    return folderOf(int(path), "weather");
}

QString toString(InfoIconPath path)
{
    return folderOf(int(path), "info");
}

std::optional<WeatherIconPath> weatherIconPathFromString(const QString &text)
{
    // The leaf is part of the comparison, so "Icons/Space/info" matches no weather set.
    for (int i = 0; i < kSetCount; ++i) {
        if (text == toString(WeatherIconPath(i)))
            return WeatherIconPath(i);
    }
    return std::nullopt;
}

std::optional<InfoIconPath> infoIconPathFromString(const QString &text)
{
    for (int i = 0; i < kSetCount; ++i) {
        if (text == toString(InfoIconPath(i)))
            return InfoIconPath(i);
    }
    return std::nullopt;
}

RenderingMode renderingModeOf(WeatherIconPath path)
{
    // A set not listed here is drawn as a template, so a new set with its own colours needs a
    // case.
    switch (path) {
    case WeatherIconPath::realistic:
    case WeatherIconPath::dazivezur:
        return RenderingMode::Original;
    default:
        return RenderingMode::Template;
    }
}

WeatherIconPalette::WeatherIconPalette(WeatherIconPath set)
    : path(set)
    , infoIconPath(InfoIconPath(int(set)))
    , renderingMode(renderingModeOf(set))
{
}

WeatherIconPalette WeatherIconPalette::fromStored(const QString &storedWeatherFolder)
{
    // Text that names no set falls back to `light`, so a palette always results.
    return WeatherIconPalette(weatherIconPathFromString(storedWeatherFolder).value_or(WeatherIconPath::light));
}

QList<WeatherIconPalette> WeatherIconPalette::all()
{
    QList<WeatherIconPalette> palettes;
    for (WeatherIconPath set : allWeatherIconPaths())
        palettes.append(WeatherIconPalette(set));
    return palettes;
}

size_t qHash(const WeatherIconPalette &palette, size_t seed) noexcept
{
    // Hashes the same three members that equality compares, so equal palettes get equal hashes.
    return qHashMulti(seed, toString(palette.path), toString(palette.infoIconPath), int(palette.renderingMode));
}
