// The theme screen over the real theme and a temporary preference file: what each control stores,
// the theme pick, the layout rules, the mended bad stored values and the pictures of the screen.
#include "FakeVideoPlayer.h"
#include "LogCapture.h"
#include "RecordingUrlOpener.h"
#include "ThemesViewFixture.h"

#include "analytics/Analytics2.h"
#include "analytics/AnalyticsClient.h"
#include "components/VideoSurface.h"
#include "components/VideoView.h"
#include "platform/WidgetCenter.h"
#include "themes/ThemeFinder.h"
#include "themes/ThemeSelectorModel.h"

#include <QDir>
#include <QFileInfo>
#include <QtQml/qqmlextensionplugin.h>

// Names the QML plugin class so that a static build keeps it. Nothing else in this file refers to
// the class, so the linker could otherwise drop it, and the QML imports it registers would fail at
// run time.
Q_IMPORT_QML_PLUGIN(Cirranel_SettingsPlugin)

namespace {

// The screen is the root object here, with no wrapping Item, so a test can read the screen's own
// properties, such as "selector", straight from the view.
const QByteArray themeScreen = "import QtQuick\nimport Cirranel.Core\nimport Cirranel.Themes\n"
                               "ThemeSelectorView { }\n";

// Stands in as the analytics client for its own lifetime: the constructor installs it, and the
// destructor installs null rather than whatever was there before, so two of these must not
// overlap. The tests declare it before showing the screen, so it is in place for the first event.
struct RecordingAnalytics : AnalyticsClient
{
    RecordingAnalytics() { Analytics2::install(this); }
    ~RecordingAnalytics() override { Analytics2::install(nullptr); }
    void configure() override {}
    void logEvent(const QString &name, const Parameters &parameters) override
    {
        // Flattens an event to one string, such as "theme_selected:Ocean", so a test can compare
        // the whole sequence with a plain string list. Of the parameters, only theme_name is kept.
        events.append(name + u':' + parameters.value(QStringLiteral("theme_name")));
        if (theme)
            foldersAtEvent.append(theme->folder());
    }
    QStringList events;
    // The theme's folder when each event came: the event is logged before the theme loads.
    Theme *theme = nullptr;
    // Filled only while the theme pointer is set, so it can be shorter than the event list.
    // Comparing its entry with the folder after the tap is what proves the order of logging and
    // loading.
    QStringList foldersAtEvent;
};

// Writes a file at @p url: a clip as complete as the cache keeps it (an "ftyp" box, over 1 KiB), or
// the first bytes of one, as an interrupted download leaves it.
void writeClip(const QUrl &url, bool complete)
{
    // QFile::open creates a file but not its parent folders, so the folder has to exist first.
    QDir().mkpath(QFileInfo(url.toLocalFile()).path());
    QFile file(url.toLocalFile());
    // A failed ASSERT in a helper returns from the helper only, and the calling test runs on.
    // Truncate drops the bytes of an earlier, longer clip, which could otherwise make a partial
    // file look complete.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The explicit length of 4 is needed because the literal starts with null bytes; without it
    // the array would end at the first one and be empty. The header is 12 bytes, so a complete
    // clip has 12 + 2048 = 2060 bytes and a partial one 12 + 200 = 212, one on each side of 1 KiB.
    QByteArray bytes = QByteArray("\0\0\0\x18", 4) + "ftypmp42";
    bytes.append(complete ? 2048 : 200, '\0');
    file.write(bytes);
}

// A frame of one colour, as a player would hand it to the surface.
QImage solidFrame(QColor colour)
{
    QImage frame(QSize(64, 48), QImage::Format_ARGB32_Premultiplied);
    frame.fill(colour);
    return frame;
}

// The default factory is shared by all video views, so it must not outlast the test. The
// destructor sets an empty factory and does not restore an earlier one, so scopes do not nest.
// Declare the players before the scope: locals are destroyed in reverse order, so the factory is
// cleared while the players still exist.
struct PlayerFactoryScope
{
    explicit PlayerFactoryScope(FakePlayers &players) { VideoView::setDefaultPlayerFactory(players.factory()); }
    ~PlayerFactoryScope() { VideoView::setDefaultPlayerFactory({}); }
};

} // namespace

