// The root content's screen choice and the onboarding flow's page rules.
#include "app/AppContentModel.h"
#include "app/OnBoardingModel.h"
#include "preferences/UserDefaults.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>

using Screen = AppContentModel::ApplicationContents;

// Each row gets a defaults file of its own, so a flag stored for one row can't decide the next.
// The model stays on the splash until chooseStartScreen() is called, which is why the content is
// checked both before and after that call.
TEST(AppContent, TheSplashGoesToOnboardingOrHomeByTheFlag)
{
    QTemporaryDir dir;
    struct Row
    {
        const char *name;
        std::function<void(UserDefaults &)> store;
        Screen expected;
    };
    // Only a stored boolean true leads to Home. The text "yes" is not converted: it counts like a
    // missing flag, so onboarding is shown.
    const Row rows[] = {
        {"first start", [](UserDefaults &) {}, Screen::OnBoarding},
        {"flag stored false", [](UserDefaults &d) { d.set(false, QStringLiteral("isIntroAlreadyShowed")); }, Screen::OnBoarding},
        {"flag stored as a text", [](UserDefaults &d) { d.set(QStringLiteral("yes"), QStringLiteral("isIntroAlreadyShowed")); }, Screen::OnBoarding},
        {"flag stored true", [](UserDefaults &d) { d.set(true, QStringLiteral("isIntroAlreadyShowed")); }, Screen::Home},
    };
    int index = 0;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        UserDefaults defaults(dir.filePath(QStringLiteral("defaults-%1.json").arg(index++)));
        row.store(defaults);
        AppContentModel content(&defaults);
        EXPECT_EQ(content.content(), Screen::SplashScreen);
        content.chooseStartScreen();
        EXPECT_EQ(content.content(), row.expected);
    }
}

TEST(AppContent, CompletingOnboardingStoresTheFlagAndStaysHome)
{
    QTemporaryDir dir;
    UserDefaults defaults(dir.filePath(QStringLiteral("defaults.json")));
    AppContentModel content(&defaults);
    content.chooseStartScreen();
    ASSERT_EQ(content.content(), Screen::OnBoarding);
    // The spy starts after the first choice, so the change from splash to onboarding isn't
    // counted. The single change expected below is the one from onboarding to home.
    QSignalSpy changes(&content, &AppContentModel::contentChanged);

    content.completeOnboarding();
    EXPECT_EQ(content.content(), Screen::Home);
    // The optional tells a missing flag from a stored false; either one would fail this
    // comparison.
    EXPECT_EQ(defaults.boolean(QStringLiteral("isIntroAlreadyShowed")), std::optional<bool>(true));
    content.completeOnboarding(); // a second call before the switch settles
    content.chooseStartScreen();  // never back to the splash's choice
    EXPECT_EQ(content.content(), Screen::Home);
    EXPECT_EQ(changes.count(), 1);

    // A second model over the same defaults shares no state with the first, so its Home can come
    // only from the stored flag.
    AppContentModel nextRun(&defaults);
    nextRun.chooseStartScreen();
    EXPECT_EQ(nextRun.content(), Screen::Home);
}

TEST(OnBoardingFlow, CompletionIsRequestedOnEveryChangeToTwoOrMore)
{
    OnBoardingModel model;
    QSignalSpy completion(&model, &OnBoardingModel::completionRequested);
    model.setCurrentPageIndex(0);
    model.nextPage();
    // The page index is 1 here, still below the two that asks for completion.
    EXPECT_EQ(completion.count(), 0);
    model.nextPage();
    EXPECT_EQ(completion.count(), 1);
    model.setCurrentPageIndex(2); // unchanged
    EXPECT_EQ(completion.count(), 1);
    // Going on from page 2 changes the index again and so asks again. Whoever handles the request
    // must bear repeats, as completeOnboarding() does in the test above.
    model.nextPage();
    EXPECT_EQ(completion.count(), 2);
    EXPECT_EQ(model.totalSteps(), 2);
}

TEST(OnBoardingFlow, ColumnWidthFraction)
{
    struct Row
    {
        OnBoardingModel::SizeClass sizeClass;
        double width, height, fraction;
    };
    // Compact takes the full width whichever way the screen is turned. The other two classes take
    // half only when the width is greater than the height, so the square 800x800 counts with the
    // upright screens and gets 0.75.
    const Row rows[] = {
        {OnBoardingModel::Compact, 390, 844, 1.0},   {OnBoardingModel::Compact, 844, 390, 1.0},
        {OnBoardingModel::Regular, 1024, 768, 0.5},  {OnBoardingModel::Regular, 768, 1024, 0.75},
        {OnBoardingModel::Regular, 800, 800, 0.75},  {OnBoardingModel::NoSizeClass, 1024, 768, 0.5},
        {OnBoardingModel::NoSizeClass, 768, 1024, 0.75},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(QStringLiteral("%1 %2x%3").arg(int(row.sizeClass)).arg(row.width).arg(row.height).toStdString());
        // Exact comparison of doubles works here because 0.5, 0.75 and 1.0 all have an exact
        // binary form.
        EXPECT_EQ(OnBoardingModel::columnWidthFraction(row.sizeClass, row.width, row.height), row.fraction);
    }
    EXPECT_EQ(1024 * OnBoardingModel::columnWidthFraction(OnBoardingModel::Regular, 1024, 768), 512);
    EXPECT_EQ(768 * OnBoardingModel::columnWidthFraction(OnBoardingModel::Regular, 768, 1024), 576);
}

TEST(OnBoardingFlow, FeaturePresentationsEndAlongTheOneVideo)
{
    const QList<VideoPresentationModel> presentations = OnBoardingModel::videoPresentations(4);
    // This has to stop the test on a wrong size, since the loop below reads indexes 0 to 3.
    ASSERT_EQ(presentations.size(), 4);
    const double ends[] = {2.4, 7.4, 10.4, 19.0};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(presentations[i].toMinuteVideo, ends[i]);
    EXPECT_EQ(presentations[0].title, qtTrId("on_boarding_features_welcome_title"));
    // The 4 passed to videoPresentations() comes back as the number filled into the third title.
    EXPECT_EQ(presentations[2].title, qtTrId("providers_features_subscription_title").arg(QStringLiteral("4")));
}
