/*
 * Connects the radar screen to its view model. The invokable actions write to the model, and the
 * model's signals, wired in setViewModel(), come back to start loads, run the playback clock and
 * renew what QML reads. appear() and disappear() bracket the time in which timers and clock run:
 * m_shown holds that state, and a layer change, the storm switch or a playback flag starts no work
 * while it is false. The timeline values are read from the model on demand, whereas the storm
 * texts come from the snapshot m_storm, which refreshStorm() rebuilds and compares to decide which
 * signals go out.
 */
#include "RadarViewController.h"

#include "RadarStormTexts.h"
#include "components/SheetSections.h"
#include "preferences/SettingsPreferences.h"
#include "preferences/UserDefaultsNotifier.h"
#include "values/DateUtil.h"
#include "values/ColorHex.h"

#include <QDateTime>
#include <QMetaEnum>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int kCycloneRefreshMs = 300 * 1000;
constexpr int kMinuteMs = 60 * 1000;

// One handler shared by all controllers. As a function-local static it is built on first use, so
// setLandscapeHandler() may run before any controller exists. It can be empty, so callers test it
// before calling.
std::function<void(bool)> &landscapeHandler()
{
    static std::function<void(bool)> handler;
    return handler;
}

/** The view model as the playback tick sees it. */
class ViewModelTarget final : public RadarPlaybackTarget
{
public:
    explicit ViewModelTarget(RadarViewModel *model) : m_model(model) {}
    bool stormPlaying() const override { return m_model && m_model->stormPlaying(); }
    bool isAnimating() const override { return m_model && m_model->isAnimating(); }
    double animationSpeed() const override { return m_model ? m_model->animationSpeed() : 1.0; }
    bool isPreloadingLayers() const override { return m_model && m_model->isPreloadingLayers(); }
    bool layerPickerOpen() const override
    {
        return m_model && m_model->settingsOpened() == RadarSettingsIdentifier::layers;
    }
    void advanceStormPlayback(double seconds) override { if (m_model) m_model->advanceStormPlayback(seconds); }
    void updateWaitingFrames() override { if (m_model) m_model->updateWaitingFrames(); }
    void advanceFrame() override { if (m_model) m_model->advanceFrame(); }

private:
    // Becomes null when the model is destroyed, and each method tests it anew: the questions then
    // answer false, or 1.0 for the speed, and the commands do nothing.
    QPointer<RadarViewModel> m_model;
};

// Marks the six layers that layerRows() leaves out of the list. They can still be selected, since
// selectLayer() accepts their numbers.
bool isPollutant(RadarLayersIdentifiers layer)
{
    switch (layer) {
    case RadarLayersIdentifiers::pm25:
    case RadarLayersIdentifiers::pm10:
    case RadarLayersIdentifiers::o3:
    case RadarLayersIdentifiers::co:
    case RadarLayersIdentifiers::no2:
    case RadarLayersIdentifiers::so2:
        return true;
    default:
        return false;
    }
}

// A layer without an entry gets the first source, so callers need no null check. The list must not
// be empty, because first() requires an element.
const RadarLayerSource &sourceFor(RadarLayersIdentifiers layer)
{
    const QList<RadarLayerSource> &all = RadarLayers::all();
    for (const RadarLayerSource &source : all) {
        if (source.id == layer)
            return source;
    }
    return all.first();
}

} // namespace

RadarViewController::RadarViewController(QObject *parent)
    : QObject(parent)
    , m_clock(new RadarPlaybackClock({}, this))
{
    m_minuteClock.setInterval(kMinuteMs);
    connect(&m_minuteClock, &QTimer::timeout, this, &RadarViewController::updateLiveMinute);
    m_cycloneRefresh.setInterval(kCycloneRefreshMs);
    connect(&m_cycloneRefresh, &QTimer::timeout, this, [this] {
        if (m_viewModel && m_viewModel->showCyclones())
            m_viewModel->startLoadingCyclones();
    });
    // Sets the counter before anything can listen, so the first reader gets the current minute and
    // not 0.
    updateLiveMinute();
    // refreshStorm() relies on this link: after a structural refresh it doesn't emit
    // stableKeyChanged() itself.
    connect(this, &RadarViewController::stormChanged, this, &RadarViewController::stableKeyChanged);
    // The storm texts follow the unit settings while the screen is open.
    connect(UserDefaultsNotifier::instance(), &UserDefaultsNotifier::didChange, this, [this] {
        // The notifier reports changes of any setting; readUnits() returns false unless one of the
        // three units differs, which keeps unrelated changes from rebuilding the storm texts.
        if (readUnits())
            refreshStorm(true);
    });
}

