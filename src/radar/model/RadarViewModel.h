#pragma once

#include "LegendLayers.h"
#include "MapType.h"
#include "OverlayRenderers.h"
#include "RadarCyclone.h"
#include "RadarDataSource.h"
#include "RadarHosts.h"
#include "RadarLayers.h"
#include "RadarScheduler.h"
#include "RadarSettingsIdentifier.h"
#include "RadarStormCameraRequest.h"
#include "RadarTileOverlay.h"
#include "model/Pair.h"
#include "preferences/PersistedPublished.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class SettingsPreferences;
class UserDefaults;

/**
 * The radar screen's state and clockwork: the chosen layer and its frame source, the frame
 * timeline with its labels, one tile overlay per frame and the renderer of each, playback and the
 * preloading of the frames ahead, the legend, the radar settings kept between runs, the open
 * panel, and the cyclone feed with storm selection and storm playback.
 *
 * Main thread only. Frame and feed loads carry a token; an answer of an older load or after a
 * cancel changes nothing. Every "now" comes from the injected clock, every delay from the
 * injected scheduler.
 */
class RadarViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double sliderValue READ sliderValue WRITE setSliderValue NOTIFY sliderValueChanged FINAL)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY sliderValueChanged FINAL)
    Q_PROPERTY(QString labelTime READ labelTime NOTIFY labelChanged FINAL)
    Q_PROPERTY(QString labelDay READ labelDay NOTIFY labelChanged FINAL)
    Q_PROPERTY(bool isAnimating READ isAnimating WRITE setIsAnimating NOTIFY isAnimatingChanged FINAL)
    Q_PROPERTY(int settingsOpened READ settingsOpenedValue WRITE setSettingsOpenedValue NOTIFY settingsOpenedChanged FINAL)
    Q_PROPERTY(bool isPreloadingLayers READ isPreloadingLayers NOTIFY isPreloadingLayersChanged FINAL)
    Q_PROPERTY(bool isRadarPrepared READ isRadarPrepared NOTIFY isRadarPreparedChanged FINAL)
    Q_PROPERTY(double opacity READ opacity WRITE setOpacity NOTIFY opacityChanged FINAL)
    Q_PROPERTY(double animationSpeed READ animationSpeed WRITE setAnimationSpeed NOTIFY animationSpeedChanged FINAL)
    Q_PROPERTY(QString mapAppearance READ mapAppearance WRITE setMapAppearance NOTIFY mapAppearanceChanged FINAL)
    Q_PROPERTY(MapTypes::MapType selectedMapLayer READ selectedMapLayer CONSTANT FINAL)
    Q_PROPERTY(RadarLayerIds::RadarLayersIdentifiers selectedRadarLayer READ selectedRadarLayer WRITE setSelectedRadarLayer NOTIFY selectedRadarLayerChanged FINAL)
    Q_PROPERTY(QList<LegendLayers> legendLayers READ legendLayers NOTIFY legendLayersChanged FINAL)
    Q_PROPERTY(QString loadError READ loadErrorText NOTIFY loadErrorChanged FINAL)
    Q_PROPERTY(int cycloneRevision READ cycloneRevision NOTIFY cyclonesChanged FINAL)
    Q_PROPERTY(bool showCyclones READ showCyclones WRITE setShowCyclones NOTIFY showCyclonesChanged FINAL)
    Q_PROPERTY(QString selectedCycloneID READ selectedCycloneIDText NOTIFY selectedCycloneIDChanged FINAL)
    Q_PROPERTY(bool stormPlaying READ stormPlaying WRITE setStormPlaying NOTIFY stormPlayingChanged FINAL)

