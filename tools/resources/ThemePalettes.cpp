/*
 * Derives theme colours from a handful of seed values, along two separate paths. One builds the
 * light and dark dictionaries, mixing the seed with an adjustment per weather condition and
 * walking the lightness of secondary text and accent until contrast limits hold. The other picks
 * the colours of an illustration from fixed lightness values, without a contrast check. Hues are
 * in degrees, saturation and lightness run from 0 to 1, and results depend on the arguments alone.
 */
#include "ThemePalettes.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>

namespace ThemePalettes {

// These texts are compared literally in look() and scene(), and again when a scene is painted, so
// a renamed one silently falls through to the defaults there.
QStringList conditionTexts()
{
    return {"clear-day", "clear-night", "partly-cloudy-day", "partly-cloudy-night", "rain",
            "snow", "wind", "fog", "cloudy", "error"};
}

QStringList extraTexts() { return {"thunderstorm", "sleet", "hail"}; }

// The order must match the values array in dictionary(), which is paired with these names by
// position.
QStringList colourKeys()
{
    return {"primary_text_color", "secondary_text_color", "background_color", "surface_color",
            "outline_color", "primary_accent_color", "onPrimary_color"};
}

// Values are matched to the ThemeSeed fields by position. For Light, 218 and 0.35 are the
// background hue and saturation, 216 and 0.95 the accent's, 0.35 the condition pull, and the last
// three numbers the sky top, sky bottom and ground hues.
QList<ThemeSeed> seeds()
{
    return {
        {"Light", "Light", 218, 0.35, 216, 0.95, 0.35, 212, 200, 200, Ground::Hills},
        {"Ocean", "Ocean", 192, 0.55, 196, 0.9, 0.3, 200, 178, 190, Ground::Waves},
        {"Sunset", "Sunset", 18, 0.55, 12, 0.85, 0.25, 345, 35, 300, Ground::Dunes},
        {"Forest", "Forest", 140, 0.35, 150, 0.75, 0.25, 190, 150, 135, Ground::Meadow},
        {"Lavender", "Lavender", 265, 0.45, 268, 0.7, 0.25, 262, 320, 270, Ground::Hills},
        {"Nordic", "Nordic", 205, 0.18, 198, 0.65, 0.3, 210, 195, 215, Ground::Mountains},
    };
}

namespace {

struct ConditionLook {
    double skyHue;      // hue the background drifts towards
    double satFactor;   // saturation of the condition relative to the theme's
    double accentShift; // degrees the accent turns
};

ConditionLook look(const QString &c)
{
    if (c == "clear-day") return {205, 1.0, 0};
    if (c == "clear-night") return {235, 0.9, 14};
    if (c == "partly-cloudy-day") return {208, 0.85, -4};
    if (c == "partly-cloudy-night") return {232, 0.7, 10};
    if (c == "rain") return {214, 0.5, 6};
    if (c == "snow") return {195, 0.55, -8};
    if (c == "wind") return {178, 0.7, -12};
    if (c == "fog") return {210, 0.3, 4};
    if (c == "cloudy") return {215, 0.45, 2};
    if (c == "error") return {0, 0.2, 0};
    if (c == "thunderstorm") return {262, 0.6, 20};
    if (c == "sleet") return {200, 0.45, -4};
    // Any text not matched above gets this look as well.
    return {190, 0.45, -6}; // hail
}

// Moves a towards b by the fraction t along the shorter way round the colour circle. From 350 to
// 10 the difference d is 20, not -340, so t = 0.5 gives 0.
double mixHue(double a, double b, double t)
{
    double d = std::fmod(b - a + 540.0, 360.0) - 180.0;
    return std::fmod(a + d * t + 360.0, 360.0);
}

// Shifted hues may leave the circle, so they are folded first: 365 becomes 5, and slightly
// negative values work too.
QColor hsl(double h, double s, double l)
{
    return QColor::fromHslF(float(std::fmod(h + 360.0, 360.0) / 360.0), float(std::clamp(s, 0.0, 1.0)),
                            float(std::clamp(l, 0.0, 1.0)));
}

// Undoes the sRGB transfer curve, because luminance has to be summed from linear light.
double channel(double c)
{
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &c)
{
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

QString hex(const QColor &c) { return c.name(QColor::HexRgb).toUpper(); }

/** The colour of hue h and saturation s nearest to lightness `from`, walking towards `to`, that passes `ok`. */
template<typename Ok>
QColor solveLightness(double h, double s, double from, double to, Ok ok)
{
    // Both ends are tried. If no step passes, the colour at `to` is returned although it fails
    // `ok`, so a caller that depends on the test has to repeat it.
    const int steps = 400;
    for (int i = 0; i <= steps; ++i) {
        const QColor c = hsl(h, s, from + (to - from) * i / steps);
        if (ok(c))
            return c;
    }
    return hsl(h, s, to);
}

} // namespace

// The order of the arguments does not matter. Equal colours give 1, black and white give 21.
double contrast(const QColor &a, const QColor &b)
{
    double la = luminance(a), lb = luminance(b);
    if (la < lb)
        std::swap(la, lb);
    return (la + 0.05) / (lb + 0.05);
}

static QJsonObject dictionary(const ThemeSeed &seed, bool dark)
{
    // Seven keys, each a map from condition to colour.
    QJsonObject keys[7];
    const QStringList all = conditionTexts() + extraTexts();
    const QColor white(Qt::white);
    for (const QString &c : all) {
        const ConditionLook lk = look(c);
        // An error keeps the theme's own hue and only loses saturation. For other conditions the
        // hue moves part of the way: Light in rain goes from 218 towards 214 by 0.35, which gives
        // 216.6, with saturation 0.35 * 0.5 = 0.175.
        const double pull = c == "error" ? 0.0 : seed.conditionPull;
        const double h = mixHue(seed.baseHue, lk.skyHue, pull);
        const double s = seed.baseSat * lk.satFactor;
        QColor bg, surface, outline, primary, secondary, accent;
        if (!dark) {
            bg = hsl(h, s * 0.9, 0.962);
            surface = hsl(h, s * 0.8, 0.992);
            outline = hsl(h, s * 0.5, 0.895);
            primary = hsl(h, 0.3, 0.11);
            // The walk darkens from a mid tone and stops at the first shade readable on both
            // backgrounds, so secondary text stays as light as it can. The limit of 4.6 leaves a
            // little room above the 4.5 of WCAG AA for rounding to hex.
            secondary = solveLightness(h, 0.14, 0.52, 0.2, [&](const QColor &x) {
                return contrast(x, bg) >= 4.6 && contrast(x, surface) >= 4.6;
            });
        } else {
            bg = hsl(h, s * 0.75, 0.085);
            surface = hsl(h, s * 0.6, 0.13);
            outline = hsl(h, s * 0.45, 0.22);
            primary = hsl(h, 0.25, 0.955);
            // On dark backgrounds contrast grows with lightness, so the walk goes upwards.
            secondary = solveLightness(h, 0.12, 0.55, 0.85, [&](const QColor &x) {
                return contrast(x, bg) >= 4.6 && contrast(x, surface) >= 4.6;
            });
        }
        // Errors use the same red in every theme, whatever its accent.
        const double ah = c == "error" ? 4 : seed.accentHue + lk.accentShift;
        const double as = c == "error" ? 0.7 : seed.accentSat;
        // White labels sit on the accent, and the accent must still stand out from the background.
        // Blue hues are dark for their lightness, so the walk starts high and takes the first shade that
        // both carries white labels and stands out; when no shade does both, the labels win.
        accent = solveLightness(ah, as, 0.7, 0.2, [&](const QColor &x) {
            return contrast(white, x) >= 4.6 && contrast(x, bg) >= 3.0;
        });
        // The first walk may have ended on its untested last shade, so both limits are checked
        // again before the demand on the background is dropped.
        if (contrast(white, accent) < 4.6 || contrast(accent, bg) < 3.0)
            accent = solveLightness(ah, as, 0.7, 0.2, [&](const QColor &x) { return contrast(white, x) >= 4.6; });
        const QColor values[7] = {primary, secondary, bg, surface, outline, accent, white};
        for (int k = 0; k < 7; ++k)
            keys[k].insert(c, hex(values[k]));
    }
    QJsonObject out;
    const QStringList names = colourKeys();
    for (int k = 0; k < 7; ++k)
        out.insert(names[k], keys[k]);
    return out;
}

QJsonObject themeFile(const ThemeSeed &seed)
{
    QJsonObject file;
    file.insert("light", dictionary(seed, false));
    file.insert("dark", dictionary(seed, true));
    return file;
}

SceneColors scene(const ThemeSeed &seed, const QString &c)
{
    struct Sky { double sat, top, bottom; bool night; };
    // Texts without a branch below, such as the extra conditions, get this plain day sky.
    Sky sky{0.6, 0.62, 0.86, false};
    if (c == "clear-day") sky = {0.68, 0.60, 0.86, false};
    else if (c == "partly-cloudy-day") sky = {0.56, 0.63, 0.87, false};
    else if (c == "clear-night") sky = {0.5, 0.09, 0.27, true};
    else if (c == "partly-cloudy-night") sky = {0.38, 0.11, 0.29, true};
    else if (c == "rain") sky = {0.22, 0.42, 0.66, false};
    else if (c == "snow") sky = {0.28, 0.76, 0.93, false};
    else if (c == "wind") sky = {0.46, 0.64, 0.87, false};
    else if (c == "fog") sky = {0.12, 0.76, 0.88, false};
    else if (c == "cloudy") sky = {0.18, 0.60, 0.80, false};
    else if (c == "error") sky = {0.06, 0.38, 0.56, false};

    SceneColors s;
    s.night = sky.night;
    // Night skies lean towards indigo whatever the theme's day colours, so warm themes keep a calm night.
    const double topHue = sky.night ? mixHue(seed.skyTopHue, 240, 0.6) : seed.skyTopHue;
    // For Sunset the short way from 35 to 255 runs backwards through red, so half of -140 gives
    // hue 325 at night.
    const double bottomHue = sky.night ? mixHue(seed.skyBottomHue, 255, 0.5) : seed.skyBottomHue;
    s.skyTop = hsl(topHue, sky.sat, sky.top);
    s.skyBottom = hsl(bottomHue, sky.sat * 0.9, sky.bottom);
    // A warm horizon, with a hue above 300 or below 60, gets a slightly more orange sun: Sunset's
    // 35 selects 42.
    s.sun = hsl(std::fmod(seed.skyBottomHue + 360, 360) > 300 || seed.skyBottomHue < 60 ? 42 : 46, 0.98, 0.62);
    s.sunGlow = hsl(48, 1.0, 0.8);
    s.moon = hsl(50, 0.55, 0.9);
    const bool dim = c == "rain" || c == "cloudy" || c == "error";
    s.cloudLight = sky.night ? hsl(topHue, 0.22, 0.42) : hsl(seed.skyTopHue, 0.25, dim ? 0.9 : 0.985);
    s.cloudShade = sky.night ? hsl(topHue, 0.25, 0.30) : hsl(seed.skyTopHue, 0.22, dim ? 0.74 : 0.86);
    s.precipitation = c == "snow" ? QColor(255, 255, 255) : hsl(seed.skyTopHue, 0.45, 0.86);
    const double gs = sky.night ? 0.3 : (dim || c == "fog" ? 0.2 : 0.42);
    const double gl = sky.night ? 0.14 : (c == "snow" ? 0.86 : (c == "fog" ? 0.70 : 0.44));
    // Distant ground is paler and less saturated than near ground. The cap matters for snow, where
    // 0.86 + 0.12 would give 0.98.
    s.far = hsl(seed.groundHue, gs * 0.8, std::min(0.95, gl + 0.12));
    s.near = hsl(seed.groundHue + 8, gs, gl);
    s.accent = hsl(seed.accentHue, seed.accentSat, 0.5);
    return s;
}

} // namespace ThemePalettes
