#pragma once

#include "theme/ThemeTypes.h"

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

/**
 * The base of the radar's self-drawn controls (timeline scrubber, opacity slider): the theme's
 * colours to draw with, and every press and drag of the left button handed to touched() with the x
 * of the touch. The controls keep no value of their own; they report writes to their owner.
 */
class RadarTouchControl : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(Colors colors READ colors WRITE setColors NOTIFY colorsChanged FINAL)

public:
    explicit RadarTouchControl(QQuickItem *parent = nullptr);

    Colors colors() const { return m_colors; }
    void setColors(const Colors &colors);

signals:
    void colorsChanged();

protected:
    /** A press or a drag at @p x, in the item's coordinates. */
    virtual void touched(double x) = 0;

    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

    Colors m_colors;
};
