/*
 * Checks how a served legend document becomes display data: sorted colour stops, label texts in
 * the user's unit and locale, and the unit name. Most tests hand JSON straight to the parser, with
 * units read from an in-memory preference store or left at their defaults. The last one goes
 * through the network fetch against a test server, where failure appears as an empty list and
 * success as a list of one legend.
 */
#include "RadarLegendUtility.h"
#include "RadarTestSupport.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QNetworkAccessManager>

using namespace Qt::StringLiterals;

namespace {

// Builds a two-stop legend. A null labels pointer leaves the key out altogether, while the text
// "null" writes a JSON null, and the two are separate cases for the parser. The second colour has
// no leading # on purpose, so both spellings pass through the parser.
QByteArray document(const char *unit, const char *labels)
{
    return QByteArray(R"({"unit":")") + unit
        + R"(","stops":[{"value":0,"position":0,"color":"#000000"},{"value":1,"position":1,"color":"FFFFFF"}])"
        + (labels ? QByteArray(",\"labels\":") + labels : QByteArray()) + "}";
}

} // namespace

TEST(RadarLegend, ConversionsAndFormattingByUnitAndLocale)
{
    // Expected numbers show the rounding: below 10 two significant digits are kept, from 10
    // upwards whole numbers. So 2.5 mm/h / 25.4 = 0.0984 gives 0.098, and 1000 hPa = 29.53 inHg
    // gives 30. 10.5 gives 10, not 11, and 10000 gets no group separator.
    const struct
    {
        const char *served;
        const char *key;
        const char *stored; // null: nothing stored
        double value;
        const char *locale;
        const char *text;
        const char *unit;
    } rows[] = {
        {"°C", "temperatureUnit", "us", 20, "en_US", "68", "°F"},
        {"°C", "temperatureUnit", "whatever", 20, "en_US", "68", "°F"},
        {"°C", "temperatureUnit", "ca", 20, "en_US", "20", "°C"},
        {"°C", "temperatureUnit", nullptr, 20, "en_US", "20", "°C"},
        {"°C", "temperatureUnit", nullptr, -5.5, "de_DE", "-5,5", "°C"},
        {"m/s", "speedUnit", "km/h", 10, "en_US", "36", "km/h"},
        {"m/s", "speedUnit", "B", 10, "en_US", "5", "B"},
        {"km/h", "speedUnit", "mph", 100, "en_US", "62", "mph"},
        {"km/h", "speedUnit", "kn", 10, "en_US", "5,4", "kn"},
        {"km/h", "speedUnit", "unknown", 12, "en_US", "12", "km/h"},
        {"hPa", "pressureUnit", "inHg", 1000, "en_US", "30", "inHg"},
        {"hPa", "pressureUnit", "inHg", 1, "en_US", "0.03", "inHg"},
        {"hPa", "pressureUnit", "inHg", 1, "de_DE", "0,03", "inHg"},
        {"hPa", "pressureUnit", "mmHg", 1013, "de_DE", "760", "mmHg"},
        {"hPa", "pressureUnit", nullptr, 10000, "de_DE", "10000", "hPa"},
        {"mm/h", "precipitationUnit", "in", 2.5, "en_US", "0.098", "in/h"},
        {"mm/h", "precipitationUnit", "in", 2.5, "de_DE", "0,098", "in/h"},
        {"mm", "precipitationUnit", "in", 25.4, "en_US", "1", "in"},
        {"in/h", "precipitationUnit", nullptr, 0.5, "en_US", "0.5", "mm/h"},
        {"%", "x", nullptr, 35, "en_US", "35", "%"},
        {"%", "x", nullptr, 0.25, "en_US", "0.25", "%"},
        {"%", "x", nullptr, 9.96, "en_US", "10", "%"},
        {"%", "x", nullptr, 10.5, "en_US", "10", "%"},
        {"%", "x", nullptr, 0.000123, "de_DE", "0,00012", "%"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.served) + " " + (row.stored ? row.stored : "-") + " "
                     + std::to_string(row.value) + " " + row.locale);
        // A new store for each row keeps one row's unit from leaking into the next, which matters
        // for the rows that store nothing.
        MemoryPreferences preferences;
        if (row.stored)
            preferences.set(QString::fromUtf8(row.stored), QString::fromLatin1(row.key));
        // std::to_string writes six decimals, just enough for the smallest value here, 0.000123; a
        // smaller one would lose digits before it reached the parser.
        const QByteArray body = document(row.served, (R"([{"value":)" + std::to_string(row.value) + R"(,"position":0.5}])").c_str());
        // The same layer id is passed for temperatures, speeds and percentages alike: the
        // conversion follows the served unit text, not the layer.
        const auto legend = RadarLegendUtility::legend(RadarLayersIdentifiers::pressure, body,
                                                       RadarLegendUtility::UserUnits::read(preferences),
                                                       QString::fromLatin1(row.locale));
        ASSERT_TRUE(legend.has_value());
        ASSERT_EQ(legend->values.size(), 1);
        // The decimal sign in the table is normalised to the row's locale, so the "5,4" of the
        // en_US knot row is compared as "5.4".
        EXPECT_EQ(legend->values[0], QString::fromUtf8(row.text).replace(u',', QString::fromLatin1(row.locale) == u"de_DE"_s ? u',' : u'.'));
        EXPECT_EQ(legend->unit, QString::fromUtf8(row.unit));
    }
}

