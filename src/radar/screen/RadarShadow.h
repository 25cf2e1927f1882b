#pragma once

#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

/**
 * A soft drop shadow under a rounded card, drawn without shaders so that it costs the software
 * scene graph only a few image blits: the item covers the card grown by `blur` on every side
 * (the caller adds the offset), and paints a blurred rounded rectangle of `radius` in black at
 * `strength`. The blurred corner is made once per radius and blur and stretched to the size.
 */
class RadarShadow : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY radiusChanged FINAL)
    Q_PROPERTY(double blur READ blur WRITE setBlur NOTIFY blurChanged FINAL)
    Q_PROPERTY(double strength READ strength WRITE setStrength NOTIFY strengthChanged FINAL)

public:
    explicit RadarShadow(QQuickItem *parent = nullptr);

    double radius() const { return m_radius; }
    void setRadius(double radius);
    double blur() const { return m_blur; }
    void setBlur(double blur);
    double strength() const { return m_strength; }
    void setStrength(double strength);

    void paint(QPainter *painter) override;

    /** The blurred rounded square whose quarters and middle lines make up every shadow. */
    static QImage blurredCorner(int radius, int blur);

signals:
    void radiusChanged();
    void blurChanged();
    void strengthChanged();

private:
    double m_radius = 26;
    double m_blur = 12;
    double m_strength = 0.15;
};
