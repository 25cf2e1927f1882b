// Decoding and encoding of the forecast document.
#include "data/Forecast.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QSet>

#include <bit>
#include <type_traits>

using namespace Qt::StringLiterals;

namespace {

QByteArray fixture(const char *name)
{
    QFile file(QStringLiteral(CIRRANEL_TEST_DATA_DIR "/") + QLatin1StringView(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

void expectSameForecast(const Forecast &a, const Forecast &b);

// The same bytes through both roads of the decoder give the same answer: the same forecast (its
// every field, -0 told from 0), or the same error.
void expectRoadsAgree(const QByteArray &json)
{
    const Expected<Forecast> decoded = Forecast::fromJson(json);
    const Expected<Forecast> document = Forecast::decodeDocument(json);
    ASSERT_EQ(decoded.hasValue(), document.hasValue()) << json.constData();
    if (decoded)
        expectSameForecast(decoded.value(), document.value());
    else
        EXPECT_EQ(decoded.error().message, document.error().message) << json.constData();
}

Forecast decodeOk(const QByteArray &json)
{
    expectRoadsAgree(json);
    Expected<Forecast> result = Forecast::fromJson(json);
    EXPECT_TRUE(result.hasValue()) << (result ? "" : qPrintable(result.error().message));
    return result ? std::move(result).value() : Forecast{};
}

// Doubles are compared by their bits, so that -0 and 0 differ.
template<typename T>
auto bitsOf(const T &value)
{
    if constexpr (std::is_same_v<T, double>)
        return std::bit_cast<quint64>(value);
    else
        return value;
}

void expectSameCurrently(const Currently &a, const Currently &b)
{
    EXPECT_EQ(bitsOf(a.time), bitsOf(b.time));
    EXPECT_EQ(bitsOf(a.feelsLike), bitsOf(b.feelsLike));
    EXPECT_EQ(bitsOf(a.humidity), bitsOf(b.humidity));
    EXPECT_EQ(bitsOf(a.pressure), bitsOf(b.pressure));
    EXPECT_EQ(bitsOf(a.windSpeed), bitsOf(b.windSpeed));
    EXPECT_EQ(bitsOf(a.cloudCover), bitsOf(b.cloudCover));
    EXPECT_EQ(bitsOf(a.precipProbability), bitsOf(b.precipProbability));
    EXPECT_EQ(bitsOf(a.precipitation), bitsOf(b.precipitation));
    EXPECT_EQ(bitsOf(a.temperature), bitsOf(b.temperature));
    EXPECT_EQ(bitsOf(a.dewPoint), bitsOf(b.dewPoint));
    EXPECT_EQ(bitsOf(a.visibility), bitsOf(b.visibility));
    EXPECT_EQ(bitsOf(a.uvIndex), bitsOf(b.uvIndex));
    EXPECT_EQ(bitsOf(a.summary), bitsOf(b.summary));
    EXPECT_EQ(bitsOf(a.icon), bitsOf(b.icon));
}

void expectSameForecast(const Forecast &a, const Forecast &b)
{
    EXPECT_EQ(bitsOf(a.timezone), bitsOf(b.timezone));
    expectSameCurrently(a.currently, b.currently);
    ASSERT_EQ(a.daily.size(), b.daily.size());
    for (qsizetype i = 0; i < a.daily.size(); ++i) {
        const Daily &x = a.daily[i];
        const Daily &y = b.daily[i];
        EXPECT_EQ(bitsOf(x.time), bitsOf(y.time));
        EXPECT_EQ(bitsOf(x.humidity), bitsOf(y.humidity));
        EXPECT_EQ(bitsOf(x.pressure), bitsOf(y.pressure));
        EXPECT_EQ(bitsOf(x.cloudCover), bitsOf(y.cloudCover));
        EXPECT_EQ(bitsOf(x.windSpeed), bitsOf(y.windSpeed));
        EXPECT_EQ(bitsOf(x.windGust), bitsOf(y.windGust));
        EXPECT_EQ(bitsOf(x.precipProbability), bitsOf(y.precipProbability));
        EXPECT_EQ(bitsOf(x.precipitation), bitsOf(y.precipitation));
        EXPECT_EQ(bitsOf(x.sunrise), bitsOf(y.sunrise));
        EXPECT_EQ(bitsOf(x.sunset), bitsOf(y.sunset));
        EXPECT_EQ(bitsOf(x.temperatureMin), bitsOf(y.temperatureMin));
        EXPECT_EQ(bitsOf(x.temperatureMax), bitsOf(y.temperatureMax));
        EXPECT_EQ(bitsOf(x.uvIndex), bitsOf(y.uvIndex));
        EXPECT_EQ(bitsOf(x.summary), bitsOf(y.summary));
        EXPECT_EQ(bitsOf(x.icon), bitsOf(y.icon));
    }
    ASSERT_EQ(a.hourly.size(), b.hourly.size());
    for (qsizetype i = 0; i < a.hourly.size(); ++i) {
        const Hourly &x = a.hourly[i];
        const Hourly &y = b.hourly[i];
        EXPECT_EQ(bitsOf(x.time), bitsOf(y.time));
        EXPECT_EQ(bitsOf(x.humidity), bitsOf(y.humidity));
        EXPECT_EQ(bitsOf(x.pressure), bitsOf(y.pressure));
        EXPECT_EQ(bitsOf(x.windSpeed), bitsOf(y.windSpeed));
        EXPECT_EQ(bitsOf(x.windBearing), bitsOf(y.windBearing));
        EXPECT_EQ(bitsOf(x.precipProbability), bitsOf(y.precipProbability));
        EXPECT_EQ(bitsOf(x.precipitation), bitsOf(y.precipitation));
        EXPECT_EQ(bitsOf(x.temperature), bitsOf(y.temperature));
        EXPECT_EQ(bitsOf(x.uvIndex), bitsOf(y.uvIndex));
        EXPECT_EQ(bitsOf(x.summary), bitsOf(y.summary));
        EXPECT_EQ(bitsOf(x.icon), bitsOf(y.icon));
    }
    EXPECT_EQ(a.alert, b.alert);
}

} // namespace

TEST(ForecastJson, DecodesEveryFieldOfAFullDocument)
{
    const Forecast f = decodeOk(fixture("forecast.json"));
    EXPECT_EQ(f.timezone, u"Europe/Rome"_s);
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
    EXPECT_EQ(f.daily[1].icon, WeatherCondition::rain); // "thunderstorm"

    ASSERT_EQ(f.hourly.size(), 2);
    EXPECT_DOUBLE_EQ(f.hourly[1].windBearing, 230.5);
    EXPECT_EQ(f.hourly[1].uvIndex, 2);
    EXPECT_EQ(f.hourly[1].icon, WeatherCondition::rain);

    ASSERT_EQ(f.alert.size(), 1);
    EXPECT_EQ(f.alert[0].expires, 1767254400000);
    EXPECT_EQ(f.alert[0].description, u"Dense fog <b>tonight</b> & \"tomorrow\""_s);
    EXPECT_EQ(f.alert[0].uri, u"https://alerts.example/1"_s);
    EXPECT_EQ(f.alert[0].severity, u"Warning"_s);
}

TEST(ForecastJson, EmptyCurrentlyGivesDefaults)
{
    const Forecast f = decodeOk(R"({"Currently":{}})");
    EXPECT_TRUE(f.timezone.isEmpty());
    EXPECT_TRUE(f.daily.isEmpty());
    EXPECT_TRUE(f.hourly.isEmpty());
    EXPECT_TRUE(f.alert.isEmpty());
    expectSameCurrently(f.currently, Currently{});
    EXPECT_EQ(f.currently.icon, WeatherCondition::error);
}

// Documents that must not decode, including the worst inputs a broken server or a damaged cache
// row could give; none of them may crash.
TEST(ForecastJson, RefusesDocumentsWithoutCurrentConditions)
{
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
        expectRoadsAgree(row);
        const Expected<Forecast> result = Forecast::fromJson(QByteArray(row));
        ASSERT_FALSE(result.hasValue());
        EXPECT_EQ(result.error().kind, DataError::Kind::Decoding);
        EXPECT_FALSE(result.error().message.isEmpty());
    }
}

TEST(ForecastJson, ListsAreAllOrNothing)
{
    struct Row
    {
        const char *json;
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
    EXPECT_EQ(f.currently.temperature, 4.5);
    EXPECT_EQ(f.currently.icon, WeatherCondition::rain);
    EXPECT_EQ(f.currently.time, 7);
    ASSERT_EQ(f.daily.size(), 1);
    EXPECT_EQ(f.daily[0].temperatureMax, 12);
    EXPECT_EQ(f.daily[0].temperatureMin, 0);
    EXPECT_EQ(f.daily[0].sunset, 20);
    ASSERT_EQ(f.alert.size(), 1);
    EXPECT_EQ(f.alert[0], (Alert{0, 0, u"t"_s, QString(), u"u"_s, u"watch"_s}));
}

TEST(ForecastJson, IntegerFieldsTakeOnlyWholeNumbersInRange)
{
    struct Row
    {
        const char *value;
        qint8 uvIndex;
        qint64 time;
    };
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
        const char *icon;
        WeatherCondition expected;
    };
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
    expectSameForecast(again, original);

    // The error icon and empty lists are written too, and come back as they were.
    Forecast sparse;
    sparse.currently.icon = WeatherCondition::error;
    sparse.currently.temperature = -0.4;
    const QByteArray text = sparse.toJson();
    const QJsonObject written = QJsonDocument::fromJson(text).object();
    EXPECT_EQ(written.value(u"Currently"_s).toObject().value(u"Icon"_s).toString(), u"error"_s);
    EXPECT_TRUE(written.value(u"Daily"_s).isArray());
    EXPECT_TRUE(written.value(u"Hourly"_s).isArray());
    EXPECT_TRUE(written.value(u"Alert"_s).isArray());
    EXPECT_TRUE(written.contains(u"Timezone"_s));
    expectSameForecast(decodeOk(text), sparse);
}

TEST(ForecastJson, EncodingWritesTheServiceKeys)
{
    const Forecast f = decodeOk(fixture("forecast.json"));
    const QJsonObject daily = f.daily[0].toJson();
    EXPECT_DOUBLE_EQ(daily.value(u"TempMin"_s).toDouble(), -1.5);
    EXPECT_DOUBLE_EQ(daily.value(u"TempMax"_s).toDouble(), 7.25);
    EXPECT_DOUBLE_EQ(daily.value(u"PrecipProb"_s).toDouble(), 0.2);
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
    EXPECT_EQ(qHash(a), qHash(b));
    b.uri = u"https://b"_s;
    EXPECT_NE(a, b);
    EXPECT_EQ(QSet<Alert>({a, b, a}).size(), 2);
}

// Documents in the form the service and the encoder write are read straight from their bytes; what
// they decode to is what the full parser makes of them.
TEST(ForecastJson, PlainDocumentsAreScannedToTheParsersAnswer)
{
    const QByteArray rows[] = {
        fixture("forecast.json"), // spaces and line breaks between members, escaped quotes
        decodeOk(fixture("forecast.json")).toJson(),
        R"({"Currently":{}})",
        " \t\r\n{ \"Currently\" : { \"Time\" : 5 , \"Summary\" : \"a\" } } \n",
        // Texts: UTF-8 of every length, the one-letter escapes, the empty text.
        R"({"Timezone":"Asia/Tōkyō","Currently":{"Summary":"Bewölkt ☁ 🌧 ","Icon":"rain"},
            "Alert":[{"Title":"","Description":"a\"b\\c\/d\be\ff\ng\rh\ti","Uri":"x"}]})",
        // Numbers: -0 is the integer 0, an exponent makes a double, an integer past qint64 a double.
        R"({"Currently":{"Time":-0,"Temperature":-0,"FeelsLike":-0.0,"Humidity":1e2,"Pressure":1E+2,
            "WindSpeed":0.5e-3,"DewPoint":12345678901234567890,"Visibility":4.9e-324,
            "CloudCover":-9223372036854775808,"UVIndex":6.0,"Precipitation":1.7976931348623157e308}})",
        R"({"Currently":{"Time":9223372036854775807,"UVIndex":-128,"Temperature":1e-310}})",
        R"({"Currently":{"Time":1.5,"UVIndex":128,"Temperature":"7","Summary":3,"Icon":["rain"]}})",
        // Repeated keys: the last value counts, whatever it is.
        R"({"Currently":{"Time":1},"Hourly":[{}],"Currently":{"Time":2,"Time":"3"},"Hourly":5})",
        R"({"Hourly":7,"Currently":{},"Hourly":[{"Time":4},{"Time":5,"Time":6}],"Daily":[{}],"Daily":[]})",
        // Lists with a member that is not an object are empty; everything else is still checked.
        R"({"Currently":{},"Daily":[{"Time":1},null,{"Time":2}],"Alert":[[],{}],"Hourly":[{},true]})",
        // Unknown keys at every level, with nested values of every kind and non-ASCII keys.
        R"({"Flags":{"a":[1,-2.5e3,"x",true,false,null,{"b":[[]]}]},"Currently":{"Ünit":"°C","Zeta":{}},
            "Daily":[{"Extra":[{"TempMin":1}],"TempMin":2}],"Hourly":[],"Alert":[]})",
    };
    for (const QByteArray &row : rows) {
        SCOPED_TRACE(row.constData());
        expectRoadsAgree(row);
        const std::optional<Forecast> plain = Forecast::decodePlain(row);
        ASSERT_TRUE(plain.has_value());
        expectSameForecast(*plain, Forecast::decodeDocument(row).value());
    }

    const Forecast f = *Forecast::decodePlain(rows[4]);
    EXPECT_EQ(f.timezone, u"Asia/Tōkyō"_s);
    EXPECT_EQ(f.currently.summary, u"Bewölkt ☁ 🌧 "_s);
    EXPECT_EQ(f.alert[0].description, u"a\"b\\c/d\be\ff\ng\rh\ti"_s);
    EXPECT_TRUE(f.alert[0].title.isEmpty());
    const Forecast repeated = *Forecast::decodePlain(rows[9]);
    EXPECT_EQ(repeated.hourly.size(), 2);
    EXPECT_EQ(repeated.hourly[1].time, 6);
    EXPECT_TRUE(repeated.daily.isEmpty());
}

