#pragma once

#include <QFlags>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

/**
 * Geometry of the shared shapes and wrappers, kept apart from the QML items that draw them so the
 * numbers can be checked without a scene.
 */
namespace ShapeGeometry {

/** The corners of a rectangle; the values match ComponentHelpers' QML enumeration. */
enum class RectCorner { TopLeft = 0x1, TopRight = 0x2, BottomLeft = 0x4, BottomRight = 0x8, AllCorners = 0xF };
Q_DECLARE_FLAGS(RectCorners, RectCorner)

/**
 * A rectangle with only @p corners rounded, each with radius @p radius. As with the platform's
 * rounded-rectangle path, the radius is limited to half the shorter side.
 */
QPainterPath roundCornerPath(const QRectF &rect, qreal radius, RectCorners corners);

/** @p path as SVG path data, for a QML PathSvg. */
QString toSvgPathData(const QPainterPath &path);

/**
 * The upward chevron in @p rect: from the left edge's middle to the top edge's middle to the right
 * edge's middle. Open; users stroke it.
 */
QList<QPointF> arrowPoints(const QRectF &rect);

/**
 * The room content of @p size takes when turned by @p degrees about its centre: the width and
 * height of the smallest integral rectangle holding the turned rectangle.
 */
QSizeF rotatedFrameSize(const QSizeF &size, qreal degrees);

} // namespace ShapeGeometry

Q_DECLARE_OPERATORS_FOR_FLAGS(ShapeGeometry::RectCorners)