// A controller destroyed while shown still has to withdraw the landscape permission and end the
// loads and storm playback it started in the model.
RadarViewController::~RadarViewController()
{
    if (m_shown)
        disappear();
}

std::chrono::milliseconds RadarViewController::cycloneRefreshInterval() const
{
    return m_cycloneRefresh.intervalAsDuration();
}

void RadarViewController::setCycloneRefreshInterval(std::chrono::milliseconds interval)
{
    // An interval of 0 would make the timer fire on every pass of the event loop. An equal
    // interval returns early because setting it would start a running wait over.
    if (interval.count() <= 0 || interval == m_cycloneRefresh.intervalAsDuration())
        return;
    m_cycloneRefresh.setInterval(interval);
}

void RadarViewController::setLandscapeHandler(std::function<void(bool)> handler)
{
    landscapeHandler() = std::move(handler);
}

void RadarViewController::setViewModel(RadarViewModel *model)
{
    if (m_viewModel == model)
        return;
    // The links are kept as handles because several end in lambdas, which can't be disconnected by
    // naming a slot. Links left behind would let the old model go on driving this controller.
    for (const auto &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_viewModel = model;
    if (model) {
        m_connections << connect(model, &RadarViewModel::selectedRadarLayerChanged, this, [this] {
            emit selectedLayerChanged();
            // A layer chosen while the screen is hidden isn't loaded here; appear() loads the
            // frames of whichever layer is selected by then.
            if (m_shown)
                loadFrames();
        });
        m_connections << connect(model, &RadarViewModel::showCyclonesChanged, this, &RadarViewController::showCyclonesChanged);
        m_connections << connect(model, &RadarViewModel::opacityChanged, this, [this] {
            if (m_viewModel)
                m_viewModel->applyOpacity(m_viewModel->opacity());
        });
        m_connections << connect(model, &RadarViewModel::animationSpeedChanged, this, &RadarViewController::selectedSpeedChanged);
        m_connections << connect(model, &RadarViewModel::isAnimatingChanged, this, &RadarViewController::updateClock);
        m_connections << connect(model, &RadarViewModel::stormPlayingChanged, this, &RadarViewController::updateClock);
        // The signals in the braces must share one signature, as the loop deduces a single member
        // pointer type for them.
        for (auto signal : {&RadarViewModel::isRadarPreparedChanged, &RadarViewModel::labelChanged,
                            &RadarViewModel::overlaysChanged})
            m_connections << connect(model, signal, this, &RadarViewController::timelineChanged);
        for (auto signal : {&RadarViewModel::cyclonesChanged, &RadarViewModel::selectedCycloneIDChanged,
                            &RadarViewModel::selectedSourcesChanged})
            m_connections << connect(model, signal, this, [this] { refreshStorm(true); });
        // A step of a playing track moves only the time, the point and their texts.
        m_connections << connect(model, &RadarViewModel::stormTimeChanged, this, [this] { refreshStorm(false); });
        // The sender is the controller itself, yet the link belongs in m_connections too:
        // otherwise each new model would add one more refresh per minute. It is structural because
        // a new minute can move stormNow().
        m_connections << connect(this, &RadarViewController::liveMinuteChanged, this, [this] { refreshStorm(true); });
        for (auto signal : {&RadarViewModel::selectedRadarLayerChanged, &RadarViewModel::settingsOpenedChanged,
                            &RadarViewModel::cyclonesChanged, &RadarViewModel::selectedCycloneIDChanged,
                            &RadarViewModel::selectedSourcesChanged, &RadarViewModel::showCyclonesChanged,
                            &RadarViewModel::opacityChanged, &RadarViewModel::animationSpeedChanged,
                            &RadarViewModel::mapAppearanceChanged})
            m_connections << connect(model, signal, this, &RadarViewController::stableKeyChanged);
    }
    // Runs before refreshStorm() so the storm texts are built with the new model's units. The
    // result isn't needed, since everything is refreshed below anyway.
    readUnits();
    emit viewModelChanged();
    emit selectedLayerChanged();
    emit selectedSpeedChanged();
    emit timelineChanged();
    emit playingChanged();
    refreshStorm(true);
    emit stableKeyChanged();
}

// Without a model or its preferences the last units stay in force, at first km/h, hPa and HH:mm.
// The members are written only when at least one differs, so a second call with the same settings
// returns false.
bool RadarViewController::readUnits()
{
    const SettingsPreferences *preferences = m_viewModel ? m_viewModel->settingsPreferences() : nullptr;
    if (!preferences)
        return false;
    const QString speedUnit = preferences->string(QStringLiteral("speedUnit"), QStringLiteral("km/h"));
    const QString pressureUnit = preferences->string(QStringLiteral("pressureUnit"), QStringLiteral("hPa"));
    const QString hourFormat = preferences->string(QStringLiteral("hourFormat"), QStringLiteral("HH:mm"));
    if (speedUnit == m_speedUnit && pressureUnit == m_pressureUnit && hourFormat == m_hourFormat)
        return false;
    m_speedUnit = speedUnit;
    m_pressureUnit = pressureUnit;
    m_hourFormat = hourFormat;
    return true;
}

// 0 without a model, as are rangeUpper() and nowIndex(), which leaves the timeline an empty span.
double RadarViewController::rangeLower() const
{
    return m_viewModel ? m_viewModel->rangeInterval().lower : 0;
}

double RadarViewController::rangeUpper() const
{
    return m_viewModel ? m_viewModel->rangeInterval().upper : 0;
}

double RadarViewController::nowIndex() const
{
    return m_viewModel ? m_viewModel->nowIndex() : 0;
}

bool RadarViewController::isPlaying() const
{
    return m_viewModel && (m_viewModel->isAnimating() || m_viewModel->stormPlaying());
}

QString RadarViewController::layerIconName(RadarLayersIdentifiers layer)
{
    switch (layer) {
    case RadarLayersIdentifiers::nowcast: return QStringLiteral("radarIconNowcast");
    case RadarLayersIdentifiers::satellite: return QStringLiteral("radarIconSatellite");
    case RadarLayersIdentifiers::clouds: return QStringLiteral("radarIconClouds");
    case RadarLayersIdentifiers::pressure: return QStringLiteral("radarIconPressure");
    case RadarLayersIdentifiers::temperature: return QStringLiteral("radarIconTemperature");
    case RadarLayersIdentifiers::wind: return QStringLiteral("radarIconWind");
    case RadarLayersIdentifiers::precipitation: return QStringLiteral("radarIconPrecipitation");
    case RadarLayersIdentifiers::humidity: return QStringLiteral("radarIconHumidity");
    case RadarLayersIdentifiers::uvIndex: return QStringLiteral("radarIconUv");
    // Taken by the pollutants and by any layer that has no case above.
    default: return QStringLiteral("radarIconAqi");
    }
}

// The property is constant, so QML reads the rows once and they must not depend on the model.
// "layer" carries the number that selectLayer() takes.
QVariantList RadarViewController::layerRows() const
{
    QVariantList rows;
    for (const RadarLayerSource &source : RadarLayers::all()) {
        if (isPollutant(source.id))
            continue;
        rows.append(QVariantMap{
            {QStringLiteral("layer"), int(source.id)},
            {QStringLiteral("identifier"), radarLayerText(source.id)},
            {QStringLiteral("title"), source.layerName},
            {QStringLiteral("icon"), layerIconName(source.id)},
        });
    }
    return rows;
}

QString RadarViewController::selectedLayerTitle() const
{
    return sourceFor(m_viewModel ? m_viewModel->selectedRadarLayer() : RadarLayersIdentifiers::nowcast).layerName;
}

QString RadarViewController::selectedLayerIcon() const
{
    return layerIconName(m_viewModel ? m_viewModel->selectedRadarLayer() : RadarLayersIdentifiers::nowcast);
}

double RadarViewController::selectedSpeed() const
{
    return RadarViewModel::snappedSpeed(m_viewModel ? m_viewModel->animationSpeed() : 1.0);
}

void RadarViewController::appear()
{
    if (m_shown)
        return;
    // Must be set before updateClock() below, which starts nothing while the screen counts as
    // hidden.
    m_shown = true;
    if (landscapeHandler())
        landscapeHandler()(true);
    m_minuteClock.start();
    // The counter stood still while the screen was hidden, and the timer's first tick is a full
    // minute away.
    updateLiveMinute();
    loadFrames();
    if (m_viewModel && m_viewModel->showCyclones()) {
        m_viewModel->startLoadingCyclones();
        m_cycloneRefresh.start();
    }
    // Catches up with a playback flag that was set while the screen was hidden, when updateClock()
    // left the clock alone.
    updateClock();
}

void RadarViewController::disappear()
{
    if (!m_shown)
        return;
    // Cleared first because setStormPlaying(false) below can lead back into updateClock(), which
    // would start the clock again if frames were still animating.
    m_shown = false;
    if (landscapeHandler())
        landscapeHandler()(false);
    m_clock->stop();
    m_minuteClock.stop();
    m_cycloneRefresh.stop();
    if (m_viewModel) {
        m_viewModel->cancelLoad();
        m_viewModel->cancelCycloneLoad();
        m_viewModel->resetOverlays();
        m_viewModel->setStormPlaying(false);
    }
}

void RadarViewController::retryLoad()
{
    ++m_retry;
    emit retryChanged();
    loadFrames();
}

void RadarViewController::loadFrames()
{
    if (m_viewModel)
        m_viewModel->startLoadingFrames();
}

void RadarViewController::close(SheetBinding *sectionOpened)
{
    // Tests whether a panel is set, not which one, so even the value `none` counts as open and
    // uses up one press.
    if (m_viewModel && m_viewModel->settingsOpened()) {
        m_viewModel->setSettingsOpened(std::nullopt);
        return;
    }
    if (sectionOpened)
        sectionOpened->close();
}

void RadarViewController::togglePanel(int panel)
{
    // The number comes from QML, so it is checked before the cast; the bounds assume that `layers`
    // is the first enumerator and `none` the last.
    if (!m_viewModel || panel < int(RadarSettingsIdentifier::layers) || panel > int(RadarSettingsIdentifier::none))
        return;
    const auto wanted = RadarSettingsIdentifier(panel);
    // With panel 1 open, togglePanel(1) closes it and togglePanel(2) replaces it with panel 2.
    m_viewModel->setSettingsOpened(m_viewModel->settingsOpened() == wanted ? std::nullopt : std::optional(wanted));
}

void RadarViewController::closePanel()
{
    if (m_viewModel)
        m_viewModel->setSettingsOpened(std::nullopt);
}

void RadarViewController::tapLayerPill()
{
    if (!m_viewModel)
        return;
    // The same condition as stormMode(). A selected cyclone without a time range has no track to
    // leave, so the tap goes on to the layer list.
    if (m_viewModel->stormTimeRange() && m_viewModel->selectedCyclone()) {
        m_viewModel->clearCycloneSelection();
        return;
    }
    togglePanel(int(RadarSettingsIdentifier::layers));
}

void RadarViewController::selectLayer(int layer)
{
    // `so2` serves as the last layer here; an enumerator added after it would be refused until
    // this bound moves.
    if (!m_viewModel || layer < 0 || layer > int(RadarLayersIdentifiers::so2))
        return;
    const auto id = RadarLayersIdentifiers(layer);
    if (id == m_viewModel->selectedRadarLayer())
        return; // the highlighted row stores and reloads nothing
    // The load follows from selectedRadarLayerChanged, handled in setViewModel(), so calling
    // loadFrames() here would start it twice.
    m_viewModel->setSelectedRadarLayer(id);
}

void RadarViewController::togglePlayback()
{
    if (!m_viewModel)
        return;
    if (m_viewModel->stormTimeRange() && m_viewModel->selectedCyclone()) {
        // Only the storm's flag flips; the flag for the frames keeps its value.
        m_viewModel->setStormPlaying(!m_viewModel->stormPlaying());
        return;
    }
    // Until the frames are prepared the button does nothing in frame mode.
    if (!m_viewModel->isRadarPrepared())
        return;
    const bool animating = !m_viewModel->isAnimating();
    // The clock follows through isAnimatingChanged and updateClock(), so it isn't touched here.
    m_viewModel->setIsAnimating(animating);
    if (animating)
        m_viewModel->preloadFrames();
}

void RadarViewController::scrubTo(double value)
{
    if (!m_viewModel || !std::isfinite(value))
        return;
    // Stopped before the write, or the next tick could move on from the frame just chosen. The
    // value is rounded but not clamped: 4.4 writes 4 and 4.5 writes 5.
    m_viewModel->setIsAnimating(false);
    m_viewModel->setSliderValue(std::round(value));
}

void RadarViewController::toggleShowCyclones()
{
    if (m_viewModel)
        m_viewModel->setShowCyclones(!m_viewModel->showCyclones());
}

// Follows the model's switch, whoever flipped it. Turned on while the screen is hidden, it starts
// nothing; appear() then makes the first load and starts the timer.
void RadarViewController::showCyclonesChanged()
{
    if (!m_viewModel)
        return;
    if (!m_viewModel->showCyclones()) {
        m_cycloneRefresh.stop();
        // The running load is cancelled before the list is emptied, so that a late answer doesn't
        // bring the storms back.
        m_viewModel->cancelCycloneLoad();
        m_viewModel->clearCycloneSelection();
        m_viewModel->setCyclones({});
        return;
    }
    if (m_shown) {
        m_viewModel->startLoadingCyclones();
        m_cycloneRefresh.start();
    }
}

void RadarViewController::updateClock()
{
    // Goes out even while hidden, because isPlaying() depends on the model's flags alone and not
    // on whether the clock runs.
    emit playingChanged();
    if (!m_viewModel || !m_shown)
        return;
    // One clock serves both kinds of playback, so it stops only when neither flag is set.
    if (m_viewModel->stormPlaying() || m_viewModel->isAnimating()) {
        // Captured as a guarded pointer: the clock may tick after the model is gone, and the
        // callback then returns at once.
        const QPointer<RadarViewModel> model = m_viewModel;
        m_clock->start([this, model](double now) {
            if (!model)
                return;
            ViewModelTarget target(model);
            m_clock->playbackTick(target, now);
        });
    } else {
        m_clock->stop();
    }
}

void RadarViewController::updateLiveMinute()
{
    // Whole minutes since the epoch: second 119 gives 1 and second 120 gives 2. The timer isn't
    // aligned to the turn of the minute, so the counter can follow it by up to a minute.
    const int minute = int(QDateTime::currentSecsSinceEpoch() / 60);
    if (minute == m_liveMinute)
        return;
    m_liveMinute = minute;
    emit liveMinuteChanged();
}

CoordinateRegion RadarViewController::region(double latitude, double longitude, double latitudeDelta,
                                             double longitudeDelta) const
{
    return CoordinateRegion::around(latitude, longitude, latitudeDelta, longitudeDelta);
}

// The threshold itself counts as dark here: a luminance of 0.5 gets white and only a higher one
// black. isDark() treats 0.5 the other way, as not dark.
QColor RadarViewController::contrastOn(const QColor &accent) const
{
    return relativeLuminance(accent) > 0.5 ? QColor(Qt::black) : QColor(Qt::white);
}

bool RadarViewController::isDark(const QColor &background) const
{
    return relativeLuminance(background) < 0.5;
}

bool RadarViewController::stormMode() const
{
    return m_viewModel && m_viewModel->stormTimeRange() && m_viewModel->selectedCyclone();
}

QString RadarViewController::stormTimeText(const RadarCyclonePoint &point, const QString &hourFormat)
{
    if (!point.parsedDate)
        return point.time;
    // "hh:mm a" and plain "hh" choose the twelve-hour skeleton, "HH:mm" the 24-hour one. Only this
    // choice is taken from the setting; its pattern isn't used for the text.
    const bool twelveHour = hourFormat.contains(QLatin1Char('a')) || hourFormat == u"hh";
    // Only the instant counts (the formatter applies the device's zone), so no local time is worked out here.
    const QDateTime date = QDateTime::fromMSecsSinceEpoch(qint64(std::llround(*point.parsedDate * 1000.0)), Qt::UTC);
    return DateUtil::stringFromSkeleton(date, twelveHour ? QStringLiteral("EEEdhm") : QStringLiteral("EEEdHm"));
}

// Builds a complete new snapshot, swaps it in and then compares it field by field with the old
// one. Fields not filled in keep their defaults, so leaving storm mode empties the texts and
// notifies each one that had content.
void RadarViewController::refreshStorm(bool structural)
{
    ShownStorm next;
    const std::optional<RadarCyclonePoint> point = m_viewModel ? m_viewModel->currentStormPoint() : std::nullopt;
    // A point alone isn't enough: outside storm mode the shown fields stay empty, while the key's
    // category and hemisphere below are still taken from the point.
    if (point && stormMode()) {
        next.hasPoint = true;
        next.wind = RadarStormTexts::windText(point->windKmh, point->windKt, m_speedUnit);
        next.pressure = point->pressure ? RadarStormTexts::pressureText(*point->pressure, m_pressureUnit)
                                        : RadarStormTexts::dash();
        next.movement = RadarStormTexts::movementText(point->moveSpeedKt, point->moveDirDeg, m_speedUnit);
        next.moveDirDeg = point->moveDirDeg.value_or(0);
        next.shownCategory = point->category.value_or(QString());
        next.timeLabel = stormTimeText(*point, m_hourFormat);
    }
    // The stable key's storm part, as stableKey() reads it.
    next.category = point && point->category ? *point->category : QString();
    // A point exactly on the equator counts as not south.
    next.south = point && point->lat < 0;
    next.value = stormValue();
    next.isNow = stormIsNow();
    // Keeps the old snapshot for the comparisons below while the getters already return the new
    // one.
    const ShownStorm previous = std::exchange(m_storm, std::move(next));
    // The new values are in place before anyone is told, so every reader sees one state.
    if (structural)
        emit stormChanged();
    if (m_storm.hasPoint != previous.hasPoint)
        emit hasStormPointChanged();
    if (m_storm.wind != previous.wind)
        emit stormWindChanged();
    if (m_storm.pressure != previous.pressure)
        emit stormPressureChanged();
    if (m_storm.movement != previous.movement)
        emit stormMovementChanged();
    if (m_storm.moveDirDeg != previous.moveDirDeg)
        emit stormMoveDirDegChanged();
    if (m_storm.shownCategory != previous.shownCategory)
        emit stormCategoryChanged();
    if (m_storm.timeLabel != previous.timeLabel)
        emit stormTimeLabelChanged();
    if (m_storm.value != previous.value)
        emit stormValueChanged();
    if (m_storm.isNow != previous.isNow)
        emit stormIsNowChanged();
    // stormChanged() renews the key already.
    if (!structural && (m_storm.category != previous.category || m_storm.south != previous.south))
        emit stableKeyChanged();
}

double RadarViewController::stormLower() const
{
    const auto range = m_viewModel ? m_viewModel->stormTimeRange() : std::nullopt;
    return range ? range->first : 0;
}

double RadarViewController::stormUpper() const
{
    const auto range = m_viewModel ? m_viewModel->stormTimeRange() : std::nullopt;
    return range ? range->second : 0;
}

double RadarViewController::stormNow() const
{
    const auto range = m_viewModel ? m_viewModel->stormTimeRange() : std::nullopt;
    if (!range)
        return 0;
    // A range exists only if there is a model, so the pointer needs no further test. For a range
    // of 1000 to 5000, a now of 400 gives 1000, 3000 stays and 6000 gives 5000.
    const double now = m_viewModel->now();
    return now < range->first ? range->first : (now >= range->second ? range->second : now);
}

double RadarViewController::stormValue() const
{
    if (!m_viewModel)
        return 0;
    // Only the presence of a time counts, so a sought time of 0 is used as it is. It isn't clamped
    // into the range here.
    if (const auto time = m_viewModel->stormTime())
        return *time;
    return stormNow();
}

bool RadarViewController::stormIsNow() const
{
    // In seconds, and exactly 1800 is already too far. For a track that ended at 10000 with now at
    // 20000, stormNow() is 10000, so a shown time of 8500 counts as now and 8200 doesn't.
    return stormMode() && std::abs(stormValue() - stormNow()) < 1800;
}

QString RadarViewController::stormName() const
{
    const RadarCyclone *storm = m_viewModel ? m_viewModel->selectedCyclone() : nullptr;
    return storm ? storm->name : QString();
}

QVariantList RadarViewController::categoryScale() const
{
    QVariantList items;
    for (const char *code : {"TD", "TS", "C1", "C2", "C3", "C4", "C5"}) {
        // A throwaway point lends its categoryColor(), so the scale uses the same colours as real
        // storm points.
        RadarCyclonePoint point;
        point.category = QString::fromLatin1(code);
        // The label is cut from a copy, leaving the code whole: "C3" is labelled "3", while "TD"
        // and "TS" have no C and stay as they are.
        items.append(QVariantMap{{QStringLiteral("code"), *point.category},
                                 {QStringLiteral("label"), QString(*point.category).remove(QLatin1Char('C'))},
                                 {QStringLiteral("color"), point.categoryColor()}});
    }
    return items;
}

void RadarViewController::scrubStorm(double time)
{
    if (!m_viewModel || !std::isfinite(time))
        return;
    // Stopped before the seek, or the next tick could carry the storm on from the chosen time.
    m_viewModel->setStormPlaying(false);
    m_viewModel->seekStorm(time);
}

QVariantList RadarViewController::stableKey() const
{
    if (!m_viewModel)
        return {};
    const RadarViewModel &model = *m_viewModel;
    QString panel = QStringLiteral("nil");
    if (const auto opened = model.settingsOpened()) {
        static const char *const names[] = {"layers", "settings", "legend", "cyclones", "none"};
        // The names stand in the order of the enumerators, so a change there has to be made here
        // too. The clamp keeps the index inside the five names.
        panel = QString::fromLatin1(names[std::clamp(int(*opened), 0, 4)]);
    }
    QStringList sources;
    for (auto it = model.selectedSources().cbegin(); it != model.selectedSources().cend(); ++it)
        sources << it.key() + QLatin1Char('=') + it.value();
    // Makes the text independent of the container's order: a=1 and b=2 join to "a=1,b=2" whichever
    // comes first, so equal choices give equal keys.
    sources.sort();
    // Read from the model and not from m_storm, with the same rules for category and hemisphere as
    // in refreshStorm(), whose comparison tells when these two entries change.
    const std::optional<RadarCyclonePoint> point = model.currentStormPoint();
    // A model value added here also needs its change signal in the stableKeyChanged list of
    // setViewModel(), or QML would keep the old key.
    return {
        int(model.selectedRadarLayer()),
        panel,
        model.cycloneRevision(),
        model.selectedCycloneIDText(),
        sources.join(QLatin1Char(',')),
        model.showCyclones(),
        model.opacity(),
        model.animationSpeed(),
        model.mapAppearance(),
        point && point->category ? *point->category : QString(),
        point && point->lat < 0,
    };
}
