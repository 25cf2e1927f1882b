/*
 * A plain value of four edge distances, zero by default, that C++ and QML pass around by copy.
 */
#pragma once

#include <QMetaType>
#include <QObject>
#include <QtQml/qqmlregistration.h>

/** Insets of the four edges of an area, in points. */
struct EdgeInsets
{
    /* Q_GADGET leaves the access at private, so the "public:" before the fields is needed. */
    Q_GADGET
    QML_VALUE_TYPE(edgeInsets)
    Q_PROPERTY(qreal top MEMBER top FINAL)
    Q_PROPERTY(qreal leading MEMBER leading FINAL)
    Q_PROPERTY(qreal bottom MEMBER bottom FINAL)
    Q_PROPERTY(qreal trailing MEMBER trailing FINAL)

public:
    qreal top = 0;
    qreal leading = 0;
    qreal bottom = 0;
    qreal trailing = 0;

    friend bool operator==(const EdgeInsets &, const EdgeInsets &) = default;
};

Q_DECLARE_METATYPE(EdgeInsets)
