/*
 * Keeps the drawing settings of overlays and signals when they really change. Each single-property
 * setter of a shape copies the current style, alters one field and hands it to setStyle(), so
 * cleaning, comparison and the signal sit in one place.
 */
#include "OverlayRenderers.h"

#include <algorithm>
#include <cmath>

OverlayRenderer::OverlayRenderer(MapOverlayPtr overlay, QObject *parent)
    : QObject(parent), m_overlay(std::move(overlay))
{
}

void OverlayRenderer::setAlpha(double alpha)
{
    // NaN is caught first because std::clamp would pass it through, and as NaN never equals itself
    // the check below would then signal on every call. Setting 1.5 while at 1.0 signals nothing.
    const double value = std::isnan(alpha) ? 0.0 : std::clamp(alpha, 0.0, 1.0);
    if (value == m_alpha)
        return;
    m_alpha = value;
    Q_EMIT alphaChanged();
}

TileOverlayRenderer::TileOverlayRenderer(TileOverlayPtr overlay, QObject *parent)
    : OverlayRenderer(std::move(overlay), parent)
{
}

void MapShapeRenderer::setStyle(const MapShapeStyle &style)
{
    MapShapeStyle next = style;
    // Cleaned before the comparison, so a style that differs only in rejected values counts as
    // unchanged.
    if (!std::isfinite(next.lineWidth) || next.lineWidth < 0.0)
        next.lineWidth = 0.0;
    // The remaining entries close up: {4, -1, 2} becomes {4, 2}.
    next.lineDashPattern.removeIf([](double v) { return !std::isfinite(v) || v < 0.0; });
    if (next == m_style)
        return;
    m_style = next;
    Q_EMIT styleChanged();
}

void MapShapeRenderer::setStrokeColor(const QColor &color)
{
    MapShapeStyle s = m_style;
    s.strokeColor = color;
    setStyle(s);
}

void MapShapeRenderer::setFillColor(const QColor &color)
{
    MapShapeStyle s = m_style;
    s.fillColor = color;
    setStyle(s);
}

void MapShapeRenderer::setLineWidth(double width)
{
    MapShapeStyle s = m_style;
    s.lineWidth = width;
    setStyle(s);
}

void MapShapeRenderer::setLineCap(Qt::PenCapStyle cap)
{
    MapShapeStyle s = m_style;
    s.lineCap = cap;
    setStyle(s);
}

void MapShapeRenderer::setLineJoin(Qt::PenJoinStyle join)
{
    MapShapeStyle s = m_style;
    s.lineJoin = join;
    setStyle(s);
}

void MapShapeRenderer::setLineDashPattern(const QList<double> &pattern)
{
    MapShapeStyle s = m_style;
    s.lineDashPattern = pattern;
    setStyle(s);
}

MapPolylineRenderer::MapPolylineRenderer(MapPolylinePtr polyline, QObject *parent)
    : MapShapeRenderer(std::move(polyline), parent)
{
}

MapPolygonRenderer::MapPolygonRenderer(MapPolygonPtr polygon, QObject *parent)
    : MapShapeRenderer(std::move(polygon), parent)
{
}