class ThemeScreenTest : public ThemesViewFixture
{
protected:
    QQuickItem *themeCard(int index) { return find(QStringLiteral("themeCard%1").arg(index)); }
    bool cardMarked(int index)
    {
        // A card that is not found counts as unmarked, so a false result alone does not prove that
        // the card is there. The tests pair it with a true result for another card.
        QQuickItem *card = themeCard(index);
        return card && card->property("isSelected").toBool();
    }
};

// Runs one tap per row and reads the key back from the preference suite. The rows marked as
// already chosen tap the option that is in use when nothing is stored: such a tap must still write
// its value, not be skipped as no change.
TEST_F(ThemeScreenTest, eachControlStoresItsKeyWithItsType)
{
    struct Row
    {
        const char *what;
        const char *container;
        const char *control;
        const char *key;
        QVariant stored;
    };
    const Row rows[] = {
        {"style, already chosen", "styleSelector", "option1", "themeStyle", QStringLiteral("card")},
        {"style", "styleSelector", "option0", "themeStyle", QStringLiteral("classic")},
        {"colour mode, already chosen", "colorModePicker", "segment0", "colorModeSelected", QStringLiteral("system")},
        {"colour mode", "colorModePicker", "segment2", "colorModeSelected", QStringLiteral("dark")},
        {"dark background, already chosen", "darkBackgroundPicker", "swatch0", "themeDarkColorBackground", QStringLiteral("Oled")},
        {"dark background", "darkBackgroundPicker", "swatch2", "themeDarkColorBackground", QStringLiteral("Space")},
        {"theme, already chosen", "themeCatalogue", "themeCard0", "themeSelected", QStringLiteral("Themes/Light")},
        {"theme", "themeCatalogue", "themeCard1", "themeSelected", QStringLiteral("Themes/Ocean")},
        {"dynamic colours", "dynamicColorsRow", "dynamicColorsSwitch", "monetColor", true},
        {"icon set, already chosen", "iconPicker", "iconSetCard0", "themeWeatherIcon", QStringLiteral("Icons/Light/weather")},
        {"icon set", "iconPicker", "iconSetCard1", "themeWeatherIcon", QStringLiteral("Icons/Climacons/weather")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        // With the key removed first, a value found after the tap can only have been written
        // since, not left by an earlier row on the same key.
        ASSERT_TRUE(suite->remove(QString::fromLatin1(row.key)));
        openStore();
        ASSERT_TRUE(show(themeScreen));
        tapIn(QString::fromLatin1(row.container), QString::fromLatin1(row.control));
        const QVariant stored = suite->object(QString::fromLatin1(row.key));
        // QVariant equality converts between numeric types, so an integer 1 would equal true.
        // Comparing the type first is what holds the dynamic colours key to a real boolean.
        EXPECT_EQ(stored.typeId(), row.stored.typeId());
        EXPECT_EQ(stored, row.stored);
    }
}

TEST_F(ThemeScreenTest, darkPickedUnderALightSystemSurvivesANewTheme)
{
    ASSERT_TRUE(show(themeScreen));
    // The system scheme is light, so the dark background expected below can only come from the
    // picked mode. With no background stored, that dark palette is the Oled one.
    theme->setSystemColorScheme(ThemeChoices::ColorScheme::light);
    tapIn(QStringLiteral("colorModePicker"), QStringLiteral("segment2"));
    EXPECT_EQ(theme->colors().background, ColorPalettes::oledPalette().background);
    // Reopening the store and making a second theme plays the part of the next launch: the mode
    // and the background now have to come from what the tap stored, not from the first theme's
    // memory.
    openStore();
    Theme &next = makeTheme();
    EXPECT_EQ(next.colorMode(), ThemeColorMode::dark);
    EXPECT_EQ(next.colors().background, ColorPalettes::oledPalette().background);
}

TEST_F(ThemeScreenTest, openingAndClosingTheScreenWritesNothing)
{
    // Bad stored values included: no control writes its initial choice back.
    ASSERT_TRUE(suite->set(QStringLiteral("Themes/../x"), QStringLiteral("themeSelected")));
    // The bad values differ in kind: a path with a parent step, a mode spelled with a capital
    // where the stored form is "dark", then a number and a boolean where text belongs.
    ASSERT_TRUE(suite->set(QStringLiteral("Dark"), QStringLiteral("colorModeSelected")));
    ASSERT_TRUE(suite->set(qint64(3), QStringLiteral("themeDarkColorBackground")));
    ASSERT_TRUE(suite->set(true, QStringLiteral("themeStyle")));
    openStore();
    // Taken after the store is reopened and before the screen exists, so the setup's own writes
    // are already in the baseline.
    const QByteArray before = fileBytes();
    ASSERT_TRUE(show(themeScreen));
    // Runs the event loop for a moment, so that a write queued by a binding or a timer would reach
    // the file before the second comparison.
    QTest::qWait(50);
    openStore();
    EXPECT_EQ(fileBytes(), before);
}

// One key at a time holds a bad value while the others are absent, so the expected marks are the
// same defaults for each row. A control that marked nothing, or read the stored value by itself
// instead of asking the theme, would fail here.
TEST_F(ThemeScreenTest, badStoredValuesMarkWhatTheThemeUses)
{
    struct Row
    {
        const char *key;
        QVariant stored;
    };
    const Row rows[] = {
        {"themeSelected", QStringLiteral("Themes/Light/")},
        {"themeSelected", QStringLiteral("Themes/../x")},
        {"themeSelected", qint64(7)},
        {"themeWeatherIcon", QStringLiteral("Icons/Light/weather/")},
        {"colorModeSelected", QStringLiteral("Dark")},
        {"themeDarkColorBackground", qint64(3)},
        {"themeStyle", true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.key);
        // Several rows share a key, so the value is traced as well to tell them apart in a
        // failure.
        SCOPED_TRACE(row.stored.toString().toStdString());
        // The value is unpacked to its own C++ type before it is stored, because the stored type
        // is part of the case: the number 3 and the text "3" are different bad values.
        if (row.stored.typeId() == QMetaType::QString)
            suite->set(row.stored.toString(), QString::fromLatin1(row.key));
        else if (row.stored.typeId() == QMetaType::Bool)
            suite->set(row.stored.toBool(), QString::fromLatin1(row.key));
        else
            suite->set(row.stored.toLongLong(), QString::fromLatin1(row.key));
        openStore();
        ASSERT_TRUE(show(themeScreen));
        // Light theme, Light set, system mode, Oled background, card style: each one marked.
        EXPECT_TRUE(cardMarked(0));
        EXPECT_FALSE(cardMarked(1));
        EXPECT_TRUE(find(QStringLiteral("iconSetCard0"))->property("selected").toBool());
        EXPECT_TRUE(find(QStringLiteral("segment0"))->property("isChosen").toBool());
        EXPECT_TRUE(find(QStringLiteral("swatch0"))->property("isChosen").toBool());
        EXPECT_TRUE(find(QStringLiteral("option1"), find(QStringLiteral("styleSelector")))->property("isChosen").toBool());
        // Clears this row's key, so the next row starts with its own bad value as the only one.
        suite->remove(QString::fromLatin1(row.key));
    }
}

TEST_F(ThemeScreenTest, pickingAThemeLogsLoadsAndReloadsTheWidgetsInOrder)
{
    RecordingAnalytics analytics;
    ASSERT_TRUE(show(themeScreen));
    // Set only after the screen is shown, so the folders recorded are those of the theme the
    // screen uses.
    analytics.theme = theme.get();
    // Nothing stored: Light marked and centred in the row.
    EXPECT_TRUE(cardMarked(0));
    // The reload count is shared by the whole process and earlier tests may have raised it, so
    // only the difference counts.
    const int reloads = WidgetCenter::reloadCount();
    tapIn(QStringLiteral("themeCatalogue"), QStringLiteral("themeCard1"));
    EXPECT_EQ(analytics.events, QStringList{QStringLiteral("theme_selected:Ocean")});
    // The event saw the Light folder although the theme ends in Ocean, so it was logged before the
    // load. Swapping the two calls would put Ocean here.
    EXPECT_EQ(analytics.foldersAtEvent, QStringList{QStringLiteral("Themes/Light")});
    EXPECT_EQ(theme->folder(), "Themes/Ocean");
    EXPECT_EQ(WidgetCenter::reloadCount(), reloads + 1);
    // The mark follows in the same frame.
    EXPECT_TRUE(cardMarked(1));
    EXPECT_FALSE(cardMarked(0));

    // The theme in use again: logged, loaded and reloaded again.
    tapIn(QStringLiteral("themeCatalogue"), QStringLiteral("themeCard1"));
    EXPECT_EQ(analytics.events.size(), 2);
    EXPECT_EQ(WidgetCenter::reloadCount(), reloads + 2);
}

TEST_F(ThemeScreenTest, aThemeThatCannotLoadStillLogsAndReloadsAndChangesNothing)
{
    RecordingAnalytics analytics;
    ASSERT_TRUE(show(themeScreen));
    // A theme that cannot load has no card to tap, so the test takes the screen's own model and
    // calls the pick directly.
    ThemeSelectorModel *model = view->property("selector").value<ThemeSelectorModel *>();
    ASSERT_TRUE(model);
    const Colors before = theme->colors();
    const QByteArray stored = fileBytes();
    const int reloads = WidgetCenter::reloadCount();
    // Starts after the screen is up, so the captured lines come from the failed pick and not from
    // opening the screen.
    LogCapture log;
    ThemePreview broken;
    broken.name = QStringLiteral("Broken");
    broken.relativePath = QStringLiteral("Themes/Broken");
    model->pickTheme(broken);
    EXPECT_EQ(analytics.events, QStringList{QStringLiteral("theme_selected:Broken")});
    EXPECT_EQ(WidgetCenter::reloadCount(), reloads + 1);
    EXPECT_TRUE(log.contains(QStringLiteral("Failed to load theme file for Themes/Broken")));
    EXPECT_EQ(theme->colors(), before);
    EXPECT_EQ(theme->folder(), "Themes/Light");
    EXPECT_TRUE(cardMarked(0));
    // The failed path must not reach the preference file either, or the next launch would start
    // from a theme that cannot load.
    EXPECT_EQ(fileBytes(), stored);
}

// The six rows are the full product of three modes and two dynamic colour states. The rule is
// checked twice for each: in the model's static function, and in the opacity and tap response of a
// real swatch.
TEST_F(ThemeScreenTest, darkBackgroundsAreSelectableOnlyOffLightWithoutDynamicColours)
{
    struct Row { ThemeColorMode mode; bool dynamicColors; bool selectable; };
    const Row rows[] = {
        {ThemeColorMode::system, false, true}, {ThemeColorMode::dark, false, true},
        {ThemeColorMode::light, false, false}, {ThemeColorMode::system, true, false},
        {ThemeColorMode::dark, true, false},   {ThemeColorMode::light, true, false},
    };
    ASSERT_TRUE(show(themeScreen));
    for (const Row &row : rows) {
        // Puts both inputs in one number: a trace ending in 1 is a row with dynamic colours on.
        SCOPED_TRACE(int(row.mode) * 10 + row.dynamicColors);
        EXPECT_EQ(ThemeSelectorModel::darkBackgroundSelectable(row.mode, row.dynamicColors), row.selectable);
        theme->setColorMode(row.mode);
        theme->setDynamicColors(row.dynamicColors);
        // Back to Oled for each row, because the tap below asks for Dark. If Dark were left from
        // an earlier row, a refused tap would look like an accepted one.
        theme->setDarkBackground(ThemeDarkBackground::Oled);
        QQuickItem *swatch = find(QStringLiteral("swatch1"));
        // The opacity is polled, since it may take some frames to reach its end value after the
        // mode changes.
        QTRY_COMPARE(swatch->opacity(), row.selectable ? 1.0 : 0.4);
        tapIn(QStringLiteral("darkBackgroundPicker"), QStringLiteral("swatch1"));
        EXPECT_EQ(theme->darkBackground(), row.selectable ? ThemeDarkBackground::Dark : ThemeDarkBackground::Oled);
    }
}

TEST_F(ThemeScreenTest, colourModeAndDarkBackgroundSitSideBySideOnlyWhenTheyFit)
{
    struct Row { int width; bool sideBySide; };
    // 15 + 190 + 24 + 150 + 15 = 394.
    const Row rows[] = {{393, false}, {394, true}, {390, false}, {1180, true}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.width);
        ASSERT_TRUE(show(themeScreen, {row.width, 844}));
        QQuickItem *modes = find(QStringLiteral("colorModeColumn"));
        QQuickItem *dark = find(QStringLiteral("darkBackgroundColumn"));
        if (row.sideBySide) {
            EXPECT_EQ(dark->y(), modes->y());
            EXPECT_GE(modes->width(), 190);
            EXPECT_GE(dark->width(), 150);
            // At 394 the two margins and this gap take 54, which leaves 340, exactly the two
            // minimum widths of 190 and 150. One point less and the columns have to stack.
            EXPECT_EQ(dark->x() - (modes->x() + modes->width()), 24);
        } else {
            EXPECT_EQ(dark->y(), modes->y() + modes->height() + 24);
            EXPECT_EQ(dark->x(), modes->x());
        }
    }
}

