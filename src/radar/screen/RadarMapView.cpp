/*
 * Mirrors the view model's frames onto the map, feeds the storm layer and keeps one held
 * coordinate in the middle of the view. Model signals lead to the sync methods, which bring the
 * map in line with the model's current state. The coordinator and the view share m_heldTarget: a
 * camera request, a tapped place marker or a storm flight sets it, and a user gesture clears it.
 * Inset, size and camera changes go through restoreHeldTarget(), which moves the camera until the
 * held coordinate is back in the middle.
 */
#include "RadarMapView.h"

#include "GeoMapAnnotationView.h"
#include "RadarTileOverlay.h"
#include "RadarViewModel.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>

namespace {

// Upper limit on the corrections in restoreHeldTarget(), so a projection that does not converge
// cannot loop forever.
constexpr int kMaximumPlacements = 6;
// Distance from the middle, in the view's own coordinates, at which the target counts as centred.
constexpr double kPlacedWithin = 0.25;

} // namespace

// --- coordinator -------------------------------------------------------------------------------

OverlayRendererPtr RadarMapCoordinator::rendererForOverlay(GeoMap *map, const MapOverlayPtr &overlay)
{
    if (const auto frame = std::dynamic_pointer_cast<RadarTileOverlay>(overlay)) {
        if (RadarViewModel *model = m_view->viewModel())
            return model->renderer(frame);
    }
    // The storm layer returns null for an overlay that is not its own, which passes the question
    // on to the default delegate.
    if (OverlayRendererPtr storm = m_view->m_storms.renderer(overlay, m_view->m_accent))
        return storm;
    return GeoMapDelegate::rendererForOverlay(map, overlay);
}

GeoMapAnnotationView *RadarMapCoordinator::viewForAnnotation(GeoMap *map, const MapAnnotationPtr &annotation)
{
    if (GeoMapAnnotationView *storm = m_view->m_storms.view(annotation))
        return storm;
    if (annotation != m_view->m_placeAnnotation)
        return GeoMapDelegate::viewForAnnotation(map, annotation);
    auto *view = new GeoMapAnnotationView(annotation);
    const qreal ratio = map->window() ? map->window()->effectiveDevicePixelRatio() : 1.0;
    view->setImage(RadarMapView::placeMarkerImage(m_view->m_accent, m_view->m_outline, ratio));
    // The pin's tip is at y 40 in a 42-high image, 19 below its middle, so raising the view by 20
    // brings the rim of the tip to about the coordinate.
    view->setCenterOffset(QPointF(0, -20));
    return view;
}

void RadarMapCoordinator::didSelectAnnotationView(GeoMap *map, GeoMapAnnotationView *view)
{
    // The storm layer is asked first; true means the selection was one of its markers and is dealt
    // with.
    if (m_view->m_storms.select(view, m_view->viewModel()))
        return;
    if (view->annotation() != m_view->m_placeAnnotation)
        return;
    // The target is replaced before the camera starts to move. Otherwise a later
    // restoreHeldTarget() would pull the map back to the old one.
    m_view->m_heldTarget = view->annotation()->coordinate();
    map->setCenterCoordinate(view->annotation()->coordinate(), true);
    map->deselectAnnotation(view->annotation());
}

void RadarMapCoordinator::regionWillChange(GeoMap *map, bool)
{
    // The view's own moves must not release the target: restoreHeldTarget() would otherwise lose
    // the coordinate it is working towards.
    if (map->isUserGestureActive())
        m_view->userMovedMap();
}

void RadarMapCoordinator::didTapMap(GeoMap *, const QPointF &)
{
    if (RadarViewModel *model = m_view->viewModel()) {
        model->setSettingsOpened(std::nullopt);
        model->clearCycloneSelection();
    }
}

// --- view --------------------------------------------------------------------------------------

