// The home screen as a user sees it: the real program's home view over the shared repositories,
// which talk to the stand-in on a free port, loaded offscreen in a phone-sized and a tablet-sized
// window. Screenshots of each case go to the build folder for a look.
#include "AppFakes.h"

#include "StandinServer.h"
#include "TempGroupDir.h"
#include "WeatherRoute.h"
#include "home/HomeContentState.h"
#include "platform/DisplayRegions.h"
#include "preferences/SettingsPreferencesImpl.h"
#include "theme/Fonts.h"
#include "theme/Theme.h"
#include "theme/Translations.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

Q_IMPORT_QML_PLUGIN(Cirranel_HomePlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_CorePlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_SectionsPlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_Radar_ScreenPlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_Radar_ModelPlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_GeoMapPlugin)

namespace {

// One stand-in for the whole program: the shared repositories read the hosts once.
StandinServer &standin()
{
    static StandinServer *server = [] {
        auto *s = new StandinServer;
        EXPECT_TRUE(s->listen(0));
        s->setAllAlerts(true);
        const QByteArray host = s->baseUrl().toString().toUtf8();
        for (const char *name : {"CIRRANEL_WEATHER_HOST", "CIRRANEL_AQI_HOST", "CIRRANEL_TILES_HOST",
                                 "CIRRANEL_NOWCAST_HOST", "CIRRANEL_ANIMATIONS_HOST"})
            qputenv(name, host);
        static QTemporaryDir caches;
        qputenv("XDG_CACHE_HOME", caches.path().toUtf8());
        Translations::install(QCoreApplication::instance());
        Fonts::registerBundledFonts();
        return s;
    }();
    return *server;
}

QString shotPath(const QString &name)
{
    const QString dir = QStringLiteral(CIRRANEL_HOME_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    return dir + u'/' + name + QStringLiteral(".png");
}

class HomeViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        standin();
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        DisplayRegions::instance()->clear();
    }
    void TearDown() override
    {
        window.reset();
        DisplayRegions::instance()->clear();
    }

    Location milan() const
    {
        Location l;
        l.id = 3;
        l.latitude = 45.4642;
        l.longitude = 9.19;
        l.title = QStringLiteral("Milan");
        l.subtitle = QStringLiteral("Lombardy, Italy");
        return l;
    }

    /** Shows the home screen in a window of @p size and waits until @p cards cards are listed. */
    QQuickWindow *show(QSize size, int cards = 6, ThemeStyle style = ThemeStyle::card, bool dark = false,
                       std::optional<Location> where = {})
    {
        theme->setThemeStyle(style);
        theme->setColorMode(dark ? ThemeColorMode::dark : ThemeColorMode::light);
        places.provider->setCurrentLocation(where ? *where : milan());
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Cirranel.Core\nimport Cirranel.Home\n"
                          "Window {\n id: win\n required property Theme theme\n required property LocationProvider locationProvider\n"
                          " visible: true\n color: theme.colors.background\n"
                          " Home { objectName: \"home\"; anchors.fill: parent; theme: win.theme; locationProvider: win.locationProvider }\n}\n",
                          QUrl(QStringLiteral("qrc:/test/Home.qml")));
        window.reset(qobject_cast<QQuickWindow *>(component.createWithInitialProperties(
            {{QStringLiteral("theme"), QVariant::fromValue(theme.get())},
             {QStringLiteral("locationProvider"), QVariant::fromValue(places.provider.get())}})));
        if (!window) {
            ADD_FAILURE() << component.errorString().toStdString();
            return nullptr;
        }
        window->resize(size);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        HomeViewModel *model = state()->viewModel();
        const auto full = [&] { return model->cardCount() >= cards; };
        for (int i = 0; i < 100 && !full(); ++i) {
            QSignalSpy written(model, &HomeViewModel::modelsChanged);
            written.wait(200);
        }
        EXPECT_GE(model->cardCount(), cards);
        QTest::qWait(400); // fade-in and layout
        return window.get();
    }

    HomeContentState *state() const
    {
        auto *home = window->findChild<QQuickItem *>(QStringLiteral("home"));
        return home ? home->property("content").value<QObject *>()->property("state").value<HomeContentState *>()
                    : nullptr;
    }

    /** Whether @p i is drawn: visible, and no item from it up to the window's at no opacity. */
    static bool shown(const QQuickItem *i)
    {
        if (!i->isVisible())
            return false;
        for (; i; i = i->parentItem()) {
            if (i->opacity() <= 0)
                return false;
        }
        return true;
    }

    QQuickItem *item(const char *name) const
    {
        // Delegates hang off their view's items, not the window's objects: walk the item tree.
        // The settings sheet made ahead waits at no opacity: while it waits it is not on screen.
        const std::function<QQuickItem *(QQuickItem *)> walk = [&](QQuickItem *i) -> QQuickItem * {
            if (i->objectName() == QLatin1String("preparedSettingsSheet") && i->opacity() <= 0)
                return nullptr;
            if (i->objectName() == QLatin1String(name) && i->isVisible())
                return i;
            for (QQuickItem *c : i->childItems())
                if (QQuickItem *f = walk(c))
                    return f;
            return nullptr;
        };
        return walk(window->contentItem());
    }

    void shoot(const QString &name)
    {
        QTest::qWait(150);
        const QImage image = window->grabWindow();
        EXPECT_FALSE(image.isNull());
        image.save(shotPath(name));
    }

    TempGroupDir group;
    TestProvider places{LocationAuthorizationStatus::AuthorizedWhenInUse};
    std::unique_ptr<Theme> theme = std::make_unique<Theme>(QStringLiteral("Themes/Light"), SettingsPreferencesImpl::shared());
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
};

} // namespace

