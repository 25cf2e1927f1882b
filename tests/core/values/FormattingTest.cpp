// Number, date and colour helpers. This program also runs under a German locale and under LANG=C
// (see CMakeLists.txt): every expectation below must hold in all of them.
#include "values/ColorHex.h"
#include "values/DateUtil.h"
#include "values/NumberFormat.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <thread>
#include <vector>

namespace {

// Where the variable is set, this fails if numbers are still printed with a point, so a missing
// locale shows up as a failure and not as a run that proves nothing.
TEST(FormattingEnvironment, RequestedLocaleIsActive)
{
    // Guards the German run: without the locale installed it would silently test nothing.
    if (qEnvironmentVariableIsEmpty("CIRRANEL_EXPECT_DECIMAL_COMMA"))
        GTEST_SKIP() << "runs only in the German-locale entry";
    // snprintf follows the C library's LC_NUMERIC, which makes it a direct probe: 1.5 prints as
    // "1,5" only when a decimal-comma locale is active. The setlocale call with nullptr in the
    // message only reads the current name.
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 1.5);
    EXPECT_STREQ(text, "1,5") << "setlocale did not take: " << std::setlocale(LC_NUMERIC, nullptr);
}

TEST(NumberFormat, RoundToPlaces)
{
    // Exact halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and 0.125 gives 0.12. 2.675
    // gives 2.67 because the nearest double lies slightly below the written value. Negative places
    // count as zero, and very large ones (2000) must return the value unchanged, though ten to
    // that power does not fit a double.
    const struct
    {
        int places;
        double value;
        double expected;
    } rows[] = {
        {-1, 2.5, 2},      {0, 2.5, 2},         {0, 3.5, 4},      {2, 0.125, 0.12},   {2, 2.675, 2.67},
        {1, -0.25, -0.2},  {2, 1.005, 1.0},     {3, 1234.5678, 1234.568}, {1, 21.46, 21.5}, {0, 1e300, 1e300},
        {20, 0.1, 0.1},    {2000, 0.1, 0.1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << row.places << " " << row.value);
        EXPECT_EQ(roundToPlaces(row.places, row.value), row.expected);
    }
    // A plain comparison treats -0.0 and 0.0 as equal, so only the sign bit shows that the minus
    // survives.
    EXPECT_TRUE(std::signbit(roundToPlaces(0, -0.4)));
    EXPECT_EQ(roundToPlaces(2, std::numeric_limits<double>::infinity()), std::numeric_limits<double>::infinity());
    // NaN is unequal even to itself, hence isnan instead of EXPECT_EQ.
    EXPECT_TRUE(std::isnan(roundToPlaces(2, std::nan(""))));
}

TEST(NumberFormat, FormatRounded)
{
    // Unlike roundToPlaces, halves go away from zero here, so 2.5 gives "3" and not 2. The value
    // is rounded to a whole number first and the places only add zeros: 2.4 with two places gives
    // "2.00", -7.5 with one gives "-8.0". The minus stays on a zero result, and 1e20 must print in
    // full although it exceeds a 64-bit integer.
    const struct
    {
        int places;
        double value;
        const char *expected;
    } rows[] = {
        {0, 2.5, "3"},     {0, -2.5, "-3"},   {0, -0.2, "-0"},  {0, -0.5, "-1"},   {0, 21.5, "22"},
        {0, -21.5, "-22"}, {0, 0.49, "0"},    {0, 0, "0"},      {2, 2.4, "2.00"},  {1, -7.5, "-8.0"},
        {-3, 7.7, "8"},    {0, 1e20, "100000000000000000000"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << row.places << " " << row.value);
        EXPECT_EQ(formatRounded(row.places, row.value), QString::fromLatin1(row.expected));
    }
}

// Pins the moment to UTC, so the expectations do not depend on the zone of the machine running the
// tests.
QDateTime utc(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone::utc());
}

