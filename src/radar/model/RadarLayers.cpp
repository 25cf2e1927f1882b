/*
 * Maps radar layers to their texts, translation keys, endpoints and legend names. One constant
 * table feeds the lookups: by layer it is read by position, by text it is scanned. The catalogue
 * and the endpoint table are derived from it on first use and then shared for the life of the
 * process. Legend names reuse the endpoints, apart from two layers named directly.
 */
#include "RadarLayers.h"

#include <QCoreApplication>
#include <QMetaEnum>

#include <array>

using namespace Qt::StringLiterals;

namespace {

struct LayerRow
{
    RadarLayersIdentifiers id;
    const char *text;
    const char *key;
    const char *endpoint; ///< null for the layers with sources of their own
};

// Rows must stand in the order of the enum's numeric values, because row() uses the value as the
// position. A new layer also needs the array size raised.
constexpr std::array<LayerRow, 16> kLayers{{
    {RadarLayersIdentifiers::nowcast, "nowcast", "radar_layer_nowcast", nullptr},
    {RadarLayersIdentifiers::satellite, "satellite", "radar_layer_map_satellite", nullptr},
    {RadarLayersIdentifiers::clouds, "clouds", "radar_layer_clouds", "cloudcover"},
    {RadarLayersIdentifiers::pressure, "pressure", "radar_layer_pressure", "pressure"},
    {RadarLayersIdentifiers::temperature, "temperature", "radar_layer_temperature", "2mtemperature"},
    {RadarLayersIdentifiers::wind, "wind", "radar_layer_wind", "wind"},
    {RadarLayersIdentifiers::precipitation, "precipitation", "radar_layer_precipitation", "preciprate"},
    {RadarLayersIdentifiers::humidity, "humidity", "radar_layer_humidity", "humidity"},
    {RadarLayersIdentifiers::uvIndex, "uvIndex", "radar_layer_uvindex", "uvindex"},
    {RadarLayersIdentifiers::aqi, "aqi", "radar_layer_aqi", "aqi"},
    {RadarLayersIdentifiers::pm25, "pm25", "radar_layer_pm25", "pm25"},
    {RadarLayersIdentifiers::pm10, "pm10", "radar_layer_pm10", "pm10"},
    {RadarLayersIdentifiers::o3, "o3", "radar_layer_o3", "o3"},
    {RadarLayersIdentifiers::co, "co", "radar_layer_co", "co"},
    {RadarLayersIdentifiers::no2, "no2", "radar_layer_no2", "no2"},
    {RadarLayersIdentifiers::so2, "so2", "radar_layer_so2", "so2"},
}};

// The unsigned cast turns a negative value into a huge one, so a single comparison catches both
// ends; a value outside the table gets the nowcast row.
const LayerRow &row(RadarLayersIdentifiers layer)
{
    const auto index = std::size_t(layer);
    return index < kLayers.size() ? kLayers[index] : kLayers[0];
}

} // namespace

QString radarLayerText(RadarLayersIdentifiers layer)
{
    return QString::fromLatin1(row(layer).text);
}

// The match is exact and case-sensitive: "uvIndex" finds its layer, while the endpoint spelling
// "uvindex" gives none.
std::optional<RadarLayersIdentifiers> radarLayerFromText(QStringView text)
{
    for (const LayerRow &entry : kLayers) {
        if (text == QLatin1StringView(entry.text))
            return entry.id;
    }
    return std::nullopt;
}

namespace RadarLayers {

QString textKey(RadarLayersIdentifiers layer)
{
    return QString::fromLatin1(row(layer).key);
}

const QList<RadarLayerSource> &all()
{
    // Built once, on the first call. The titles are translated at that moment and kept, so the
    // translators have to be installed before then; without a translation qtTrId gives the key
    // itself.
    static const QList<RadarLayerSource> catalogue = [] {
        QList<RadarLayerSource> entries;
        entries.reserve(qsizetype(kLayers.size()));
        for (const LayerRow &entry : kLayers)
            entries.append({entry.id, qtTrId(entry.key), QString::fromLatin1(entry.key)});
        return entries;
    }();
    return catalogue;
}

} // namespace RadarLayers

const QHash<RadarLayersIdentifiers, QString> &radarLayerEndpoints()
{
    static const QHash<RadarLayersIdentifiers, QString> endpoints = [] {
        QHash<RadarLayersIdentifiers, QString> table;
        for (const LayerRow &entry : kLayers) {
            // Layers with a null endpoint, nowcast and satellite, are left out, so a lookup for
            // them finds nothing rather than an empty entry.
            if (entry.endpoint)
                table.insert(entry.id, QString::fromLatin1(entry.endpoint));
        }
        return table;
    }();
    return endpoints;
}

// Nowcast and satellite have no endpoint and need fixed names. The others use theirs, so clouds
// gives "cloudcover"; a layer outside the table gives an empty text.
QString radarLegendName(RadarLayersIdentifiers layer)
{
    if (layer == RadarLayersIdentifiers::nowcast)
        return u"radar"_s;
    if (layer == RadarLayersIdentifiers::satellite)
        return u"satellite"_s;
    return radarLayerEndpoints().value(layer);
}
