/*
 * Pins the fixed facts of the radar layer catalogue: its order, its text names, its image keys and
 * the names used to ask a server for tiles and legends. The catalogue list, the text parser and
 * the endpoint map are separate lookups joined by the layer id, so the tests cross-check them
 * against one another. A second small enum has its numbers pinned at the end.
 */
#include "RadarLayers.h"
#include "RadarSettingsIdentifier.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace Qt::StringLiterals;

TEST(RadarLayers, TextFormIsTheCaseNameAndParsesExactly)
{
    const QList<RadarLayerSource> &all = RadarLayers::all();
    ASSERT_EQ(all.size(), 16);
    for (int i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(i);
        // The enum number doubles as the list index, so inserting or moving a layer in one place
        // without the other fails here.
        EXPECT_EQ(int(all[i].id), i);
        EXPECT_EQ(radarLayerFromText(radarLayerText(all[i].id)), all[i].id);
    }
    EXPECT_EQ(radarLayerFromText(u"uvIndex"), RadarLayersIdentifiers::uvIndex);
    // Matching is exact: wrong case, a trailing space and empty text are refused, and so are the
    // server-side names "2mtemperature" and "radar".
    for (const QString &text : {u"uvindex"_s, u"Nowcast"_s, u"nowcast "_s, u""_s, u"2mtemperature"_s,
                                u"radar"_s}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_FALSE(radarLayerFromText(text).has_value());
    }
}

TEST(RadarLayers, CatalogueKeysAreTitleAndImage)
{
    const QList<RadarLayerSource> &all = RadarLayers::all();
    EXPECT_EQ(all[0].imageName, u"radar_layer_nowcast"_s);
    EXPECT_EQ(all[1].imageName, u"radar_layer_map_satellite"_s);
    EXPECT_EQ(all[8].imageName, u"radar_layer_uvindex"_s);
    EXPECT_EQ(all[15].imageName, u"radar_layer_so2"_s);
    QSet<QString> keys;
    for (const RadarLayerSource &entry : all) {
        keys.insert(entry.imageName);
        EXPECT_EQ(entry.imageName, RadarLayers::textKey(entry.id));
        EXPECT_FALSE(entry.layerName.isEmpty());
    }
    // A set drops duplicates, so 16 entries prove that no two layers share an image key.
    EXPECT_EQ(keys.size(), 16);
    EXPECT_EQ(all[3], all[3]);
    EXPECT_NE(all[3], all[4]);
}

TEST(RadarLayers, EndpointsAndLegendNames)
{
    const auto &endpoints = radarLayerEndpoints();
    // The 16 layers less nowcast and satellite leave 14 with an endpoint.
    EXPECT_EQ(endpoints.size(), 14);
    EXPECT_FALSE(endpoints.contains(RadarLayersIdentifiers::nowcast));
    EXPECT_FALSE(endpoints.contains(RadarLayersIdentifiers::satellite));
    const struct
    {
        RadarLayersIdentifiers layer;
        const char *endpoint;
    } rows[] = {
        {RadarLayersIdentifiers::clouds, "cloudcover"},    {RadarLayersIdentifiers::pressure, "pressure"},
        {RadarLayersIdentifiers::temperature, "2mtemperature"}, {RadarLayersIdentifiers::wind, "wind"},
        {RadarLayersIdentifiers::precipitation, "preciprate"}, {RadarLayersIdentifiers::humidity, "humidity"},
        {RadarLayersIdentifiers::uvIndex, "uvindex"},      {RadarLayersIdentifiers::aqi, "aqi"},
        {RadarLayersIdentifiers::pm25, "pm25"},            {RadarLayersIdentifiers::pm10, "pm10"},
        {RadarLayersIdentifiers::o3, "o3"},                {RadarLayersIdentifiers::co, "co"},
        {RadarLayersIdentifiers::no2, "no2"},              {RadarLayersIdentifiers::so2, "so2"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.endpoint);
        EXPECT_EQ(endpoints.value(row.layer), QString::fromLatin1(row.endpoint));
        EXPECT_EQ(radarLegendName(row.layer), QString::fromLatin1(row.endpoint));
    }
    // Nowcast has a legend name although it has no endpoint, so the legend name cannot be read
    // from the endpoint map alone.
    EXPECT_EQ(radarLegendName(RadarLayersIdentifiers::nowcast), u"radar"_s);
}

TEST(RadarSettingsIdentifier, CasesInOrder)
{
    EXPECT_EQ(int(RadarSettingsIdentifier::layers), 0);
    EXPECT_EQ(int(RadarSettingsIdentifier::cyclones), 3);
    EXPECT_EQ(int(RadarSettingsIdentifier::none), 4);
}
