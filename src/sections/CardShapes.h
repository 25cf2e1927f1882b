#pragma once

#include <QObject>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QtQml/qqmlregistration.h>

/**
 * Outlines of the cards as paths both QPainter and Qt Quick Shapes draw (on the software backend
 * too): rounded rectangles with continuous corners, where the curve starts earlier than a circular
 * arc and eases into the straight edge, and the ring that carries a card's fading border.
 */
namespace CardShapes {

/** A rectangle with continuous corners of radius @p radius (limited to half the shorter side). */
QPainterPath continuousRect(const QRectF &rect, double radius);
/** The band @p width wide just inside the outline of continuousRect. */
QPainterPath continuousRing(const QRectF &rect, double radius, double width);

} // namespace CardShapes

/** QML's face of CardShapes: SVG path data for PathSvg. */
class CardShapesQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(CardShapes)
    QML_SINGLETON

public:
    using QObject::QObject;

    /** The outline of a @p width × @p height card, inset by @p inset on every side. */
    Q_INVOKABLE QString continuousRect(double width, double height, double radius, double inset) const;
    Q_INVOKABLE QString continuousRing(double width, double height, double radius, double ringWidth) const;
};
