// The settings screen as a user meets it: both layouts, every page, the picker, over a real
// preference file (the shared store follows the test's group directory).
#include "SettingsViewFixture.h"

#include "platform/DisplayRegions.h"
#include "platform/WidgetCenter.h"
#include "settings/SettingsLayout.h"

#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace {

class SettingsScreen : public SettingsViewFixture
{
protected:
    // The layout follows from split and not from the window size, so a test can ask for the split
    // layout in a portrait window. Passing onClose gives the screen a close action, which is what
    // makes its close button appear.
    QQuickWindow *showScreen(bool split, int width, int height)
    {
        return show(QByteArrayLiteral("property int closes: 0\n") + R"(
            SettingsPreferencesView {
                objectName: "screen"; anchors.fill: parent; theme: win.theme
                usesSplitNavigation: )" + QByteArray(split ? "true" : "false") + R"(
                onClose: () => win.closes++
            })",
                    width, height);
    }
    QQuickItem *screen() const { return item("screen"); }
};

TEST_F(SettingsScreen, SplitAndStackLayoutsLookRight)
{
    struct Row
    {
        const char *name;
        bool split;
        int width;
        int height;
        bool dark;
    };
    const Row rows[] = {
        {"settings-split-light", true, 1180, 820, false},
        {"settings-split-dark", true, 1180, 820, true},
        {"settings-stack-light", false, 390, 844, false},
        {"settings-stack-dark", false, 390, 844, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The mode is set before the window is built, so the screen starts in the right colours.
        theme->setColorMode(row.dark ? ThemeColorMode::dark : ThemeColorMode::light);
        ASSERT_NE(showScreen(row.split, row.width, row.height), nullptr);
        settle();
        const QImage shot = screenshot(QString::fromLatin1(row.name));
        // A point 5 pixels in from the bottom right corner lies on bare page background in both
        // layouts, so it shows whether the theme's colour reached the screen.
        EXPECT_EQ(shot.pixelColor(row.width - 5, row.height - 5), theme->colors().background);
        // Exactly one layout may exist. The other must be absent, not just hidden.
        EXPECT_EQ(item("splitLayout") != nullptr, row.split);
        EXPECT_EQ(item("stackLayout") != nullptr, !row.split);
    }
}

TEST_F(SettingsScreen, EveryPageOfTheSplitLayout)
{
    ASSERT_NE(showScreen(true, 1180, 820), nullptr);
    // The order must follow the section numbers 0 to 5, since the loop index is both the section
    // selected and the position in this list.
    const char *names[] = {"general", "units", "provider", "themes", "icons", "about"};
    for (int section = 0; section < 6; ++section) {
        SCOPED_TRACE(names[section]);
        QMetaObject::invokeMethod(screen(), "select", Q_ARG(int, section));
        settle();
        EXPECT_EQ(screen()->property("selection").toInt(), section);
        screenshot(u"settings-page-"_s + QString::fromLatin1(names[section]));
    }
}

TEST_F(SettingsScreen, TheOneColumnListPushesEachPageWithABackButton)
{
    // Neither a layout nor a close action is given, so this also checks that the screen uses one
    // column by default.
    ASSERT_NE(show(R"(SettingsPreferencesView { objectName: "screen"; anchors.fill: parent; theme: win.theme })"),
              nullptr);
    settle(100);
    const char *names[] = {"general", "units", "provider", "themes", "icons", "about"};
    for (int section = 0; section < 6; ++section) {
        SCOPED_TRACE(names[section]);
        // value(0) gives null for an empty list, which the assertion below reports. first() is not
        // allowed on an empty list.
        QQuickItem *entry = itemsNamed(u"entry_"_s + QString::number(section)).value(0);
        ASSERT_NE(entry, nullptr);
        const QPointF centre = entry->mapToScene(QPointF(entry->width() / 2, entry->height() / 2));
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre.toPoint());
        settle(500);
        QQuickItem *stack = itemsNamed(u"stackPages"_s).value(0);
        ASSERT_NE(stack, nullptr);
        // Depth 2 is the list plus one page. A higher number would mean that the tap pushed twice.
        EXPECT_EQ(stack->property("depth").toInt(), 2);
        // More than one back button may exist in the item tree, so the visible one is picked.
        QQuickItem *back = nullptr;
        for (QQuickItem *candidate : itemsNamed(u"backButton"_s))
            if (candidate->isVisible())
                back = candidate;
        ASSERT_NE(back, nullptr);
        screenshot(u"settings-stack-page-"_s + QString::fromLatin1(names[section]));
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, back->mapToScene(QPointF(22, 22)).toPoint());
        settle(500);
        // The stack must be back at the list, or the next entry could not be tapped.
        EXPECT_EQ(stack->property("depth").toInt(), 1);
    }
}

