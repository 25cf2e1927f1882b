/*
 * Turns a list of hourly models into chart points for one chosen quantity. apply picks a builder,
 * which sets the chart's type and scale options, makes one point per hour and hands the list to
 * replaceData, whose repaint request comes last. Temperature and wind points also carry an image
 * from ChartIcons, which loads, tints and caches the theme's pictures; the wind drawer turns its
 * image by the point's bearing when it is painted. Plotted value and label are made separately, so
 * a value may keep decimals that its label drops.
 */
#include "HourlyChartSeries.h"

#include "SectionFormat.h"
#include "theme/Theme.h"
#include "values/DateUtil.h"
#include "values/NumberFormat.h"

#include <QDateTime>
#include <QPainter>
#include <QUrl>

#include <cmath>
#include <numbers>

#include "components/Tinting.h"

using namespace SectionFormat;

void WindSpeedChart::draw(QPainter &painter, const QImage &image, const HourlyChartAbstractData &point,
                          const QRectF &rect) const
{
    // The bearing exists only on WindData, so a point of another class, a null image or a bearing
    // that is not finite draws nothing.
    const auto *wind = dynamic_cast<const WindData *>(&point);
    if (!wind || image.isNull() || !std::isfinite(wind->windBearing))
        return;
    painter.save();
    // Moving the origin to the centre first makes the rotation turn about it; the image then
    // starts at minus half its size. save and restore keep the transform from reaching later
    // painting.
    painter.translate(rect.center());
    painter.rotate(qRadiansToDegrees(wind->windBearing));
    painter.drawImage(QRectF(-rect.width() / 2, -rect.height() / 2, rect.width(), rect.height()), image);
    painter.restore();
}

namespace {
QImage imageAt(const QUrl &url)
{
    // QImage opens resources by a path that starts with a colon: qrc:/icons/a.png becomes
    // :/icons/a.png.
    if (url.scheme() == QLatin1String("qrc"))
        return QImage(QLatin1Char(':') + url.path());
    if (url.isLocalFile())
        return QImage(url.toLocalFile());
    return QImage(url.toString());
}
} // namespace

ChartIcons::ChartIcons(const Theme *theme)
    : m_theme(theme)
{
}

QImage ChartIcons::cached(const QUrl &url, bool tinted)
{
    if (url.isEmpty())
        return {};
    // The tint is part of the key, so a new tint makes a new entry while untinted pictures keep
    // theirs.
    const QString key = url.toString() + (tinted ? m_tint.name(QColor::HexArgb) : QString());
    auto found = m_images.constFind(key);
    if (found != m_images.constEnd())
        return *found;
    QImage image = imageAt(url);
    // The leading :: reaches the free function, since the parameter of the same name hides it
    // here.
    if (!image.isNull() && tinted && m_tint.isValid())
        image = ::tinted(image, m_tint);
    // A picture that failed to load is stored as a null image too, so it is not read again on the
    // next call.
    m_images.insert(key, image);
    return image;
}

QImage ChartIcons::condition(WeatherCondition condition)
{
    if (!m_theme)
        return {};
    // Finding a condition's picture checks that it decodes, so the answer is kept per icon set:
    // building a series then costs no file reads (it happens in the middle of the swap).
    const bool tinted = m_theme->icons().isConditionIconTinted;
    // The same condition number occurs in different icon sets, hence the palette's id in front.
    // Condition 3 of a tinted set gives the id, then /3, then the tint as #AARRGGBB.
    const QString key = m_theme->iconsPalette().id() + QLatin1Char('/') + QString::number(int(condition))
        + (tinted ? m_tint.name(QColor::HexArgb) : QString());
    auto found = m_conditions.constFind(key);
    if (found != m_conditions.constEnd())
        return *found;
    // Conditions that lead to the same URL share one decoded image through the cache by URL.
    const QImage image = cached(m_theme->conditionIconUrl(condition), tinted);
    m_conditions.insert(key, image);
    return image;
}

QImage ChartIcons::windArrow()
{
    if (!m_theme)
        return {};
    return cached(m_theme->icons().windArrow, m_theme->icons().isInfoIconTintend);
}

