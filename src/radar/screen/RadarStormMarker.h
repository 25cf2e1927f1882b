#pragma once

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

/** A storm symbol of a category, mirrored south of the equator, as the map draws it. */
class RadarStormMarker : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    /** "TD", "TS", "C1" … "C5"; empty for none. */
    Q_PROPERTY(QString category READ category WRITE setCategory NOTIFY markerChanged FINAL)
    Q_PROPERTY(double latitude READ latitude WRITE setLatitude NOTIFY markerChanged FINAL)
    Q_PROPERTY(double markerSize READ markerSize WRITE setMarkerSize NOTIFY markerChanged FINAL)

public:
    explicit RadarStormMarker(QQuickItem *parent = nullptr);

    QString category() const { return m_category; }
    void setCategory(const QString &category);
    double latitude() const { return m_latitude; }
    void setLatitude(double latitude);
    double markerSize() const { return m_size; }
    void setMarkerSize(double size);

    void paint(QPainter *painter) override;

signals:
    void markerChanged();

private:
    QString m_category;
    double m_latitude = 0;
    double m_size = 32;
};
