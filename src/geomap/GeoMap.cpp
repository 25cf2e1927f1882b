#include "GeoMap.h"

#include "BaseMapSource.h"
#include "GeoMapAnnotationView.h"
#include "ScaledImageNode.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QGuiApplication>
#include <QJSValue>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGOpacityNode>
#include <QSGRectangleNode>
#include <QSGRendererInterface>
#include <QSGTransformNode>
#include <QStandardPaths>
#include <QStyleHints>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

using namespace WebMercator;

namespace {

constexpr double kFlingMinSpeed = 300.0;  // points per second to start a fling
constexpr double kFlingStopSpeed = 20.0;  // a fling ends below this
constexpr double kFlingDecay = 4.0;       // per second, exponential
constexpr double kWheelZoomPerNotch = 0.5;
constexpr int kFallbackLevels = 6;        // ancestors searched for a stand-in tile

double normaliseHeading(double heading)
{
    double h = std::fmod(heading, 360.0);
    if (h < 0.0)
        h += 360.0;
    return h;
}

QPointF rotateBy(const QPointF &p, double degrees)
{
    const double a = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    return QPointF(p.x() * c - p.y() * s, p.x() * s + p.y() * c);
}

bool nearlyEqual(double a, double b)
{
    return std::abs(a - b) <= 1e-9 * std::max({1.0, std::abs(a), std::abs(b)});
}

bool sameRegion(const CoordinateRegion &a, const CoordinateRegion &b)
{
    return nearlyEqual(a.center.latitude(), b.center.latitude())
        && nearlyEqual(a.center.longitude(), b.center.longitude())
        && nearlyEqual(a.span.latitudeDelta, b.span.latitudeDelta)
        && nearlyEqual(a.span.longitudeDelta, b.span.longitudeDelta);
}

QColor backgroundFor(const QString &style)
{
    if (style == QLatin1String("dark"))
        return QColor(0x1c, 0x24, 0x2f);
    if (style == QLatin1String("satellite"))
        return QColor(0x0d, 0x22, 0x3a);
    return QColor(0xd4, 0xe4, 0xee);
}

// Unit points of a vertex list: NaN points skipped, exact ±180 kept on its side.
QList<QPointF> unitRing(const QList<QGeoCoordinate> &points)
{
    QList<QPointF> ring;
    ring.reserve(points.size());
    for (const QGeoCoordinate &c : points) {
        const double x = unitX(c.longitude());
        const double y = unitY(c.latitude());
        if (std::isfinite(x) && std::isfinite(y))
            ring.append(QPointF(x, y));
    }
    return ring;
}

QList<QPointF> geodesicRing(const QList<QGeoCoordinate> &points)
{
    QList<QGeoCoordinate> valid;
    for (const QGeoCoordinate &c : points) {
        if (!std::isfinite(c.latitude()) || !std::isfinite(c.longitude()))
            continue;
        QGeoCoordinate v;
        v.setLatitude(c.latitude());
        v.setLongitude(std::abs(c.longitude()) <= 180.0 ? c.longitude() : wrapLongitude(c.longitude()));
        valid.append(v);
    }
    if (valid.size() < 2)
        return {};
    QList<QPointF> ring;
    double shift = 0.0; // keeps each arc continuous with the one before, in unit widths
    for (qsizetype i = 0; i + 1 < valid.size(); ++i) {
        const QList<QGeoCoordinate> arc = geodesicPath(valid.at(i), valid.at(i + 1));
        for (qsizetype j = (i == 0 ? 0 : 1); j < arc.size(); ++j)
            ring.append(QPointF((arc.at(j).longitude() + 180.0) / 360.0 + shift, unitY(arc.at(j).latitude())));
        // The next arc starts from the given end; carry the offset of the continuous one.
        shift += (arc.last().longitude() - valid.at(i + 1).longitude()) / 360.0;
    }
    return ring;
}

// A rectangle with its edges on whole device pixels: neighbouring tiles meet without a gap, and
// translucent ones without a doubled seam.
QRectF onDevicePixels(const QRectF &t, double dpr)
{
    const double left = std::round(t.left() * dpr) / dpr, top = std::round(t.top() * dpr) / dpr;
    const double right = std::round(t.right() * dpr) / dpr, bottom = std::round(t.bottom() * dpr) / dpr;
    return QRectF(left, top, right - left, bottom - top);
}

} // namespace

/** One tile layer (base or overlay) or one shape overlay, in drawing order. */
/** One tile image (or a part of it) drawn into a rectangle. */
struct GeoMap::TileDraw
{
    TileKey key;
    QRectF target; // unrotated view space
    QRectF source; // image pixels
};

struct GeoMap::Layer
{
    quint64 serial = 0;
    MapOverlayPtr overlay;
    TileOverlayPtr tiles; // null for shapes
    OverlayRendererPtr renderer;
    OverlayLevel level = OverlayLevel::AboveLabels;
    QString baseStyle; // base layers only

    using Draw = TileDraw;
    QList<Draw> draws;
    QSet<TileKey> current; // the tiles of this layer's present view
    quint64 plans = 0;     // counts the plans made afresh (new draws)
    QSet<TileKey> pins;    // counted in the map's pins: `current` and the tiles of `draws`
    QSet<TileKey> standIns; // the tiles of `draws` outside `current`, as last counted
    bool complete = false; // every tile of the view answered
    bool waitsWhileMoving = false; // hidden, it asks for no tiles until the camera rests
    bool preparedAhead = false;    // hidden, its tiles are scaled ahead at rest (shown soon)

    // Shapes: unit rings (outer ring and holes, or the line).
    QList<QList<QPointF>> rings;
    bool isPolygon = false;
};

/** A run of consecutive shape layers, drawn together into one image. */
struct GeoMap::ShapeRun
{
    QList<Layer *> layers;
    QImage image;
    bool imageChanged = false;
    bool missing = false; // not drawn for the present reference: the composite held it
    QRectF drawnRect; // where the image lay in the view it was drawn for
    QRectF target;    // where it lies now
};

/**
 * The bottom tile layers (the base map and the overlays right above it) painted into one image
 * of the view and a margin, at the tiles' own resolution, while the camera moves. The software
 * renderer then scales one image per frame instead of every layer's tiles; the frame at rest
 * draws the layers again.
 */
struct GeoMap::Composite
{
    QImage image;
    bool imageChanged = false;
    WebMercator::MapViewport reference; // the view it was painted for
    int level = 0;
    QRectF covered;                   // the area of the image in the reference view
    QRectF target;                    // where it lies now
    QList<std::pair<quint64, double>> layers; // serial and alpha of each layer painted
    QList<Layer *> shapes;            // the shape layers painted over the tiles
    quint64 shapeGeneration = 0;      // of the shapes' styles
    double resolution = 0.0;          // image pixels per point of the reference view
    QList<const Layer *> stack;       // the tile layers painted, bottom first
    QRegion pending;                  // to be painted again (tiles came in), at the next frame
    QRegion uncovered;                // uncovered by a move, painted before the next frame shows it
    // A ring: the image's pixel (x, y) is stored at ((x, y) + origin) modulo its size, so a move
    // changes the origin and copies nothing.
    QPoint origin;
    // The shapes painted over the tiles, as they were rasterised, stored as the image is (same
    // size and origin): a part painted again where tiles came in lays them over the new tiles
    // without rasterising them again. Null without shapes.
    QImage shapesImage;
    // What each tile slot of each layer was painted with (a signature of its draws).
    QHash<SlotKey, quint64> painted;
    quint64 tilesStored = 0; // the map's count of tiles stored when the slots were last checked
    // What changed since the frame last placed it: all of it, or the pixels in `changed`.
    bool changedAll = true;
    QRegion changed;
};

bool GeoMap::heldByComposite(const ShapeRun &run) const
{
    return m_composite && !run.layers.isEmpty() && m_composite->shapes == run.layers;
}

/**
 * The map's scene-graph root; owns the tile textures. A transform node (always the identity), not
 * a plain node: the software renderer keeps the position and clip of transform, clip and opacity
 * nodes only, and gives a subtree added under a plain node the window's origin and no clip.
 */
class GeoMap::Node : public QSGTransformNode
{
public:
    ~Node() override
    {
        qDeleteAll(textures);
        for (const Faded &faded : std::as_const(fadedTextures))
            delete faded.texture;
        for (const Prescaled &prescaled : std::as_const(prescaledTextures))
            delete prescaled.texture;
        for (const StillBlock &block : stillBlocks) {
            delete block.node;
            delete block.texture;
        }
        for (auto &entry : layerNodes)
            delete entry.transform;
        for (QSGImageNode *node : shapeNodes)
            delete node;
        if (!compositeImages.empty() && !compositeImages[1]->parent())
            delete compositeImages[1];
        delete compositeTransform;
    }

    // What a layer's nodes were last set from. A hidden layer's nodes depend on nothing else
    // (no faded or prescaled tiles); while these are as they were, they are left as they are:
    // they are out of the tree, and every texture they hold is still kept (a frame after a tile
    // of the layer left the store sets its nodes again).
    struct LayerState
    {
        quint64 plans = 0;
        double alpha = 0.0;
        double heading = 0.0;
        double dpr = 0.0;
        QMatrix4x4 rotation;
        bool moving = false;
        friend bool operator==(const LayerState &, const LayerState &) = default;
    };
    struct LayerNode
    {
        QSGTransformNode *transform = nullptr;
        QSGOpacityNode *opacity = nullptr;
        std::vector<QSGImageNode *> images;
        std::optional<LayerState> state;
    };

    QSGRectangleNode *background = nullptr;
    QHash<TileKey, QSGTexture *> textures;
    // Tiles of a translucent layer with its alpha multiplied in, drawn while the camera moves.
    struct Faded
    {
        QSGTexture *texture = nullptr;
        int alpha = 0; // the painter's opacity in 1/256
        bool used = false;
    };
    QHash<TileKey, Faded> fadedTextures;
    // Tiles of a shown layer at rest, scaled once to the device pixels they cover: the software
    // renderer then copies or blends them unscaled instead of scaling every tile on every repaint.
    struct Prescaled
    {
        QSGTexture *texture = nullptr;
        bool used = false;
    };
    QHash<PrescaleKey, Prescaled> prescaledTextures;
    // The bottom tile layers at rest in one opaque picture composed ahead, in place of their
    // nodes: one node per block, so a block the next picture leaves alike is not repainted.
    struct StillBlock
    {
        QSGImageNode *node = nullptr;
        QSGTexture *texture = nullptr;
    };
    std::vector<StillBlock> stillBlocks;
    QSize stillPixels;
    quint64 stillPicture = 0; // the id of the picture the blocks show
    StillKey stillKey;
    void dropStill(std::vector<QSGTexture *> &retired)
    {
        for (StillBlock &block : stillBlocks) {
            retired.push_back(block.texture);
            delete block.node;
        }
        stillBlocks.clear();
        stillPicture = 0;
        stillKey = StillKey{};
        childrenStale = true;
    }
    QHash<quint64, LayerNode> layerNodes;
    std::vector<QSGImageNode *> shapeNodes;
    QSGTransformNode *compositeTransform = nullptr; // holds the composite's image nodes
    std::vector<ScaledImageNode *> compositeImages;  // the image, and a part of it painted again
    // The children in drawing order as last appended; a frame that keeps the order keeps them.
    std::vector<QSGNode *> children;
    bool childrenStale = true; // a node of the list was made or deleted since
};

