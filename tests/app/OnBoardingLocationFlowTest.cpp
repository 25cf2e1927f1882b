// The onboarding location page's state machine against a real provider over platform fakes.
#include "AppFakes.h"

#include "app/OnBoardingLocationFlow.h"
#include "app/OnBoardingModel.h"

#include "TempGroupDir.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <limits>

using State = OnBoardingLocationFlow::OnBoardingLocationPageStates;
using namespace LocationAuthorizationStatus;

namespace {

class OnBoardingLocationFlowTest : public ::testing::Test
{
protected:
    // Builds a new provider and flow for the given status and shows the page. A test may call it
    // repeatedly; the model, the delays and the scheduled work are then carried over, not reset.
    void make(Status status)
    {
        places = std::make_unique<TestProvider>(status);
        flow = std::make_unique<OnBoardingLocationFlow>();
        // Delayed work is kept in a list and not put on a timer, so a test can check the delay and
        // look at the state before and after the work runs.
        flow->setScheduler([this](int delayMs, QObject *, std::function<void()> work) {
            delays.append(delayMs);
            scheduled.push_back(std::move(work));
        });
        // Page 1 and step 3 are set so that appear() has something to reset: a step of 0
        // afterwards can't be just a leftover default.
        model.setCurrentPageIndex(1);
        model.setCurrentStepIndex(3);
        flow->setOnBoardingModel(&model);
        flow->setLocationProvider(provider());
        flow->appear();
    }
    LocationProvider *provider() const { return places->provider.get(); }
    void runScheduled()
    {
        // The list is moved out before anything runs, so work that schedules more work doesn't
        // change the vector being walked. The new entries wait for the next call.
        auto work = std::move(scheduled);
        scheduled.clear();
        for (auto &w : work)
            w();
    }

    TempGroupDir group;
    OnBoardingModel model;
    // Declared before flow and so destroyed after it: the flow never outlives the provider it was
    // given when the fixture is torn down.
    std::unique_ptr<TestProvider> places;
    std::unique_ptr<OnBoardingLocationFlow> flow;
    QList<int> delays;
    std::vector<std::function<void()>> scheduled;
};

} // namespace

TEST_F(OnBoardingLocationFlowTest, StartsAtTheInitialStateWithStepZeroOfThree)
{
    make(AuthorizedWhenInUse);
    EXPECT_EQ(flow->pageState(), State::Initial);
    EXPECT_EQ(model.currentStepIndex(), 0);
    EXPECT_EQ(model.totalSteps(), 3);
    EXPECT_FALSE(flow->isKeyboardShown());
    EXPECT_TRUE(provider()->forceUpdateLocation());
    EXPECT_EQ(flow->playUntil(), 2.0);
    EXPECT_EQ(flow->cardTitle(), qtTrId("on_boarding_location_initial_title"));
}