RadarMapView::RadarMapView(QQuickItem *parent)
    : GeoMap(parent)
    , m_coordinator(std::make_unique<RadarMapCoordinator>(this))
{
    setDelegate(m_coordinator.get());
    // A storm the camera flies to stays in the middle while the controls below change height.
    m_storms.setCameraTargetHandler([this](const QGeoCoordinate &centre) { m_heldTarget = centre; });
    setRotateEnabled(true);
    setShowsBuildings(false);
    // A frame step repaints the whole map: its tiles are scaled once, not on every repaint.
    setPrescalesTiles(true);
    m_placeAnnotation = std::make_shared<MapAnnotation>(m_place);
    addAnnotation(m_placeAnnotation);
    // Corrects the camera only at rest. During an animation or a drag a correction would fight the
    // movement, and m_applyingCamera keeps the corrections made by restoreHeldTarget() from
    // starting it again.
    connect(this, &GeoMap::cameraChanged, this, [this] {
        if (!m_applyingCamera && !isAnimating() && !isUserGestureActive())
            restoreHeldTarget();
    });
}

RadarMapView::~RadarMapView()
{
    // The frames belong to the view model; nothing of the map may call back into it from here on.
    for (const auto &connection : std::as_const(m_stormConnections))
        disconnect(connection);
    // Members are destroyed before the GeoMap base, so the base has to let go of the coordinator
    // while it still exists.
    setDelegate(nullptr);
    removeAllOverlays();
}

// Everything tied to the old model is taken down before the pointer changes, and the new model's
// state is read only after its signals are connected. Disconnecting a default-constructed
// connection does nothing, so the first call needs no special case.
void RadarMapView::setViewModel(RadarViewModel *model)
{
    if (m_viewModel == model)
        return;
    disconnect(m_overlaysConnection);
    for (const auto &connection : std::as_const(m_waitConnections))
        disconnect(connection);
    m_waitConnections.clear();
    disconnect(m_appearanceConnection);
    for (const auto &connection : std::as_const(m_stormConnections))
        disconnect(connection);
    m_stormConnections.clear();
    // A model destroyed earlier has already set the QPointer to null, and this step is skipped;
    // syncFrameOverlays() then removes the frames that the new model does not list.
    if (m_viewModel)
        removeAllOverlays();
    m_storms.clear();
    m_viewModel = model;
    if (model) {
        m_overlaysConnection = connect(model, &RadarViewModel::overlaysChanged, this, &RadarMapView::syncFrameOverlays);
        m_waitConnections = {
            connect(model, &RadarViewModel::sliderValueChanged, this, &RadarMapView::updateTileWaits),
            connect(model, &RadarViewModel::isAnimatingChanged, this, &RadarMapView::updateTileWaits),
            connect(model, &RadarViewModel::opacityChanged, this, &RadarMapView::updateTileWaits),
        };
        m_appearanceConnection = connect(model, &RadarViewModel::mapAppearanceChanged, this, &RadarMapView::applyAppearance);
        // Queued, so that syncStorms() runs after the code that emitted the signal has returned
        // and sees all of its changes, for example a new selection together with new cyclones. The
        // camera request and storm time below are connected directly and take effect at once.
        for (auto signal : {&RadarViewModel::cyclonesChanged, &RadarViewModel::showCyclonesChanged,
                            &RadarViewModel::selectedCycloneIDChanged, &RadarViewModel::selectedSourcesChanged})
            m_stormConnections.append(connect(model, signal, this, &RadarMapView::syncStorms, Qt::QueuedConnection));
        m_stormConnections.append(connect(model, &RadarViewModel::stormCameraRequestChanged, this,
                                          &RadarMapView::syncStormCamera));
        m_stormConnections.append(connect(model, &RadarViewModel::stormTimeChanged, this, &RadarMapView::syncLiveStorm));
    }
    emit viewModelChanged();
    syncWithModel();
}

void RadarMapView::setRequestedRegion(const CoordinateRegion &region)
{
    if (m_requestedRegion == region)
        return;
    m_requestedRegion = region;
    emit requestedRegionChanged();
}

// The number only has to differ from the last one; its size has no meaning. Once the first region
// is placed, setRequestedRegion() alone does not move the map, so the region must be set before
// the request that should show it.
void RadarMapView::setCameraRequest(int request)
{
    if (m_cameraRequest == request)
        return;
    m_cameraRequest = request;
    emit cameraRequestChanged();
    if (m_cameraRequest == m_appliedCameraRequest)
        return;
    m_appliedCameraRequest = m_cameraRequest;
    if (m_regionPending)
        return; // the pending region is read when the map first has a size
    if (m_requestedRegion.isValid()) {
        setRegion(m_requestedRegion, true);
        m_heldTarget = m_requestedRegion.center;
    }
}

