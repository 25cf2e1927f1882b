// The theme model against small fixture themes and icon sets embedded under the resource root.
// Fixture colour of a theme with base byte B, colour key K and condition C: #BB (K*16) (C*16).
#include "LogCapture.h"

#include "preferences/PreferenceKeys.h"
#include "preferences/SettingsPreferencesImpl.h"
#include "preferences/UserDefaults.h"
#include "theme/ColorPalettes.h"
#include "theme/Theme.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

namespace Keys = PreferenceKeys;

namespace {

// The base byte becomes the red channel, so the red of a resulting colour tells which theme it
// came from and whether its light or dark half was used.
constexpr int kLightLight = 0x10, kLightDark = 0x20, kOceanLight = 0x30, kOceanDark = 0x40, kGappyDark = 0x60;

// Key 5 gives green 80, which is 0x50. Key and condition must each stay below 16, since 16 * 16
// would pass the channel limit of 255 and make the colour invalid.
QColor fixtureColor(int base, int key, WeatherCondition condition)
{
    return QColor(base, key * 16, int(condition) * 16);
}

// Fills the seven colours by index through colorField, which hands back a field that can be
// assigned. This is the full result expected when dynamic colours are on.
Colors fixtureColors(int base, WeatherCondition condition)
{
    Colors colors;
    for (int key = 0; key < 7; ++key)
        colorField(colors, key) = fixtureColor(base, key, condition);
    return colors;
}

// The result expected when dynamic colours are off: six colours come from a fixed palette and only
// the accent, key 5, comes from the theme file. The palette is taken by value, so the caller's
// copy stays as it was.
Colors withAccent(Colors palette, int base, WeatherCondition condition)
{
    palette.primaryAccent = fixtureColor(base, 5, condition);
    return palette;
}

// Gives each test its own pair of stores in a fresh temporary folder, so nothing stored by one
// test reaches another. Tests build the theme themselves, after writing whatever it should find at
// start.
class ThemeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running without a usable folder.
        ASSERT_TRUE(dir.isValid());
        suite = std::make_shared<UserDefaults>(dir.filePath(QStringLiteral("suite.json")));
        standard = std::make_unique<UserDefaults>(dir.filePath(QStringLiteral("standard.json")));
        preferences = std::make_unique<SettingsPreferencesImpl>(suite);
    }

    std::unique_ptr<Theme> makeTheme(const QString &path = QStringLiteral("Themes/Light"))
    {
        // The theme gets plain pointers to members of the fixture. A theme held in a local
        // variable of the test is gone before they are.
        return std::make_unique<Theme>(path, preferences.get(), standard.get());
    }

    // Declared first so that it is destroyed last: the stores are released before the folder with
    // their files is removed.
    QTemporaryDir dir;
    std::shared_ptr<UserDefaults> suite;
    std::unique_ptr<UserDefaults> standard;
    std::unique_ptr<SettingsPreferencesImpl> preferences;
};

// ---- the colour-scheme rules as one table ----------------------------------------------------

struct SchemeRow
{
    const char *name;
    ThemeColorMode mode;
    std::optional<ColorScheme> reported; // none: the system scheme was never reported
    ThemeDarkBackground background;
    bool dynamic;
    // A function of the condition, since each row is checked for rain and again for snow.
    Colors (*expected)(WeatherCondition);
};