TEST(DateUtil, PatternsInAGivenZone)
{
    const QDateTime newYear = utc(2024, 1, 1, 0, 0); // a Monday in UTC, still Sunday in New York
    // The patterns use Unicode date letters (EEE, a), not those of QDateTime::toString. The zone
    // can move the day as well as the hour: midnight UTC is 19:00 of the day before in New York.
    // Kolkata and Chatham cover offsets that are not whole hours.
    const struct
    {
        const char *pattern;
        const char *zone;
        const char *expected;
    } rows[] = {
        {"EEE dd MMM", "UTC", "Mon 01 Jan"},
        {"EEE MMM dd", "UTC", "Mon Jan 01"},
        {"dd MMM", "UTC", "01 Jan"},
        {"MMM dd", "UTC", "Jan 01"},
        {"EEEE dd", "UTC", "Monday 01"},
        {"HH:mm", "UTC", "00:00"},
        {"hh:mm a", "UTC", "12:00 AM"},
        {"EEE dd MMM", "America/New_York", "Sun 31 Dec"},
        {"hh:mm a", "America/New_York", "07:00 PM"},
        {"h a", "America/New_York", "7 PM"},
        {"HH:mm", "Asia/Kolkata", "05:30"},
        {"HH:mm", "Pacific/Chatham", "13:45"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << row.pattern << " " << row.zone);
        EXPECT_EQ(DateUtil::string(newYear, QString::fromLatin1(row.pattern), QString::fromLatin1(row.zone)),
                  QString::fromLatin1(row.expected));
    }
    // Summer time of the place, not of the device.
    EXPECT_EQ(DateUtil::string(utc(2024, 7, 1, 12, 0), u"HH:mm"_qs, u"Europe/Berlin"_qs), u"14:00"_qs);
    // The same noon in UTC is one hour ahead in January and two in July, so the offset has to be
    // taken for the formatted moment and not once per zone.
    EXPECT_EQ(DateUtil::string(utc(2024, 1, 1, 12, 0), u"HH:mm"_qs, u"Europe/Berlin"_qs), u"13:00"_qs);
}

TEST(DateUtil, DeviceZoneWhenNoneOrUnknownIsGiven)
{
    const QDateTime moment = utc(2024, 3, 10, 8, 7);
    // Qt computes the expected text from the device's own zone, which keeps the test valid
    // wherever it runs.
    const QString local = moment.toLocalTime().toString(u"HH:mm"_qs);
    EXPECT_EQ(DateUtil::string(moment, u"HH:mm"_qs), local);
    EXPECT_EQ(DateUtil::string(moment, u"HH:mm"_qs, QString()), local);
    // An unknown zone name falls back to device time just as a missing one does; it gives neither
    // an empty text nor UTC.
    EXPECT_EQ(DateUtil::string(moment, u"HH:mm"_qs, u"Mars/Olympus_Mons"_qs), local);
}

TEST(DateUtil, InvalidDateGivesEmptyText)
{
    EXPECT_EQ(DateUtil::string(QDateTime(), u"HH:mm"_qs, u"UTC"_qs), QString());
}

TEST(DateUtil, DisplayLocaleIsExplicit)
{
    const QDateTime newYear = utc(2024, 1, 1, 12, 0);
    EXPECT_EQ(DateUtil::locale(), u"en"_qs);
    // The display locale is shared by the whole process. EXPECT instead of ASSERT below lets the
    // test reach the reset even when the German name is wrong; otherwise later tests would see
    // German texts.
    DateUtil::setLocale(u"de_DE"_qs);
    EXPECT_EQ(DateUtil::string(newYear, u"EEEE"_qs, u"UTC"_qs), u"Montag"_qs);
    // An empty name restores the default "en".
    DateUtil::setLocale(QString());
    EXPECT_EQ(DateUtil::locale(), u"en"_qs);
    EXPECT_EQ(DateUtil::string(newYear, u"EEEE"_qs, u"UTC"_qs), u"Monday"_qs);
}