void RadarMapView::setPlaceLatitude(double latitude)
{
    if (m_place.latitude() == latitude)
        return;
    m_place.setLatitude(latitude);
    updatePlaceMarker();
    emit placeChanged();
}

void RadarMapView::setPlaceLongitude(double longitude)
{
    if (m_place.longitude() == longitude)
        return;
    m_place.setLongitude(longitude);
    updatePlaceMarker();
    emit placeChanged();
}

void RadarMapView::updatePlaceMarker()
{
    m_placeAnnotation->setCoordinate(m_place);
}

void RadarMapView::setAccentColor(const QColor &color)
{
    if (m_accent == color)
        return;
    m_accent = color;
    // The marker may have no view yet. In that case nothing is repainted here, and the coordinator
    // uses the current colours when it creates the view.
    if (GeoMapAnnotationView *view = viewForAnnotation(m_placeAnnotation))
        view->setImage(placeMarkerImage(m_accent, m_outline, window() ? window()->effectiveDevicePixelRatio() : 1.0));
    emit colorsChanged();
    syncStorms();
}

void RadarMapView::setMarkerOutlineColor(const QColor &color)
{
    if (m_outline == color)
        return;
    m_outline = color;
    if (GeoMapAnnotationView *view = viewForAnnotation(m_placeAnnotation))
        view->setImage(placeMarkerImage(m_accent, m_outline, window() ? window()->effectiveDevicePixelRatio() : 1.0));
    emit colorsChanged();
    syncStorms();
}

void RadarMapView::setIsDarkTheme(bool dark)
{
    if (m_isDarkTheme == dark)
        return;
    m_isDarkTheme = dark;
    applyAppearance();
    emit isDarkThemeChanged();
}

void RadarMapView::setBottomInset(double inset)
{
    // NaN is refused here also because it never equals the stored value, so each assignment would
    // count as a change.
    if (!std::isfinite(inset) || m_bottomInset == inset)
        return;
    m_bottomInset = inset;
    // Keep what the user sees in the middle of the view while the controls grow or shrink.
    if (!m_regionPending && !m_heldTarget)
        holdTarget();
    // The margin moves the camera's centre away from the view's middle, which is why the target is
    // read before this line and restored after it. A negative inset is stored as given but adds no
    // margin.
    setLayoutMargins(QMarginsF(0, 0, 0, std::max(inset, 0.0)));
    restoreHeldTarget();
    emit bottomInsetChanged();
}

int RadarMapView::frameOverlayCount() const
{
    // The list also holds storm lines and cones, so frames are told apart by their type.
    const QList<MapOverlayPtr> present = overlays();
    return int(std::count_if(present.cbegin(), present.cend(), [](const MapOverlayPtr &overlay) {
        return std::dynamic_pointer_cast<RadarTileOverlay>(overlay) != nullptr;
    }));
}

void RadarMapView::setLiveMinute(int minute)
{
    if (m_liveMinute == minute)
        return;
    m_liveMinute = minute;
    emit liveMinuteChanged();
    syncStorms();
}

void RadarMapView::syncWithModel()
{
    applyAppearance();
    syncStormCamera();
    syncFrameOverlays();
    syncStorms();
    syncLiveStorm();
}

void RadarMapView::syncStorms()
{
    if (!m_viewModel) {
        m_storms.clear();
        return;
    }
    // update() returns true when it has built the layer anew; the live marker then has to be
    // placed again for the current storm time.
    if (m_storms.update(*m_viewModel, m_accent, m_outline, m_liveMinute)) {
        syncLiveStorm();
        emit stormLayerBuilt();
    }
}

void RadarMapView::syncStormCamera()
{
    if (m_viewModel)
        m_storms.applyCameraRequest(*m_viewModel);
}

void RadarMapView::syncLiveStorm()
{
    if (m_viewModel)
        m_storms.updateLiveMarker(*m_viewModel);
}

