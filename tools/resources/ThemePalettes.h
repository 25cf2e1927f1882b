#pragma once

#include <QColor>
#include <QJsonObject>
#include <QString>
#include <QStringList>

/** How the ground of a theme's illustrations is drawn. */
enum class Ground { Hills, Waves, Mountains, Dunes, Meadow };

/** The few choices that make one theme: everything else is derived from them. */
struct ThemeSeed {
    QString folder;       // one path component under Themes/
    QString name;         // shown in the catalogue
    double baseHue;       // hue of backgrounds and surfaces (degrees)
    double baseSat;       // how strongly backgrounds carry the hue (0..1)
    double accentHue;     // hue of the accent colour
    double accentSat;
    double conditionPull; // 0: condition changes nothing, 1: background hue follows the condition's sky
    double skyTopHue, skyBottomHue, groundHue;
    Ground ground;
};

/** Colours of one illustration. */
struct SceneColors {
    QColor skyTop, skyBottom, sun, sunGlow, moon, cloudLight, cloudShade, precipitation, far, near, accent;
    bool night = false;
};

namespace ThemePalettes {

/** The weather-condition texts, in the order the theme files list them, and the three extra members. */
QStringList conditionTexts();
QStringList extraTexts();
QStringList colourKeys();

QList<ThemeSeed> seeds();

/** "light" and "dark" colour dictionaries of one theme, every text colour checked against WCAG AA. */
QJsonObject themeFile(const ThemeSeed &seed);

SceneColors scene(const ThemeSeed &seed, const QString &condition);

double contrast(const QColor &a, const QColor &b);

} // namespace ThemePalettes
