#pragma once

#include "BaseMapSource.h"
#include "CameraMotion.h"
#include "CoordinateRegion.h"
#include "GeoMapDelegate.h"
#include "GeoMapTileLoader.h"
#include "MapAnnotation.h"
#include "MapCamera.h"
#include "MapClock.h"
#include "MapType.h"
#include "OverlayRenderers.h"
#include "TilePrescaler.h"
#include "WebMercator.h"

#include <QHash>
#include <QImage>
#include <QMarginsF>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QSet>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <vector>

class QAbstractItemModel;
class QPainter;
class QRegion;
class GeoMapAnnotationView;

/**
 * Our web-mercator map: 256-point raster tiles of a base map in three styles, tile overlays each
 * with its own opacity, polylines and polygons, annotation views, a camera with animated moves,
 * and pan, pinch, wheel, double-click and rotate gestures.
 *
 * Tiles of every tile layer are asked for on the map's tile thread, all of a view in one pass;
 * answers are stored under their layer, z, x and y and drawn only where that tile lies. All
 * other calls belong to the GUI thread.
 */
class GeoMap : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CoordinateRegion region READ region WRITE setRegionProperty NOTIFY regionChanged FINAL)
    Q_PROPERTY(MapCamera camera READ camera NOTIFY cameraChanged FINAL)
    Q_PROPERTY(int mapType READ mapTypeValue WRITE setMapTypeValue NOTIFY mapTypeChanged FINAL)
    Q_PROPERTY(ColorScheme colorScheme READ colorScheme WRITE setColorScheme NOTIFY colorSchemeChanged FINAL)
    Q_PROPERTY(bool interactive READ isInteractive WRITE setInteractive NOTIFY interactiveChanged FINAL)
    Q_PROPERTY(bool rotateEnabled READ isRotateEnabled WRITE setRotateEnabled NOTIFY rotateEnabledChanged FINAL)
    Q_PROPERTY(bool userGestureActive READ isUserGestureActive NOTIFY userGestureActiveChanged FINAL)
    Q_PROPERTY(double zoomLevel READ zoomLevel NOTIFY cameraChanged FINAL)
    Q_PROPERTY(double bottomLayoutMargin READ bottomLayoutMargin WRITE setBottomLayoutMargin NOTIFY layoutMarginsChanged FINAL)
    Q_PROPERTY(QVariant annotationModel READ annotationModel WRITE setAnnotationModel NOTIFY annotationModelChanged FINAL)
    Q_PROPERTY(QQmlComponent *annotationDelegate READ annotationDelegate WRITE setAnnotationDelegate NOTIFY annotationDelegateChanged FINAL)
    Q_PROPERTY(int pendingTileCount READ pendingTileCount NOTIFY tilesChanged FINAL)

