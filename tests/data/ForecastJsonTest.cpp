// Decoding and encoding of the forecast document.
#include "data/Forecast.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// Uses EXPECT because the function returns a value. When the file can't be opened, the name is
// reported and an empty array comes back.
QByteArray fixture(const char *name)
{
    QFile file(QStringLiteral(CIRRANEL_TEST_DATA_DIR "/") + QLatin1StringView(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// Records a failure if the document is refused, then returns a default Forecast so that the
// calling test can go on. A test that indexes into a list must therefore check its size first.
Forecast decodeOk(const QByteArray &json)
{
    Expected<Forecast> result = Forecast::fromJson(json);
    // The message is asked for only when there is an error, since a decoded result has none to
    // give.
    EXPECT_TRUE(result.hasValue()) << (result ? "" : qPrintable(result.error().message));
    return result ? std::move(result).value() : Forecast{};
}

// Compares field by field so that a failure names the field. A field added to Currently has to be
// added here too, or the round-trip tests won't notice when it is lost.
void expectSameCurrently(const Currently &a, const Currently &b)
{
    EXPECT_EQ(a.time, b.time);
    EXPECT_EQ(a.feelsLike, b.feelsLike);
    EXPECT_EQ(a.humidity, b.humidity);
    EXPECT_EQ(a.pressure, b.pressure);
    EXPECT_EQ(a.windSpeed, b.windSpeed);
    EXPECT_EQ(a.cloudCover, b.cloudCover);
    EXPECT_EQ(a.precipProbability, b.precipProbability);
    EXPECT_EQ(a.precipitation, b.precipitation);
    EXPECT_EQ(a.temperature, b.temperature);
    EXPECT_EQ(a.dewPoint, b.dewPoint);
    EXPECT_EQ(a.visibility, b.visibility);
    EXPECT_EQ(a.uvIndex, b.uvIndex);
    EXPECT_EQ(a.summary, b.summary);
    EXPECT_EQ(a.icon, b.icon);
}

// Numbers are compared exactly, without tolerance, so encoding must not lose any precision. As
// with the current conditions, new daily or hourly fields must be listed here to be covered.
void expectSameForecast(const Forecast &a, const Forecast &b)
{
    EXPECT_EQ(a.timezone, b.timezone);
    expectSameCurrently(a.currently, b.currently);
    // The sizes must agree before the loop indexes both lists. A failed ASSERT leaves only this
    // helper; the calling test carries on.
    ASSERT_EQ(a.daily.size(), b.daily.size());
    for (qsizetype i = 0; i < a.daily.size(); ++i) {
        const Daily &x = a.daily[i];
        const Daily &y = b.daily[i];
        EXPECT_EQ(x.time, y.time);
        EXPECT_EQ(x.humidity, y.humidity);
        EXPECT_EQ(x.pressure, y.pressure);
        EXPECT_EQ(x.cloudCover, y.cloudCover);
        EXPECT_EQ(x.windSpeed, y.windSpeed);
        EXPECT_EQ(x.windGust, y.windGust);
        EXPECT_EQ(x.precipProbability, y.precipProbability);
        EXPECT_EQ(x.precipitation, y.precipitation);
        EXPECT_EQ(x.sunrise, y.sunrise);
        EXPECT_EQ(x.sunset, y.sunset);
        EXPECT_EQ(x.temperatureMin, y.temperatureMin);
        EXPECT_EQ(x.temperatureMax, y.temperatureMax);
        EXPECT_EQ(x.uvIndex, y.uvIndex);
        EXPECT_EQ(x.summary, y.summary);
        EXPECT_EQ(x.icon, y.icon);
    }
    ASSERT_EQ(a.hourly.size(), b.hourly.size());
    for (qsizetype i = 0; i < a.hourly.size(); ++i) {
        const Hourly &x = a.hourly[i];
        const Hourly &y = b.hourly[i];
        EXPECT_EQ(x.time, y.time);
        EXPECT_EQ(x.humidity, y.humidity);
        EXPECT_EQ(x.pressure, y.pressure);
        EXPECT_EQ(x.windSpeed, y.windSpeed);
        EXPECT_EQ(x.windBearing, y.windBearing);
        EXPECT_EQ(x.precipProbability, y.precipProbability);
        EXPECT_EQ(x.precipitation, y.precipitation);
        EXPECT_EQ(x.temperature, y.temperature);
        EXPECT_EQ(x.uvIndex, y.uvIndex);
        EXPECT_EQ(x.summary, y.summary);
        EXPECT_EQ(x.icon, y.icon);
    }
    EXPECT_EQ(a.alert, b.alert);
}

} // namespace

TEST(ForecastJson, DecodesEveryFieldOfAFullDocument)
{
    const Forecast f = decodeOk(fixture("forecast.json"));
    EXPECT_EQ(f.timezone, u"Europe/Rome"_s);
    // Times of this size don't fit in 32 bits, so they have to stay 64-bit all the way from the
    // parser.
    EXPECT_EQ(f.currently.time, 1767168000000);
    EXPECT_DOUBLE_EQ(f.currently.feelsLike, 3.4);
    EXPECT_DOUBLE_EQ(f.currently.precipProbability, 0.1);
    EXPECT_DOUBLE_EQ(f.currently.dewPoint, 2.1);
    EXPECT_DOUBLE_EQ(f.currently.visibility, 9.8);
    EXPECT_EQ(f.currently.uvIndex, 1);
    EXPECT_EQ(f.currently.summary, u"Partly cloudy"_s);
    EXPECT_EQ(f.currently.icon, WeatherCondition::partly_cloudy_day);

    ASSERT_EQ(f.daily.size(), 2);
    EXPECT_DOUBLE_EQ(f.daily[0].temperatureMin, -1.5);
    EXPECT_DOUBLE_EQ(f.daily[0].temperatureMax, 7.25);
    EXPECT_DOUBLE_EQ(f.daily[0].windGust, 21.5);
    EXPECT_EQ(f.daily[0].sunrise, 1767163500000);
    EXPECT_EQ(f.daily[0].sunset, 1767195900000);
    // The service names more conditions than the enum has, and related ones are folded together.
    // Encoding such a day writes the folded condition, not the name that was received.
    EXPECT_EQ(f.daily[1].icon, WeatherCondition::rain); // "thunderstorm"

    ASSERT_EQ(f.hourly.size(), 2);
    EXPECT_DOUBLE_EQ(f.hourly[1].windBearing, 230.5);
    EXPECT_EQ(f.hourly[1].uvIndex, 2);
    EXPECT_EQ(f.hourly[1].icon, WeatherCondition::rain);

    ASSERT_EQ(f.alert.size(), 1);
    EXPECT_EQ(f.alert[0].expires, 1767254400000);
    // Tags, the ampersand and quotes remain ordinary characters of the string. Code that displays
    // the text has to treat it as plain text if it is not to be rendered as markup.
    EXPECT_EQ(f.alert[0].description, u"Dense fog <b>tonight</b> & \"tomorrow\""_s);
    EXPECT_EQ(f.alert[0].uri, u"https://alerts.example/1"_s);
    EXPECT_EQ(f.alert[0].severity, u"Warning"_s);
}

// "Currently" is the one key a document must have, and even an empty object satisfies it.
// Everything else falls back to empty lists and default values.
TEST(ForecastJson, EmptyCurrentlyGivesDefaults)
{
    const Forecast f = decodeOk(R"({"Currently":{}})");
    EXPECT_TRUE(f.timezone.isEmpty());
    EXPECT_TRUE(f.daily.isEmpty());
    EXPECT_TRUE(f.hourly.isEmpty());
    EXPECT_TRUE(f.alert.isEmpty());
    expectSameCurrently(f.currently, Currently{});
    // The comparison above only shows that both sides agree; this line fixes which icon the
    // default is.
    EXPECT_EQ(f.currently.icon, WeatherCondition::error);
}

// Documents that must not decode, including the worst inputs a broken server or a damaged cache
// row could give; none of them may crash.
TEST(ForecastJson, RefusesDocumentsWithoutCurrentConditions)
{
    // Apart from broken JSON, the rows cover a "Currently" that is null or not an object, and one
    // in the wrong case. Text after a complete document, or a cut after a valid head, also refuses
    // the whole input.
    const char *rows[] = {
        "",
        "   ",
        "null",
        "[]",
        "42",
        "\"Currently\"",
        "{}",
        R"({"Currently":null})",
        R"({"Currently":[]})",
        R"({"Currently":"clear"})",
        R"({"currently":{}})",
        R"({"Currently":{"Time":1)",  // truncated
        R"({"Currently":{}, "Daily":[)", // truncated after a valid head
        "<html><body>502 Bad Gateway</body></html>",
        R"({"Currently":{}} trailing)",
    };
    for (const char *row : rows) {
        SCOPED_TRACE(row);
        const Expected<Forecast> result = Forecast::fromJson(QByteArray(row));
        ASSERT_FALSE(result.hasValue());
        EXPECT_EQ(result.error().kind, DataError::Kind::Decoding);
        EXPECT_FALSE(result.error().message.isEmpty());
    }
}

// One element that is not an object empties its whole list, while the other lists and the document
// itself survive. In the third row the null drops both days, yet the two hours and the alert are
// kept.
TEST(ForecastJson, ListsAreAllOrNothing)
{
    struct Row
    {
        const char *json;
        // The expected lengths after decoding. An empty object counts as an entry, so [{},{}]
        // gives 2, but [[]] gives 0.
        qsizetype daily, hourly, alerts;
    };
    const Row rows[] = {
        {R"({"Currently":{},"Daily":5})", 0, 0, 0},
        {R"({"Currently":{},"Daily":{"Time":1}})", 0, 0, 0},
        {R"({"Currently":{},"Daily":[{"Time":1},null],"Hourly":[{},{}],"Alert":[{}]})", 0, 2, 1},
        {R"({"Currently":{},"Daily":[{}],"Hourly":[{},3],"Alert":[{}]})", 1, 0, 1},
        {R"({"Currently":{},"Daily":[{}],"Hourly":[{}],"Alert":["x"]})", 1, 1, 0},
        {R"({"Currently":{},"Daily":[],"Hourly":null,"Alert":[[]]})", 0, 0, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.json);
        const Forecast f = decodeOk(row.json);
        EXPECT_EQ(f.daily.size(), row.daily);
        EXPECT_EQ(f.hourly.size(), row.hourly);
        EXPECT_EQ(f.alert.size(), row.alerts);
    }
}

TEST(ForecastJson, MistypedFieldsTakeTheirDefault)
{
    // Nothing is converted between types: the text "21" does not become 21, true does not become
    // 1, and 6.5 is not rounded for the integer index. Each such field takes its default and
    // leaves its neighbours alone, unlike the air-quality document, which is refused as a whole.
    const Forecast f = decodeOk(R"({"Timezone":7,"Currently":{"Temperature":"21","Time":"1767168000000",
        "Summary":12,"UVIndex":6.5,"Humidity":null,"Pressure":true},
        "Hourly":[{"Temperature":"21","Time":1767168000000,"Humidity":0.5,"Summary":"ok"}]})");
    EXPECT_TRUE(f.timezone.isEmpty());
    EXPECT_EQ(f.currently.temperature, 0);
    EXPECT_EQ(f.currently.time, 0);
    EXPECT_TRUE(f.currently.summary.isEmpty());
    EXPECT_EQ(f.currently.uvIndex, 0);
    EXPECT_EQ(f.currently.humidity, 0);
    EXPECT_EQ(f.currently.pressure, 0);
    ASSERT_EQ(f.hourly.size(), 1);
    EXPECT_EQ(f.hourly[0].temperature, 0);
    // The same time that was ignored as a string under "Currently" is accepted here as a number.
    EXPECT_EQ(f.hourly[0].time, 1767168000000);
    EXPECT_DOUBLE_EQ(f.hourly[0].humidity, 0.5);
    EXPECT_EQ(f.hourly[0].summary, u"ok"_s);
}

