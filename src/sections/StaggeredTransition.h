#pragma once

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

/**
 * The transition of one item of a list whose items appear one after another: each grows from
 * `scale` and fades in after index × 50 ms; on leaving, in reverse order after
 * (count − index − 1) × 50 ms, or at once when the list collapses. A delay never goes below 0
 * (an index past the count would give a negative one).
 */
struct StaggeredTransition
{
    double appearDelay = 0;                 ///< seconds
    std::optional<double> disappearDelay;   ///< seconds; none: the item leaves at once
    double scale = 1;
};

StaggeredTransition staggeredTransition(int index, int count, bool collapsing, double scale);

/** QML's face: `SectionHelpers.staggeredTransition(i, n, false, 0.9)` gives delays in ms. */
class SectionHelpers : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    /** {appearDelay, disappearDelay (−1: at once), scale}, delays in milliseconds. */
    Q_INVOKABLE QVariantMap staggeredTransition(int index, int count, bool collapsing, double scale) const;
    /** The gauge's value: "%.0f" (halves to even: 42.5 → "42", 43.5 → "44"); "---" when not finite. */
    Q_INVOKABLE QString gaugeValue(double value) const;
};
