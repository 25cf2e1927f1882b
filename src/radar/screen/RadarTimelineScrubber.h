#pragma once

#include "RadarTouchControl.h"

#include <QImage>
#include <QTransform>
#include <QtQml/qqmlregistration.h>

#include <vector>

/**
 * The radar's timeline control: ticks, the forecast marker and a playhead, drawn from `value`
 * within `lower` … `upper`. A touch or drag anywhere moves the value to the touched point (snapped
 * to `step` when there is one) and reports it through valueEdited(); the owner writes it back, so
 * the value keeps living in one place. `step` and `forecastStart` are NaN when absent.
 *
 * A playing track moves the playhead every frame while the ticks keep their places and mostly
 * their tones: the ticks and the forecast marker are painted once into a picture that is kept
 * while they, the colours and the painted size stay, and each paint copies it and adds the
 * playhead.
 */
class RadarTimelineScrubber : public RadarTouchControl
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged FINAL)
    Q_PROPERTY(double lower READ lower WRITE setLower NOTIFY rangeChanged FINAL)
    Q_PROPERTY(double upper READ upper WRITE setUpper NOTIFY rangeChanged FINAL)
    Q_PROPERTY(double step READ step WRITE setStep NOTIFY rangeChanged FINAL)
    Q_PROPERTY(double forecastStart READ forecastStart WRITE setForecastStart NOTIFY rangeChanged FINAL)
    /** "42%": the position for assistive technologies. */
    Q_PROPERTY(QString accessibilityValue READ accessibilityValue NOTIFY valueChanged FINAL)

public:
    explicit RadarTimelineScrubber(QQuickItem *parent = nullptr);

    double value() const { return m_value; }
    void setValue(double value);
    double lower() const { return m_lower; }
    void setLower(double lower);
    double upper() const { return m_upper; }
    void setUpper(double upper);
    double step() const { return m_step; }
    void setStep(double step);
    double forecastStart() const { return m_forecastStart; }
    void setForecastStart(double forecastStart);
    QString accessibilityValue() const;

    Q_INVOKABLE void increment();
    Q_INVOKABLE void decrement();

    void paint(QPainter *painter) override;

signals:
    void valueChanged();
    void rangeChanged();
    /** The user moved the value (touch, drag or an accessibility step). */
    void valueEdited(double value);

protected:
    void touched(double x) override;

private:
    struct Input;
    void edit(double value);
    /** Paints the ticks and the forecast marker through @p painter's device and transform. */
    void paintTrack(QPainter *painter) const;

    /** What the kept picture of the ticks shows. */
    struct TrackKey
    {
        std::vector<double> ticks; // x, y, width, height and tone of each tick
        std::vector<double> marker;
        QColor outline, primaryText, primaryAccent;
        QSize size;
        QTransform transform;
        bool operator==(const TrackKey &) const = default;
    };
    TrackKey m_trackKey;
    QImage m_track;

    double m_value = 0;
    double m_lower = 0;
    double m_upper = 0;
    double m_step = qQNaN();
    double m_forecastStart = qQNaN();
};