TEST(ForecastJson, KeysMatchExactlyAndOthersAreIgnored)
{
    // Keys in any order, with unknown and wrongly cased keys among them; a repeated key keeps its
    // last value, as the parser does.
    const Forecast f = decodeOk(R"({"Currently":{"temperature":9,"Zeta":1,"Temperature":4.5,
        "Icon":"rain","ICON":"fog","Aaa":null,"Time":5,"Time":7},
        "Daily":[{"TempMax":12,"tempMin":3,"Sunset":20,"Extra":{"TempMin":1}}],
        "Alert":[{"Uri":"u","Severity":"watch","uri":"x","Title":"t"}]})");
    // The key "temperature" with 9 comes first but differs in case, so only "Temperature" counts.
    EXPECT_EQ(f.currently.temperature, 4.5);
    EXPECT_EQ(f.currently.icon, WeatherCondition::rain);
    EXPECT_EQ(f.currently.time, 7);
    ASSERT_EQ(f.daily.size(), 1);
    EXPECT_EQ(f.daily[0].temperatureMax, 12);
    // "tempMin" has the wrong case and the real "TempMin" sits inside the unknown "Extra" object,
    // which is not searched. The field keeps its default of 0.
    EXPECT_EQ(f.daily[0].temperatureMin, 0);
    EXPECT_EQ(f.daily[0].sunset, 20);
    ASSERT_EQ(f.alert.size(), 1);
    // The two times and the description have no key in the document and keep their defaults. The
    // value "x" belongs to the lower-case "uri" and is ignored.
    EXPECT_EQ(f.alert[0], (Alert{0, 0, u"t"_s, QString(), u"u"_s, u"watch"_s}));
}

