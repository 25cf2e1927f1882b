#pragma once

#include "RadarPlaybackClock.h"
#include "CoordinateRegion.h"
#include "RadarViewModel.h"
#include "components/SheetSections.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariantMap>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>

/**
 * What the radar screen does besides drawing: it starts the frame load of the chosen layer (again
 * on retry), keeps the storm feed fresh every five minutes while storms are shown, runs the
 * playback clock while frames or a storm play, keeps a minute counter, and opens and closes the
 * panels. The screen's QML binds to it and to its view model.
 */
class RadarViewController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(RadarViewModel *viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged FINAL)
    Q_PROPERTY(int retry READ retry NOTIFY retryChanged FINAL)
    Q_PROPERTY(int liveMinute READ liveMinute NOTIFY liveMinuteChanged FINAL)
    Q_PROPERTY(double rangeLower READ rangeLower NOTIFY timelineChanged FINAL)
    Q_PROPERTY(double rangeUpper READ rangeUpper NOTIFY timelineChanged FINAL)
    Q_PROPERTY(double nowIndex READ nowIndex NOTIFY timelineChanged FINAL)
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY playingChanged FINAL)
    Q_PROPERTY(QVariantList layerRows READ layerRows CONSTANT FINAL)
    Q_PROPERTY(QString selectedLayerTitle READ selectedLayerTitle NOTIFY selectedLayerChanged FINAL)
    Q_PROPERTY(QString selectedLayerIcon READ selectedLayerIcon NOTIFY selectedLayerChanged FINAL)
    /** The stored speed snapped to one of the three chips. */
    Q_PROPERTY(double selectedSpeed READ selectedSpeed NOTIFY selectedSpeedChanged FINAL)
    Q_PROPERTY(RadarPlaybackClock *clock READ clock CONSTANT FINAL)
    /** A storm's track plays on the timeline: a storm time range and a selected cyclone exist. */
    Q_PROPERTY(bool stormMode READ stormMode NOTIFY stormChanged FINAL)
    /**
     * The shown storm point: whether there is one (storm mode and a point), then its texts in the
     * user's units, its heading (0 when unknown), category code ("" when none) and header text
     * (see stormTimeText()); "" or 0 when there is none. Each is notified only when it changes, so
     * a step of a playing track wakes only what it changes.
     */
    Q_PROPERTY(bool hasStormPoint READ hasStormPoint NOTIFY hasStormPointChanged FINAL)
    Q_PROPERTY(QString stormWind READ stormWind NOTIFY stormWindChanged FINAL)
    Q_PROPERTY(QString stormPressure READ stormPressure NOTIFY stormPressureChanged FINAL)
    Q_PROPERTY(QString stormMovement READ stormMovement NOTIFY stormMovementChanged FINAL)
    Q_PROPERTY(double stormMoveDirDeg READ stormMoveDirDeg NOTIFY stormMoveDirDegChanged FINAL)
    Q_PROPERTY(QString stormCategory READ stormCategory NOTIFY stormCategoryChanged FINAL)
    Q_PROPERTY(QString stormTimeLabel READ stormTimeLabel NOTIFY stormTimeLabelChanged FINAL)
    Q_PROPERTY(double stormLower READ stormLower NOTIFY stormChanged FINAL)
    Q_PROPERTY(double stormUpper READ stormUpper NOTIFY stormChanged FINAL)
    /** The storm time shown: the seeked time, else now clamped into the range. */
    Q_PROPERTY(double stormValue READ stormValue NOTIFY stormValueChanged FINAL)
    /** Now clamped into the storm's range. */
    Q_PROPERTY(double stormNow READ stormNow NOTIFY stormChanged FINAL)
    /** The shown storm time is within half an hour of now (clamped). */
    Q_PROPERTY(bool stormIsNow READ stormIsNow NOTIFY stormIsNowChanged FINAL)
    Q_PROPERTY(QString stormName READ stormName NOTIFY stormChanged FINAL)
    /** The category scale: {code, label, color} for "TD", "TS", "C1" … "C5". */
    Q_PROPERTY(QVariantList categoryScale READ categoryScale CONSTANT FINAL)
    /**
     * The view model's part of the controls' stable key, in this order: the layer, the open panel's
     * name ("nil" when none), the storm revision, the selected storm's id, the chosen forecast
     * sources, the storm switch, opacity, animation speed, map style; then the shown storm point's
     * category ("" when none) and whether it lies south of the equator. The screen puts its theme
     * colours and measured sizes between the two groups.
     */
    Q_PROPERTY(QVariantList stableKey READ stableKey NOTIFY stableKeyChanged FINAL)

