#pragma once

#include "MapAnnotation.h"
#include "OverlayRenderers.h"

class GeoMap;
class GeoMapAnnotationView;

/**
 * What a map asks of its owner: a renderer for each overlay, a view for each annotation, and the
 * notices of selection and camera changes. Every call comes on the GUI thread. The defaults give
 * plain renderers, no annotation views and do nothing on the notices.
 */
class GeoMapDelegate
{
public:
    virtual ~GeoMapDelegate() = default;

    /** Renderer of a newly added overlay; nullptr gives the plain renderer of its kind. */
    virtual OverlayRendererPtr rendererForOverlay(GeoMap *map, const MapOverlayPtr &overlay);
    /** View of a newly added annotation, parented by the map; nullptr shows nothing. */
    virtual GeoMapAnnotationView *viewForAnnotation(GeoMap *map, const MapAnnotationPtr &annotation);
    /** The user tapped an annotation view. */
    virtual void didSelectAnnotationView(GeoMap *map, GeoMapAnnotationView *view);
    virtual void didDeselectAnnotationView(GeoMap *map, GeoMapAnnotationView *view);
    /** The camera is about to move; `GeoMap::isUserGestureActive` tells whether the user moves it. */
    virtual void regionWillChange(GeoMap *map, bool animated);
    /** The camera moved (every frame of a gesture or an animation). */
    virtual void visibleRegionDidChange(GeoMap *map);
    /** A move came to rest. */
    virtual void regionDidChange(GeoMap *map, bool animated);
    /** A tap on the map beside every annotation view. */
    virtual void didTapMap(GeoMap *map, const QPointF &point);
};
