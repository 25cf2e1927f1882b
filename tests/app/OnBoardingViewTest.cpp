// The root screens as a user sees them: the QML views loaded offscreen over real models.
#include "AppFakes.h"

#include "app/Cirranel.h"
#include "app/OnBoardingLocationFlow.h"
#include "app/OnBoardingModel.h"
#include "app/PrefetchedImages.h"

#include "TempGroupDir.h"
#include "preferences/UserDefaults.h"
#include "theme/Theme.h"

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

// Loads QML snippets into a real window and checks the items, models and theme behind them. The
// fixture wraps each snippet in a Window, passes in the theme and the location provider, and then
// finds items by their objectName. Tests drive the models directly or emit QML signals, and they
// run the event loop where layout, page loading or removal settles later. The theme, the engine
// and the temporary directory belong to one test, while the standard preferences are reached
// through a static accessor. The imports pull the statically linked QML plugins into the
// executable, without which the import statements in the snippets could not resolve.
Q_IMPORT_QML_PLUGIN(Cirranel_AppPlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_HomePlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_ThemesPlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_CorePlugin)

using State = OnBoardingLocationFlow::OnBoardingLocationPageStates;

namespace {

class ViewTest : public ::testing::Test
{
protected:
    // The QML modules live in the resources under this path, so the engine must know it before the
    // first component is built.
    void SetUp() override { engine.addImportPath(QStringLiteral("qrc:/qt/qml")); }

    /**
     * Builds a window of the given size holding @p body, with the theme and the provider handed in
     * as `win.theme` and `win.locationProvider`.
     */
    QQuickWindow *show(const QByteArray &body, LocationProvider *provider, int width = 430, int height = 900)
    {
        // The body is pasted in as children of the Window, so its ids, such as `win`, are in reach
        // of the snippet's bindings. A body may also declare properties, which then belong to the
        // window itself.
        const QByteArray qml = QByteArrayLiteral("import QtQuick\nimport Cirranel.Core\nimport Cirranel.App\n"
                                                 "Window {\n    id: win\n"
                                                 "    required property Theme theme\n"
                                                 "    required property LocationProvider locationProvider\n"
                                                 "    visible: true\n    width: ")
            + QByteArray::number(width) + "; height: " + QByteArray::number(height) + "\n" + body + "\n}\n";
        QQmlComponent component(&engine);
        component.setData(qml, QUrl(QStringLiteral("qrc:/test/View.qml")));
        // Required properties must have a value when the object is created, so both go in as
        // initial properties; setting them afterwards would make the creation fail. The provider
        // may be null for views that do not use it.
        QObject *object = component.createWithInitialProperties(
            {{QStringLiteral("theme"), QVariant::fromValue(theme.get())},
             {QStringLiteral("locationProvider"), QVariant::fromValue(provider)}});
        // A mistake in the snippet ends here with the QML error text in the test's output. Callers
        // assert on the returned pointer before they look for items.
        if (!object) {
            ADD_FAILURE() << component.errorString().toStdString();
            return nullptr;
        }
        // Replacing the window destroys the one from an earlier call, and with it the items a test
        // found there. Items must be looked up again after each show().
        window.reset(qobject_cast<QQuickWindow *>(object));
        if (window && !QTest::qWaitForWindowExposed(window.get()))
            ADD_FAILURE() << "the window was never shown";
        return window.get();
    }
    // Needs a window from show(). The result is null when no item has the name, which tests also
    // use to prove that a page is gone.
    QQuickItem *item(const char *name) const { return window->findChild<QQuickItem *>(QLatin1String(name)); }

    // The order of these members matters. The temporary directory comes first, so it is there
    // before the theme is made and outlives everything else; the window comes last, so it is
    // destroyed before the theme and the engine its items depend on.
    TempGroupDir group;
    QQmlEngine engine;
    std::unique_ptr<Theme> theme = CirranelApplication::makeTheme();
    std::unique_ptr<QQuickWindow> window;
};

} // namespace

TEST_F(ViewTest, TheSplashShowsTheIconHalfTheWindowWideAboveTheName)
{
    QQuickWindow *w = show(R"(
            SplashScreenView { objectName: "splash"; anchors.fill: parent; theme: win.theme; appIconName: "AppIcon_splash" }
        )",
                           nullptr, 400, 800);
    ASSERT_NE(w, nullptr);
    QQuickItem *splash = item("splash");
    ASSERT_NE(splash, nullptr);
    ASSERT_EQ(splash->width(), 400);
    QQuickItem *icon = nullptr;
    QQuickItem *name = nullptr;
    // The icon and the name carry no objectName, so they are told apart by type and by text among
    // the children of the splash's first child item.
    for (QQuickItem *child : splash->childItems().constFirst()->childItems()) {
        if (child->inherits("QQuickImage"))
            icon = child;
        else if (child->property("text").toString() == QLatin1String("Cirranel"))
            name = child;
    }
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(icon->width(), 200);
    EXPECT_EQ(icon->height(), 200);
    // Status 1 is Image.Ready; a missing file would give Image.Error, which is 3.
    EXPECT_EQ(icon->property("status").toInt(), 1) << "the splash image is bundled";
    // (100, 100) is the middle of the 200 by 200 icon, and it must land on 200, the middle of the
    // 400 wide window.
    const QPointF iconCentre = icon->mapToScene(QPointF(100, 100));
    EXPECT_NEAR(iconCentre.x(), 200, 0.5);
    // (0, 200) is the icon's lower left corner. The name must start at or below it, with half a
    // pixel allowed for rounding.
    EXPECT_GT(name->mapToScene(QPointF()).y(), icon->mapToScene(QPointF(0, 200)).y() - 0.5);
    EXPECT_EQ(splash->property("color").value<QColor>(), theme->colors().background);
}

