/*
 * Moves the location page from one state to the next and derives the step, keyboard flag and card
 * from the new state. User actions, provider signals and property writes all meet in setPageState,
 * which drops repeats and hands a real change to applyState. Requests to the provider return
 * nothing here: a place comes back as a revision signal that leads to LocationFound after a delay,
 * a failure as an error text that leads to Error. The provider and the model are held by QPointer
 * and tested before use, so either may be unset or destroyed while the page lives.
 */
#include "app/OnBoardingLocationFlow.h"

#include "app/OnBoardingModel.h"
#include "location/LocationAutoCompletionModel.h"
#include "location/LocationProvider.h"
#include "platform/LocationAuthorization.h"
#include "platform/SearchCompletion.h"

#include <QCoreApplication>
#include <QTimer>

#include <QCoro/QCoroTask>

#include <limits>

OnBoardingLocationFlow::OnBoardingLocationFlow(QObject *parent)
    : QObject(parent)
    , m_completion(new LocationAutoCompletionModel(this))
    , m_scheduler([](int delayMs, QObject *context, std::function<void()> work) {
        // The context ties the timer to that object: if it is destroyed first, the work is
        // dropped, which lets callers capture this in it.
        QTimer::singleShot(delayMs, context, std::move(work));
    })
    , m_cardTitle(qtTrId("on_boarding_location_initial_title"))
    , m_cardDescription(qtTrId("on_boarding_location_initial_subtitle"))
{
}

OnBoardingLocationFlow::~OnBoardingLocationFlow() = default;

void OnBoardingLocationFlow::setLocationProvider(LocationProvider *provider)
{
    if (m_provider == provider)
        return;
    // Cuts only the links from the old provider to this object, so its late signals can't move the
    // page.
    if (m_provider)
        disconnect(m_provider, nullptr, this, nullptr);
    m_provider = provider;
    if (provider) {
        connect(provider, &LocationProvider::locationRevisionChanged, this, &OnBoardingLocationFlow::onRevisionChanged);
        connect(provider, &LocationProvider::locationErrorChanged, this, &OnBoardingLocationFlow::onErrorChanged);
        connect(provider, &LocationProvider::authorizationStatusChanged, this,
                &OnBoardingLocationFlow::onAuthorizationChanged);
    }
    emit locationProviderChanged();
    // The alert properties are read straight from the provider, so a new provider may change both
    // even though no error signal fired.
    emit alertChanged();
}

void OnBoardingLocationFlow::setOnBoardingModel(OnBoardingModel *model)
{
    if (m_model == model)
        return;
    m_model = model;
    emit onBoardingModelChanged();
}

void OnBoardingLocationFlow::setScheduler(Scheduler scheduler)
{
    // The function must be callable, as onRevisionChanged runs it without a check. Work already
    // handed to the previous scheduler is unaffected.
    m_scheduler = std::move(scheduler);
}

bool OnBoardingLocationFlow::alertShown() const
{
    return m_provider && !m_provider->locationError().isEmpty();
}

QString OnBoardingLocationFlow::alertMessage() const
{
    return m_provider ? m_provider->locationError() : QString();
}

// Sets the step and play time by hand because setPageState ignores an unchanged state: on a fresh
// page already in Initial it would do nothing. The forced updates switched on here stay on until a
// found place switches them off in onRevisionChanged.
void OnBoardingLocationFlow::appear()
{
    if (m_provider)
        m_provider->setForceUpdateLocation(true);
    if (m_model) {
        m_model->setCurrentStepIndex(0);
        m_model->setTotalSteps(3);
    }
    setKeyboardShown(false);
    setPlayUntil(playUntilFor(m_pageState));
}

void OnBoardingLocationFlow::setPageState(OnBoardingLocationPageStates state)
{
    // Dropping repeats also protects the flow's progress: a second Done in a row must not call
    // nextPage again.
    if (m_pageState == state)
        return;
    m_pageState = state;
    emit pageStateChanged();
    applyState(state);
}

