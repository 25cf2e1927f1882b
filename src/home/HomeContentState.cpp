/*
 * Holds the home screen's state and decides when the weather is refreshed. Column bindings route a
 * requested screen into the sheet or the full-screen cover, and setters signal only real changes.
 * Scene phase, pull, retry, loading, a new device position and a closed sheet each start a
 * coroutine through run(), and their weather refreshes go through refreshForLocation().
 * lookUpSelectedPlace() chooses between the stored place and the device position and hands the
 * choice to the location provider. This object can be destroyed while a refresh is awaited, so the
 * coroutines check a QPointer before touching it again.
 */
#include "home/HomeContentState.h"

#include "location/CacheLocation.h"
#include "location/LocationProvider.h"
#include "platform/StoreReview.h"
#include "platform/WidgetCenter.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/UserDefaults.h"
#include "storage/LocationDatabase.h"
#include "theme/Theme.h"

#include <QUuid>

#include <limits>

HomeSheetBinding::HomeSheetBinding(HomeContentState *owner, HomeScrollColumn column)
    : SheetBinding(owner)
    , m_owner(owner)
    , m_column(column)
{
}

// Both column bindings look at the same open sheet, so at most one of them reports it: a sheet
// opened from the secondary column reads as None in the primary one.
SheetSections::Section HomeSheetBinding::read() const
{
    return m_owner->sheetColumn() == m_column ? m_owner->sheetOpened() : SheetSections::None;
}

void HomeSheetBinding::write(SheetSections::Section section)
{
    if (section == SheetSections::None) {
        m_owner->setSheetOpened(SheetSections::None);
        return;
    }
    m_owner->openFromColumn(m_column, section);
}

HomePresentationBinding::HomePresentationBinding(HomeContentState *owner, bool fullScreen)
    : SheetBinding(owner)
    , m_owner(owner)
    , m_fullScreen(fullScreen)
{
}

SheetSections::Section HomePresentationBinding::read() const
{
    return m_fullScreen ? m_owner->fullScreenDestination() : m_owner->sheetOpened();
}

void HomePresentationBinding::write(SheetSections::Section section)
{
    if (m_fullScreen)
        m_owner->setFullScreenDestination(section);
    else
        m_owner->setSheetOpened(section);
}

// standardDefaults stays null here, which makes recordAppOpen() fall back to
// UserDefaults::standard().
HomeContentState::Platform HomeContentState::defaultPlatform()
{
    Platform platform;
    platform.reloadWidgetTimelines = [] { WidgetCenter::reloadAllTimelines(); };
    platform.requestReview = [] {
        StoreReview review;
        return review.requestReviewInFirstWindow();
    };
    platform.previewsFlag = [] { return qgetenv("XCODE_RUNNING_FOR_PREVIEWS"); };
    return platform;
}

HomeContentState::HomeContentState(QObject *parent)
    : HomeContentState(new HomeViewModel, defaultPlatform(), parent)
{
}

HomeContentState::HomeContentState(HomeViewModel *viewModel, Platform platform, QObject *parent)
    : QObject(parent)
    , m_viewModel(viewModel)
    , m_platform(std::move(platform))
    , m_weatherAnimationState(new WeatherAnimationState(this))
    , m_primaryBinding(new HomeSheetBinding(this, HomeScrollColumn::Primary))
    , m_secondaryBinding(new HomeSheetBinding(this, HomeScrollColumn::Secondary))
    , m_sheetPresentation(new HomePresentationBinding(this, false))
    , m_fullScreenPresentation(new HomePresentationBinding(this, true))
{
    // Takes ownership, also of a view model that had another parent. It must not be null.
    m_viewModel->setParent(this);
    connect(m_weatherAnimationState, &WeatherAnimationState::isLoadingChanged, this, &HomeContentState::onLoadingChanged);
    connect(m_viewModel, &HomeViewModel::currentConditionChanged, this, &HomeContentState::onCurrentConditionChanged);
    connect(this, &HomeContentState::sheetOpenedChanged, this, &HomeContentState::onSheetOpenedChanged);
    // A column binding's value depends on both the open sheet and the asking column, so it has to
    // announce a change of either.
    for (SheetBinding *binding : {static_cast<SheetBinding *>(m_primaryBinding), static_cast<SheetBinding *>(m_secondaryBinding)}) {
        connect(this, &HomeContentState::sheetOpenedChanged, binding, &SheetBinding::valueChanged);
        connect(this, &HomeContentState::sheetColumnChanged, binding, &SheetBinding::valueChanged);
    }
    connect(this, &HomeContentState::sheetOpenedChanged, m_sheetPresentation, &SheetBinding::valueChanged);
    connect(this, &HomeContentState::fullScreenDestinationChanged, m_fullScreenPresentation, &SheetBinding::valueChanged);

    m_layoutAnimation.setSingleShot(true);
    m_layoutAnimation.setInterval(layoutAnimationMs);
    // A single-shot timer is already inactive when it emits timeout, so listeners read
    // animatesLayout as false.
    connect(&m_layoutAnimation, &QTimer::timeout, this, &HomeContentState::animatesLayoutChanged);
    // Each change restarts the timer, but the signal is sent only when the animation begins.
    // Changes at 0 ms and 300 ms give one period lasting until 800 ms, with one signal at its
    // start and one at its end.
    const auto animate = [this] {
        const bool was = m_layoutAnimation.isActive();
        m_layoutAnimation.start();
        if (!was)
            emit animatesLayoutChanged();
    };
    connect(m_weatherAnimationState, &WeatherAnimationState::isLoadingChanged, this, animate);
    connect(m_viewModel, &HomeViewModel::isTodayExpandedChanged, this, animate);
    connect(m_viewModel, &HomeViewModel::dailyIndexExpandedChanged, this, animate);
    connect(m_viewModel, &HomeViewModel::isAlertExpandedChanged, this, animate);
    connect(m_viewModel, &HomeViewModel::isAQIExpandedChanged, this, animate);
}

