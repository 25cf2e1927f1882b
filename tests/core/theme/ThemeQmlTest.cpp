// The theme as QML screens see it: a required property of a view, read and changed from QML.
#include "preferences/SettingsPreferencesImpl.h"
#include "preferences/UserDefaults.h"
#include "theme/Theme.h"

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

// A statically linked QML plugin has to be imported by name, or the linker may drop it and the QML
// import fails at run time. The macro belongs at namespace scope.
Q_IMPORT_QML_PLUGIN(Cirranel_CorePlugin)

TEST(ThemeInQml, screensReadAndChangeTheTheme)
{
    QTemporaryDir dir;
    auto suite = std::make_shared<UserDefaults>(dir.filePath(QStringLiteral("suite.json")));
    UserDefaults standard(dir.filePath(QStringLiteral("standard.json")));
    SettingsPreferencesImpl preferences(suite);
    // The theme receives plain pointers to both stores, so they are declared first and outlive it.
    // The engine and the view come later still and are destroyed before the theme they show.
    Theme theme(QStringLiteral("Themes/Light"), &preferences, &standard);

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine, QUrl::fromLocalFile(QStringLiteral(CIRRANEL_TEST_QML_DIR "/ThemeReader.qml")));
    // A required property must have its value at creation, so the theme cannot be set afterwards.
    // If creation fails the result is null and the component holds the reason. The caller owns the
    // object.
    std::unique_ptr<QObject> view(component.createWithInitialProperties({{QStringLiteral("theme"), QVariant::fromValue(&theme)}}));
    ASSERT_TRUE(view) << component.errorString().toStdString();

    EXPECT_EQ(view->property("text").value<QColor>(), theme.colors().primaryText);
    EXPECT_EQ(view->property("accent").value<QColor>(), theme.colors().primaryAccent);
    EXPECT_EQ(view->property("closeIcon").toUrl(), QUrl(QStringLiteral("qrc:/Icons/Light/info/close.png")));
    EXPECT_TRUE(view->property("infoTinted").toBool());
    EXPECT_EQ(view->property("h1Size").toInt(), 46);
    EXPECT_EQ(view->property("cardPadding").toReal(), 20);
    EXPECT_EQ(view->property("lottie").toString(), QStringLiteral("Themes/Light/lottieAnimations"));
    EXPECT_EQ(view->property("paletteId").toString(), QStringLiteral("Icons/Light/weather"));
    // The same seven sets that the icon set test lists.
    EXPECT_EQ(view->property("paletteCount").toInt(), 7);
    EXPECT_TRUE(view->property("isCardStyle").toBool());
    EXPECT_EQ(view->property("currentIcon").toUrl(), QUrl(QStringLiteral("qrc:/Icons/Light/weather/clear-day.png")));
    QUrl rain;
    ASSERT_TRUE(QMetaObject::invokeMethod(view.get(), "rainIcon", Q_RETURN_ARG(QUrl, rain)));
    EXPECT_EQ(rain, QUrl(QStringLiteral("qrc:/Icons/Light/weather/rain.png")));

    // One call from QML changes several choices at once. Besides the three in its name it also
    // leaves the condition at rain, as the checks on the C++ side show.
    ASSERT_TRUE(QMetaObject::invokeMethod(view.get(), "chooseRealisticDarkClassic"));
    EXPECT_EQ(theme.iconsPalette(), WeatherIconPalette(WeatherIconPath::realistic));
    EXPECT_EQ(theme.colorMode(), ThemeColorMode::dark);
    EXPECT_EQ(theme.themeStyle(), ThemeStyle::classic);
    EXPECT_EQ(theme.currentCondition(), WeatherCondition::rain);
    // Bindings follow.
    EXPECT_FALSE(view->property("infoTinted").toBool());
    EXPECT_FALSE(view->property("isCardStyle").toBool());
    EXPECT_TRUE(view->property("isRain").toBool());
    EXPECT_EQ(view->property("currentIcon").toUrl(), QUrl(QStringLiteral("qrc:/Icons/Realistic/weather/rain.png")));
    // The padding follows the style: 20 for card, 0 for classic.
    EXPECT_EQ(view->property("cardPadding").toReal(), 0);
    EXPECT_EQ(view->property("text").value<QColor>(), QColor(Qt::white));
    EXPECT_EQ(view->property("accent").value<QColor>(), theme.colors().primaryAccent);
    EXPECT_EQ(suite->string(QStringLiteral("themeWeatherIcon")), QStringLiteral("Icons/Realistic/weather"));
    theme.setIconsPalette(WeatherIconPalette(WeatherIconPath::light)); // the condition stays
    EXPECT_EQ(view->property("currentIcon").toUrl(), QUrl(QStringLiteral("qrc:/Icons/Light/weather/rain.png")));

    // All seven colours reach QML, the label colour on the accent included.
    EXPECT_EQ(view->property("labelOnAccent").value<QColor>(), QColor(Qt::white));
    theme.setDynamicColors(true);
    // The new label colour must differ from the old white one; otherwise the next check would also
    // pass with a binding that never updated.
    ASSERT_NE(theme.colors().onPrimary, QColor(Qt::white));
    EXPECT_EQ(view->property("labelOnAccent").value<QColor>(), theme.colors().onPrimary);
    EXPECT_EQ(view->property("text").value<QColor>(), theme.colors().primaryText);
}