GeoMap::GeoMap(QQuickItem *parent)
    : QQuickItem(parent), m_clock(std::make_shared<SteadyMapClock>())
{
    setFlag(ItemHasContents, true);
    setClip(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptTouchEvents(true);
    setFiltersChildMouseEvents(true);
    m_spinEpoch = m_clock->now();

    m_compositeRelease.setSingleShot(true);
    m_compositeRelease.setInterval(kCompositeKeptMs);
    connect(&m_compositeRelease, &QTimer::timeout, this, [this] {
        if (!m_composite)
            m_compositeBlocks.clear();
    });
    m_shapeRestTimer.setSingleShot(true);
    m_shapeRestTimer.setInterval(120);
    connect(&m_shapeRestTimer, &QTimer::timeout, this, [this] {
        if (m_regionChanging)
            return; // moving again: the next rest draws
        if (m_shapeReference && m_shapeReference->zoom != m_zoom)
            m_shapesDirty = true;
        scheduleFrame(); // smooth tiles, exact shapes
    });

    // A parent given here reaches itemChange before this class is built.
    watchFrames(window());

    // Scaled ahead, tiles become textures in the next frame.
    m_prescaler = std::make_unique<TilePrescaler>([this] {
        QMetaObject::invokeMethod(this, [this] { update(); }, Qt::QueuedConnection);
    });
    m_inbox = std::make_shared<TileInbox>(this, [this] { receiveTiles(); });
    m_loader = GeoMapTileLoader::shared();

    QString error;
    m_baseSource = BaseMapSource::configured(&error);
    if (!m_baseSource)
        qWarning("GeoMap: no base map: %s", qPrintable(error));
    refreshBaseLayer();
}

GeoMap::~GeoMap()
{
    QList<quint64> ids;
    for (const InFlight &request : std::as_const(m_inFlight)) {
        if (!request.withdrawn)
            ids.append(request.id);
    }
    m_loader->cancel(std::move(ids));
    m_inbox->close();
    m_loader.reset(); // the last map joins the tile thread
    clearModelAnnotations();
}

void GeoMap::setDelegate(GeoMapDelegate *delegate)
{
    m_delegate = delegate;
}

void GeoMap::setClock(MapClockPtr clock)
{
    if (!clock)
        clock = std::make_shared<SteadyMapClock>();
    m_clock = std::move(clock);
    m_spinEpoch = m_clock->now();
}

void GeoMap::setBaseMapSource(std::optional<BaseMapSource> source)
{
    m_baseSource = std::move(source);
    if (m_base)
        dropLayerTiles(*m_base);
    m_base.reset();
    refreshBaseLayer();
    scheduleFrame();
}

// ---- camera ------------------------------------------------------------------------------

WebMercator::MapViewport GeoMap::viewport() const
{
    return MapViewport{m_center, m_zoom, m_heading, size(), m_margins};
}

CoordinateRegion GeoMap::region() const
{
    if (m_pendingRegion)
        return *m_pendingRegion;
    if (width() <= 0.0 || height() <= 0.0)
        return CoordinateRegion(m_center, CoordinateSpan{0.0, 0.0});
    return viewport().visibleRegion();
}

void GeoMap::setRegionProperty(const CoordinateRegion &region)
{
    if (sameRegion(region, this->region()))
        return;
    setRegion(region, false);
}

void GeoMap::setRegion(const CoordinateRegion &region, bool animated)
{
    if (!region.isValid())
        return;
    if (width() <= 0.0 || height() <= 0.0) {
        m_pendingRegion = region;
        Q_EMIT regionChanged();
        return;
    }
    const auto zoom = zoomToFit(region, size());
    if (!zoom)
        return;
    const QGeoCoordinate center(clampLatitude(region.center.latitude()),
                                wrapLongitude(region.center.longitude()));
    if (animated) {
        startMotion(center, *zoom, m_heading);
        return;
    }
    stopMotion();
    applyCamera(center, *zoom, m_heading);
    settleCamera(false);
}

MapCamera GeoMap::camera() const
{
    MapCamera c;
    c.centerCoordinate = m_center;
    c.centerCoordinateDistance = distanceForZoom(m_center.latitude(), m_zoom, height());
    c.heading = m_heading;
    c.pitch = 0.0;
    return c;
}

void GeoMap::setCamera(const MapCamera &camera, bool animated)
{
    const QGeoCoordinate &c = camera.centerCoordinate;
    if (!std::isfinite(c.latitude()) || !std::isfinite(c.longitude())
        || !std::isfinite(camera.centerCoordinateDistance) || camera.centerCoordinateDistance <= 0.0
        || !std::isfinite(camera.heading))
        return;
    const double lat = clampLatitude(c.latitude());
    const double zoom = clampZoom(zoomForDistance(lat, camera.centerCoordinateDistance, height()));
    if (std::isnan(zoom))
        return;
    const QGeoCoordinate center(lat, wrapLongitude(c.longitude()));
    // rotateEnabled governs the user's gestures only; a camera given in code keeps its heading.
    const double heading = normaliseHeading(camera.heading);
    m_pendingRegion.reset();
    if (animated) {
        startMotion(center, zoom, heading);
        return;
    }
    stopMotion();
    applyCamera(center, zoom, heading);
    settleCamera(false);
}

void GeoMap::setCenterCoordinate(const QGeoCoordinate &center, bool animated)
{
    MapCamera c = camera();
    c.centerCoordinate = center;
    if (!std::isfinite(center.latitude()) || !std::isfinite(center.longitude()))
        return;
    const QGeoCoordinate target(clampLatitude(center.latitude()), wrapLongitude(center.longitude()));
    if (animated) {
        startMotion(target, m_zoom, m_heading);
        return;
    }
    stopMotion();
    applyCamera(target, m_zoom, m_heading);
    settleCamera(false);
}

void GeoMap::setZoomLevel(double zoom, bool animated)
{
    if (!std::isfinite(zoom))
        return;
    if (animated) {
        startMotion(m_center, clampZoom(zoom), m_heading);
        return;
    }
    stopMotion();
    applyCamera(m_center, clampZoom(zoom), m_heading);
    settleCamera(false);
}

void GeoMap::setLayoutMargins(const QMarginsF &margins)
{
    if (margins == m_margins)
        return;
    m_margins = margins;
    Q_EMIT layoutMarginsChanged();
    // The camera centre now sits at the middle of the new inset bounds.
    cameraMoved();
}

void GeoMap::setBottomLayoutMargin(double bottom)
{
    if (!std::isfinite(bottom))
        return;
    QMarginsF m = m_margins;
    m.setBottom(std::max(0.0, bottom));
    setLayoutMargins(m);
}

QPointF GeoMap::pointForCoordinate(const QGeoCoordinate &coordinate) const
{
    return viewport().toScreen(coordinate);
}

QGeoCoordinate GeoMap::coordinateForPoint(const QPointF &point) const
{
    return viewport().toCoordinate(point);
}

void GeoMap::applyCamera(const QGeoCoordinate &center, double zoom, double heading)
{
    if (!std::isfinite(center.latitude()) || !std::isfinite(center.longitude()) || !std::isfinite(zoom)
        || !std::isfinite(heading))
        return;
    const QGeoCoordinate c(clampLatitude(center.latitude()), wrapLongitude(center.longitude()));
    const double z = clampZoom(zoom);
    const double h = normaliseHeading(heading);
    if (c.latitude() == m_center.latitude() && c.longitude() == m_center.longitude() && z == m_zoom
        && h == m_heading)
        return;
    if (!m_regionChanging) {
        m_regionChanging = true;
        (m_delegate ? m_delegate : &m_defaultDelegate)->regionWillChange(this, m_motion.has_value());
    }
    m_pendingRegion.reset();
    m_center = c;
    m_zoom = z;
    m_heading = h;
    cameraMoved();
}

void GeoMap::cameraMoved()
{
    Q_EMIT cameraChanged();
    const CoordinateRegion now = region();
    if (!sameRegion(now, m_lastRegion)) {
        m_lastRegion = now;
        Q_EMIT regionChanged();
    }
    (m_delegate ? m_delegate : &m_defaultDelegate)->visibleRegionDidChange(this);
    scheduleFrame();
}

void GeoMap::settleCamera(bool animated)
{
    if (!m_regionChanging)
        return;
    m_regionChanging = false;
    // Shapes moved and scaled during the move are drawn afresh once the camera has rested a
    // moment (a series of quick moves draws once at its end).
    m_shapeRestTimer.start();
    (m_delegate ? m_delegate : &m_defaultDelegate)->regionDidChange(this, animated);
}

void GeoMap::startMotion(const QGeoCoordinate &center, double zoom, double heading)
{
    m_fling.reset();
    CameraMotion motion;
    motion.fromCenter = m_center;
    motion.fromZoom = m_zoom;
    motion.fromHeading = m_heading;
    motion.toCenter = center;
    motion.toZoom = zoom;
    motion.toHeading = heading;
    motion.startTime = m_clock->now();
    m_motion = motion;
    if (!m_regionChanging) {
        m_regionChanging = true;
        (m_delegate ? m_delegate : &m_defaultDelegate)->regionWillChange(this, true);
    }
    scheduleFrame();
}

void GeoMap::stopMotion()
{
    if (!m_motion)
        return;
    m_motion.reset();
    settleCamera(true);
}

void GeoMap::advanceAnimations()
{
    const double now = m_clock->now();
    if (m_motion) {
        const CameraMotion motion = *m_motion;
        applyCamera(motion.centerAt(now), motion.zoomAt(now), motion.headingAt(now));
        if (motion.finished(now)) {
            m_motion.reset();
            settleCamera(true);
        }
    }
    if (m_fling) {
        const double dt = std::clamp(now - m_fling->lastTime, 0.0, 0.1);
        m_fling->lastTime = now;
        if (dt > 0.0) {
            const MapViewport view = viewport();
            const QPointF shift = m_fling->velocity * dt;
            const QPointF unit = view.screenToUnit(view.anchor() - shift);
            applyCamera(coordinateAt(unit), m_zoom, m_heading);
            m_fling->velocity *= std::exp(-kFlingDecay * dt);
        }
        if (std::hypot(m_fling->velocity.x(), m_fling->velocity.y()) < kFlingStopSpeed) {
            m_fling.reset();
            endUserGesture();
        }
    }
}

void GeoMap::scheduleFrame()
{
    // Within updatePolish the frame being prepared takes the change; asking for another polish
    // there would polish the map again in the same frame, and again, as long as the clock moves.
    if (!m_polishing)
        polish();
    update();
}

// ---- appearance --------------------------------------------------------------------------

void GeoMap::setMapType(MapType type)
{
    if (type == m_mapType)
        return;
    m_mapType = type;
    refreshBaseLayer();
    Q_EMIT mapTypeChanged();
    scheduleFrame();
}

void GeoMap::setMapTypeValue(int value)
{
    if (value < 0 || value > int(MapType::MutedStandard))
        value = int(MapType::Hybrid);
    setMapType(MapType(value));
}

void GeoMap::setColorScheme(ColorScheme scheme)
{
    if (scheme == m_colorScheme)
        return;
    m_colorScheme = scheme;
    refreshBaseLayer();
    Q_EMIT colorSchemeChanged();
    scheduleFrame();
}

void GeoMap::setInteractive(bool interactive)
{
    if (interactive == m_interactive)
        return;
    m_interactive = interactive;
    if (!interactive)
        cancelGesture();
    Q_EMIT interactiveChanged();
}

void GeoMap::setRotateEnabled(bool enabled)
{
    if (enabled == m_rotateEnabled)
        return;
    m_rotateEnabled = enabled;
    Q_EMIT rotateEnabledChanged();
}

// ---- layers ------------------------------------------------------------------------------

void GeoMap::refreshBaseLayer()
{
    if (!m_baseSource)
        return;
    const QString style = baseMapStyle(m_mapType, m_colorScheme == Dark ? MapColorScheme::Dark
                                                                        : MapColorScheme::Light);
    if (m_base && m_base->baseStyle == style)
        return;
    if (m_base) {
        // The old style stands in until the new one covers the view.
        if (m_previousBase)
            dropLayerTiles(*m_previousBase);
        m_previousBase = std::move(m_base);
        m_previousBase->draws.clear();
        m_previousBase->current.clear();
        ++m_previousBase->plans;
        setPins(*m_previousBase, {});
        m_wantedChanged = true;
    }
    auto layer = std::make_unique<Layer>();
    layer->serial = m_nextSerial++;
    auto overlay = std::make_shared<BaseMapTileOverlay>(*m_baseSource, style);
    layer->overlay = overlay;
    layer->tiles = overlay;
    layer->renderer = std::make_shared<TileOverlayRenderer>(overlay);
    layer->level = OverlayLevel::AboveRoads;
    layer->baseStyle = style;
    m_inbox->openLayer(layer->serial);
    m_base = std::move(layer);
}

GeoMap::Layer *GeoMap::addLayer(const MapOverlayPtr &overlay, OverlayLevel level, int index)
{
    if (!overlay)
        return nullptr;
    for (const auto &l : m_layers) {
        if (l->overlay == overlay)
            return nullptr; // already on the map
    }
    auto layer = std::make_unique<Layer>();
    layer->serial = m_nextSerial++;
    layer->overlay = overlay;
    layer->tiles = std::dynamic_pointer_cast<TileOverlay>(overlay);
    layer->level = level;
    OverlayRendererPtr renderer = (m_delegate ? m_delegate : &m_defaultDelegate)->rendererForOverlay(this, overlay);
    if (!renderer)
        renderer = m_defaultDelegate.rendererForOverlay(this, overlay);
    layer->renderer = renderer;
    // A tile layer's alpha is one opacity write in the next frame; shapes are drawn afresh.
    const bool isShape = !layer->tiles;
    Layer *added = layer.get();
    connect(renderer.get(), &OverlayRenderer::alphaChanged, this, [this, isShape, added] {
        if (!isShape) {
            // A layer that held its tiles back while hidden asks for its view as it is shown; a
            // moving camera's composite is painted again. Otherwise the plan of tiles stays.
            if ((added->waitsWhileMoving && isCameraMoving()) || m_composite)
                scheduleFrame();
            else
                update();
            return;
        }
        m_shapesDirty = true;
        scheduleFrame();
    });
    connect(renderer.get(), &OverlayRenderer::styleChanged, this, [this] {
        ++m_shapeGeneration;
        m_shapesDirty = true;
        scheduleFrame();
    });
    if (auto line = std::dynamic_pointer_cast<MapPolyline>(overlay)) {
        QList<QPointF> ring = line->isGeodesic() ? geodesicRing(line->coordinates()) : unitRing(line->coordinates());
        if (ring.size() >= 2)
            layer->rings.append(ring);
    } else if (auto polygon = std::dynamic_pointer_cast<MapPolygon>(overlay)) {
        layer->isPolygon = true;
        const QList<QPointF> outer = unitRing(polygon->coordinates());
        if (outer.size() >= 3) {
            layer->rings.append(outer);
            for (const auto &hole : polygon->interiorPolygons()) {
                const QList<QPointF> inner = unitRing(hole);
                if (inner.size() >= 3)
                    layer->rings.append(inner);
            }
        }
    }
    if (layer->tiles)
        m_inbox->openLayer(layer->serial);

    // Position: within its level, at `index` (clamped), levels in order.
    auto levelBegin = std::find_if(m_layers.begin(), m_layers.end(),
                                   [level](const auto &l) { return l->level == level; });
    if (levelBegin == m_layers.end()) {
        levelBegin = std::find_if(m_layers.begin(), m_layers.end(),
                                  [level](const auto &l) { return int(l->level) > int(level); });
    }
    auto levelEnd = std::find_if(levelBegin, m_layers.end(),
                                 [level](const auto &l) { return l->level != level; });
    const auto count = std::distance(levelBegin, levelEnd);
    const auto at = index < 0 ? count : std::min<qsizetype>(index, count);
    Layer *raw = layer.get();
    m_layers.insert(levelBegin + at, std::move(layer));
    m_shapesDirty = true;
    scheduleFrame();
    return raw;
}

void GeoMap::addOverlay(const MapOverlayPtr &overlay, OverlayLevel level)
{
    addLayer(overlay, level, -1);
}

void GeoMap::insertOverlay(const MapOverlayPtr &overlay, int index, OverlayLevel level)
{
    addLayer(overlay, level, std::max(0, index));
}

void GeoMap::removeOverlay(const MapOverlayPtr &overlay)
{
    auto it = std::find_if(m_layers.begin(), m_layers.end(), [&](const auto &l) { return l->overlay == overlay; });
    if (it == m_layers.end())
        return;
    disconnect((*it)->renderer.get(), nullptr, this, nullptr);
    dropLayerTiles(**it);
    m_layers.erase(it);
    m_shapesDirty = true;
    scheduleFrame();
}

void GeoMap::removeAllOverlays()
{
    const QList<MapOverlayPtr> all = overlays();
    for (const MapOverlayPtr &o : all)
        removeOverlay(o);
}

QList<MapOverlayPtr> GeoMap::overlays() const
{
    QList<MapOverlayPtr> list;
    for (const auto &l : m_layers)
        list.append(l->overlay);
    return list;
}

void GeoMap::setTilesWaitWhileMoving(const MapOverlayPtr &overlay, bool wait)
{
    for (const auto &l : m_layers) {
        if (l->overlay != overlay || !l->tiles || l->waitsWhileMoving == wait)
            continue;
        l->waitsWhileMoving = wait;
        if (!wait)
            scheduleFrame(); // what it held back is asked now
    }
}

void GeoMap::setTilesPreparedAhead(const MapOverlayPtr &overlay, bool prepared)
{
    for (const auto &l : m_layers) {
        if (l->overlay != overlay || !l->tiles || l->preparedAhead == prepared)
            continue;
        l->preparedAhead = prepared;
        scheduleFrame();
    }
}

void GeoMap::setPictureAhead(const QList<std::pair<MapOverlayPtr, double>> &alphas)
{
    if (m_pictureAhead == alphas)
        return;
    m_pictureAhead = alphas;
    scheduleFrame();
}

void GeoMap::setPrescalesTiles(bool prescales)
{
    if (m_prescalesTiles == prescales)
        return;
    m_prescalesTiles = prescales;
    scheduleFrame();
}

void GeoMap::waitForTilesPreparedAhead()
{
    m_prescaler->waitForIdle();
}

void GeoMap::prepareTilesAhead()
{
    // The picture of the next state, and the present one while it is the one composed ahead
    // (ready, or still being composed, for the frame that shows it).
    m_stillPresent = stillKeyFor({}, nullptr);
    QList<std::pair<StillKey, QList<QList<QImage>>>> pictures;
    if (m_stillPresent && *m_stillPresent != m_stillShown && m_stillAhead && *m_stillAhead == *m_stillPresent) {
        QList<QList<QImage>> tiles;
        stillKeyFor({}, &tiles);
        pictures.append({*m_stillPresent, tiles});
    }
    m_stillAhead.reset();
    QSet<quint64> pictured; // layers the picture ahead shows
    if (!m_pictureAhead.isEmpty()) {
        QHash<quint64, double> alphas;
        for (const auto &[overlay, alpha] : std::as_const(m_pictureAhead)) {
            for (const auto &layer : m_layers) {
                if (layer->overlay == overlay)
                    alphas.insert(layer->serial, alpha);
            }
        }
        QList<QList<QImage>> tiles;
        m_stillAhead = stillKeyFor(alphas, &tiles);
        if (m_stillAhead) {
            for (const StillLayer &layer : std::as_const(m_stillAhead->layers))
                pictured.insert(layer.serial);
            if ((pictures.isEmpty() || pictures.first().first != *m_stillAhead) && *m_stillAhead != m_stillShown)
                pictures.append({*m_stillAhead, tiles});
        }
    }
    m_prescaler->wantStills(pictures);

    // Hidden layers shown soon have their scaled tiles made on the prescaler's thread, for the
    // view at rest, as the frame that shows them would make them; unless the picture ahead
    // shows them (the frame then draws no tile of theirs).
    QList<std::pair<PrescaleKey, QImage>> wanted;
    QQuickWindow *win = window();
    const bool software = win && win->rendererInterface()
        && win->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
    const double dpr = win ? win->effectiveDevicePixelRatio() : 1.0;
    if (m_prescalesTiles && software && !isCameraMoving() && m_heading == 0.0 && liesOnWholePixels(dpr)) {
        for (const auto &layer : m_layers) {
            if (!layer->preparedAhead || !layer->tiles || !layer->renderer || layer->renderer->alpha() > 0.0
                || pictured.contains(layer->serial))
                continue;
            for (const TileDraw &draw : std::as_const(layer->draws)) {
                const auto entry = m_tiles.constFind(draw.key);
                if (entry == m_tiles.constEnd() || entry->image.isNull())
                    continue;
                const QRectF rect = onDevicePixels(draw.target, dpr);
                const QSize pixels(qRound(rect.width() * dpr), qRound(rect.height() * dpr));
                const bool unscaled = std::abs(pixels.width() - draw.source.width()) < 0.01
                    && std::abs(pixels.height() - draw.source.height()) < 0.01;
                if (unscaled || pixels.isEmpty())
                    continue;
                // Shown translucent, as frames are; one shown at full opacity scales in its frame.
                wanted.append({PrescaleKey{draw.key, draw.source, pixels, false}, entry->image});
            }
        }
    }
    m_prescaler->want(wanted);
}

std::optional<StillKey> GeoMap::stillKeyFor(const QHash<quint64, double> &alphas, QList<QList<QImage>> *tiles) const
{
    // Drawn as the layers' nodes are drawn at rest with their tiles prescaled: on whole device
    // pixels of the window, upright, over a map whose size is whole device pixels.
    QQuickWindow *win = window();
    const bool software = win && win->rendererInterface()
        && win->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
    if (!m_prescalesTiles || !software || isCameraMoving() || m_composite || m_heading != 0.0)
        return std::nullopt;
    const double dpr = win->effectiveDevicePixelRatio();
    const double w = width() * dpr, h = height() * dpr;
    auto whole = [](double v) { return std::abs(v - std::round(v)) < 1e-6; };
    if (w < 1.0 || h < 1.0 || !whole(w) || !whole(h) || w * h > double(kCompositeMaxPixels) || !liesOnWholePixels(dpr))
        return std::nullopt;
    const QColor background = backgroundFor(m_base ? m_base->baseStyle : QString());
    if (background.alpha() != 255)
        return std::nullopt;
    StillKey key{QSize(int(std::lround(w)), int(std::lround(h))), background.rgba(), {}};
    QList<const Layer *> stack;
    if (m_base)
        stack.append(m_base.get());
    for (size_t i = 0; i < m_layers.size() && m_layers[i]->tiles; ++i)
        stack.append(m_layers[i].get());
    for (const Layer *layer : std::as_const(stack)) {
        const double alpha = alphas.value(layer->serial, layer->renderer ? layer->renderer->alpha() : 1.0);
        if (!(alpha > 0.0))
            continue;
        StillLayer shown{layer->serial, std::min(alpha, 1.0), {}};
        QList<QImage> images;
        for (const TileDraw &draw : layer->draws) {
            const auto entry = m_tiles.constFind(draw.key);
            if (entry == m_tiles.constEnd() || entry->image.isNull())
                continue;
            const QRectF rect = onDevicePixels(draw.target, dpr);
            const QSize pixels(qRound(rect.width() * dpr), qRound(rect.height() * dpr));
            const bool unscaled = std::abs(rect.width() * dpr - draw.source.width()) < 0.01
                && std::abs(rect.height() * dpr - draw.source.height()) < 0.01;
            if (pixels.isEmpty())
                continue;
            shown.draws.append({draw.key, entry->image.cacheKey(), draw.source,
                                QRect(QPoint(qRound(rect.x() * dpr), qRound(rect.y() * dpr)), pixels), !unscaled});
            if (tiles)
                images.append(entry->image);
        }
        key.layers.append(std::move(shown));
        if (tiles)
            tiles->append(std::move(images));
    }
    if (key.layers.isEmpty())
        return std::nullopt;
    return key;
}

OverlayRendererPtr GeoMap::rendererForOverlay(const MapOverlayPtr &overlay) const
{
    for (const auto &l : m_layers) {
        if (l->overlay == overlay)
            return l->renderer;
    }
    return nullptr;
}

void GeoMap::requestTiles()
{
    ++m_frameCounter;
    QList<TileRequest> batch;
    const MapViewport view = viewport();
    const int level = int(std::lround(m_zoom));
    const double worldSize = view.worldSize();
    const QPointF centreUnit = view.centerUnit();
    const QPointF anchor = view.anchor();
    const bool moving = isCameraMoving();

    QHash<quint64, const Layer *> planned;
    auto planView = [&](Layer &layer) {
        layer.complete = true;
        if (!layer.tiles || width() <= 0.0 || height() <= 0.0)
            return;
        const int minZ = std::max(0, layer.tiles->minimumZ());
        const int maxZ = std::min(kMaxTileLevel, layer.tiles->maximumZ());
        if (level < minZ || maxZ < minZ)
            return;
        const int z = std::min(level, maxZ); // over-zoomed beyond the source's range
        const QList<TileSlot> tiles = view.tileSlots(z);
        const double n = std::exp2(z);
        const double tileSpan = worldSize / n;
        for (const TileSlot &slot : tiles) {
            const TileKey key{layer.serial, z, slot.path.x, slot.path.y};
            const QRectF target(anchor.x() + (double(slot.worldColumn) / n - centreUnit.x()) * worldSize,
                                anchor.y() + (double(slot.path.y) / n - centreUnit.y()) * worldSize,
                                tileSpan, tileSpan);
            if (!layer.current.contains(key)) {
                layer.current.insert(key);
                auto found = m_tiles.find(key);
                if (found == m_tiles.end()) {
                    layer.complete = false;
                    if (!m_inFlight.contains(key)) {
                        const quint64 id = GeoMapTileLoader::nextRequestId();
                        m_inFlight.insert(key, InFlight{id});
                        batch.append(TileRequest{layer.tiles, key, slot.path, id});
                    }
                } else {
                    found->lastUsed = m_frameCounter;
                }
            }
            appendDraws(layer, z, maxZ, slot, target, layer.draws);
        }
    };

    auto plan = [&](Layer &layer) {
        // Hidden and told to wait, a layer keeps its last plan and asks for nothing while the
        // camera moves; the frame after the camera rests (or the layer is shown) plans it afresh.
        if (layer.tiles && layer.waitsWhileMoving && moving && layer.renderer && layer.renderer->alpha() <= 0.0) {
            layer.complete = false;
            return;
        }
        planned.insert(layer.serial, &layer);
        ++layer.plans;
        // The view before, to tell whether the tiles wanted changed.
        const QSet<TileKey> before = std::exchange(layer.current, {});
        layer.draws.clear();
        planView(layer);
        const bool sameView = layer.current == before;
        if (!sameView)
            m_wantedChanged = true;
        QSet<TileKey> standIns;
        for (const Layer::Draw &draw : std::as_const(layer.draws)) {
            if (!layer.current.contains(draw.key))
                standIns.insert(draw.key);
        }
        // The pins were counted from the view before and its stand-ins: alike, they stay.
        if (!sameView || standIns != layer.standIns) {
            QSet<TileKey> pins = layer.current;
            pins.unite(standIns);
            setPins(layer, std::move(pins));
            layer.standIns = std::move(standIns);
        }
    };
    if (m_base)
        plan(*m_base);
    for (auto &layer : m_layers) {
        if (layer->tiles)
            plan(*layer);
    }
    // Blank answers are asked again only once they have left their layer's view.
    m_blankTiles.removeIf([&](const TileKey &key) {
        const auto entry = m_tiles.constFind(key);
        if (entry == m_tiles.cend() || !entry->image.isNull())
            return true; // taken out since, or stored again with data
        const Layer *layer = planned.value(key.layer);
        if (!layer || layer->current.contains(key))
            return false;
        m_tiles.erase(entry);
        m_unpinned.remove(key);
        return true;
    });
    if (m_previousBase) {
        if (!m_base || m_base->complete) {
            dropLayerTiles(*m_previousBase);
            m_previousBase.reset();
        } else if (!m_previousBase->current.isEmpty()) {
            // Its own view is not asked any more; only the tiles it holds are drawn.
            m_previousBase->current.clear();
            QSet<TileKey> pins;
            for (const Layer::Draw &draw : std::as_const(m_previousBase->draws))
                pins.insert(draw.key);
            setPins(*m_previousBase, std::move(pins));
            m_wantedChanged = true;
        }
    }
    if (!batch.isEmpty()) {
        m_requestCount += batch.size();
        m_loader->load(std::move(batch), m_inbox);
        Q_EMIT tilesChanged();
    }
    withdrawUnwanted();
    evictTiles();
}

void GeoMap::appendDraws(const Layer &layer, int z, int maxZ, const WebMercator::TileSlot &slot,
                         const QRectF &target, QList<Layer::Draw> &out)
{
    // The tile of a slot, or what stands in for it while it loads.
    const TileKey key{layer.serial, z, slot.path.x, slot.path.y};
    const double tileSpan = target.width();
    auto found = m_tiles.constFind(key);
    if (found != m_tiles.constEnd()) {
        if (!found->image.isNull())
            out.append({key, target, QRectF(QPointF(0, 0), found->image.size())});
        return;
    }
    // Not in yet: a loaded ancestor (or the previous style's tile) stands in.
    auto standIn = [&](quint64 serial) -> bool {
        for (int up = 0; up <= kFallbackLevels && z - up >= 0; ++up) {
            if (serial == layer.serial && up == 0)
                continue;
            const TileKey parent{serial, z - up, slot.path.x >> up, slot.path.y >> up};
            auto p = m_tiles.find(parent);
            if (p == m_tiles.end() || p->image.isNull())
                continue;
            p->lastUsed = m_frameCounter;
            const double part = 1.0 / double(qint64(1) << up);
            const QSizeF s = p->image.size();
            const double fx = double(slot.path.x - (parent.x << up)) * part;
            const double fy = double(slot.path.y - (parent.y << up)) * part;
            out.append({parent, target,
                        QRectF(fx * s.width(), fy * s.height(), part * s.width(), part * s.height())});
            return true;
        }
        return false;
    };
    // After zooming out, the four tiles one level down may be in instead.
    auto children = [&](quint64 serial) -> bool {
        if (z + 1 > maxZ)
            return false;
        QList<Layer::Draw> found;
        for (int q = 0; q < 4; ++q) {
            const TileKey child{serial, z + 1, slot.path.x * 2 + (q & 1), slot.path.y * 2 + (q >> 1)};
            auto c = m_tiles.find(child);
            if (c == m_tiles.end() || c->image.isNull())
                continue;
            c->lastUsed = m_frameCounter;
            const QRectF quarter(target.x() + (q & 1) * tileSpan / 2.0, target.y() + (q >> 1) * tileSpan / 2.0,
                                 tileSpan / 2.0, tileSpan / 2.0);
            found.append({child, quarter, QRectF(QPointF(0, 0), c->image.size())});
        }
        out.append(found);
        return !found.isEmpty();
    };
    if (standIn(layer.serial) || children(layer.serial))
        return;
    if (&layer == m_base.get() && m_previousBase && !standIn(m_previousBase->serial))
        children(m_previousBase->serial);
}

void GeoMap::withdrawUnwanted()
{
    // Tiles asked for a view the camera has left, at any level, of any layer: the overlays may
    // stop loading them. They stay counted as asked until they answer, so a tile that comes back
    // into view is not asked twice; one answered with data anyway is kept. A tile is asked only
    // for its layer's present view, so nothing asked becomes unwanted while no view changes.
    if (!m_wantedChanged)
        return;
    m_wantedChanged = false;
    QHash<quint64, const QSet<TileKey> *> wanted;
    if (m_base)
        wanted.insert(m_base->serial, &m_base->current);
    for (const auto &layer : m_layers) {
        if (layer->tiles)
            wanted.insert(layer->serial, &layer->current);
    }
    QList<quint64> ids;
    for (auto it = m_inFlight.begin(); it != m_inFlight.end(); ++it) {
        if (it->withdrawn)
            continue;
        const QSet<TileKey> *current = wanted.value(it.key().layer);
        if (current && current->contains(it.key()))
            continue;
        it->withdrawn = true;
        ids.append(it->id);
    }
    m_withdrawnCount += ids.size();
    m_loader->cancel(std::move(ids));
}

void GeoMap::dropLayerTiles(Layer &layer)
{
    const quint64 serial = layer.serial;
    m_inbox->closeLayer(serial);
    m_tiles.removeIf([this, serial](auto e) {
        if (e.key().layer != serial)
            return false;
        noteTileDropped(e.key());
        m_unpinned.remove(e.key());
        return true;
    });
    setPins(layer, {});
    m_wantedChanged = true;
    QList<quint64> ids;
    m_inFlight.removeIf([serial, &ids](auto e) {
        if (e.key().layer != serial)
            return false;
        if (!e.value().withdrawn)
            ids.append(e.value().id);
        return true;
    });
    m_withdrawnCount += ids.size();
    m_loader->cancel(std::move(ids));
}

void GeoMap::receiveTiles()
{
    const QList<TileAnswer> answers = m_inbox->take();
    bool any = false;
    for (const TileAnswer &answer : answers) {
        const auto it = m_inFlight.constFind(answer.key);
        if (it == m_inFlight.cend() || it->id != answer.request)
            continue; // dropped layer, or already answered
        const bool withdrawn = it->withdrawn;
        m_inFlight.erase(it);
        any = true;
        // A load stopped because the map withdrew it is no answer: asked again if back in view.
        // An overlay that cancels on its own (stopped) gives a blank tile, as for an error.
        if (answer.cancelled && withdrawn)
            continue;
        m_tiles.insert(answer.key, TileEntry{answer.image, m_frameCounter});
        if (answer.image.isNull())
            m_blankTiles.insert(answer.key);
        if (!m_pins.contains(answer.key))
            m_unpinned.insert(answer.key);
        ++m_tilesStored;
    }
    if (any) {
        scheduleFrame();
        Q_EMIT tilesChanged();
    }
}

void GeoMap::noteTileDropped(const TileKey &key)
{
    if (m_tilesDroppedOverflow)
        return;
    if (m_tilesDropped.size() >= 4 * kTileCacheLimit) {
        // Not drawn for a long while: the next sync looks at every texture instead.
        m_tilesDropped.clear();
        m_tilesDroppedOverflow = true;
        return;
    }
    m_tilesDropped.append(key);
}

void GeoMap::setPins(Layer &layer, QSet<TileKey> pins)
{
    layer.standIns.clear(); // the plan that counts them again sets them after
    if (pins == layer.pins)
        return;
    for (const TileKey &key : std::as_const(layer.pins)) {
        if (pins.contains(key))
            continue;
        const auto it = m_pins.find(key);
        if (--*it == 0) {
            m_pins.erase(it);
            if (m_tiles.contains(key))
                m_unpinned.insert(key);
        }
    }
    for (const TileKey &key : std::as_const(pins)) {
        if (layer.pins.contains(key))
            continue;
        if (++m_pins[key] == 1)
            m_unpinned.remove(key);
    }
    layer.pins = std::move(pins);
}

void GeoMap::evictTiles()
{
    // The least recently used of the tiles no layer's view or plan holds go; the tiles of every
    // layer's view stay, even beyond the bound. The pins are counted as plans change, so a frame
    // looks only at the tiles that may go.
    if (m_tiles.size() <= kTileCacheLimit || m_unpinned.isEmpty())
        return;
    QList<std::pair<quint64, TileKey>> candidates;
    candidates.reserve(m_unpinned.size());
    for (const TileKey &key : std::as_const(m_unpinned))
        candidates.append({m_tiles.constFind(key)->lastUsed, key});
    std::sort(candidates.begin(), candidates.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &c : candidates) {
        if (m_tiles.size() <= kTileCacheLimit)
            break;
        m_tiles.remove(c.second);
        m_unpinned.remove(c.second);
        noteTileDropped(c.second);
    }
}

void GeoMap::buildShapeRuns()
{
    // Runs of consecutive shape layers between tile layers.
    std::vector<QList<Layer *>> runs;
    bool open = false;
    for (const auto &layer : m_layers) {
        if (layer->tiles) {
            open = false;
            continue;
        }
        if (!open)
            runs.emplace_back();
        open = true;
        runs.back().append(layer.get());
    }
    const bool sameRuns = runs.size() == m_shapeRuns.size()
        && std::equal(runs.begin(), runs.end(), m_shapeRuns.begin(),
                      [](const auto &a, const auto &b) { return a == b->layers; });
    if (!sameRuns) {
        m_shapeRuns.clear();
        for (auto &layers : runs) {
            m_shapeRuns.push_back(std::make_unique<ShapeRun>());
            m_shapeRuns.back()->layers = std::move(layers);
        }
        m_shapesDirty = true;
    }
    if (m_shapeRuns.empty())
        return;

    const MapViewport view = viewport();
    const QRectF bounds = boundingRect();
    // While only the camera moves, a drawn image is moved and scaled in place; it is drawn anew
    // when the zoom has changed by more than a little, the heading turned, the view left the
    // padded area it covers, or the move came to rest.
    if (!m_shapesDirty && m_shapeReference && m_shapeReference->heading == view.heading
        && std::abs(m_shapeReference->zoom - view.zoom) <= kShapeReuseZoom) {
        const MapViewport &ref = *m_shapeReference;
        const double scale = std::exp2(view.zoom - ref.zoom);
        double dx = ref.centerUnit().x() - view.centerUnit().x();
        dx -= std::round(dx);
        const QPointF shift = rotateBy(QPointF(dx, ref.centerUnit().y() - view.centerUnit().y()), -view.heading)
            * view.worldSize();
        const QPointF anchor = view.anchor();
        const QPointF refAnchor = ref.anchor();
        const QRectF covered(anchor + (m_shapeCovered.topLeft() - refAnchor) * scale + shift, m_shapeCovered.size() * scale);
        // A run left undrawn while the composite held it is drawn as soon as it is shown again.
        const bool complete = std::none_of(m_shapeRuns.begin(), m_shapeRuns.end(), [this](const auto &run) {
            return run->missing && !heldByComposite(*run);
        });
        if (complete && covered.contains(bounds)) {
            for (auto &run : m_shapeRuns) {
                run->target = QRectF(anchor + (run->drawnRect.topLeft() - refAnchor) * scale + shift,
                                     run->drawnRect.size() * scale);
            }
            return;
        }
    }
    m_shapesDirty = false;
    m_shapeReference = view;
    const double padX = width() * kShapePadding, padY = height() * kShapePadding;
    m_shapeCovered = bounds.adjusted(-padX, -padY, padX, padY);

    const double dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    for (auto &run : m_shapeRuns) {
        run->imageChanged = true;
        run->image = QImage();
        run->drawnRect = QRectF();
        run->target = QRectF();
        // The composite shows a run it holds; its image is drawn once the composite has gone.
        run->missing = heldByComposite(*run);
        if (run->missing)
            continue;
        run->image = rasteriseShapes(run->layers, view, m_shapeCovered, dpr, &run->drawnRect);
        run->target = run->drawnRect;
    }
}

QImage GeoMap::rasteriseShapes(const QList<Layer *> &layers, const MapViewport &view, const QRectF &area,
                               double scale, QRectF *placed, QPainter *onto) const
{
    *placed = QRectF();
    const double worldSize = view.worldSize();
    const double cx = view.centerUnit().x();
    // Every world copy that can reach the area: as far east and west as its farthest corner.
    const QPointF anchor = view.anchor();
    double reach = 0.0;
    for (const QPointF &corner : {area.topLeft(), area.topRight(), area.bottomLeft(), area.bottomRight()})
        reach = std::max(reach, std::hypot(corner.x() - anchor.x(), corner.y() - anchor.y()));
    const double halfView = std::max(reach, std::hypot(area.width(), area.height()) / 2.0) / worldSize;

    // What each shape covers on screen, in every world copy that can be seen.
    struct Piece
    {
        const Layer *layer;
        int k;
    };
    QList<Piece> pieces;
    QRectF extent;
    for (const Layer *layer : layers) {
        if (layer->renderer->alpha() <= 0.0 || layer->rings.isEmpty())
            continue;
        const auto *shape = qobject_cast<const MapShapeRenderer *>(layer->renderer.get());
        if (!shape)
            continue;
        double minX = 1e300, maxX = -1e300;
        for (const QPointF &p : layer->rings.first()) {
            minX = std::min(minX, p.x());
            maxX = std::max(maxX, p.x());
        }
        const int kFrom = int(std::ceil(cx - halfView - maxX));
        const int kTo = std::min(kFrom + 8, int(std::floor(cx + halfView - minX)));
        const double margin = shape->style().lineWidth + 2.0;
        for (int k = kFrom; k <= kTo; ++k) {
            QRectF r;
            for (const QPointF &u : layer->rings.first()) {
                const QPointF p = view.unitToScreenExact(u + QPointF(k, 0));
                r = r.isNull() ? QRectF(p, QSizeF(0.001, 0.001)) : r.united(QRectF(p, QSizeF(0.001, 0.001)));
            }
            r.adjust(-margin, -margin, margin, margin);
            if (!r.intersects(area))
                continue;
            extent = extent.isNull() ? r : extent.united(r);
            pieces.append({layer, k});
        }
    }
    extent = extent.intersected(area);
    const QRect pixelRect = QRectF(extent.topLeft() * scale, extent.size() * scale).toAlignedRect();
    if (pieces.isEmpty() || pixelRect.isEmpty())
        return QImage();
    *placed = QRectF(QPointF(pixelRect.topLeft()) / scale, QSizeF(pixelRect.size()) / scale);
    // Into an image of their own, or with the painter given (its pixels are the image's).
    QImage image;
    std::optional<QPainter> own;
    QPainter *painter = onto;
    if (!painter) {
        image = QImage(pixelRect.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        painter = &own.emplace(&image);
        painter->translate(-QPointF(pixelRect.topLeft()));
    } else {
        painter->save();
    }
    painter->setRenderHint(QPainter::Antialiasing);
    painter->scale(scale, scale);
    for (const Piece &piece : pieces) {
        const Layer *layer = piece.layer;
        const double alpha = layer->renderer->alpha();
        const MapShapeStyle &style = static_cast<const MapShapeRenderer *>(layer->renderer.get())->style();
        QPen pen(Qt::NoPen);
        if (style.lineWidth > 0.0 && style.strokeColor.alpha() > 0) {
            QColor stroke = style.strokeColor;
            stroke.setAlphaF(float(stroke.alphaF() * alpha));
            pen = QPen(stroke, style.lineWidth, Qt::SolidLine, style.lineCap, style.lineJoin);
            if (!style.lineDashPattern.isEmpty()) {
                QList<qreal> dashes;
                for (double d : style.lineDashPattern)
                    dashes.append(std::max(d, 0.01) / style.lineWidth);
                if (dashes.size() % 2 == 1)
                    dashes.append(dashes.last());
                pen.setDashPattern(dashes);
            }
        }
        QBrush brush(Qt::NoBrush);
        if (layer->isPolygon && style.fillColor.alpha() > 0) {
            QColor fill = style.fillColor;
            fill.setAlphaF(float(fill.alphaF() * alpha));
            brush = QBrush(fill);
        }
        painter->setPen(pen);
        painter->setBrush(brush);
        const QPointF shift(double(piece.k), 0.0);
        if (layer->isPolygon) {
            QPainterPath path;
            path.setFillRule(Qt::OddEvenFill);
            for (const QList<QPointF> &ring : layer->rings) {
                QPolygonF polygon;
                polygon.reserve(ring.size() + 1);
                for (const QPointF &u : ring)
                    polygon.append(view.unitToScreenExact(u + shift));
                polygon.append(polygon.first());
                path.addPolygon(polygon);
            }
            painter->drawPath(path);
        } else {
            QPolygonF line;
            line.reserve(layer->rings.first().size());
            for (const QPointF &u : layer->rings.first())
                line.append(view.unitToScreenExact(u + shift));
            painter->drawPolyline(line);
        }
    }
    if (onto)
        onto->restore();
    return image;
}

void GeoMap::updateComposite()
{
    // Only the software renderer scales images on the CPU; elsewhere the layers cost nothing.
    const bool software = window() && window()->rendererInterface()
        && window()->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
    if (!software || !isCameraMoving() || width() <= 0.0 || height() <= 0.0) {
        m_composite.reset();
        m_compositeSpare = QImage();
        // The memory is kept a while for the next move (each block lives on while an image made
        // in it does).
        if (!m_compositeBlocks.empty() && !m_compositeRelease.isActive())
            m_compositeRelease.start();
        return;
    }
    // The bottom tile layers, and the shapes right above them.
    QList<const Layer *> stack;
    QList<Layer *> shapes;
    if (m_base)
        stack.append(m_base.get());
    size_t above = 0;
    for (; above < m_layers.size() && m_layers[above]->tiles; ++above)
        stack.append(m_layers[above].get());
    for (; above < m_layers.size() && !m_layers[above]->tiles; ++above)
        shapes.append(m_layers[above].get());

    const MapViewport view = viewport();
    const int level = int(std::lround(m_zoom));
    // The image has the resolution of the first layer's tiles at the level.
    const Layer *first = nullptr;
    double resolution = 0.0; // image pixels per point
    for (const Layer *layer : stack) {
        if (layer->renderer && layer->renderer->alpha() <= 0.0)
            continue;
        for (const TileDraw &draw : layer->draws) {
            if (draw.key.z == std::min(level, layer->tiles->maximumZ()) && draw.key.layer == layer->serial
                && draw.target.width() > 0.0) {
                resolution = draw.source.width() / draw.target.width();
                break;
            }
        }
        first = layer;
        // None of its tiles of the level in yet (only stand-ins, or nothing): the level's tiles
        // will have the overlay's tile size.
        const int z = std::min(level, std::min(kMaxTileLevel, layer->tiles->maximumZ()));
        if (!(resolution > 0.0) && z >= std::max(0, layer->tiles->minimumZ()))
            resolution = layer->tiles->tileSize().width() * std::exp2(z) / view.worldSize();
        break;
    }
    // The shapes are painted into it only where its pixels are about as fine as the screen's
    // (within a level at one device pixel per point, not over-zoomed tiles or a dense screen),
    // and the map is not turned (their own image is drawn upright): lines are then as sharp as in
    // an image of their own, moved and scaled the same way.
    const double dpr = window()->effectiveDevicePixelRatio();
    if (!(resolution >= dpr * kCompositeShapeResolution) || view.heading != 0.0)
        shapes.clear();
    QList<std::pair<quint64, double>> layers;
    for (const Layer *layer : stack)
        layers.append({layer->serial, layer->renderer ? layer->renderer->alpha() : 1.0});
    for (const Layer *layer : std::as_const(shapes))
        layers.append({layer->serial, layer->renderer->alpha()});
    const QRectF bounds = boundingRect();
    const QPointF anchor = view.anchor();
    // What the view shows in the layers' (unrotated) space.
    QRectF visible = bounds;
    if (view.heading != 0.0) {
        QPolygonF corners;
        for (const QPointF &corner : {bounds.topLeft(), bounds.topRight(), bounds.bottomRight(), bounds.bottomLeft()})
            corners.append(anchor + rotateBy(corner - anchor, view.heading));
        visible = corners.boundingRect();
    }

    // A composite of the same layers, level and heading lies in its reference view's space, which
    // the present view only moves and scales (a change of size or margins moves the anchor alone).
    if (Composite *c = m_composite.get(); c && c->layers == layers && c->level == level
        && c->shapeGeneration == m_shapeGeneration && c->reference.heading == view.heading) {
        const MapViewport &ref = c->reference;
        const double scale = std::exp2(view.zoom - ref.zoom);
        double dx = ref.centerUnit().x() - view.centerUnit().x();
        dx -= std::round(dx);
        const QPointF shift = QPointF(dx, ref.centerUnit().y() - view.centerUnit().y()) * view.worldSize();
        const QPointF refAnchor = ref.anchor();
        auto placed = [&] {
            return QRectF(anchor + (c->covered.topLeft() - refAnchor) * scale + shift, c->covered.size() * scale);
        };
        // The present view's points in the reference's space.
        auto toReference = [&](const QRectF &r) {
            return QRectF(refAnchor + (r.topLeft() - anchor - shift) / scale, r.size() / scale);
        };
        QRectF target = placed();
        // Near the edge, the image moves with the view: what it shares with the new area is
        // copied, and only the strips uncovered are painted.
        bool current = target.contains(visible) || shiftComposite(*c, toReference(visible));
        if (current) {
            target = placed();
            // Slots whose tiles changed since they were painted (tiles came in: a tile of the
            // level, or a better stand-in) are painted again where they lie, with everything above.
            if (c->tilesStored != m_tilesStored) {
                c->tilesStored = m_tilesStored;
                QRegion changed;
                forEachCompositeSlot(*c, stack, c->image.rect(), [&](const SlotKey &slot, quint64 signature, const QRect &rect, bool) {
                    if (c->painted.value(slot, kUnpainted) != signature)
                        changed += rect;
                });
                c->pending += changed;
            }
            c->target = target;
            return;
        }
    }

    // Painted afresh for the present view and a margin around it, each tile at its own
    // resolution (the level's tiles pixel for pixel).
    QImage previous, previousShapes;
    if (m_composite) {
        previous = std::move(m_composite->image);
        previousShapes = std::move(m_composite->shapesImage);
    }
    m_composite.reset();
    if (!first || !(resolution > 0.0))
        return;
    const QRectF area = compositeArea(visible);
    const QSize pixels(int(std::ceil(area.width() * resolution)), int(std::ceil(area.height() * resolution)));
    if (pixels.isEmpty() || qint64(pixels.width()) * pixels.height() > kCompositeMaxPixels)
        return;

    auto c = std::make_unique<Composite>();
    c->reference = view;
    c->level = level;
    c->layers = layers;
    c->shapes = shapes;
    c->shapeGeneration = m_shapeGeneration;
    c->resolution = resolution;
    c->covered = QRectF(area.topLeft(), QSizeF(pixels) / resolution);
    c->target = c->covered;
    // Two images take turns: the one painted before last is free again once the frame showing
    // the last one has let it go (a fresh image of this size costs its page faults).
    if (m_compositeSpare.size() == pixels && m_compositeSpare.isDetached()) {
        c->image = std::exchange(m_compositeSpare, std::move(previous));
    } else {
        m_compositeSpare = std::move(previous);
        c->image = compositeBuffer(pixels);
    }
    c->stack = stack;
    c->imageChanged = true;
    c->changedAll = true;
    if (!shapes.isEmpty()) {
        if (previousShapes.size() == pixels && previousShapes.isDetached()) {
            c->shapesImage = std::move(previousShapes);
        } else {
            previousShapes = QImage(); // its memory free for the new one
            c->shapesImage = compositeBuffer(pixels);
        }
    }
    paintCompositeArea(*c, QRegion(c->image.rect()), false);
    m_composite = std::move(c);
    ++m_compositePaints;
}

QImage GeoMap::compositeBuffer(const QSize &size)
{
    // Made in memory kept while the camera moves and a while after: a fresh image costs its page
    // faults, several milliseconds at these sizes (a level change makes images of a new size).
    const qsizetype bytes = qsizetype(size.width()) * size.height() * 4;
    std::shared_ptr<QImage> *chosen = nullptr;
    for (std::shared_ptr<QImage> &block : m_compositeBlocks) {
        if (block.use_count() == 1) { // no image made in it lives on
            chosen = &block;
            break;
        }
    }
    if (!chosen) {
        if (m_compositeBlocks.size() >= kCompositeBlocks)
            return QImage(size, QImage::Format_ARGB32_Premultiplied);
        chosen = &m_compositeBlocks.emplace_back(std::make_shared<QImage>());
    }
    // A block holds the largest composite: its pages are touched (and faulted in) only as far as
    // images use them, and never again for a larger one.
    if ((*chosen)->sizeInBytes() < bytes)
        **chosen = QImage(kCompositeBlockWidth, int(kCompositeMaxPixels / kCompositeBlockWidth), QImage::Format_ARGB32_Premultiplied);
    if ((*chosen)->sizeInBytes() < bytes)
        return QImage(size, QImage::Format_ARGB32_Premultiplied);
    // The image keeps its block alive, wherever its last copy goes.
    auto *keep = new std::shared_ptr<QImage>(*chosen);
    return QImage((*chosen)->bits(), size.width(), size.height(), qsizetype(size.width()) * 4,
                  QImage::Format_ARGB32_Premultiplied,
                  [](void *info) { delete static_cast<std::shared_ptr<QImage> *>(info); }, keep);
}

QList<TileSlot> GeoMap::slotsOver(const MapViewport &ref, const QRectF &area, int z)
{
    // The reference unrotated: a unit point lies at anchor + (unit - centre) * world size.
    QList<TileSlot> out;
    const qint64 n = qint64(1) << z;
    const double worldSize = ref.worldSize();
    const QPointF centre = ref.centerUnit(), anchor = ref.anchor();
    const double x0 = (centre.x() + (area.left() - anchor.x()) / worldSize) * double(n);
    const double x1 = (centre.x() + (area.right() - anchor.x()) / worldSize) * double(n);
    const double y0 = (centre.y() + (area.top() - anchor.y()) / worldSize) * double(n);
    const double y1 = (centre.y() + (area.bottom() - anchor.y()) / worldSize) * double(n);
    if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1))
        return out;
    const qint64 left = qint64(std::floor(x0)), right = qint64(std::ceil(x1)) - 1;
    const qint64 top = std::max<qint64>(0, qint64(std::floor(y0))), bottom = std::min<qint64>(n - 1, qint64(std::ceil(y1)) - 1);
    if (right < left || bottom < top || (right - left + 1) * (bottom - top + 1) > 16384)
        return out;
    for (qint64 y = top; y <= bottom; ++y) {
        for (qint64 x = left; x <= right; ++x)
            out.append(TileSlot{TilePath{((x % n) + n) % n, y, z}, x});
    }
    return out;
}