// Dark colours apply in dark mode, or in system mode once a dark scheme was reported; everything
// else is light. The background matters only for dark colours with dynamic off: light mode with
// Purple still gives the light palette with an accent from base 0x10. With dynamic on, all seven
// colours come from the theme file, so dark mode with Purple gives base 0x20 throughout.
const SchemeRow kSchemeRows[] = {
    {"system, not reported yet: light", ThemeColorMode::system, std::nullopt, ThemeDarkBackground::Space, false,
     [](WeatherCondition c) { return withAccent(ColorPalettes::lightPalette(), kLightLight, c); }},
    {"system, light scheme", ThemeColorMode::system, ColorScheme::light, ThemeDarkBackground::Oled, false,
     [](WeatherCondition c) { return withAccent(ColorPalettes::lightPalette(), kLightLight, c); }},
    {"system, dark scheme, Space", ThemeColorMode::system, ColorScheme::dark, ThemeDarkBackground::Space, false,
     [](WeatherCondition c) { return withAccent(ColorPalettes::spacePalette(), kLightDark, c); }},
    {"system, dark scheme, Oled", ThemeColorMode::system, ColorScheme::dark, ThemeDarkBackground::Oled, false,
     [](WeatherCondition c) { return withAccent(ColorPalettes::oledPalette(), kLightDark, c); }},
    {"light mode ignores a dark scheme and the background", ThemeColorMode::light, ColorScheme::dark,
     ThemeDarkBackground::Purple, false,
     [](WeatherCondition c) { return withAccent(ColorPalettes::lightPalette(), kLightLight, c); }},
    {"dark mode ignores a light scheme, Dark", ThemeColorMode::dark, ColorScheme::light, ThemeDarkBackground::Dark, false,
     [](WeatherCondition c) { return withAccent(ColorPalettes::darkPalette(), kLightDark, c); }},
    {"dark mode, Purple", ThemeColorMode::dark, ColorScheme::dark, ThemeDarkBackground::Purple, false,
     [](WeatherCondition c) { return withAccent(ColorPalettes::purplePalette(), kLightDark, c); }},
    {"dynamic, system, dark scheme", ThemeColorMode::system, ColorScheme::dark, ThemeDarkBackground::Space, true,
     [](WeatherCondition c) { return fixtureColors(kLightDark, c); }},
    {"dynamic, system, not reported yet", ThemeColorMode::system, std::nullopt, ThemeDarkBackground::Oled, true,
     [](WeatherCondition c) { return fixtureColors(kLightLight, c); }},
    {"dynamic, light mode, dark scheme", ThemeColorMode::light, ColorScheme::dark, ThemeDarkBackground::Oled, true,
     [](WeatherCondition c) { return fixtureColors(kLightLight, c); }},
    {"dynamic, dark mode, light scheme", ThemeColorMode::dark, ColorScheme::light, ThemeDarkBackground::Purple, true,
     [](WeatherCondition c) { return fixtureColors(kLightDark, c); }},
};

TEST_F(ThemeTest, colourSchemeRules)
{
    for (const SchemeRow &row : kSchemeRows) {
        SCOPED_TRACE(row.name);
        // Each row runs twice, once with the choices stored before the theme is built and once
        // through the setters, because both ways must lead to the same colours.
        for (const bool fromPreferences : {true, false}) {
            SCOPED_TRACE(fromPreferences ? "read at start" : "set while running");
            // The stores live for the whole test, so choices left by the previous pass have to go.
            // Otherwise the setter pass would start from values that are already right.
            suite->remove(Keys::colorModeSelected.key());
            suite->remove(Keys::themeDarkColorBackground.key());
            suite->remove(Keys::monetColor.key());
            // Written anew in each pass, because the switch to snow at the end of a pass stores
            // that condition.
            standard->set(QStringLiteral("rain"), Keys::currentWeatherCondition.key());
            if (fromPreferences) {
                preferences->set(toString(row.mode), Keys::colorModeSelected.key());
                preferences->set(toString(row.background), Keys::themeDarkColorBackground.key());
                preferences->set(row.dynamic, Keys::monetColor.key());
            }
            auto theme = makeTheme();
            if (!fromPreferences) {
                theme->setColorMode(row.mode);
                theme->setDarkBackground(row.background);
                theme->setDynamicColors(row.dynamic);
            }
            // Rows without a reported scheme make no call at all, which is different from
            // reporting light.
            if (row.reported)
                theme->setSystemColorScheme(*row.reported);
            EXPECT_EQ(theme->colors(), row.expected(WeatherCondition::rain));
            // A new condition recolours by the same rule.
            theme->setCurrentCondition(WeatherCondition::snow);
            EXPECT_EQ(theme->colors(), row.expected(WeatherCondition::snow));
        }
    }
}

// A report that has no effect on the colours must still be remembered: once the mode returns to
// system, the dark scheme applies without a second report. No background was chosen, so the dark
// palette is Oled.
TEST_F(ThemeTest, systemSchemeReportOnlyRecoloursInSystemMode)
{
    auto theme = makeTheme();
    theme->setColorMode(ThemeColorMode::light);
    // Created after the mode was set, so that change is not counted.
    QSignalSpy colors(theme.get(), &Theme::colorsChanged);
    theme->setSystemColorScheme(ColorScheme::dark);
    EXPECT_EQ(theme->currentSystemColorScheme(), ColorScheme::dark);
    EXPECT_EQ(colors.count(), 0);
    theme->setColorMode(ThemeColorMode::system);
    EXPECT_EQ(theme->colors(), withAccent(ColorPalettes::oledPalette(), kLightDark, WeatherCondition::clear_day));
}