TEST_F(ThemeScreenTest, swatchesWrapUnderTwoHundredPoints)
{
    const QByteArray qml = "import QtQuick\nimport Cirranel.Core\nimport Cirranel.Themes\n"
                           "Item { id: root; required property Theme theme; property real pickerWidth: 200\n"
                           "  ThemeSelectorModel { id: m; theme: root.theme }\n"
                           "  DarkbackgroundColorPicker { objectName: 'picker'; width: root.pickerWidth; theme: root.theme;"
                           " darkBackgroundPreviews: m.darkBackgroundPreviews } }\n";
    struct Row { qreal width; int firstRowCount; };
    // The limits follow from swatches of at least 44 with gaps of 8: four need 4 * 44 + 3 * 8 =
    // 200 and three need 3 * 44 + 2 * 8 = 148. Each limit is tried exactly and a tenth below it,
    // where one swatch must move down.
    const Row rows[] = {{200, 4}, {199.9, 3}, {148, 3}, {147.9, 2}, {44, 1}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.width);
        ASSERT_TRUE(show(qml));
        // The picker is first built at 200 and then narrowed, so this also checks that it wraps
        // again on a width change. The events are processed so that the new layout is in place
        // before the positions are read.
        view->setProperty("pickerWidth", row.width);
        QCoreApplication::processEvents();
        int inFirstRow = 0;
        for (int i = 0; i < 4; ++i)
            inFirstRow += find(QStringLiteral("swatch%1").arg(i))->y() == 0 ? 1 : 0;
        EXPECT_EQ(inFirstRow, row.firstRowCount);
        EXPECT_GE(find(QStringLiteral("swatch0"))->width(), 44);
    }
}