template<typename Visit>
void GeoMap::forEachCompositeSlot(const Composite &c, const QList<const Layer *> &stack, const QRect &pixels, Visit visit)
{
    const MapViewport &ref = c.reference;
    const QPointF anchor = ref.anchor();
    const double worldSize = ref.worldSize();
    const QPointF centreUnit = ref.centerUnit();
    const QRectF area(c.covered.topLeft() + QPointF(pixels.topLeft()) / c.resolution, QSizeF(pixels.size()) / c.resolution);
    QList<TileDraw> draws;
    for (const Layer *layer : stack) {
        if (layer->renderer && layer->renderer->alpha() <= 0.0)
            continue;
        const int minZ = std::max(0, layer->tiles->minimumZ());
        const int maxZ = std::min(kMaxTileLevel, layer->tiles->maximumZ());
        if (c.level < minZ || maxZ < minZ)
            continue;
        const int z = std::min(c.level, maxZ);
        const double n = std::exp2(z);
        const double tileSpan = worldSize / n;
        for (const TileSlot &slot : slotsOver(ref, area, z)) {
            const QRectF target(anchor.x() + (double(slot.worldColumn) / n - centreUnit.x()) * worldSize,
                                anchor.y() + (double(slot.path.y) / n - centreUnit.y()) * worldSize, tileSpan, tileSpan);
            draws.clear();
            appendDraws(*layer, z, maxZ, slot, target, draws);
            quint64 signature = 1;
            for (const TileDraw &draw : std::as_const(draws))
                signature = signature * 1000003u ^ qHash(draw.key);
            const QRectF t = target.translated(-c.covered.topLeft());
            const QRect rect = QRectF(t.topLeft() * c.resolution, t.size() * c.resolution)
                                   .toAlignedRect()
                                   .adjusted(-1, -1, 1, 1)
                                   .intersected(c.image.rect());
            visit(SlotKey{layer->serial, z, slot.worldColumn, slot.path.y}, signature, rect, pixels.contains(rect));
        }
    }
}

