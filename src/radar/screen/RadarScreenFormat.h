#pragma once

#include <QFont>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

/**
 * What the radar screen's QML asks of C++ to lay out and word its controls: legend label places
 * measured in the label font, and the storm panels' speed, pressure and movement texts. One shared
 * instance, no state.
 */
class RadarScreenFormat : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit RadarScreenFormat(QObject *parent = nullptr);

    /**
     * Legend labels for a gradient @p width wide: a list of {index, text, center, width} in the
     * order they stand, measured in @p font.
     */
    Q_INVOKABLE QVariantList legendLabels(const QStringList &values, const QList<double> &labelPositions,
                                          double width, const QFont &font) const;
    /** Gradient stop locations for @p colorCount colours. */
    Q_INVOKABLE QList<double> gradientStops(int colorCount, const QList<double> &colorPositions) const;

    /** Storm wind: km/h when given (not NaN), else knots × 1.852, else "–". */
    Q_INVOKABLE QString windText(double windKmh, double windKt, const QString &speedUnit) const;
    /** A pressure in hPa in the user's unit, or "–" for a negative or missing (NaN) value. */
    Q_INVOKABLE QString pressureText(double hPa, const QString &pressureUnit) const;
    /** The movement line of a storm point; NaN stands for an absent speed or heading. */
    Q_INVOKABLE QString movementText(double moveSpeedKt, double moveDirDeg, const QString &speedUnit) const;
};