HomeContentState::~HomeContentState() = default;

void HomeContentState::setLocationProvider(LocationProvider *provider)
{
    if (m_locationProvider == provider)
        return;
    if (m_locationProvider)
        disconnect(m_locationProvider, nullptr, this, nullptr);
    m_locationProvider = provider;
    if (provider)
        connect(provider, &LocationProvider::currentLocationChanged, this, &HomeContentState::onCurrentLocationChanged);
    emit locationProviderChanged();
}

void HomeContentState::setTheme(Theme *theme)
{
    if (m_theme == theme)
        return;
    m_theme = theme;
    emit themeChanged();
}

void HomeContentState::setSheetOpened(SheetSections::Section section)
{
    if (m_sheetOpened == section)
        return;
    m_sheetOpened = section;
    emit sheetOpenedChanged();
}

void HomeContentState::setFullScreenDestination(SheetSections::Section section)
{
    if (m_fullScreenDestination == section)
        return;
    m_fullScreenDestination = section;
    emit fullScreenDestinationChanged();
}

void HomeContentState::setSheetColumn(HomeScrollColumn column)
{
    if (m_sheetColumn == column)
        return;
    m_sheetColumn = column;
    emit sheetColumnChanged();
}

SheetBinding *HomeContentState::sheetBinding(HomeScrollColumns::HomeScrollColumn column) const
{
    return column == HomeScrollColumn::Secondary ? m_secondaryBinding : m_primaryBinding;
}

void HomeContentState::openFromColumn(HomeScrollColumn column, SheetSections::Section section)
{
    // The column is set first, so that when the sheet's change is announced the right binding
    // already reports it. In the other order the previous column would briefly seem to have opened
    // the sheet.
    setSheetColumn(column);
    const bool cover = (section == SheetSections::Settings || section == SheetSections::Radar) && m_isDuoInnerDisplay;
    if (cover)
        setFullScreenDestination(section);
    else
        setSheetOpened(section);
}

void HomeContentState::setIsDuoInnerDisplay(bool inner)
{
    if (m_isDuoInnerDisplay == inner)
        return;
    m_isDuoInnerDisplay = inner;
    emit isDuoInnerDisplayChanged();
}

void HomeContentState::setUsesSingleColumn(bool single)
{
    if (m_usesSingleColumn == single)
        return;
    m_usesSingleColumn = single;
    emit usesSingleColumnChanged();
    // Runs after the signal, so whoever handles the restore request already sees the new layout.
    carryScrollPosition(single);
}

void HomeContentState::setOuterCameraInset(qreal inset)
{
    inset = std::max<qreal>(0, inset);
    // qFuzzyCompare() is relative and would call 0 and 1e-13 different; adding 1 to both sides
    // makes such tiny differences count as equal.
    if (qFuzzyCompare(m_outerCameraInset + 1, inset + 1))
        return;
    m_outerCameraInset = inset;
    emit outerCameraInsetChanged();
}

void HomeContentState::setActiveScrollColumn(HomeScrollColumn column)
{
    if (m_activeScrollColumn == column)
        return;
    m_activeScrollColumn = column;
    emit scrollSectionsChanged();
}

