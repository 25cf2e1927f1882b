// The appearance views offscreen, over the real theme and a temporary preference file: what the
// user would see and what each tap changes.
#include "ThemesViewFixture.h"

#include <QtQml/qqmlextensionplugin.h>

// Refers to the statically linked plugin so that the linker keeps it; the `import` lines in the
// inline QML depend on these modules being registered.
Q_IMPORT_QML_PLUGIN(Cirranel_CorePlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_ThemesPlugin)

namespace {

// Both arguments are pasted in as QML expressions, so strings bring their own quotes: "'b'" is a
// string, "['a', 'b']" a list. The root records every `chosen` value in `picked` and every
// `newValue` in `news`. It also writes the choice back to `current`, which `selected` is bound to.
QByteArray singleChoice(const QByteArray &values, const QByteArray &selected, int width = 300)
{
    return "import QtQuick\nimport Cirranel.Core\nimport Cirranel.Themes\n"
           "Item { id: root; required property Theme theme; property var picked: []; property var news: []\n"
           "  property var current: " + selected + "\n"
           "  SingleChoiceSelection { objectName: 'selector'; width: " + QByteArray::number(width) + "; theme: root.theme\n"
           "    values: " + values + "; selected: root.current\n"
           "    onChosen: (v) => { root.current = v; root.picked = root.picked.concat([v]) }\n"
           "    onNewValue: (v) => root.news = root.news.concat([v]) } }\n";
}

} // namespace

class SingleChoiceSelectionTest : public ThemesViewFixture
{
protected:
    QQuickItem *option(int index) { return find(QStringLiteral("option%1").arg(index)); }
    bool hasDivider(int index)
    {
        QQuickItem *cell = option(index);
        // Looks at direct children only. An option with no divider and one with a hidden divider
        // both give false.
        for (QQuickItem *child : cell->childItems()) {
            if (child->objectName() == QLatin1String("divider"))
                return child->isVisible();
        }
        return false;
    }
};

// Three options fill a row, and each divider takes one unit of the width. At 300, a full row
// leaves 298 for three cells, and a last row of two leaves 299, so 149.5 each. The first cell of a
// row has no divider.
TEST_F(SingleChoiceSelectionTest, rowsOfThreeShareTheWidthWithDividersBetween)
{
    struct Row { int count; QList<qreal> widths; QList<bool> dividers; QList<int> rows; };
    const Row rows[] = {
        {1, {300}, {false}, {0}},
        {3, {298.0 / 3, 298.0 / 3, 298.0 / 3}, {false, true, true}, {0, 0, 0}},
        {5, {298.0 / 3, 298.0 / 3, 298.0 / 3, 149.5, 149.5}, {false, true, true, false, true}, {0, 0, 0, 1, 1}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.count);
        QByteArray values = "[";
        for (int i = 0; i < row.count; ++i)
            values += "'v" + QByteArray::number(i) + "',";
        // The comma left after the last value is harmless, as a JavaScript array literal ignores
        // one trailing comma.
        values += "]";
        ASSERT_TRUE(show(singleChoice(values, "'v0'")));
        qreal firstRowY = option(0)->y();
        for (int i = 0; i < row.count; ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(option(i)->width(), row.widths[i], 0.01);
            EXPECT_EQ(hasDivider(i), row.dividers[i]);
            // `rows` holds just 0 or 1, so being lower than the first option is enough to tell the
            // rows apart.
            EXPECT_EQ(option(i)->y() > firstRowY, row.rows[i] == 1);
        }
        QQuickItem *highlight = find(QStringLiteral("selectionHighlight"));
        ASSERT_TRUE(highlight);
        EXPECT_TRUE(highlight->isVisible());
        EXPECT_EQ(highlight->x(), option(0)->x());
        EXPECT_EQ(highlight->width(), option(0)->width());
    }
}

// The highlight item still exists in this case and is merely hidden, which is why find() can be
// dereferenced.
TEST_F(SingleChoiceSelectionTest, aValueOutsideTheOptionsMarksNothing)
{
    ASSERT_TRUE(show(singleChoice("['classic', 'card']", "'tiles'")));
    EXPECT_FALSE(find(QStringLiteral("selectionHighlight"))->isVisible());
    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE(option(i)->property("isChosen").toBool());
}

TEST_F(SingleChoiceSelectionTest, aTapSetsTheValueThenReportsIt_alsoOnTheChosenOne)
{
    ASSERT_TRUE(show(singleChoice("['a', 'b', 'c', 'd']", "'b'")));
    // Option 3 is tapped twice: the second tap changes nothing in `current` but must still add a
    // "d" to both lists.
    tap(option(3));
    tap(option(3));
    tap(option(1));
    EXPECT_EQ(view->property("picked").toStringList(), (QStringList{"d", "d", "b"}));
    EXPECT_EQ(view->property("news").toStringList(), (QStringList{"d", "d", "b"}));
    EXPECT_TRUE(option(1)->property("isChosen").toBool());
    QQuickItem *highlight = find(QStringLiteral("selectionHighlight"));
    EXPECT_EQ(highlight->position(), option(1)->position());
}

