// The small platform layers the home screen stands on: widget reloads, the size class, the
// display's reserved regions, store review and the service hosts taken from the environment.
#include "GroupDirectory.h"
#include "ServiceHosts.h"
#include "platform/DisplayRegions.h"
#include "platform/SizeClass.h"
#include "platform/StoreReview.h"
#include "platform/WidgetCenter.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QWindow>

TEST(WidgetCenter, EachReloadIsCountedAndRewritesTheStampInTheGroupDirectory)
{
    const int before = WidgetCenter::reloadCount();
    WidgetCenter::reloadAllTimelines();
    const qint64 last = QDateTime::currentMSecsSinceEpoch();
    WidgetCenter::reloadAllTimelines();
    EXPECT_EQ(WidgetCenter::reloadCount(), before + 2);
    EXPECT_TRUE(WidgetCenter::stampPath().startsWith(GroupDirectory::path()));
    WidgetCenter::waitForStamp();
    QFile stamp(WidgetCenter::stampPath());
    ASSERT_TRUE(stamp.open(QIODevice::ReadOnly));
    bool ok = false;
    EXPECT_GE(stamp.readAll().toLongLong(&ok), last) << "the latest request's time";
    EXPECT_TRUE(ok);
}

TEST(SizeClass, CompactBelowTheLimitRegularFromIt)
{
    const struct
    {
        qreal width;
        SizeClass::Value expected;
    } rows[] = {{0, SizeClass::None},       {-5, SizeClass::None},    {390, SizeClass::Compact},
                {699.9, SizeClass::Compact}, {700, SizeClass::Regular}, {1180, SizeClass::Regular}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.width);
        EXPECT_EQ(SizeClass::classify(row.width), row.expected);
    }
}

TEST(DisplayRegions, EmptyByDefaultAndATrailingCameraIsOneBeyondThreeQuarters)
{
    DisplayRegions *regions = DisplayRegions::instance();
    regions->clear();
    EXPECT_TRUE(regions->divisions().isEmpty());
    EXPECT_FALSE(regions->hasTrailingOcclusion(400));
    regions->setOcclusions({QRectF(280, 0, 40, 30)}); // midpoint 300 = exactly 0.75 × 400
    EXPECT_FALSE(regions->hasTrailingOcclusion(400));
    regions->setOcclusions({QRectF(10, 0, 40, 30), QRectF(290, 0, 40, 30)});
    EXPECT_TRUE(regions->hasTrailingOcclusion(400));
    regions->clear();
}

TEST(StoreReview, ARequestNeedsAWindowAndIsCounted)
{
    const int before = StoreReview::requestCount();
    EXPECT_FALSE(StoreReview::requestReview(nullptr));
    EXPECT_EQ(StoreReview::requestCount(), before);
    QWindow window;
    EXPECT_TRUE(StoreReview::requestReview(&window));
    EXPECT_EQ(StoreReview::requestCount(), before + 1);
}

TEST(ServiceHosts, AnOverrideIsTakenOnlyWhenSecureOrLoopback)
{
    const QString build = QStringLiteral("https://weather.example");
    const struct
    {
        const char *value; // nullptr: the variable is not set
        const char *expected;
        bool refused;
    } rows[] = {
        {nullptr, "https://weather.example", false},
        {"", "https://weather.example", false},
        {"http://127.0.0.1:40123", "http://127.0.0.1:40123", false},
        {"http://127.0.0.1:40123/", "http://127.0.0.1:40123", false},
        {"http://localhost:9000", "http://localhost:9000", false},
        {"http://[::1]:9000", "http://[::1]:9000", false},
        {"https://other.example", "https://other.example", false},
        {"http://weather.example", "https://weather.example", true},
        {"http://10.0.0.2:80", "https://weather.example", true},
        {"ftp://127.0.0.1", "https://weather.example", true},
        {"not an address", "https://weather.example", true},
        {"https://user:secret@other.example", "https://weather.example", true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.value ? row.value : "(unset)");
        if (row.value)
            qputenv("CIRRANEL_TEST_HOST", row.value);
        else
            qunsetenv("CIRRANEL_TEST_HOST");
        QString message;
        EXPECT_EQ(ServiceHosts::resolve("CIRRANEL_TEST_HOST", build, &message), QString::fromUtf8(row.expected));
        EXPECT_EQ(!message.isEmpty(), row.refused);
        if (row.refused)
            EXPECT_TRUE(message.contains(QStringLiteral("CIRRANEL_TEST_HOST"))) << message.toStdString();
    }
    qunsetenv("CIRRANEL_TEST_HOST");
}