// updateColors answers for a given condition and returns dark colours even though the theme is in
// light mode. It hands back its result without applying it, so no signal may follow.
TEST_F(ThemeTest, updateColorsGivesTheDarkAppearanceWithoutChangingAnything)
{
    auto theme = makeTheme();
    theme->setColorMode(ThemeColorMode::light);
    theme->setDarkBackground(ThemeDarkBackground::Space);
    const Colors before = theme->colors();
    QSignalSpy colors(theme.get(), &Theme::colorsChanged);
    EXPECT_EQ(theme->updateColors(WeatherCondition::fog),
              withAccent(ColorPalettes::spacePalette(), kLightDark, WeatherCondition::fog));
    theme->setDynamicColors(true);
    // Drops what the switch to dynamic colours recorded, so the count below covers only the
    // updateColors call.
    colors.clear();
    EXPECT_EQ(theme->updateColors(WeatherCondition::wind), fixtureColors(kLightDark, WeatherCondition::wind));
    EXPECT_EQ(colors.count(), 0);
    // The difference comes from turning dynamic colours on: the light palette with one fixture
    // colour has become seven fixture colours.
    EXPECT_NE(theme->colors(), before);
}

// ---- setters store their choice -------------------------------------------------------------

TEST_F(ThemeTest, everySetterStoresItsChoiceAndNotifiesOnce)
{
    // Nothing is stored yet, so the theme starts with its defaults, and each value set below
    // differs from the default. A first round therefore has to notify once for each setter.
    auto theme = makeTheme();
    QSignalSpy style(theme.get(), &Theme::themeStyleChanged);
    QSignalSpy mode(theme.get(), &Theme::colorModeChanged);
    QSignalSpy background(theme.get(), &Theme::darkBackgroundChanged);
    QSignalSpy dynamic(theme.get(), &Theme::dynamicColorsChanged);
    QSignalSpy palette(theme.get(), &Theme::iconsPaletteChanged);

    // Setting an equal value must stay silent, or bindings would be evaluated for nothing; a count
    // of 2 below would show it.
    for (int round = 0; round < 2; ++round) { // the second round sets the same values again
        theme->setThemeStyle(ThemeStyle::classic);
        theme->setColorMode(ThemeColorMode::dark);
        theme->setDarkBackground(ThemeDarkBackground::Purple);
        theme->setDynamicColors(true);
        theme->setIconsPalette(WeatherIconPalette(WeatherIconPath::realistic));
    }
    EXPECT_EQ(style.count(), 1);
    EXPECT_EQ(mode.count(), 1);
    EXPECT_EQ(background.count(), 1);
    EXPECT_EQ(dynamic.count(), 1);
    EXPECT_EQ(palette.count(), 1);

    // Read from the suite store itself and not from the theme, which shows that the choices went
    // further than the theme's own fields.
    EXPECT_EQ(suite->string(Keys::themeStyle.key()), QStringLiteral("classic"));
    EXPECT_EQ(suite->string(Keys::colorModeSelected.key()), QStringLiteral("dark"));
    EXPECT_EQ(suite->string(Keys::themeDarkColorBackground.key()), QStringLiteral("Purple"));
    EXPECT_EQ(suite->boolean(Keys::monetColor.key()), true);
    EXPECT_EQ(suite->string(Keys::themeWeatherIcon.key()), QStringLiteral("Icons/Realistic/weather"));

    // The next start comes up with every choice.
    auto next = makeTheme();
    EXPECT_EQ(next->themeStyle(), ThemeStyle::classic);
    EXPECT_EQ(next->colorMode(), ThemeColorMode::dark);
    EXPECT_EQ(next->darkBackground(), ThemeDarkBackground::Purple);
    EXPECT_TRUE(next->dynamicColors());
    EXPECT_EQ(next->iconsPalette(), WeatherIconPalette(WeatherIconPath::realistic));
    // Equal colours show that the second theme applied the stored choices as well as reading them.
    EXPECT_EQ(next->colors(), theme->colors());
}

