/*
 * Holds the daily card's days and returns a copy of one by checked row.
 */
#include "DailySectionModel.h"

DailySectionModel::DailySectionModel(QList<DailyModel> dailyModels)
    : m_dailyModels(std::move(dailyModels))
{
}

DailyModel DailySectionModel::day(int row) const
{
    if (row < 0 || row >= m_dailyModels.size())
        return {};
    return m_dailyModels.at(row);
}
