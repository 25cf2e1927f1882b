#pragma once

#include "StandinRoute.h"

#include <QJsonObject>

#include <atomic>

/**
 * The radar's endpoints on the stand-in. Numbers in paths are plain decimals (no sign, no leading
 * zeros) in range, names come from fixed lists; anything else, "." or ".." segments and encoded
 * slashes included, answers 404.
 *
 * - GET /v1/radar/weather-maps.json: 13 past frames 10 min apart ending at the last whole 10 min
 *   of the clock, then 3 nowcast frames; paths "/v2/radar/<seconds>".
 * - GET /v1/satellite/weather-maps.json: 8 infrared frames 30 min apart, "/v2/satellite/<seconds>".
 */
class RadarIndexRoute : public StandinRoute
{
public:
    static constexpr int kPastFrames = 13;
    static constexpr int kNowcastFrames = 3;
    static constexpr int kSatelliteFrames = 8;

    bool matches(const QString &path) const override;
    StandinResponse handle(const StandinRouteRequest &request) const override;

    static QJsonObject radarIndex(const QDateTime &now);
    static QJsonObject satelliteIndex(const QDateTime &now);
};

/**
 * GET /v2/radar/<t>/256/<z>/<x>/<y>/2/1_0.png and /v2/satellite/<t>/256/<z>/<x>/<y>/0/1_0.png:
 * 256 × 256 RGBA PNGs, transparent where dry (clear); z ≤ 18, x and y below 2^z, t a multiple of
 * 600 (radar) or 1800 (satellite) seconds.
 */
class RadarTileRoute : public StandinRoute
{
public:
    bool matches(const QString &path) const override;
    StandinResponse handle(const StandinRouteRequest &request) const override;
};

/**
 * GET /<endpoint>/<x>/<y>/<z>/<seconds> for the fourteen map-tile layers, whole hours: the field
 * drawn on its legend's ramp. "Cache-Control: max-age" is a day for past hours, 10 min for the
 * current and future ones (also on the radar and satellite tiles).
 */
class MapLayerTileRoute : public StandinRoute
{
public:
    bool matches(const QString &path) const override;
    StandinResponse handle(const StandinRouteRequest &request) const override;
};

/**
 * GET /v1/maps/legend/<name> for "radar" and the fourteen endpoint names: {"unit", "stops",
 * "labels"}; "cloudcover" has no "labels" key, "preciprate" has "labels": null, some colours
 * have eight digits.
 */
class LegendRoute : public StandinRoute
{
public:
    bool matches(const QString &path) const override;
    StandinResponse handle(const StandinRouteRequest &request) const override;
};

/**
 * GET /v1/cyclones: {"storms": [...]}, times relative to the clock's hour: a "C3" with a three-day
 * track and two forecasts (the first a model run with a "MultiPolygon" cone, the second the
 * "official" one with a "Polygon" cone holding a hole), a "TS" crossing 180°, a "C1" near
 * lat −15 and a "TD" without "track" and "forecasts". With storms switched off: no storms.
 */
class CycloneRoute : public StandinRoute
{
public:
    bool matches(const QString &path) const override;
    StandinResponse handle(const StandinRouteRequest &request) const override;

    static QJsonObject feed(const QDateTime &now);

    /** Process-wide: whether the feed lists storms (the program's "--cyclones none" turns it off). */
    static void setServeStorms(bool serve);
    static bool servesStorms();
};