public:
    /** The slider's closed range. */
    struct SliderRange
    {
        double lower = 0;
        double upper = 0;
        friend bool operator==(const SliderRange &, const SliderRange &) = default;
    };
    using FrameLabel = Pair<QString, QString>; ///< key: time label, value: day label
    using FrameCallback = std::function<void(int index)>;
    using ProgressCallback = std::function<void(int index, int completed, int total)>;

    /** What the view model talks to; every member has a working default. */
    struct Environment
    {
        SettingsPreferences *settingsPreferences = nullptr; ///< default: the shared store
        UserDefaults *standardDefaults = nullptr;           ///< default: the standard store
        QNetworkAccessManager *network = nullptr;           ///< default: the shared manager
        std::optional<RadarHosts> hosts;                    ///< default: the configured hosts
        RadarSchedulerPtr scheduler;                        ///< default: the main queue
        RadarClock clock;                                   ///< default: the system clock
        /** Makes the frame source of a layer; default: the layer's own kind of source. */
        std::function<RadarDataSourcePtr(RadarLayersIdentifiers)> dataSourceFactory;
    };

    explicit RadarViewModel(QObject *parent = nullptr);
    explicit RadarViewModel(Environment environment, QObject *parent = nullptr);
    ~RadarViewModel() override;

    // --- timeline and frames -------------------------------------------------------------------
    const QHash<int, FrameLabel> &labels() const { return m_labels; }
    double sliderValue() const { return m_sliderValue; }
    /** Non-finite values are ignored; a change runs the slider rule with the old value. */
    void setSliderValue(double value);
    FrameLabel label() const { return m_label; }
    QString labelTime() const { return m_label.key(); }
    QString labelDay() const { return m_label.value(); }
    const QHash<int, RadarTileOverlayPtr> &overlays() const { return m_overlays; }
    bool isAnimating() const { return m_isAnimating; }
    /** Stopping also cancels the preloading. */
    void setIsAnimating(bool animating);
    std::optional<RadarSettingsIdentifier> settingsOpened() const { return m_settingsOpened; }
    void setSettingsOpened(std::optional<RadarSettingsIdentifier> panel);
    std::optional<RadarSettingsIdentifier> previouslyOpenedPanel() const { return m_previouslyOpenedPanel; }
    /** QML form of `settingsOpened`: the panel's ordinal, −1 for none open. */
    int settingsOpenedValue() const { return m_settingsOpened ? int(*m_settingsOpened) : -1; }
    void setSettingsOpenedValue(int panel);
    bool isPreloadingLayers() const { return m_isPreloadingLayers; }
    bool isRadarPrepared() const { return m_isRadarPrepared; }

    // --- persisted settings ---------------------------------------------------------------------
    double opacity() const { return m_opacity->value(); }
    void setOpacity(double opacity);
    double animationSpeed() const { return m_animationSpeed->value(); }
    void setAnimationSpeed(double seconds);
    QString mapAppearance() const { return m_mapAppearance->value(); }
    void setMapAppearance(const QString &appearance);
    MapType selectedMapLayer() const { return m_selectedMapLayer; }
    RadarLayersIdentifiers selectedRadarLayer() const { return m_selectedRadarLayer; }
    /** Stored under "radar_selectedRadarLayer" at once. */
    void setSelectedRadarLayer(RadarLayersIdentifiers layer);
    bool showCyclones() const { return m_showCyclones->value(); }
    void setShowCyclones(bool show);

    /** The speed choice nearest to `seconds`: 0.3, 0.65 or 1.0; ties go to the larger step. */
    static double snappedSpeed(double seconds);

    const QList<LegendLayers> &legendLayers() const { return m_legendLayers; }
    SliderRange rangeInterval() const { return m_rangeInterval; }
    std::optional<SliderRange> futureInterval() const { return m_futureInterval; }
    double nowIndex() const { return m_nowIndex; }
    const RadarDataSourcePtr &dataSource() const { return m_dataSource; }
    const QHash<int, std::shared_ptr<TileOverlayRenderer>> &renderers() const { return m_renderers; }
    int numIndexes() const { return m_numIndexes; }
    const QHash<int, bool> &preloadedLayers() const { return m_preloadedLayers; }
    const QSet<int> &loadedLayers() const { return m_loadedLayers; }
    bool isPreloading() const { return m_preloadTask && !m_preloadTask->isCancelled(); }
    SettingsPreferences *settingsPreferences() const { return m_settingsPreferences; }
    std::optional<QString> loadError() const { return m_loadError; }
    QString loadErrorText() const { return m_loadError.value_or(QString()); }
    QUuid generation() const { return m_generation; }
    const QSet<int> &waitingForFrames() const { return m_waitingForFrames; }

    /** The shown frame: the rounded slider value. */
    int currentIndex() const;
    /** One frame on, back to the first after the last. */
    Q_INVOKABLE void advanceFrame();

    // --- loading -------------------------------------------------------------------------------
    /** A new frame source for `layer`; none for a value that is no layer. */
    RadarDataSourcePtr dataSourceFor(RadarLayersIdentifiers layer) const;
    /**
     * Loads the selected layer's frames, shows the present frame and fetches the legend. Every
     * earlier overlay is stopped and dropped at once; an earlier load still running is superseded.
     */
    QCoro::Task<> loadFrames();
    /** Starts `loadFrames` without awaiting it (for QML). */
    Q_INVOKABLE void startLoadingFrames();
    /** Cancels the running frame load: it publishes nothing more, not even an error. */
    Q_INVOKABLE void cancelLoad();

    // --- overlays, renderers and preloading ----------------------------------------------------
    /** Stops and drops every overlay and starts a new frame set. */
    Q_INVOKABLE void resetOverlays();
    /**
     * A new renderer for `overlay`, kept under its index when it is the overlay of that index
     * now; its alpha is the opacity when it is the shown, loaded frame, else 0.
     */
    std::shared_ptr<TileOverlayRenderer> renderer(const TileOverlayPtr &overlay);
    Q_INVOKABLE void applyOpacity(double value);
    Q_INVOKABLE void updateWaitingFrames();
    Q_INVOKABLE void preloadFrames();
    void ensureOverlay(int index, FrameCallback onStart = {}, FrameCallback onEnd = {}, ProgressCallback onProgress = {});

    // --- cyclones and storms -------------------------------------------------------------------
    const QList<RadarCyclone> &cyclones() const { return m_cyclones; }
    /** Replaces the storm list; the revision grows by one on every write. */
    void setCyclones(QList<RadarCyclone> cyclones);
    int cycloneRevision() const { return m_cycloneRevision; }
    std::optional<QString> selectedCycloneID() const { return m_selectedCycloneID; }
    QString selectedCycloneIDText() const { return m_selectedCycloneID.value_or(QString()); }
    const QHash<QString, QString> &selectedSources() const { return m_selectedSources; }
    void setSelectedSource(const QString &stormId, const QString &source);
    std::optional<double> stormTime() const { return m_stormTime; }
    bool stormPlaying() const { return m_stormPlaying; }
    void setStormPlaying(bool playing);
    std::optional<RadarStormCameraRequest> stormCameraRequest() const { return m_stormCameraRequest; }

    const RadarCyclone *selectedCyclone() const;
    QList<RadarCyclonePoint> selectedTrack() const;
    /** (first, last) date of the selected track in seconds since 1970, when both exist and last > first. */
    std::optional<std::pair<double, double>> stormTimeRange() const;
    std::optional<RadarCyclonePoint> currentStormPoint() const;
    Q_INVOKABLE void selectCyclone(const QString &id);
    void openCyclone(const RadarCyclone &storm);
    void selectTrackPoint(const RadarCyclone &storm, const RadarCyclonePoint &point, bool isCurrent);
    Q_INVOKABLE void seekStorm(double time);
    Q_INVOKABLE void advanceStormPlayback(double elapsedSeconds);
    Q_INVOKABLE void clearCycloneSelection();
    /** Fetches the feed; only the latest started load applies, silently nothing on failure. */
    QCoro::Task<> loadCyclones();
    Q_INVOKABLE void startLoadingCyclones();
    /** Cancels the running feed load. */
    Q_INVOKABLE void cancelCycloneLoad();

    /** "Now" of the injected clock in seconds since 1970. */
    double now() const;