TEST_F(ThemeTest, styleReplacesValuesBeforeObserversSeeTheStyle)
{
    auto theme = makeTheme();
    ASSERT_EQ(theme->themeStyle(), ThemeStyle::card);
    EXPECT_EQ(theme->values(), (Values{20, 30, 8}));
    Values seen;
    // The slot runs directly inside setThemeStyle, so it sees the values as they are at the moment
    // of the signal. If the style were announced first, an observer would lay itself out with the
    // old numbers.
    QObject::connect(theme.get(), &Theme::themeStyleChanged, theme.get(), [&] { seen = theme->values(); });
    theme->setThemeStyle(ThemeStyle::classic);
    // Going from card to classic changes the first number from 20 to 0 and the third from 8 to 15;
    // the second stays at 30.
    EXPECT_EQ(seen, (Values{0, 30, 15}));
    theme->setThemeStyle(ThemeStyle::card);
    EXPECT_EQ(seen, (Values{20, 30, 8}));
}

TEST_F(ThemeTest, storedChoicesAreReadByExactText)
{
    struct Row
    {
        const char *style;
        const char *background;
        const char *mode;
        ThemeStyle expectedStyle;
        ThemeDarkBackground expectedBackground;
        ThemeColorMode expectedMode;
    };
    // Each choice falls back on its own: in the fourth row Classic is refused for its capital and
    // gives card, while Purple and light beside it are accepted. An empty text counts as unknown
    // and gives the same defaults as an absent one.
    const Row rows[] = {
        {nullptr, nullptr, nullptr, ThemeStyle::card, ThemeDarkBackground::Oled, ThemeColorMode::system},
        {"classic", "Space", "dark", ThemeStyle::classic, ThemeDarkBackground::Space, ThemeColorMode::dark},
        {"Card", "space", "Dark", ThemeStyle::card, ThemeDarkBackground::Oled, ThemeColorMode::system},
        {"Classic", "Purple", "light", ThemeStyle::card, ThemeDarkBackground::Purple, ThemeColorMode::light},
        {"", "", "", ThemeStyle::card, ThemeDarkBackground::Oled, ThemeColorMode::system},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.style ? row.style : "(absent)");
        // A null pointer means that the key is absent, which requires removing what the previous
        // row stored; an empty text is stored as such.
        const auto store = [&](const char *value, const TextPreference &key) {
            if (value)
                suite->set(QString::fromUtf8(value), key.key());
            else
                suite->remove(key.key());
        };
        store(row.style, Keys::themeStyle);
        store(row.background, Keys::themeDarkColorBackground);
        store(row.mode, Keys::colorModeSelected);
        auto theme = makeTheme();
        EXPECT_EQ(theme->themeStyle(), row.expectedStyle);
        EXPECT_EQ(theme->darkBackground(), row.expectedBackground);
        EXPECT_EQ(theme->colorMode(), row.expectedMode);
        EXPECT_EQ(theme->values(), Theme::themeStyleValues(row.expectedStyle));
    }
    // Building the theme writes nothing back.
    suite->remove(Keys::themeStyle.key());
    // The last row left an empty text behind, so the key is removed first. The temporary theme is
    // built and destroyed at once, and a default written back would now show.
    makeTheme();
    EXPECT_FALSE(suite->string(Keys::themeStyle.key()).has_value());
}

// ---- current condition and the illustration --------------------------------------------------