// The list's scroll bar comes after the first frame, and is the list's own: in a short window it
// shows the part of the list on screen and follows a scroll.
TEST_F(SettingsScreen, TheListGetsItsScrollBarAfterTheFirstFrame)
{
    // A height of 400 is too short for the whole list, so there is something to scroll.
    ASSERT_NE(showScreen(false, 390, 400), nullptr);
    settle(100);
    const QList<QQuickItem *> bars = itemsNamed(u"settingsScrollBar"_s);
    ASSERT_EQ(bars.size(), 1);
    QQuickItem *bar = bars.first();
    QQuickItem *list = itemsNamed(u"settingsList"_s).value(0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(bar->property("orientation").toInt(), int(Qt::Vertical));
    // The size is the visible share of the list, from 0 to 1. A value of 1 would mean that
    // everything fits, and one close to 0 that the bar measures something other than this list.
    const qreal size = bar->property("size").toReal();
    EXPECT_GT(size, 0.2);
    EXPECT_LT(size, 1.0);
    EXPECT_EQ(bar->property("position").toReal(), 0.0);
    // Moves the list directly instead of dragging the bar, so a changed position shows that the
    // bar follows the list.
    list->setProperty("contentY", 100);
    EXPECT_GT(bar->property("position").toReal(), 0.0);
}

TEST_F(SettingsScreen, UnitThenWindAskForTwoReloadsAndCloseOnlyWithAnAction)
{
    ASSERT_NE(showScreen(true, 1180, 820), nullptr);
    auto *model = screen()->property("model").value<QObject *>();
    ASSERT_NE(model, nullptr);
    auto *units = model->property("unitModel").value<QObject *>();
    // The counter is shared by the whole process and may already be above zero, so the checks
    // compare differences.
    const int before = WidgetCenter::reloadCount();
    units->setProperty("temperatureSelected", u"°F"_s);
    units->setProperty("speedSelected", u"Knots"_s);
    EXPECT_EQ(WidgetCenter::reloadCount(), before + 2);
    // Setting the value already chosen and setting an unknown label both leave the unit as it is,
    // so neither may ask for a reload.
    units->setProperty("speedSelected", u"Knots"_s);
    units->setProperty("speedSelected", u"furlongs"_s);
    EXPECT_EQ(WidgetCenter::reloadCount(), before + 2) << "no change, no reload";

    // Appearance goes through the theme, which reloads the widgets itself: nothing more here.
    const int afterUnits = WidgetCenter::reloadCount();
    theme->setColorMode(ThemeColorMode::dark);
    theme->setDarkBackground(ThemeDarkBackground::Space);
    EXPECT_EQ(WidgetCenter::reloadCount(), afterUnits);

    QQuickItem *close = item("closeButton");
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->isVisible());

    // The one-column screen without an action has no close button.
    ASSERT_NE(show(R"(SettingsPreferencesView { objectName: "screen"; anchors.fill: parent; theme: win.theme })"),
              nullptr);
    settle(100);
    // Looks at all matches, because the button may be either hidden or missing altogether. Both
    // pass.
    for (QQuickItem *button : window->contentItem()->findChildren<QQuickItem *>(u"closeButton"_s))
        EXPECT_FALSE(button->isVisible());
}

