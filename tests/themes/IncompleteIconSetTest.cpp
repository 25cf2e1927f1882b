// The theme screen over small fixture icon sets (no shipped resources): Light and Realistic are
// complete, Climacons lacks one info icon and the other four sets have no files at all. Tapping an
// incomplete set must leave everything the user sees as it was and store nothing.
#include "ThemesViewFixture.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Cirranel_CorePlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_ThemesPlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_SectionsPlugin)

namespace {

const QByteArray themeScreen = "import QtQuick\nimport Cirranel.Themes\nThemeSelectorView { }\n";

class IncompleteIconSetTest : public ThemesViewFixture
{
protected:
    bool outlined(int card)
    {
        return find(QStringLiteral("iconSetCard%1").arg(card))->property("selected").toBool();
    }
    QColor outlineColour(int card)
    {
        QQuickItem *outline = find(QStringLiteral("setOutline"), find(QStringLiteral("iconSetCard%1").arg(card)));
        return outline->property("border").value<QObject *>()->property("color").value<QColor>();
    }
    QQuickItem *chart() { return find(QStringLiteral("miniChartPlot"), find(QStringLiteral("miniCard"))); }
};

} // namespace

TEST_F(IncompleteIconSetTest, tappingAnIncompleteSetChangesNothingOnScreenOrOnDisk)
{
    struct Row
    {
        const char *what;
        int card;
        bool accepted;
        const char *stored;
    };
    const Row rows[] = {
        {"one info icon missing", 1, false, nullptr},
        {"no files at all", 2, false, nullptr},
        {"complete", 3, true, "Icons/Realistic/weather"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(suite->remove(QStringLiteral("themeWeatherIcon")));
        openStore();
        // Tall enough for the whole page: the miniature and the icon sets are on screen together.
        ASSERT_TRUE(show(themeScreen, {390, 2400}));
        ASSERT_LE(find(QStringLiteral("themePage"))->property("contentHeight").toReal(), 2400);
        ASSERT_TRUE(outlined(0));
        const QColor accent = theme->colors().primaryAccent;
        ASSERT_EQ(outlineColour(0), accent);
        ASSERT_TRUE(chart());
        const int iconBuilds = chart()->property("iconBuilds").toInt();
        const QByteArray storedBefore = fileBytes();
        const QImage before = grab();

        tapIn(QStringLiteral("iconPicker"), QStringLiteral("iconSetCard%1").arg(row.card));
        QCoreApplication::processEvents();
        const QImage after = grab();

        EXPECT_EQ(outlined(row.card), row.accepted);
        EXPECT_EQ(outlined(0), !row.accepted);
        EXPECT_EQ(outlineColour(row.card) == accent, row.accepted);
        EXPECT_EQ(chart()->property("iconBuilds").toInt(), iconBuilds + (row.accepted ? 1 : 0));
        if (row.accepted) {
            EXPECT_EQ(suite->string(QStringLiteral("themeWeatherIcon")), QString::fromLatin1(row.stored));
            // The tap landed and the screen shows it: the comparison below is not blind.
            EXPECT_NE(after, before);
        } else {
            EXPECT_FALSE(suite->object(QStringLiteral("themeWeatherIcon")).isValid());
            EXPECT_EQ(fileBytes(), storedBefore);
            EXPECT_EQ(theme->iconsPalette(), WeatherIconPalette(WeatherIconPath::light));
            // Every pixel as before: outline, miniature chart, details and daily rows.
            EXPECT_EQ(after, before);
        }
    }
}
