/*
 * Checks how colours are looked up in a theme's JSON, how theme choices turn into text and back,
 * and which folders each icon set stands for. The decoder tests start from one complete colour
 * object, alter it row by row, wrap it under surface_color and ask for the colour of a condition.
 * Each row then expects a value or one of two errors, told apart by parameter, value and
 * description. The remaining tests need no decoder: they take texts and enum values through the
 * conversion functions and compare the results with fixed expectations.
 */
#include "theme/ThemeJSonDecoder.h"
#include "theme/ThemeTypes.h"
#include "theme/WeatherIconPath.h"

#include <gtest/gtest.h>

#include <QJsonArray>

namespace {

// The order fixes the colours made in thirteenColours, where the position times ten becomes the
// last two digits. Rain stands at position 4, counted from zero, and so gets #102040, which
// readsOpaqueAndAlphaColours expects.
const char *kConditionTexts[] = {"clear-day", "clear-night", "partly-cloudy-day", "partly-cloudy-night", "rain",
                                 "snow",      "wind",        "fog",               "cloudy",              "error"};

// Thirteen valid colours: the ten conditions and three members no lookup uses.
QJsonObject thirteenColours()
{
    QJsonObject colours;
    int i = 0;
    // The product is printed in decimal, padded to two digits, and later read as hexadecimal:
    // position 0 gives #102000 and position 9 gives #102090. An eleventh entry would print 100 and
    // make the string one character too long.
    for (const char *text : kConditionTexts)
        colours.insert(QLatin1String(text), QStringLiteral("#1020%1").arg(i++ * 10, 2, 10, QLatin1Char('0')));
    colours.insert(QStringLiteral("sleet"), QStringLiteral("#AABBCC"));
    // The same colour as sleet in lower case, so that a later test can show that the case of the
    // digits does not matter.
    colours.insert(QStringLiteral("hail"), QStringLiteral("#aabbcc"));
    // Nine characters: the alpha byte comes first, so this is pure red at alpha 0x80.
    colours.insert(QStringLiteral("thunderstorm"), QStringLiteral("#80FF0000"));
    return colours;
}

// Nests the colours under surface_color, the key a test must then ask for to reach them.
ThemeJSonDecoder decoderWith(const QJsonObject &colours)
{
    return ThemeJSonDecoder(QJsonObject{{QStringLiteral("surface_color"), colours}});
}

// With missing, the whole colour object is refused whatever condition was asked for; with
// wrongValue, the object passes but lacks that one condition.
enum class Expect { ok, missing, wrongValue };

struct Row
{
    const char *name;
    // A plain function pointer, so each row builds a fresh object when its turn comes; the lambdas
    // in the table can therefore not capture anything.
    QJsonObject (*colours)();
    WeatherCondition condition;
    Expect expect;
};

// Only string members count: a number or an object beside the thirteen colours changes nothing,
// while one string fewer or more makes the whole key missing. One malformed string has the same
// effect, even though rain, the condition asked for, is intact. Swapping fog for tornado keeps the
// count at thirteen, so rain is still found and a request for fog gives wrongValue.
const Row kRows[] = {
    {"thirteen valid colours", thirteenColours, WeatherCondition::rain, Expect::ok},
    {"twelve colours", [] { auto c = thirteenColours(); c.remove(QStringLiteral("hail")); return c; },
     WeatherCondition::rain, Expect::missing},
    {"fourteen colours", [] { auto c = thirteenColours(); c.insert(QStringLiteral("tornado"), QStringLiteral("#000000")); return c; },
     WeatherCondition::rain, Expect::missing},
    {"thirteen colours and a number", [] { auto c = thirteenColours(); c.insert(QStringLiteral("tornado"), 12); return c; },
     WeatherCondition::rain, Expect::ok},
    {"thirteen colours and an object", [] { auto c = thirteenColours(); c.insert(QStringLiteral("x"), QJsonObject{}); return c; },
     WeatherCondition::snow, Expect::ok},
    {"a four-character colour", [] { auto c = thirteenColours(); c.insert(QStringLiteral("hail"), QStringLiteral("#abc")); return c; },
     WeatherCondition::rain, Expect::missing},
    {"a colour without #", [] { auto c = thirteenColours(); c.insert(QStringLiteral("hail"), QStringLiteral("aabbccd")); return c; },
     WeatherCondition::rain, Expect::missing},
    {"an eight-character colour", [] { auto c = thirteenColours(); c.insert(QStringLiteral("hail"), QStringLiteral("#aabbccd")); return c; },
     WeatherCondition::rain, Expect::missing},
    {"right length but not hexadecimal", [] { auto c = thirteenColours(); c.insert(QStringLiteral("hail"), QStringLiteral("#GGHHII")); return c; },
     WeatherCondition::rain, Expect::missing},
    {"thirteen without fog, asked for fog",
     [] { auto c = thirteenColours(); c.remove(QStringLiteral("fog")); c.insert(QStringLiteral("tornado"), QStringLiteral("#000000")); return c; },
     WeatherCondition::fog, Expect::wrongValue},
    {"thirteen without fog, asked for rain",
     [] { auto c = thirteenColours(); c.remove(QStringLiteral("fog")); c.insert(QStringLiteral("tornado"), QStringLiteral("#000000")); return c; },
     WeatherCondition::rain, Expect::ok},
};

TEST(ThemeJSonDecoder, colourKeyRules)
{
    for (const Row &row : kRows) {
        SCOPED_TRACE(row.name);
        const auto colour = decoderWith(row.colours()).decodeTheme(QStringLiteral("surface_color"), row.condition);
        switch (row.expect) {
        case Expect::ok:
            EXPECT_TRUE(colour.has_value());
            break;
        case Expect::missing:
            // The error may only be read once the absence of a value is certain. A failed ASSERT
            // leaves the whole test, so the rows after it do not run.
            ASSERT_FALSE(colour.has_value());
            EXPECT_EQ(colour.error(), ThemeError::missingParameter(QStringLiteral("surface_color")));
            EXPECT_EQ(colour.error().description(), QStringLiteral("Missing parameter: surface_color"));
            break;
        case Expect::wrongValue:
            ASSERT_FALSE(colour.has_value());
            EXPECT_EQ(colour.error(), ThemeError::wrongParameterValue(QStringLiteral("surface_color"), QStringLiteral("fog")));
            EXPECT_EQ(colour.error().description(), QStringLiteral("Wrong value 'fog' for parameter: surface_color"));
            break;
        }
    }
}

TEST(ThemeJSonDecoder, readsOpaqueAndAlphaColours)
{
    const auto decoder = decoderWith(thirteenColours());
    EXPECT_EQ(decoder.decodeTheme(QStringLiteral("surface_color"), WeatherCondition::rain).value(), QColor(0x10, 0x20, 0x40));
    const auto all = decoder.conditionColors(QStringLiteral("surface_color"));
    ASSERT_TRUE(all.has_value());
    // The text has alpha first, while this constructor takes it last: #80FF0000 becomes red 0xFF,
    // green 0, blue 0, alpha 0x80.
    EXPECT_EQ(all->value(QStringLiteral("thunderstorm")), QColor(0xFF, 0, 0, 0x80));
    EXPECT_EQ(all->value(QStringLiteral("hail")), all->value(QStringLiteral("sleet")));
}

TEST(ThemeJSonDecoder, absentOrNonObjectKeyIsMissing)
{
    // Covers both cases with one object: outline_color is present but holds an array, and
    // surface_color is not there at all. Both must end in the same kind of error.
    const ThemeJSonDecoder decoder(QJsonObject{{QStringLiteral("outline_color"), QJsonArray{1, 2}}});
    for (const char *key : {"outline_color", "surface_color"}) {
        SCOPED_TRACE(key);
        const auto colour = decoder.decodeTheme(QLatin1String(key), WeatherCondition::clear_day);
        ASSERT_FALSE(colour.has_value());
        EXPECT_EQ(colour.error().kind, ThemeError::Kind::missingParameter);
    }
}

// The stored text follows the spelling of the enumerator, so styles and modes are lower case while
// backgrounds start with a capital. Changing a spelling would make choices already stored
// unreadable.
TEST(ThemeChoices, textFormsAreExactAndCaseSensitive)
{
    EXPECT_EQ(toString(ThemeStyle::classic), QStringLiteral("classic"));
    EXPECT_EQ(toString(ThemeColorMode::system), QStringLiteral("system"));
    EXPECT_EQ(toString(ThemeDarkBackground::Purple), QStringLiteral("Purple"));
    EXPECT_EQ(themeStyleFromString(QStringLiteral("card")), ThemeStyle::card);
    EXPECT_EQ(themeStyleFromString(QStringLiteral("Card")), std::nullopt);
    EXPECT_EQ(themeDarkBackgroundFromString(QStringLiteral("Oled")), ThemeDarkBackground::Oled);
    EXPECT_EQ(themeDarkBackgroundFromString(QStringLiteral("oled")), std::nullopt);
    EXPECT_EQ(themeColorModeFromString(QStringLiteral("dark")), ThemeColorMode::dark);
    EXPECT_EQ(themeColorModeFromString(QStringLiteral("ThemeColorMode::dark")), std::nullopt);
    EXPECT_EQ(themeColorModeFromString(QString()), std::nullopt);
}

TEST(WeatherIconSets, foldersOrderAndRendering)
{
    struct Row { WeatherIconPath set; const char *folder; RenderingMode rendering; };
    // The rows stand in the order that all() must return, since both are walked with one index.
    // The folder is not always the enumerator's name: pureDark lives in Amoled.
    const Row rows[] = {
        {WeatherIconPath::light, "Light", RenderingMode::Template},
        {WeatherIconPath::climacons, "Climacons", RenderingMode::Template},
        {WeatherIconPath::pureDark, "Amoled", RenderingMode::Template},
        {WeatherIconPath::realistic, "Realistic", RenderingMode::Original},
        {WeatherIconPath::serenity, "Serenity", RenderingMode::Template},
        {WeatherIconPath::space, "Space", RenderingMode::Template},
        {WeatherIconPath::dazivezur, "Dazivezur", RenderingMode::Original},
    };
    const QList<WeatherIconPalette> all = WeatherIconPalette::all();
    // Guards the loop below, which indexes rows by the size of the other list.
    ASSERT_EQ(all.size(), int(std::size(rows)));
    for (int i = 0; i < all.size(); ++i) {
        const Row &row = rows[i];
        SCOPED_TRACE(row.folder);
        const QString weather = QStringLiteral("Icons/%1/weather").arg(QLatin1String(row.folder));
        const QString info = QStringLiteral("Icons/%1/info").arg(QLatin1String(row.folder));
        EXPECT_EQ(all[i].path, row.set);
        // The weather and info paths are different enum types, so they can only be compared as
        // numbers; both must list the sets in the same order.
        EXPECT_EQ(int(all[i].infoIconPath), int(row.set));
        EXPECT_EQ(all[i].renderingMode, row.rendering);
        EXPECT_EQ(all[i].id(), weather);
        EXPECT_EQ(toString(row.set), weather);
        EXPECT_EQ(toString(all[i].infoIconPath), info);
        EXPECT_EQ(weatherIconPathFromString(weather), row.set);
        EXPECT_EQ(infoIconPathFromString(info), all[i].infoIconPath);
        EXPECT_EQ(WeatherIconPalette::fromStored(weather), all[i]);
        EXPECT_EQ(WeatherIconPalette(row.set), all[i]);
        // Equal palettes must hash equally, or a lookup in a hash container would miss them.
        EXPECT_EQ(qHash(WeatherIconPalette(row.set)), qHash(all[i]));
    }
    // Both sets use the Template rendering, so equality has to look at the set itself and not only
    // at the rendering mode.
    EXPECT_NE(WeatherIconPalette(WeatherIconPath::space), WeatherIconPalette(WeatherIconPath::serenity));
}

TEST(WeatherIconSets, storedTextMatchesExactlyElseLight)
{
    // Each text misses by one detail: letter case, a trailing slash, the info folder, nothing at
    // all, a leading space. The plain conversion reports no match, while fromStored turns the same
    // text into the light set.
    for (const char *text : {"Icons/light/weather", "Icons/Light/weather/", "Icons/Light/info", "", " Icons/Light/weather"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(weatherIconPathFromString(QString::fromUtf8(text)), std::nullopt);
        EXPECT_EQ(WeatherIconPalette::fromStored(QString::fromUtf8(text)), WeatherIconPalette(WeatherIconPath::light));
    }
    EXPECT_EQ(weatherIconPathFromString(QStringLiteral("Icons/Amoled/weather")), WeatherIconPath::pureDark);
}

} // namespace
