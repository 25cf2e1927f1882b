#pragma once

#include "RadarControlPreferences.h"

#include <QObject>
#include <QRectF>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

/**
 * The heights the radar screen's controls measure and report: "layers" (the layer list),
 * "settings" (the settings panel), "cyclones" (the storm list) and "timeline" (the bottom card).
 * Reports merge by name, the later value winning; a height moves only when the reported value is
 * more than half a point away, so layout never loops on rounding. Before the first report the
 * screen's starting guesses hold.
 */
class RadarControlHeights : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double layers READ layers NOTIFY layersChanged FINAL)
    Q_PROPERTY(double settings READ settings NOTIFY settingsChanged FINAL)
    Q_PROPERTY(double cyclones READ cyclones NOTIFY cyclonesChanged FINAL)
    Q_PROPERTY(double timeline READ timeline NOTIFY timelineChanged FINAL)

public:
    explicit RadarControlHeights(QObject *parent = nullptr);

    double layers() const { return m_layers; }
    double settings() const { return m_settings; }
    double cyclones() const { return m_cyclones; }
    double timeline() const { return m_timeline; }

    /** Merges @p heights (name → points) into what was reported and follows the merged map. */
    Q_INVOKABLE void report(const QVariantMap &heights);
    void report(const RadarControlPreferences::ControlHeights &heights);
    RadarControlPreferences::ControlHeights reported() const { return m_reported; }

signals:
    void layersChanged();
    void settingsChanged();
    void cyclonesChanged();
    void timelineChanged();

private:
    RadarControlPreferences::ControlHeights m_reported;
    double m_layers = 400;
    double m_settings = 340;
    double m_cyclones = 400;
    double m_timeline = 80;
};

/** The measured width of the closed layer pill; moves above 0 and by more than half a point. */
class RadarLayerPillWidth : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double width READ width NOTIFY widthChanged FINAL)

public:
    explicit RadarLayerPillWidth(QObject *parent = nullptr);

    double width() const { return m_width; }
    Q_INVOKABLE void report(double width);

signals:
    void widthChanged();

private:
    double m_width = 160;
};

/**
 * Where the cyclones button sits, in the coordinates of the controls column ("radarControls").
 * A report replaces the bounds; `withdraw` says the button is gone, so the panel shows nothing.
 */
class RadarCycloneButtonBounds : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool present READ present NOTIFY boundsChanged FINAL)
    Q_PROPERTY(QRectF bounds READ bounds NOTIFY boundsChanged FINAL)
    Q_PROPERTY(double centerX READ centerX NOTIFY boundsChanged FINAL)

public:
    explicit RadarCycloneButtonBounds(QObject *parent = nullptr);

    bool present() const { return m_bounds.has_value(); }
    QRectF bounds() const { return m_bounds.value_or(QRectF()); }
    double centerX() const { return m_bounds ? m_bounds->center().x() : 0; }

    Q_INVOKABLE void report(const QRectF &bounds);
    Q_INVOKABLE void withdraw();

signals:
    void boundsChanged();

private:
    std::optional<QRectF> m_bounds;
};
