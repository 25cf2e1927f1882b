/*
 * Keeps the state of a radar screen: a row of time frames walked by a slider, and the storms drawn
 * over them. A frame load clears the old overlays, fetches the frame times, fills the labels and
 * puts the slider on the present; overlays are then built on demand and only the frame under the
 * slider gets a visible alpha. Callbacks and coroutines resume on later turns of the event loop,
 * so each first compares the generation or ticket it captured with the present one and gives up
 * when they differ. Storms load under a ticket of their own.
 */
#include "RadarViewModel.h"

#include "CirranelRadarDataSource.h"
#include "MapTypeSelectionUitlity.h"
#include "RadarLegendUtility.h"
#include "RadarNowCastingDataSource.h"
#include "SatelliteRadarDataSource.h"
#include "data/HttpFetch.h"
#include "platform/WorkerTask.h"
#include "preferences/SettingsPreferencesImpl.h"
#include "preferences/UserDefaults.h"
#include "values/DateUtil.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QDateTime>
#include <QPointer>
#include <QThreadPool>
#include <QUrl>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// These keys name values that outlive the process; a renamed key leaves the user's stored value
// behind and starts again from the default.
const QString kOpacityKey = u"radar_opacity"_s;
const QString kAnimationSpeedKey = u"radar_animationSpeed"_s;
const QString kMapAppearanceKey = u"radar_mapAppearance"_s;
const QString kShowCyclonesKey = u"radar_showCyclones"_s;
const QString kSelectedRadarLayerKey = u"radar_selectedRadarLayer"_s;

constexpr qint64 kDayMs = 86'400'000;
constexpr int kPreloadPauseMs = 50;
constexpr int kFramesAhead = 5;
constexpr double kStormPlaybackSeconds = 8.0; // at the default speed 0.65

