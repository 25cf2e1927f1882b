/*
 * Checks the texts of the speed, pressure and precipitation units and the conversions that start
 * from km/h, hectopascal, millimetre and kilometre. The text tests go both ways, from unit to text
 * and back, so a changed text must be changed for both directions. A text that names no unit gives
 * an empty result, not a default unit. The converter tests then pin the Beaufort bounds and the
 * exact factors. The tests share no state and can run in any order.
 */
#include "values/UnitConverter.h"
#include "values/Units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(Units, SpeedTextsAndLookup)
{
    const struct
    {
        Units::Speed unit;
        const char *text;
    } rows[] = {
        {Units::Speed::kmh, "km/h"}, {Units::Speed::mph, "mph"},      {Units::Speed::ms, "m/s"},
        {Units::Speed::knots, "kn"}, {Units::Speed::beaufourt, "B"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(Units::text(row.unit), QString::fromUtf8(row.text));
        EXPECT_EQ(Units::speedFromText(QString::fromUtf8(row.text)), row.unit);
    }
    // The lookup takes the exact short text only: "kn" is found, while the enum's own name "knots"
    // and other letter cases are not.
    for (const char *unknown : {"knots", "kmh", "KM/H", "b", "", "Beaufort"}) {
        SCOPED_TRACE(unknown);
        EXPECT_FALSE(Units::speedFromText(QString::fromUtf8(unknown)));
    }
}

TEST(Units, PressureTextsAndLookup)
{
    const struct
    {
        Units::Pressure unit;
        const char *text;
    } rows[] = {
        {Units::Pressure::hectoPascal, "hPa"}, {Units::Pressure::psi, "psi"},   {Units::Pressure::mmHg, "mmHg"},
        {Units::Pressure::inHg, "inHg"},       {Units::Pressure::mBar, "mBar"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(Units::text(row.unit), QString::fromUtf8(row.text));
        EXPECT_EQ(Units::pressureFromText(QString::fromUtf8(row.text)), row.unit);
    }
    // Case matters here as well: "mBar" is a unit, "mbar" is not. "km/h" shows that a text of
    // another quantity is refused.
    for (const char *unknown : {"mbar", "hpa", "HPA", "", "km/h"}) {
        SCOPED_TRACE(unknown);
        EXPECT_FALSE(Units::pressureFromText(QString::fromUtf8(unknown)));
    }
}

TEST(Units, PrecipitationTextsAndLookup)
{
    EXPECT_EQ(Units::text(Units::Precipitation::mm), u"mm"_qs);
    EXPECT_EQ(Units::text(Units::Precipitation::inch), u"in"_qs);
    EXPECT_EQ(Units::precipitationFromText(u"in"), Units::Precipitation::inch);
    EXPECT_EQ(Units::precipitationFromText(u"mm"), Units::Precipitation::mm);
    EXPECT_FALSE(Units::precipitationFromText(u"inch"));
    EXPECT_FALSE(Units::precipitationFromText(u"MM"));
}

TEST(UnitConverter, BeaufortBounds)
{
    // Both ends of each step are listed. The bounds lie at half a km/h, as if the speed were first
    // rounded to a whole number: 6.49 is still 1 and 6.5 is already 2. Negative speeds give 0 and
    // there is no step above 12, even for infinity.
    const struct
    {
        double kmh;
        double beaufort;
    } rows[] = {
        {-30, 0},    {0, 0},      {0.49, 0},   {0.5, 1},    {6, 1},      {6.49, 1},   {6.5, 2},    {11, 2},
        {12, 3},     {19, 3},     {20, 4},     {29, 4},     {30, 5},     {39, 5},     {40, 6},     {50, 6},
        {51, 7},     {62, 7},     {63, 8},     {75, 8},     {76, 9},     {87, 9},     {88, 10},    {102, 10},
        {103, 11},   {117, 11},   {117.49, 11}, {117.5, 12}, {400, 12},
        {std::numeric_limits<double>::infinity(), 12},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.kmh);
        EXPECT_EQ(UnitConverter::beaufort(row.kmh), row.beaufort);
    }
    // NaN has no place on the scale, so it gets -1, which no real speed yields.
    EXPECT_EQ(UnitConverter::beaufort(std::nan("")), -1);
}

TEST(UnitConverter, ConversionsFromTheServiceUnits)
{
    EXPECT_DOUBLE_EQ(UnitConverter::speed(100, Units::Speed::kmh), 100);
    // EXPECT_DOUBLE_EQ allows only a few units in the last place, so the factor must stay
    // 0.621371; a more precise one would fail here.
    EXPECT_DOUBLE_EQ(UnitConverter::speed(100, Units::Speed::mph), 62.1371);
    EXPECT_DOUBLE_EQ(UnitConverter::speed(36, Units::Speed::ms), 10);
    EXPECT_DOUBLE_EQ(UnitConverter::speed(100, Units::Speed::knots), 53.995680345);
    // Goes through the Beaufort steps and not a factor: 50.4 is still below 50.5, hence 6.
    EXPECT_DOUBLE_EQ(UnitConverter::speed(50.4, Units::Speed::beaufourt), 6);

    EXPECT_DOUBLE_EQ(UnitConverter::pressure(1013, Units::Pressure::hectoPascal), 1013);
    EXPECT_DOUBLE_EQ(UnitConverter::pressure(1013, Units::Pressure::mBar), 1013);
    EXPECT_DOUBLE_EQ(UnitConverter::pressure(1000, Units::Pressure::psi), 14.503773801);
    EXPECT_DOUBLE_EQ(UnitConverter::pressure(1000, Units::Pressure::mmHg), 750.06167382);
    EXPECT_DOUBLE_EQ(UnitConverter::pressure(1000, Units::Pressure::inHg), 29.529983071);

    EXPECT_DOUBLE_EQ(UnitConverter::precipitation(25.4, Units::Precipitation::inch), 1);
    EXPECT_DOUBLE_EQ(UnitConverter::precipitation(3, Units::Precipitation::mm), 3);

    EXPECT_DOUBLE_EQ(UnitConverter::distance(10, u"mi"), 6.21371);
    EXPECT_DOUBLE_EQ(UnitConverter::distance(10, u"km"), 10);
    // Only the exact "mi" converts; "MI" returns the kilometres unchanged and reports no error.
    EXPECT_DOUBLE_EQ(UnitConverter::distance(10, u"MI"), 10);
}

} // namespace