QRectF GeoMap::compositeArea(const QRectF &visible) const
{
    // What the view shows, a margin around it, on whole points.
    const double padX = visible.width() * kCompositePadding, padY = visible.height() * kCompositePadding;
    return QRectF(QPointF(std::floor(visible.left() - padX), std::floor(visible.top() - padY)),
                  QPointF(std::ceil(visible.right() + padX), std::ceil(visible.bottom() + padY)));
}

bool GeoMap::shiftComposite(Composite &c, const QRectF &visible)
{
    // The new area on the old one's pixel grid, of the same size, so the pixels both hold are the
    // same pixels. It moves only along the axes the view is leaving it by, and ahead of the view:
    // a camera travelling on (a storm followed along its track) keeps most of the margin in front.
    const QRectF centred = compositeArea(visible);
    auto along = [](double from, double to, double viewFrom, double viewTo, double centredFrom, double size) {
        const double behind = (centredFrom - viewFrom) * -kCompositeTrailing; // a little margin kept behind
        if (viewTo > to)
            return viewFrom - behind;               // leaving forwards: the view at the back
        if (viewFrom < from)
            return viewTo + behind - size;          // leaving backwards
        return from;
    };
    const QRectF wanted(QPointF(along(c.covered.left(), c.covered.right(), visible.left(), visible.right(),
                                      centred.left(), c.covered.width()),
                                along(c.covered.top(), c.covered.bottom(), visible.top(), visible.bottom(),
                                      centred.top(), c.covered.height())),
                        c.covered.size());
    const QPointF delta = (wanted.topLeft() - c.covered.topLeft()) * c.resolution;
    const int dx = int(std::lround(delta.x())), dy = int(std::lround(delta.y()));
    const QRectF covered = c.covered.translated(QPointF(dx, dy) / c.resolution);
    const QRect all = c.image.rect();
    const QRect kept = all.translated(-dx, -dy).intersected(all); // the old pixels, in the new image
    // Too little left in common (a jump, a view that outgrew the image): painted afresh.
    if (!covered.contains(visible) || qint64(kept.width()) * kept.height() * 4 < qint64(all.width()) * all.height())
        return false;
    // The ring's origin moves with the area, so the pixels both hold stay where they are stored;
    // the strips uncovered are painted before the next frame shows them (in place, once no node
    // holds the image).
    const QSize size = c.image.size();
    c.origin = QPoint(((c.origin.x() + dx) % size.width() + size.width()) % size.width(),
                      ((c.origin.y() + dy) % size.height() + size.height()) % size.height());
    c.covered = covered;
    c.pending.translate(-dx, -dy);
    c.pending &= QRegion(kept);
    c.uncovered.translate(-dx, -dy);
    c.uncovered &= QRegion(kept);
    c.uncovered += QRegion(all).subtracted(QRegion(kept));
    c.imageChanged = true;
    c.changedAll = true;
    ++m_compositeShifts;
    return true;
}