TEST_F(ThemeTest, currentConditionIsStoredAndDrivesTheIllustration)
{
    // The cache folder depends on the running application, so the expected addresses are built
    // from the same lookup instead of a fixed path.
    const QString caches = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    auto theme = makeTheme();
    EXPECT_EQ(theme->currentCondition(), WeatherCondition::clear_day);
    EXPECT_EQ(theme->animationUrl(), QUrl::fromLocalFile(caches + QStringLiteral("/animations/Light/clear-day.mp4")));

    theme->setCurrentCondition(WeatherCondition::partly_cloudy_night);
    // The file name uses the folder in lower case, while the cache path keeps it as written:
    // light/partly-cloudy-night against animations/Light/partly-cloudy-night.mp4.
    EXPECT_EQ(theme->animationFileName(), QStringLiteral("light/partly-cloudy-night"));
    EXPECT_EQ(theme->animationUrl(),
              QUrl::fromLocalFile(caches + QStringLiteral("/animations/Light/partly-cloudy-night.mp4")));
    EXPECT_EQ(standard->string(Keys::currentWeatherCondition.key()), QStringLiteral("partly-cloudy-night"));
    EXPECT_EQ(theme->colors().primaryAccent, fixtureColor(kLightLight, 5, WeatherCondition::partly_cloudy_night));

    // `error` only swaps the illustration; the condition, its stored text and the colours stay.
    const Colors colors = theme->colors();
    theme->setCurrentCondition(WeatherCondition::error);
    // Keeping the last real condition means that a failed update does not replace what the next
    // start will read.
    EXPECT_EQ(theme->currentCondition(), WeatherCondition::partly_cloudy_night);
    EXPECT_EQ(standard->string(Keys::currentWeatherCondition.key()), QStringLiteral("partly-cloudy-night"));
    EXPECT_EQ(theme->colors(), colors);
    EXPECT_NE(theme->animationUrl(),
              QUrl::fromLocalFile(caches + QStringLiteral("/animations/Light/partly-cloudy-night.mp4")));
}

TEST_F(ThemeTest, storedConditionIsReadLeniently)
{
    const QString caches = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    // Unlike in setCurrentCondition, an unknown stored text does make error the current condition,
    // and the illustration is then the one for clear-day. Thunderstorm is known but has no
    // condition of its own, so it becomes rain.
    const struct { const char *stored; WeatherCondition expected; const char *video; } rows[] = {
        {"fog", WeatherCondition::fog, "fog"},
        {"thunderstorm", WeatherCondition::rain, "rain"},
        {"no-such-weather", WeatherCondition::error, "clear-day"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.stored);
        standard->set(QString::fromUtf8(row.stored), Keys::currentWeatherCondition.key());
        auto theme = makeTheme();
        EXPECT_EQ(theme->currentCondition(), row.expected);
        EXPECT_EQ(theme->animationUrl(),
                  QUrl::fromLocalFile(caches + QStringLiteral("/animations/Light/%1.mp4").arg(QLatin1String(row.video))));
    }
}

// ---- theme folders and files -----------------------------------------------------------------

TEST_F(ThemeTest, loadThemeSwitchesColoursAndStoresTheFolder)
{
    // All choices are moved away from their defaults before the load, so the checks can tell
    // choices that were kept from choices that were reset. Dynamic colours make every colour
    // depend on the theme file.
    auto theme = makeTheme();
    theme->setColorMode(ThemeColorMode::dark);
    theme->setDynamicColors(true);
    theme->setIconsPalette(WeatherIconPalette(WeatherIconPath::realistic));
    theme->setCurrentCondition(WeatherCondition::cloudy);
    QSignalSpy fileName(theme.get(), &Theme::fileNameChanged);

    ASSERT_TRUE(theme->loadTheme(QStringLiteral("Themes/Ocean")));
    EXPECT_EQ(suite->string(Keys::themeSelected.key()), QStringLiteral("Themes/Ocean"));
    EXPECT_EQ(theme->fileName(), QStringLiteral("Ocean"));
    // One load, one notification, even though the colours, paths and illustration change with it.
    EXPECT_EQ(fileName.count(), 1);
    EXPECT_EQ(theme->colors(), fixtureColors(kOceanDark, WeatherCondition::cloudy));
    // Only the last path follows the theme folder; the first two belong to the icon set.
    EXPECT_EQ(theme->paths(), (Paths{QStringLiteral("Icons/Realistic/weather"), QStringLiteral("Icons/Realistic/info"),
                                     QStringLiteral("Themes/Ocean/lottieAnimations")}));
    EXPECT_EQ(theme->animationFileName(), QStringLiteral("ocean/cloudy"));
    EXPECT_TRUE(theme->animationUrl().path().endsWith(QStringLiteral("/animations/Ocean/cloudy.mp4")));
    // Icon set and style are the user's own choices and stay.
    EXPECT_EQ(theme->iconsPalette(), WeatherIconPalette(WeatherIconPath::realistic));
    EXPECT_EQ(theme->themeStyle(), ThemeStyle::card);

    // Ocean's light half must be at hand as well: the base goes from 0x40 to 0x30 without another
    // load.
    theme->setColorMode(ThemeColorMode::light);
    EXPECT_EQ(theme->colors(), fixtureColors(kOceanLight, WeatherCondition::cloudy));
}

