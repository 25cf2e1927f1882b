#pragma once

#include "theme/ThemeTypes.h"

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

/**
 * The place marker of the radar map and the home radar card: the pin in the accent colour with a
 * background-coloured outline and dot. Drawn in a `markerSize` square; the owner lifts it by half
 * of that so the tip stands on the place.
 */
class RadarMarker : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Colors colors READ colors WRITE setColors NOTIFY colorsChanged FINAL)
    Q_PROPERTY(double markerSize READ markerSize WRITE setMarkerSize NOTIFY markerSizeChanged FINAL)

public:
    explicit RadarMarker(QQuickItem *parent = nullptr);

    Colors colors() const { return m_colors; }
    void setColors(const Colors &colors);
    double markerSize() const { return m_markerSize; }
    void setMarkerSize(double size);

    void paint(QPainter *painter) override;

signals:
    void colorsChanged();
    void markerSizeChanged();

private:
    Colors m_colors;
    double m_markerSize = 48;
};

/**
 * The outline the cyclones panel pours out of the storm button with: `progress` 0 is a half disc
 * under the button at `centerX`, 1 the whole panel. Both are plain properties, so QML animations
 * interpolate them together.
 */
class RadarCycloneDrop : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double centerX READ centerX WRITE setCenterX NOTIFY shapeChanged FINAL)
    Q_PROPERTY(double progress READ progress WRITE setProgress NOTIFY shapeChanged FINAL)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged FINAL)

public:
    explicit RadarCycloneDrop(QQuickItem *parent = nullptr);

    double centerX() const { return m_centerX; }
    void setCenterX(double x);
    double progress() const { return m_progress; }
    void setProgress(double progress);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);

    /** Whether a point of the item lies inside the drawn outline (taps outside fall through). */
    bool contains(const QPointF &point) const override;
    void paint(QPainter *painter) override;

signals:
    void shapeChanged();
    void colorChanged();

private:
    double m_centerX = 0;
    double m_progress = 0;
    QColor m_color = Qt::white;
};
