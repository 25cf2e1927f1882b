#pragma once

#include <QGeoCoordinate>
#include <QMetaType>
#include <QUuid>

#include <optional>

/** A one-shot request to move the map's camera to a storm; the map acts on each `id` once. */
struct RadarStormCameraRequest
{
    QUuid id = QUuid::createUuid();
    QGeoCoordinate coordinate;
    std::optional<double> zoom; ///< web-map zoom level; none keeps the map's distance
    bool animated = true;

    friend bool operator==(const RadarStormCameraRequest &a, const RadarStormCameraRequest &b)
    {
        return a.id == b.id && a.coordinate == b.coordinate && a.zoom == b.zoom && a.animated == b.animated;
    }
};

Q_DECLARE_METATYPE(RadarStormCameraRequest)
