#pragma once

#include "CoordinateRegion.h"
#include "TilePath.h"

#include <QGeoCoordinate>
#include <QList>
#include <QMarginsF>
#include <QPointF>
#include <QSizeF>

#include <optional>

/**
 * Web-mercator arithmetic of the map. The world is 256 × 2^zoom points wide and repeats east–
 * west; "unit" points measure it as 0 … 1 (x from −180° to 180°, y from the northern edge at
 * 85.0511° to the southern one).
 */
namespace WebMercator {

inline constexpr double kTileSize = 256.0;
inline constexpr double kMaxLatitude = 85.0511287798066;
inline constexpr double kMinZoom = 0.0;
inline constexpr double kMaxZoom = 20.0;
/** Highest tile level any arithmetic accepts; columns and rows stay far inside 64 bits. */
inline constexpr int kMaxTileLevel = 30;
inline constexpr double kMetersPerPointAtZoom0 = 156543.03392;
/** 2 × tan 15°: the eye sees the view's height at this ratio of its distance. */
inline constexpr double kDistanceRatio = 0.5358983848622454;

/** Longitude into [−180, 180); NaN and infinities give NaN. */
double wrapLongitude(double longitude);
/** Latitude into ±85.0511; NaN stays NaN. */
double clampLatitude(double latitude);
/** Zoom into 0 … 20; NaN stays NaN. */
double clampZoom(double zoom);

/** Unit x of a longitude; −180 and 180 keep their sides (0 and 1), others wrap first. */
double unitX(double longitude);
/** Unit y of a latitude (clamped). */
double unitY(double latitude);
QPointF unitPoint(const QGeoCoordinate &coordinate);
/** Coordinate of a unit point; x wraps, y clamps. */
QGeoCoordinate coordinateAt(const QPointF &unit);

/** Metres per screen point at a latitude and zoom. */
double metersPerPoint(double latitude, double zoom);
/** Camera distance (m) that shows `zoom` at `latitude` in a view `viewHeight` points high. */
double distanceForZoom(double latitude, double zoom, double viewHeight);
/** Inverse of distanceForZoom (not clamped); NaN for a non-positive or NaN distance. */
double zoomForDistance(double latitude, double distance, double viewHeight);

/** Largest zoom (0 … 20) at which both spans of `region` fit into `size`; nullopt for bad input. */
std::optional<double> zoomToFit(const CoordinateRegion &region, const QSizeF &size);

/**
 * Points along the great circle from a to b, about one per `stepDegrees` of arc, ends included.
 * Longitudes run on continuously from a's (b's may come out shifted by 360°). Equal or antipodal
 * ends give the straight pair.
 */
QList<QGeoCoordinate> geodesicPath(const QGeoCoordinate &a, const QGeoCoordinate &b,
                                   double stepDegrees = 1.0);

/** One place a tile is drawn: its (wrapped) path and its column in the unwrapped world. */
struct TileSlot
{
    TilePath path;
    qint64 worldColumn = 0; ///< column before wrapping; path.x == worldColumn mod 2^z
};

/** The view of a camera on a screen: centre, zoom, heading, size and layout margins. */
struct MapViewport
{
    QGeoCoordinate center{0.0, 0.0};
    double zoom = 0.0;
    double heading = 0.0; ///< degrees clockwise from north
    QSizeF size;
    QMarginsF margins;

    /** Screen point the camera centre sits at: the middle of the bounds inset by the margins. */
    QPointF anchor() const;
    /** World size in points at this zoom. */
    double worldSize() const;
    /** Unit point of the centre (x in [0, 1)). */
    QPointF centerUnit() const;

    /** Screen point of a unit point, in the world copy nearest the centre. */
    QPointF unitToScreen(const QPointF &unit) const;
    /** Screen point of a unit point without choosing a copy (for shapes: x taken as it is). */
    QPointF unitToScreenExact(const QPointF &unit) const;
    QPointF toScreen(const QGeoCoordinate &coordinate) const;
    /** Unit point under a screen point (x unwrapped). */
    QPointF screenToUnit(const QPointF &point) const;
    QGeoCoordinate toCoordinate(const QPointF &point) const;

    /** The region the whole view shows: centre under the middle of the bounds, spans of the corners. */
    CoordinateRegion visibleRegion() const;

    /** Tiles of level z covering the view, nearest the centre first; copies of a tile east–west included. */
    QList<TileSlot> tileSlots(int z) const;
};

/** Every distinct path of `tiles`, in their order: what a view asks an overlay for. */
QList<TilePath> distinctPaths(const QList<TileSlot> &tiles);

} // namespace WebMercator