// The same text is given to an 8-bit and a 64-bit field, so each row shows both ranges. A value
// that doesn't fit becomes 0 and is neither clamped nor wrapped: 128 is 0 as the UV index but 128
// as the time.
TEST(ForecastJson, IntegerFieldsTakeOnlyWholeNumbersInRange)
{
    struct Row
    {
        const char *value;
        qint8 uvIndex;
        qint64 time;
    };
    // "6.0" counts as whole and "6.5" does not. The largest 64-bit value must come through
    // exactly, which it could not do as a double, since that would round it up to 2^63. 1e19 is
    // beyond the range and gives 0; converting such a double to an integer unchecked is undefined
    // in C++.
    const Row rows[] = {
        {"6", 6, 6},
        {"-128", -128, -128},
        {"127", 127, 127},
        {"128", 0, 128},
        {"-129", 0, -129},
        {"200", 0, 200},
        {"6.5", 0, 0},
        {"6.0", 6, 6},
        {"9223372036854775807", 0, 9223372036854775807LL},
        {"1e19", 0, 0},
        {"-1e300", 0, 0},
        {"\"6\"", 0, 0},
        {"null", 0, 0},
        {"[6]", 0, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.value);
        // The value is inserted as raw JSON, so quotes, null and brackets in a row keep their JSON
        // meaning.
        const QByteArray json = R"({"Currently":{"UVIndex":)" + QByteArray(row.value)
                                + R"(,"Time":)" + QByteArray(row.value) + "}}";
        const Forecast f = decodeOk(json);
        EXPECT_EQ(f.currently.uvIndex, row.uvIndex);
        EXPECT_EQ(f.currently.time, row.time);
    }
}