TEST_F(ViewTest, APrefetchedSplashIconDrawsAsTheBundledFileAndIsUsedOnlyAtItsSize)
{
    const QByteArray splash = R"(
            SplashScreenView { objectName: "splash"; anchors.fill: parent; theme: win.theme; appIconName: "AppIcon_splash" }
        )";
    const int widths[] = {430, 390};
    // First as the bundled file, before anything is prefetched.
    QImage fromFile[2];
    for (int i = 0; i < 2; ++i) {
        ASSERT_NE(show(splash, nullptr, widths[i], 900), nullptr);
        fromFile[i] = window->grabWindow();
    }
    // Proves that the two reference pictures were drawn without the prefetched one; otherwise the
    // comparison below would show nothing.
    ASSERT_FALSE(PrefetchedImages::isPrefetched(QStringLiteral("AppIcon_splash")));

    // The engine takes ownership of the provider, so it is not deleted here.
    engine.addImageProvider(QLatin1String(PrefetchedImages::providerName), new PrefetchedImages);
    // 215 is half of the 430 wide window, so only the first row asks for exactly this size.
    PrefetchedImages::prefetch(QStringLiteral("AppIcon_splash"), QSize(215, 215));
    struct Row
    {
        int width;
        int hits; // answered from the prefetched picture
    };
    const Row rows[] = {{430, 1}, {390, 0}}; // icons of 215 and of 195 pixels
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(rows[i].width);
        // The hit counter runs on from window to window, so each row looks at the difference.
        const int before = PrefetchedImages::hits();
        ASSERT_NE(show(splash, nullptr, rows[i].width, 900), nullptr);
        QQuickItem *icon = item("splash")->childItems().constFirst()->childItems().constFirst();
        // The source is the provider's URL at both widths. At 390 the icon is 195 wide and the
        // prefetched picture does not fit, yet the image still loads, just without a hit.
        EXPECT_TRUE(icon->property("source").toUrl().toString().startsWith(QLatin1String("image://cirranel-prefetched/")));
        EXPECT_EQ(icon->property("status").toInt(), 1);
        EXPECT_EQ(PrefetchedImages::hits() - before, rows[i].hits);
        EXPECT_EQ(window->grabWindow(), fromFile[i]) << "the same pixels as the bundled file";
    }
}

TEST_F(ViewTest, TheLocationPageShowsWhatEachStateOffers)
{
    TestProvider places(LocationAuthorizationStatus::NotDetermined);
    // The alias lets the test reach the model through the window, since the page only receives it
    // from outside.
    QQuickWindow *w = show(R"(
            property alias model: flowModel
            OnBoardingModel { id: flowModel; currentPageIndex: 1 }
            OnBoardingLocationPage {
                objectName: "page"; anchors.fill: parent
                theme: win.theme; locationProvider: win.locationProvider; model: flowModel
            }
        )",
                           places.provider.get());
    ASSERT_NE(w, nullptr);
    auto *flow = item("page")->property("flow").value<OnBoardingLocationFlow *>();
    ASSERT_NE(flow, nullptr);
    auto *flowModel = w->property("model").value<OnBoardingModel *>();
    EXPECT_EQ(flowModel->totalSteps(), 3);

    QQuickItem *orText = item("orText");
    QQuickItem *searchBar = item("searchBar");
    QQuickItem *button = item("automaticButton");
    QQuickItem *description = item("cardDescription");
    ASSERT_TRUE(orText && searchBar && button && description);
    EXPECT_TRUE(orText->isVisible());
    EXPECT_TRUE(searchBar->isVisible());
    EXPECT_EQ(searchBar->x(), 40);
    EXPECT_EQ(item("cardTitle")->property("text").toString(), qtTrId("on_boarding_location_initial_title"));

    // Focus leaves the search bar alone on the card: the other entries hide, and its left margin
    // shrinks from 40 to 20.
    flow->setSearchFocused(true);
    EXPECT_FALSE(orText->isVisible());
    // The layout settles at the next polish.
    EXPECT_TRUE(QTest::qWaitFor([&] { return searchBar->x() == 20; }, 2000)) << searchBar->x();
    EXPECT_FALSE(description->isVisible());
    EXPECT_FALSE(button->isVisible());

    // Focus is given up first, so that what is visible next depends on the page state alone. The
    // Permission state keeps the search bar, and continuing from it takes the bar away but leaves
    // the button.
    flow->setSearchFocused(false);
    flow->tapAutomatic();
    ASSERT_EQ(flow->pageState(), State::Permission);
    EXPECT_TRUE(searchBar->isVisible());
    flow->tapContinue();
    EXPECT_FALSE(searchBar->isVisible());
    EXPECT_FALSE(orText->isVisible());
    EXPECT_TRUE(button->isVisible());
}

