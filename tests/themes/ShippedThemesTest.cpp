// Every theme and icon set that ships, read the way the running application reads them.
#include "LogCapture.h"

#include "preferences/SettingsPreferencesImpl.h"
#include "preferences/UserDefaults.h"
#include "theme/Fonts.h"
#include "theme/Theme.h"
#include "theme/ThemeResources.h"
#include "themes/ThemeFinder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFontDatabase>
#include <QJsonDocument>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

#include <cmath>

// Links the static QML plugin into the test program, so that qmlReadsTheCatalogue can import its
// module. The macro stands outside the namespace because it declares a symbol that the plugin
// defines at global scope.
Q_IMPORT_QML_PLUGIN(Cirranel_ThemesPlugin)

namespace {

// Relative luminance of an sRGB colour as contrast rules define it: the channels are made linear,
// then weighted by how bright they look. Black gives 0 and white gives 1.
double relativeLuminance(const QColor &c)
{
    const auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The lighter colour goes on top, so the order of the arguments does not matter. The result runs
// from 1 for equal colours to 21 for white on black: (1 + 0.05) / (0 + 0.05).
double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(ShippedThemes, catalogueListsEveryThemeWithItsPreviewLightFirst)
{
    const QList<ThemePreview> &previews = ThemeFinder::shared()->themePreviews();
    // Fatal, because first() on an empty list is undefined.
    ASSERT_GE(previews.size(), 1);
    EXPECT_EQ(previews.first().relativePath, QStringLiteral("Themes/Light"));
    for (const ThemePreview &preview : previews) {
        SCOPED_TRACE(preview.relativePath.toStdString());
        EXPECT_FALSE(preview.name.isEmpty());
        EXPECT_FALSE(preview.preview.isNull());
        // The folder check must hand a shipped path back unchanged.
        EXPECT_EQ(ThemeResources::validatedThemeFolder(preview.relativePath), preview.relativePath);
    }
}

TEST(ShippedThemes, everyThemeFileGivesEveryColourForEveryCondition)
{
    for (const ThemePreview &preview : ThemeFinder::shared()->themePreviews()) {
        SCOPED_TRACE(preview.relativePath.toStdString());
        QFile file(ThemeResources::filePath(ThemeResources::themeFilePath(preview.relativePath)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
        for (const char *appearance : {"light", "dark"}) {
            SCOPED_TRACE(appearance);
            ASSERT_TRUE(root.value(QLatin1String(appearance)).isObject());
            // The decoder gets the object of one appearance, so a colour given for "light" cannot
            // hide its absence from "dark".
            const ThemeJSonDecoder decoder(root.value(QLatin1String(appearance)).toObject());
            for (const char *key : kColorKeys) {
                for (WeatherCondition condition : WeatherConditions::allCases) {
                    const auto colour = decoder.decodeTheme(QLatin1String(key), condition);
                    // The streamed message is evaluated when the check fails, so error() is not
                    // called on a result that holds a colour.
                    EXPECT_TRUE(colour.has_value()) << key << " " << WeatherConditions::rawValue(condition).toStdString()
                                                    << ": " << colour.error().description().toStdString();
                }
            }
        }
    }
}

TEST(ShippedThemes, everyIconSetHasEveryInfoAndConditionIcon)
{
    // Starts before the first palette is read, so that the check at the end covers messages from
    // the whole loop.
    LogCapture log;
    for (const WeatherIconPalette &palette : WeatherIconPalette::all()) {
        SCOPED_TRACE(palette.id().toStdString());
        const auto icons = Theme::makeInfoIcons(palette);
        // Fatal, because value() is read right below and needs a result without an error.
        ASSERT_TRUE(icons.has_value()) << icons.error().description().toStdString();
        EXPECT_EQ(icons.value().isInfoIconTintend, palette.isTemplate());
        EXPECT_TRUE(icons.value().close.toString().startsWith(QStringLiteral("qrc:/") + palette.infoFolder()));
        for (WeatherCondition condition : WeatherConditions::allCases) {
            const QUrl url = Theme::conditionIconUrl(condition, palette);
            // The expected address is built from this palette's own folder, so an icon borrowed
            // from another set would show up as a different URL.
            EXPECT_EQ(url, ThemeResources::url(palette.weatherFolder() + u'/' + WeatherConditions::rawValue(condition)
                                               + QStringLiteral(".png")));
        }
    }
    // Icons may have the right addresses and still have caused a message; a complete set must load
    // silently.
    EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join(u'\n').toStdString();
}

TEST(ShippedThemes, everyThemeLoadsIntoTheRunningThemeWithItsIllustrations)
{
    QTemporaryDir dir;
    auto suite = std::make_shared<UserDefaults>(dir.filePath(QStringLiteral("suite.json")));
    UserDefaults standard(dir.filePath(QStringLiteral("standard.json")));
    SettingsPreferencesImpl preferences(suite);
    // The theme is given pointers to preferences and standard, which are declared before it and so
    // outlive it.
    Theme theme(QStringLiteral("Themes/Light"), &preferences, &standard);
    theme.setDynamicColors(true);
    // Declared after the theme has been set up, so messages from that setup do not count against
    // the shipped themes.
    LogCapture log;
    for (const ThemePreview &preview : ThemeFinder::shared()->themePreviews()) {
        SCOPED_TRACE(preview.relativePath.toStdString());
        ASSERT_TRUE(theme.loadTheme(preview.relativePath));
        for (WeatherCondition condition : WeatherConditions::allCases) {
            theme.setCurrentCondition(condition);
            // The error condition is left out of the illustration check, though it is still set
            // like the others.
            if (condition != WeatherCondition::error) {
                EXPECT_EQ(theme.animationImageUrl(),
                          ThemeResources::url(preview.relativePath + QStringLiteral("/illustrations/")
                                              + WeatherConditions::rawValue(condition) + QStringLiteral(".jpg")));
            }
        }
        // Read after the loop, while the last condition of allCases is still set.
        EXPECT_EQ(theme.animationUrl(), QUrl(QStringLiteral("qrc:/Raw/connection_lost.mp4")));
    }
    EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join(u'\n').toStdString();
}

// Without dynamic colours (the default) a theme gives only its accent, drawn on the fixed palettes'
// backgrounds and cards and under their white labels: every theme must stay legible on all of them.
TEST(ShippedThemes, accentStaysLegibleOnEveryFixedPalette)
{
    QTemporaryDir dir;
    auto suite = std::make_shared<UserDefaults>(dir.filePath(QStringLiteral("suite.json")));
    UserDefaults standard(dir.filePath(QStringLiteral("standard.json")));
    SettingsPreferencesImpl preferences(suite);
    Theme theme(QStringLiteral("Themes/Light"), &preferences, &standard);
    // Pins the default this test depends on: with dynamic colours on, it would measure other
    // palettes than the fixed ones.
    ASSERT_FALSE(theme.dynamicColors());
    struct Look { ThemeColorMode mode; ThemeDarkBackground background; };
    // Light mode is tried with one dark background and dark mode with four, which makes five looks
    // for each theme.
    const Look looks[] = {{ThemeColorMode::light, ThemeDarkBackground::Oled},
                          {ThemeColorMode::dark, ThemeDarkBackground::Oled},
                          {ThemeColorMode::dark, ThemeDarkBackground::Dark},
                          {ThemeColorMode::dark, ThemeDarkBackground::Space},
                          {ThemeColorMode::dark, ThemeDarkBackground::Purple}};
    for (const ThemePreview &preview : ThemeFinder::shared()->themePreviews()) {
        ASSERT_TRUE(theme.loadTheme(preview.relativePath));
        for (const Look &look : looks) {
            theme.setColorMode(look.mode);
            theme.setDarkBackground(look.background);
            for (WeatherCondition condition : WeatherConditions::allCases) {
                theme.applyColorScheme(look.mode, condition); // recolours as a new condition does, storing nothing
                const Colors c = theme.colors();
                SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4")
                                 .arg(preview.relativePath, toString(look.mode), toString(look.background),
                                      WeatherConditions::rawValue(condition))
                                 .toStdString());
                // The accent as a shape needs a ratio of 3, and label text on it needs 4.5. Under
                // a white label the accent's luminance may reach about 0.183, since 1.05 / 0.233
                // is 4.5; on a pure black background it must be at least 0.10, since 0.15 / 0.05
                // is 3. An accent changed to suit one palette can therefore fail on another.
                EXPECT_GE(contrastRatio(c.primaryAccent, c.background), 3.0);
                EXPECT_GE(contrastRatio(c.primaryAccent, c.surface), 3.0);
                EXPECT_GE(contrastRatio(c.onPrimary, c.primaryAccent), 4.5);
            }
        }
    }
}

TEST(ShippedThemes, qmlReadsTheCatalogue)
{
    QQmlEngine engine;
    // Lets the engine find modules that are compiled into the program's resources under this path.
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine, QUrl::fromLocalFile(QStringLiteral(CIRRANEL_TEST_QML_DIR "/Catalogue.qml")));
    // The caller owns the created object. It is declared after the engine and the component, so it
    // is destroyed before them.
    std::unique_ptr<QObject> view(component.create());
    ASSERT_TRUE(view) << component.errorString().toStdString();
    const int count = int(ThemeFinder::shared()->themePreviews().size());
    EXPECT_EQ(view->property("count").toInt(), count);
    EXPECT_EQ(view->property("rows").toInt(), count);
    EXPECT_EQ(view->property("firstPath").toString(), QStringLiteral("Themes/Light"));
    EXPECT_EQ(view->property("firstName").toString(), ThemeFinder::shared()->themePreviews().first().name);
    // Compared with the finder and not with a fixed answer, so the test holds whether or not that
    // theme is in the catalogue.
    EXPECT_EQ(view->property("hasOcean").toBool(), ThemeFinder::shared()->contains(QStringLiteral("Themes/Ocean")));
}

TEST(ShippedThemes, bundledFontsGiveTheTypographyItsFamily)
{
    const int registered = Fonts::registerBundledFonts();
    EXPECT_EQ(registered, 8); // four Metropolis and four Inter faces
    // The return value counts the registered faces, not those added by this call, so it stays at
    // 8.
    EXPECT_EQ(Fonts::registerBundledFonts(), registered); // a second call adds nothing
    const QStringList families = QFontDatabase::families();
    EXPECT_TRUE(families.contains(QStringLiteral("Metropolis"))) << families.join(u',').toStdString();
    EXPECT_TRUE(families.contains(QStringLiteral("Inter"))) << families.join(u',').toStdString();
    // Each face is listed once: registering twice would show up as repeated styles.
    EXPECT_EQ(QFontDatabase::styles(QStringLiteral("Metropolis")).size(), 4)
        << QFontDatabase::styles(QStringLiteral("Metropolis")).join(u',').toStdString();
    // QFont::family() returns the family that was asked for, even where another font is used in
    // its place. The QFontDatabase checks above are what show that Metropolis is really there.
    const Typography typography = Theme::makeTypography();
    EXPECT_EQ(typography.h1.family(), QStringLiteral("Metropolis"));
    EXPECT_EQ(typography.h1.weight(), QFont::DemiBold);
    EXPECT_EQ(typography.body1.pixelSize(), 14);
}

} // namespace