TEST_F(SingleChoiceSelectionTest, theHighlightFollowsTheBindingFromOutside)
{
    ASSERT_TRUE(show(singleChoice("['a', 'b', 'c', 'd', 'e']", "'a'")));
    // Writes the root's property and not the selector's, so the binding on `selected` stays in
    // place. Option 4 sits in the two-cell row, so the highlight has to change its width as well
    // as its position.
    view->setProperty("current", QStringLiteral("e"));
    QQuickItem *highlight = find(QStringLiteral("selectionHighlight"));
    EXPECT_EQ(highlight->position(), option(4)->position());
    EXPECT_EQ(highlight->width(), option(4)->width());
    // A change that comes through the binding is not reported as a choice.
    EXPECT_TRUE(view->property("picked").toList().isEmpty());
}

TEST_F(SingleChoiceSelectionTest, onlyAMoveFromOneOptionToAnotherSlidesTheHighlight)
{
    const QByteArray qml = "import QtQuick\nimport Cirranel.Core\nimport Cirranel.Themes\n"
                           "Item { id: root; required property Theme theme; property var options: []; property var current: 'b'\n"
                           "  property real selectorWidth: 300\n"
                           "  SingleChoiceSelection { objectName: 'selector'; width: root.selectorWidth; theme: root.theme;"
                           " animation: 200; values: root.options; selected: root.current } }\n";
    ASSERT_TRUE(show(qml));
    QQuickItem *highlight = find(QStringLiteral("selectionHighlight"));
    ASSERT_TRUE(highlight);
    // With no options yet, the selected 'b' has no cell to stand on.
    EXPECT_FALSE(highlight->isVisible());
    // Compares the whole geometry, so a highlight that is still moving or resizing does not count
    // as arrived.
    const auto standsOn = [&](int index) {
        return highlight->isVisible() && highlight->position() == option(index)->position()
            && highlight->width() == option(index)->width() && highlight->height() == option(index)->height();
    };

    // Options that arrive after the first layout, and a new width: the highlight is there at once.
    view->setProperty("options", QStringList{"a", "b", "c"});
    // Checked with no event processing in between, so a highlight that slid here would fail.
    EXPECT_TRUE(standsOn(1));
    view->setProperty("selectorWidth", 360);
    EXPECT_TRUE(standsOn(1));

    // A new choice slides there.
    view->setProperty("current", QStringLiteral("c"));
    // The check straight after the change proves that the highlight does not jump; the retrying
    // one below runs the event loop until the 200 ms animation has ended.
    EXPECT_FALSE(standsOn(2));
    QTRY_VERIFY(standsOn(2));
}

class SmallViewsTest : public ThemesViewFixture
{
};

TEST_F(SmallViewsTest, theChipTapAsksForItsListAndTheRowTapDoesNothing)
{
    // `asked` goes into the row and is written back from it, so the root shows what the row
    // requested. It starts at `none`, which lets the first check tell an ignored tap from a
    // handled one.
    const QByteArray qml = "import QtQuick\nimport Cirranel.Core\nimport Cirranel.Settings\nimport Cirranel.Themes\n"
                           "Item { id: root; required property Theme theme; property int asked: GeneralListPreferences.Preference.none\n"
                           "  ListItemPreference { objectName: 'row'; width: 360; theme: root.theme; title: 'Hour format';"
                           " subtitle: 'How times read'; preference: GeneralListPreferences.Preference.dateFormat; currentSelection: 'EEE dd MMM';"
                           " preferenceSelected: root.asked; onPreferenceSelectedChanged: root.asked = preferenceSelected } }\n";
    ASSERT_TRUE(show(qml));
    QQuickItem *row = find(QStringLiteral("row"));
    // x = 20 is near the left end of the row, away from the chip.
    tap(row, QPointF(20, row->height() / 2));
    EXPECT_EQ(view->property("asked").toInt(), 3); // none
    tap(find(QStringLiteral("selectionChip")));
    EXPECT_EQ(view->property("asked").toInt(), 1); // dateFormat
    EXPECT_EQ(find(QStringLiteral("chipText"))->property("text").toString(), "EEE dd MMM");
    // Tapping again sets the same value again.
    tap(find(QStringLiteral("selectionChip")));
    EXPECT_EQ(view->property("asked").toInt(), 1);
}

TEST_F(SmallViewsTest, aHeaderWithoutIconHasNoGap)
{
    const QByteArray qml = "import QtQuick\nimport Cirranel.Core\nimport Cirranel.Themes\n"
                           "Column { id: root; required property Theme theme\n"
                           "  HeaderCategoryTitle { objectName: 'plain'; theme: root.theme; text: 'Units' }\n"
                           "  HeaderCategoryTitle { objectName: 'withIcon'; theme: root.theme; text: 'Units'; iconName: 'AppIcon' } }\n";
    ASSERT_TRUE(show(qml));
    // Both headers contain an item named `headerText`, so each search starts from its own header;
    // a search from the root would find the first one twice.
    QQuickItem *plain = find(QStringLiteral("headerText"), find(QStringLiteral("plain")));
    QQuickItem *withIcon = find(QStringLiteral("headerText"), find(QStringLiteral("withIcon")));
    // Without an icon the text starts at the very edge, so neither the icon's width nor the
    // spacing after it may remain.
    EXPECT_EQ(plain->x(), 0);
    EXPECT_EQ(withIcon->x(), 25 + 10);
    // show() created this theme, so the view and the expectation read the same palette.
    EXPECT_EQ(plain->property("color").value<QColor>(), theme->colors().primaryAccent);
}
