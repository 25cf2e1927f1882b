/*
 * Puts the model's storms on the map and keeps them in step with it. update() compares a text
 * signature of its inputs and, when that differs, rebuild() clears the layer and creates
 * annotations, plus the cone and tracks of the selected storm. renderer() and view() style these
 * objects from the records that the build filled, so the overlays and their records have to change
 * together. Between builds, updateLiveMarker() moves the selected storm's current marker in place.
 * Taps go the other way, through select() into the model.
 */
#include "RadarStormLayer.h"

#include "GeoMapAnnotationView.h"
#include "RadarViewModel.h"
#include "WebMercator.h"
#include "values/DateUtil.h"

#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// The two infinities replace missing dates. Which one a caller passes decides whether an undated
// point passes its comparison.
constexpr double kFarPast = -std::numeric_limits<double>::infinity();
constexpr double kFarFuture = std::numeric_limits<double>::infinity();
constexpr double kCurrentMarkerSize = 64;
constexpr double kTrackMarkerSize = 22;
constexpr double kSpinPeriod = 3;

double dateOr(const RadarCyclonePoint &point, double missing)
{
    return point.parsedDate.value_or(missing);
}

bool isSouthern(const RadarCyclonePoint &point)
{
    return point.lat < 0;
}

// Empty when no source is chosen for the storm; the result goes as it is to currentPosition() and
// forecast().
std::optional<QString> sourceFor(const RadarViewModel &model, const QString &stormID)
{
    const auto found = model.selectedSources().constFind(stormID);
    if (found == model.selectedSources().constEnd())
        return std::nullopt;
    return found.value();
}

QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

} // namespace

// --- annotation --------------------------------------------------------------------------------

StormAnnotation::StormAnnotation(QString stormID, RadarCyclonePoint point, bool isCurrent, const QString &title)
    : MapAnnotation(QGeoCoordinate(point.lat, RadarStormGeometry::wrapLongitude(point.lon)))
    , m_stormID(std::move(stormID))
    , m_point(std::move(point))
    , m_isCurrent(isCurrent)
{
    setTitle(title);
}

QString StormAnnotation::subtitle() const
{
    return RadarStormGeometry::pointText(m_point);
}

void StormAnnotation::update(const RadarCyclonePoint &point, GeoMap *map)
{
    setCoordinate(QGeoCoordinate(point.lat, RadarStormGeometry::wrapLongitude(point.lon)));
    // Compared before m_point is replaced at the end, since the old point is needed here. Without
    // a change of category or hemisphere the image and spin stay untouched, and only the
    // coordinate moves.
    const bool restyled = point.category != m_point.category || isSouthern(point) != isSouthern(m_point);
    if (restyled && map) {
        for (GeoMapAnnotationView *view : map->annotationViews()) {
            if (view->annotation().get() != this)
                continue;
            // Uses the size and style of a current marker, so this method suits annotations made
            // with isCurrent true.
            view->setImage(point.markerImage(kCurrentMarkerSize, true));
            view->setSpinClockwise(isSouthern(point));
            break;
        }
    }
    m_point = point;
}

// --- geometry ----------------------------------------------------------------------------------

