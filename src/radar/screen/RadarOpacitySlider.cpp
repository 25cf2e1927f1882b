/*
 * Paints the slider and turns touches and single steps into proposed values. A touch does not
 * change m_value: it emits valueEdited(), and the thumb moves once the owner calls setValue().
 * Painting and touch handling both take their positions from the geometry functions.
 */
#include "RadarOpacitySlider.h"

#include "RadarOpacitySliderGeometry.h"

#include <QLocale>
#include <QPainter>

#include <cmath>

namespace Geometry = RadarOpacitySliderGeometry;

RadarOpacitySlider::RadarOpacitySlider(QQuickItem *parent)
    : RadarTouchControl(parent)
{
    setImplicitHeight(20);
}

void RadarOpacitySlider::setValue(double value)
{
    // NaN never equals itself, so without the second test each repeated NaN would signal a change.
    if (m_value == value || (std::isnan(value) && std::isnan(m_value)))
        return;
    m_value = value;
    emit valueChanged();
    update();
}

QString RadarOpacitySlider::accessibilityValue() const
{
    return QLocale().toString(std::isfinite(m_value) ? m_value * 100 : 0.0, 'f', 0) + QLocale().percent();
}

void RadarOpacitySlider::increment()
{
    emit valueEdited(Geometry::adjusted(m_value, true));
}

void RadarOpacitySlider::decrement()
{
    emit valueEdited(Geometry::adjusted(m_value, false));
}

void RadarOpacitySlider::touched(double x)
{
    emit valueEdited(Geometry::valueForTouch(x, width()));
}

void RadarOpacitySlider::paint(QPainter *painter)
{
    const double w = width();
    const double cy = height() / 2;
    painter->setRenderHint(QPainter::Antialiasing);

    QColor track = m_colors.primaryAccent;
    // Scales the accent's own alpha, so a translucent accent of 0.8 gives a track of 0.2.
    track.setAlphaF(track.alphaF() * 0.25);
    painter->setPen(QPen(track, 1));
    painter->drawLine(QPointF(Geometry::kMargin, cy), QPointF(w - Geometry::kMargin, cy));

    painter->setPen(Qt::NoPen);
    painter->setBrush(m_colors.primaryAccent);
    for (const QPointF &dot : Geometry::dotCentres(w, height()))
        painter->drawEllipse(dot, 2.5, 2.5);

    const double x = Geometry::thumbCentreX(m_value, w);
    // A value that is not finite leaves the track and its stops without a thumb.
    if (!std::isfinite(x))
        return;
    painter->drawEllipse(QPointF(x, cy), 10, 10);
    painter->setBrush(m_colors.background);
    painter->drawEllipse(QPointF(x, cy), 4, 4);
}