TEST(DateUtil, SafeFromSeveralThreads)
{
    const QDateTime newYear = utc(2024, 1, 1, 0, 0);
    std::vector<std::thread> threads;
    // One counter per thread, so counting needs no lock. The vector is sized up front and never
    // grows while the threads hold a reference to it.
    std::vector<int> mismatches(6, 0);
    for (int t = 0; t < 6; ++t) {
        // t is captured by value because the loop changes it while threads run; the rest is
        // captured by reference and outlives them thanks to the join below. Odd and even threads
        // ask for different zones, so state leaking between calls would show as a wrong text.
        threads.emplace_back([&, t] {
            const QString zone = t % 2 ? u"America/New_York"_qs : u"UTC"_qs;
            const QString expected = t % 2 ? u"Sun 31 Dec 19:00"_qs : u"Mon 01 Jan 00:00"_qs;
            for (int i = 0; i < 200; ++i) {
                if (DateUtil::string(newYear, u"EEE dd MMM HH:mm"_qs, zone) != expected)
                    ++mismatches[size_t(t)];
            }
        });
    }
    // Joining comes before the counters are read, and a std::thread destroyed while still joinable
    // would end the program.
    for (auto &thread : threads)
        thread.join();
    EXPECT_EQ(mismatches, std::vector<int>(6, 0));
}

TEST(ColorHex, Components)
{
    // With eight digits the alpha comes first: "#80FF0000" is red with alpha 128. In these rows a
    // text of seven characters, "#" included, is opaque; others take alpha from the number's top
    // byte, so "ff0000" without "#" has alpha 0.
    const struct
    {
        const char *text;
        int red, green, blue, alpha;
    } rows[] = {
        {"#FF0000", 255, 0, 0, 255},   {"#ff0000", 255, 0, 0, 255},    {"#80FF0000", 255, 0, 0, 128},
        {"ff0000", 255, 0, 0, 0},      {"#1a2B3c", 0x1a, 0x2b, 0x3c, 255}, {"12#3456", 0x12, 0x34, 0x56, 255},
        {"#+00FF00", 0, 255, 0, 0},    {"#FFFFFFFF", 255, 255, 255, 255}, {"#00000000", 0, 0, 0, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        const QColor color = colorFromHex(QString::fromLatin1(row.text));
        ASSERT_TRUE(color.isValid());
        EXPECT_EQ(color.red(), row.red);
        EXPECT_EQ(color.green(), row.green);
        EXPECT_EQ(color.blue(), row.blue);
        EXPECT_EQ(color.alpha(), row.alpha);
    }
}

TEST(ColorHex, TextsThatAreNoNumberGiveAnInvalidColour)
{
    // Seventeen hex digits need more than 64 bits and are refused as overflow. Spaces and a minus
    // are refused too, while the table above accepts a plus.
    for (const char *text : {"", "#", "#GG0000", "# FF0000", "#FF0000 ", "#12345678901234567", "#-FF0000"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(colorFromHex(QString::fromLatin1(text)).isValid());
    }
}

TEST(ColorHex, RelativeLuminance)
{
    EXPECT_DOUBLE_EQ(relativeLuminance(colorFromHex(u"#FFFFFF"_qs)), 1.0);
    EXPECT_DOUBLE_EQ(relativeLuminance(colorFromHex(u"#000000"_qs)), 0.0);
    // Channels are made linear before they are weighted, so the middle grey 128/255 = 0.502 gives
    // about 0.216 and not a half.
    EXPECT_NEAR(relativeLuminance(colorFromHex(u"#808080"_qs)), 0.216, 0.0005);
    EXPECT_NEAR(relativeLuminance(colorFromHex(u"#FF0000"_qs)), 0.2126, 1e-6);
    // Alpha does not count.
    EXPECT_DOUBLE_EQ(relativeLuminance(colorFromHex(u"#00FFFFFF"_qs)), 1.0);
    // 10/255 lies just below the linear segment's end.
    EXPECT_NEAR(relativeLuminance(colorFromHex(u"#0A0A0A"_qs)), (10.0 / 255.0) / 12.92, 1e-9);
    // The light/dark boundary the screens use.
    EXPECT_GT(relativeLuminance(colorFromHex(u"#BCBCBC"_qs)), 0.5);
    // The value crosses 0.5 between the grey levels 187 (about 0.497) and 188 (about 0.503); a
    // small change to the formula could flip one of them.
    EXPECT_LT(relativeLuminance(colorFromHex(u"#BBBBBB"_qs)), 0.5);
}

} // namespace