namespace HourlySeries {

namespace {
const std::shared_ptr<const ChartIconDrawable> &temperatureIcons()
{
    // Created on first use and then shared by the charts that ask for it; it is held as const, so
    // they cannot change it through this pointer.
    static const std::shared_ptr<const ChartIconDrawable> drawer = std::make_shared<TemperatureChart>();
    return drawer;
}
const std::shared_ptr<const ChartIconDrawable> &windIcons()
{
    static const std::shared_ptr<const ChartIconDrawable> drawer = std::make_shared<WindSpeedChart>();
    return drawer;
}
const std::shared_ptr<const ChartIconDrawable> &percentIcons()
{
    static const std::shared_ptr<const ChartIconDrawable> drawer = std::make_shared<PrecipProbChart>();
    return drawer;
}

// A value no whole number can hold is labelled "---" alone, without its unit sign.
QString labelOf(std::optional<qint64> whole, QStringView suffix = {})
{
    return whole ? QString::number(*whole) + suffix.toString() : QString(missingValue);
}

QList<HourlyChart::ValueLevel> percentLevels()
{
    QList<HourlyChart::ValueLevel> levels;
    // Gives the five levels 0%, 25%, 50%, 75% and 100%; the doubled percent sign prints one.
    for (int value = 0; value <= 100; value += 25)
        levels.append({QString::asprintf("%d%%", value), double(value)});
    return levels;
}

void replaceData(HourlyChart &chart, QList<std::shared_ptr<HourlyChartAbstractData>> points, const QString &unit)
{
    // Points, index and unit change together before the repaint is requested, so no index or unit
    // of the former series stays with the new points.
    chart.data = std::move(points);
    chart.mXIndex = 0;
    chart.unit = unit;
    chart.setNeedsDisplay();
}

template<typename Make>
QList<std::shared_ptr<HourlyChartAbstractData>> build(const QList<HourlyModel> &models, Make &&make)
{
    // Point i belongs to model i: no hour is skipped, even when its value is not finite.
    QList<std::shared_ptr<HourlyChartAbstractData>> points;
    points.reserve(models.size());
    for (const HourlyModel &model : models)
        points.append(make(model));
    return points;
}
} // namespace

QString hourLabel(const HourlyModel &model)
{
    return dateText(model.hourly.time, model.hourFormat, model.timezone).toLower();
}

double windValue(const HourlyModel &model)
{
    // 7.6 becomes 8 and 0.456 becomes 0.46, so light winds do not all fall to 0. A speed that is
    // not finite is handed on as it is.
    const double speed = speedIn(model.hourly.windSpeed, model.windUnit);
    if (!std::isfinite(speed))
        return speed;
    return speed >= 1 ? std::round(speed) : roundToPlaces(2, speed);
}

void applyTemperature(HourlyChart &chart, const QList<HourlyModel> &models, ChartIcons *icons)
{
    chart.areValuesInPercentage = false;
    chart.showValueLevels = false;
    // A fixed maximum left by another quantity, such as 760 or 12, must not stay in force for
    // temperatures.
    chart.maxValue.reset();
    chart.chartType = HourlyChart::ChartType::line;
    chart.iconChart = temperatureIcons();
    replaceData(chart, build(models, [icons](const HourlyModel &model) {
        // The point sits at the rounded value, so curve and label agree: 21.5 is plotted at 22 and
        // labelled 22°.
        const double value = std::round(model.hourly.temperature);
        return std::make_shared<HourlyChartData>(value, hourLabel(model),
                                                 icons ? icons->condition(model.hourly.icon) : QImage(),
                                                 labelOf(checkedInteger(value), u"°"));
    }), QString());
}

void applyWind(HourlyChart &chart, const QList<HourlyModel> &models, ChartIcons *icons)
{
    chart.areValuesInPercentage = false;
    chart.showValueLevels = false;
    chart.maxValue.reset();
    chart.chartType = HourlyChart::ChartType::markerLine;
    chart.iconChart = windIcons();
    // Fetched once, as all hours share the arrow and differ only in bearing. The lambda may hold a
    // reference to it because build runs the lambda before this function returns.
    const QImage arrow = icons ? icons->windArrow() : QImage();
    replaceData(chart, build(models, [&arrow](const HourlyModel &model) {
        const double value = windValue(model);
        // Degrees become radians with half a turn added: 90° gives π/2 + π, drawn as a turn of
        // 270°.
        const double bearing = model.hourly.windBearing * std::numbers::pi / 180.0 + std::numbers::pi;
        // The label is rounded to a whole number again, so a speed plotted at 0.46 is labelled 0.
        return std::make_shared<WindData>(value, hourLabel(model), arrow, labelOf(checkedInteger(std::round(value))), bearing);
    }), QString());
}

void applyPrecipProbability(HourlyChart &chart, const QList<HourlyModel> &models)
{
    chart.areValuesInPercentage = true;
    chart.showValueLevels = true;
    chart.chartType = HourlyChart::ChartType::bar;
    chart.valueLevels = percentLevels();
    chart.iconChart = percentIcons();
    replaceData(chart, build(models, [](const HourlyModel &model) {
        // The model's fraction becomes a percentage to match the levels: 0.45 is plotted at 45.
        const double value = model.hourly.precipProbability * 100.0;
        return std::make_shared<HourlyChartData>(value, hourLabel(model), QImage(),
                                                 labelOf(wholePart(value), u"%"));
    }), QString());
}

void applyPrecipAmount(HourlyChart &chart, const QList<HourlyModel> &models)
{
    chart.areValuesInPercentage = false;
    chart.showValueLevels = true;
    chart.maxValue = 760;
    chart.chartType = HourlyChart::ChartType::markerLine;
    // The levels stand at zero, at half and at the full 760 of the fixed scale.
    chart.valueLevels = {{qtTrId("amount_light"), 0}, {qtTrId("amount_medium"), 380}, {qtTrId("amount_heavy"), 760}};
    // The first hour's unit stands for the whole chart. The check for an empty list is needed
    // because first() must not be called on one.
    replaceData(chart, build(models, [](const HourlyModel &model) {
        return std::make_shared<HourlyChartData>(model.hourly.precipitation, hourLabel(model), QImage(),
                                                 model.precipitationText());
    }), models.isEmpty() ? QString() : models.first().precipitationUnit);
}

void applyHumidity(HourlyChart &chart, const QList<HourlyModel> &models)
{
    chart.areValuesInPercentage = true;
    chart.showValueLevels = true;
    chart.chartType = HourlyChart::ChartType::markerLine;
    chart.valueLevels = percentLevels();
    chart.iconChart = percentIcons();
    replaceData(chart, build(models, [](const HourlyModel &model) {
        const double value = model.hourly.humidity * 100.0;
        return std::make_shared<HourlyChartData>(value, hourLabel(model), QImage(),
                                                 labelOf(wholePart(value), u"%"));
    }), QString());
}

void applyUvIndex(HourlyChart &chart, const QList<HourlyModel> &models)
{
    chart.areValuesInPercentage = false;
    chart.showValueLevels = true;
    chart.maxValue = 12;
    chart.chartType = HourlyChart::ChartType::bar;
    QList<HourlyChart::ValueLevel> levels;
    // Gives the levels 0, 4, 8 and 12, the last one at the fixed maximum.
    for (int value = 0; value <= 12; value += 4)
        levels.append({QString::asprintf("%d", value), double(value)});
    chart.valueLevels = levels;
    replaceData(chart, build(models, [](const HourlyModel &model) {
        return std::make_shared<HourlyChartData>(double(model.hourly.uvIndex), hourLabel(model), QImage(),
                                                 QString::number(model.hourly.uvIndex));
    }), QString());
}

void apply(HourlyChart &chart, HourlyPlotsIds selection, const QList<HourlyModel> &models, ChartIcons *icons)
{
    // Without a default branch, compilers can warn when a new quantity has no case. A value
    // outside the listed ones leaves the chart as it was.
    switch (selection) {
    case HourlyPlotsIds::temperature: applyTemperature(chart, models, icons); return;
    case HourlyPlotsIds::wind: applyWind(chart, models, icons); return;
    case HourlyPlotsIds::precipProbability: applyPrecipProbability(chart, models); return;
    case HourlyPlotsIds::precipAmount: applyPrecipAmount(chart, models); return;
    case HourlyPlotsIds::humidity: applyHumidity(chart, models); return;
    case HourlyPlotsIds::uvIndex: applyUvIndex(chart, models); return;
    }
}

} // namespace HourlySeries