TEST_F(OnBoardingLocationFlowTest, AutomaticFollowsTheAuthorisationStatus)
{
    struct Row
    {
        Status status;
        State expected;
        int fixRequests;
        bool error;
    };
    // Permission already given leads straight to a search with one position request. An open
    // question shows the permission page and asks for no position yet; a refusal or restriction
    // opens the alert.
    const Row rows[] = {
        {AuthorizedWhenInUse, State::Searching, 1, false},
        {AuthorizedAlways, State::Searching, 1, false},
        {NotDetermined, State::Permission, 0, false},
        {Denied, State::Error, 0, true},
        {Restricted, State::Error, 0, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(int(row.status));
        make(row.status);
        flow->tapAutomatic();
        EXPECT_EQ(flow->pageState(), row.expected);
        EXPECT_EQ(places->source->requests, row.fixRequests);
        EXPECT_EQ(flow->alertShown(), row.error);
        if (row.error) {
            EXPECT_EQ(flow->alertMessage(), qtTrId("location_access_unavailable"));
        }
    }
}

TEST_F(OnBoardingLocationFlowTest, PermissionThenContinueAsksOnceAndSearchesWhenAllowed)
{
    make(NotDetermined);
    flow->tapAutomatic();
    ASSERT_EQ(flow->pageState(), State::Permission);
    EXPECT_EQ(flow->cardTitle(), qtTrId("on_boarding_location_permission_title"));
    flow->tapContinue();
    // The page turns to searching as soon as Continue is tapped, before the permission question
    // has been answered.
    EXPECT_EQ(flow->pageState(), State::Searching);
    EXPECT_EQ(places->authorization->requests, 1);
    EXPECT_EQ(model.currentStepIndex(), 1);
    places->authorization->answer(AuthorizedWhenInUse);
    // The position is requested only once the answer allows it.
    EXPECT_EQ(places->source->requests, 1);
}

TEST_F(OnBoardingLocationFlowTest, AuthorisationGrantedElsewhereWhilePermissionShownStartsSearching)
{
    make(NotDetermined);
    flow->tapAutomatic();
    // tapContinue() is never called here, so the change of status must move the page on by itself.
    places->authorization->answer(AuthorizedAlways);
    EXPECT_EQ(flow->pageState(), State::Searching);
}

TEST_F(OnBoardingLocationFlowTest, AFoundPositionLeadsToLocationFoundOneSecondLaterAndDoneCompletes)
{
    make(AuthorizedWhenInUse);
    QSignalSpy completion(&model, &OnBoardingModel::completionRequested);
    flow->tapAutomatic();
    const int revision = provider()->locationRevision();
    places->source->deliver(52.52, 13.405);
    QSignalSpy revisions(provider(), &LocationProvider::locationRevisionChanged);
    // The revision may rise during deliver(), before the spy exists, or later through the event
    // loop. The first half of the condition covers the one case, and the wait the other.
    ASSERT_TRUE(provider()->locationRevision() > revision || revisions.wait(2000));
    // The switch is only scheduled at this point, 1000 ms ahead, so the page still says searching
    // until the work is run.
    ASSERT_EQ(delays, QList<int>{1000});
    EXPECT_EQ(flow->pageState(), State::Searching);
    runScheduled();
    EXPECT_EQ(flow->pageState(), State::LocationFound);
    EXPECT_FALSE(provider()->forceUpdateLocation());
    EXPECT_EQ(flow->cardTitle(), "Testville");
    EXPECT_EQ(flow->cardDescription(), qtTrId("on_boarding_location_found_subtitle"));
    // The largest double lies beyond any time in the video, so playback has no stopping point in
    // this state.
    EXPECT_EQ(flow->playUntil(), std::numeric_limits<double>::max());
    EXPECT_EQ(model.currentStepIndex(), 2);

    flow->tapDone();
    EXPECT_EQ(flow->pageState(), State::Done);
    // Done moves the model from page 1 to page 2, and that change is what asks for completion. The
    // step stays at 2.
    EXPECT_EQ(model.currentPageIndex(), 2);
    EXPECT_EQ(completion.count(), 1);
    EXPECT_EQ(model.currentStepIndex(), 2);
}

TEST_F(OnBoardingLocationFlowTest, EveryRevisionSchedulesItsOwnSwitchAndAPlaceWithoutTitleShowsDashes)
{
    make(AuthorizedWhenInUse);
    Location untitled{Location::notStoredId, 10.0, 20.0, std::nullopt, std::nullopt};
    provider()->setManualLocation(untitled);
    provider()->setManualLocation(Location{Location::notStoredId, 11.0, 21.0, std::nullopt, std::nullopt});
    // Two places give two scheduled switches, not one merged switch. Running both must still end
    // at LocationFound, so the second has to be harmless once the first has run.
    EXPECT_EQ(delays.size(), 2);
    runScheduled();
    EXPECT_EQ(flow->pageState(), State::LocationFound);
    EXPECT_EQ(flow->cardTitle(), "---");
}

TEST_F(OnBoardingLocationFlowTest, FocusEntersManualAndLeavingItClearsTheText)
{
    make(AuthorizedWhenInUse);
    flow->setSearchFocused(true);
    EXPECT_EQ(flow->pageState(), State::Manual);
    EXPECT_TRUE(flow->isKeyboardShown());
    EXPECT_EQ(flow->playUntil(), 5.0);
    EXPECT_EQ(model.currentStepIndex(), 1);
    // Some text has to be there first, or the check that leaving the field clears it would pass
    // without proving anything.
    flow->autoCompletionModel()->setSearchQuery(QStringLiteral("Ber"));
    flow->setSearchFocused(false);
    EXPECT_EQ(flow->pageState(), State::Initial);
    EXPECT_TRUE(flow->autoCompletionModel()->searchQuery().isEmpty());
    EXPECT_FALSE(flow->isKeyboardShown());
    EXPECT_EQ(model.currentStepIndex(), 0);
}

TEST_F(OnBoardingLocationFlowTest, ChoosingASuggestionSearchesAndAFailedOneOpensTheAlert)
{
    for (bool resolvable : {true, false}) {
        SCOPED_TRACE(resolvable);
        make(AuthorizedWhenInUse);
        places->places->resolvable = resolvable;
        // Kept so the failed round can show that the provider's place was left as it was.
        const std::optional<Location> before = provider()->currentLocation();
        flow->setSearchFocused(true);
        LocationAutoCompletionModel *completion = flow->autoCompletionModel();
        QSignalSpy listed(completion, &LocationAutoCompletionModel::countChanged);
        completion->setSearchQuery(QStringLiteral("Berlin"));
        // Suggestions may be there at once or arrive later, and selecting index 0 needs at least
        // one.
        ASSERT_TRUE(completion->count() > 0 || listed.wait(5000));
        QSignalSpy released(flow.get(), &OnBoardingLocationFlow::searchFocusReleased);
        QList<State> seen;
        // Every state is recorded as it changes. Losing the focus normally leads back to Initial,
        // and a short pass through it wouldn't show in the final state.
        QObject::connect(flow.get(), &OnBoardingLocationFlow::pageStateChanged, flow.get(),
                         [&] { seen.append(flow->pageState()); });

        flow->selectSuggestion(0);
        // The tap goes to searching, not initial, though the field loses the focus.
        ASSERT_FALSE(seen.isEmpty());
        EXPECT_EQ(seen.first(), State::Searching);
        EXPECT_FALSE(seen.contains(State::Initial));
        EXPECT_EQ(released.count(), 1);
        EXPECT_TRUE(completion->searchQuery().isEmpty());

        if (resolvable) {
            QSignalSpy revisions(provider(), &LocationProvider::locationRevisionChanged);
            ASSERT_TRUE(!delays.isEmpty() || revisions.wait(2000));
            runScheduled();
            EXPECT_EQ(flow->pageState(), State::LocationFound);
        } else {
            QSignalSpy states(flow.get(), &OnBoardingLocationFlow::pageStateChanged);
            // The failure may already have been reported before this spy was made, so the state is
            // checked before waiting for a change.
            ASSERT_TRUE(flow->pageState() == State::Error || states.wait(2000));
            EXPECT_EQ(flow->alertMessage(), qtTrId("location_selection_failed"));
            EXPECT_EQ(provider()->currentLocation(), before);
        }
    }
}

TEST_F(OnBoardingLocationFlowTest, ProviderErrorsOpenTheAlertAndEitherButtonClearsIt)
{
    // Opening the settings must reset the page just as dismissing does: back to Initial with the
    // alert closed.
    for (bool settingsButton : {false, true}) {
        SCOPED_TRACE(settingsButton);
        make(Denied);
        flow->tapAutomatic();
        ASSERT_EQ(flow->pageState(), State::Error);
        EXPECT_EQ(flow->playUntil(), 5.0);
        if (settingsButton)
            flow->openSettings();
        else
            flow->dismissAlert();
        EXPECT_EQ(flow->pageState(), State::Initial);
        EXPECT_FALSE(flow->alertShown());
        // The same error can be reported again.
        flow->tapAutomatic();
        EXPECT_EQ(flow->pageState(), State::Error);
    }
}

TEST(OnBoardingLocationFlowText, AutomaticIsLoweredThenCapitalisedWordByWord)
{
    // Lowering comes first for a reason: raising only the first letter of "USE" would leave it
    // "USE", while "use" becomes "Use".
    EXPECT_EQ(OnBoardingLocationFlow::capitalizedWords(QStringLiteral("USE MY LOCATION")), "Use My Location");
    EXPECT_EQ(OnBoardingLocationFlow::capitalizedWords(QStringLiteral("automatic")), "Automatic");
    EXPECT_EQ(OnBoardingLocationFlow::capitalizedWords(QString()), "");
}