void RadarMapView::applyAppearance()
{
    const QString appearance = m_viewModel ? m_viewModel->mapAppearance() : QStringLiteral("auto");
    // Map type and colour scheme are chosen separately. "satellite" changes the type and still
    // follows the theme, while "light" and "dark" override the theme on the standard map. With
    // "auto" and a dark theme the result is Standard and Dark.
    const MapType type = appearance == u"satellite" ? MapType::HybridFlyover : MapType::Standard;
    if (mapType() != type)
        setMapType(type);
    ColorScheme scheme = m_isDarkTheme ? Dark : Light;
    if (appearance == u"light")
        scheme = Light;
    else if (appearance == u"dark")
        scheme = Dark;
    if (colorScheme() != scheme)
        setColorScheme(scheme);
}

// Compares shared pointers, not contents. With A and B on the map and B and C wanted, A is
// removed, B stays untouched with its loaded tiles, and C is inserted. Without a model nothing is
// wanted and all frames go.
void RadarMapView::syncFrameOverlays()
{
    QList<MapOverlayPtr> wanted;
    if (m_viewModel) {
        for (const RadarTileOverlayPtr &overlay : m_viewModel->overlays())
            wanted.append(overlay);
    }
    bool changed = false;
    for (const MapOverlayPtr &present : overlays()) {
        if (!std::dynamic_pointer_cast<RadarTileOverlay>(present))
            continue; // storm lines and cones are not frames
        if (!wanted.contains(present)) {
            removeOverlay(present);
            changed = true;
        }
    }
    // Read again because the loop above may have removed overlays.
    const QList<MapOverlayPtr> present = overlays();
    for (const MapOverlayPtr &overlay : std::as_const(wanted)) {
        if (!present.contains(overlay)) {
            insertOverlay(overlay, 0, OverlayLevel::AboveLabels);
            changed = true;
        }
    }
    // Runs even when no overlay came or went, since the same frames may now stand at other
    // indexes.
    updateTileWaits();
    if (changed)
        emit frameOverlaysChanged();
}

void RadarMapView::updateTileWaits()
{
    if (!m_viewModel)
        return;
    // While the camera moves (a storm followed, a drag), the shown frame and the frames playback
    // shows next load the new view; the other frames wait until the camera rests.
    const int n = m_viewModel->numIndexes();
    const int current = m_viewModel->currentIndex();
    const bool playing = m_viewModel->isAnimating();
    const QHash<int, RadarTileOverlayPtr> &frames = m_viewModel->overlays();
    // And the map after that step is composed ahead: the base with that frame at the opacity.
    QList<std::pair<MapOverlayPtr, double>> next;
    for (auto it = frames.cbegin(); it != frames.cend(); ++it) {
        // Steps from the shown frame to this one, counted forwards around the loop. With 12 frames
        // and 10 showing, frame 1 gives -9, then 3, so it loads early; frame 9 gives 11 and waits.
        // The second remainder is needed because % keeps the sign in C++. Without frames the
        // result is -1, which matches no step and avoids a division by zero.
        const int ahead = n > 0 ? ((it.key() - current) % n + n) % n : -1;
        const bool soon = it.key() == current || (playing && ahead >= 1 && ahead <= kFramesLoadedAhead);
        setTilesWaitWhileMoving(it.value(), !soon);
        // The frame the next step shows has its tiles scaled ahead, so the step only draws.
        setTilesPreparedAhead(it.value(), playing && ahead == 1);
        // The other frames are listed at opacity 0, so the composed picture holds only the next
        // one.
        if (playing)
            next.append({it.value(), ahead == 1 ? m_viewModel->opacity() : 0.0});
    }
    // When playback is stopped the list is empty, which replaces the one from the last step.
    setPictureAhead(next);
}

void RadarMapView::componentComplete()
{
    // The base class must finish first, because applyPendingRegion() does nothing until
    // isComponentComplete() is true.
    GeoMap::componentComplete();
    applyPendingRegion();
}

void RadarMapView::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    GeoMap::geometryChange(newGeometry, oldGeometry);
    if (m_regionPending)
        applyPendingRegion();
    else
        restoreHeldTarget();
}

