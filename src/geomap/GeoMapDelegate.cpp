/*
 * Supplies the fallback behaviour for delegates that override only some methods: renderers are
 * picked by the overlay's runtime type, and the notices do nothing.
 */
#include "GeoMapDelegate.h"

OverlayRendererPtr GeoMapDelegate::rendererForOverlay(GeoMap *, const MapOverlayPtr &overlay)
{
    if (auto tiles = std::dynamic_pointer_cast<TileOverlay>(overlay))
        return std::make_shared<TileOverlayRenderer>(tiles);
    if (auto line = std::dynamic_pointer_cast<MapPolyline>(overlay)) {
        auto renderer = std::make_shared<MapPolylineRenderer>(line);
        renderer->setStrokeColor(QColor(0, 122, 255));
        return renderer;
    }
    if (auto polygon = std::dynamic_pointer_cast<MapPolygon>(overlay)) {
        auto renderer = std::make_shared<MapPolygonRenderer>(polygon);
        // Alpha 64 of 255 makes the fill about a quarter opaque, so the map shows through.
        renderer->setFillColor(QColor(0, 122, 255, 64));
        return renderer;
    }
    // Reached by an overlay of any other type, and by a null one, since each cast then yields
    // null.
    return std::make_shared<OverlayRenderer>(overlay);
}

GeoMapAnnotationView *GeoMapDelegate::viewForAnnotation(GeoMap *, const MapAnnotationPtr &)
{
    return nullptr;
}

void GeoMapDelegate::didSelectAnnotationView(GeoMap *, GeoMapAnnotationView *) {}
void GeoMapDelegate::didDeselectAnnotationView(GeoMap *, GeoMapAnnotationView *) {}
void GeoMapDelegate::regionWillChange(GeoMap *, bool) {}
void GeoMapDelegate::visibleRegionDidChange(GeoMap *) {}
void GeoMapDelegate::regionDidChange(GeoMap *, bool) {}
void GeoMapDelegate::didTapMap(GeoMap *, const QPointF &) {}