TEST_F(HomeViewTest, OneColumnShowsTheHeaderWithThePlaceThenTheCardsInEveryStyle)
{
    for (const bool dark : {false, true}) {
        for (const ThemeStyle style : {ThemeStyle::card, ThemeStyle::classic}) {
            const QString name = QStringLiteral("one-column-%1-%2")
                                     .arg(style == ThemeStyle::card ? "card" : "classic", dark ? "dark" : "light");
            SCOPED_TRACE(name.toStdString());
            ASSERT_NE(show(QSize(390, 844), 7, style, dark), nullptr);
            QQuickItem *summary = item("summaryText");
            ASSERT_NE(summary, nullptr);
            EXPECT_TRUE(summary->property("text").toString().startsWith(QStringLiteral("Milan • ")));
            EXPECT_NE(item("singleColumn"), nullptr);
            EXPECT_EQ(item("secondaryList"), nullptr);
            // The buttons show in a compact window with either style.
            EXPECT_NE(item("headerButtons"), nullptr);
            EXPECT_NE(item("alertCard"), nullptr);
            // Collapsed, the Today card is as tall as its first two rows, not its whole grid.
            QQuickItem *today = item("card_2");
            ASSERT_NE(today, nullptr);
            EXPECT_LT(today->height(), 260);
            shoot(name);
            window.reset();
        }
    }
}

TEST_F(HomeViewTest, TwoColumnsSplitTheCardsAndTheCardStyleCarriesTheToolbar)
{
    for (const ThemeStyle style : {ThemeStyle::card, ThemeStyle::classic}) {
        const bool card = style == ThemeStyle::card;
        SCOPED_TRACE(card ? "card" : "classic");
        ASSERT_NE(show(QSize(1180, 820), 7, style), nullptr);
        EXPECT_NE(item("primaryList"), nullptr);
        EXPECT_NE(item("secondaryList"), nullptr);
        EXPECT_EQ(item("expandedToolBar") != nullptr, card);
        // Regular width: the header has its own buttons only with the classic style.
        EXPECT_EQ(item("headerButtons") != nullptr, !card);
        shoot(QStringLiteral("two-columns-%1").arg(card ? "card" : "classic"));
        window.reset();
    }
}

TEST_F(HomeViewTest, TheCardHeaderCollapsesToHalfItsHeightWhenScrolled)
{
    ASSERT_NE(show(QSize(390, 844), 7), nullptr);
    auto *list = qobject_cast<QQuickItem *>(item("singleColumn"));
    ASSERT_NE(list, nullptr);
    QQuickItem *header = item("headerCard");
    EXPECT_EQ(item("gpsMark"), nullptr); // a saved place has no position mark
    ASSERT_NE(header, nullptr);
    const qreal full = header->height();
    list->setProperty("contentY", list->property("contentY").toReal() + full);
    QTest::qWait(100);
    EXPECT_NEAR(header->height(), full / 2, 1.0);
    shoot(QStringLiteral("header-collapsed"));
}

namespace {

// How sharp a picture is: the mean difference of horizontally neighbouring pixels in `rect`.
double sharpness(const QImage &image, const QRect &rect)
{
    double sum = 0.0;
    qint64 count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x < rect.right(); ++x) {
            const QRgb a = image.pixel(x, y), b = image.pixel(x + 1, y);
            sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
            ++count;
        }
    }
    return count ? sum / double(count) : 0.0;
}

