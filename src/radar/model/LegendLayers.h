#pragma once

#include "RadarLayers.h"

#include <QColor>
#include <QList>
#include <QMetaType>
#include <QStringList>

/**
 * The colour legend of one layer in the user's units: the ramp's colours at their positions
 * (0 … 1) and the formatted label values at theirs.
 */
struct LegendLayers
{
    Q_GADGET
    Q_PROPERTY(RadarLayerIds::RadarLayersIdentifiers id MEMBER id FINAL)
    Q_PROPERTY(QList<QColor> colors MEMBER colors FINAL)
    Q_PROPERTY(QStringList values MEMBER values FINAL)
    Q_PROPERTY(QString unit MEMBER unit FINAL)
    Q_PROPERTY(QList<double> colorPositions MEMBER colorPositions FINAL)
    Q_PROPERTY(QList<double> labelPositions MEMBER labelPositions FINAL)

public:
    RadarLayersIdentifiers id = RadarLayersIdentifiers::nowcast;
    QList<QColor> colors;        ///< one per stop, in position order
    QStringList values;          ///< one formatted value per label, in position order
    QString unit;                ///< unit of the values after conversion, e.g. "°F", "in/h"
    QList<double> colorPositions;
    QList<double> labelPositions;

    friend bool operator==(const LegendLayers &, const LegendLayers &) = default;
};

inline size_t qHash(const LegendLayers &legend, size_t seed = 0)
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, int(legend.id));
    for (const QColor &color : legend.colors)
        seed = combine(seed, color.rgba());
    seed = combine(seed, legend.values);
    seed = combine(seed, legend.unit);
    for (double position : legend.colorPositions)
        seed = combine(seed, position);
    for (double position : legend.labelPositions)
        seed = combine(seed, position);
    return seed;
}

Q_DECLARE_METATYPE(LegendLayers)
