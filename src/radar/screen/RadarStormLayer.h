#pragma once

#include <functional>

#include "GeoMap.h"
#include "MapAnnotation.h"
#include "MapShapes.h"
#include "RadarCyclone.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>

#include <optional>

class GeoMapAnnotationView;
class RadarViewModel;

/** A storm marker on the radar map: the storm's present position, or a point of its track. */
class StormAnnotation : public MapAnnotation
{
    Q_OBJECT

public:
    StormAnnotation(QString stormID, RadarCyclonePoint point, bool isCurrent, const QString &title);

    const QString &stormID() const { return m_stormID; }
    const RadarCyclonePoint &point() const { return m_point; }
    bool isCurrent() const { return m_isCurrent; }
    /** Category (else classification) and the short date and time, joined by " · ". */
    QString subtitle() const;

    /**
     * Moves the marker to `point`; when its category or hemisphere changed the map's view of it
     * takes the matching present-position image.
     */
    void update(const RadarCyclonePoint &point, GeoMap *map);

private:
    QString m_stormID;
    RadarCyclonePoint m_point;
    bool m_isCurrent;
};

using StormAnnotationPtr = std::shared_ptr<StormAnnotation>;

/** Screen-free geometry and texts of the storm layer. */
namespace RadarStormGeometry {

/** One straight piece of a track, coloured by its later point's category. */
struct Segment
{
    QGeoCoordinate from;
    QGeoCoordinate to;
    QColor color;
    friend bool operator==(const Segment &, const Segment &) = default;
};

/** `longitude` moved by whole turns into −180 … 180 (180 stays 180); NaN stays NaN. */
double wrapLongitude(double longitude);

/**
 * The pieces of a track through `points`: pairs farther apart than 180° of longitude cross the
 * antimeridian and become two pieces meeting at ±180. Longitudes are wrapped first, for drawing
 * only; a pair on the same meridian written as −180 and 180 is one piece on its first point's side.
 */
QList<Segment> trackSegments(const QList<RadarCyclonePoint> &points);

/** The text under a storm marker's title. */
QString pointText(const RadarCyclonePoint &point);

/**
 * Camera distance in metres that shows `zoom` at `latitude` on a view `height` points tall;
 * none for a zoom or latitude that is not finite. The latitude is clamped into the map's range.
 */
std::optional<double> cameraDistance(double latitude, double zoom, double height);

} // namespace RadarStormGeometry

/**
 * The storms on a radar map: a spinning marker per storm and, for the selected one, its observed
 * and forecast tracks, forecast cones and track-point markers. The whole layer is built again only
 * when its signature changes; between builds only the selected storm's marker moves.
 */
class RadarStormLayer
{
public:
    explicit RadarStormLayer(GeoMap *map) : m_map(map) {}

    static QString signature(const RadarViewModel &model, const QColor &accent, const QColor &background,
                             int liveMinute);
    /** Rebuilds the layer when the signature changed; true when it did. */
    bool update(const RadarViewModel &model, const QColor &accent, const QColor &background, int liveMinute);
    void rebuild(const RadarViewModel &model);
    /** Removes every storm marker and overlay. */
    void clear();
    /**
     * Acts once on each new camera request of the model. The map's owner hears of the new centre
     * through the target handler just before the camera moves, so that it keeps that centre.
     */
    void applyCameraRequest(const RadarViewModel &model);
    void setCameraTargetHandler(std::function<void(const QGeoCoordinate &)> handler)
    {
        m_cameraTarget = std::move(handler);
    }
    /** During storm playback, moves the selected storm's marker to the storm's point at that time. */
    void updateLiveMarker(const RadarViewModel &model);

    /** The renderer of a storm line or cone; nullptr for an overlay that is not the layer's. */
    OverlayRendererPtr renderer(const MapOverlayPtr &overlay, const QColor &accent) const;
    /** The view of a storm annotation; nullptr for one that is not the layer's. */
    GeoMapAnnotationView *view(const MapAnnotationPtr &annotation) const;
    /** A tap on a storm marker selects its point; false when the view is not a storm marker. */
    bool select(GeoMapAnnotationView *view, RadarViewModel *model);

    const QList<MapOverlayPtr> &overlays() const { return m_overlays; }
    const QList<StormAnnotationPtr> &annotations() const { return m_annotations; }
    bool isCasing(const MapOverlayPtr &overlay) const { return m_casingLines.contains(overlay.get()); }
    bool isForecastLine(const MapOverlayPtr &overlay) const { return m_forecastLines.contains(overlay.get()); }
    /** Builds since the layer was made (tests, benchmarks). */
    int buildCount() const { return m_buildCount; }

    static inline const QColor kCasingColor = QColor::fromRgbF(0.043f, 0.078f, 0.149f, 0.6f);

private:
    void addTrack(const QList<RadarCyclonePoint> &points, bool forecast);

    GeoMap *m_map;
    std::function<void(const QGeoCoordinate &)> m_cameraTarget;
    QString m_signature;
    std::optional<QUuid> m_lastCameraRequest;
    QList<MapOverlayPtr> m_overlays;
    QList<StormAnnotationPtr> m_annotations;
    QSet<const MapOverlay *> m_casingLines;
    QSet<const MapOverlay *> m_forecastLines;
    QHash<const MapOverlay *, QColor> m_lineColors;
    int m_buildCount = 0;
};
