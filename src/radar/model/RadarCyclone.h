#pragma once

#include "MapShapes.h"
#include "data/DataError.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

/**
 * Tropical-cyclone records of the weather service's feed ("/v1/cyclones") and the geometry and
 * presentation of a storm over time. Times are ISO 8601 texts of whole seconds with "Z" or an
 * offset; `parsedDate` is the instant in seconds since 1970 (none when the text is not such a time).
 */
struct RadarCyclonePoint
{
    QString time;
    double lat = 0; ///< degrees
    double lon = 0; ///< degrees
    std::optional<double> windKt;  ///< knots
    std::optional<double> windKmh; ///< km/h
    std::optional<double> pressure; ///< hPa
    std::optional<QString> category; ///< "TD", "TS", "C1" … "C5"
    std::optional<QString> classification;
    std::optional<double> moveSpeedKt; ///< knots
    std::optional<double> moveDirDeg;  ///< degrees
    std::optional<double> parsedDate;  ///< seconds since 1970 UTC

    friend bool operator==(const RadarCyclonePoint &, const RadarCyclonePoint &) = default;

    /** Strict: required keys present and typed, optional ones absent, null or typed. */
    static Expected<RadarCyclonePoint> fromJson(const QJsonValue &value);

    /** Seconds since 1970 of an ISO 8601 time of whole seconds with "Z" or "±hh:mm"; none otherwise. */
    static std::optional<double> parseTime(const QString &text);
    /** The instant as ISO 8601 in UTC, whole seconds (the fraction dropped), e.g. "2026-06-21T14:00:00Z". */
    static QString formatTime(double seconds);

    /**
     * This point moved towards `other` by `fraction` (clamped into 0 … 1, NaN as 0): date, latitude,
     * longitude across the 180° meridian, winds and pressure linear; category switches at one half;
     * missing motion is derived from the great-circle step between the two points.
     */
    RadarCyclonePoint interpolated(const RadarCyclonePoint &other, double fraction) const;

    /** One letter: "D", "S", "1" … "5", or "L" for anything else. */
    QString categoryBadge() const;
    /** The category's opaque colour. */
    QColor categoryColor() const;
    /**
     * The round storm symbol, `size` × `size` pixels, mirrored in the southern hemisphere, with a
     * halo when `isCurrent`. Drawn once per (category, hemisphere, size, isCurrent) and shared by
     * every caller for the life of the process; needs a `QGuiApplication` for the badge's font.
     */
    QImage markerImage(double size, bool isCurrent) const;
    /** The marker cache key, e.g. "C3|false|28.0|true". */
    QString markerKey(double size, bool isCurrent) const;
};

/** A forecast cone as GeoJSON polygons: polygons → rings → positions → [longitude, latitude, …]. */
struct RadarCycloneGeometry
{
    QList<QList<QList<QList<double>>>> polygons;

    friend bool operator==(const RadarCycloneGeometry &, const RadarCycloneGeometry &) = default;

    /** "Polygon" and "MultiPolygon" give their polygons, other types none. */
    static Expected<RadarCycloneGeometry> fromJson(const QJsonValue &value);

    /**
     * Map polygons that stay right across the 180° meridian: each polygon's longitudes unwrapped
     * from its first one, then cut into 360° bands and shifted into −180 … 180. A polygon with a
     * position that is not finite, or spanning beyond a thousand turns, gives none.
     */
    QList<MapPolygonPtr> mapPolygons() const;
};

struct RadarCycloneForecast
{
    QString source;
    QString label;
    QString kind; ///< "official" marks the official forecast
    QList<RadarCyclonePoint> points;
    std::optional<RadarCycloneGeometry> cone;

    friend bool operator==(const RadarCycloneForecast &, const RadarCycloneForecast &) = default;
    static Expected<RadarCycloneForecast> fromJson(const QJsonValue &value);
};

struct RadarCyclone
{
    QString id;
    QString name;
    std::optional<QString> basin;
    RadarCyclonePoint current;
    QList<RadarCyclonePoint> track;
    std::optional<QString> trackSource;
    QList<RadarCycloneForecast> forecasts;

    friend bool operator==(const RadarCyclone &, const RadarCyclone &) = default;
    static Expected<RadarCyclone> fromJson(const QJsonValue &value);

    /** The forecast of `source`, else the official one, else the first; none without forecasts. */
    const RadarCycloneForecast *forecast(const std::optional<QString> &source) const;
    /** Observed track before the current point, the current point, then the forecast after it. */
    QList<RadarCyclonePoint> timeline(const std::optional<QString> &source) const;
    /** Where the storm is at `now` (seconds since 1970): interpolated from `current` along the forecast. */
    RadarCyclonePoint currentPosition(const std::optional<QString> &source, double now) const;
    /** The position at `instant` along `timeline`. */
    RadarCyclonePoint point(double instant, const QList<RadarCyclonePoint> &timeline) const;

    /** Base of the category ("TD" 0, "TS" 1000, "C1" 2000 … "C5" 6000, else −1000) plus the wind in knots. */
    double severityScore() const;
};

struct RadarCyclonesResponse
{
    QList<RadarCyclone> storms;

    /** Decodes the feed; any bad storm rejects the whole document. Pure. */
    static Expected<RadarCyclonesResponse> decode(const QByteArray &body);
    /** Sorts by descending severity, keeping the feed order among equals. */
    static void sortBySeverity(QList<RadarCyclone> &storms);
};