// Themes and app icons are not among the screen's reload observers: a pick on either page asks for
// no reload beyond the one the theme page makes itself.
TEST_F(SettingsScreen, ThemeAndAppIconPicksAddNoReload)
{
    ASSERT_NE(showScreen(true, 1180, 820), nullptr);
    // Taps the first candidate that can really be hit and tells whether there was one. A card
    // scrolled out of the window still counts as visible, so its centre must also lie inside the
    // window.
    const auto tapVisible = [this](const QString &name) {
        for (QQuickItem *candidate : itemsNamed(name)) {
            if (!candidate->isVisible())
                continue;
            const QPointF centre = candidate->mapToScene(QPointF(candidate->width() / 2, candidate->height() / 2));
            if (!QRectF(0, 0, window->width(), window->height()).contains(centre))
                continue;
            QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre.toPoint());
            return true;
        }
        return false;
    };

    QMetaObject::invokeMethod(screen(), "select", Q_ARG(int, int(SettingsSection::Section::themes)));
    settle();
    const QString themeBefore = theme->fileName();
    // The baseline is taken after the page is open, so opening it does not count towards the pick.
    int before = WidgetCenter::reloadCount();
    // The catalogue centres the theme in use; the next or the previous card is another theme.
    ASSERT_TRUE(tapVisible(u"themeCard1"_s) || tapVisible(u"themeCard0"_s));
    settle(100);
    // The theme has not changed if the card tapped was the one in use. In that case the first card
    // is tapped instead, as it must be a different theme.
    if (theme->fileName() == themeBefore) {
        ASSERT_TRUE(tapVisible(u"themeCard0"_s));
        settle(100);
    }
    ASSERT_NE(theme->fileName(), themeBefore) << "the tap picked another theme";
    // Still one request when the second tap was needed, so tapping the theme in use must not ask
    // for a reload.
    EXPECT_EQ(WidgetCenter::reloadCount(), before + 1) << "only the theme page's own request";

    QMetaObject::invokeMethod(screen(), "select", Q_ARG(int, int(SettingsSection::Section::icons)));
    settle();
    QQuickItem *list = itemsNamed(u"appIconList"_s).value(0);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->parentItem(), nullptr);
    // The selected icon is read from the state object held by the list's parent item. Moving the
    // list under another parent would break this lookup.
    QObject *icons = list->parentItem()->property("state").value<QObject *>();
    ASSERT_NE(icons, nullptr);
    const QString iconBefore = icons->property("selectedIcon").toString();
    // The theme pick raised the counter, so a new baseline is needed.
    before = WidgetCenter::reloadCount();
    ASSERT_TRUE(tapVisible(u"iconRow1"_s));
    settle(100);
    // If the second row were already the selected icon, the unchanged counter would prove nothing,
    // so the test stops here.
    ASSERT_NE(icons->property("selectedIcon").toString(), iconBefore) << "the tap picked another icon";
    EXPECT_EQ(WidgetCenter::reloadCount(), before);
}

TEST_F(SettingsScreen, PortraitSelectionCoversTheSidebarAndLandscapeBringsItBack)
{
    // 820 by 1180 is higher than wide, which makes the split layout a portrait one. Both columns
    // show until a section is picked.
    ASSERT_NE(showScreen(true, 820, 1180), nullptr);
    settle(50);
    EXPECT_TRUE(screen()->property("isPortraitLayout").toBool());
    EXPECT_EQ(screen()->property("columnVisibility").toInt(), int(ColumnVisibility::Visibility::all));
    QMetaObject::invokeMethod(screen(), "select", Q_ARG(int, int(SettingsSection::Section::units)));
    EXPECT_EQ(screen()->property("columnVisibility").toInt(), int(ColumnVisibility::Visibility::detailOnly));
    // Both -1 and 9 lie outside the sections 0 to 5. They must be ignored, leaving the selection
    // on units.
    QMetaObject::invokeMethod(screen(), "select", Q_ARG(int, -1));
    QMetaObject::invokeMethod(screen(), "select", Q_ARG(int, 9));
    EXPECT_EQ(screen()->property("selection").toInt(), int(SettingsSection::Section::units)) << "never absent";
    // Turning to landscape has to bring the sidebar back by itself, without a new selection.
    window->resize(1180, 820);
    settle(50);
    EXPECT_FALSE(screen()->property("isPortraitLayout").toBool());
    EXPECT_EQ(screen()->property("columnVisibility").toInt(), int(ColumnVisibility::Visibility::all));
}

