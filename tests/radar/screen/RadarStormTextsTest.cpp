/*
 * Pins the exact strings that storm speeds, pressures, winds and movements turn into, using fixed
 * US and German locales so the machine's own settings cannot alter them. Number formatting is
 * checked first, then the texts that add a unit, then the compass keys and the movement text that
 * joins both. Missing or unusable input is expected to give an en dash, or no key for a direction.
 */
#include "RadarStormTexts.h"

#include <gtest/gtest.h>

#include <limits>

using namespace RadarStormTexts;

namespace {
const QLocale english(QLocale::English, QLocale::UnitedStates);
const QLocale german(QLocale::German, QLocale::Germany);
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
} // namespace

TEST(RadarStormTexts, SpeedNumbers)
{
    struct Row { double value; const char *english; const char *german; };
    // Decimals are chosen before rounding: 0.996 is below 1, so it gives "1.00", not "1". 1e19
    // exceeds a 64-bit integer and becomes a dash, while 9.2e18 still fits.
    const Row rows[] = {
        {0, "0", "0"}, {0.5, "0.50", "0,50"}, {0.996, "1.00", "1,00"}, {1.4, "1", "1"},
        {2.5, "3", "3"}, {1234.4, "1234", "1234"}, {-0.25, "-0.25", "-0,25"},
        {kInf, "\u2013", "\u2013"}, {kNaN, "\u2013", "\u2013"}, {1e19, "\u2013", "\u2013"},
        {9.2e18, "9200000000000000000", "9200000000000000000"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(speedNumber(row.value, english), QString::fromUtf8(row.english));
        EXPECT_EQ(speedNumber(row.value, german), QString::fromUtf8(row.german));
    }
}

TEST(RadarStormTexts, SpeedsAndPressuresInTheUsersUnit)
{
    EXPECT_EQ(speedText(100, "km/h", english), "100 km/h");
    EXPECT_EQ(speedText(100, "mph", english), "62 mph");
    EXPECT_EQ(speedText(100, "m/s", english), "28 m/s");
    EXPECT_EQ(speedText(100, "kn", english), "54 kn");
    EXPECT_EQ(speedText(100, "B", english), "10 B");
    EXPECT_EQ(speedText(100, "furlongs", english), "100 km/h");
    // A negative speed is a dash here, although speedNumber itself formats -0.25.
    EXPECT_EQ(speedText(-1, "km/h", english), "\u2013");
    EXPECT_EQ(speedText(kInf, "km/h", english), "\u2013");

    EXPECT_EQ(pressureText(1013, "hPa", english), "1013 hPa");
    EXPECT_EQ(pressureText(1013, "inHg", english), "30 inHg");   // 29.91…
    EXPECT_EQ(pressureText(1013, "bogus", english), "1013 hPa");
    EXPECT_EQ(pressureText(-1, "hPa", english), "\u2013");
    EXPECT_EQ(pressureText(kNaN, "hPa", english), "\u2013");

    EXPECT_EQ(windText(std::nullopt, 50, "km/h", english), "93 km/h");    // 50 kt × 1.852
    // The km/h value wins when both are given; 50 kt would give 93.
    EXPECT_EQ(windText(120, 50, "km/h", english), "120 km/h");
    EXPECT_EQ(windText(std::nullopt, std::nullopt, "km/h", english), "\u2013");
}

TEST(RadarStormTexts, DirectionsAndMovement)
{
    struct Row { double degrees; const char *key; };
    // Sectors are 45° wide and ties round away from zero: 22.5 / 45 = 0.5 goes to ne, -22.5 to nw.
    const Row rows[] = {
        {0, "cyclone_direction_n"}, {22.5, "cyclone_direction_ne"}, {-22.5, "cyclone_direction_nw"},
        {-90, "cyclone_direction_w"}, {180, "cyclone_direction_s"}, {359, "cyclone_direction_n"},
        {720 + 135, "cyclone_direction_se"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(directionKey(row.degrees), QString::fromLatin1(row.key)) << row.degrees;
    EXPECT_FALSE(directionKey(kInf));
    EXPECT_FALSE(directionKey(kNaN));
    // Finite, yet far too large to become a sector number.
    EXPECT_FALSE(directionKey(1e300));

    EXPECT_EQ(movementText(std::nullopt, 90, "km/h", english), "\u2013");
    EXPECT_EQ(movementText(0.5, 90, "km/h", english), "cyclone_stationary");  // the key without a table
    // Without a direction the speed stands alone: 10 kt × 1.852 = 18.52, shown as 19.
    EXPECT_EQ(movementText(10, std::nullopt, "km/h", english), "19 km/h");
    EXPECT_EQ(movementText(10, 90, "km/h", english), "cyclone_direction_e 19 km/h");
}