TEST(ForecastJson, IconsAreReadLeniently)
{
    struct Row
    {
        // Holds JSON text and not a plain name, which is why the strings carry their own quotes
        // and a row can also be a number, null or an object.
        const char *icon;
        WeatherCondition expected;
    };
    // Several names map to one condition, such as "hail" to rain and "tornado" to wind. Matching
    // is case-sensitive, so "Rain" is unknown. Unknown names and other types give the error icon
    // without failing the document.
    const Row rows[] = {
        {"\"hail\"", WeatherCondition::rain},
        {"\"tornado\"", WeatherCondition::wind},
        {"\"clear-night\"", WeatherCondition::clear_night},
        {"\"Rain\"", WeatherCondition::error},
        {"3", WeatherCondition::error},
        {"null", WeatherCondition::error},
        {"{}", WeatherCondition::error},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.icon);
        const Forecast f = decodeOk(R"({"Currently":{"Icon":)" + QByteArray(row.icon) + "}}");
        EXPECT_EQ(f.currently.icon, row.expected);
    }
}

TEST(ForecastJson, EncodingRoundTripsEveryField)
{
    const Forecast original = decodeOk(fixture("forecast.json"));
    const Forecast again = decodeOk(original.toJson());
    // The comparison covers every field the helpers list, so a key that is written under another
    // name than it is read would show up as a default value.
    expectSameForecast(again, original);

    // The error icon and empty lists are written too, and come back as they were.
    Forecast sparse;
    sparse.currently.icon = WeatherCondition::error;
    sparse.currently.temperature = -0.4;
    const QByteArray text = sparse.toJson();
    // Looks at the raw JSON, because after decoding an absent list and an empty one are the same
    // and the difference would be hidden.
    const QJsonObject written = QJsonDocument::fromJson(text).object();
    EXPECT_EQ(written.value(u"Currently"_s).toObject().value(u"Icon"_s).toString(), u"error"_s);
    EXPECT_TRUE(written.value(u"Daily"_s).isArray());
    EXPECT_TRUE(written.value(u"Hourly"_s).isArray());
    EXPECT_TRUE(written.value(u"Alert"_s).isArray());
    EXPECT_TRUE(written.contains(u"Timezone"_s));
    expectSameForecast(decodeOk(text), sparse);
}

