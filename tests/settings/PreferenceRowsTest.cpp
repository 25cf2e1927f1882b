// The small shared rows of the settings screens, as they are drawn.
#include "SettingsViewFixture.h"

#include "settings/GeneralListPreferences.h"

#include <QtQml/qqmlextensionplugin.h>


// Checks that the subtitle sits below the title in the secondary colour, and that it is hidden
// when no subtitle is given.
TEST_F(SettingsViewFixture, BasePreferenceShowsTheSubtitleOnlyWhenThereIsOne)
{
    ASSERT_NE(show(R"(
        Column {
            BasePreference { objectName: "both"; width: 300; theme: win.theme; title: "Title"; subtitle: "Sub" }
            BasePreference { objectName: "titleOnly"; width: 300; theme: win.theme; title: "<b>Only</b>" }
        })"),
              nullptr);
    // Finds a row's text items through the class name, because QQuickText is a private class that
    // cannot be named here. The title is expected at index 0 and the subtitle at index 1.
    auto textsOf = [this](const char *row) {
        QList<QQuickItem *> texts;
        for (QQuickItem *child : item(row)->findChildren<QQuickItem *>())
            if (child->inherits("QQuickText"))
                texts.append(child);
        return texts;
    };
    const QList<QQuickItem *> both = textsOf("both");
    ASSERT_EQ(both.size(), 2);
    EXPECT_TRUE(both[1]->isVisible());
    EXPECT_EQ(both[0]->property("color").value<QColor>(), theme->colors().primaryText);
    EXPECT_EQ(both[1]->property("color").value<QColor>(), theme->colors().secondaryText);
    // Both positions are mapped to the scene, so the comparison holds however deeply the texts are
    // nested in the row.
    EXPECT_GT(both[1]->mapToScene({}).y(), both[0]->mapToScene({}).y());

    const QList<QQuickItem *> titleOnly = textsOf("titleOnly");
    // The subtitle item exists even without a subtitle; it is its visibility that changes.
    EXPECT_FALSE(titleOnly[1]->isVisible());
    // Markup in a title must appear as typed, tags included.
    EXPECT_EQ(titleOnly[0]->property("textFormat").toInt(), int(Qt::PlainText));
}

// Two buttons side by side, one selected and one left at its default, must differ in mark colour
// and in whether the fill shows.
TEST_F(SettingsViewFixture, SelectionRadioButtonFillsAndTicksOnlyWhenSelected)
{
    ASSERT_NE(show(R"(
        Row {
            SelectionRadioButton { objectName: "on"; theme: win.theme; circleSize: 24; isSelected: true }
            SelectionRadioButton { objectName: "off"; theme: win.theme; circleSize: 24 }
        })"),
              nullptr);
    EXPECT_EQ(item("on")->property("markColor").value<QColor>(), theme->colors().primaryAccent);
    EXPECT_EQ(item("off")->property("markColor").value<QColor>(), theme->colors().outline);
    // The circle size of 24 does not include the padding, so the item is 24 + 2 = 26 wide.
    EXPECT_EQ(item("on")->width(), 26) << "2 points of leading padding";
    QQuickItem *onFill = item("on")->findChild<QQuickItem *>(QStringLiteral("selectionFill"));
    QQuickItem *offFill = item("off")->findChild<QQuickItem *>(QStringLiteral("selectionFill"));
    EXPECT_TRUE(onFill->isVisible());
    EXPECT_FALSE(offFill->isVisible());
    // The tick is looked up inside the fill, so it appears and disappears together with it.
    QQuickItem *tick = onFill->findChild<QQuickItem *>(QStringLiteral("selectionTick"));
    EXPECT_TRUE(tick->property("ready").toBool()) << "the tick image is bundled";
    EXPECT_EQ(tick->width(), 10);
    EXPECT_EQ(tick->property("color").value<QColor>(), theme->colors().background);
}

// The setter sits two plain items below the bar, neither of which has the property. It has to walk
// up its parents until it finds one that does.
TEST_F(SettingsViewFixture, NavigationTextColorColoursTheNearestNavigationTitle)
{
    ASSERT_NE(show(R"(
        Item {
            objectName: "bar"
            property color navigationTitleColor: "red"
            Item { Item { NavigationTextColor { objectName: "setter"; color: win.theme.colors.primaryText } } }
        })"),
              nullptr);
    EXPECT_EQ(item("bar")->property("navigationTitleColor").value<QColor>(), theme->colors().primaryText);
    // The first check covers the value at creation, which replaces the red. This one covers a
    // later change, which must reach the same ancestor.
    item("setter")->setProperty("color", QColor(Qt::blue));
    EXPECT_EQ(item("bar")->property("navigationTitleColor").value<QColor>(), QColor(Qt::blue));
}

TEST_F(SettingsViewFixture, BothScreensTakeWhatTheHomeSheetsPass)
{
    // Loads the preferences screen once with the split navigation options and once with the theme
    // alone, which shows that the other properties are optional and what they default to.
    ASSERT_NE(show(R"(
        property int closes: 0
        SettingsPreferencesView { objectName: "split"; theme: win.theme; usesSplitNavigation: true; onClose: () => win.closes++ }
        SettingsPreferencesView { objectName: "stack"; theme: win.theme }
        property int openCase: GeneralListPreferences.Preference.refreshInterval
    )"),
              nullptr);
    ASSERT_NE(item("split"), nullptr);
    EXPECT_TRUE(item("split")->property("usesSplitNavigation").toBool());
    EXPECT_FALSE(item("stack")->property("usesSplitNavigation").toBool());
    // With no handler passed the property is null, so a caller can tell that nobody listens for
    // closing.
    EXPECT_TRUE(item("stack")->property("onClose").isNull());
    // The enum value written in QML must arrive as the same integer as the C++ enumerator, since
    // the two sides exchange it as a number.
    EXPECT_EQ(window->property("openCase").toInt(), int(GeneralListPreference::refreshInterval));
}
