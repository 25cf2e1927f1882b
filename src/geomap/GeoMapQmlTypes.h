#pragma once

#include "CoordinateRegion.h"
#include "MapCamera.h"

#include <QtQml/qqmlregistration.h>

// The map's value records, as QML value types (read through their properties).
struct CoordinateRegionForeign
{
    Q_GADGET
    QML_FOREIGN(CoordinateRegion)
    QML_VALUE_TYPE(coordinateRegion)
};

struct CoordinateSpanForeign
{
    Q_GADGET
    QML_FOREIGN(CoordinateSpan)
    QML_VALUE_TYPE(coordinateSpan)
};

struct MapCameraForeign
{
    Q_GADGET
    QML_FOREIGN(MapCamera)
    QML_VALUE_TYPE(mapCamera)
};