namespace RadarStormGeometry {

// Brings a longitude into −180 … 180, the range that a valid QGeoCoordinate needs: 190 becomes
// −170 and −190 becomes 170. Non-finite input comes back unchanged, for callers to test.
double wrapLongitude(double longitude)
{
    if (!std::isfinite(longitude) || (longitude >= -180 && longitude <= 180))
        return longitude;
    double wrapped = std::fmod(longitude + 180, 360);
    // fmod() keeps the sign of its first argument, so −190 gives −10 here and needs a full turn
    // added.
    if (wrapped < 0)
        wrapped += 360;
    wrapped -= 180;
    // 540 and −180 meet here; a point east of the antimeridian keeps its eastern side.
    if (wrapped == -180 && longitude > 0)
        wrapped = 180;
    return wrapped;
}

// Joins neighbouring points, each piece in the colour of its later point, and splits a piece that
// crosses the antimeridian. A point with a non-finite coordinate loses the pieces on both its
// sides; fewer than two points give none.
QList<Segment> trackSegments(const QList<RadarCyclonePoint> &points)
{
    QList<Segment> segments;
    for (qsizetype i = 1; i < points.size(); ++i) {
        const RadarCyclonePoint &a = points[i - 1];
        const RadarCyclonePoint &b = points[i];
        const double aLon = wrapLongitude(a.lon);
        const double bLon = wrapLongitude(b.lon);
        const QColor color = b.categoryColor();
        if (!std::isfinite(aLon) || !std::isfinite(bLon) || !std::isfinite(a.lat) || !std::isfinite(b.lat))
            continue;
        if (std::abs(aLon - bLon) <= 180) {
            segments.append({QGeoCoordinate(a.lat, aLon), QGeoCoordinate(b.lat, bLon), color});
            continue;
        }
        // The short way round: from 170 to −170 the span is 20, not −340. The edge is then 180,
        // reached after 10 of those 20, so latitudes 10 and 20 cross at 15. The pieces run from
        // 170 to 180 and from −180 to −170.
        const double span = bLon > aLon ? bLon - aLon - 360 : bLon - aLon + 360;
        // Must be caught before the crossing is worked out, which divides by span.
        if (span == 0) {
            // −180 and 180 are one meridian: draw the piece on the first point's side.
            segments.append({QGeoCoordinate(a.lat, aLon), QGeoCoordinate(b.lat, aLon), color});
            continue;
        }
        const double edge = bLon > aLon ? -180 : 180;
        const double crossing = a.lat + (edge - aLon) / span * (b.lat - a.lat);
        segments.append({QGeoCoordinate(a.lat, aLon), QGeoCoordinate(crossing, edge), color});
        segments.append({QGeoCoordinate(crossing, -edge), QGeoCoordinate(b.lat, bLon), color});
    }
    return segments;
}

QString pointText(const RadarCyclonePoint &point)
{
    // Only parts that exist are joined, so a point with no category, classification or date gives
    // an empty text and no stray separator.
    QStringList parts;
    if (point.category)
        parts.append(*point.category);
    else if (point.classification)
        parts.append(*point.classification);
    if (point.parsedDate) {
        const QString date = DateUtil::stringFromSkeleton(
            QDateTime::fromMSecsSinceEpoch(qint64(*point.parsedDate * 1000), Qt::UTC), u"yyMdjmm"_s);
        if (!date.isEmpty())
            parts.append(date);
    }
    return parts.join(u" · "_s);
}

std::optional<double> cameraDistance(double latitude, double zoom, double height)
{
    if (!std::isfinite(latitude) || !std::isfinite(zoom))
        return std::nullopt;
    // The clamp keeps the cosine above zero near the poles, where the distance would otherwise
    // shrink to nothing.
    const double lat = std::clamp(latitude, -WebMercator::kMaxLatitude, WebMercator::kMaxLatitude);
    // A height below 1 or not finite counts as 1, so a map without a size still yields a usable
    // distance.
    const double h = std::isfinite(height) ? std::max(height, 1.0) : 1.0;
    const double distance = std::cos(lat * M_PI / 180) * 156543.03392 / std::exp2(zoom) * h / 0.5358983848622454;
    // An extreme zoom can push the result to zero or infinity; the caller then gets no distance.
    // Within the normal range each further zoom level halves it.
    if (!std::isfinite(distance) || distance <= 0)
        return std::nullopt;
    return distance;
}

} // namespace RadarStormGeometry

// --- layer -------------------------------------------------------------------------------------

QString RadarStormLayer::signature(const RadarViewModel &model, const QColor &accent, const QColor &background,
                                   int liveMinute)
{
    // rebuild() reads the model's clock, but only the caller's liveMinute stands for time here.
    // Passing time alone therefore rebuilds when that number changes, not on every call.
    QString text;
    text += model.showCyclones() ? u"true"_s : u"false"_s;
    text += u'|' + QString::number(model.cycloneRevision());
    text += u'|' + accent.name(QColor::HexArgb) + u'|' + background.name(QColor::HexArgb);
    text += u'|' + model.selectedCycloneIDText();
    for (const RadarCyclone &storm : model.cyclones())
        text += u'|' + storm.id + u'@' + storm.current.time;
    text += u'|' + QString::number(liveMinute);
    QStringList pairs;
    for (auto it = model.selectedSources().cbegin(); it != model.selectedSources().cend(); ++it)
        pairs.append(it.key() + u'=' + it.value());
    // Sorted so that the same choices give the same text whatever order the container is walked
    // in.
    pairs.sort();
    text += u'|' + pairs.join(u',');
    return text;
}

bool RadarStormLayer::update(const RadarViewModel &model, const QColor &accent, const QColor &background,
                             int liveMinute)
{
    QString next = signature(model, accent, background, liveMinute);
    // The accent counts although rebuild() doesn't take it: renderer() fixes it in the style when
    // a renderer is made, so new colours need new overlays.
    if (next == m_signature)
        return false;
    m_signature = std::move(next);
    rebuild(model);
    return true;
}

void RadarStormLayer::clear()
{
    for (const StormAnnotationPtr &annotation : std::as_const(m_annotations))
        m_map->removeAnnotation(annotation);
    for (const MapOverlayPtr &overlay : std::as_const(m_overlays))
        m_map->removeOverlay(overlay);
    m_annotations.clear();
    m_overlays.clear();
    // These records are keyed by bare overlay addresses. A stale entry could match a new line
    // allocated at the same address and give it the wrong style.
    m_forecastLines.clear();
    m_casingLines.clear();
    m_lineColors.clear();
}