void GeoMap::patchComposite(Composite &c)
{
    // Painted in place: called while the frame is synchronised, once the image's nodes have let
    // it go, so no frame reads it meanwhile and it is not copied.
    const QRect all = c.image.rect();
    const QRegion uncovered = c.uncovered.intersected(all);
    const QRegion patched = c.pending.intersected(all).subtracted(uncovered);
    c.pending = QRegion();
    c.uncovered = QRegion();
    if (uncovered.isEmpty() && patched.isEmpty())
        return;
    // The strips a move uncovered have their shapes rasterised: rects close together as one.
    const QRect bounds = uncovered.boundingRect();
    qint64 covered = 0;
    for (const QRect &r : uncovered)
        covered += qint64(r.width()) * r.height();
    const QRegion together = uncovered.united(patched);
    if (covered * 2 >= qint64(bounds.width()) * bounds.height()) {
        paintCompositeArea(c, uncovered, false, together);
    } else {
        for (const QRect &r : uncovered)
            paintCompositeArea(c, QRegion(r), false, together);
    }
    // Where tiles came in, the shapes kept are laid over the tiles again.
    if (!patched.isEmpty()) {
        paintCompositeArea(c, patched, true, together);
        ++m_compositePatches;
    }
    c.imageChanged = true;
    c.changed += uncovered;
    c.changed += patched;
}