// Some keys are shorter than the member names, for example "TempMin" for temperatureMin and
// "PrecipProb" for precipProbability.
TEST(ForecastJson, EncodingWritesTheServiceKeys)
{
    const Forecast f = decodeOk(fixture("forecast.json"));
    const QJsonObject daily = f.daily[0].toJson();
    EXPECT_DOUBLE_EQ(daily.value(u"TempMin"_s).toDouble(), -1.5);
    EXPECT_DOUBLE_EQ(daily.value(u"TempMax"_s).toDouble(), 7.25);
    EXPECT_DOUBLE_EQ(daily.value(u"PrecipProb"_s).toDouble(), 0.2);
    // The key counts catch an extra key, which a round trip would not, since decoding ignores
    // unknown keys. A field added to one of these types changes its number here.
    EXPECT_EQ(daily.size(), 15);
    EXPECT_EQ(f.currently.toJson().size(), 14);
    EXPECT_EQ(f.hourly[0].toJson().size(), 11);
    EXPECT_EQ(f.alert[0].toJson().size(), 6);
}

TEST(ForecastJson, AlertsCompareAndHashOverAllFields)
{
    Alert a{1, 2, u"t"_s, u"d"_s, u"https://a"_s, u"watch"_s};
    Alert b = a;
    EXPECT_EQ(a, b);
    // Equal alerts must have equal hashes, otherwise QSet could keep the same alert twice.
    EXPECT_EQ(qHash(a), qHash(b));
    // Only the address differs now, so this fails if equality looks just at the times or the
    // title.
    b.uri = u"https://b"_s;
    EXPECT_NE(a, b);
    // The second a is a duplicate and is dropped, while b stays as an element of its own, which
    // leaves 2.
    EXPECT_EQ(QSet<Alert>({a, b, a}).size(), 2);
}