// Places the first region once the item is complete and has a size. Either can come last, so both
// componentComplete() and geometryChange() call this, and the flag lets only one call through. The
// flag is cleared even for an invalid region; after that, a new camera request is what moves the
// map.
void RadarMapView::applyPendingRegion()
{
    if (!m_regionPending || width() <= 0 || height() <= 0 || !isComponentComplete())
        return;
    m_regionPending = false;
    m_appliedCameraRequest = m_cameraRequest;
    if (!m_requestedRegion.isValid())
        return;
    setRegion(m_requestedRegion, false);
    m_heldTarget = m_requestedRegion.center;
    // With a bottom margin the region's centre need not land in the middle of the view, so it is
    // corrected straight away.
    restoreHeldTarget();
}

void RadarMapView::holdTarget()
{
    if (width() <= 0 || height() <= 0)
        return;
    // The middle of the whole view, including the part under the bottom controls. An invalid
    // coordinate leaves the earlier target in place.
    const QGeoCoordinate middle = coordinateForPoint(QPointF(width() / 2, height() / 2));
    if (middle.isValid())
        m_heldTarget = middle;
}

// Moves the camera until the held coordinate lies in the middle of the view. Does nothing without
// a target, without a size or during an animation.
void RadarMapView::restoreHeldTarget()
{
    if (!m_heldTarget || m_applyingCamera || width() <= 0 || height() <= 0 || isAnimating())
        return;
    const QPointF middle(width() / 2, height() / 2);
    m_applyingCamera = true;
    for (int i = 0; i < kMaximumPlacements; ++i) {
        const QPointF target = pointForCoordinate(*m_heldTarget);
        const QPointF offset = target - middle;
        if (!std::isfinite(offset.x()) || !std::isfinite(offset.y()) || std::hypot(offset.x(), offset.y()) <= kPlacedWithin)
            break;
        const QGeoCoordinate centre = camera().centerCoordinate;
        // The camera's centre may sit away from the view's middle because of the margins, so it is
        // shifted by the remaining offset instead of being set to the target. In a 400 × 800 view
        // with the target at (200, 460), the offset is (0, 60); centring on the point 60 lower
        // moves the map up by that much. The next round measures what is left.
        const QGeoCoordinate moved = coordinateForPoint(pointForCoordinate(centre) + offset);
        if (!moved.isValid())
            break;
        setCenterCoordinate(moved, false);
    }
    m_applyingCamera = false;
}

void RadarMapView::userMovedMap()
{
    // With no target, restoreHeldTarget() returns at once and the map stays where the user left
    // it, until something holds a new one.
    m_heldTarget.reset();
    if (m_viewModel)
        m_viewModel->setStormPlaying(false);
}

QImage RadarMapView::placeMarkerImage(const QColor &accent, const QColor &outline, qreal devicePixelRatio)
{
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1;
    // Rounded up so that a fractional ratio cuts nothing off: at 1.25 the image is 43 × 53 pixels.
    // A ratio of zero, below zero or NaN counts as 1.
    QImage image(QSize(qCeil(34 * ratio), qCeil(42 * ratio)), QImage::Format_ARGB32_Premultiplied);
    // Set before the painter is created, so the drawing below can use the 34 × 42 units at any
    // ratio.
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The outline starts at the tip and runs up the left side, over the top and down the right.
    // Both sides mirror each other about x 17: 6 pairs with 28, and 2 with 32.
    QPainterPath pin;
    pin.moveTo(17, 40);
    pin.lineTo(6, 27);
    pin.cubicTo(QPointF(3, 23), QPointF(2, 20), QPointF(2, 16));
    // A half circle of radius 15 over the top, from the left (π) to the right (0).
    pin.arcTo(QRectF(2, 1, 30, 30), 180, -180);
    pin.cubicTo(QPointF(32, 20), QPointF(31, 23), QPointF(28, 27));
    pin.closeSubpath();
    painter.fillPath(pin, accent);
    painter.strokePath(pin, QPen(outline, 2.5));
    painter.setPen(Qt::NoPen);
    painter.setBrush(outline);
    // Centred on (17, 16), the same centre as the arc of the head.
    painter.drawEllipse(QRectF(10, 9, 14, 14));
    return image;
}