void GeoMap::paintCompositeArea(Composite &c, const QRegion &region, bool shapesKept, const QRegion &together)
{
    QImage &image = c.image;
    const QList<const Layer *> &stack = c.stack;
    const QRect pixels = region.boundingRect();
    const MapViewport &ref = c.reference;
    const QPointF anchor = ref.anchor();
    const double resolution = c.resolution;
    // A view of an area of the reference, unrotated, lying where the reference shows it: the
    // camera centre where the reference has it if the area holds it, else in the area's middle.
    MapViewport flat = ref;
    flat.heading = 0.0;
    auto viewOf = [&](const QRectF &area) {
        MapViewport v = flat;
        v.size = area.size();
        const QPointF centre = anchor - area.topLeft(); // the anchor within the area
        const double w = v.size.width(), h = v.size.height();
        if (centre.x() >= 0.0 && centre.x() <= w && centre.y() >= 0.0 && centre.y() <= h) {
            v.margins = QMarginsF(std::max(0.0, 2 * centre.x() - w), std::max(0.0, 2 * centre.y() - h),
                                  std::max(0.0, w - 2 * centre.x()), std::max(0.0, h - 2 * centre.y()));
        } else {
            v.margins = QMarginsF();
            v.center = flat.toCoordinate(area.center());
        }
        return v;
    };
    const QRectF local(QPointF(pixels.topLeft()) / resolution, QSizeF(pixels.size()) / resolution);
    const QRectF area = local.translated(c.covered.topLeft()); // in the reference's points
    const double worldSize = ref.worldSize();
    const QPointF centreUnit = ref.centerUnit();
    // What each slot shows now: kept where the slot is painted whole (here or in the calls painted
    // with this one), else marked to be painted again if it differs from what the rest shows.
    const QRegion &paintedNow = together.isEmpty() ? region : together;
    forEachCompositeSlot(c, stack, pixels, [&](const SlotKey &slot, quint64 signature, const QRect &rect, bool) {
        auto found = c.painted.find(slot);
        if (QRegion(rect).subtracted(paintedNow).isEmpty())
            c.painted.insert(slot, signature);
        else if (found != c.painted.end() && *found != signature)
            *found = kUnpainted;
    });
    struct Draws
    {
        double alpha;
        QList<TileDraw> draws;
    };
    QList<Draws> layerDraws;
    for (const Layer *layer : stack) {
        const double alpha = layer->renderer ? layer->renderer->alpha() : 1.0;
        if (alpha <= 0.0)
            continue;
        const int minZ = std::max(0, layer->tiles->minimumZ());
        const int maxZ = std::min(kMaxTileLevel, layer->tiles->maximumZ());
        if (c.level < minZ || maxZ < minZ)
            continue;
        const int z = std::min(c.level, maxZ);
        const double n = std::exp2(z);
        const double tileSpan = worldSize / n;
        Draws &out = layerDraws.emplace_back(Draws{alpha, {}});
        for (const TileSlot &slot : slotsOver(ref, area, z)) {
            const QRectF target(anchor.x() + (double(slot.worldColumn) / n - centreUnit.x()) * worldSize,
                                anchor.y() + (double(slot.path.y) / n - centreUnit.y()) * worldSize,
                                tileSpan, tileSpan);
            appendDraws(*layer, z, maxZ, slot, target, out.draws);
        }
    }
    // The shapes: drawn apart and laid over the tiles, as the shapes' own image is at rest; kept
    // as they were drawn, or rasterised here and kept.
    QImage drawnShapes;
    QPointF shapesAt;
    const bool keepsShapes = !c.shapes.isEmpty() && !c.shapesImage.isNull();
    const bool rasterises = !c.shapes.isEmpty() && !(shapesKept && keepsShapes);
    // Painted whole, they are rasterised straight into the kept ones; a part (a strip) into an
    // image of its own first, as the raster engine bounds its work by the image, not the clip.
    const bool straight = region.rectCount() == 1 && pixels == image.rect();
    std::optional<QPainter> keeper;
    if (rasterises && keepsShapes)
        keeper.emplace(&c.shapesImage);
    if (rasterises && !(keepsShapes && straight)) {
        QRectF placed;
        drawnShapes = rasteriseShapes(c.shapes, viewOf(c.covered), local, resolution, &placed);
        shapesAt = QPointF(std::round(placed.left() * resolution), std::round(placed.top() * resolution));
    }
    QRect shapesRect; // where the shapes rasterised into the kept ones lie (image pixels)
    // On the map's background colour, as the layers lie on it: the image is opaque, and the
    // renderer paints nothing under it.
    const QColor background = backgroundFor(m_base ? m_base->baseStyle : QString());
    QPainter painter(&image);
    // The ring's pieces: its columns before the stored end and after the wrap, rows alike. Each
    // is painted in the image's own pixels, moved to where the ring stores them.
    const int width = image.width(), height = image.height();
    const QPoint origin = c.origin;
    for (const int qx : {0, 1}) {
        for (const int qy : {0, 1}) {
            const QRect quarter(qx ? width - origin.x() : 0, qy ? height - origin.y() : 0,
                                qx ? origin.x() : width - origin.x(), qy ? origin.y() : height - origin.y());
            const QRegion piece = region.intersected(quarter);
            if (piece.isEmpty())
                continue;
            painter.setTransform(QTransform::fromTranslate(origin.x() - qx * width, origin.y() - qy * height));
            const bool whole = piece.rectCount() == 1 && *piece.begin() == image.rect();
            if (whole)
                painter.setClipping(false);
            else
                painter.setClipRegion(piece);
            painter.setOpacity(1.0);
            for (const QRect &r : piece)
                painter.fillRect(r, background);
            const QRect bounds = piece.boundingRect();
            for (const Draws &layer : std::as_const(layerDraws)) {
                painter.setOpacity(layer.alpha);
                for (const TileDraw &draw : layer.draws) {
                    // Edges on whole pixels, as the layers draw them.
                    const QRectF t = draw.target.translated(-c.covered.topLeft());
                    const double left = std::round(t.left() * resolution), top = std::round(t.top() * resolution);
                    const double right = std::round(t.right() * resolution), bottom = std::round(t.bottom() * resolution);
                    const QRectF rect(left, top, right - left, bottom - top);
                    const QRect aligned = rect.toAlignedRect();
                    if (!bounds.intersects(aligned) || !piece.intersects(aligned))
                        continue;
                    const QImage &tile = m_tiles.constFind(draw.key)->image;
                    if (rect.size() == draw.source.size())
                        painter.drawImage(rect.topLeft(), tile, draw.source);
                    else
                        painter.drawImage(rect, tile, draw.source);
                }
            }
            if (keeper) {
                // Cleared (a plain fill of transparent pixels takes the painter's slow path), then
                // the shapes rasterised or copied in.
                const QPoint offset(origin.x() - qx * width, origin.y() - qy * height);
                for (const QRect &r : piece) {
                    const QRect stored = r.translated(offset);
                    for (int y = stored.top(); y <= stored.bottom(); ++y)
                        std::memset(c.shapesImage.scanLine(y) + qsizetype(stored.left()) * 4, 0, size_t(stored.width()) * 4);
                }
                keeper->setTransform(painter.transform());
                if (whole)
                    keeper->setClipping(false);
                else
                    keeper->setClipRegion(piece);
                if (straight) {
                    QRectF placed;
                    rasteriseShapes(c.shapes, viewOf(c.covered), local, resolution, &placed, &*keeper);
                    shapesRect = QRectF(placed.topLeft() * resolution, placed.size() * resolution).toAlignedRect();
                } else if (!drawnShapes.isNull()) {
                    keeper->setCompositionMode(QPainter::CompositionMode_Source);
                    keeper->drawImage(shapesAt, drawnShapes);
                }
            }
            painter.setOpacity(1.0);
            if (!drawnShapes.isNull()) {
                painter.drawImage(shapesAt, drawnShapes);
            } else if (keepsShapes) {
                // Stored where the image's pixels are; only where shapes were rasterised, if here.
                const QRect part = rasterises ? bounds.intersected(shapesRect) : bounds;
                if (!part.isEmpty())
                    painter.drawImage(QPointF(part.topLeft()), c.shapesImage,
                                      QRectF(part.translated(painter.transform().map(QPoint(0, 0)))));
            }
        }
    }
    painter.end();
}

// ---- annotations -------------------------------------------------------------------------

void GeoMap::adoptView(GeoMapAnnotationView *view)
{
    view->setParent(this); // owned by the map
    view->setParentItem(this);
    view->setZ(view->zPriority());
    connect(view, &GeoMapAnnotationView::widthChanged, this, &GeoMap::annotationViewChanged);
    connect(view, &GeoMapAnnotationView::heightChanged, this, &GeoMap::annotationViewChanged);
    annotationViewChanged();
}

void GeoMap::addAnnotation(const MapAnnotationPtr &annotation)
{
    if (!annotation)
        return;
    for (const auto &e : m_annotations) {
        if (e.annotation == annotation)
            return;
    }
    GeoMapAnnotationView *view = (m_delegate ? m_delegate : &m_defaultDelegate)->viewForAnnotation(this, annotation);
    if (view)
        adoptView(view);
    m_annotations.push_back(AnnotationEntry{annotation, view});
}

void GeoMap::removeAnnotation(const MapAnnotationPtr &annotation)
{
    auto it = std::find_if(m_annotations.begin(), m_annotations.end(),
                           [&](const auto &e) { return e.annotation == annotation; });
    if (it == m_annotations.end())
        return;
    if (it->view) {
        it->view->setParentItem(nullptr);
        it->view->deleteLater();
    }
    m_annotations.erase(it);
}

void GeoMap::removeAllAnnotations()
{
    while (!m_annotations.empty())
        removeAnnotation(m_annotations.back().annotation);
}

QList<MapAnnotationPtr> GeoMap::annotations() const
{
    QList<MapAnnotationPtr> list;
    for (const auto &e : m_annotations)
        list.append(e.annotation);
    return list;
}

GeoMapAnnotationView *GeoMap::viewForAnnotation(const MapAnnotationPtr &annotation) const
{
    for (const auto &e : m_annotations) {
        if (e.annotation == annotation)
            return e.view;
    }
    return nullptr;
}

QList<GeoMapAnnotationView *> GeoMap::annotationViews() const
{
    QList<GeoMapAnnotationView *> views;
    for (const auto &e : m_annotations) {
        if (e.view)
            views.append(e.view);
    }
    for (const auto &v : m_modelViews) {
        if (v)
            views.append(v);
    }
    return views;
}

void GeoMap::selectAnnotation(const MapAnnotationPtr &annotation)
{
    GeoMapAnnotationView *view = viewForAnnotation(annotation);
    if (!view || view->isSelected())
        return;
    view->setSelected(true);
    (m_delegate ? m_delegate : &m_defaultDelegate)->didSelectAnnotationView(this, view);
}

void GeoMap::deselectAnnotation(const MapAnnotationPtr &annotation)
{
    GeoMapAnnotationView *view = viewForAnnotation(annotation);
    if (!view || !view->isSelected())
        return;
    view->setSelected(false);
    (m_delegate ? m_delegate : &m_defaultDelegate)->didDeselectAnnotationView(this, view);
}

QList<MapAnnotationPtr> GeoMap::selectedAnnotations() const
{
    QList<MapAnnotationPtr> list;
    for (const auto &e : m_annotations) {
        if (e.view && e.view->isSelected())
            list.append(e.annotation);
    }
    return list;
}

void GeoMap::annotationViewTapped(GeoMapAnnotationView *view)
{
    if (!view)
        return;
    for (const auto &e : m_annotations) {
        if (e.view == view) {
            if (!view->isSelected()) {
                view->setSelected(true);
                (m_delegate ? m_delegate : &m_defaultDelegate)->didSelectAnnotationView(this, view);
            }
            return;
        }
    }
}

void GeoMap::annotationViewChanged()
{
    scheduleFrame();
}

void GeoMap::positionAnnotations()
{
    const MapViewport view = viewport();
    const double now = m_clock->now();
    bool spinning = false;
    for (GeoMapAnnotationView *v : annotationViews()) {
        const QGeoCoordinate c = v->coordinate();
        if (!std::isfinite(c.latitude()) || !std::isfinite(c.longitude())) {
            v->setVisible(false);
            continue;
        }
        v->setVisible(true);
        const QPointF p = view.toScreen(c) + v->centerOffset();
        v->setPosition(QPointF(p.x() - v->width() / 2.0, p.y() - v->height() / 2.0));
        if (v->spinPeriod() > 0.0) {
            v->setRotation(v->spinAngle(now, m_spinEpoch));
            spinning = true;
        }
    }
    m_spinning = spinning; // the spin moves every frame (see the afterAnimating hook)
}

void GeoMap::setAnnotationModel(const QVariant &model)
{
    QVariant value = model;
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        value = value.value<QJSValue>().toVariant();
    m_annotationModel = value;
    for (auto &c : m_modelConnections)
        disconnect(c);
    m_itemModel = qobject_cast<QAbstractItemModel *>(value.value<QObject *>());
    if (m_itemModel) {
        auto rebuild = [this] { rebuildModelAnnotations(); };
        m_modelConnections[0] = connect(m_itemModel, &QAbstractItemModel::rowsInserted, this, rebuild);
        m_modelConnections[1] = connect(m_itemModel, &QAbstractItemModel::rowsRemoved, this, rebuild);
        m_modelConnections[2] = connect(m_itemModel, &QAbstractItemModel::modelReset, this, rebuild);
        m_modelConnections[3] = connect(m_itemModel, &QAbstractItemModel::dataChanged, this, rebuild);
        m_modelConnections[4] = connect(m_itemModel, &QAbstractItemModel::layoutChanged, this, rebuild);
        m_modelConnections[5] = connect(m_itemModel, &QAbstractItemModel::rowsMoved, this, rebuild);
    }
    rebuildModelAnnotations();
    Q_EMIT annotationModelChanged();
}

void GeoMap::setAnnotationDelegate(QQmlComponent *component)
{
    if (component == m_annotationDelegate)
        return;
    m_annotationDelegate = component;
    rebuildModelAnnotations();
    Q_EMIT annotationDelegateChanged();
}

void GeoMap::clearModelAnnotations()
{
    for (auto &view : m_modelViews) {
        if (view) {
            view->setParentItem(nullptr);
            delete view.data();
        }
    }
    m_modelViews.clear();
}

void GeoMap::rebuildModelAnnotations()
{
    clearModelAnnotations();
    if (!m_annotationDelegate || !isComponentComplete())
        return;
    QList<QVariantMap> rows;
    if (m_itemModel) {
        const QHash<int, QByteArray> roles = m_itemModel->roleNames();
        for (int row = 0; row < m_itemModel->rowCount(); ++row) {
            QVariantMap values;
            const QModelIndex index = m_itemModel->index(row, 0);
            for (auto it = roles.cbegin(); it != roles.cend(); ++it)
                values.insert(QString::fromUtf8(it.value()), m_itemModel->data(index, it.key()));
            values.insert(QStringLiteral("index"), row);
            rows.append(values);
        }
    } else if (m_annotationModel.canConvert<QVariantList>() && m_annotationModel.metaType().id() != QMetaType::QString) {
        const QVariantList list = m_annotationModel.toList();
        for (int i = 0; i < list.size(); ++i)
            rows.append(QVariantMap{{QStringLiteral("modelData"), list.at(i)}, {QStringLiteral("index"), i}});
    }
    QQmlContext *context = m_annotationDelegate->creationContext();
    if (!context)
        context = qmlContext(this);
    for (const QVariantMap &values : rows) {
        QObject *object = m_annotationDelegate->beginCreate(context);
        if (!object)
            continue;
        QVariantMap known;
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            if (object->metaObject()->indexOfProperty(it.key().toUtf8().constData()) >= 0)
                known.insert(it.key(), it.value());
        }
        m_annotationDelegate->setInitialProperties(object, known);
        auto *view = qobject_cast<GeoMapAnnotationView *>(object);
        if (!view) {
            qWarning("GeoMap: the annotation delegate must be a MapAnnotationView");
            m_annotationDelegate->completeCreate();
            delete object;
            continue;
        }
        view->setParentItem(this);
        m_annotationDelegate->completeCreate();
        QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);
        adoptView(view);
        connect(view, &GeoMapAnnotationView::coordinateChanged, this, &GeoMap::annotationViewChanged);
        m_modelViews.append(view);
    }
    polish();
}

// ---- item --------------------------------------------------------------------------------

void GeoMap::componentComplete()
{
    QQuickItem::componentComplete();
    rebuildModelAnnotations();
}

void GeoMap::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() == oldGeometry.size())
        return;
    m_shapesDirty = true;
    if (m_pendingRegion && newGeometry.width() > 0.0 && newGeometry.height() > 0.0) {
        const CoordinateRegion pending = *m_pendingRegion;
        m_pendingRegion.reset();
        setRegion(pending, false);
    }
    cameraMoved();
}

void GeoMap::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange) {
        watchFrames(value.window);
        if (value.window)
            scheduleFrame();
    }
}

void GeoMap::watchFrames(QQuickWindow *window)
{
    // After each frame's polish: a move, fling or spin still running is stepped in the next one.
    disconnect(m_frameHook);
    if (!window)
        return;
    m_frameHook = connect(window, &QQuickWindow::afterAnimating, this, [this] {
        if (m_motion || m_fling || m_spinning)
            scheduleFrame();
    });
}

bool GeoMap::liesOnWholePixels(double dpr) const
{
    // Moved by whole device pixels only: no scale or rotation between the map and the window.
    const QPointF origin = mapToScene(QPointF(0, 0));
    const QPointF right = mapToScene(QPointF(1, 0)) - origin, down = mapToScene(QPointF(0, 1)) - origin;
    auto whole = [](double v) { return std::abs(v - std::round(v)) < 1e-6; };
    return std::abs(right.x() - 1.0) < 1e-9 && std::abs(right.y()) < 1e-9 && std::abs(down.x()) < 1e-9
        && std::abs(down.y() - 1.0) < 1e-9 && whole(origin.x() * dpr) && whole(origin.y() * dpr);
}

void GeoMap::updatePolish()
{
    m_polishing = true;
    advanceAnimations();
    requestTiles();
    updateComposite();
    buildShapeRuns();
    prepareTilesAhead();
    positionAnnotations();
    m_polishing = false;
    update();
}

