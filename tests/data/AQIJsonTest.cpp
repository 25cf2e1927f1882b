// Strict decoding and encoding of the air-quality document.
#include "data/AQI.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace {

// Uses EXPECT because the ASSERT macros return without a value and can't be used in a function
// that returns one. If the file can't be opened, the result is an empty array, and decoding it
// then fails too.
QByteArray fixture()
{
    QFile file(QStringLiteral(CIRRANEL_TEST_DATA_DIR "/aqi.json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// Left without its closing brace on purpose: a test appends either "}" or a Forecast member and
// then the brace.
constexpr char requiredOnly[] =
    R"({"Aqi":1,"Pm25":2,"CO":3,"No2":4,"O3":5,"Pm10":6,"RelevantPol":"pm25")";

// The text is pasted in unchecked, so a row can pass any JSON value. For example "null" makes the
// document end in "Forecast":null}.
QByteArray withForecast(const char *forecast)
{
    return QByteArray(requiredOnly) + R"(,"Forecast":)" + forecast + "}";
}

} // namespace

TEST(AQIJson, DecodesTheFullDocument)
{
    const Expected<AQI> result = AQI::fromJson(fixture());
    ASSERT_TRUE(result.hasValue()) << qPrintable(result.error().message);
    const AQI &aqi = result.value();
    EXPECT_DOUBLE_EQ(aqi.aqi, 42.5);
    EXPECT_DOUBLE_EQ(aqi.co, 230);
    EXPECT_DOUBLE_EQ(aqi.pm10, 20.2);
    EXPECT_EQ(aqi.relevantPol, u"o3"_s);
    ASSERT_TRUE(aqi.forecast.has_value());
    // Stops the test before index 1 is read from a list that is too short. The daily lists have
    // different lengths, so nothing may assume that they run in parallel.
    ASSERT_EQ(aqi.forecast->daily.o3.size(), 2);
    EXPECT_EQ(aqi.forecast->daily.o3[1], (PollutantForecast{33, u"2027-01-01"_s, 48, 15}));
    EXPECT_EQ(aqi.forecast->daily.pm10.size(), 1);
    EXPECT_EQ(aqi.forecast->daily.pm25.size(), 1);
    EXPECT_TRUE(aqi.forecast->daily.uvi.isEmpty());
}

TEST(AQIJson, ForecastIsOptional)
{
    // An absent key and an explicit null mean the same: no forecast, and no error.
    for (const QByteArray &json : {QByteArray(requiredOnly) + "}", withForecast("null")}) {
        SCOPED_TRACE(json.constData());
        const Expected<AQI> result = AQI::fromJson(json);
        ASSERT_TRUE(result.hasValue());
        EXPECT_FALSE(result->forecast.has_value());
        EXPECT_DOUBLE_EQ(result->pm10, 6);
    }
    // Four empty lists are a forecast that is present but has no days, so the optional must hold a
    // value.
    const Expected<AQI> empty =
        AQI::fromJson(withForecast(R"({"Daily":{"O3":[],"Pm10":[],"Pm25":[],"Uvi":[]}})"));
    ASSERT_TRUE(empty.hasValue());
    ASSERT_TRUE(empty->forecast.has_value());
    EXPECT_EQ(empty->forecast->daily, AQIDailyForecast{});
}

TEST(AQIJson, AnyMissingOrMistypedValueFailsTheDocument)
{
    // Besides wrong types, the rows cover a key in the wrong case ("Co" for "CO"), an error object
    // sent in place of the document and a text cut off in mid-string. Once a forecast is given, it
    // needs "Daily" with all four arrays, and each day in them must be complete.
    const QByteArray rows[] = {
        "",
        "[]",
        "null",
        R"({"Aqi":1,"Pm25":2,"Co":3,"No2":4,"O3":5,"Pm10":6,"RelevantPol":"pm25"})",
        R"({"Aqi":"1","Pm25":2,"CO":3,"No2":4,"O3":5,"Pm10":6,"RelevantPol":"pm25"})",
        R"({"Aqi":1,"Pm25":2,"CO":3,"No2":4,"O3":5,"Pm10":6,"RelevantPol":null})",
        R"({"Aqi":1,"Pm25":2,"CO":3,"No2":4,"O3":5,"Pm10":6,"RelevantPol":7})",
        R"({"Aqi":1,"Pm25":2,"CO":3,"No2":4,"O3":5,"Pm10":null,"RelevantPol":"x"})",
        R"({"error":"upstream timeout","status":503})",
        R"({"Aqi":1,"Pm25":2,"CO":3,"No2":4,"O3":5,"Pm10":6,"RelevantPol":"pm)", // truncated
        withForecast("{}"),
        withForecast("[]"),
        withForecast(R"({"Daily":null})"),
        withForecast(R"({"Daily":{"O3":[],"Pm10":[],"Pm25":[]}})"),
        withForecast(R"({"Daily":{"O3":{},"Pm10":[],"Pm25":[],"Uvi":[]}})"),
        withForecast(R"({"Daily":{"O3":[null],"Pm10":[],"Pm25":[],"Uvi":[]}})"),
        withForecast(R"({"Daily":{"O3":[{"Avg":"1","Day":"2026-12-31","Max":2,"Min":0}],"Pm10":[],"Pm25":[],"Uvi":[]}})"),
        withForecast(R"({"Daily":{"O3":[],"Pm10":[],"Pm25":[],"Uvi":[{"Avg":1,"Max":2,"Min":0}]}})"),
    };
    for (const QByteArray &json : rows) {
        SCOPED_TRACE(json.constData());
        const Expected<AQI> result = AQI::fromJson(json);
        ASSERT_FALSE(result.hasValue());
        EXPECT_EQ(result.error().kind, DataError::Kind::Decoding);
        // Every refusal must also carry a message, not just the error kind.
        EXPECT_FALSE(result.error().message.isEmpty());
    }
}

