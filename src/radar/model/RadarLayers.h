#pragma once

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringView>

#include <optional>

/**
 * The sixteen radar layers. The order is the catalogue's order; the text form (the case name) is
 * what "radar_selectedRadarLayer" stores and what identifies the screen's load task.
 */
namespace RadarLayerIds {
Q_NAMESPACE

enum class RadarLayersIdentifiers {
    nowcast,
    satellite,
    clouds,
    pressure,
    temperature,
    wind,
    precipitation,
    humidity,
    uvIndex,
    aqi,
    pm25,
    pm10,
    o3,
    co,
    no2,
    so2,
};
Q_ENUM_NS(RadarLayersIdentifiers)

inline size_t qHash(RadarLayersIdentifiers layer, size_t seed = 0)
{
    return ::qHash(int(layer), seed);
}

} // namespace RadarLayerIds

using RadarLayersIdentifiers = RadarLayerIds::RadarLayersIdentifiers;

/** The case name, e.g. "uvIndex". */
QString radarLayerText(RadarLayersIdentifiers layer);
/** The layer whose case name is exactly `text` (case-sensitive); none for any other text. */
std::optional<RadarLayersIdentifiers> radarLayerFromText(QStringView text);

/** One entry of the layer catalogue; its text key is both the title key and the image name. */
struct RadarLayerSource
{
    Q_GADGET
    Q_PROPERTY(RadarLayerIds::RadarLayersIdentifiers id MEMBER id FINAL)
    Q_PROPERTY(QString layerName MEMBER layerName FINAL)
    Q_PROPERTY(QString imageName MEMBER imageName FINAL)

public:
    RadarLayersIdentifiers id = RadarLayersIdentifiers::nowcast;
    QString layerName; ///< localized title
    QString imageName; ///< the text key, e.g. "radar_layer_map_satellite"

    friend bool operator==(const RadarLayerSource &, const RadarLayerSource &) = default;
};

namespace RadarLayers {

/** The text key of a layer's title and image ("radar_layer_nowcast", …). */
QString textKey(RadarLayersIdentifiers layer);

/**
 * Every layer in catalogue order, titles looked up in the string table when first asked for.
 * Made once and kept for the life of the process; safe from any thread.
 */
const QList<RadarLayerSource> &all();

} // namespace RadarLayers

/**
 * The endpoint name of every map-tile layer on the tile host (fourteen rows; `nowcast` and
 * `satellite` have sources of their own). It is also the last segment of the layer's legend.
 */
const QHash<RadarLayersIdentifiers, QString> &radarLayerEndpoints();

/**
 * Name the layer's legend is asked for under: "radar" for `nowcast`, the endpoint name for the
 * map-tile layers. `satellite` gives "satellite", but the satellite layer never requests a legend.
 */
QString radarLegendName(RadarLayersIdentifiers layer);

Q_DECLARE_METATYPE(RadarLayerSource)
