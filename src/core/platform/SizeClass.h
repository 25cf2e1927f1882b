#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

/**
 * The horizontal size class of a window, from its width: `compact` below 700 points (phones in
 * either orientation, narrow desktop windows), `regular` from 700 on (tablets, wide windows).
 * `none` stands for "not known yet" (a window without a width).
 */
class SizeClass : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Value { None = -1, Compact = 0, Regular = 1 };
    Q_ENUM(Value)

    /** Widths below this many points are compact. */
    static constexpr qreal compactWidthLimit = 700;

    using QObject::QObject;

    static Value classify(qreal width)
    {
        if (!(width > 0))
            return None;
        return width < compactWidthLimit ? Compact : Regular;
    }
    Q_INVOKABLE SizeClass::Value forWidth(qreal width) const { return classify(width); }
};
