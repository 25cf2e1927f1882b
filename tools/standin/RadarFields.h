#pragma once

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

/**
 * The synthetic weather fields behind the stand-in's radar tiles and legends. Every value is a
 * pure function of a position (degrees) and a time (seconds since 1970), so neighbouring tiles
 * join and a frame moves smoothly to the next.
 */
namespace RadarFields {

/** One colour stop of a legend ramp. */
struct Stop
{
    double value;
    double position; ///< 0 … 1
    const char *color; ///< as served: "#RRGGBB" or "#RRGGBBAA"
};

struct Legend
{
    QString name; ///< endpoint name, or "radar"
    QString unit; ///< served unit, e.g. "mm/h"
    QList<Stop> stops;
    enum class Labels { Listed, Missing, Null } labels = Labels::Listed;
    QList<double> labelValues; ///< with Labels::Listed
};

/** The fourteen map-tile layer endpoint names, in catalogue order. */
const QList<QString> &endpointNames();
/** The legend of "radar" or an endpoint name; none for other names. */
std::optional<Legend> legend(const QString &name);
/** The legend as its JSON document. */
QJsonObject legendDocument(const Legend &legend);

/** Rain rate in mm/h at a place and time (0 where dry); cells drift east and north-east. */
double rainRate(double latitude, double longitude, qint64 seconds);
/** Infrared cloud brightness 0 … 1 (0 clear). */
double cloudiness(double latitude, double longitude, qint64 seconds);
/** The field of an endpoint, in its legend's unit. */
double field(const QString &endpoint, double latitude, double longitude, qint64 seconds);

/** The colour of `value` on a legend's ramp (linear between stops, clamped at the ends). */
QColor rampColor(const Legend &legend, double value);

enum class TileKind { Radar, Satellite, Layer };

/**
 * A 256 × 256 RGBA PNG of tile (x, y, z) at `seconds`: radar transparent where dry, satellite
 * transparent where clear, layers the field on its ramp. Cached in a bounded memory cache.
 */
QByteArray tilePng(TileKind kind, const QString &endpoint, int z, qint64 x, qint64 y, qint64 seconds);

} // namespace RadarFields
