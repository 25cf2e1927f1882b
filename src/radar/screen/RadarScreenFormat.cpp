/*
 * Adapts calls from QML to the plain placement and wording functions. Numbers that arrive as NaN
 * become absent values, and the placed labels go back as maps whose keys QML can read. Nothing is
 * kept between calls.
 */
#include "RadarScreenFormat.h"

#include "RadarLegendPlacement.h"
#include "RadarStormTexts.h"

#include <QFontMetricsF>
#include <QVariantMap>

#include <cmath>

namespace {

// NaN is the only sign for absent, so zero stays a real reading: 0 gives an optional holding 0,
// NaN gives an empty one.
std::optional<double> present(double v)
{
    return std::isnan(v) ? std::nullopt : std::optional<double>(v);
}

} // namespace

RadarScreenFormat::RadarScreenFormat(QObject *parent)
    : QObject(parent)
{
}

QVariantList RadarScreenFormat::legendLabels(const QStringList &values, const QList<double> &labelPositions,
                                             double width, const QFont &font) const
{
    const QFontMetricsF metrics(font);
    // The measuring callback refers to the local metrics, so it may only be used while this call
    // runs.
    const auto labels = RadarLegendPlacement::place(values, labelPositions, width,
                                                    [&metrics](const QString &text) { return metrics.horizontalAdvance(text); });
    QVariantList result;
    result.reserve(labels.size());
    for (const LegendLabel &label : labels) {
        result.append(QVariantMap{
            {QStringLiteral("index"), label.index},
            {QStringLiteral("text"), label.text},
            {QStringLiteral("center"), label.center},
            {QStringLiteral("width"), label.width},
        });
    }
    return result;
}

QList<double> RadarScreenFormat::gradientStops(int colorCount, const QList<double> &colorPositions) const
{
    return RadarLegendPlacement::gradientStops(colorCount, colorPositions);
}

QString RadarScreenFormat::windText(double windKmh, double windKt, const QString &speedUnit) const
{
    return RadarStormTexts::windText(present(windKmh), present(windKt), speedUnit);
}

QString RadarScreenFormat::pressureText(double hPa, const QString &pressureUnit) const
{
    // Goes on without present(): a NaN pressure is passed as it is, unlike the wind and movement
    // values.
    return RadarStormTexts::pressureText(hPa, pressureUnit);
}

QString RadarScreenFormat::movementText(double moveSpeedKt, double moveDirDeg, const QString &speedUnit) const
{
    return RadarStormTexts::movementText(present(moveSpeedKt), present(moveDirDeg), speedUnit);
}