TEST_F(ThemeTest, unusableThemeFolderOrFileLeavesEverythingAsItWas)
{
    // Only Themes/ followed by a single plain folder name is accepted. Themes/../Themes/Ocean
    // would lead to a theme that exists, yet it is refused for its form.
    const char *paths[] = {
        "Themes/Broken",          // not JSON
        "Themes/NoDark",          // "dark" is not an object
        "Themes/Missing",         // no theme file
        "Themes/../Themes/Ocean", // more than one component
        "Themes/..",
        "Themes/",
        "Themes/Ocean/extra",
        "../Themes/Ocean",
        "/Themes/Ocean",
        "Icons/Light",
        "",
    };
    auto theme = makeTheme();
    // Moves the theme off its default condition, so a reset during a failed load would show in the
    // colours and the illustration.
    theme->setCurrentCondition(WeatherCondition::wind);
    // Building a theme does not store its folder, so a value is put there for the checks after
    // each failed load.
    preferences->set(QStringLiteral("Themes/Light"), Keys::themeSelected.key());
    for (const char *path : paths) {
        SCOPED_TRACE(path);
        const Colors colors = theme->colors();
        const Paths folders = theme->paths();
        const QUrl animation = theme->animationUrl();
        // Made inside the loop because its constructor empties the shared list of lines; a message
        // from the previous path can then not satisfy the check.
        LogCapture log;
        EXPECT_FALSE(theme->loadTheme(QString::fromUtf8(path)));
        EXPECT_TRUE(log.contains(QStringLiteral("Failed to load theme file for ") + QString::fromUtf8(path)));
        EXPECT_EQ(suite->string(Keys::themeSelected.key()), QStringLiteral("Themes/Light"));
        EXPECT_EQ(theme->fileName(), QStringLiteral("Light"));
        EXPECT_EQ(theme->colors(), colors);
        EXPECT_EQ(theme->paths(), folders);
        EXPECT_EQ(theme->animationUrl(), animation);
    }
}

TEST_F(ThemeTest, storedThemeFolderIsCheckedBeforeUse)
{
    struct Row
    {
        const char *stored;
        const char *fileName;  // the name used for the illustration cache and the lottie folder
        int colorBase;         // whose light colours are used
        bool logged;
    };
    // The start is milder than loadTheme, since some theme must always come up. A trailing slash
    // is accepted. A well-formed name without a usable file keeps its own name and borrows Light's
    // colours, with a log line for a broken file but none for an absent one. A malformed path is
    // replaced by Light altogether and logged.
    const Row rows[] = {
        {"Themes/Ocean", "Ocean", kOceanLight, false},
        {"Themes/Ocean/", "Ocean", kOceanLight, false},
        {"Themes/NoFile", "NoFile", kLightLight, false}, // no theme file: Light's colours, own name
        {"Themes/Broken", "Broken", kLightLight, true},
        {"Themes/../../etc", "Light", kLightLight, true},
        {"../../../tmp/x", "Light", kLightLight, true},
        {"/etc/passwd", "Light", kLightLight, true},
        {"Themes/a/b", "Light", kLightLight, true},
        {"Themes/..", "Light", kLightLight, true},
        {"", "Light", kLightLight, true},
    };
    // With dynamic colours on, all colours come from a theme file, so the base byte shows whose
    // file was used.
    preferences->set(true, Keys::monetColor.key());
    preferences->set(QStringLiteral("light"), Keys::colorModeSelected.key());
    for (const Row &row : rows) {
        SCOPED_TRACE(row.stored);
        // Must exist before the theme, because the lines of interest are written while the theme
        // is being built.
        LogCapture log;
        auto theme = makeTheme(QString::fromUtf8(row.stored));
        EXPECT_EQ(theme->fileName(), QString::fromUtf8(row.fileName));
        EXPECT_EQ(theme->paths().lottie, QStringLiteral("Themes/%1/lottieAnimations").arg(QLatin1String(row.fileName)));
        EXPECT_TRUE(theme->animationUrl().path().endsWith(
            QStringLiteral("/animations/%1/clear-day.mp4").arg(QLatin1String(row.fileName))));
        EXPECT_EQ(theme->colors(), fixtureColors(row.colorBase, WeatherCondition::clear_day));
        EXPECT_EQ(!log.lines().isEmpty(), row.logged);
    }
}

