// The app-icon catalogue, the icon change with its event and console lines, and our icon switch.
#include "FakeAlternateIcons.h"
#include "LogCapture.h"
#include "analytics/Analytics2.h"
#include "analytics/AnalyticsClient.h"
#include "preferences/UserDefaults.h"
#include "themes/AppIcon.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

// Keeps the logged events as name and parameter pairs in call order, so a test can check how many
// there were as well as what they held.
struct RecordingAnalytics : AnalyticsClient
{
    void configure() override {}
    void logEvent(const QString &name, const Parameters &parameters) override { events.append({name, parameters}); }
    QList<std::pair<QString, Parameters>> events;
};

// Makes its own recorder the shared analytics client for one scope. The member client is built
// before the constructor body runs and destroyed after the destructor body, so the installed
// pointer refers to a living object. The destructor installs null, not an earlier client, so these
// scopes must not be nested.
struct InstalledAnalytics
{
    InstalledAnalytics() { Analytics2::install(&client); }
    ~InstalledAnalytics() { Analytics2::install(nullptr); }
    RecordingAnalytics client;
};

// Returns a reference into the catalogue itself, so a test that wants to change the icon must copy
// it. ADD_FAILURE marks the test as failed but does not leave the function, which is why a
// fallback is returned; constFirst needs a catalogue that is not empty.
const AppIcon &iconNamed(const QString &displayName)
{
    for (const AppIcon &icon : AppIcon::catalogue()) {
        if (icon.displayName == displayName)
            return icon;
    }
    ADD_FAILURE() << "no icon " << displayName.toStdString();
    return AppIcon::catalogue().constFirst();
}