public:
    enum ColorScheme { Light, Dark };
    Q_ENUM(ColorScheme)
    /** The integers of `MapType`, for QML. */
    enum MapTypeValue { Standard = 0, Satellite = 1, Hybrid = 2, SatelliteFlyover = 3, HybridFlyover = 4, MutedStandard = 5 };
    Q_ENUM(MapTypeValue)

    explicit GeoMap(QQuickItem *parent = nullptr);
    ~GeoMap() override;

    // Set-up (before use).
    /** Not owned; must outlive the map or be reset to nullptr. */
    void setDelegate(GeoMapDelegate *delegate);
    GeoMapDelegate *delegate() const { return m_delegate; }
    void setClock(MapClockPtr clock);
    const MapClockPtr &clock() const { return m_clock; }
    /** Seconds on the map's clock. */
    Q_INVOKABLE double mediaTime() const { return m_clock->now(); }
    /** Origin of the annotation spin phase on the map's clock (the map's creation by default). */
    void setSpinEpoch(double seconds) { m_spinEpoch = seconds; }
    double spinEpoch() const { return m_spinEpoch; }
    /** Replaces the base-map source (the configured one by default); nullopt: no base map. */
    void setBaseMapSource(std::optional<BaseMapSource> source);

    // Camera.
    CoordinateRegion region() const;
    /** QML's write of `region`: a non-animated move, unless it equals the region shown. */
    void setRegionProperty(const CoordinateRegion &region);
    void setRegion(const CoordinateRegion &region, bool animated);
    MapCamera camera() const;
    /** NaN or absent centre, distance or heading leave the camera as it was. */
    void setCamera(const MapCamera &camera, bool animated);
    void setCenterCoordinate(const QGeoCoordinate &center, bool animated);
    double zoomLevel() const { return m_zoom; }
    void setZoomLevel(double zoom, bool animated);
    double heading() const { return m_heading; }
    QMarginsF layoutMargins() const { return m_margins; }
    void setLayoutMargins(const QMarginsF &margins);
    double bottomLayoutMargin() const { return m_margins.bottom(); }
    void setBottomLayoutMargin(double bottom);
    bool isAnimating() const { return m_motion.has_value(); }
    /** A move, gesture or fling runs, or the camera changed within the last moment. */
    bool isCameraMoving() const { return m_regionChanging || m_fling || m_shapeRestTimer.isActive(); }

    Q_INVOKABLE QPointF pointForCoordinate(const QGeoCoordinate &coordinate) const;
    Q_INVOKABLE QGeoCoordinate coordinateForPoint(const QPointF &point) const;
    /** The view as screen-free arithmetic sees it. */
    WebMercator::MapViewport viewport() const;

    // Appearance.
    MapType mapType() const { return m_mapType; }
    void setMapType(MapType type);
    int mapTypeValue() const { return int(m_mapType); }
    void setMapTypeValue(int value);
    ColorScheme colorScheme() const { return m_colorScheme; }
    void setColorScheme(ColorScheme scheme);
    bool isInteractive() const { return m_interactive; }
    void setInteractive(bool interactive);
    bool isRotateEnabled() const { return m_rotateEnabled; }
    void setRotateEnabled(bool enabled);
    /** Kept for callers that set them; the flat map has no buildings and tints nothing. */
    void setShowsBuildings(bool) {}
    void setTintColor(const QColor &) {}

    // Overlays, drawn by level (above roads, then above labels), then by index.
    void addOverlay(const MapOverlayPtr &overlay, OverlayLevel level = OverlayLevel::AboveLabels);
    void insertOverlay(const MapOverlayPtr &overlay, int index, OverlayLevel level);
    void removeOverlay(const MapOverlayPtr &overlay);
    void removeAllOverlays();
    QList<MapOverlayPtr> overlays() const;
    OverlayRendererPtr rendererForOverlay(const MapOverlayPtr &overlay) const;
    /**
     * A tile overlay told to wait asks for no tiles while the camera moves and it is hidden
     * (alpha 0): it draws the tiles it holds, and asks for its view once the camera has rested or
     * as it is shown. Off for every overlay at first; overlays not on the map are ignored.
     */
    void setTilesWaitWhileMoving(const MapOverlayPtr &overlay, bool wait);
    /**
     * A hidden tile overlay shown soon (the next frame of an animation): at rest, on the software
     * renderer, its tiles are scaled to the view ahead on a thread of their own, so the frame that
     * shows it only draws them. Off for every overlay at first.
     */
    void setTilesPreparedAhead(const MapOverlayPtr &overlay, bool prepared);
    /**
     * The alphas the named tile overlays will have next (the next step of an animation; others
     * keep theirs). At rest, on the software renderer, the base map and the tile overlays right
     * above it are composed ahead into one opaque picture of that next state, on a thread of
     * their own; the frame that shows exactly that state draws the picture instead of the layers'
     * tiles (the same pixels), and so does every later one until something in it changes.
     * Empty: nothing composed ahead.
     */
    void setPictureAhead(const QList<std::pair<MapOverlayPtr, double>> &alphas);

    // Annotations.
    void addAnnotation(const MapAnnotationPtr &annotation);
    void removeAnnotation(const MapAnnotationPtr &annotation);
    void removeAllAnnotations();
    QList<MapAnnotationPtr> annotations() const;
    GeoMapAnnotationView *viewForAnnotation(const MapAnnotationPtr &annotation) const;
    /** Every annotation view, C++ and QML delegates alike. */
    QList<GeoMapAnnotationView *> annotationViews() const;
    void selectAnnotation(const MapAnnotationPtr &annotation);
    void deselectAnnotation(const MapAnnotationPtr &annotation);
    QList<MapAnnotationPtr> selectedAnnotations() const;
    QVariant annotationModel() const { return m_annotationModel; }
    void setAnnotationModel(const QVariant &model);
    QQmlComponent *annotationDelegate() const { return m_annotationDelegate; }
    void setAnnotationDelegate(QQmlComponent *component);

    bool isUserGestureActive() const { return m_userGestureActive; }

    /** Tiles asked of overlays and not answered yet. */
    int pendingTileCount() const { return int(m_inFlight.size()); }
    /** Tiles asked of overlays since the map was made. */
    qint64 tileRequestCount() const { return m_requestCount; }
    /** Tiles asked and then withdrawn (no longer wanted) since the map was made. */
    qint64 withdrawnTileCount() const { return m_withdrawnCount; }
    /** Decoded tiles kept, and the bound the map keeps them to beside the tiles in view. */
    int cachedTileCount() const { return int(m_tiles.size()); }
    static constexpr int kTileCacheLimit = 384;
    /**
     * At rest on the software renderer, shown tiles are scaled once to the device pixels they
     * cover and then drawn unscaled (the same pixels while the map lies on whole pixels of the
     * window; carried across it between frames, as in a sliding sheet, they snap to whole pixels).
     * Off by default: every repaint scales them. For maps that repaint whole layers often (the
     * radar's frame steps); tests compare the two.
     */
    void setPrescalesTiles(bool prescales);
    bool prescalesTiles() const { return m_prescalesTiles; }
    /** Tiles drawn from prescaled images in the last frame. */
    int prescaledTileCount() const { return m_prescaledTiles; }
    /** Tiles scaled within a frame since the map was made (not ahead of it). */
    qint64 framePrescaleCount() const { return m_framePrescales; }
    /** Blocks until the tiles and the picture wanted ahead are made (tests, benchmarks). */
    void waitForTilesPreparedAhead();
    /** Whether the last frame drew the bottom tile layers from a picture composed ahead. */
    bool drewPictureAhead() const { return m_drewPicture; }
    /** Times the bottom tile layers were painted into one image for a moving camera. */
    qint64 compositePaintCount() const { return m_compositePaints; }
    /** Times that image moved with the view, only the strips it uncovered painted. */
    qint64 compositeShiftCount() const { return m_compositeShifts; }
    /** Times parts of it were painted again, where tiles came in. */
    qint64 compositePatchCount() const { return m_compositePatches; }

    /** Blocks until the tile thread has made every call handed to it (tests, benchmarks). */
    void syncTileThread() { m_loader->sync(); }
    QThread *tileThread() const { return m_loader->thread(); }

    /** Steps animations and flings to the clock's present time (also done every frame). */
    void advanceAnimations();

    // Called by annotation views.
    void annotationViewTapped(GeoMapAnnotationView *view);
    void annotationViewChanged();