TEST(SettingsLayoutRules, SidebarWidth)
{
    struct Row
    {
        const char *name;
        qreal width;
        qreal height;
        QList<QRectF> divisions;
        bool rightToLeft;
        // The ideal is the width the rule asks for and the column is the width used. They differ
        // only in the row with a division at 600, where the column stops at 400.
        qreal ideal;
        qreal column;
    };
    const qreal nan = std::numeric_limits<qreal>::quiet_NaN();
    const qreal inf = std::numeric_limits<qreal>::infinity();
    // Without a usable division the rows fit 40 percent of the width, held between 240 and 320:
    // 500 gives 200 and so 240, 700 gives 280, and 1024 gives 409.6 and so 320. In landscape a
    // division sets the width by its left edge, though not below 240. From right to left the
    // distance counts from the other side: 1000 - (600 + 20) = 380. Non-finite divisions are
    // passed over, and a non-finite or zero width gives 240.
    const Row rows[] = {
        {"1024 x 768, no regions", 1024, 768, {}, false, 320, 320},
        {"500 wide", 500, 400, {}, false, 240, 240},
        {"700 wide", 700, 500, {}, false, 280, 280},
        {"division at 300", 1024, 768, {QRectF(300, 0, 20, 768)}, false, 300, 300},
        {"division at 100", 1024, 768, {QRectF(100, 0, 20, 768)}, false, 240, 240},
        {"division at 600", 1400, 768, {QRectF(600, 0, 20, 768)}, false, 600, 400},
        {"division mirrored", 1000, 700, {QRectF(600, 0, 20, 700)}, true, 380, 380},
        {"portrait ignores divisions", 768, 1024, {QRectF(300, 0, 20, 1024)}, false, 307.2, 307.2},
        {"first division counts", 1024, 768, {QRectF(260, 0, 10, 768), QRectF(700, 0, 10, 768)}, false, 260, 260},
        {"non-finite division", 1024, 768, {QRectF(nan, 0, 20, 768)}, false, 320, 320},
        {"infinite division", 1024, 768, {QRectF(inf, 0, 20, 768)}, false, 320, 320},
        {"non-finite width", nan, 768, {}, false, 240, 240},
        {"zero area", 0, 0, {}, false, 240, 240},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Compares with a tolerance of a few rounding steps, since 768 * 0.4 = 307.2 has no exact
        // binary form.
        EXPECT_DOUBLE_EQ(SettingsLayout::sidebarIdealWidth(row.width, row.height, row.divisions, row.rightToLeft), row.ideal);
        EXPECT_DOUBLE_EQ(SettingsLayout::sidebarWidth(row.width, row.height, row.divisions, row.rightToLeft), row.column);
    }
}

TEST(SettingsLayoutRules, SelectionLayoutAndTransition)
{
    using SettingsSection::Section;
    using V = ColumnVisibility::Visibility;
    // The argument is reduce motion, which halves the duration.
    EXPECT_EQ(SettingsLayout::selectionAnimationMs(false), 240);
    EXPECT_EQ(SettingsLayout::selectionAnimationMs(true), 120);

    struct SelectionRow
    {
        std::optional<Section> value;
        bool portrait;
        bool accepted;
        bool hideSidebar;
    };
    // No value is refused in either orientation. A section is accepted in both, but hides the
    // sidebar only in portrait, where the page needs the room.
    for (const SelectionRow &row : {SelectionRow{std::nullopt, false, false, false}, SelectionRow{std::nullopt, true, false, false},
                                    SelectionRow{Section::units, false, true, false}, SelectionRow{Section::units, true, true, true},
                                    SelectionRow{Section::about, true, true, true}}) {
        const auto change = SettingsLayout::selectionRule(row.value, row.portrait);
        EXPECT_EQ(change.accepted, row.accepted);
        EXPECT_EQ(change.hideSidebar, row.hideSidebar);
        // A refused change has no requested section to compare with.
        if (row.value)
            EXPECT_EQ(change.selection, *row.value);
    }
    // Landscape shows all columns whatever was shown before, while portrait keeps the current
    // state, so a sidebar hidden by a selection stays hidden.
    EXPECT_EQ(SettingsLayout::layoutRule(false, V::detailOnly), V::all);
    EXPECT_EQ(SettingsLayout::layoutRule(true, V::detailOnly), V::detailOnly);
    EXPECT_EQ(SettingsLayout::layoutRule(true, V::all), V::all);
    EXPECT_FALSE(SettingsLayout::isSection(-1));
    // Six sections are numbered from 0, so 6 is the first number past the end.
    EXPECT_FALSE(SettingsLayout::isSection(6));
    EXPECT_TRUE(SettingsLayout::isSection(0));

    // Units → provider fades; provider → themes slides; reduce motion always fades.
    EXPECT_TRUE(SettingsLayout::fadeOnlyTransition(false, Section::provider));
    EXPECT_FALSE(SettingsLayout::fadeOnlyTransition(false, Section::themes));
    EXPECT_TRUE(SettingsLayout::fadeOnlyTransition(true, Section::themes));
    // The signs are opposite: the new page starts on one side of its resting place while the old
    // one leaves towards the other, over half the distance.
    EXPECT_EQ(SettingsLayout::enterOffset, 16);
    EXPECT_EQ(SettingsLayout::exitOffset, -8);
}

} // namespace