// Runs the event loop until the posted completions have run.
void drainEvents()
{
    // A fixed number of passes: a callback may queue more work, which a later pass picks up, and
    // the helper still returns if no completion comes.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace

TEST(AppIconCatalogue, holdsTheFourteenIconsInDisplayOrder)
{
    const QList<AppIcon> &icons = AppIcon::catalogue();
    // Fatal, because the loop below indexes the list up to 13 and would read past the end of a
    // shorter one.
    ASSERT_EQ(icons.size(), 14);
    // A null iconName means the icon has no name at all. The layer is the last path part of both
    // preview pictures and may differ from iconName: Onyx has "ic_black" but reads
    // "AppIconPreview/foreground/onyx".
    struct Row { const char *displayName; const char *iconName; const char *layer; bool credited; };
    const Row rows[] = {
        {"Blue Sky", nullptr, "blue_sky", false},        {"Onyx", "ic_black", "onyx", false},
        {"Rainbow", "ic_rainbow", "rainbow", false},     {"Silhouette", "outline_black", "silhouette", false},
        {"8-bit", "8bit", "8bit", true},                 {"Baloon Party", "baloon_party", "baloon_party", true},
        {"Rose", "rose", "rose", true},                  {"Synthwave", "synthwave", "synthwave", true},
        {"Neon", "neon", "neon", false},                 {"'90s calling", "90_calling", "90_calling", true},
        {"Doodle", "doodle", "doodle", false},           {"Dots", "dots", "dots", true},
        {"Constellation", "constellation", "constellation", true}, {"Paperdrop", "paperdrop", "paperdrop", true},
    };
    for (int i = 0; i < 14; ++i) {
        SCOPED_TRACE(rows[i].displayName);
        const AppIcon &icon = icons[i];
        EXPECT_EQ(icon.displayName, QString::fromUtf8(rows[i].displayName));
        // The null has to become nullopt here. QString::fromLatin1 would turn it into a string,
        // and an optional holding an empty string is not equal to an absent one.
        EXPECT_EQ(icon.iconName, rows[i].iconName ? std::optional(QString::fromLatin1(rows[i].iconName)) : std::nullopt);
        EXPECT_EQ(icon.foreground, QStringLiteral("AppIconPreview/foreground/") + QLatin1String(rows[i].layer));
        EXPECT_EQ(icon.background, QStringLiteral("AppIconPreview/background/") + QLatin1String(rows[i].layer));
        EXPECT_EQ(icon.hasAuthor(), rows[i].credited);
        // Guards the dereference; whether the author should be there at all has just been checked
        // against the credited column.
        if (icon.author) {
            EXPECT_EQ(*icon.author, AppIcon::artworkAuthor());
            EXPECT_TRUE(icon.author->url.startsWith(QLatin1String("https://")));
            EXPECT_FALSE(icon.author->name.isEmpty());
        }
    }
    // With no iconName the tile picture has a name of its own, "ic_blue_sky"; Onyx uses its
    // iconName unchanged.
    EXPECT_EQ(icons[0].tileImageName(), "ic_blue_sky");
    EXPECT_EQ(icons[1].tileImageName(), "ic_black");
}

TEST(AppIconCatalogue, iconsAreEqualOnlyWhenEveryFieldIs)
{
    const AppIcon rose = iconNamed(QStringLiteral("Rose"));
    AppIcon other = rose;
    EXPECT_EQ(other, rose);
    // Relies on Rose having an author, since the optional is dereferenced unchecked. Restoring
    // other from rose between the steps keeps to one differing field per comparison.
    other.author->url = QStringLiteral("https://example.org/other");
    EXPECT_NE(other, rose);
    other = rose;
    other.author.reset();
    EXPECT_NE(other, rose);
    other = rose;
    other.iconName.reset();
    EXPECT_NE(other, rose);
}

TEST(AppIconCatalogue, everyTileAndLayerPictureShips)
{
    for (const AppIcon &icon : AppIcon::catalogue()) {
        SCOPED_TRACE(icon.displayName.toStdString());
        EXPECT_TRUE(icon.tileUrl().isValid());
        EXPECT_TRUE(icon.foregroundUrl().isValid());
        EXPECT_TRUE(icon.backgroundUrl().isValid());
    }
    // An unknown picture gives an empty URL. An empty QUrl is also invalid, so a lookup that
    // missed in this way would fail the isValid checks above.
    EXPECT_TRUE(AppIcon::imageUrl(QStringLiteral("no_such_picture")).isEmpty());
}

TEST(AppIconCatalogue, modelListsTheCatalogue)
{
    AppIconModel model;
    // Exercises the model against the item model contract and aborts on a violation. It is
    // declared after the model so that it is destroyed first.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(model.rowCount(), 14);
    const QModelIndex tenth = model.index(9);
    EXPECT_EQ(model.data(tenth, AppIconModel::DisplayNameRole).toString(), "'90s calling");
    EXPECT_EQ(model.data(tenth, AppIconModel::IconNameRole).toString(), "90_calling");
    // Blue Sky, row 0, has no iconName; read through the role as a string, the absent name comes
    // out empty.
    EXPECT_EQ(model.data(model.index(0), AppIconModel::IconNameRole).toString(), "");
    EXPECT_EQ(model.data(tenth, AppIconModel::AppIconRole).value<AppIcon>(), AppIcon::catalogue()[9]);
    // A row past the end falls back to the first icon.
    EXPECT_EQ(model.at(99), AppIcon::catalogue()[0]);
}

TEST(ChangeAppIcon, logsFirstThenAsksAndWritesTheOutcome)
{
    using Mode = FakeAlternateIcons::Mode;
    // One row drives one icon change. For Rose with a failing switch the request "rose" is
    // recorded and the event is still logged, because the event tells of the choice and not of its
    // outcome; the console line then ends with the error text the fake hands to the completion.
    struct Row
    {
        const char *what;
        Mode mode;
        const char *displayName;
        bool requested;
        std::optional<QString> sentName;
        const char *consoleLine; // null: none
    };
    const Row rows[] = {
        {"unsupported: no request, no event", Mode::Unsupported, "Onyx", false, std::nullopt, nullptr},
        {"primary icon: the absent name", Mode::Succeeding, "Blue Sky", true, std::nullopt, "App icon changed successfully"},
        {"display name with an apostrophe", Mode::Succeeding, "'90s calling", true, QStringLiteral("90_calling"),
         "App icon changed successfully"},
        {"refused by the platform", Mode::Failing, "Rose", true, QStringLiteral("rose"),
         "App icon failed to change due to The operation was cancelled."},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        // The recorder, the fake and the log are new for each row, so the counts below start from
        // zero.
        InstalledAnalytics analytics;
        FakeAlternateIcons icons(row.mode);
        LogCapture log;
        changeAppIcon(iconNamed(QString::fromUtf8(row.displayName)), &icons);
        // The outcome comes through the event loop, never during the call.
        EXPECT_TRUE(log.lines().isEmpty());
        drainEvents();

        // An unsupported platform must leave no trace even after the event loop has run. The row
        // ends here because its consoleLine is null and there is no request to index.
        if (!row.requested) {
            EXPECT_TRUE(icons.requests.isEmpty());
            EXPECT_TRUE(analytics.client.events.isEmpty());
            EXPECT_TRUE(log.lines().isEmpty());
            continue;
        }
        ASSERT_EQ(icons.requests.size(), 1);
        EXPECT_EQ(icons.requests[0], row.sentName);
        ASSERT_EQ(analytics.client.events.size(), 1);
        EXPECT_EQ(analytics.client.events[0].first, "app_icon_selected");
        // The event carries the display name while the request carries iconName: "'90s calling" is
        // logged and "90_calling" is sent.
        EXPECT_EQ(analytics.client.events[0].second,
                  (AnalyticsClient::Parameters{{QStringLiteral("icon_name"), QString::fromUtf8(row.displayName)}}));
        EXPECT_EQ(log.lines(), QList<QString>{QString::fromUtf8(row.consoleLine)});
    }
}

TEST(ChangeAppIcon, usesTheSharedSwitchWhenNoneIsGiven)
{
    FakeAlternateIcons icons;
    // Declared after the fake, so the shared pointer is cleared before the fake is destroyed.
    InstalledAlternateIcons installed(&icons);
    changeAppIcon(iconNamed(QStringLiteral("Neon")));
    drainEvents();
    EXPECT_EQ(icons.requests, (QList<std::optional<QString>>{QStringLiteral("neon")}));
    EXPECT_EQ(icons.alternateIconName(), QStringLiteral("neon"));
}

// Runs the real switch over a settings file in a temporary directory, with the catalogue's own
// icon names as the declared ones.
class WindowAlternateIconsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        store = std::make_unique<UserDefaults>(dir.filePath(QStringLiteral("standard.json")));
        for (const AppIcon &icon : AppIcon::catalogue()) {
            // Blue Sky has no name to declare, so 13 names come from the 14 icons.
            if (icon.iconName)
                names.append(*icon.iconName);
        }
    }

    // Builds a new switch over the same store, so a second call stands for the next start of the
    // application. The switch gets a plain pointer to the store, which the fixture owns, and must
    // not outlive the fixture.
    std::unique_ptr<WindowAlternateIcons> makeIcons()
    {
        return std::make_unique<WindowAlternateIcons>(
            names,
            [](const std::optional<QString> &name) {
                // Turns "rose" into ":/Images/rose.png" and the absent name into the primary
                // icon's picture.
                return name ? QStringLiteral(":/Images/%1.png").arg(*name) : QStringLiteral(":/Images/AppIcon.png");
            },
            store.get());
    }

    // Requests @p name and waits for the answer, which must come after the call has returned.
    std::optional<QString> request(WindowAlternateIcons &icons, const std::optional<QString> &name)
    {
        bool answered = false;
        std::optional<QString> error;
        // The completion writes to locals of this function by reference, so it has to run before
        // request returns; draining the event loop below gives it the chance.
        icons.setAlternateIconName(name, [&](const std::optional<QString> &e) {
            answered = true;
            error = e;
        });
        EXPECT_FALSE(answered);
        drainEvents();
        EXPECT_TRUE(answered);
        // An absent error means success, so callers compare the result with nullopt.
        return error;
    }

    // Declared before the store so that it is destroyed after it, and the directory is still there
    // while the store goes away.
    QTemporaryDir dir;
    std::unique_ptr<UserDefaults> store;
    QStringList names;
};

