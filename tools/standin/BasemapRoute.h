#pragma once

#include "StandinRoute.h"

#include <QByteArray>
#include <QImage>
#include <QString>

/**
 * GET /basemap/<style>/<z>/<x>/<y>.png: 256 × 256 base-map tiles drawn from Natural Earth land
 * and borders with the names of large cities; styles "light", "dark" and "satellite", z 0 … 12.
 * The same request always gives the same bytes, sent as cacheable.
 */
class BasemapRoute : public StandinRoute
{
public:
    static constexpr int kMaxZoom = 12;

    bool matches(const QString &path) const override;
    StandinResponse handle(const StandinRouteRequest &request) const override;

    /** The tile as an image, or a null image for a path outside the route. */
    static QImage renderTile(const QString &style, int z, qint64 x, qint64 y);
};
