#pragma once

#include "CoordinateRegion.h"
#include "GeoMap.h"
#include "GeoMapDelegate.h"
#include "RadarStormLayer.h"
#include "RadarViewModel.h"

#include <QColor>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>

class RadarMapView;

/**
 * The radar map's delegate: frame overlays take the view model's renderers, a tap on the bare map
 * closes the open panel and the storm selection, and a user gesture ends storm playback and lets
 * the camera go where the user put it.
 */
class RadarMapCoordinator : public GeoMapDelegate
{
public:
    explicit RadarMapCoordinator(RadarMapView *view) : m_view(view) {}

    OverlayRendererPtr rendererForOverlay(GeoMap *map, const MapOverlayPtr &overlay) override;
    GeoMapAnnotationView *viewForAnnotation(GeoMap *map, const MapAnnotationPtr &annotation) override;
    void didSelectAnnotationView(GeoMap *map, GeoMapAnnotationView *view) override;
    void regionWillChange(GeoMap *map, bool animated) override;
    void didTapMap(GeoMap *map, const QPointF &point) override;

private:
    RadarMapView *m_view;
};

/**
 * The map of the radar screen: the frames of the view model's layer over the base map in the
 * chosen appearance, the place marker, and a camera that keeps its target in the middle of the
 * view while the bottom controls change the layout margins, until the user moves the map.
 *
 * The set of frame overlays on the map follows the view model's overlays (by identity); which
 * frame shows is the renderers' alpha, which the view model sets. While the camera moves, only
 * the shown frame and, playing, the next `kFramesLoadedAhead` load tiles; the rest load at rest.
 */
class RadarMapView : public GeoMap
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(RadarViewModel *viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged FINAL)
    /** Asked for at the start and again whenever `cameraRequest` changes. */
    Q_PROPERTY(CoordinateRegion requestedRegion READ requestedRegion WRITE setRequestedRegion NOTIFY requestedRegionChanged FINAL)
    Q_PROPERTY(int cameraRequest READ cameraRequest WRITE setCameraRequest NOTIFY cameraRequestChanged FINAL)
    Q_PROPERTY(double placeLatitude READ placeLatitude WRITE setPlaceLatitude NOTIFY placeChanged FINAL)
    Q_PROPERTY(double placeLongitude READ placeLongitude WRITE setPlaceLongitude NOTIFY placeChanged FINAL)
    Q_PROPERTY(QColor accentColor READ accentColor WRITE setAccentColor NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor markerOutlineColor READ markerOutlineColor WRITE setMarkerOutlineColor NOTIFY colorsChanged FINAL)
    Q_PROPERTY(bool isDarkTheme READ isDarkTheme WRITE setIsDarkTheme NOTIFY isDarkThemeChanged FINAL)
    /** Height under the bottom controls; the map's bottom layout margin. */
    Q_PROPERTY(double bottomInset READ bottomInset WRITE setBottomInset NOTIFY bottomInsetChanged FINAL)
    /** Frame overlays on the map now (tests and benchmarks). */
    Q_PROPERTY(int frameOverlayCount READ frameOverlayCount NOTIFY frameOverlaysChanged FINAL)
    /** The screen's minute counter: the storm positions move on with it. */
    Q_PROPERTY(int liveMinute READ liveMinute WRITE setLiveMinute NOTIFY liveMinuteChanged FINAL)
    /** Builds of the storm layer so far (tests and benchmarks). */
    Q_PROPERTY(int stormBuildCount READ stormBuildCount NOTIFY stormLayerBuilt FINAL)

public:
    /** The frames after the shown one that playback waits to have loaded. */
    static constexpr int kFramesLoadedAhead = 5;

    explicit RadarMapView(QQuickItem *parent = nullptr);
    ~RadarMapView() override;

    RadarViewModel *viewModel() const { return m_viewModel; }
    void setViewModel(RadarViewModel *model);
    CoordinateRegion requestedRegion() const { return m_requestedRegion; }
    void setRequestedRegion(const CoordinateRegion &region);
    int cameraRequest() const { return m_cameraRequest; }
    void setCameraRequest(int request);
    double placeLatitude() const { return m_place.latitude(); }
    void setPlaceLatitude(double latitude);
    double placeLongitude() const { return m_place.longitude(); }
    void setPlaceLongitude(double longitude);
    QColor accentColor() const { return m_accent; }
    void setAccentColor(const QColor &color);
    QColor markerOutlineColor() const { return m_outline; }
    void setMarkerOutlineColor(const QColor &color);
    bool isDarkTheme() const { return m_isDarkTheme; }
    void setIsDarkTheme(bool dark);
    double bottomInset() const { return m_bottomInset; }
    void setBottomInset(double inset);
    int frameOverlayCount() const;
    int liveMinute() const { return m_liveMinute; }
    void setLiveMinute(int minute);
    int stormBuildCount() const { return m_storms.buildCount(); }
    const RadarStormLayer &stormLayer() const { return m_storms; }

    /** The 34 × 42 pin of the place, in the accent colour with the outline colour's rim and dot. */
    static QImage placeMarkerImage(const QColor &accent, const QColor &outline, qreal devicePixelRatio = 1);

    /** Brings map type, scheme and frame overlays in line with the view model. */
    void syncWithModel();

signals:
    void viewModelChanged();
    void requestedRegionChanged();
    void cameraRequestChanged();
    void placeChanged();
    void colorsChanged();
    void isDarkThemeChanged();
    void bottomInsetChanged();
    void frameOverlaysChanged();
    void liveMinuteChanged();
    void stormLayerBuilt();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    friend class RadarMapCoordinator;
    void applyAppearance();
    void syncFrameOverlays();
    void updateTileWaits();
    void updatePlaceMarker();
    void applyPendingRegion();
    void holdTarget();
    void restoreHeldTarget();
    void userMovedMap();
    void syncStorms();
    void syncStormCamera();
    void syncLiveStorm();

    std::unique_ptr<RadarMapCoordinator> m_coordinator;
    QPointer<RadarViewModel> m_viewModel;
    QMetaObject::Connection m_overlaysConnection;
    QList<QMetaObject::Connection> m_waitConnections;
    QMetaObject::Connection m_appearanceConnection;
    QList<QMetaObject::Connection> m_stormConnections;
    RadarStormLayer m_storms{this};
    int m_liveMinute = 0;
    CoordinateRegion m_requestedRegion;
    int m_cameraRequest = 0;
    int m_appliedCameraRequest = 0;
    bool m_regionPending = true;
    QGeoCoordinate m_place{0, 0};
    QColor m_accent = QColor(0x3d, 0x7e, 0xff);
    QColor m_outline = Qt::white;
    bool m_isDarkTheme = false;
    double m_bottomInset = 0;
    MapAnnotationPtr m_placeAnnotation;
    std::optional<QGeoCoordinate> m_heldTarget;
    bool m_applyingCamera = false;
};