void HomeContentState::reportScrollSection(int column, int sectionId)
{
    if (sectionId < 0)
        return; // an empty report keeps the last known card
    // The reference picks the recorded value once, for both the comparison and the write. Any
    // non-negative column other than Secondary counts as primary.
    int &slot = column < 0 ? m_compactScrollSection
                           : (column == HomeScrollColumn::Secondary ? m_secondaryScrollSection : m_primaryScrollSection);
    if (slot == sectionId)
        return;
    slot = sectionId;
    emit scrollSectionsChanged();
}

void HomeContentState::carryScrollPosition(bool singleColumn)
{
    // Going to one column takes over the active column's card. With secondary active at section 7
    // and the compact record at 2, the compact record becomes 7; if the active column has reported
    // nothing (-1), it stays 2. The restore is requested in both cases.
    if (singleColumn) {
        const int active = m_activeScrollColumn == HomeScrollColumn::Secondary ? m_secondaryScrollSection
                                                                             : m_primaryScrollSection;
        const int carried = active >= 0 ? active : m_compactScrollSection;
        if (carried != m_compactScrollSection) {
            m_compactScrollSection = carried;
            emit scrollSectionsChanged();
        }
        emit scrollRestoreRequested();
        return;
    }
    // Going back to two columns, the card is recorded in the column that shows its section, and
    // that column becomes the active one. The other column keeps its own record. Without a
    // recorded card nothing is restored.
    if (m_compactScrollSection < 0)
        return;
    if (HomeCardListModel::isPrimary(m_compactScrollSection)) {
        m_primaryScrollSection = m_compactScrollSection;
        m_activeScrollColumn = HomeScrollColumn::Primary;
    } else {
        m_secondaryScrollSection = m_compactScrollSection;
        m_activeScrollColumn = HomeScrollColumn::Secondary;
    }
    emit scrollSectionsChanged();
    emit scrollRestoreRequested();
}

QString HomeContentState::newUuid() const
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// The decision uses the count stored before this open. The first open finds nothing, stores 1 and
// asks for no review; the second finds 1, asks and stores 2; the fifth finds 4 and asks again. A
// stored zero or negative count starts over at 1, and the count stops at the largest qint64
// instead of overflowing.
void HomeContentState::recordAppOpen()
{
    UserDefaults &store = m_platform.standardDefaults ? *m_platform.standardDefaults : UserDefaults::standard();
    const QString key = PreferenceKeys::appOpens.key();
    const qint64 count = store.int64(key).value_or(0);
    if (count <= 0) {
        store.set(qint64(1), key);
        return;
    }
    if ((count == 1 || count % 4 == 0) && m_platform.requestReview)
        m_platform.requestReview();
    if (count < std::numeric_limits<qint64>::max())
        store.set(count + 1, key);
}

void HomeContentState::appear()
{
    if (!m_visibleOnStart) {
        m_visibleOnStart = true;
        emit visibleOnStartChanged();
    }
    // Unlike the fade-in flag, which flips once, the open is counted on each call.
    recordAppOpen();
}

// The location is taken by value because the coroutine outlives the caller's expression once it
// suspends; a reference could dangle.
QCoro::Task<void> HomeContentState::refreshForLocation(Location location)
{
    // The device-position row before its first fix stands at (0, 0): there is no place to load yet,
    // and the fix that follows publishes the real one.
    if (location.id == Location::devicePositionId && location.latitude == 0.0 && location.longitude == 0.0)
        co_return;
    QPointer<HomeContentState> self(this);
    QPointer<HomeViewModel> model(m_viewModel);
    auto refresh = model->refresh(location);
    co_await refresh;
    if (!self)
        co_return;
    // Reached only after the refresh has ended, so the early return for a missing fix reloads no
    // widgets either.
    if (m_platform.reloadWidgetTimelines)
        m_platform.reloadWidgetTimelines();
}

void HomeContentState::lookUpSelectedPlace()
{
    LocationProvider *provider = m_locationProvider;
    if (!provider)
        return;
    CacheLocation *cache = provider->locationCache();
    LocationDatabase *database = cache ? cache->database() : nullptr;
    const std::optional<Location> selected = database ? database->selectedLocation() : std::nullopt;
    // A missing cache, database or selection is treated like the device-position row: the provider
    // is asked for the device's location. Any other selected place becomes the current one and is
    // saved.
    if (!selected || selected->id == Location::devicePositionId) {
        provider->requestLocation();
        return;
    }
    provider->setCurrentLocation(selected);
    provider->saveCurrentLocation();
}

QCoro::Task<void> HomeContentState::refreshCurrentLocation()
{
    QPointer<HomeContentState> self(this);
    if (m_locationProvider) {
        if (const std::optional<Location> current = m_locationProvider->currentLocation()) {
            auto refresh = refreshForLocation(*current);
            co_await refresh;
            if (!self)
                co_return;
        }
    }
    lookUpSelectedPlace();
}