public:
    explicit RadarViewController(QObject *parent = nullptr);
    ~RadarViewController() override;

    /** Who allows the window to turn while the radar shows (the application's delegate). */
    static void setLandscapeHandler(std::function<void(bool)> handler);

    RadarViewModel *viewModel() const { return m_viewModel; }
    void setViewModel(RadarViewModel *model);
    int retry() const { return m_retry; }
    int liveMinute() const { return m_liveMinute; }
    double rangeLower() const;
    double rangeUpper() const;
    double nowIndex() const;
    bool isPlaying() const;
    QVariantList layerRows() const;
    QString selectedLayerTitle() const;
    QString selectedLayerIcon() const;
    double selectedSpeed() const;
    RadarPlaybackClock *clock() const { return m_clock; }
    /** How long the storm feed is kept before it is fetched again while storms show: 300 s. */
    std::chrono::milliseconds cycloneRefreshInterval() const;
    /** A running refresh starts its wait over with the new interval. */
    void setCycloneRefreshInterval(std::chrono::milliseconds interval);
    bool stormMode() const;
    bool hasStormPoint() const { return m_storm.hasPoint; }
    QString stormWind() const { return m_storm.wind; }
    QString stormPressure() const { return m_storm.pressure; }
    QString stormMovement() const { return m_storm.movement; }
    double stormMoveDirDeg() const { return m_storm.moveDirDeg; }
    QString stormCategory() const { return m_storm.shownCategory; }
    QString stormTimeLabel() const { return m_storm.timeLabel; }
    double stormLower() const;
    double stormUpper() const;
    double stormValue() const;
    double stormNow() const;
    bool stormIsNow() const;
    QString stormName() const;
    QVariantList categoryScale() const;
    QVariantList stableKey() const;

    /** The header text of a storm point: its raw time without a date, else day and time. */
    static QString stormTimeText(const RadarCyclonePoint &point, const QString &hourFormat);

    /** The image name of a layer's icon. */
    static QString layerIconName(RadarLayersIdentifiers layer);

    /** A map region centred on (latitude, longitude) spanning the given degrees. */
    Q_INVOKABLE CoordinateRegion region(double latitude, double longitude, double latitudeDelta,
                                        double longitudeDelta) const;
    /** Black or white, whichever reads on @p accent. */
    Q_INVOKABLE QColor contrastOn(const QColor &accent) const;
    /** Whether @p background is a dark colour (relative luminance below 0.5). */
    Q_INVOKABLE bool isDark(const QColor &background) const;

    /** @p speed snapped to one of the three speed chips. */
    Q_INVOKABLE double snappedSpeed(double speed) const { return RadarViewModel::snappedSpeed(speed); }

    Q_INVOKABLE void appear();
    Q_INVOKABLE void disappear();
    /** The error card's button: loads the layer's frames again. */
    Q_INVOKABLE void retryLoad();
    /** The close button: closes the open panel first, else the screen. */
    Q_INVOKABLE void close(SheetBinding *sectionOpened);
    /** Opens @p panel (a `RadarSettingsIdentifier`), or closes it when it is the one open. */
    Q_INVOKABLE void togglePanel(int panel);
    Q_INVOKABLE void closePanel();
    /** The layer pill: clears a storm selection whose track shows, else toggles the layer list. */
    Q_INVOKABLE void tapLayerPill();
    Q_INVOKABLE void selectLayer(int layer);
    Q_INVOKABLE void togglePlayback();
    /** A scrubber write in frame mode: playback stops, the value snaps to a whole frame. */
    Q_INVOKABLE void scrubTo(double value);
    /** A scrubber write in storm mode: storm playback stops, the storm seeks to @p time. */
    Q_INVOKABLE void scrubStorm(double time);
    Q_INVOKABLE void toggleShowCyclones();

signals:
    void viewModelChanged();
    void retryChanged();
    void liveMinuteChanged();
    void timelineChanged();
    void playingChanged();
    void selectedLayerChanged();
    void selectedSpeedChanged();
    /** The storm, its track's range, the units or now changed (not a step of the track). */
    void stormChanged();
    void hasStormPointChanged();
    void stormWindChanged();
    void stormPressureChanged();
    void stormMovementChanged();
    void stormMoveDirDegChanged();
    void stormCategoryChanged();
    void stormTimeLabelChanged();
    void stormValueChanged();
    void stormIsNowChanged();
    void stableKeyChanged();

private:
    void loadFrames();
    void showCyclonesChanged();
    void updateClock();
    void updateLiveMinute();
    /** Reads the units the storm texts use; true when one of them changed. */
    bool readUnits();
    /**
     * Works out the shown storm point, its header text, the shown time and the stable key's storm
     * part again, and notifies only what changed. @p structural: the storm, its range, the units
     * or now changed, and stormChanged() goes out first (after the values are new).
     */
    void refreshStorm(bool structural);

    /** What the storm properties last showed. */
    struct ShownStorm
    {
        bool hasPoint = false;
        QString wind, pressure, movement;
        double moveDirDeg = 0;
        QString shownCategory;
        QString timeLabel;
        double value = 0;
        bool isNow = false;
        QString category; // the stable key's part, shown or not
        bool south = false;
    };

    QPointer<RadarViewModel> m_viewModel;
    QList<QMetaObject::Connection> m_connections;
    RadarPlaybackClock *m_clock;
    QTimer m_minuteClock;
    QTimer m_cycloneRefresh;
    QString m_speedUnit = QStringLiteral("km/h");
    QString m_pressureUnit = QStringLiteral("hPa");
    QString m_hourFormat = QStringLiteral("HH:mm");
    ShownStorm m_storm;
    int m_retry = 0;
    int m_liveMinute = 0;
    bool m_shown = false;
};