QSGNode *GeoMap::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    auto *root = static_cast<Node *>(oldNode);
    QQuickWindow *win = window();
    if (!root) {
        root = new Node;
        root->background = win->createRectangleNode();
        root->appendChildNode(root->background);
        root->children.push_back(root->background);
    }
    // The software renderer repaints everything under a node it is told changed, even to the
    // same value: set only what differs.
    if (root->background->rect() != boundingRect())
        root->background->setRect(boundingRect());
    const QColor background = backgroundFor(m_base ? m_base->baseStyle : QString());
    if (root->background->color() != background)
        root->background->setColor(background);

    // Textures of tiles no longer kept go, but only once this frame's nodes no longer use them:
    // the software renderer reads the textures under a node as soon as the node is marked dirty,
    // and image nodes still in the tree point at them until they are given their new tiles.
    // Only the tiles taken out since the last frame are looked at, or every texture when the
    // list overflowed while no frame was drawn. A tile taken out and stored again since has its
    // texture made afresh: the answer may differ.
    std::vector<QSGTexture *> retired;
    const bool allDropped = m_tilesDroppedOverflow;
    QSet<quint64> droppedLayers; // the layers of the tiles taken out
    for (const TileKey &key : std::as_const(m_tilesDropped))
        droppedLayers.insert(key.layer);
    auto droppedFrom = [&](const Layer &layer) {
        // The base layer's plan may draw the previous style's tiles.
        return allDropped || droppedLayers.contains(layer.serial)
            || (&layer == m_base.get() && !droppedLayers.isEmpty());
    };
    if (m_tilesDroppedOverflow) {
        for (auto it = root->textures.begin(); it != root->textures.end();) {
            if (!m_tiles.contains(it.key())) {
                retired.push_back(it.value());
                it = root->textures.erase(it);
            } else {
                ++it;
            }
        }
    } else {
        for (const TileKey &key : std::as_const(m_tilesDropped)) {
            if (QSGTexture *texture = root->textures.take(key))
                retired.push_back(texture);
        }
    }
    m_tilesDropped.clear();
    m_tilesDroppedOverflow = false;

    const MapViewport view = viewport();
    const QPointF anchor = view.anchor();
    QMatrix4x4 rotation;
    rotation.translate(float(anchor.x()), float(anchor.y()));
    rotation.rotate(float(-m_heading), 0, 0, 1);
    rotation.translate(float(-anchor.x()), float(-anchor.y()));

    const double dpr = win->effectiveDevicePixelRatio();
    // Filtering for an image drawn at `rect` from `source` pixels. Drawn pixel for pixel,
    // smoothing changes nothing and only costs. Scaled while the camera moves, images are drawn
    // without smoothing: the software renderer's smooth scaled draw costs several times as much
    // (and, translucent, spreads over Qt's thread pool). The frame at rest draws them smooth.
    const bool moving = isCameraMoving();
    const bool software = win->rendererInterface()
        && win->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
    auto filteringFor = [&](const QRectF &rect, const QRectF &source) {
        const bool unscaled = m_heading == 0.0 && std::abs(rect.width() * dpr - source.width()) < 0.01
            && std::abs(rect.height() * dpr - source.height()) < 0.01;
        return unscaled || moving ? QSGTexture::Nearest : QSGTexture::Linear;
    };
    // At rest, a shown layer's scaled tiles are drawn from images scaled once to their device
    // pixels, when the map lies on whole device pixels of the window: each pixel is then sampled
    // as the renderer's scaled draw would sample it, and a repaint only copies or blends.
    const bool prescales = m_prescalesTiles && software && !moving && m_heading == 0.0 && liesOnWholePixels(dpr);
    m_prescaledTiles = 0;
    // Tiles scaled ahead (of a layer shown soon) become textures in the frame they are ready.
    for (const auto &[key, image] : m_prescaler->takeReady()) {
        Node::Prescaled &prescaled = root->prescaledTextures[key];
        if (!prescaled.texture)
            prescaled.texture = win->createTextureFromImage(image);
    }
    auto prescaledTexture = [&](const PrescaleKey &key, const QImage &tile) {
        Node::Prescaled &prescaled = root->prescaledTextures[key];
        prescaled.used = true;
        ++m_prescaledTiles;
        if (!prescaled.texture) {
            std::optional<QImage> ahead = m_prescaler->take(key);
            if (!ahead)
                ++m_framePrescales;
            prescaled.texture = win->createTextureFromImage(
                ahead ? *ahead : prescaleTile(tile, key.source, key.pixels, key.opaqueAllowed));
        }
        return prescaled.texture;
    };
    auto fadedTexture = [&](const TileKey &key, int alpha) {
        Node::Faded &faded = root->fadedTextures[key];
        faded.used = true;
        if (!faded.texture || faded.alpha != alpha) {
            const QImage &tile = m_tiles.constFind(key)->image;
            QImage image(tile.size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.setOpacity(alpha / 256.0);
            painter.drawImage(0, 0, tile);
            painter.end();
            if (faded.texture)
                retired.push_back(faded.texture);
            faded.texture = win->createTextureFromImage(image);
            faded.alpha = alpha;
        }
        return faded.texture;
    };
    std::vector<QSGNode *> children{root->background};
    QSet<quint64> used;
    // The layers painted into the composite keep their nodes up to date but stay out of the tree;
    // the composite's node takes the place of the first.
    QSet<quint64> composited;
    if (m_composite) {
        // Painted with the layers' present alphas, or not used (the next polish paints it again).
        QList<std::pair<quint64, double>> layers;
        if (m_base)
            layers.append({m_base->serial, m_base->renderer ? m_base->renderer->alpha() : 1.0});
        for (const auto &layer : m_layers) {
            if (!layer->tiles)
                break;
            layers.append({layer->serial, layer->renderer ? layer->renderer->alpha() : 1.0});
        }
        for (const Layer *shape : std::as_const(m_composite->shapes))
            layers.append({shape->serial, shape->renderer->alpha()});
        if (layers == m_composite->layers) {
            for (const auto &entry : layers)
                composited.insert(entry.first);
        }
    }
    // At rest, the bottom tile layers as the picture composed ahead for exactly this state: one
    // opaque copy instead of every tile of each layer.
    QSet<quint64> stilled;
    m_drewPicture = false;
    // An alpha written since the polish asks for no new plan: the picture holds only while every
    // layer's alpha is still the one it was composed with.
    auto alphasHold = [&](const StillKey &key) {
        qsizetype next = 0;
        auto holds = [&](const Layer &layer) {
            const double alpha = layer.renderer ? layer.renderer->alpha() : 1.0;
            if (!(alpha > 0.0))
                return true;
            if (next == key.layers.size() || key.layers.at(next).serial != layer.serial
                || key.layers.at(next).alpha != std::min(alpha, 1.0))
                return false;
            ++next;
            return true;
        };
        if (m_base && !holds(*m_base))
            return false;
        for (size_t i = 0; i < m_layers.size() && m_layers[i]->tiles; ++i) {
            if (!holds(*m_layers[i]))
                return false;
        }
        return next == key.layers.size();
    };
    if (prescales && composited.isEmpty() && m_stillPresent && alphasHold(*m_stillPresent)) {
        if (root->stillKey != *m_stillPresent) {
            if (std::optional<StillPicture> picture = m_prescaler->takeStill(*m_stillPresent)) {
                if (picture->pixels != root->stillPixels || size_t(picture->blocks.size()) != root->stillBlocks.size()) {
                    root->dropStill(retired);
                    root->stillBlocks.resize(picture->blocks.size());
                    root->stillPixels = picture->pixels;
                }
                // A block alike in the picture shown keeps its texture: its node is not repainted.
                for (qsizetype i = 0; i < picture->blocks.size(); ++i) {
                    Node::StillBlock &block = root->stillBlocks[size_t(i)];
                    if (block.texture && root->stillPicture != 0 && picture->sameAs.at(i) == root->stillPicture)
                        continue;
                    if (block.texture)
                        retired.push_back(block.texture);
                    block.texture = win->createTextureFromImage(picture->blocks.at(i));
                }
                root->stillPicture = picture->id;
                root->stillKey = *m_stillPresent;
            }
        }
        if (!root->stillBlocks.empty() && root->stillKey == *m_stillPresent) {
            for (const StillLayer &layer : std::as_const(root->stillKey.layers)) {
                stilled.insert(layer.serial);
                m_prescaledTiles += int(std::count_if(layer.draws.cbegin(), layer.draws.cend(),
                                                      [](const StillDraw &draw) { return draw.scaled; }));
            }
        }
    }
    if (stilled.isEmpty() && !root->stillBlocks.empty())
        root->dropStill(retired); // out of the tree below (the children change), gone at the end
    bool stillPlaced = false;
    auto placeStill = [&] {
        stillPlaced = true;
        m_drewPicture = true;
        for (size_t i = 0; i < root->stillBlocks.size(); ++i) {
            Node::StillBlock &block = root->stillBlocks[i];
            const QRect pixels = StillPicture::blockRect(root->stillPixels, qsizetype(i));
            const QRectF rect(pixels.x() / dpr, pixels.y() / dpr, pixels.width() / dpr, pixels.height() / dpr);
            const QRectF source(QPointF(0, 0), QSizeF(pixels.size()));
            if (!block.node) {
                // Complete before it joins the tree: the renderer reads a node as it is added.
                block.node = win->createImageNode();
                block.node->setOwnsTexture(false);
                block.node->setFiltering(QSGTexture::Nearest);
                block.node->setTexture(block.texture);
                block.node->setRect(rect);
                block.node->setSourceRect(source);
                root->childrenStale = true;
            }
            if (block.node->texture() != block.texture)
                block.node->setTexture(block.texture);
            if (block.node->rect() != rect)
                block.node->setRect(rect);
            if (block.node->sourceRect() != source)
                block.node->setSourceRect(source);
            children.push_back(block.node);
        }
    };
    m_stillShown = stilled.isEmpty() ? StillKey{} : root->stillKey;
    bool compositePlaced = false;
    auto placeComposite = [&] {
        compositePlaced = true;
        Composite &c = *m_composite;
        if (!root->compositeTransform) {
            root->compositeTransform = new QSGTransformNode;
            root->childrenStale = true;
        }
        // One node draws the image. A part of it painted again while the camera stands (tiles
        // that came in) is drawn by a second node over just that part, so only it is repainted.
        auto &nodes = root->compositeImages; // the image, then the part painted again
        if (nodes.empty()) {
            for (int i = 0; i < 2; ++i)
                nodes.push_back(new ScaledImageNode(win));
            root->compositeTransform->appendChildNode(nodes[0]);
        }
        ScaledImageNode *whole = nodes[0], *part = nodes[1];
        if (!c.pending.isEmpty() || !c.uncovered.isEmpty()) {
            whole->setImage(QImage(), false);
            part->setImage(QImage(), false);
            patchComposite(c);
        }
        if (root->compositeTransform->matrix() != rotation)
            root->compositeTransform->setMatrix(rotation);
        const QRectF &t = c.target;
        const double left = std::round(t.left() * dpr) / dpr, top = std::round(t.top() * dpr) / dpr;
        const double right = std::round(t.right() * dpr) / dpr, bottom = std::round(t.bottom() * dpr) / dpr;
        const QRectF rect(left, top, right - left, bottom - top);
        const bool moved = whole->imageRect() != rect || whole->image().isNull();
        // What changed in the image, where it lies (a pixel more each side: the nearest pixel of
        // a scaled image), when only a part changed and the image stays where it was.
        QRectF changed;
        if (c.imageChanged && !c.changedAll && !moved && m_heading == 0.0) {
            const QRectF pixels = c.changed.boundingRect();
            const double sx = rect.width() / c.image.width(), sy = rect.height() / c.image.height();
            changed = QRectF(rect.left() + pixels.left() * sx, rect.top() + pixels.top() * sy,
                             pixels.width() * sx, pixels.height() * sy)
                          .adjusted(-2, -2, 2, 2)
                          .intersected(boundingRect());
        }
        if (c.imageChanged || moved) {
            whole->setImage(c.image, changed.isEmpty());
            whole->setOrigin(c.origin);
            whole->setRect(rect);
        }
        if (!changed.isEmpty()) {
            part->setImage(c.image);
            part->setOrigin(c.origin);
            part->setRect(rect);
            part->setBand(changed);
            if (!part->parent())
                root->compositeTransform->appendChildNode(part);
        } else if (part->parent() && (moved || c.imageChanged)) {
            // The whole image is drawn again: the part's node goes until a part changes again.
            root->compositeTransform->removeChildNode(part);
            part->setImage(QImage(), false);
        }
        c.imageChanged = false;
        c.changedAll = false;
        c.changed = QRegion();
        children.push_back(root->compositeTransform);
    };
    auto emitLayer = [&](const Layer &layer) {
        const bool inComposite = composited.contains(layer.serial);
        if (inComposite && !compositePlaced)
            placeComposite();
        const bool inStill = stilled.contains(layer.serial);
        if (inStill && !stillPlaced)
            placeStill();
        used.insert(layer.serial);
        Node::LayerNode &ln = root->layerNodes[layer.serial];
        if (!ln.transform) {
            ln.transform = new QSGTransformNode;
            ln.opacity = new QSGOpacityNode;
            ln.transform->appendChildNode(ln.opacity);
            root->childrenStale = true;
        }
        const double alpha = layer.renderer ? layer.renderer->alpha() : 1.0;
        const Node::LayerState state{layer.plans, alpha, m_heading, dpr, rotation, moving};
        if (!(alpha > 0.0) && ln.state == state && !droppedFrom(layer))
            return; // hidden, out of the tree, and set from the same plan and state
        ln.state = state;
        // While the camera moves, a translucent layer draws its tiles with the alpha multiplied
        // in, at full opacity: the raster engine scales an image drawn at a constant opacity
        // pixel by pixel, several times slower than one at full opacity. The pixels are the same:
        // the alpha is multiplied in as the painter would multiply it while drawing.
        const int fadedAlpha = software && moving && !inComposite && alpha > 0.0 && alpha < 1.0
            ? qRound(alpha * 256.0) : 256;
        const double opacity = fadedAlpha < 256 ? 1.0 : alpha;
        // Textures are made for every layer, shown or not, so a change of alpha needs no upload.
        size_t n = 0;
        for (const Layer::Draw &draw : layer.draws) {
            // A tile no longer kept is not drawn (its texture goes at the end of the frame).
            const auto entry = m_tiles.constFind(draw.key);
            if (entry == m_tiles.constEnd() || entry->image.isNull())
                continue;
            QSGTexture *&made = root->textures[draw.key];
            if (!made)
                made = win->createTextureFromImage(entry->image);
            QSGTexture *texture = fadedAlpha < 256 ? fadedTexture(draw.key, fadedAlpha) : made;
            const QRectF rect = onDevicePixels(draw.target, dpr);
            QSGTexture::Filtering filtering = filteringFor(rect, draw.source);
            QRectF source = draw.source;
            if (prescales && filtering == QSGTexture::Linear && alpha > 0.0 && inStill) {
                // In the picture: a scaled tile made before is kept for the frame the layer
                // draws its tiles again, none is made.
                const QSize pixels(qRound(rect.width() * dpr), qRound(rect.height() * dpr));
                const auto kept = root->prescaledTextures.find(PrescaleKey{draw.key, draw.source, pixels, opacity >= 1.0});
                if (kept != root->prescaledTextures.end())
                    kept->used = true;
            } else if (prescales && filtering == QSGTexture::Linear && alpha > 0.0 && !inComposite && fadedAlpha == 256) {
                const QSize pixels(qRound(rect.width() * dpr), qRound(rect.height() * dpr));
                if (!pixels.isEmpty()) {
                    texture = prescaledTexture(PrescaleKey{draw.key, draw.source, pixels, opacity >= 1.0}, entry->image);
                    source = QRectF(QPointF(0, 0), QSizeF(pixels));
                    filtering = QSGTexture::Nearest;
                }
            }
            if (n == ln.images.size()) {
                // Complete before it joins the tree: the renderer reads a node as it is added.
                QSGImageNode *image = win->createImageNode();
                image->setOwnsTexture(false);
                image->setFiltering(filtering);
                image->setTexture(texture);
                image->setRect(rect);
                image->setSourceRect(source);
                ln.images.push_back(image);
                ln.opacity->appendChildNode(image);
                ++n;
                continue;
            }
            QSGImageNode *image = ln.images[n++];
            if (image->texture() != texture)
                image->setTexture(texture);
            if (image->filtering() != filtering)
                image->setFiltering(filtering);
            if (image->rect() != rect)
                image->setRect(rect);
            if (image->sourceRect() != source)
                image->setSourceRect(source);
        }
        while (ln.images.size() > n) {
            QSGImageNode *image = ln.images.back();
            ln.opacity->removeChildNode(image);
            delete image;
            ln.images.pop_back();
        }
        // Only now, with every image node holding this frame's texture: a change above them (a
        // dirty matrix or opacity) makes the software renderer read each node below at once.
        if (ln.transform->matrix() != rotation)
            ln.transform->setMatrix(rotation);
        if (ln.opacity->opacity() != opacity)
            ln.opacity->setOpacity(opacity);
        // A hidden layer keeps its nodes and textures but stays out of the tree: renderers walk,
        // and the software one clips and blends, only what is shown.
        if (alpha > 0.0 && !inComposite && !inStill)
            children.push_back(ln.transform);
    };

    // The previous base style is never drawn as a layer of its own: its tiles stand in within the
    // base layer's plan, placed for the present camera.
    if (m_base)
        emitLayer(*m_base);
    size_t runIndex = 0;
    const Layer *previous = nullptr;
    for (const auto &layer : m_layers) {
        if (layer->tiles) {
            emitLayer(*layer);
        } else if (!previous || previous->tiles) {
            // The first shape of a run: the run's image goes here, unless the composite shows it.
            if (runIndex < m_shapeRuns.size()) {
                ShapeRun &run = *m_shapeRuns[runIndex];
                if (runIndex == root->shapeNodes.size()) {
                    QSGImageNode *node = win->createImageNode();
                    node->setOwnsTexture(true);
                    node->setFiltering(QSGTexture::Linear);
                    root->shapeNodes.push_back(node);
                    root->childrenStale = true;
                }
                QSGImageNode *node = root->shapeNodes[runIndex];
                // Held by the composite: left as it is, out of the tree, until it is shown again.
                const bool held = compositePlaced && composited.contains(layer->serial);
                if (!held && run.imageChanged) {
                    run.imageChanged = false;
                    if (!run.image.isNull()) {
                        node->setTexture(win->createTextureFromImage(run.image));
                    } else {
                        // Out of the tree first: the renderer reads the texture of a node it draws.
                        if (node->parent()) {
                            root->removeChildNode(node);
                            root->childrenStale = true;
                        }
                        node->setTexture(nullptr);
                    }
                }
                if (!held && node->texture() && !run.target.isEmpty()) {
                    if (node->rect() != run.target)
                        node->setRect(run.target);
                    const QSGTexture::Filtering filtering =
                        filteringFor(run.target, QRectF(QPointF(0, 0), run.image.size()));
                    if (node->filtering() != filtering)
                        node->setFiltering(filtering);
                    children.push_back(node);
                }
            }
            ++runIndex;
        }
        previous = layer.get();
    }
    while (root->shapeNodes.size() > m_shapeRuns.size()) {
        delete root->shapeNodes.back();
        root->shapeNodes.pop_back();
        root->childrenStale = true;
    }
    for (auto it = root->layerNodes.begin(); it != root->layerNodes.end();) {
        if (!used.contains(it.key())) {
            delete it->transform;
            it = root->layerNodes.erase(it);
            root->childrenStale = true;
        } else {
            ++it;
        }
    }
    if (!m_composite && root->compositeTransform) {
        if (!root->compositeImages.empty() && !root->compositeImages[1]->parent())
            delete root->compositeImages[1];
        delete root->compositeTransform; // with its image nodes
        root->compositeTransform = nullptr;
        root->compositeImages.clear();
        root->childrenStale = true;
    }
    // Faded tiles not drawn in this frame go (no image node holds them any more), and prescaled
    // ones likewise unless a layer shown soon wants them. Chosen first and removed after: an
    // erase moves later entries of a hash back, and one moved across the table's end would be
    // visited again with its mark already cleared.
    QList<TileKey> fadedGone;
    for (auto it = root->fadedTextures.begin(); it != root->fadedTextures.end(); ++it) {
        if (!it->used)
            fadedGone.append(it.key());
        it->used = false;
    }
    for (const TileKey &key : std::as_const(fadedGone))
        retired.push_back(root->fadedTextures.take(key).texture);
    QList<PrescaleKey> prescaledGone;
    for (auto it = root->prescaledTextures.begin(); it != root->prescaledTextures.end(); ++it) {
        if (!it->used && !m_prescaler->isWanted(it.key()))
            prescaledGone.append(it.key());
        it->used = false;
    }
    for (const PrescaleKey &key : std::as_const(prescaledGone))
        retired.push_back(root->prescaledTextures.take(key).texture);
    // The children are put in again only when the drawing order changed.
    if (root->childrenStale || children != root->children) {
        while (QSGNode *child = root->firstChild())
            root->removeChildNode(child);
        for (QSGNode *child : children)
            root->appendChildNode(child);
        root->children = std::move(children);
        root->childrenStale = false;
    }
    qDeleteAll(retired);
    return root;
}