TEST_F(ThemeScreenTest, iconCardsFormTwoOrFourColumns)
{
    const QByteArray qml = "import QtQuick\nimport Cirranel.Core\nimport Cirranel.Themes\n"
                           "Item { id: root; required property Theme theme; property int sizeClass: SizeClass.Compact\n"
                           "  IconPicker { objectName: 'picker'; width: 360; theme: root.theme; sizeClass: root.sizeClass;"
                           " selected: root.theme.iconsPalette } }\n";
    struct Row { int sizeClass; QList<int> rowCounts; };
    const Row rows[] = {{0, {2, 2, 2, 1}}, {1, {4, 3}}, {-1, {4, 3}}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.sizeClass);
        ASSERT_TRUE(show(qml, {390, 844}, {{QStringLiteral("sizeClass"), row.sizeClass}}));
        // Counts the cards by their y. QMap keeps its keys sorted, so the values come out as rows
        // from top to bottom: seven cards give 2, 2, 2, 1 in two columns and 4, 3 in four.
        QMap<qreal, int> perRow;
        for (int i = 0; i < 7; ++i)
            ++perRow[find(QStringLiteral("iconSetCard%1").arg(i))->y()];
        EXPECT_EQ(perRow.values(), row.rowCounts);
    }
}

TEST_F(ThemeScreenTest, iconSetCardsShowTheirOwnFilesInTheirOwnColours)
{
    ASSERT_TRUE(show(themeScreen));
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        QQuickItem *card = find(QStringLiteral("iconSetCard%1").arg(i));
        // Each of the seven cards has items of this name, so the search is limited to the card at
        // hand.
        const QList<QQuickItem *> icons = findAll(QStringLiteral("setIcon"), card);
        ASSERT_EQ(icons.size(), 8);
        const WeatherIconPalette palette = theme->iconPalettes().at(i);
        EXPECT_EQ(icons[0]->property("tinted").toBool(), palette.isTemplate());
        // Fog is the last of the preview conditions, hence index 7. Checking the palette's own
        // folder in the address catches a card that borrows another set's picture.
        EXPECT_TRUE(icons[7]->property("source").toUrl().toString().endsWith(palette.weatherFolder() + "/fog.png"));
    }
    // Tapping a set moves the accent outline at once.
    tapIn(QStringLiteral("iconPicker"), QStringLiteral("iconSetCard3"));
    EXPECT_TRUE(find(QStringLiteral("iconSetCard3"))->property("selected").toBool());
    EXPECT_FALSE(find(QStringLiteral("iconSetCard0"))->property("selected").toBool());
}

