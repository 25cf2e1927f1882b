/*
 * Formats one forecast day for display. Each text is built anew on request from the stored day,
 * with the settings supplying formats, units and order, and the fallback given beside each key.
 * Nothing is cached.
 */
#include "DailyModel.h"

#include "SectionFormat.h"

using namespace SectionFormat;

DailyModel::DailyModel(int index, const SettingsPreferences *settingsPreferences, Daily daily,
                       std::optional<QString> timezone)
    : m_index(index)
    , m_settingsPreferences(settingsPreferences)
    , m_daily(std::move(daily))
    , m_timezone(std::move(timezone))
{
}

QString DailyModel::dateText() const
{
    // Qualified because the member of the same name hides the namespace function; sunTimeText
    // below needs the same settings pointer and time zone.
    return capitalized(SectionFormat::dateText(
        m_daily.time, preference(m_settingsPreferences, "dateFormat", "EEE dd MMM"), m_timezone));
}

QString DailyModel::summaryText() const
{
    // Works on a copy, so the stored day keeps its full stop; "Rain.." would become "Rain.".
    QString summary = m_daily.summary;
    if (summary.endsWith(QLatin1Char('.')))
        summary.chop(1);
    return summary;
}

QString DailyModel::minMaxText() const
{
    return SectionFormat::minMaxText(
        m_daily.temperatureMin, m_daily.temperatureMax,
        preference(m_settingsPreferences, "minAndMaxTemperatureOrder", "maxFirst"));
}

QString DailyModel::precipProbabilityText() const
{
    return percentText(m_daily.precipProbability);
}

QString DailyModel::humidityText() const
{
    // Tested before formatting, or the marker value would be shown as a percentage.
    if (m_daily.humidity == -1)
        return QString(missingValue);
    return percentText(m_daily.humidity);
}

QString DailyModel::cloudCoverText() const
{
    // Cloud cover is a fraction: 0.756 becomes 75.6 and shows as "75%".
    return wholePartText(m_daily.cloudCover * 100.0) + QLatin1Char('%');
}

QString DailyModel::windText() const
{
    return speedText(m_daily.windSpeed, preference(m_settingsPreferences, "speedUnit", "km/h"));
}

QString DailyModel::sunriseText() const
{
    return SectionFormat::sunTimeText(m_daily.sunrise,
                                   preference(m_settingsPreferences, "hourFormat", "HH:mm"), m_timezone);
}

QString DailyModel::sunsetText() const
{
    return SectionFormat::sunTimeText(m_daily.sunset,
                                   preference(m_settingsPreferences, "hourFormat", "HH:mm"), m_timezone);
}

QString DailyModel::uvIndexText() const
{
    // QString::number ignores the user's locale.
    return QString::number(m_daily.uvIndex);
}
