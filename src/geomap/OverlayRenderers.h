#pragma once

#include "MapShapes.h"
#include "TileOverlay.h"

#include <QColor>
#include <QList>
#include <QObject>

#include <memory>

/**
 * Draws one overlay on the map. The map asks its delegate for a renderer when an overlay is
 * added. `alpha` (0 … 1) may change on the GUI thread at any time; the map shows it in the next
 * frame without reloading anything. An overlay at alpha 0 is not drawn, yet its tiles still load.
 */
class OverlayRenderer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double alpha READ alpha WRITE setAlpha NOTIFY alphaChanged FINAL)

public:
    explicit OverlayRenderer(MapOverlayPtr overlay, QObject *parent = nullptr);

    const MapOverlayPtr &overlay() const { return m_overlay; }

    double alpha() const { return m_alpha; }
    /** Clamped into 0 … 1; NaN reads as 0. */
    void setAlpha(double alpha);

Q_SIGNALS:
    void alphaChanged();
    /** Stroke, fill or another drawing setting changed. */
    void styleChanged();

private:
    MapOverlayPtr m_overlay;
    double m_alpha = 1.0;
};

/** The renderer of a tile overlay: tiles drawn at the renderer's alpha. */
class TileOverlayRenderer : public OverlayRenderer
{
    Q_OBJECT

public:
    explicit TileOverlayRenderer(TileOverlayPtr overlay, QObject *parent = nullptr);

    TileOverlayPtr tileOverlay() const { return std::static_pointer_cast<TileOverlay>(overlay()); }
};

/** How a line or an outline is stroked and an area filled. */
struct MapShapeStyle
{
    QColor strokeColor = QColor(0, 0, 0, 0);
    QColor fillColor = QColor(0, 0, 0, 0);
    double lineWidth = 1.0; ///< points
    Qt::PenCapStyle lineCap = Qt::RoundCap;
    Qt::PenJoinStyle lineJoin = Qt::RoundJoin;
    QList<double> lineDashPattern; ///< points: on, off, on, …; empty for a solid line

    friend bool operator==(const MapShapeStyle &, const MapShapeStyle &) = default;
};

/** Common part of the shape renderers: one style, notified on change. */
class MapShapeRenderer : public OverlayRenderer
{
    Q_OBJECT

public:
    using OverlayRenderer::OverlayRenderer;

    const MapShapeStyle &style() const { return m_style; }
    void setStyle(const MapShapeStyle &style);

    void setStrokeColor(const QColor &color);
    void setFillColor(const QColor &color);
    void setLineWidth(double width);
    void setLineCap(Qt::PenCapStyle cap);
    void setLineJoin(Qt::PenJoinStyle join);
    void setLineDashPattern(const QList<double> &pattern);

private:
    MapShapeStyle m_style;
};

class MapPolylineRenderer : public MapShapeRenderer
{
    Q_OBJECT

public:
    explicit MapPolylineRenderer(MapPolylinePtr polyline, QObject *parent = nullptr);

    MapPolylinePtr polyline() const { return std::static_pointer_cast<MapPolyline>(overlay()); }
};

class MapPolygonRenderer : public MapShapeRenderer
{
    Q_OBJECT

public:
    explicit MapPolygonRenderer(MapPolygonPtr polygon, QObject *parent = nullptr);

    MapPolygonPtr polygon() const { return std::static_pointer_cast<MapPolygon>(overlay()); }
};

using OverlayRendererPtr = std::shared_ptr<OverlayRenderer>;