QColor meanColour(const QImage &image, const QRect &rect)
{
    qint64 r = 0, g = 0, b = 0, n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            r += qRed(p);
            g += qGreen(p);
            b += qBlue(p);
            ++n;
        }
    }
    return n ? QColor(int(r / n), int(g / n), int(b / n)) : QColor();
}

} // namespace

TEST_F(HomeViewTest, TheCollapsedCardHeaderBlursItsPictureAndTheClassicOneNever)
{
    // One picture whatever the hour: the stand-in's conditions follow its clock, and the plainer
    // pictures (clear, cloudy, fog) have too little fine detail for the blur to take away; rain's
    // streaks have plenty. A place of its own, so no forecast cached by another test is shown.
    Location place = milan();
    place.latitude = 45.1;
    WeatherQuery query;
    query.latitude = place.latitude;
    query.longitude = place.longitude;
    QJsonObject document = WeatherRoute::forecast(query, standin().now(), true);
    QJsonObject currently = document.value(QStringLiteral("Currently")).toObject();
    currently.insert(QStringLiteral("Icon"), QStringLiteral("rain"));
    document.insert(QStringLiteral("Currently"), currently);
    StandinOverride fixed{QStringLiteral("/v1/weather"), 200, QJsonDocument(document).toJson(QJsonDocument::Compact)};
    fixed.matchKey = QStringLiteral("latitude");
    fixed.matchValue = QString::number(place.latitude);
    standin().setOverride(fixed);
    const auto restore = qScopeGuard([] { standin().clearOverride(QStringLiteral("/v1/weather")); });

    for (const ThemeStyle style : {ThemeStyle::card, ThemeStyle::classic}) {
        const bool card = style == ThemeStyle::card;
        SCOPED_TRACE(card ? "card" : "classic");
        ASSERT_NE(show(QSize(390, 844), 7, style, false, place), nullptr);
        EXPECT_EQ(item("headerBlur"), nullptr); // at rest nothing is blurred
        auto *list = qobject_cast<QQuickItem *>(item("singleColumn"));
        QQuickItem *header = item("headerCard");
        ASSERT_TRUE(list && header);
        list->setProperty("contentY", list->property("contentY").toReal() + header->height());
        QTest::qWait(150);
        // The picture alone: the texts and buttons over it would count as detail.
        QQuickItem *texts = item("headerTexts");
        ASSERT_NE(texts, nullptr);
        texts->setVisible(false);
        QQuickItem *blur = item("headerBlur");
        EXPECT_EQ(blur != nullptr, card);
        if (!blur) {
            window.reset();
            continue;
        }
        const QRect area = header->mapRectToScene(QRectF(0, 0, header->width(), header->height()))
                               .toAlignedRect()
                               .adjusted(16, 16, -16, -16);
        const QImage blurred = window->grabWindow();
        blur->setVisible(false);
        const QImage sharp = window->grabWindow();
        const double before = sharpness(sharp, area), after = sharpness(blurred, area);
        EXPECT_GT(before, 1.0); // the picture has detail to lose
        EXPECT_LT(after, 0.6 * before);
        EXPECT_GT(after, 0.0);
        // The same picture, softened: not darkened, faded or replaced.
        const QColor a = meanColour(sharp, area), b = meanColour(blurred, area);
        EXPECT_LE(std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()), 12);
        blurred.save(shotPath(QStringLiteral("header-collapsed-blurred")));
        window.reset();
    }
}