TEST(RadarLegend, StopsAreSortedAndCheckedAndLabelsDefaultToStops)
{
    const RadarLegendUtility::UserUnits units;
    // The stops arrive out of order and two share position 0.5. Sorting must be stable: value 2
    // was served before value 4 and has to stay ahead of it, giving 1, 2, 4, 3.
    const QByteArray served = R"({"unit":"x","stops":[
        {"value":3,"position":1,"color":"#0000FF"},{"value":1,"position":0,"color":"#FF0000"},
        {"value":2,"position":0.5,"color":"#00FF00"},{"value":4,"position":0.5,"color":"#00FF0080"}]})";
    const auto legend = RadarLegendUtility::legend(RadarLayersIdentifiers::wind, served, units, u"en"_s);
    ASSERT_TRUE(legend);
    EXPECT_EQ(legend->id, RadarLayersIdentifiers::wind);
    EXPECT_EQ(legend->colorPositions, (QList<double>{0, 0.5, 0.5, 1}));
    EXPECT_EQ(legend->colors[0], QColor(255, 0, 0));
    EXPECT_EQ(legend->colors[1], QColor(0, 255, 0));
    // With eight digits the alpha comes last, so the trailing 80 is 128. Qt's own eight-digit form
    // puts alpha first, which is why its parser would not give this result.
    EXPECT_EQ(legend->colors[2].alpha(), 128);
    EXPECT_EQ(legend->colors[3], QColor(0, 0, 255));
    EXPECT_EQ(legend->values, (QStringList{u"1"_s, u"2"_s, u"4"_s, u"3"_s}));
    // Without labels the stops supply both the label texts and their positions.
    EXPECT_EQ(legend->labelPositions, legend->colorPositions);

    // An explicit null for labels counts as no labels, not as a malformed document.
    const auto withNull = RadarLegendUtility::legend(RadarLayersIdentifiers::wind, document("x", "null"), units, u"en"_s);
    ASSERT_TRUE(withNull);
    EXPECT_EQ(withNull->values, (QStringList{u"0"_s, u"1"_s}));

    // Positions must be JSON numbers from 0 to 1. The second stop is valid in each body, so the
    // refusal comes from the first one, and a single bad stop rejects the whole legend.
    for (const char *bad : {"1.2", "-0.1", "\"0.5\"", "null"}) {
        SCOPED_TRACE(bad);
        const QByteArray body = QByteArray(R"({"unit":"x","stops":[{"value":0,"position":)") + bad
            + R"(,"color":"#000000"},{"value":1,"position":0.5,"color":"FFFFFF"}]})";
        EXPECT_FALSE(RadarLegendUtility::legend(RadarLayersIdentifiers::wind, body, units, u"en"_s));
    }
    // In turn: not JSON, no unit, a stop without a colour, and a label without a position. Each
    // gives no legend rather than a partial one.
    for (const QByteArray &broken : {QByteArray("not json"), QByteArray(R"({"stops":[]})"),
                                     QByteArray(R"({"unit":"x","stops":[{"value":0,"position":0}]})"),
                                     QByteArray(R"({"unit":"x","stops":[],"labels":[{"value":1}]})")})
        EXPECT_FALSE(RadarLegendUtility::legend(RadarLayersIdentifiers::wind, broken, units, u"en"_s));
}