void RadarStormLayer::rebuild(const RadarViewModel &model)
{
    ++m_buildCount;
    clear();
    if (!model.showCyclones())
        return;
    // Read once, so that all storms are placed for the same moment.
    const double now = model.now();
    QList<StormAnnotationPtr> added;
    for (const RadarCyclone &storm : model.cyclones()) {
        const std::optional<QString> source = sourceFor(model, storm.id);
        const RadarCyclonePoint present = storm.currentPosition(source, now);
        added.append(std::make_shared<StormAnnotation>(storm.id, present, true, storm.name));
        // Storms that aren't selected get their current marker and nothing else.
        if (model.selectedCycloneID() != storm.id)
            continue;

        const RadarCycloneForecast *forecast = storm.forecast(source);
        if (forecast && forecast->cone) {
            for (const MapPolygonPtr &polygon : forecast->cone->mapPolygons())
                m_overlays.append(polygon);
        }
        // If the current point has no date, nothing is earlier than it and the observed list stays
        // empty. Undated track points count as far future and drop out as well.
        const double currentDate = dateOr(storm.current, kFarPast);
        QList<RadarCyclonePoint> observed;
        for (const RadarCyclonePoint &point : storm.track) {
            if (dateOr(point, kFarFuture) < currentDate)
                observed.append(point);
        }
        // The solid line goes on through the last reported point to the present position. When the
        // two coincide, its last piece just has no length.
        addTrack(observed + QList<RadarCyclonePoint>{storm.current, present}, false);

        // Without a present date every dated forecast point lies ahead; undated ones never do.
        const double presentDate = dateOr(present, kFarPast);
        QList<RadarCyclonePoint> ahead{present};
        if (forecast) {
            for (const RadarCyclonePoint &point : forecast->points) {
                if (dateOr(point, kFarPast) > presentDate)
                    ahead.append(point);
            }
        }
        addTrack(ahead, true);

        QList<RadarCyclonePoint> marked = observed;
        // The reported point gets its own marker only when the present position has a different
        // time, otherwise two markers would stand for one point.
        if (present.time != storm.current.time)
            marked.append(storm.current);
        if (forecast) {
            // Takes the later of the two dates: with current at 100 and present at 160, a forecast
            // point at 130 gets no marker and one at 200 does.
            const double after = std::max(currentDate, presentDate);
            for (const RadarCyclonePoint &point : forecast->points) {
                if (dateOr(point, kFarPast) > after)
                    marked.append(point);
            }
        }
        for (const RadarCyclonePoint &point : std::as_const(marked))
            added.append(std::make_shared<StormAnnotation>(storm.id, point, false, storm.name));
    }
    // Added only now that the overlays and their style records are complete, so renderer() already
    // knows each one. The order is cone, observed track, forecast.
    for (const MapOverlayPtr &overlay : std::as_const(m_overlays))
        m_map->addOverlay(overlay, OverlayLevel::AboveLabels);
    m_annotations = added;
    for (const StormAnnotationPtr &annotation : std::as_const(added))
        m_map->addAnnotation(annotation);
}

void RadarStormLayer::addTrack(const QList<RadarCyclonePoint> &points, bool forecast)
{
    for (const RadarStormGeometry::Segment &segment : RadarStormGeometry::trackSegments(points)) {
        // Observed pieces get a wider casing, placed in the list just before the line it
        // surrounds; forecast pieces go without.
        if (!forecast) {
            auto casing = MapPolyline::make({segment.from, segment.to}, true);
            m_overlays.append(casing);
            m_casingLines.insert(casing.get());
        }
        auto line = MapPolyline::make({segment.from, segment.to}, true);
        m_overlays.append(line);
        m_lineColors.insert(line.get(), segment.color);
        if (forecast)
            m_forecastLines.insert(line.get());
    }
}

