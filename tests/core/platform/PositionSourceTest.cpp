/*
 * Requests positions from a source that replays a recorded NMEA log, and checks its success,
 * failure and stop paths. Results and errors come as signals through the event loop, so the tests
 * create their spies before the request and then wait.
 */
#include "platform/QtPositionSource.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

const QString sampleLog = QStringLiteral(CIRRANEL_SAMPLE_NMEA);

TEST(QtPositionSourceTest, ReplaysTheNmeaLogOnEveryRequest)
{
    QtPositionSource source(sampleLog);
    QSignalSpy fixes(&source, &PositionSource::locationsUpdated);
    QSignalSpy failures(&source, &PositionSource::failed);
    for (int request = 0; request < 2; ++request) {
        SCOPED_TRACE(request);
        // The second pass shows that a new request delivers a fix again, although the log has been
        // replayed before.
        source.requestLocation();
        ASSERT_TRUE(fixes.wait(10000)) << failures.size();
        // Taking the entry out of the spy keeps the first pass's fix from being read again in the
        // second.
        const auto list = fixes.takeFirst().at(0).value<QList<PositionFix>>();
        ASSERT_EQ(list.size(), 1);
        EXPECT_NEAR(list[0].latitude, 52.52, 0.001);
        EXPECT_NEAR(list[0].longitude, 13.405, 0.001);
        // Written as "not negative" so that NaN passes as well, since comparisons with NaN are
        // false.
        EXPECT_FALSE(list[0].horizontalAccuracy < 0);
    }
    EXPECT_TRUE(failures.isEmpty());
}

TEST(QtPositionSourceTest, MissingLogFailsAsNotAvailable)
{
    QtPositionSource source(QStringLiteral("/nonexistent/cirranel.nmea"));
    QSignalSpy failures(&source, &PositionSource::failed);
    source.requestLocation();
    EXPECT_TRUE(failures.isEmpty()); // reported through the event loop
    ASSERT_TRUE(failures.wait(2000));
    EXPECT_EQ(failures.at(0).at(0).value<PositionSourceError>(), PositionSourceError::NotAvailable);
}

TEST(QtPositionSourceTest, StoppedRequestReportsNothing)
{
    QtPositionSource source(QStringLiteral("/nonexistent/cirranel.nmea"));
    QSignalSpy failures(&source, &PositionSource::failed);
    source.requestLocation();
    // The same missing file reports an error in the test above. Here the stop comes before the
    // event loop runs, so the error still waiting for delivery has to be dropped.
    source.stopUpdatingLocation();
    EXPECT_FALSE(failures.wait(100));
}

} // namespace