TEST_F(ViewTest, TheFeaturePageShowsTheWelcomeAndLeadsOnToTheLocationPage)
{
    TestProvider places(LocationAuthorizationStatus::AuthorizedWhenInUse);
    QQuickWindow *w = show(R"(
            OnBoardingView { objectName: "onBoarding"; anchors.fill: parent; theme: win.theme; locationProvider: win.locationProvider }
        )",
                           places.provider.get());
    ASSERT_NE(w, nullptr);
    auto *model = item("onBoarding")->property("model").value<OnBoardingModel *>();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->currentStepIndex(), 0);
    EXPECT_EQ(model->totalSteps(), 4);
    QQuickItem *title = item("featureTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->property("text").toString(), qtTrId("on_boarding_features_welcome_title"));
    EXPECT_EQ(item("featurePage")->width(), 430); // a compact width: the column fills the window
    // Each page hands its own clip to its player.
    const auto clipOf = [&](const char *player) {
        QQuickItem *view = item(player);
        return view ? view->property("url").toUrl() : QUrl();
    };
    EXPECT_TRUE(clipOf("featureVideo").path().endsWith(QLatin1String("/Raw/onboarding_video.mp4")))
        << clipOf("featureVideo").toString().toStdString();

    model->nextPage();
    QSignalSpy loaded(model, &OnBoardingModel::totalStepsChanged);
    // The count goes from 4 to 3 once the location page is reached. It is checked before waiting
    // because the spy was made after nextPage() and would miss a signal that had already been
    // sent.
    ASSERT_TRUE(model->totalSteps() == 3 || loaded.wait(2000));
    EXPECT_NE(item("locationPage"), nullptr);
    EXPECT_TRUE(clipOf("locationVideo").path().endsWith(QLatin1String("/Raw/onboarding_location_video.mp4")))
        << clipOf("locationVideo").toString().toStdString();
    // The feature page goes as soon as the location page has replaced it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return item("featurePage") == nullptr; }, 2000));
}

TEST_F(ViewTest, TheRootContentTellsTheThemeTheDeviceSchemeOnlyOnceHomeIsShown)
{
    TestProvider places(LocationAuthorizationStatus::AuthorizedWhenInUse);
    QQuickWindow *w = show(R"(
            AppContent {
                objectName: "content"; anchors.fill: parent
                theme: win.theme; locationProvider: win.locationProvider
                systemColorScheme: ThemeChoices.ColorScheme.dark
            }
        )",
                           places.provider.get());
    ASSERT_NE(w, nullptr);
    QQuickItem *content = item("content");
    ASSERT_NE(content, nullptr);
    // The splash reads the flag after its first frame: a fresh start goes to onboarding.
    ASSERT_TRUE(QTest::qWaitFor([&] { return item("onBoarding") != nullptr; }, 5000));
    EXPECT_EQ(item("splashScreen"), nullptr);
    EXPECT_EQ(theme->currentSystemColorScheme(), ColorScheme::light); // not told during onboarding

    // Emits the view's signal by name, as if the user had finished the last page.
    QMetaObject::invokeMethod(item("onBoarding"), "completed");
    ASSERT_TRUE(QTest::qWaitFor([&] { return item("home") != nullptr; }, 2000));
    EXPECT_EQ(theme->currentSystemColorScheme(), ColorScheme::dark);
    EXPECT_EQ(UserDefaults::standard().boolean(QStringLiteral("isIntroAlreadyShowed")), std::optional<bool>(true));

    // With Home shown, a change of the device scheme reaches the theme within the call, with no
    // turn of the event loop.
    content->setProperty("systemColorScheme", int(ColorScheme::light));
    EXPECT_EQ(theme->currentSystemColorScheme(), ColorScheme::light);
    // A forced mode wins over the device.
    theme->setColorMode(ThemeColorMode::dark);
    EXPECT_EQ(theme->currentSystemColorScheme(), ColorScheme::dark);
    // Both settings are put back. A flag left in the standard preferences would make a later start
    // skip onboarding.
    theme->setColorMode(ThemeColorMode::system);
    UserDefaults::standard().remove(QStringLiteral("isIntroAlreadyShowed"));
}