TEST_F(ThemeTest, incompleteDynamicColoursFallBackToTheLightTheme)
{
    preferences->set(true, Keys::monetColor.key());
    preferences->set(QStringLiteral("dark"), Keys::colorModeSelected.key());
    standard->set(QStringLiteral("rain"), Keys::currentWeatherCondition.key());
    auto theme = makeTheme(QStringLiteral("Themes/Gappy"));
    // The gap concerns one condition, so rain still gets Gappy's own dark colours with base 0x60.
    EXPECT_EQ(theme->colors(), fixtureColors(kGappyDark, WeatherCondition::rain));

    LogCapture log;
    theme->setCurrentCondition(WeatherCondition::fog); // Gappy's dark surface colours lack fog
    // The fallback replaces the whole set: the other colours Gappy could supply are not mixed in.
    // It also keeps the dark half, so the base is Light's 0x20 and not 0x10.
    EXPECT_EQ(theme->colors(), fixtureColors(kLightDark, WeatherCondition::fog));
    EXPECT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.contains(QStringLiteral("Wrong value 'fog' for parameter: surface_color")));
    // The direct query must fall back in the same way. It comes after the line count, so anything
    // it logs cannot disturb that check.
    EXPECT_EQ(theme->updateColors(WeatherCondition::fog), fixtureColors(kLightDark, WeatherCondition::fog));
}

// ---- icon sets -------------------------------------------------------------------------------

TEST_F(ThemeTest, iconsComeFromTheChosenSetWithItsTintFlags)
{
    auto theme = makeTheme();
    const Icons light = theme->icons();
    EXPECT_EQ(light.close, QUrl(QStringLiteral("qrc:/Icons/Light/info/close.png")));
    // Field and file names do not always match: distance is drawn with visibility.png and
    // gpsPosition with position.png. Renaming either side needs a look at the other.
    EXPECT_EQ(light.distance, QUrl(QStringLiteral("qrc:/Icons/Light/info/visibility.png")));
    EXPECT_EQ(light.gpsPosition, QUrl(QStringLiteral("qrc:/Icons/Light/info/position.png")));
    EXPECT_TRUE(light.isConditionIconTinted);
    EXPECT_TRUE(light.isInfoIconTintend);
    EXPECT_EQ(theme->paths().weatherIcons, QStringLiteral("Icons/Light/weather"));

    QSignalSpy paths(theme.get(), &Theme::pathsChanged);
    theme->setIconsPalette(WeatherIconPalette(WeatherIconPath::realistic));
    const Icons realistic = theme->icons();
    EXPECT_EQ(realistic.settingsAppIcons, QUrl(QStringLiteral("qrc:/Icons/Realistic/info/appiconsgallery.png")));
    // Realistic is rendered in its original colours, so neither kind of icon may be tinted;
    // Light's icons are templates and take a tint.
    EXPECT_FALSE(realistic.isConditionIconTinted);
    EXPECT_FALSE(realistic.isInfoIconTintend);
    EXPECT_EQ(paths.count(), 1);
    EXPECT_EQ(theme->paths(), (Paths{QStringLiteral("Icons/Realistic/weather"), QStringLiteral("Icons/Realistic/info"),
                                     QStringLiteral("Themes/Light/lottieAnimations")}));
    EXPECT_EQ(theme->conditionIconUrl(WeatherCondition::rain), QUrl(QStringLiteral("qrc:/Icons/Realistic/weather/rain.png")));
}

TEST_F(ThemeTest, setWithMissingInfoIconIsRefusedAndNotStored)
{
    auto theme = makeTheme();
    // Starts from a set other than the default, so that keeping the old set can be told from
    // falling back to Light.
    theme->setIconsPalette(WeatherIconPalette(WeatherIconPath::realistic));
    const Icons before = theme->icons();
    QSignalSpy palette(theme.get(), &Theme::iconsPaletteChanged);
    LogCapture log;
    theme->setIconsPalette(WeatherIconPalette(WeatherIconPath::climacons)); // lacks "sunset"
    EXPECT_TRUE(log.contains(QStringLiteral("Failed to update icons: Missing parameter: sunset")));
    // A refused set must leave no trace: no signal, the same icons and paths, and the old text in
    // the store. Otherwise the next start would read a set that cannot be used.
    EXPECT_EQ(palette.count(), 0);
    EXPECT_EQ(theme->iconsPalette(), WeatherIconPalette(WeatherIconPath::realistic));
    EXPECT_EQ(theme->icons(), before);
    EXPECT_EQ(theme->paths().weatherIcons, QStringLiteral("Icons/Realistic/weather"));
    EXPECT_EQ(suite->string(Keys::themeWeatherIcon.key()), QStringLiteral("Icons/Realistic/weather"));
}