Q_SIGNALS:
    void regionChanged();
    void cameraChanged();
    void mapTypeChanged();
    void colorSchemeChanged();
    void interactiveChanged();
    void rotateEnabledChanged();
    void userGestureActiveChanged();
    void layoutMarginsChanged();
    void annotationModelChanged();
    void annotationDelegateChanged();
    /** A tap on the map beside the annotation views, and the coordinate under it. */
    void tapped(const QGeoCoordinate &coordinate);
    /** Tiles arrived or were asked for. */
    void tilesChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void updatePolish() override;
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;
    void wheelEvent(QWheelEvent *event) override;
    void touchEvent(QTouchEvent *event) override;
    void touchUngrabEvent() override;

private:
    struct TileDraw;
    struct Layer;
    struct ShapeRun;
    struct Composite;
    class Node;

    // Camera
    void applyCamera(const QGeoCoordinate &center, double zoom, double heading);
    void cameraMoved();
    void startMotion(const QGeoCoordinate &center, double zoom, double heading);
    void stopMotion();
    void beginUserGesture();
    void endUserGesture();
    void setUserGestureActive(bool active);
    void keepUnderPoint(const QPointF &unit, const QPointF &point);
    void settleCamera(bool animated);
    void scheduleFrame();
    void watchFrames(QQuickWindow *window);

    // Layers
    Layer *addLayer(const MapOverlayPtr &overlay, OverlayLevel level, int index);
    void refreshBaseLayer();
    void requestTiles();
    void appendDraws(const Layer &layer, int z, int maxZ, const WebMercator::TileSlot &slot,
                     const QRectF &target, QList<TileDraw> &out);
    void withdrawUnwanted();
    /** Takes the layer's tiles out of the store and its pins off, and cancels what it still asks. */
    void dropLayerTiles(Layer &layer);
    void receiveTiles();
    const QImage *tileImage(const TileKey &key);
    void evictTiles();
    // A layer's pins: the tiles of its view and those it draws, kept out of eviction.
    void setPins(Layer &layer, QSet<TileKey> pins);
    void buildShapeRuns();
    /**
     * The shapes of `layers` as `view` shows them, the part within `area` (view points), at `scale`
     * pixels per point; `placed` gets where the image lies in view points (on whole pixels). Null
     * when none of them shows there. With `onto`, painted with that painter (at view points) instead,
     * and the image is null.
     */
    QImage rasteriseShapes(const QList<Layer *> &layers, const WebMercator::MapViewport &view, const QRectF &area,
                           double scale, QRectF *placed, QPainter *onto = nullptr) const;
    bool heldByComposite(const ShapeRun &run) const;
    void updateComposite();
    /** The area a composite painted for `visible` (points of its view) covers: a margin on each side. */
    QRectF compositeArea(const QRectF &visible) const;
    /** A tile slot of a layer: its serial, level, world column (not wrapped) and row. */
    using SlotKey = TileKey;
    static constexpr quint64 kUnpainted = 0;
    /** Visits each slot of the shown layers over `pixels` of the composite with what it draws now. */
    template<typename Visit>
    void forEachCompositeSlot(const Composite &c, const QList<const Layer *> &stack, const QRect &pixels, Visit visit);
    /** Tiles of level z over `area`, points of `ref` unrotated (world columns as `ref` counts them). */
    static QList<WebMercator::TileSlot> slotsOver(const WebMercator::MapViewport &ref, const QRectF &area, int z);
    /**
     * Moves the composite's area over `visible` (its reference's points); false if it cannot. The
     * strips it uncovers are painted with the next frame's patch.
     */
    bool shiftComposite(Composite &c, const QRectF &visible);
    /** Paints what the composite has pending (image pixels) again, in place. */
    void patchComposite(Composite &c);
    /**
     * Paints `region` (image pixels) of the composite afresh: background, tiles, then the shapes,
     * rasterised and kept, or with `shapesKept` laid over the tiles as kept. `together`: all that
     * the calls of one patch paint, if more than `region`.
     */
    void paintCompositeArea(Composite &c, const QRegion &region, bool shapesKept, const QRegion &together = {});
    /** A composite image of `size`, made in memory kept while the camera moves. */
    QImage compositeBuffer(const QSize &size);
    bool liesOnWholePixels(double dpr) const;
    void prepareTilesAhead();
    /** The still picture of the bottom tile layers with `alphas` for some, if one may be drawn. */
    std::optional<StillKey> stillKeyFor(const QHash<quint64, double> &alphas, QList<QList<QImage>> *tiles) const;
    void positionAnnotations();

    // Annotations
    void adoptView(GeoMapAnnotationView *view);
    void rebuildModelAnnotations();
    void clearModelAnnotations();

    // Gestures
    void pressAt(const QPointF &point);
    void moveTo(const QPointF &point, ulong timestamp);
    void releaseAt(const QPointF &point, ulong timestamp);
    void cancelGesture();

    GeoMapDelegate *m_delegate = nullptr;
    GeoMapDelegate m_defaultDelegate;
    MapClockPtr m_clock;

    // Camera state: centre (wrapped), zoom 0 … 20, heading 0 … 360.
    QGeoCoordinate m_center{0.0, 0.0};
    double m_zoom = 2.0;
    double m_heading = 0.0;
    QMarginsF m_margins;
    std::optional<CoordinateRegion> m_pendingRegion;
    std::optional<CameraMotion> m_motion;
    bool m_motionAnimated = false;
    bool m_regionChanging = false;
    bool m_polishing = false; // within updatePolish
    QMetaObject::Connection m_frameHook;
    CoordinateRegion m_lastRegion;

    MapType m_mapType = MapType::Standard;
    ColorScheme m_colorScheme = Light;
    bool m_interactive = true;
    bool m_rotateEnabled = false;
    bool m_userGestureActive = false;

    // Layers: the base layer first, then overlays in drawing order.
    std::optional<BaseMapSource> m_baseSource;
    std::unique_ptr<Layer> m_base;
    std::unique_ptr<Layer> m_previousBase; // stands in while a new style loads
    std::vector<std::unique_ptr<Layer>> m_layers;
    quint64 m_nextSerial = 1;

    std::shared_ptr<TileInbox> m_inbox;
    std::shared_ptr<GeoMapTileLoader> m_loader;
    struct TileEntry
    {
        QImage image; // null: blank (error, empty or not an image)
        quint64 lastUsed = 0;
    };
    QHash<TileKey, TileEntry> m_tiles;
    // Keys stored blank, kept apart so the frame checks only them (an entry since taken out or
    // answered with data is dropped from the set when next read).
    QSet<TileKey> m_blankTiles;
    // Tiles taken out of the store since the last sync: only their textures are looked at there
    // (all of them after too many, or after the list overflowed).
    QList<TileKey> m_tilesDropped;
    bool m_tilesDroppedOverflow = false;
    void noteTileDropped(const TileKey &key);
    // A layer's wanted tiles changed (a fresh plan with other tiles, a layer gone) since the
    // last withdrawal pass, which finds nothing to do otherwise.
    bool m_wantedChanged = true;
    // How many layers pin each tile, and the stored tiles no layer pins: the eviction candidates.
    QHash<TileKey, int> m_pins;
    QSet<TileKey> m_unpinned;
    struct InFlight
    {
        quint64 id = 0;
        bool withdrawn = false; // no longer wanted; the overlay was told
    };
    QHash<TileKey, InFlight> m_inFlight;
    qint64 m_withdrawnCount = 0;
    quint64 m_frameCounter = 0;
    qint64 m_requestCount = 0;
    bool m_shapesDirty = true;
    std::vector<std::unique_ptr<ShapeRun>> m_shapeRuns;
    std::optional<WebMercator::MapViewport> m_shapeReference; // the view the shape images were drawn for
    QRectF m_shapeCovered;                                     // the padded area they cover in it
    static constexpr double kShapeReuseZoom = 0.35;
    static constexpr double kShapePadding = 0.25;
    static constexpr double kCompositePadding = 0.25;       // of the view's size, on each side
    static constexpr qint64 kCompositeMaxPixels = 8 << 20;  // larger views draw their layers
    static constexpr double kCompositeShapeResolution = 0.7; // image pixels per device pixel, at least
    static constexpr double kCompositeTrailing = 0.2;        // of the margin, kept behind a view it follows
    quint64 m_shapeGeneration = 0; // counts changes of the shapes' styles
    QTimer m_shapeRestTimer;
    std::unique_ptr<TilePrescaler> m_prescaler; // tiles of layers shown soon, scaled ahead
    bool m_prescalesTiles = false;
    int m_prescaledTiles = 0;
    qint64 m_framePrescales = 0;
    QList<std::pair<MapOverlayPtr, double>> m_pictureAhead; // the alphas of the next state
    std::optional<StillKey> m_stillPresent; // the picture of the present state, where one may be drawn
    std::optional<StillKey> m_stillAhead;   // the picture of the next state, composed ahead
    StillKey m_stillShown;                  // the picture the last frame drew (or none)
    bool m_drewPicture = false;
    std::unique_ptr<Composite> m_composite; // the bottom tile layers in one image while moving
    QImage m_compositeSpare; // the image painted before, reused once no texture holds it
    std::vector<std::shared_ptr<QImage>> m_compositeBlocks; // memory the composite's images are made in
    static constexpr size_t kCompositeBlocks = 4; // the image, the one shown before, their shapes
    static constexpr int kCompositeBlockWidth = 4096;
    QTimer m_compositeRelease; // lets the blocks go once the camera has rested a while
    static constexpr int kCompositeKeptMs = 3000;
    qint64 m_compositePaints = 0;
    qint64 m_compositeShifts = 0;
    qint64 m_compositePatches = 0;
    quint64 m_tilesStored = 0; // tiles stored since the map was made

    // Annotations
    struct AnnotationEntry
    {
        MapAnnotationPtr annotation;
        QPointer<GeoMapAnnotationView> view;
    };
    std::vector<AnnotationEntry> m_annotations;
    QList<QPointer<GeoMapAnnotationView>> m_modelViews;
    QVariant m_annotationModel;
    QPointer<QAbstractItemModel> m_itemModel;
    QPointer<QQmlComponent> m_annotationDelegate;
    QMetaObject::Connection m_modelConnections[6];
    bool childMouseEventFilter(QQuickItem *item, QEvent *event) override;
    double m_spinEpoch = 0.0;
    bool m_spinning = false;

    // Gestures
    struct Gesture
    {
        bool pressed = false;
        bool dragging = false;
        bool pinching = false;
        QPointF pressPoint;
        QPointF grabUnit;      // unit point under the finger
        QPointF lastPoint;
        ulong lastTimestamp = 0;
        QPointF velocity;      // points per second
        double pinchStartDistance = 0.0;
        double pinchStartZoom = 0.0;
        double pinchStartAngle = 0.0;
        double pinchStartHeading = 0.0;
        QPointF pinchUnit;
    } m_gesture;
    struct Fling
    {
        QPointF velocity;
        double lastTime = 0.0;
    };
    std::optional<Fling> m_fling;
};
