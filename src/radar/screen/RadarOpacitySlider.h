#pragma once

#include "RadarTouchControl.h"

#include <QtQml/qqmlregistration.h>

/**
 * The overlay opacity slider: a thin track with ten stops (0.1 … 1.0) and a round thumb. Touches
 * snap to the nearest tenth and are reported through valueEdited(); the owner writes them back.
 */
class RadarOpacitySlider : public RadarTouchControl
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged FINAL)
    /** The value as a whole percentage in the user's locale ("50%"). */
    Q_PROPERTY(QString accessibilityValue READ accessibilityValue NOTIFY valueChanged FINAL)

public:
    explicit RadarOpacitySlider(QQuickItem *parent = nullptr);

    double value() const { return m_value; }
    void setValue(double value);
    QString accessibilityValue() const;

    Q_INVOKABLE void increment();
    Q_INVOKABLE void decrement();

    void paint(QPainter *painter) override;

signals:
    void valueChanged();
    void valueEdited(double value);

protected:
    void touched(double x) override;

private:
    double m_value = 1.0;
};
