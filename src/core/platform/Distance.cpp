/*
 * Computes the distance through QGeoCoordinate, which yields 0 when either position is out of
 * range.
 */
#include "platform/Distance.h"

#include <QGeoCoordinate>

double geodesicDistance(double latitude1, double longitude1, double latitude2, double longitude2)
{
    return QGeoCoordinate(latitude1, longitude1).distanceTo(QGeoCoordinate(latitude2, longitude2));
}