// ---- gestures ----------------------------------------------------------------------------

void GeoMap::setUserGestureActive(bool active)
{
    if (active == m_userGestureActive)
        return;
    m_userGestureActive = active;
    Q_EMIT userGestureActiveChanged();
}

void GeoMap::beginUserGesture()
{
    stopMotion();
    if (m_fling) {
        m_fling.reset();
    }
    setUserGestureActive(true);
}

void GeoMap::endUserGesture()
{
    setUserGestureActive(false);
    settleCamera(false);
}

void GeoMap::keepUnderPoint(const QPointF &unit, const QPointF &point)
{
    const MapViewport view = viewport();
    const QPointF centre = unit - rotateBy(point - view.anchor(), m_heading) / view.worldSize();
    applyCamera(coordinateAt(centre), m_zoom, m_heading);
}

void GeoMap::pressAt(const QPointF &point)
{
    if (m_interactive) {
        if (m_fling) {
            m_fling.reset();
            endUserGesture();
        }
    }
    m_gesture = Gesture{};
    m_gesture.pressed = true;
    m_gesture.pressPoint = point;
    m_gesture.lastPoint = point;
    m_gesture.grabUnit = viewport().screenToUnit(point);
}

void GeoMap::moveTo(const QPointF &point, ulong timestamp)
{
    if (!m_gesture.pressed || m_gesture.pinching)
        return;
    if (!m_gesture.dragging) {
        const int threshold = QGuiApplication::styleHints()->startDragDistance();
        if ((point - m_gesture.pressPoint).manhattanLength() <= threshold || !m_interactive)
            return;
        m_gesture.dragging = true;
        setKeepMouseGrab(true);
        setKeepTouchGrab(true);
        beginUserGesture();
        m_gesture.lastTimestamp = timestamp;
    }
    const double dt = m_gesture.lastTimestamp && timestamp > m_gesture.lastTimestamp
        ? double(timestamp - m_gesture.lastTimestamp) / 1000.0
        : 0.0;
    if (dt > 0.0) {
        const QPointF v = (point - m_gesture.lastPoint) / dt;
        m_gesture.velocity = m_gesture.velocity * 0.3 + v * 0.7;
    }
    m_gesture.lastPoint = point;
    m_gesture.lastTimestamp = timestamp;
    keepUnderPoint(m_gesture.grabUnit, point);
}

void GeoMap::releaseAt(const QPointF &point, ulong timestamp)
{
    if (!m_gesture.pressed)
        return;
    const Gesture gesture = m_gesture;
    m_gesture = Gesture{};
    setKeepMouseGrab(false);
    setKeepTouchGrab(false);
    if (!gesture.dragging) {
        const int threshold = QGuiApplication::styleHints()->startDragDistance();
        if ((point - gesture.pressPoint).manhattanLength() <= threshold) {
            (m_delegate ? m_delegate : &m_defaultDelegate)->didTapMap(this, point);
            Q_EMIT tapped(coordinateForPoint(point));
        }
        return;
    }
    // A pause before lifting the finger means no fling.
    const bool recent = timestamp == 0 || gesture.lastTimestamp == 0 || timestamp - gesture.lastTimestamp < 80;
    const double speed = std::hypot(gesture.velocity.x(), gesture.velocity.y());
    if (recent && speed >= kFlingMinSpeed) {
        m_fling = Fling{gesture.velocity, m_clock->now()};
        scheduleFrame();
        return;
    }
    endUserGesture();
}

void GeoMap::cancelGesture()
{
    const bool wasDragging = m_gesture.dragging || m_gesture.pinching;
    m_gesture = Gesture{};
    setKeepMouseGrab(false);
    setKeepTouchGrab(false);
    if (wasDragging && !m_fling)
        endUserGesture();
}

void GeoMap::mousePressEvent(QMouseEvent *event)
{
    pressAt(event->position());
    event->accept();
}

void GeoMap::mouseMoveEvent(QMouseEvent *event)
{
    moveTo(event->position(), event->timestamp());
    event->accept();
}

void GeoMap::mouseReleaseEvent(QMouseEvent *event)
{
    releaseAt(event->position(), event->timestamp());
    event->accept();
}

void GeoMap::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_interactive)
        return;
    const MapViewport view = viewport();
    const QPointF unit = view.screenToUnit(event->position());
    const double zoom = clampZoom(m_zoom + 1.0);
    const double newWorld = kTileSize * std::exp2(zoom);
    const QPointF centre = unit - rotateBy(event->position() - view.anchor(), m_heading) / newWorld;
    startMotion(coordinateAt(centre), zoom, m_heading);
}

bool GeoMap::childMouseEventFilter(QQuickItem *item, QEvent *event)
{
    // A drag that starts on an annotation view pans the map; a tap stays the view's.
    if (!qobject_cast<GeoMapAnnotationView *>(item) || !m_interactive)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        pressAt(mapFromScene(mouse->scenePosition()));
        return false;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const bool wasDragging = m_gesture.dragging;
        moveTo(mapFromScene(mouse->scenePosition()), mouse->timestamp());
        if (m_gesture.dragging && !wasDragging) {
            grabMouse();
            return true;
        }
        return m_gesture.dragging;
    }
    case QEvent::MouseButtonRelease:
        if (!m_gesture.dragging)
            m_gesture = Gesture{};
        return false;
    default:
        return false;
    }
}

void GeoMap::mouseUngrabEvent()
{
    cancelGesture();
}

void GeoMap::wheelEvent(QWheelEvent *event)
{
    if (!m_interactive) {
        event->ignore();
        return;
    }
    const double notches = event->angleDelta().y() / 120.0;
    if (notches == 0.0) {
        event->ignore();
        return;
    }
    event->accept();
    const QPointF point = event->position();
    const QPointF unit = viewport().screenToUnit(point);
    beginUserGesture();
    applyCamera(m_center, clampZoom(m_zoom + notches * kWheelZoomPerNotch), m_heading);
    keepUnderPoint(unit, point);
    endUserGesture();
}

void GeoMap::touchEvent(QTouchEvent *event)
{
    const QList<QEventPoint> points = event->points();
    QList<QEventPoint> down;
    for (const QEventPoint &p : points) {
        if (p.state() != QEventPoint::Released)
            down.append(p);
    }
    if (event->type() == QEvent::TouchCancel) {
        cancelGesture();
        event->accept();
        return;
    }
    if (m_interactive && down.size() >= 2) {
        const QPointF a = down.at(0).position(), b = down.at(1).position();
        const QPointF mid = (a + b) / 2.0;
        const double distance = std::max(1.0, std::hypot(b.x() - a.x(), b.y() - a.y()));
        const double angle = std::atan2(b.y() - a.y(), b.x() - a.x()) * 180.0 / std::numbers::pi;
        if (!m_gesture.pinching) {
            if (!m_gesture.dragging)
                beginUserGesture();
            m_gesture.pressed = true;
            m_gesture.dragging = true;
            m_gesture.pinching = true;
            m_gesture.pinchStartDistance = distance;
            m_gesture.pinchStartZoom = m_zoom;
            m_gesture.pinchStartAngle = angle;
            m_gesture.pinchStartHeading = m_heading;
            m_gesture.pinchUnit = viewport().screenToUnit(mid);
            setKeepTouchGrab(true);
        }
        const double zoom = clampZoom(m_gesture.pinchStartZoom + std::log2(distance / m_gesture.pinchStartDistance));
        const double heading = m_rotateEnabled ? m_gesture.pinchStartHeading - (angle - m_gesture.pinchStartAngle)
                                               : m_heading;
        applyCamera(m_center, zoom, heading);
        keepUnderPoint(m_gesture.pinchUnit, mid);
        event->accept();
        return;
    }
    if (m_gesture.pinching) {
        if (down.isEmpty()) {
            m_gesture = Gesture{};
            setKeepTouchGrab(false);
            endUserGesture();
        } else if (down.size() == 1) {
            // One finger left: carry on as a drag from where it is.
            m_gesture.pinching = false;
            m_gesture.grabUnit = viewport().screenToUnit(down.first().position());
            m_gesture.lastPoint = down.first().position();
            m_gesture.velocity = {};
        }
        event->accept();
        return;
    }
    if (points.size() == 1 || down.size() <= 1) {
        const QEventPoint &p = points.first();
        switch (p.state()) {
        case QEventPoint::Pressed:
            pressAt(p.position());
            break;
        case QEventPoint::Updated:
            moveTo(p.position(), event->timestamp());
            break;
        case QEventPoint::Released:
            releaseAt(p.position(), event->timestamp());
            break;
        default:
            break;
        }
    }
    event->accept();
}

void GeoMap::touchUngrabEvent()
{
    cancelGesture();
}