TEST_F(ThemeScreenTest, theMiniatureFollowsTheSizeClass)
{
    const QByteArray qml = "import QtQuick\nimport Cirranel.Core\nimport Cirranel.Themes\n"
                           "Item { id: root; required property Theme theme; property int sizeClass: SizeClass.Compact\n"
                           "  Preview { objectName: 'preview'; width: 400; theme: root.theme; sizeClass: root.sizeClass;"
                           " themeStyle: root.theme.themeStyle } }\n";
    struct Row { int sizeClass; bool oneColumn; int detailRows; };
    // The last row is a mix: it has the two columns and daily rows of size class 1, but only the
    // two detail rows of size class 0. Column layout and detail count therefore cannot hang on one
    // shared condition.
    const Row rows[] = {{0, true, 2}, {1, false, 4}, {-1, false, 2}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.sizeClass);
        ASSERT_TRUE(show(qml, {400, 600}, {{QStringLiteral("sizeClass"), row.sizeClass}}));
        QQuickItem *card = find(QStringLiteral("miniCard"));
        EXPECT_EQ(find(QStringLiteral("miniOneColumn"), card)->isVisible(), row.oneColumn);
        EXPECT_EQ(find(QStringLiteral("miniRightColumn"), card)->isVisible(), !row.oneColumn);
        EXPECT_EQ(findAll(QStringLiteral("miniDetailRow"), card).size(), row.detailRows);
        EXPECT_LE(find(QStringLiteral("miniHero"), card)->width(), 170);
        EXPECT_EQ(findAll(QStringLiteral("miniDailyRow"), card).size(), row.oneColumn ? 0 : 5);
    }
}