// Everything outside the plain form is left to the full parser, whose answer (a forecast or its
// error) is the decoder's.
TEST(ForecastJson, OtherDocumentsAreLeftToTheParser)
{
    const QByteArray rows[] = {
        "\xEF\xBB\xBF{\"Currently\":{}}",                  // a byte order mark
        R"({"Currently":{"Summary":"caf\u00e9"}})",        // a \u escape in a text ...
        R"({"Currently":{"T\u0069me":5}})",                // ... or in a key, which the parser reads as "Time"
        R"({"Currently":{"Summary":"a\/b"},"Ti\/me":1})",  // any escape in a key
        "{\"Currently\":{\"Summary\":\"tab\there\"}}",      // a raw control character
        R"({"Currently":{"Time":1.}})",                    // a number the parser allows but JSON does not
        R"({"Currently":{"Time":01}})",                    // a leading zero (an error)
        R"({"Currently":{"Time":+1}})",
        R"({"Currently":{"Time":1e400}})",                 // out of range (an error)
        R"({"Currently":{"Time":1e-400}})",
        R"({"Currently":{"Time":0.}})",
        R"({"Currently":{"Summary":"\x"}})",
        "{\"Currently\":{\"Summary\":\"\xC0\xAF\"}}",      // not UTF-8 (an error)
        "{\"Currently\":{\"Summary\":\"\xED\xA0\x80\"}}",  // a surrogate's bytes
        "{\"Currently\":{\"Summary\":\"\xF4\x90\x80\x80\"}}",
        "{\"Currently\":{\"Summary\":\"\xE2\x98\"}}",      // a cut sequence
        R"({"Currently":{},"x":[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]})",
        R"({"Currently":{},"x":tru})",
        R"({"Currently":{},})",
        R"({"Currently":{}}})",
        R"({"Currently":[]})",
        R"({"Currently":{},"Currently":null})",
        R"({"Hourly":[]})",
        "[{\"Currently\":{}}]",
        "",
    };
    for (const QByteArray &row : rows) {
        SCOPED_TRACE(row.constData());
        EXPECT_FALSE(Forecast::decodePlain(row).has_value());
        expectRoadsAgree(row);
    }
    // Left to the parser is not refused: these decode.
    EXPECT_EQ(decodeOk(rows[1]).currently.summary, u"café"_s);
    EXPECT_EQ(decodeOk(rows[2]).currently.time, 5);
    EXPECT_EQ(decodeOk(rows[5]).currently.time, 1);
}
