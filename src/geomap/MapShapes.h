#pragma once

#include "MapOverlay.h"

#include <QGeoCoordinate>
#include <QList>

#include <memory>

/**
 * A line through coordinates. A geodesic line follows the great circle between each pair of
 * points; a plain one is straight on the mercator map. Vertices at exactly ±180° keep their side.
 */
class MapPolyline : public MapOverlay
{
public:
    explicit MapPolyline(QList<QGeoCoordinate> coordinates, bool geodesic = false)
        : m_coordinates(std::move(coordinates)), m_geodesic(geodesic)
    {
    }
    static std::shared_ptr<MapPolyline> make(QList<QGeoCoordinate> coordinates, bool geodesic = false)
    {
        return std::make_shared<MapPolyline>(std::move(coordinates), geodesic);
    }

    const QList<QGeoCoordinate> &coordinates() const { return m_coordinates; }
    bool isGeodesic() const { return m_geodesic; }
    int pointCount() const { return int(m_coordinates.size()); }

private:
    QList<QGeoCoordinate> m_coordinates;
    bool m_geodesic = false;
};

/** A closed area with optional holes (interior polygons) through which the map shows. */
class MapPolygon : public MapOverlay
{
public:
    explicit MapPolygon(QList<QGeoCoordinate> coordinates, QList<QList<QGeoCoordinate>> holes = {})
        : m_coordinates(std::move(coordinates)), m_holes(std::move(holes))
    {
    }
    static std::shared_ptr<MapPolygon> make(QList<QGeoCoordinate> coordinates,
                                            QList<QList<QGeoCoordinate>> holes = {})
    {
        return std::make_shared<MapPolygon>(std::move(coordinates), std::move(holes));
    }

    const QList<QGeoCoordinate> &coordinates() const { return m_coordinates; }
    const QList<QList<QGeoCoordinate>> &interiorPolygons() const { return m_holes; }
    int pointCount() const { return int(m_coordinates.size()); }

private:
    QList<QGeoCoordinate> m_coordinates;
    QList<QList<QGeoCoordinate>> m_holes;
};

using MapPolylinePtr = std::shared_ptr<MapPolyline>;
using MapPolygonPtr = std::shared_ptr<MapPolygon>;
