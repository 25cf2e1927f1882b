// Forecast days are calendar dates: in a zone whose clocks skip midnight on the day summer time
// starts, that day is still today and is shown.
#include "PollutantForecastChart.h"
#include "WallClock.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(PollutantForecastChart, aDayWithoutMidnightIsStillToday)
{
    // São Paulo went from 00:00 to 01:00 on 4 November 2018; 12:00 there is 14:00 UTC.
    WallClock::setNowProvider([] { return qint64(1541340000000); });
    EXPECT_EQ(PollutantForecastChart::today(), QDate(2018, 11, 4));
    const QList<PollutantForecast> days = {{10, u"2018-11-03"_s, 20, 5}, {10, u"2018-11-04"_s, 20, 5},
                                           {10, u"2018-11-05"_s, 20, 5}};
    const QList<PollutantForecast> shown = PollutantForecastChart::shownDays(days, PollutantForecastChart::today());
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown.first().day, u"2018-11-04"_s);
    EXPECT_EQ(PollutantForecastChart::dayLabel(u"2018-11-04"_s), u"Sun"_s);
    WallClock::setNowProvider({});
}