TEST_F(ThemeScreenTest, theChartIconsFollowASetTap)
{
    ASSERT_TRUE(show(themeScreen));
    QQuickItem *plot = find(QStringLiteral("miniChartPlot"), find(QStringLiteral("miniCard")));
    ASSERT_TRUE(plot);
    const int builds = plot->property("iconBuilds").toInt();
    tapIn(QStringLiteral("iconPicker"), QStringLiteral("iconSetCard3"));
    // Exactly one more build: none would leave the old set's icons in the chart, and two would
    // mean that one tap triggers the work twice.
    EXPECT_EQ(plot->property("iconBuilds").toInt(), builds + 1);
}

TEST_F(ThemeScreenTest, theAuthorLineOpensItsLinkAndDoesNotPickTheTheme)
{
    RecordingUrlOpener opener;
    int picks = 0;
    // The first card has markup in its name and an author with a link; the second has no author
    // and names the theme in use. Both count their taps in the root's property, where the test can
    // read them.
    const QByteArray qml = "import QtQuick\nimport Cirranel.Core\nimport Cirranel.Themes\n"
                           "Item { id: root; required property Theme theme; property int picks: 0\n"
                           "  Column { ThemePreviewCard { objectName: 'withAuthor'; width: 160; theme: root.theme; name: '<b>Bold</b> name';"
                           " hasAuthor: true; authorName: 'Jane Doe'; authorUrl: 'https://example.org/jane'; relativePath: 'Themes/Ocean';"
                           " onTapped: root.picks++ }\n"
                           "  ThemePreviewCard { objectName: 'withoutAuthor'; width: 160; theme: root.theme; name: 'Plain';"
                           " relativePath: 'Themes/Light'; onTapped: root.picks++ } } }\n";
    ASSERT_TRUE(show(qml));
    QQuickItem *author = find(QStringLiteral("themeAuthor"), find(QStringLiteral("withAuthor")));
    EXPECT_EQ(author->property("text").toString(), "@Jane Doe");
    // Theme names are data, so the tags in '<b>Bold</b> name' must appear as typed and not be
    // rendered as rich text.
    EXPECT_EQ(find(QStringLiteral("themeName"), find(QStringLiteral("withAuthor")))->property("textFormat").toInt(),
              int(Qt::PlainText));
    tap(author);
    EXPECT_EQ(opener.opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/jane"))});
    picks = view->property("picks").toInt();
    // A tap on the author line must stop there: if it also reached the card, this count would be
    // 1.
    EXPECT_EQ(picks, 0);

    QQuickItem *plain = find(QStringLiteral("themeAuthor"), find(QStringLiteral("withoutAuthor")));
    EXPECT_EQ(plain->property("text").toString(), "Cirranel");
    tap(plain);
    // The count is still 1 from the first card, so the fallback name opened nothing.
    EXPECT_EQ(opener.opened.size(), 1);
    // The card's tap handler here only counts, so the mark comes from comparing the card's path
    // with the theme in use, not from the tap just made.
    EXPECT_TRUE(find(QStringLiteral("themeRadio"), find(QStringLiteral("withoutAuthor")))->property("isSelected").toBool());
}

TEST_F(ThemeScreenTest, screenshots)
{
    for (const QSize size : {QSize(390, 844), QSize(1180, 820)}) {
        for (const ThemeColorMode mode : {ThemeColorMode::light, ThemeColorMode::dark}) {
            for (const ThemeStyle style : {ThemeStyle::card, ThemeStyle::classic}) {
                openStore();
                ASSERT_TRUE(show(themeScreen, size));
                theme->setColorMode(mode);
                theme->setThemeStyle(style);
                // Mode and style change after the screen is shown, so their transitions need time
                // to end before the picture is taken.
                QTest::qWait(600);
                // The file name holds the three loop values, as in "theme-screen-390-light-card",
                // which keeps the eight pictures apart.
                grab(QStringLiteral("theme-screen-%1-%2-%3")
                         .arg(size.width())
                         .arg(mode == ThemeColorMode::light ? "light" : "dark", style == ThemeStyle::card ? "card" : "classic"));
            }
        }
    }
    for (const ThemePreview &preview : ThemeFinder::shared()->themePreviews()) {
        openStore();
        ASSERT_TRUE(show(themeScreen, {390, 844}));
        // The loops above end in dark mode and classic style, so both are set again here for the
        // pictures to differ only by theme.
        theme->setColorMode(ThemeColorMode::light);
        theme->setThemeStyle(ThemeStyle::card);
        theme->loadTheme(preview.relativePath);
        QTest::qWait(300);
        grab(QStringLiteral("theme-screen-theme-") + preview.name);
    }
}

TEST_F(ThemeScreenTest, theCatalogueRowCentresTheThemeInUseOnceWhenItFirstShows)
{
    // A theme in the middle of the row (the last one can only come as far as the row's end).
    ASSERT_TRUE(suite->set(QStringLiteral("Themes/Forest"), QStringLiteral("themeSelected")));
    openStore();
    ASSERT_TRUE(show(themeScreen, {390, 844}));
    QQuickItem *row = find(QStringLiteral("themeCatalogue"));
    QQuickItem *forest = themeCard(3);
    ASSERT_TRUE(forest);
    EXPECT_TRUE(cardMarked(3));
    // The row is as tall as its cards: no empty band under them.
    EXPECT_EQ(row->height(), forest->height());
    // The card's x is in content coordinates; subtracting contentX gives its place in the visible
    // row, which can then be compared with the middle of the row.
    const qreal centre = forest->x() + forest->width() / 2 - row->property("contentX").toReal();
    EXPECT_NEAR(centre, row->width() / 2, 1.0);

    // Scrolled back by the user, the row stays where the user left it.
    row->setProperty("contentX", row->property("originX").toReal() - 15);
    // Read back after setting it, so the later comparison uses the position the row really took.
    const qreal left = row->property("contentX").toReal();
    // A new width lays the row out again, which is when a centring tied to the width rather than
    // to the first showing would pull the row away from the user's position.
    window->resize(400, 844);
    view->setSize(QSizeF(400, 844));
    QCoreApplication::processEvents();
    EXPECT_EQ(row->property("contentX").toReal(), left);
}

TEST_F(ThemeScreenTest, theScreenOpensAtRest)
{
    // Nothing slides or grows in when the screen opens: the miniature has its height and the
    // style highlight stands on the style in use in the first frame.
    ASSERT_TRUE(show(themeScreen));
    QQuickItem *preview = find(QStringLiteral("themePreview"));
    QQuickItem *selector = find(QStringLiteral("styleSelector"));
    QQuickItem *highlight = find(QStringLiteral("selectionHighlight"), selector);
    QQuickItem *card = find(QStringLiteral("option1"), selector);
    ASSERT_TRUE(preview && highlight && card);
    const qreal height = preview->height();
    EXPECT_EQ(height, preview->implicitHeight());
    EXPECT_EQ(highlight->position(), card->position());
    EXPECT_EQ(highlight->width(), card->width());
    // The values were right at once; reading them again after a wait shows that no animation was
    // about to start from them either.
    QTest::qWait(700);
    EXPECT_EQ(preview->height(), height);
    EXPECT_EQ(highlight->position(), card->position());
}

// Follows the hero through clip changes with fake players, so that frames arrive only when the
// test presents them. A frame of a striking colour makes an old picture that lingers visible in a
// single pixel.
TEST_F(ThemeScreenTest, theClassicHeroShowsANewClipPausedAtItsStartAndNeverTheOldFrame)
{
    FakePlayers players;
    PlayerFactoryScope scope(players);
    Theme &current = makeTheme();
    current.setCurrentCondition(WeatherCondition::clear_day);
    const QUrl first = current.animationUrl();
    // The condition is set and its clip is written before the screen is shown, so the hero finds a
    // complete file when it first asks for one.
    writeClip(first, true);
    ASSERT_TRUE(show(themeScreen));
    theme->setThemeStyle(ThemeStyle::classic);
    QQuickItem *classic = find(QStringLiteral("miniClassic"));
    QTRY_COMPARE(classic->opacity(), 1.0);
    QQuickItem *player = find(QStringLiteral("miniHeroVideo"), classic);
    QQuickItem *still = find(QStringLiteral("miniHeroStill"), classic);
    ASSERT_TRUE(player && still);
    VideoSurface *surface = nullptr;
    // The surface is an internal child without a name to search for, so the first child of that
    // type is taken.
    for (QQuickItem *child : player->childItems())
        surface = surface ? surface : qobject_cast<VideoSurface *>(child);
    ASSERT_TRUE(surface);
    ASSERT_FALSE(players.made.empty());
    EXPECT_EQ(players.last()->source, first);
    EXPECT_FALSE(players.last()->playing);

    // The first clip draws a magenta frame: the hero shows it instead of the still.
    const QColor magenta(255, 0, 255);
    // Item coordinates are mapped to the scene because the pixel is read from a picture of the
    // whole window.
    const QPoint centre = player->mapToScene(QPointF(player->width() / 2, player->height() / 2)).toPoint();
    surface->presentFrame(solidFrame(magenta));
    QTRY_VERIFY(surface->hasFrame());
    EXPECT_FALSE(still->isVisible());
    EXPECT_EQ(grab().pixelColor(centre), magenta);

    struct Row
    {
        const char *what;
        WeatherCondition condition;
        int file; // 0 none, 1 partly downloaded, 2 complete
    };
    const Row rows[] = {
        {"complete", WeatherCondition::rain, 2},
        {"partly downloaded", WeatherCondition::snow, 1},
        {"not downloaded", WeatherCondition::fog, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        // Back on the first clip, with its frame on screen.
        theme->setCurrentCondition(WeatherCondition::clear_day);
        surface->presentFrame(solidFrame(magenta));
        QTRY_VERIFY(surface->hasFrame());
        // Counted only after the return to the first clip, since that switch may itself make a
        // player.
        const size_t made = players.made.size();

        const QUrl next = Theme::animationFileURL(theme->fileName(), WeatherConditions::rawValue(row.condition));
        // A file left by an earlier run would turn the partial or missing case into a complete
        // one. The wanted file is then written before the condition changes, because the hero
        // judges the file when its address changes.
        QFile::remove(next.toLocalFile());
        if (row.file > 0)
            writeClip(next, row.file == 2);
        LogCapture log;
        theme->setCurrentCondition(row.condition);
        // Guards the setup: if the theme resolved the condition to another address, the file
        // prepared above would not be the one under test.
        ASSERT_EQ(theme->animationUrl(), next);
        QCoreApplication::processEvents();

        if (row.file == 2) {
            // Only the complete file earns a new player. It is loaded and left paused at 0. The
            // partial and missing files must be turned down before a player is made, hence the
            // unchanged count in the other branch.
            ASSERT_EQ(players.made.size(), made + 1);
            EXPECT_EQ(players.last()->source, next);
            EXPECT_FALSE(players.last()->playing);
            EXPECT_EQ(players.last()->now, 0.0);
            EXPECT_TRUE(player->isVisible());
        } else {
            EXPECT_EQ(players.made.size(), made);
            EXPECT_FALSE(player->isVisible());
        }
        // Until the new clip draws, the hero shows the theme's still, never the old clip's frame.
        EXPECT_FALSE(surface->hasFrame());
        EXPECT_TRUE(still->isVisible());
        EXPECT_NE(grab().pixelColor(centre), magenta);
        // A clip that is not there yet is an ordinary state, so falling back to the still must not
        // log anything.
        EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join(u'\n').toStdString();
    }
}
