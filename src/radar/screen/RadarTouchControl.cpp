/*
 * Hands the x of left-button presses and drags to touched() and repaints when the colours really
 * change.
 */
#include "RadarTouchControl.h"

#include <QMouseEvent>

RadarTouchControl::RadarTouchControl(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setAntialiasing(true);
}

void RadarTouchControl::setColors(const Colors &colors)
{
    if (m_colors == colors)
        return;
    m_colors = colors;
    emit colorsChanged();
    update();
}

void RadarTouchControl::mousePressEvent(QMouseEvent *event)
{
    touched(event->position().x());
    // Accepting the press makes this item the grabber, so the drag and the release arrive here.
    event->accept();
}

void RadarTouchControl::mouseMoveEvent(QMouseEvent *event)
{
    touched(event->position().x());
    event->accept();
}

void RadarTouchControl::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}