TEST_F(WindowAlternateIconsTest, storesADeclaredNameAndShowsItsPicture)
{
    auto icons = makeIcons();
    EXPECT_TRUE(icons->supportsAlternateIcons());
    EXPECT_EQ(icons->alternateIconName(), std::nullopt);

    EXPECT_EQ(request(*icons, QStringLiteral("synthwave")), std::nullopt);
    EXPECT_EQ(icons->alternateIconName(), QStringLiteral("synthwave"));
    EXPECT_EQ(store->string(QStringLiteral("alternateIconName")), QStringLiteral("synthwave"));
    EXPECT_FALSE(QGuiApplication::windowIcon().isNull());
    // The next start reads the same choice from the file.
    EXPECT_EQ(makeIcons()->alternateIconName(), QStringLiteral("synthwave"));

    EXPECT_EQ(request(*icons, std::nullopt), std::nullopt);
    EXPECT_EQ(icons->alternateIconName(), std::nullopt);
    // Going back to the primary icon removes the key; an empty string left in the file would still
    // be a valid value here.
    EXPECT_FALSE(store->object(QStringLiteral("alternateIconName")).isValid());
}

TEST_F(WindowAlternateIconsTest, anUndeclaredNameFailsAndStoresNothing)
{
    auto icons = makeIcons();
    // Stores a good name first, so the loop can tell a refused request that leaves the choice
    // alone from one that clears it.
    ASSERT_EQ(request(*icons, QStringLiteral("rose")), std::nullopt);
    // "ic_blue_sky" is a tile picture's name but not a declared icon name. QString() is a name
    // that is present but empty, unlike nullopt, so it must fail and not select the primary icon.
    for (const QString &name : {QStringLiteral("../../etc/passwd"), QStringLiteral("ic_blue_sky"), QString()}) {
        SCOPED_TRACE(name.toStdString());
        const std::optional<QString> error = request(*icons, name);
        ASSERT_TRUE(error.has_value());
        EXPECT_TRUE(error->contains(name));
        EXPECT_EQ(store->string(QStringLiteral("alternateIconName")), QStringLiteral("rose"));
    }
}

TEST_F(WindowAlternateIconsTest, aStoredNameCountsOnlyWhenDeclared)
{
    // The stored value is what the file holds before the switch is built, and read is what the
    // switch then reports. "DOTS" shows that case counts, and the number 3 that a value of another
    // type reads as no choice.
    struct Row { QVariant stored; std::optional<QString> read; };
    const Row rows[] = {
        {QStringLiteral("dots"), QStringLiteral("dots")},
        {QStringLiteral("../Images/dots"), std::nullopt},
        {QStringLiteral("DOTS"), std::nullopt},
        {QStringLiteral(""), std::nullopt},
        {QVariant(qint64(3)), std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.stored.toString().toStdString());
        // The type picks the overload of set, so that 3 is written as a number and not as the
        // string "3".
        if (row.stored.typeId() == QMetaType::QString)
            ASSERT_TRUE(store->set(row.stored.toString(), QStringLiteral("alternateIconName")));
        else
            ASSERT_TRUE(store->set(row.stored.toLongLong(), QStringLiteral("alternateIconName")));
        EXPECT_EQ(makeIcons()->alternateIconName(), row.read);
    }
}