// Callers drop the returned task; the coroutine starts at once and runs on without it. Both
// parameters are taken by value and so live in the coroutine's frame. That matters for work: a
// lambda coroutine reads its captures from the closure object, which must exist until the awaited
// task is done.
QCoro::Task<void> HomeContentState::run(QPointer<HomeContentState> self,
                                        std::function<QCoro::Task<void>(HomeContentState *)> work)
{
    if (!self)
        co_return;
    auto task = work(self.data());
    co_await task;
}

void HomeContentState::scenePhaseChanged(bool active)
{
    // Counted before the early return, so going inactive also overtakes a running task. If run 5
    // is waiting for its refresh when the scene turns inactive, the counter becomes 6 and run 5
    // skips its lookup; the refresh itself is not stopped.
    const quint64 runId = ++m_scenePhaseRun;
    const bool previews = m_platform.previewsFlag && m_platform.previewsFlag() == "1";
    if (!active && !previews)
        return;
    run(this, [runId](HomeContentState *self) -> QCoro::Task<void> {
        QPointer<HomeContentState> guard(self);
        if (self->m_locationProvider) {
            if (const std::optional<Location> current = self->m_locationProvider->currentLocation()) {
                auto refresh = self->refreshForLocation(*current);
                co_await refresh;
                if (!guard)
                    co_return;
            }
        }
        // A run overtaken by a later change of phase stops here, as a cancelled task would.
        if (guard->m_scenePhaseRun == runId)
            guard->lookUpSelectedPlace();
    });
}

void HomeContentState::pullToRefresh()
{
    run(this, [](HomeContentState *self) -> QCoro::Task<void> {
        QPointer<HomeContentState> guard(self);
        auto refresh = self->refreshCurrentLocation();
        co_await refresh;
        // Emitted also when there was no provider or place to refresh, so a waiting pull indicator
        // gets its end signal.
        if (guard)
            emit guard->refreshed();
    });
}

void HomeContentState::retry()
{
    const std::optional<Location> current = m_locationProvider ? m_locationProvider->currentLocation() : std::nullopt;
    if (!current)
        return;
    run(this, [place = *current](HomeContentState *self) { return self->refreshForLocation(place); });
}

// Only the change to loading starts work; the setIsLoading(false) at the end comes back here and
// returns at once.
void HomeContentState::onLoadingChanged()
{
    if (!m_weatherAnimationState->isLoading())
        return;
    run(this, [](HomeContentState *self) -> QCoro::Task<void> {
        QPointer<HomeContentState> guard(self);
        const std::optional<Location> current =
            self->m_locationProvider ? self->m_locationProvider->currentLocation() : std::nullopt;
        // A chosen place keeps the loading state until its refresh ends. For the device position
        // only the lookup is started, and loading ends without waiting for a fix; with no current
        // place it ends right away.
        if (current && current->id != Location::devicePositionId) {
            auto refresh = self->refreshForLocation(*current);
            co_await refresh;
            if (!guard)
                co_return;
        } else if (current) {
            self->lookUpSelectedPlace();
        }
        guard->m_weatherAnimationState->setIsLoading(false);
    });
}

// Only the device position is refreshed from here; a chosen place set by lookUpSelectedPlace()
// starts no second refresh this way.
void HomeContentState::onCurrentLocationChanged()
{
    const std::optional<Location> current = m_locationProvider ? m_locationProvider->currentLocation() : std::nullopt;
    if (!current || current->id != Location::devicePositionId)
        return;
    run(this, [place = *current](HomeContentState *self) { return self->refreshForLocation(place); });
}

// Called on opening and closing alike, but only closing leads to a refresh. Queuing it lets the
// other receivers of the sheet's change run first.
void HomeContentState::onSheetOpenedChanged()
{
    if (m_sheetOpened != SheetSections::None || !m_locationProvider || !m_locationProvider->currentLocation())
        return;
    // Read again when the task runs: the place may have been cleared in between.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The queued call belongs to this object and is discarded with it, so using the
            // members needs no guard.
            const std::optional<Location> current =
                m_locationProvider ? m_locationProvider->currentLocation() : std::nullopt;
            if (!current)
                return;
            run(this, [place = *current](HomeContentState *self) { return self->refreshForLocation(place); });
        },
        Qt::QueuedConnection);
}

void HomeContentState::onCurrentConditionChanged()
{
    if (m_theme)
        m_theme->setCurrentCondition(m_viewModel->currentCondition());
}