// The message gives the path to the value, with list positions counted from zero. The first O3
// entry is valid and the second has a number as its day, hence O3[1].Day. Only this part of the
// wording is fixed.
TEST(AQIJson, ErrorNamesTheRefusedValue)
{
    const Expected<AQI> result = AQI::fromJson(withForecast(
        R"({"Daily":{"O3":[{"Avg":1,"Day":"d","Max":2,"Min":0},{"Avg":1,"Day":3,"Max":2,"Min":0}],"Pm10":[],"Pm25":[],"Uvi":[]}})"));
    ASSERT_FALSE(result.hasValue());
    EXPECT_TRUE(result.error().message.contains(u"Forecast.Daily.O3[1].Day"_s))
        << qPrintable(result.error().message);
}

TEST(AQIJson, EqualityCoversForecastAndDays)
{
    const AQI a = AQI::fromJson(fixture()).value();
    AQI b = a;
    EXPECT_EQ(a, b);
    // Changes a single day deep inside the copy. If equality skipped the forecast or compared only
    // list sizes, the two would still be equal.
    b.forecast->daily.o3[0].day = u"2026-12-30"_s;
    EXPECT_NE(a, b);

    // No forecast and an empty forecast must stay unequal, since decoding tells the two apart.
    AQI none = a;
    none.forecast.reset();
    AQI empty = a;
    empty.forecast = AQIForecast{};
    EXPECT_NE(none, empty);
}

TEST(AQIJson, EncodingRoundTrips)
{
    const AQI full = AQI::fromJson(fixture()).value();
    const Expected<AQI> again = AQI::fromJson(full.toJson());
    ASSERT_TRUE(again.hasValue());
    EXPECT_EQ(again.value(), full);

    AQI bare = full;
    bare.forecast.reset();
    const QByteArray text = bare.toJson();
    // The round trip alone could not show this, because decoding also accepts a null Forecast. The
    // key must be left out entirely.
    EXPECT_FALSE(QJsonDocument::fromJson(text).object().contains(u"Forecast"_s));
    const Expected<AQI> bareAgain = AQI::fromJson(text);
    ASSERT_TRUE(bareAgain.hasValue());
    EXPECT_EQ(bareAgain.value(), bare);
}