int roundedIndex(double value)
{
    // Half away from zero, as the slider's rounding; the slider never holds a non-finite value.
    const double rounded = std::round(value);
    // The limits are tested before the cast because converting a double outside the range of int
    // is undefined behaviour. Within range, 2.5 gives 3 and 2.4 gives 2.
    if (rounded >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (rounded <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(rounded);
}

} // namespace

RadarViewModel::RadarViewModel(QObject *parent)
    : RadarViewModel(Environment{}, parent)
{
}

RadarViewModel::RadarViewModel(Environment environment, QObject *parent)
    : QObject(parent)
    , m_settingsPreferences(environment.settingsPreferences ? environment.settingsPreferences
                                                            : SettingsPreferencesImpl::shared())
    , m_standardDefaults(environment.standardDefaults ? *environment.standardDefaults : UserDefaults::standard())
    , m_network(environment.network ? environment.network : HttpFetch::sharedNetwork())
    , m_hosts(environment.hosts ? *environment.hosts : RadarHosts::configured())
    , m_scheduler(environment.scheduler ? environment.scheduler : RadarScheduler::mainQueue())
    , m_clock(environment.clock ? environment.clock : systemRadarClock())
    , m_dataSourceFactory(std::move(environment.dataSourceFactory))
{
    m_selectedMapLayer = MapTypeSelectionUitlity::selectedMapType(m_standardDefaults);
    // Satellite becomes the default only when no appearance is stored and the selected map type
    // prefers it; a user with a stored appearance gets "auto" as the default instead.
    const bool appearanceStored = m_standardDefaults.string(kMapAppearanceKey).has_value();
    const QString firstAppearance =
        !appearanceStored && MapTypeSelectionUitlity::prefersSatellite(m_selectedMapLayer) ? u"satellite"_s : u"auto"_s;

    m_opacity = makePersistedPublished(kOpacityKey, 0.5, m_standardDefaults);
    m_animationSpeed = makePersistedPublished(kAnimationSpeedKey, 0.65, m_standardDefaults);
    m_mapAppearance = makePersistedPublished(kMapAppearanceKey, firstAppearance, m_standardDefaults);
    m_showCyclones = makePersistedPublished(kShowCyclonesKey, true, m_standardDefaults);
    connect(m_opacity.get(), &PersistedPublishedBase::changed, this, &RadarViewModel::opacityChanged);
    connect(m_animationSpeed.get(), &PersistedPublishedBase::changed, this, &RadarViewModel::animationSpeedChanged);
    connect(m_mapAppearance.get(), &PersistedPublishedBase::changed, this, &RadarViewModel::mapAppearanceChanged);
    connect(m_showCyclones.get(), &PersistedPublishedBase::changed, this, &RadarViewModel::showCyclonesChanged);

    // Text that names no known layer falls back to the nowcast; when nothing is stored the member
    // keeps its initial value.
    if (const std::optional<QString> stored = m_standardDefaults.string(kSelectedRadarLayerKey))
        m_selectedRadarLayer = radarLayerFromText(*stored).value_or(RadarLayersIdentifiers::nowcast);

    // A stored speed may lie between the three steps, so it is moved to the nearest one before
    // anything reads it.
    m_animationSpeed->setValue(snappedSpeed(m_animationSpeed->value()));

    m_dataSource = std::make_shared<RadarNowCastingDataSource>(m_network, m_hosts.nowcast);
}

RadarViewModel::~RadarViewModel()
{
    // Running overlays are the screen's to stop; their callbacks find no view model.
    if (m_preloadTask)
        m_preloadTask->cancel();
}

// --- accessors ------------------------------------------------------------------------------------

void RadarViewModel::setSliderValue(double value)
{
    // NaN and infinity are refused here, which is what lets the index rounding assume a finite
    // value. The new value is stored before `sliderChanged` runs, since that reads it back through
    // `currentIndex`.
    if (!std::isfinite(value) || value == m_sliderValue)
        return;
    const double old = m_sliderValue;
    m_sliderValue = value;
    Q_EMIT sliderValueChanged();
    sliderChanged(old);
}

void RadarViewModel::setLabel(const FrameLabel &label)
{
    if (label == m_label)
        return;
    m_label = label;
    Q_EMIT labelChanged();
}

void RadarViewModel::setIsAnimating(bool animating)
{
    if (animating != m_isAnimating) {
        m_isAnimating = animating;
        Q_EMIT isAnimatingChanged();
    }
    // This stands outside the change test on purpose of order: a preload can run while nothing is
    // playing, and a repeated `false` must cancel it too.
    if (!animating && m_preloadTask) {
        m_preloadTask->cancel();
        m_preloadTask.reset();
    }
}

void RadarViewModel::setSettingsOpened(std::optional<RadarSettingsIdentifier> panel)
{
    if (panel == m_settingsOpened)
        return;
    // The old panel has to be saved before it is overwritten; it may be "no panel", which is
    // remembered like the others.
    m_previouslyOpenedPanel = m_settingsOpened;
    m_settingsOpened = panel;
    Q_EMIT settingsOpenedChanged();
}

void RadarViewModel::setSettingsOpenedValue(int panel)
{
    // Values 0 to 4 map to the enum, 4 being `none`, which is still a set value. Anything else,
    // such as -1 or 5, clears the optional.
    if (panel < 0 || panel > int(RadarSettingsIdentifier::none))
        setSettingsOpened(std::nullopt);
    else
        setSettingsOpened(RadarSettingsIdentifier(panel));
}

void RadarViewModel::setIsPreloadingLayers(bool preloading)
{
    if (preloading == m_isPreloadingLayers)
        return;
    m_isPreloadingLayers = preloading;
    Q_EMIT isPreloadingLayersChanged();
}

void RadarViewModel::setIsRadarPrepared(bool prepared)
{
    if (prepared == m_isRadarPrepared)
        return;
    m_isRadarPrepared = prepared;
    Q_EMIT isRadarPreparedChanged();
}

void RadarViewModel::setOpacity(double opacity)
{
    if (!std::isfinite(opacity))
        return;
    m_opacity->setValue(opacity);
}

void RadarViewModel::setAnimationSpeed(double seconds)
{
    if (!std::isfinite(seconds))
        return;
    m_animationSpeed->setValue(seconds);
}

void RadarViewModel::setMapAppearance(const QString &appearance)
{
    m_mapAppearance->setValue(appearance);
}

void RadarViewModel::setSelectedRadarLayer(RadarLayersIdentifiers layer)
{
    if (layer != m_selectedRadarLayer) {
        m_selectedRadarLayer = layer;
        Q_EMIT selectedRadarLayerChanged();
    }
    // Written even when the layer did not change, so that a layer reached by fallback gets stored
    // once it is chosen. No frames are loaded here; `loadFrames` reads the member when it is next
    // called.
    m_standardDefaults.set(radarLayerText(layer), kSelectedRadarLayerKey);
}

void RadarViewModel::setShowCyclones(bool show)
{
    m_showCyclones->setValue(show);
}

double RadarViewModel::snappedSpeed(double seconds)
{
    // Halfway values tie in decimal but not in binary (0.825 lies nearer 0.65 as a double), so
    // distances within a hair count as equal and the tie goes to the larger step.
    constexpr double tolerance = 1e-9;
    const auto nearer = [seconds](double a, double b) {
        return std::fabs(a - seconds) < std::fabs(b - seconds) - tolerance;
    };
    // The two larger steps compete first and the winner then meets 0.3. For 0.4 the first round
    // gives 0.65, and 0.3 wins with a distance of 0.1 against 0.25. For 0.475 the distances tie,
    // so 0.65 stays.
    const double coarse = nearer(0.65, 1.0) ? 0.65 : 1.0;
    return nearer(0.3, coarse) ? 0.3 : coarse;
}

void RadarViewModel::setLoadError(const std::optional<QString> &error)
{
    if (error == m_loadError)
        return;
    m_loadError = error;
    Q_EMIT loadErrorChanged();
}

void RadarViewModel::setLegendLayers(const QList<LegendLayers> &legend)
{
    if (legend == m_legendLayers)
        return;
    m_legendLayers = legend;
    Q_EMIT legendLayersChanged();
}

void RadarViewModel::setCyclones(QList<RadarCyclone> cyclones)
{
    m_cyclones = std::move(cyclones);
    // The revision is part of the key of both storm caches. It must rise before the signal, or a
    // listener that reads the track at once could be given points of the previous list.
    ++m_cycloneRevision;
    Q_EMIT cyclonesChanged();
}

void RadarViewModel::setSelectedCycloneID(const std::optional<QString> &id)
{
    if (id == m_selectedCycloneID)
        return;
    m_selectedCycloneID = id;
    Q_EMIT selectedCycloneIDChanged();
}

void RadarViewModel::setSelectedSource(const QString &stormId, const QString &source)
{
    // `value` returns an empty string for an unknown storm, so the `contains` test is needed to
    // let a first, empty source be recorded.
    if (m_selectedSources.value(stormId) == source && m_selectedSources.contains(stormId))
        return;
    m_selectedSources.insert(stormId, source);
    Q_EMIT selectedSourcesChanged();
}

void RadarViewModel::setStormTime(const std::optional<double> &time)
{
    if (time == m_stormTime)
        return;
    m_stormTime = time;
    Q_EMIT stormTimeChanged();
}

void RadarViewModel::setStormPlaying(bool playing)
{
    if (playing == m_stormPlaying)
        return;
    m_stormPlaying = playing;
    Q_EMIT stormPlayingChanged();
}

void RadarViewModel::setStormCameraRequest(const std::optional<RadarStormCameraRequest> &request)
{
    if (request == m_stormCameraRequest)
        return;
    m_stormCameraRequest = request;
    Q_EMIT stormCameraRequestChanged();
}

double RadarViewModel::now() const
{
    return double(m_clock()) / 1000.0;
}

// --- timeline -------------------------------------------------------------------------------------

int RadarViewModel::currentIndex() const
{
    return roundedIndex(m_sliderValue);
}

// Steps one frame on and wraps at the end: with 13 frames, 11 goes to 12 and 12 goes to 0.
void RadarViewModel::advanceFrame()
{
    const double next = m_sliderValue + 1;
    setSliderValue(next < double(m_numIndexes) ? next : 0);
}

// Reacts only when the rounded frame changes: a move from 3.6 to 4.2 stays on frame 4 and costs
// nothing. The old frame is hidden before the new one is shown, and a frame whose tiles have not
// finished stays at alpha 0 until its `end` callback reveals it.
void RadarViewModel::sliderChanged(double oldValue)
{
    const int oldIndex = roundedIndex(oldValue);
    const int index = currentIndex();
    if (oldIndex == index)
        return;
    ensureOverlay(index);
    if (const auto it = m_labels.constFind(index); it != m_labels.constEnd())
        setLabel(*it);
    setRendererAlpha(oldIndex, 0);
    setRendererAlpha(index, m_loadedLayers.contains(index) ? opacity() : 0);
}

void RadarViewModel::setRendererAlpha(int index, double alpha)
{
    // A frame may have an overlay but no renderer yet. The alpha is then dropped without loss,
    // because `renderer` works it out afresh when it makes one.
    if (const auto it = m_renderers.constFind(index); it != m_renderers.constEnd() && *it)
        (*it)->setAlpha(alpha);
}

std::shared_ptr<TileOverlayRenderer> RadarViewModel::renderer(const TileOverlayPtr &overlay)
{
    auto made = std::make_shared<TileOverlayRenderer>(overlay);
    const auto radarOverlay = std::dynamic_pointer_cast<RadarTileOverlay>(overlay);
    if (!radarOverlay) {
        made->setAlpha(0);
        return made;
    }
    const int index = radarOverlay->index();
    // A renderer asked for an overlay of an older frame set must not replace the current one.
    if (m_overlays.value(index) != radarOverlay) {
        made->setAlpha(0);
        return made;
    }
    // Replaces an earlier renderer of the same frame, so later alpha changes reach the newest one
    // only.
    m_renderers.insert(index, made);
    made->setAlpha(index == currentIndex() && m_loadedLayers.contains(index) ? opacity() : 0);
    return made;
}

// Only the current frame takes the new value; the others stay at 0 and pick up the opacity when
// the slider reaches them.
void RadarViewModel::applyOpacity(double value)
{
    const int index = currentIndex();
    setRendererAlpha(index, m_loadedLayers.contains(index) ? value : 0);
}

void RadarViewModel::waitingCheck()
{
    bool waiting = false;
    for (int index : std::as_const(m_waitingForFrames)) {
        // A frame without an entry counts as unfinished, so one whose overlay has not even asked
        // for a tile keeps the screen waiting. An empty set means no waiting.
        if (!m_preloadedLayers.value(index, false)) {
            waiting = true;
            break;
        }
    }
    setIsPreloadingLayers(waiting);
}

// Builds the overlay of a frame at most once per frame set. If the frame already has one, the call
// returns early and the callbacks passed to it are ignored. An index outside the list is ignored
// as well, which makes it harmless to call this with whatever the slider holds.
void RadarViewModel::ensureOverlay(int index, FrameCallback onStart, FrameCallback onEnd, ProgressCallback onProgress)
{
    if (index < 0 || index >= m_numIndexes || m_overlays.contains(index) || !m_dataSource)
        return;
    // Stopping an overlay does not withdraw start and progress reports already queued on the main
    // thread. The captured generation is what keeps such a late report from writing into the
    // tables of the next frame set.
    const QUuid generation = m_generation;
    auto overlay = RadarTileOverlay::make(m_dataSource, index, m_scheduler);
    const QPointer<RadarViewModel> self(this);
    overlay->start = [self, generation, onStart](int i) {
        if (!self || self->m_generation != generation)
            return;
        // Tiles can be asked for again after a frame was done, for instance when the map moves.
        // The frame then counts as preloading once more but stays in `m_loadedLayers`, so it
        // remains visible meanwhile.
        self->m_preloadedLayers.insert(i, false);
        self->waitingCheck();
        if (onStart)
            onStart(i);
    };
    overlay->end = [self, generation, onEnd](int i) {
        if (!self || self->m_generation != generation)
            return;
        // The current index is read now rather than captured, because the slider may have moved on
        // while the tiles were loading.
        self->setRendererAlpha(i, i == self->currentIndex() ? self->opacity() : 0);
        self->m_preloadedLayers.insert(i, true);
        self->m_loadedLayers.insert(i);
        self->waitingCheck();
        if (onEnd)
            onEnd(i);
    };
    overlay->progress = [self, generation, onProgress](int i, int completed, int total) {
        if (!self || self->m_generation != generation)
            return;
        if (onProgress)
            onProgress(i, completed, total);
    };
    // The callbacks are in place before the signal lets anyone pick the overlay up and start
    // asking it for tiles.
    m_overlays.insert(index, std::move(overlay));
    Q_EMIT overlaysChanged();
}

void RadarViewModel::updateWaitingFrames()
{
    if (m_numIndexes < 1)
        return;
    const int n = m_numIndexes;
    // The index stays non-negative whatever the slider holds.
    const int current = ((currentIndex() % n) + n) % n;
    QSet<int> waiting;
    // Looks up to five frames ahead and wraps: with 13 frames and the slider on 11 the set is 12,
    // 0, 1, 2, 3. With five frames or fewer it covers them all, the current one included.
    for (int k = 1; k <= std::min(n, kFramesAhead); ++k)
        waiting.insert((current + k) % n);
    m_waitingForFrames = waiting;
    waitingCheck();
}

void RadarViewModel::preloadFrames()
{
    if (m_numIndexes < 1)
        return;
    if (m_preloadTask)
        m_preloadTask->cancel();
    updateWaitingFrames();
    const int n = m_numIndexes;
    // The upper bound is n, not n - 1: a slider past the end leaves the first loop empty and the
    // second covers the whole list. With 5 frames and the slider on 3 the order is 3, 4, 0, 1, 2.
    const int current = std::clamp(currentIndex(), 0, n);
    QList<int> order;
    for (int i = current; i < n; ++i)
        order.append(i);
    for (int i = 0; i < current; ++i)
        order.append(i);
    // Each preload has its own cancel flag, shared by all its steps. Cancelling the old one above
    // and replacing the member means that two chains never build overlays side by side.
    auto task = std::make_shared<RadarScheduler::Work>();
    m_preloadTask = task;
    const QPointer<RadarViewModel> self(this);
    const QUuid generation = m_generation;
    m_scheduler->post([self, task, order, generation] {
        if (self)
            self->preloadStep(task, order, 0, generation);
    });
}

// Handles one frame, then schedules itself for the next position, so overlays appear 50 ms apart
// instead of in one burst. A frame that already has its overlay still takes its pause. The chain
// ends at the end of the list, on a cancel, or when the generation changes.
void RadarViewModel::preloadStep(std::shared_ptr<RadarScheduler::Work> task, QList<int> order, int position,
                                 QUuid generation)
{
    if (position >= order.size() || m_generation != generation || task->isCancelled())
        return;
    const int index = order[position];
    if (index >= 0 && index < m_numIndexes && !m_overlays.contains(index))
        ensureOverlay(index);
    const QPointer<RadarViewModel> self(this);
    m_scheduler->schedule(kPreloadPauseMs, [self, task, order = std::move(order), position, generation] {
        if (self)
            self->preloadStep(task, order, position + 1, generation);
    });
}

void RadarViewModel::resetOverlays()
{
    // The generation changes first, so that callbacks of the old overlays are already outdated
    // while the rest is taken down.
    m_generation = QUuid::createUuid();
    setIsAnimating(false);
    setIsPreloadingLayers(false);
    m_waitingForFrames.clear();
    // The table is emptied before the overlays are stopped; the local copy keeps them alive for
    // the loop and tells afterwards whether there was anything to signal.
    const QHash<int, RadarTileOverlayPtr> overlays = std::exchange(m_overlays, {});
    for (const RadarTileOverlayPtr &overlay : overlays)
        overlay->stop();
    m_renderers.clear();
    m_preloadedLayers.clear();
    m_loadedLayers.clear();
    if (!overlays.isEmpty())
        Q_EMIT overlaysChanged();
}

// --- loading --------------------------------------------------------------------------------------

RadarDataSourcePtr RadarViewModel::dataSourceFor(RadarLayersIdentifiers layer) const
{
    // An injected factory answers for every layer, and a null from it counts as a failed load,
    // just as a layer without an endpoint does below.
    if (m_dataSourceFactory)
        return m_dataSourceFactory(layer);
    switch (layer) {
    case RadarLayersIdentifiers::nowcast:
        return std::make_shared<RadarNowCastingDataSource>(m_network, m_hosts.nowcast);
    case RadarLayersIdentifiers::satellite:
        return std::make_shared<SatelliteRadarDataSource>(m_network, m_hosts.nowcast);
    default:
        break;
    }
    const auto it = radarLayerEndpoints().constFind(layer);
    if (it == radarLayerEndpoints().constEnd())
        return nullptr;
    return std::make_shared<CirranelRadarDataSource>(*it, m_hosts.tiles, m_clock);
}

void RadarViewModel::startLoadingFrames()
{
    // A QCoro task starts running at the call and goes on when its handle is dropped, so nothing
    // waits for the result here.
    loadFrames();
}

void RadarViewModel::cancelLoad()
{
    // The running load finds its ticket outdated when it resumes and returns without touching the
    // state. The overlays it cleared at its start do not come back, and no error is shown.
    ++m_loadTicket;
}

void RadarViewModel::failLoad(const QUuid &token)
{
    // A failure that belongs to a replaced frame set must not put its message over the newer one.
    if (m_generation != token)
        return;
    setLoadError(qtTrId("radar_load_error"));
    setIsRadarPrepared(false);
}

QCoro::Task<> RadarViewModel::loadFrames()
{
    // The token, the layer and the source are taken here, on the main thread, at the call: two
    // loads started one after the other can never swap their places.
    const quint64 ticket = ++m_loadTicket;
    const QUuid token = QUuid::createUuid();
    const RadarLayersIdentifiers layer = m_selectedRadarLayer;
    const RadarDataSourcePtr source = dataSourceFor(layer);

    resetOverlays();
    // Must follow `resetOverlays`, which sets a generation of its own; the other way round the
    // token would be lost and this load would discard its own result.
    m_generation = token;
    setIsRadarPrepared(false);
    setLoadError(std::nullopt);
    setLegendLayers({});
    if (source)
        m_dataSource = source;
    // Until the new list lands no overlay may be built for an index the new source may lack.
    m_numIndexes = 0;
    if (!source) {
        failLoad(token);
        co_return;
    }

    const QPointer<RadarViewModel> self(this);
    // The local `source` keeps the data source alive across the suspension, even if a newer load
    // replaces `m_dataSource` meanwhile.
    auto loading = source->loadFrames();
    const Expected<QList<qint64>> times = co_await loading;
    // The view model may have been destroyed during the wait, so `self` is tested before any
    // member is read. The same holds after the legend request.
    if (!self || self->m_loadTicket != ticket)
        co_return;
    if (!times || times->isEmpty()) {
        self->failLoad(token);
        co_return;
    }
    if (self->m_generation != token)
        co_return;
    // The frames are applied before the legend is requested, so a slow legend never delays the
    // radar itself.
    self->applyFrames(times.value());

    auto legendRequest = fetchRadarLegend(self->m_network, self->m_hosts.weather, layer, radarLegendName(layer),
                                          self->m_settingsPreferences);
    const QList<LegendLayers> legend = co_await legendRequest;
    if (!self || self->m_loadTicket != ticket || self->m_generation != token)
        co_return;
    self->setLegendLayers(legend);
}

// Needs at least one time, which `loadFrames` has checked: with n = 0 the clamping of the present
// index would give -1.
void RadarViewModel::applyFrames(const QList<qint64> &times)
{
    const int n = int(times.size());
    m_labels.clear();
    m_numIndexes = n;
    m_rangeInterval = {0, double(n - 1)};
    const IndexRange future = m_dataSource->futureDataInterval();
    // The present is the last frame before the forecast. With 13 frames and a forecast starting at
    // 10, it is 9 and the forecast span runs from 9 to 12, so it joins the present without a gap.
    // A forecast starting at 0 puts the present at 0.
    const int present = std::max(future.lower - 1, 0);
    m_nowIndex = double(std::min(present, n - 1));
    // A forecast range starting beyond the list leaves no forecast span to show.
    if (future.isEmpty() || m_nowIndex > double(n - 1))
        m_futureInterval.reset();
    else
        m_futureInterval = SliderRange{m_nowIndex, double(n - 1)};

    const QString timeFormat = m_settingsPreferences->string(u"hourFormat"_s, u"HH:mm"_s);
    // True from a span of exactly 24 hours on, where a time of day can occur twice and needs its
    // date. Shorter lists show the time alone.
    const bool dayLabels = n > 1 && times.last() - times.first() > kDayMs - 1;
    for (int i = 0; i < n; ++i) {
        const QDateTime date = QDateTime::fromMSecsSinceEpoch(times[i], Qt::UTC);
        const QString time = DateUtil::string(date, timeFormat).toLower();
        const QString day = dayLabels ? DateUtil::string(date, u"EEE, dd"_s) : QString();
        m_labels.insert(i, FrameLabel(time, day));
    }

    setSliderValue(m_nowIndex);
    // Label and overlay are set explicitly because the slider may already have rounded to this
    // index, in which case `sliderChanged` does nothing.
    setLabel(m_labels.value(currentIndex(), FrameLabel(QString(), QString())));
    ensureOverlay(currentIndex());
    setIsRadarPrepared(true);
}

// --- storms ---------------------------------------------------------------------------------------

std::optional<QString> RadarViewModel::selectedSource() const
{
    if (!m_selectedCycloneID)
        return std::nullopt;
    const auto it = m_selectedSources.constFind(*m_selectedCycloneID);
    if (it == m_selectedSources.constEnd())
        return std::nullopt;
    return *it;
}

// The pointer leads into `m_cyclones` and must not be kept across `setCyclones`, which replaces
// the list.
const RadarCyclone *RadarViewModel::selectedCyclone() const
{
    if (!m_selectedCycloneID)
        return nullptr;
    for (const RadarCyclone &storm : m_cyclones) {
        if (storm.id == *m_selectedCycloneID)
            return &storm;
    }
    return nullptr;
}

QList<RadarCyclonePoint> RadarViewModel::selectedTrack() const
{
    const RadarCyclone *storm = selectedCyclone();
    if (!storm)
        return {};
    const std::optional<QString> source = selectedSource();
    // Storm, source and revision must all match. The revision matters because a refreshed feed can
    // carry the same storm id with different points.
    if (m_timelineCache && m_timelineCache->stormID == storm->id && m_timelineCache->source == source
        && m_timelineCache->revision == m_cycloneRevision)
        return m_timelineCache->points;
    QList<RadarCyclonePoint> points = storm->timeline(source);
    m_timelineCache = TimelineCache{storm->id, source, m_cycloneRevision, points};
    return points;
}

std::optional<std::pair<double, double>> RadarViewModel::stormTimeRange() const
{
    const QList<RadarCyclonePoint> track = selectedTrack();
    // Both ends need a date and the last must be strictly later, so a track of one point has no
    // range. Playback relies on this for a span above zero.
    if (track.isEmpty() || !track.first().parsedDate || !track.last().parsedDate
        || !(*track.last().parsedDate > *track.first().parsedDate))
        return std::nullopt;
    return std::pair{*track.first().parsedDate, *track.last().parsedDate};
}

std::optional<RadarCyclonePoint> RadarViewModel::currentStormPoint() const
{
    const RadarCyclone *storm = selectedCyclone();
    if (!storm)
        return std::nullopt;
    double t = 0;
    if (m_stormTime) {
        t = *m_stormTime;
    } else {
        t = now();
        // Only the clock is clamped to the track; a time that was set explicitly is used as it is.
        if (const auto range = stormTimeRange())
            t = std::clamp(t, range->first, range->second);
    }
    const std::optional<QString> source = selectedSource();
    // The time is compared exactly. This pays off for a chosen time, or for a clock held at the
    // track's end, while a running clock gives a new value from one millisecond to the next.
    if (m_pointCache && m_pointCache->stormID == storm->id && m_pointCache->source == source
        && m_pointCache->revision == m_cycloneRevision && m_pointCache->time == t)
        return m_pointCache->point;
    const RadarCyclonePoint point = storm->point(t, selectedTrack());
    m_pointCache = PointCache{storm->id, source, m_cycloneRevision, t, point};
    return point;
}

void RadarViewModel::selectCyclone(const QString &id)
{
    // Selecting the same storm again keeps its time and playback; the resets below are for a
    // change of storm.
    if (m_selectedCycloneID == id)
        return;
    setIsAnimating(false);
    setSliderValue(m_nowIndex);
    setSelectedCycloneID(id);
    setStormTime(std::nullopt);
    setStormPlaying(false);
}

void RadarViewModel::openCyclone(const RadarCyclone &storm)
{
    selectCyclone(storm.id);
    setSettingsOpened(std::nullopt);
    const RadarCyclonePoint p = storm.currentPosition(m_selectedSources.contains(storm.id)
                                                          ? std::optional<QString>(m_selectedSources.value(storm.id))
                                                          : std::nullopt,
                                                      now());
    // The fresh id makes the request differ from the last one even at the same place, so opening a
    // storm again brings the camera back.
    setStormCameraRequest(RadarStormCameraRequest{QUuid::createUuid(), QGeoCoordinate(p.lat, p.lon), 5.0, true});
}

void RadarViewModel::selectTrackPoint(const RadarCyclone &storm, const RadarCyclonePoint &point, bool isCurrent)
{
    selectCyclone(storm.id);
    // A dated point moves the storm's time along with the camera. The current point, or one
    // without a date, only moves the camera. The storm must be selected first, because a change of
    // selection clears the time.
    if (!isCurrent && point.parsedDate) {
        seekStorm(*point.parsedDate);
        return;
    }
    setStormCameraRequest(RadarStormCameraRequest{QUuid::createUuid(), QGeoCoordinate(point.lat, point.lon),
                                                  std::nullopt, true});
}

void RadarViewModel::seekStorm(double time)
{
    if (!std::isfinite(time))
        return;
    // Stored first, since `currentStormPoint` reads it. The camera then jumps without animation
    // and keeps its zoom, which suits the run of small steps playback makes.
    setStormTime(time);
    const std::optional<RadarCyclonePoint> p = currentStormPoint();
    if (!p)
        return;
    setStormCameraRequest(
        RadarStormCameraRequest{QUuid::createUuid(), QGeoCoordinate(p->lat, p->lon), std::nullopt, false});
}

void RadarViewModel::advanceStormPlayback(double elapsedSeconds)
{
    if (!m_stormPlaying)
        return;
    const auto range = stormTimeRange();
    if (!range)
        return;
    const double speed = animationSpeed();
    // A speed that is not a positive number would move the storm by nothing or by infinity.
    if (!std::isfinite(speed) || speed <= 0)
        return;
    const auto [lo, hi] = *range;
    const double t0 = m_stormTime ? *m_stormTime : std::clamp(now(), lo, hi);
    // Playback started at the end begins again from the start of the track.
    const double base = t0 >= hi ? lo : t0;
    const double dt = std::isfinite(elapsedSeconds) ? std::max(elapsedSeconds, 0.0) : 0.0;
    // The whole track takes 8 s at speed 0.65, about 3.7 s at 0.3 and 12.3 s at 1.0. For a track
    // of 96 hours at 0.65, an elapsed 0.1 s moves the storm by 345600 * 0.1 / 8 = 4320 s, or 72
    // minutes.
    const double t = base + dt * (hi - lo) / (speed * kStormPlaybackSeconds / 0.65);
    // The last step is cut to the end of the track, while the stop test uses the uncut time, so
    // playback rests exactly on the last point.
    seekStorm(std::min(t, hi));
    if (t >= hi)
        setStormPlaying(false);
}

void RadarViewModel::clearCycloneSelection()
{
    // The sources chosen per storm are kept, so a storm selected again later shows the same one.
    setSelectedCycloneID(std::nullopt);
    setStormTime(std::nullopt);
    setStormCameraRequest(std::nullopt);
    setStormPlaying(false);
}

void RadarViewModel::startLoadingCyclones()
{
    loadCyclones();
}

void RadarViewModel::cancelCycloneLoad()
{
    ++m_cycloneTicket;
}

// Fails quietly: without a usable host, an answer or a readable feed, the storms already shown
// stay and no error is set.
QCoro::Task<> RadarViewModel::loadCyclones()
{
    const quint64 ticket = ++m_cycloneTicket;
    const QString prefix = RadarHosts::checkedPrefix(m_hosts.weather);
    if (prefix.isEmpty())
        co_return;
    const QPointer<RadarViewModel> self(this);
    const QUrl url(prefix + "v1/cyclones"_L1);
    auto request = HttpFetch::get(m_network, url);
    Expected<QByteArray> body = co_await request;
    if (!self || self->m_cycloneTicket != ticket || !body)
        co_return;
    // Decoding and sorting run on the worker pool. The job owns the bytes and captures nothing of
    // the view model, which may be gone before it ends.
    auto decoding = runOnWorker(HttpFetch::decodingPool(), [bytes = std::move(body).value()] {
        Expected<RadarCyclonesResponse> decoded = RadarCyclonesResponse::decode(bytes);
        if (decoded)
            RadarCyclonesResponse::sortBySeverity(decoded->storms);
        return decoded;
    });
    const Expected<RadarCyclonesResponse> feed = co_await decoding;
    // Only the latest started load applies; nothing after a cancel.
    if (!self || self->m_cycloneTicket != ticket || !feed)
        co_return;
    self->setCyclones(feed->storms);
    // Runs after the new list is in place: a selected storm missing from it would leave an id that
    // finds nothing, so the selection, its time and its playback are cleared.
    if (self->m_selectedCycloneID && !self->selectedCyclone())
        self->clearCycloneSelection();
}
