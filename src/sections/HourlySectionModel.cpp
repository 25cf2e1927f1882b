/*
 * Keeps the hourly chart's selection and animation flag; select() updates both before it emits
 * changed(), so its listeners read the new state.
 */
#include "HourlySectionModel.h"

namespace HourlyPlots {
std::optional<HourlyPlotsIds> fromRawValue(int rawValue)
{
    // The bound relies on uvIndex staying the last case.
    if (rawValue < 0 || rawValue > int(HourlyPlotsIds::uvIndex))
        return std::nullopt;
    return HourlyPlotsIds(rawValue);
}
} // namespace HourlyPlots

HourlySectionModel::HourlySectionModel(QList<HourlyModel> hourlyModels, QObject *parent)
    : QObject(parent)
    , m_hourlyModels(std::move(hourlyModels))
{
}

void HourlySectionModel::setShouldAnimateWeatherChart(bool animate)
{
    if (m_shouldAnimateWeatherChart == animate)
        return;
    m_shouldAnimateWeatherChart = animate;
    Q_EMIT shouldAnimateWeatherChartChanged();
}

void HourlySectionModel::select(HourlyPlotsIds selection)
{
    if (m_currentSelection != selection) {
        m_currentSelection = selection;
        Q_EMIT currentSelectionChanged();
    }
    // With the flag still up this emits nothing, which leaves changed() to announce the tap.
    setShouldAnimateWeatherChart(true);
    Q_EMIT changed();
}
