#pragma once

#include <QGeoCoordinate>
#include <QObject>
#include <QString>

#include <memory>

/**
 * A point of interest on the map. The map asks its delegate for a view of each annotation and
 * keeps the view at the annotation's coordinate. Subclasses carry what their views need.
 */
class MapAnnotation : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QGeoCoordinate coordinate READ coordinate WRITE setCoordinate NOTIFY coordinateChanged FINAL)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged FINAL)

public:
    explicit MapAnnotation(const QGeoCoordinate &coordinate = {}, QObject *parent = nullptr)
        : QObject(parent), m_coordinate(coordinate)
    {
    }

    QGeoCoordinate coordinate() const { return m_coordinate; }
    void setCoordinate(const QGeoCoordinate &coordinate)
    {
        if (coordinate == m_coordinate)
            return;
        m_coordinate = coordinate;
        Q_EMIT coordinateChanged();
    }

    QString title() const { return m_title; }
    void setTitle(const QString &title)
    {
        if (title == m_title)
            return;
        m_title = title;
        Q_EMIT titleChanged();
    }

Q_SIGNALS:
    void coordinateChanged();
    void titleChanged();

private:
    QGeoCoordinate m_coordinate;
    QString m_title;
};

using MapAnnotationPtr = std::shared_ptr<MapAnnotation>;
