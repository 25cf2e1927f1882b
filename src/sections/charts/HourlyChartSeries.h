#pragma once

#include "HourlyChart.h"
#include "HourlyModel.h"
#include "HourlySectionModel.h"

#include <QHash>
#include <QImage>
#include <QPointer>

#include "theme/Theme.h"

/** A wind point: the icon is turned by `windBearing` radians. */
class WindData : public HourlyChartAbstractData
{
public:
    WindData(double yValue, QString xValue, QImage icon, QString format, double windBearing)
        : HourlyChartAbstractData(yValue, std::move(xValue), std::move(icon), std::move(format))
        , windBearing(windBearing)
    {
    }
    double windBearing = 0;
};

class TemperatureChart final : public DefaultIconChart
{
};

class PrecipProbChart final : public DefaultIconChart
{
};

/** Draws the wind arrow of a WindData point turned about the square's centre; other points get none. */
class WindSpeedChart final : public ChartIconDrawable
{
public:
    void draw(QPainter &painter, const QImage &image, const HourlyChartAbstractData &point,
              const QRectF &rect) const override;
};

/**
 * The theme's images the series draw, decoded once per icon set and tint: the condition icons and
 * the wind arrow. Icon sets drawn as templates are tinted with the chart's icon colour; sets with
 * their own colours keep them.
 */
class ChartIcons
{
public:
    explicit ChartIcons(const Theme *theme = nullptr);

    void setTheme(const Theme *theme) { m_theme = theme; }
    void setTint(const QColor &tint) { m_tint = tint; }

    QImage condition(WeatherCondition condition);
    QImage windArrow();

private:
    QImage cached(const QUrl &url, bool tinted);

    QPointer<const Theme> m_theme;
    QColor m_tint;
    QHash<QString, QImage> m_images;
    QHash<QString, QImage> m_conditions; // by icon set, condition and tint
};

/** Fills the chart with one quantity of the hours. */
namespace HourlySeries {

/** The hour label: the hour's time with its pattern in its zone, lower-cased. */
QString hourLabel(const HourlyModel &model);
/** The wind speed in the hour's unit: whole from 1 up, two decimals below. */
double windValue(const HourlyModel &model);

void applyTemperature(HourlyChart &chart, const QList<HourlyModel> &models, ChartIcons *icons);
void applyWind(HourlyChart &chart, const QList<HourlyModel> &models, ChartIcons *icons);
void applyPrecipProbability(HourlyChart &chart, const QList<HourlyModel> &models);
void applyPrecipAmount(HourlyChart &chart, const QList<HourlyModel> &models);
void applyHumidity(HourlyChart &chart, const QList<HourlyModel> &models);
void applyUvIndex(HourlyChart &chart, const QList<HourlyModel> &models);

/** The builder of @p selection; @p icons may be null (no icons). */
void apply(HourlyChart &chart, HourlyPlotsIds selection, const QList<HourlyModel> &models, ChartIcons *icons);

} // namespace HourlySeries
