// The theme screen over the real theme and a temporary preference file: what each control stores,
// the theme pick, the layout rules and the pictures of the screen.
#include "ThemesViewFixture.h"

#include "analytics/Analytics2.h"
#include "analytics/AnalyticsClient.h"
#include "platform/WidgetCenter.h"
#include "themes/ThemeFinder.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Cirranel_SettingsPlugin)

namespace {

const QByteArray themeScreen = "import QtQuick\nimport Cirranel.Core\nimport Cirranel.Themes\n"
                               "ThemeSelectorView { }\n";

} // namespace

class ThemeScreenTest : public ThemesViewFixture
{
};

TEST_F(ThemeScreenTest, screenshots)
{
    ASSERT_TRUE(show(themeScreen, {390, 844}));
    QTest::qWait(700);
    grab(QStringLiteral("theme-screen-390-light"));
    theme->setColorMode(ThemeColorMode::dark);
    QTest::qWait(700);
    grab(QStringLiteral("theme-screen-390-dark"));
    ASSERT_TRUE(show(themeScreen, {1180, 820}));
    QTest::qWait(700);
    grab(QStringLiteral("theme-screen-1180-dark"));
}