void OnBoardingLocationFlow::applyState(OnBoardingLocationPageStates state)
{
    if (m_model) {
        switch (state) {
        case Initial:
            m_model->setCurrentStepIndex(0);
            break;
        case Manual:
        case Searching:
            m_model->setCurrentStepIndex(1);
            break;
        case LocationFound:
            m_model->setCurrentStepIndex(2);
            break;
        case Done:
            // Done hands over to the model instead of setting a step: from page 1 this gives page
            // 2, which makes the model ask for completion.
            m_model->nextPage();
            break;
        case Permission:
        case Error:
            // Permission and Error are detours, so the progress stays at the step it had before.
            break;
        }
    }
    setKeyboardShown(state == Manual);
    updateCard(state);
}

double OnBoardingLocationFlow::playUntilFor(OnBoardingLocationPageStates state)
{
    switch (state) {
    case Initial:
    case Permission:
        return 2.0;
    case Manual:
    case Error:
    case Searching:
        return 5.0;
    case LocationFound:
    case Done:
        // No playback position reaches this value, so the video is not stopped by it.
        return std::numeric_limits<double>::max();
    }
    return 2.0;
}

// Lowers everything first, then raises the first character after a space or hyphen: "SAINT-DENIS
// nord" becomes "Saint-Denis Nord". Any other character ends the word start, so "3RD" gives "3rd".
QString OnBoardingLocationFlow::capitalizedWords(const QString &text)
{
    QString result = text.toLower();
    bool wordStart = true;
    for (QChar &c : result) {
        if (c.isSpace() || c == QLatin1Char('-')) {
            wordStart = true;
        } else if (wordStart) {
            c = c.toUpper();
            wordStart = false;
        }
    }
    return result;
}

void OnBoardingLocationFlow::updateCard(OnBoardingLocationPageStates state)
{
    setPlayUntil(playUntilFor(state));
    switch (state) {
    case Initial:
        setCardTitle(qtTrId("on_boarding_location_initial_title"));
        setCardDescription(qtTrId("on_boarding_location_initial_subtitle"));
        break;
    case Permission:
        setCardTitle(qtTrId("on_boarding_location_permission_title"));
        setCardDescription(qtTrId("on_boarding_location_permission_subtitle"));
        break;
    case Manual:
        // Only the title changes here; the description of the previous state stays.
        setCardTitle(qtTrId("on_boarding_location_manual_title"));
        break;
    case Searching:
        setCardTitle(qtTrId("on_boarding_location_searching_title"));
        setCardDescription(qtTrId("on_boarding_location_searching_subtitle"));
        break;
    case LocationFound: {
        // The place is read when the state is entered, and a missing place or title shows dashes.
        std::optional<Location> current = m_provider ? m_provider->currentLocation() : std::nullopt;
        setCardTitle(current && current->title ? *current->title : QStringLiteral("---"));
        setCardDescription(qtTrId("on_boarding_location_found_subtitle"));
        break;
    }
    case Error:
    case Done:
        break;
    }
}

void OnBoardingLocationFlow::tapAutomatic()
{
    if (!m_provider)
        return;
    using namespace LocationAuthorizationStatus;
    const Status status = m_provider->authorizationStatus();
    if (isAuthorized(status)) {
        m_provider->requestLocation();
        setPageState(Searching);
    } else if (status == NotDetermined) {
        // No request is made yet: the permission card comes first, and tapContinue sends the
        // request.
        setPageState(Permission);
    } else {
        // Restricted or denied: the provider answers with its error text, which opens the alert.
        m_provider->requestLocation();
    }
}

void OnBoardingLocationFlow::tapContinue()
{
    // The state changes before the request, so an error reported during the call ends in Error and
    // is not overwritten by Searching.
    setPageState(Searching);
    if (m_provider)
        m_provider->requestLocation();
}

void OnBoardingLocationFlow::tapDone()
{
    setPageState(Done);
}

void OnBoardingLocationFlow::setSearchFocused(bool focused)
{
    if (m_searchFocused == focused)
        return;
    m_searchFocused = focused;
    if (focused) {
        setPageState(Manual);
        return;
    }
    m_completion->setSearchQuery(QString());
    // Only an abandoned search goes back to Initial. When a suggestion was chosen the state is
    // already Searching and must survive the loss of focus.
    if (m_pageState == Manual)
        setPageState(Initial);
}