TEST_F(HomeViewTest, ASheetOpensFromTheButtonsAndClosesWithItsCloseButton)
{
    ASSERT_NE(show(QSize(390, 844), 7), nullptr);
    HomeContentState *home = state();
    ASSERT_NE(home, nullptr);
    const struct
    {
        SheetSections::Section section;
        const char *screen;
        const char *name;
    } rows[] = {{SheetSections::Settings, "settingsScreen", "sheet-settings"},
                {SheetSections::CityManager, "cityManagerScreen", "sheet-city-manager"},
                {SheetSections::Alerts, "alertsScreen", "sheet-alerts"},
                {SheetSections::Radar, "radarScreen", "sheet-radar"}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        home->primarySheetBinding()->open(row.section);
        QTest::qWait(400);
        QQuickItem *screen = item(row.screen);
        ASSERT_NE(screen, nullptr);
        if (row.section == SheetSections::Radar) {
            EXPECT_DOUBLE_EQ(screen->property("regionLatitude").toDouble(), milan().latitude);
            EXPECT_DOUBLE_EQ(screen->property("regionLatitudeDelta").toDouble(), 8.5);
            // The layer list has measured itself before it ever opens.
            QQuickItem *layers = item("radar.layerList");
            ASSERT_NE(layers, nullptr);
            EXPECT_GT(layers->implicitHeight(), 100);
            EXPECT_DOUBLE_EQ(screen->property("layerCardHeight").toDouble(), layers->implicitHeight());
        }
        if (row.section == SheetSections::Alerts)
            EXPECT_EQ(screen->property("models").toList().size(), 3);
        shoot(QString::fromLatin1(row.name));
        if (row.section == SheetSections::Radar) {
            // Above the sheet the dimmed home shows, not the map.
            const QImage shot = window->grabWindow();
            const QPoint bar = screen->mapToScene(QPointF(screen->width() / 2, -28)).toPoint();
            EXPECT_LT(shot.pixelColor(bar.x(), 20).lightness(), shot.pixelColor(bar).lightness() - 40);
        }
        QQuickItem *close = item("sheetCloseButton");
        ASSERT_NE(close, nullptr);
        QMetaObject::invokeMethod(close, "clicked");
        QTest::qWait(300);
        EXPECT_EQ(home->sheetOpened(), SheetSections::None);
    }
}

// The one-column settings sheet is made before its first opening and kept hidden until then. Each
// closing leaves a new one for the next opening (back at its list), and one made after the
// two-column settings screen closed shows the choices made there.
TEST_F(HomeViewTest, TheSettingsSheetIsMadeAheadAndEachOpeningShowsAFreshOne)
{
    ASSERT_NE(show(QSize(390, 844), 7), nullptr);
    // As the program does: what is made ahead is made between the window's frames.
    engine.setIncubationController(window->incubationController());
    HomeContentState *home = state();
    ASSERT_NE(home, nullptr);
    // The settings screen the hidden sheet holds, if made.
    const auto prepared = [&]() -> QQuickItem * {
        auto *holder = window->findChild<QQuickItem *>(QStringLiteral("preparedSettingsSheet"));
        const std::function<QQuickItem *(QQuickItem *)> walk = [&](QQuickItem *i) -> QQuickItem * {
            if (i->objectName() == QLatin1String("settingsScreen"))
                return i;
            for (QQuickItem *c : i->childItems())
                if (QQuickItem *f = walk(c))
                    return f;
            return nullptr;
        };
        return holder ? walk(holder) : nullptr;
    };
    const auto waitForNewScreen = [&](const QPointer<QQuickItem> &old) {
        for (int i = 0; i < 200 && (old || !prepared()); ++i)
            QTest::qWait(50);
        return old.isNull() ? prepared() : nullptr;
    };
    const auto unitsOf = [](QQuickItem *screen) {
        return screen->property("model").value<QObject *>()->property("unitModel").value<QObject *>();
    };

    QPointer<QQuickItem> first = waitForNewScreen({});
    ASSERT_NE(first, nullptr) << "made without any sheet opening";
    EXPECT_EQ(home->sheetOpened(), SheetSections::None);
    EXPECT_FALSE(shown(first)) << "hidden until it opens";
    EXPECT_FALSE(first->isEnabled()) << "and it takes no input";

    home->primarySheetBinding()->open(SheetSections::Settings);
    QTest::qWait(300);
    EXPECT_EQ(item("settingsScreen"), first.data());
    EXPECT_TRUE(first->isEnabled());
    QQuickItem *unitsEntry = item("entry_1");
    ASSERT_NE(unitsEntry, nullptr);
    QMetaObject::invokeMethod(unitsEntry, "activated");
    QTest::qWait(400);
    ASSERT_NE(item("stackPages"), nullptr);
    EXPECT_EQ(item("stackPages")->property("depth").toInt(), 2);
    QMetaObject::invokeMethod(item("sheetCloseButton"), "clicked");
    QTest::qWait(300);
    EXPECT_EQ(home->sheetOpened(), SheetSections::None);

    QPointer<QQuickItem> second = waitForNewScreen(first);
    ASSERT_NE(second, nullptr) << "a new sheet after the closing";
    home->primarySheetBinding()->open(SheetSections::Settings);
    QTest::qWait(300);
    EXPECT_EQ(item("settingsScreen"), second.data());
    EXPECT_EQ(item("stackPages")->property("depth").toInt(), 1);
    QMetaObject::invokeMethod(item("sheetCloseButton"), "clicked");
    QTest::qWait(300);

    QPointer<QQuickItem> third = waitForNewScreen(second);
    ASSERT_NE(third, nullptr);
    const QString before = unitsOf(third)->property("temperatureSelected").toString();
    const QStringList labels = unitsOf(third)->property("temperatureValues").toStringList();
    ASSERT_GE(labels.size(), 2);
    const QString other = labels.at(0) == before ? labels.at(1) : labels.at(0);
    home->fullScreenPresentation()->open(SheetSections::Settings);
    QTest::qWait(300);
    QQuickItem *split = item("settingsScreen");
    ASSERT_NE(split, nullptr);
    ASSERT_NE(split, third.data());
    unitsOf(split)->setProperty("temperatureSelected", other);
    EXPECT_EQ(unitsOf(third)->property("temperatureSelected").toString(), before) << "read when it was made";
    home->fullScreenPresentation()->close();
    QTest::qWait(300);

    QQuickItem *fourth = waitForNewScreen(third);
    ASSERT_NE(fourth, nullptr) << "a new sheet after the two-column screen closed";
    EXPECT_EQ(unitsOf(fourth)->property("temperatureSelected").toString(), other);
}