TEST(RadarLegend, ColourTexts)
{
    // The text is read as one hexadecimal number after # signs are stripped from both ends. "FFF"
    // is therefore 0x000FFF, giving red 0, green 15, blue 255, not the web shorthand for white. A
    // leading plus is accepted. Text that does not parse, including 17 digits that overflow 64
    // bits, gives fully transparent black.
    const struct
    {
        const char *text;
        QColor colour;
    } rows[] = {
        {"#FF8000", QColor(255, 128, 0)},       {"ff8000", QColor(255, 128, 0)},
        {"#FF800080", QColor(255, 128, 0, 128)}, {"##00FF00##", QColor(0, 255, 0)},
        {"+00FF00", QColor(0, 255, 0)},         {"#", QColor(0, 0, 0, 0)},
        {"", QColor(0, 0, 0, 0)},               {"#GG0000", QColor(0, 0, 0, 0)},
        {"#12 456", QColor(0, 0, 0, 0)},        {"#11112222333344445", QColor(0, 0, 0, 0)},
        {"FFF", QColor(0, 15, 255)},            {"-", QColor(0, 0, 0, 0)},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        // Comparing rgba() looks at the 8-bit channels alone; QColor's own equality would also
        // compare the colour spec.
        EXPECT_EQ(RadarLegendUtility::color(QString::fromLatin1(row.text)).rgba(), row.colour.rgba());
    }
}

TEST(RadarLegend, FetchOverTheStandin)
{
    auto server = startStandin();
    QNetworkAccessManager network;
    MemoryPreferences preferences;
    // Changes the precipitation legend below to in/h, while temperature, with nothing stored,
    // stays in °C.
    preferences.set(u"in"_s, u"precipitationUnit"_s);

    const QList<LegendLayers> radar = await(fetchRadarLegend(&network, baseOf(*server), RadarLayersIdentifiers::nowcast,
                                                             u"radar"_s, &preferences));
    ASSERT_EQ(radar.size(), 1);
    EXPECT_EQ(radar[0].unit, u"in/h"_s);
    EXPECT_EQ(radar[0].colors.first().alpha(), 128);

    const QList<LegendLayers> temperature = await(fetchRadarLegend(
        &network, baseOf(*server), RadarLayersIdentifiers::temperature, u"2mtemperature"_s, &preferences));
    ASSERT_EQ(temperature.size(), 1);
    EXPECT_EQ(temperature[0].unit, u"°C"_s);

    // Every served legend decodes, with or without its labels.
    for (const auto &[layer, name] : radarLayerEndpoints().asKeyValueRange()) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(await(fetchRadarLegend(&network, baseOf(*server), layer, name, &preferences)).size(), 1);
    }

    // Empties the request log so that the check below sees just what the satellite call sends. It
    // must send nothing: that layer has no legend.
    server->clearRequests();
    EXPECT_TRUE(await(fetchRadarLegend(&network, baseOf(*server), RadarLayersIdentifiers::satellite, u"satellite"_s,
                                       &preferences))
                    .isEmpty());
    EXPECT_TRUE(server->requests().isEmpty());

    // A server error ends in the same empty list as a layer without a legend, so a caller cannot
    // tell the two apart from the result.
    server->setOverride({u"/v1/maps/legend/radar"_s, 500, std::nullopt});
    EXPECT_TRUE(await(fetchRadarLegend(&network, baseOf(*server), RadarLayersIdentifiers::nowcast, u"radar"_s,
                                       &preferences))
                    .isEmpty());
    // A name that would step out of the legend path also gives an empty list.
    EXPECT_TRUE(await(fetchRadarLegend(&network, baseOf(*server), RadarLayersIdentifiers::nowcast, u"../radar"_s,
                                       &preferences))
                    .isEmpty());
}
