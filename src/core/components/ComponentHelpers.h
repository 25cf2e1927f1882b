#pragma once

#include <QObject>
#include <QSizeF>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "components/EdgeInsets.h"

/**
 * What the shared QML components need from C++: the shapes' geometry, the rotated wrapper's
 * frame, list chunking and edge insets. QML reaches it as the singleton `ComponentHelpers`.
 */
class ComponentHelpers : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    /** The bundled lost-connection clip ("Raw/connection_lost.mp4"); empty when it is missing. */
    Q_PROPERTY(QUrl defaultErrorUrl READ defaultErrorUrl CONSTANT FINAL)

public:
    /** Rectangle corners for RoundCorner.maskedCorners; combine with "|". */
    enum Corner { TopLeft = 0x1, TopRight = 0x2, BottomLeft = 0x4, BottomRight = 0x8, AllCorners = 0xF };
    Q_ENUM(Corner)

    using QObject::QObject;

    static QUrl defaultErrorUrl();

    /** SVG path data of a width × height rectangle with the @p corners rounded by @p radius. */
    Q_INVOKABLE QString roundCornerPath(qreal width, qreal height, qreal radius, int corners) const;
    /** The three points of the upward chevron in a width × height frame. */
    Q_INVOKABLE QVariantList arrowPoints(qreal width, qreal height) const;
    /** The frame content of @p size takes when turned by @p degrees. */
    Q_INVOKABLE QSizeF rotatedSize(const QSizeF &size, qreal degrees) const;
    /** @p list in consecutive pieces of @p size (the last may be shorter). */
    Q_INVOKABLE QVariantList chunked(const QVariantList &list, int size) const;
    /** Edge insets for SafeAreaInsets.value. */
    Q_INVOKABLE EdgeInsets edgeInsets(qreal top, qreal leading, qreal bottom, qreal trailing) const;
};