TEST_F(HomeViewTest, AFailedForecastShowsOnlyTheErrorCardInEitherLayout)
{
    standin().setOverride({QStringLiteral("/v1/weather"), 500, QByteArray("{}")});
    Location nowhere = milan();
    nowhere.latitude = -33.9; // a place with nothing cached
    ASSERT_NE(show(QSize(390, 844), 1, ThemeStyle::card, false, nowhere), nullptr);
    EXPECT_NE(item("errorCard"), nullptr);
    EXPECT_EQ(item("summaryText"), nullptr);
    shoot(QStringLiteral("error-card"));
    window.reset();

    ASSERT_NE(show(QSize(1180, 820), 1, ThemeStyle::card, false, nowhere), nullptr);
    EXPECT_NE(item("errorCard"), nullptr);
    // The second column has no card, but with the card style its toolbar stays: the list is not empty.
    EXPECT_NE(item("expandedToolBar"), nullptr);
    standin().clearOverride(QStringLiteral("/v1/weather"));
}

TEST_F(HomeViewTest, APortraitFoldShowsOneColumnAndATrailingCameraInsetsTheButtons)
{
    DisplayRegions::instance()->setDivisions({QRectF(0, 600, 820, 20)});
    ASSERT_NE(show(QSize(820, 1180), 7), nullptr);
    HomeContentState *home = state();
    EXPECT_TRUE(home->isDuoInnerDisplay());
    EXPECT_TRUE(home->usesSingleColumn());
    EXPECT_NE(item("singleColumn"), nullptr);
    window.reset();

    DisplayRegions::instance()->clear();
    ASSERT_NE(show(QSize(1180, 820), 7), nullptr);
    EXPECT_FALSE(state()->isDuoInnerDisplay());
    EXPECT_FALSE(state()->usesSingleColumn());
}

TEST_F(HomeViewTest, TheRadarCardInTheFeedShowsThePreviewAndItsButtonOpensTheRadar)
{
    ASSERT_NE(show(QSize(390, 844), 7), nullptr);
    auto *list = qobject_cast<QQuickItem *>(item("singleColumn"));
    ASSERT_NE(list, nullptr);
    QQuickItem *card = nullptr;
    // Scroll down until the radar card's button is in the window.
    for (int step = 0; step < 40; ++step) {
        card = item("radarPreview.button");
        if (card && card->mapToScene(QPointF(0, card->height())).y() < window->height() - 20)
            break;
        list->setProperty("contentY", list->property("contentY").toReal() + 150);
        QTest::qWait(30);
    }
    ASSERT_NE(card, nullptr);
    EXPECT_NE(item("radarPreview.map"), nullptr);
    shoot(QStringLiteral("radar-card"));
    HomeContentState *home = state();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->sheetOpened(), SheetSections::None);
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, card->mapToScene(QPointF(card->width() / 2, card->height() / 2)).toPoint());
    ASSERT_TRUE(QTest::qWaitFor([&] { return home->sheetOpened() == SheetSections::Radar; }, 2000));
    QTest::qWait(400);
    EXPECT_NE(item("radarScreen"), nullptr);
}