Q_SIGNALS:
    void sliderValueChanged();
    void labelChanged();
    void overlaysChanged();
    void isAnimatingChanged();
    void settingsOpenedChanged();
    void isPreloadingLayersChanged();
    void isRadarPreparedChanged();
    void opacityChanged();
    void animationSpeedChanged();
    void mapAppearanceChanged();
    void selectedRadarLayerChanged();
    void legendLayersChanged();
    void loadErrorChanged();
    void cyclonesChanged();
    void showCyclonesChanged();
    void selectedCycloneIDChanged();
    void selectedSourcesChanged();
    void stormTimeChanged();
    void stormPlayingChanged();
    void stormCameraRequestChanged();

private:
    struct PointCache
    {
        QString stormID;
        std::optional<QString> source;
        int revision = 0;
        double time = 0;
        RadarCyclonePoint point;
    };
    struct TimelineCache
    {
        QString stormID;
        std::optional<QString> source;
        int revision = 0;
        QList<RadarCyclonePoint> points;
    };

    void sliderChanged(double oldValue);
    void setLabel(const FrameLabel &label);
    void setIsPreloadingLayers(bool preloading);
    void setIsRadarPrepared(bool prepared);
    void setLoadError(const std::optional<QString> &error);
    void setLegendLayers(const QList<LegendLayers> &legend);
    void setSelectedCycloneID(const std::optional<QString> &id);
    void setStormTime(const std::optional<double> &time);
    void setStormCameraRequest(const std::optional<RadarStormCameraRequest> &request);
    void waitingCheck();
    void setRendererAlpha(int index, double alpha);
    void applyFrames(const QList<qint64> &times);
    void failLoad(const QUuid &token);
    void preloadStep(std::shared_ptr<RadarScheduler::Work> task, QList<int> order, int position, QUuid generation);
    std::optional<QString> selectedSource() const;

    SettingsPreferences *m_settingsPreferences;
    UserDefaults &m_standardDefaults;
    QNetworkAccessManager *m_network;
    RadarHosts m_hosts;
    RadarSchedulerPtr m_scheduler;
    RadarClock m_clock;
    std::function<RadarDataSourcePtr(RadarLayersIdentifiers)> m_dataSourceFactory;

    QHash<int, FrameLabel> m_labels;
    double m_sliderValue = 0;
    FrameLabel m_label{QString(), QString()};
    QHash<int, RadarTileOverlayPtr> m_overlays;
    bool m_isAnimating = false;
    std::optional<RadarSettingsIdentifier> m_settingsOpened;
    std::optional<RadarSettingsIdentifier> m_previouslyOpenedPanel;
    bool m_isPreloadingLayers = false;
    bool m_isRadarPrepared = false;
    std::unique_ptr<PersistedPublished<double>> m_opacity;
    std::unique_ptr<PersistedPublished<double>> m_animationSpeed;
    std::unique_ptr<PersistedPublished<QString>> m_mapAppearance;
    MapType m_selectedMapLayer = MapType::Standard;
    RadarLayersIdentifiers m_selectedRadarLayer = RadarLayersIdentifiers::nowcast;
    QList<LegendLayers> m_legendLayers;
    SliderRange m_rangeInterval{0, 99};
    std::optional<SliderRange> m_futureInterval;
    double m_nowIndex = 0;
    RadarDataSourcePtr m_dataSource;
    QHash<int, std::shared_ptr<TileOverlayRenderer>> m_renderers;
    int m_numIndexes = 0;
    QHash<int, bool> m_preloadedLayers;
    QSet<int> m_loadedLayers;
    std::shared_ptr<RadarScheduler::Work> m_preloadTask;
    std::optional<QString> m_loadError;
    QList<RadarCyclone> m_cyclones;
    int m_cycloneRevision = 0;
    std::unique_ptr<PersistedPublished<bool>> m_showCyclones;
    std::optional<QString> m_selectedCycloneID;
    QHash<QString, QString> m_selectedSources;
    std::optional<double> m_stormTime;
    bool m_stormPlaying = false;
    std::optional<RadarStormCameraRequest> m_stormCameraRequest;
    mutable std::optional<PointCache> m_pointCache;
    mutable std::optional<TimelineCache> m_timelineCache;
    QUuid m_generation = QUuid::createUuid();
    QSet<int> m_waitingForFrames;

    quint64 m_loadTicket = 0;
    quint64 m_cycloneTicket = 0;
};