OverlayRendererPtr RadarStormLayer::renderer(const MapOverlayPtr &overlay, const QColor &accent) const
{
    // Null tells the caller that the overlay isn't one of this layer's current ones, which
    // includes those dropped by an earlier clear().
    if (!m_overlays.contains(overlay))
        return nullptr;
    if (const auto line = std::dynamic_pointer_cast<MapPolyline>(overlay)) {
        auto renderer = std::make_shared<MapPolylineRenderer>(line);
        MapShapeStyle style;
        style.lineCap = Qt::RoundCap;
        style.lineJoin = Qt::RoundJoin;
        if (m_casingLines.contains(line.get())) {
            style.strokeColor = kCasingColor;
            style.lineWidth = 6;
        } else {
            style.strokeColor = m_lineColors.value(line.get(), accent);
            style.lineWidth = 3;
            // Dashes set the forecast apart from the observed track, which has the same width and
            // colours.
            if (m_forecastLines.contains(line.get()))
                style.lineDashPattern = {8, 6};
        }
        renderer->setStyle(style);
        return renderer;
    }
    if (const auto cone = std::dynamic_pointer_cast<MapPolygon>(overlay)) {
        auto renderer = std::make_shared<MapPolygonRenderer>(cone);
        MapShapeStyle style;
        style.fillColor = withAlpha(accent, 0.18);
        style.strokeColor = withAlpha(accent, 0.9);
        style.lineWidth = 2;
        style.lineDashPattern = {10, 7};
        renderer->setStyle(style);
        return renderer;
    }
    return nullptr;
}

GeoMapAnnotationView *RadarStormLayer::view(const MapAnnotationPtr &annotation) const
{
    const auto storm = std::dynamic_pointer_cast<StormAnnotation>(annotation);
    if (!storm)
        return nullptr;
    // Made anew on each call and not kept by the layer; null above means the annotation is not a
    // storm's.
    auto *view = new GeoMapAnnotationView(annotation);
    const RadarCyclonePoint &point = storm->point();
    view->setImage(point.markerImage(storm->isCurrent() ? kCurrentMarkerSize : kTrackMarkerSize, storm->isCurrent()));
    view->setDisplayPriority(1000);
    view->setZPriority(storm->isCurrent() ? 1000 : 500);
    // Track markers get no spin settings; they are also smaller and rank below the current marker
    // in z order.
    if (storm->isCurrent()) {
        view->setSpinClockwise(isSouthern(point));
        view->setSpinPeriod(kSpinPeriod);
    }
    return view;
}

// The result says whether the annotation belongs to a storm, not whether anything was selected:
// with no model, or a storm no longer listed, it is still true.
bool RadarStormLayer::select(GeoMapAnnotationView *view, RadarViewModel *model)
{
    const auto storm = std::dynamic_pointer_cast<StormAnnotation>(view->annotation());
    if (!storm)
        return false;
    if (!model)
        return true;
    const auto &cyclones = model->cyclones();
    const auto found = std::find_if(cyclones.cbegin(), cyclones.cend(),
                                    [&](const RadarCyclone &c) { return c.id == storm->stormID(); });
    if (found == cyclones.cend())
        return true;
    // Comes before the model call, while the annotation is sure to be the one this layer placed.
    m_map->deselectAnnotation(storm);
    // The selection rebuilds the layer and may drop this annotation: keep what is needed.
    const RadarCyclone picked = *found;
    const RadarCyclonePoint point = storm->point();
    model->selectTrackPoint(picked, point, storm->isCurrent());
    return true;
}

void RadarStormLayer::applyCameraRequest(const RadarViewModel &model)
{
    const std::optional<RadarStormCameraRequest> request = model.stormCameraRequest();
    if (!request || request->id == m_lastCameraRequest)
        return;
    // Noted before the coordinate is checked, so an invalid request is used up too and not looked
    // at again on the next call.
    m_lastCameraRequest = request->id;
    if (!request->coordinate.isValid())
        return;
    // Starts from the present camera, so whatever the request doesn't set keeps its value.
    MapCamera camera = m_map->camera();
    camera.centerCoordinate = QGeoCoordinate(request->coordinate.latitude(),
                                             RadarStormGeometry::wrapLongitude(request->coordinate.longitude()));
    if (request->zoom) {
        // A zoom that is not a number leaves the distance as it is.
        if (const auto distance = RadarStormGeometry::cameraDistance(request->coordinate.latitude(), *request->zoom,
                                                                     m_map->height()))
            camera.centerCoordinateDistance = *distance;
    }
    // The callback learns the wrapped centre before the camera starts to move.
    if (m_cameraTarget)
        m_cameraTarget(camera.centerCoordinate);
    m_map->setCamera(camera, request->animated);
}

// Changes no signature and builds nothing: it needs a marker from an earlier rebuild() and does
// nothing when storm time, selection or point is absent.
void RadarStormLayer::updateLiveMarker(const RadarViewModel &model)
{
    if (!model.stormTime())
        return;
    const RadarCyclone *storm = model.selectedCyclone();
    if (!storm)
        return;
    const std::optional<RadarCyclonePoint> point = model.currentStormPoint();
    if (!point)
        return;
    for (const StormAnnotationPtr &annotation : std::as_const(m_annotations)) {
        // The track markers carry the same storm ID, so isCurrent() is needed to pick the one that
        // moves.
        if (annotation->stormID() == storm->id && annotation->isCurrent()) {
            annotation->update(*point, m_map);
            return;
        }
    }
}