TEST_F(ThemeTest, storedIncompleteOrUnknownSetStartsWithTheLightSet)
{
    // The first text names a real set that lacks an icon; the others match no set because of the
    // info folder, the letter case or a trailing slash. Both kinds end with Light, as there is no
    // earlier set to keep.
    for (const char *stored : {"Icons/Climacons/weather", "Icons/Light/info", "icons/light/weather", "Icons/Light/weather/"}) {
        SCOPED_TRACE(stored);
        preferences->set(QString::fromUtf8(stored), Keys::themeWeatherIcon.key());
        auto theme = makeTheme();
        EXPECT_EQ(theme->iconsPalette(), WeatherIconPalette(WeatherIconPath::light));
        EXPECT_EQ(theme->icons().close, QUrl(QStringLiteral("qrc:/Icons/Light/info/close.png")));
        // The field called animations holds the folder of the info icons.
        EXPECT_EQ(theme->paths().animations, QStringLiteral("Icons/Light/info"));
    }
}

TEST_F(ThemeTest, missingConditionIconFallsBackToTheLightSet)
{
    auto theme = makeTheme();
    theme->setIconsPalette(WeatherIconPalette(WeatherIconPath::realistic));
    LogCapture log;
    // Realistic has no fog image and a snow file that is not an image.
    EXPECT_EQ(theme->conditionIconUrl(WeatherCondition::fog), QUrl(QStringLiteral("qrc:/Icons/Light/weather/fog.png")));
    EXPECT_EQ(theme->conditionIconUrl(WeatherCondition::snow), QUrl(QStringLiteral("qrc:/Icons/Light/weather/snow.png")));
    // One line for each fallback, so a missing file and an unreadable one are both reported.
    // Counted before the image calls below.
    EXPECT_EQ(log.lines().size(), 2);
    // The image form does not borrow from Light: where conditionIconUrl gives Light's fog, this
    // gives a null image, which the caller has to handle.
    EXPECT_TRUE(theme->conditionIcon(WeatherCondition::fog).isNull());
    EXPECT_FALSE(theme->conditionIcon(WeatherCondition::rain).isNull());
}

TEST_F(ThemeTest, weatherIconImageFollowsTheStoredSet)
{
    preferences->set(QStringLiteral("Icons/Realistic/weather"), Keys::themeWeatherIcon.key());
    // A static call that needs only the preferences, so an image can be had without building a
    // theme.
    const QImage realistic = Theme::weatherIconImage(WeatherCondition::rain, *preferences);
    ASSERT_FALSE(realistic.isNull());
    // A known pixel of the fixture picture proves that the image comes from Realistic and not from
    // another set.
    EXPECT_EQ(realistic.pixelColor(0, 0), QColor(200, 120, 0));
    // A known set without the image gives null, whereas an unknown set name below is first
    // replaced by Light, which does have fog.
    EXPECT_TRUE(Theme::weatherIconImage(WeatherCondition::fog, *preferences).isNull());
    preferences->set(QStringLiteral("Icons/Nothing/weather"), Keys::themeWeatherIcon.key());
    EXPECT_FALSE(Theme::weatherIconImage(WeatherCondition::fog, *preferences).isNull());
}

TEST_F(ThemeTest, typographyUsesTheTableSizes)
{
    const Typography t = Theme::makeTypography();
    // QFont reports a pixel size of -1 when a font was sized in points, so these checks also prove
    // that the sizes are set in pixels.
    EXPECT_EQ(t.h1.pixelSize(), 46);
    EXPECT_EQ(t.h1.weight(), QFont::DemiBold);
    EXPECT_EQ(t.h2.weight(), QFont::Bold);
    EXPECT_EQ(t.h4.weight(), QFont::Normal);
    EXPECT_EQ(t.subtitle2.weight(), QFont::Medium);
    EXPECT_EQ(t.caption.pixelSize(), 12);
    EXPECT_EQ(t.overline.pixelSize(), 10);
}

} // namespace
