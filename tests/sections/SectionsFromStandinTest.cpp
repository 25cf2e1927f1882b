// Edge-case forecasts served by the stand-in over real HTTP and drawn by the hourly chart: 48 calm
// hours (a flat wind series) and a forecast of one hour.
#include "HourlyChartContainer.h"
#include "HourlyChartSeries.h"
#include "HourlySectionModel.h"
#include "StandinServer.h"
#include "data/WeatherRemoteDataSource.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QNetworkAccessManager>
#include <QPainter>
#include <qcoro/qcorotask.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

QByteArray fixture(const char *name)
{
    QFile file(QStringLiteral(CIRRANEL_TEST_DATA_DIR "/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

class SectionsFromStandin : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(server.listen(0)); }

    QList<HourlyModel> hoursServed(const char *fixtureName)
    {
        server.setOverride({u"/v1/weather"_s, 200, fixture(fixtureName)});
        const auto remote = WeatherRemoteDataSource::forHost(&network, server.baseUrl().toString());
        const Expected<Forecast> forecast =
            QCoro::waitFor(remote.getWeatherData(52.5, 13.4, u"en"_s, u"vc"_s, u"ca"_s, false));
        EXPECT_TRUE(forecast.hasValue());
        QList<HourlyModel> hours;
        if (!forecast.hasValue())
            return hours;
        for (const Hourly &hourly : forecast.value().hourly) {
            HourlyModel model;
            model.hourly = hourly;
            model.timezone = forecast.value().timezone;
            hours.append(model);
        }
        return hours;
    }

    StandinServer server;
    QNetworkAccessManager network;
};

void expectFiniteDrawing(HourlyChart &chart)
{
    QImage image(int(std::max(1.0, chart.width())), 220, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    chart.paintChart(painter, QRectF(0, 0, chart.width(), 220));
    for (const QPointF &p : chart.yValCoords) {
        EXPECT_TRUE(std::isfinite(p.x()));
        EXPECT_TRUE(std::isfinite(p.y()));
    }
}

} // namespace

TEST_F(SectionsFromStandin, calmHoursLieOnTheBottom)
{
    const QList<HourlyModel> hours = hoursServed("calm48.json");
    ASSERT_EQ(hours.size(), 48);
    HourlySectionModel section(hours);
    HourlyChartContainer container;
    container.setSection(&section);
    container.setSize(QSizeF(container.implicitWidth(), 220));
    EXPECT_DOUBLE_EQ(container.width(), 80 * 47 + 60);
    for (const HourlyPlotsIds id : HourlyPlots::allCases) {
        SCOPED_TRACE(int(id));
        HourlySeries::apply(*container.chart(), id, hours, nullptr);
        expectFiniteDrawing(*container.chart());
        ASSERT_EQ(container.chart()->yValCoords.size(), 48);
    }
    // Calm wind: every point on the bottom of the range, each labelled "0".
    HourlySeries::apply(*container.chart(), HourlyPlotsIds::wind, hours, nullptr);
    expectFiniteDrawing(*container.chart());
    const double bottom = container.chart()->yValCoords.first().y();
    for (const QPointF &p : container.chart()->yValCoords)
        EXPECT_DOUBLE_EQ(p.y(), bottom);
    EXPECT_EQ(container.chart()->data.at(10)->format, u"0"_s);
}

TEST_F(SectionsFromStandin, oneHourIsTwoPaddingsWide)
{
    const QList<HourlyModel> hours = hoursServed("onehour.json");
    ASSERT_EQ(hours.size(), 1);
    HourlySectionModel section(hours);
    HourlyChartContainer container;
    container.setSection(&section);
    EXPECT_DOUBLE_EQ(container.implicitWidth(), 60);
    container.setSize(QSizeF(60, 220));
    for (const HourlyPlotsIds id : HourlyPlots::allCases) {
        HourlySeries::apply(*container.chart(), id, hours, nullptr);
        expectFiniteDrawing(*container.chart());
    }
}
