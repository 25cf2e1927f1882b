#pragma once

#include <QGeoCoordinate>
#include <QMetaType>

/**
 * Where the map looks from: the centre, the distance from the eye to it in metres, the heading
 * in degrees clockwise from north, and the pitch (always 0: the map is flat).
 */
struct MapCamera
{
    Q_GADGET
    Q_PROPERTY(QGeoCoordinate centerCoordinate MEMBER centerCoordinate FINAL)
    Q_PROPERTY(double centerCoordinateDistance MEMBER centerCoordinateDistance FINAL)
    Q_PROPERTY(double pitch MEMBER pitch FINAL)
    Q_PROPERTY(double heading MEMBER heading FINAL)

public:
    QGeoCoordinate centerCoordinate;
    double centerCoordinateDistance = 0.0; ///< metres
    double pitch = 0.0;                    ///< degrees; kept at 0
    double heading = 0.0;                  ///< degrees clockwise from north

    friend bool operator==(const MapCamera &a, const MapCamera &b)
    {
        return a.centerCoordinate.latitude() == b.centerCoordinate.latitude()
            && a.centerCoordinate.longitude() == b.centerCoordinate.longitude()
            && a.centerCoordinateDistance == b.centerCoordinateDistance && a.pitch == b.pitch
            && a.heading == b.heading;
    }
};

Q_DECLARE_METATYPE(MapCamera)