void OnBoardingLocationFlow::selectSuggestion(int row)
{
    const QList<SearchCompletion> results = m_completion->results();
    if (row < 0 || row >= results.size())
        return;
    // Copied before the query is cleared below, since the row refers to the current result list.
    const SearchCompletion completion = results.at(row);
    // Must precede setSearchFocused(false), which would otherwise find Manual and fall back to
    // Initial. When the view then drops its focus and reports it, the flag is already false and
    // nothing more happens.
    setPageState(Searching);
    setSearchFocused(false);
    emit searchFocusReleased();
    resolveSuggestion(completion);
}

void OnBoardingLocationFlow::resolveSuggestion(SearchCompletion completion)
{
    QPointer<OnBoardingLocationFlow> self(this);
    QPointer<LocationProvider> provider(m_provider);
    if (!provider)
        return;
    // The lambda captures nothing and takes its data as parameters, because a coroutine copies
    // parameters into its frame while captures would die with the lambda object. Both pointers are
    // tested again after the wait, as either object may be gone by then.
    auto task = [](QPointer<OnBoardingLocationFlow> self, QPointer<LocationProvider> provider,
                   SearchCompletion completion) -> QCoro::Task<void> {
        bool failed = false;
        try {
            // A named local: GCC 12 destroys a temporary task inside co_await twice.
            auto selection = provider->selectSearchCompletion(completion);
            co_await selection;
        } catch (...) {
            failed = true;
        }
        // On success the provider has made the place current and raised its revision.
        if (!failed || !self || !provider)
            co_return;
        provider->setLocationError(qtTrId("location_selection_failed"));
        // Usually a repeat of what onErrorChanged has done, but it also holds if the flow no
        // longer listens to this provider.
        self->setPageState(Error);
    };
    task(self, provider, std::move(completion));
}

void OnBoardingLocationFlow::dismissAlert()
{
    setPageState(Initial);
    clearError();
}

void OnBoardingLocationFlow::openSettings()
{
    setPageState(Initial);
    clearError();
}

void OnBoardingLocationFlow::clearError()
{
    if (m_provider)
        m_provider->setLocationError(QString());
}

void OnBoardingLocationFlow::onRevisionChanged()
{
    if (!m_provider || !m_provider->currentLocation())
        return;
    // Every revision schedules its own switch; none is cancelled, and each runs whatever the state.
    QPointer<LocationProvider> provider(m_provider);
    // Captures the provider that raised the revision, so forced updates are switched off on that
    // one even if another is set during the delay.
    m_scheduler(locationFoundDelayMs, this, [this, provider] {
        if (provider)
            provider->setForceUpdateLocation(false);
        setPageState(LocationFound);
    });
}

void OnBoardingLocationFlow::onErrorChanged()
{
    emit alertChanged();
    // An emptied error only refreshes the alert; the page state is left to whoever cleared it.
    if (m_provider && !m_provider->locationError().isEmpty())
        setPageState(Error);
}

void OnBoardingLocationFlow::onAuthorizationChanged()
{
    if (!m_provider)
        return;
    // Counts only while the permission card is up; after tapContinue the page is already
    // Searching.
    if (LocationAuthorizationStatus::isAuthorized(m_provider->authorizationStatus()) && m_pageState == Permission)
        setPageState(Searching);
}

void OnBoardingLocationFlow::setKeyboardShown(bool shown)
{
    if (m_isKeyboardShown == shown)
        return;
    m_isKeyboardShown = shown;
    emit isKeyboardShownChanged();
}

void OnBoardingLocationFlow::setPlayUntil(double seconds)
{
    // Exact comparison works because the values are fixed constants from playUntilFor. The initial
    // -1 matches none of them, so the first call signals, while Initial to Permission (both 2.0)
    // does not.
    if (m_playUntil == seconds)
        return;
    m_playUntil = seconds;
    emit playUntilChanged();
}

void OnBoardingLocationFlow::setCardTitle(const QString &title)
{
    if (m_cardTitle == title)
        return;
    m_cardTitle = title;
    emit cardTitleChanged();
}

void OnBoardingLocationFlow::setCardDescription(const QString &description)
{
    if (m_cardDescription == description)
        return;
    m_cardDescription = description;
    emit cardDescriptionChanged();
}
