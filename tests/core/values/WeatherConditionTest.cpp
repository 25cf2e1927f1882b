/*
 * Checks how weather condition texts become enum cases and how the cases are written back as text,
 * JSON, hash and QML values. There are two ways to read: fromText always yields a case and uses
 * error for what it does not know, while fromRawValue gives an empty result. JSON reading follows
 * the lenient way. Several tests loop over allCases, so a new case is covered there by itself, but
 * the written-out list and the set size of ten must be updated by hand.
 */
#include "values/WeatherCondition.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace {

using WeatherConditions::allCases;
using WeatherConditions::fromJson;
using WeatherConditions::fromRawValue;
using WeatherConditions::fromText;
using WeatherConditions::rawValue;
using WeatherConditions::toJson;

TEST(WeatherCondition, LenientReading)
{
    // Several texts share a case: sleet, thunderstorm and hail read as rain, tornado as wind.
    // Matching is exact, so a capital, a space at either end or an underscore gives error.
    const struct
    {
        const char *text;
        WeatherCondition expected;
    } rows[] = {
        {"clear-day", WeatherCondition::clear_day},
        {"clear-night", WeatherCondition::clear_night},
        {"partly-cloudy-day", WeatherCondition::partly_cloudy_day},
        {"partly-cloudy-night", WeatherCondition::partly_cloudy_night},
        {"rain", WeatherCondition::rain},
        {"sleet", WeatherCondition::rain},
        {"thunderstorm", WeatherCondition::rain},
        {"hail", WeatherCondition::rain},
        {"snow", WeatherCondition::snow},
        {"wind", WeatherCondition::wind},
        {"tornado", WeatherCondition::wind},
        {"fog", WeatherCondition::fog},
        {"cloudy", WeatherCondition::cloudy},
        {"error", WeatherCondition::error},
        {"Rain", WeatherCondition::error},
        {" rain", WeatherCondition::error},
        {"rain ", WeatherCondition::error},
        {"", WeatherCondition::error},
        {"clear_day", WeatherCondition::error},
        {"partly-cloudy", WeatherCondition::error},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(fromText(QString::fromUtf8(row.text)), row.expected);
    }
}

TEST(WeatherCondition, StrictReadingAcceptsOnlyTheTenTexts)
{
    // "error" is itself one of the ten texts and yields a value, which keeps it distinct from the
    // empty result for an unknown text.
    EXPECT_EQ(fromRawValue(u"error"), WeatherCondition::error);
    EXPECT_EQ(fromRawValue(u"partly-cloudy-night"), WeatherCondition::partly_cloudy_night);
    // Aliases are refused here although fromText accepts them.
    EXPECT_FALSE(fromRawValue(u"sleet"));
    EXPECT_FALSE(fromRawValue(u"tornado"));
    EXPECT_FALSE(fromRawValue(u"Rain"));
    EXPECT_FALSE(fromRawValue(u""));
    for (WeatherCondition condition : allCases)
        EXPECT_EQ(fromRawValue(rawValue(condition)), condition) << rawValue(condition).toStdString();
}

TEST(WeatherCondition, AllCasesInDeclarationOrderEndingWithError)
{
    // Written out by hand and not derived from the enum, so reordering cases or renaming a text
    // fails here.
    const QStringList expected{u"clear-day"_qs,  u"clear-night"_qs, u"partly-cloudy-day"_qs, u"partly-cloudy-night"_qs,
                               u"rain"_qs,       u"snow"_qs,        u"wind"_qs,              u"fog"_qs,
                               u"cloudy"_qs,     u"error"_qs};
    QStringList texts;
    for (WeatherCondition condition : allCases)
        texts << rawValue(condition);
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(allCases.back(), WeatherCondition::error);
}

TEST(WeatherCondition, JsonDecodingNeverFails)
{
    // Inside a record, as the forecast's "Icon" key meets it.
    const QJsonObject record = QJsonDocument::fromJson(
        R"({"a": 3, "b": null, "c": {"x": 1}, "d": ["rain"], "e": "hail", "f": "snowy", "g": true})").object();
    // Numbers, null, objects, arrays and booleans all read as error; an array holding a valid text
    // is not unpacked.
    EXPECT_EQ(fromJson(record.value(u"a")), WeatherCondition::error);
    EXPECT_EQ(fromJson(record.value(u"b")), WeatherCondition::error);
    EXPECT_EQ(fromJson(record.value(u"c")), WeatherCondition::error);
    EXPECT_EQ(fromJson(record.value(u"d")), WeatherCondition::error);
    EXPECT_EQ(fromJson(record.value(u"e")), WeatherCondition::rain);
    EXPECT_EQ(fromJson(record.value(u"f")), WeatherCondition::error);
    EXPECT_EQ(fromJson(record.value(u"g")), WeatherCondition::error);
    // A key that is absent gives an undefined QJsonValue, which is treated like any other value
    // that is not a text.
    EXPECT_EQ(fromJson(record.value(u"missing")), WeatherCondition::error);
}

TEST(WeatherCondition, JsonRoundTripKeepsEveryCase)
{
    for (WeatherCondition condition : allCases) {
        const QJsonValue json = toJson(condition);
        // Stops at once, since toString() on a value of another type would only return an empty
        // text and hide the cause.
        ASSERT_TRUE(json.isString());
        EXPECT_EQ(json.toString(), rawValue(condition));
        // Through real JSON text, not only the in-memory value.
        const QJsonArray parsed = QJsonDocument::fromJson(QJsonDocument(QJsonArray{json}).toJson()).array();
        // The value travels inside an array because a QJsonDocument takes only an array or an
        // object as its root.
        EXPECT_EQ(fromJson(parsed.at(0)), condition);
    }
}

TEST(WeatherCondition, AliasesAreWrittenBackAsTheirCase)
{
    // Writing back loses the alias: "thunderstorm" is read as rain and stored as "rain", so the
    // original text cannot be recovered.
    EXPECT_EQ(toJson(fromText(u"thunderstorm")).toString(), u"rain"_qs);
    EXPECT_EQ(toJson(fromText(u"tornado")).toString(), u"wind"_qs);
}

TEST(WeatherCondition, HashesByText)
{
    QSet<WeatherCondition> set;
    for (WeatherCondition condition : allCases)
        set.insert(condition);
    // "hail" reads as rain, which is already in the set, so the size stays at ten.
    set.insert(fromText(u"hail"));
    EXPECT_EQ(set.size(), 10);
    // The hash must equal that of the case's text under the same seed, not that of the enum's
    // number.
    EXPECT_EQ(qHash(WeatherCondition::fog, 7), qHash(u"fog"_qs, 7));
}

TEST(WeatherCondition, QmlFaceMatchesTheCppCases)
{
    // These two fail at build time if the first or the last case has a different number on the QML
    // side.
    static_assert(int(WeatherConditionQml::ClearDay) == int(WeatherCondition::clear_day));
    static_assert(int(WeatherConditionQml::Error) == int(WeatherCondition::error));
    WeatherConditionText text;
    EXPECT_EQ(text.text(WeatherConditionQml::PartlyCloudyNight), u"partly-cloudy-night"_qs);
    // text() takes a plain int, so QML can pass any number; values outside the enum, on either
    // side, give "error".
    EXPECT_EQ(text.text(42), u"error"_qs);
    EXPECT_EQ(text.text(-1), u"error"_qs);
    EXPECT_EQ(text.fromText(u"sleet"_qs), int(WeatherConditionQml::Rain));
}

} // namespace
