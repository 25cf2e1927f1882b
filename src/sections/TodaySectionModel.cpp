/*
 * Supplies the texts of the today card from the current conditions and the day's forecast. Every
 * getter builds its text on each call and nothing is cached, so a changed preference shows at the
 * next read. The rules for rounding, units and missing values sit in SectionFormat; the getters
 * choose the value, the preference key and its default.
 */
#include "TodaySectionModel.h"

#include "SectionFormat.h"

using namespace SectionFormat;

TodaySectionModel::TodaySectionModel(const SettingsPreferences *settingsPreferences,
                                     Currently currently, Daily today,
                                     std::optional<QString> timezone)
    : m_settingsPreferences(settingsPreferences)
    , m_currently(std::move(currently))
    , m_today(std::move(today))
    , m_timezone(std::move(timezone))
{
}

QString TodaySectionModel::dateText() const
{
    // The qualified name is needed: inside the class, plain dateText would find this member and
    // not the shared function.
    return capitalized(SectionFormat::dateText(
        m_currently.time, preference(m_settingsPreferences, "dateFormat", "EEE dd MMM"), m_timezone));
}

QString TodaySectionModel::minMaxText() const
{
    // Both bounds come from the day's forecast, not from the current conditions.
    return SectionFormat::minMaxText(
        m_today.temperatureMin, m_today.temperatureMax,
        preference(m_settingsPreferences, "minAndMaxTemperatureOrder", "maxFirst"));
}

QString TodaySectionModel::feelsLikeText() const
{
    // The number is rounded but not converted, and the degree sign carries no unit letter.
    return numberText(m_currently.feelsLike) + QStringLiteral("°");
}

QString TodaySectionModel::precipProbabilityText() const
{
    // The day's probability is a fraction: 0.3 reads "30%".
    return percentText(m_today.precipProbability);
}

QString TodaySectionModel::windText() const
{
    return speedText(m_currently.windSpeed, preference(m_settingsPreferences, "speedUnit", "km/h"));
}

QString TodaySectionModel::pressureText() const
{
    return SectionFormat::pressureText(m_currently.pressure,
                                       preference(m_settingsPreferences, "pressureUnit", "hPa"));
}

QString TodaySectionModel::humidityText() const
{
    return percentText(m_currently.humidity);
}

QString TodaySectionModel::uvIndexText() const
{
    return QString::number(m_currently.uvIndex);
}

QString TodaySectionModel::cloudCoverText() const
{
    return percentText(m_currently.cloudCover);
}

QString TodaySectionModel::sunriseText() const
{
    // A sunrise of 0 gives "---" whatever the hour pattern.
    return SectionFormat::sunTimeText(m_today.sunrise,
                                   preference(m_settingsPreferences, "hourFormat", "HH:mm"), m_timezone);
}

QString TodaySectionModel::sunsetText() const
{
    return SectionFormat::sunTimeText(m_today.sunset,
                                   preference(m_settingsPreferences, "hourFormat", "HH:mm"), m_timezone);
}

QString TodaySectionModel::dewPointText() const
{
    return numberText(m_currently.dewPoint) + QStringLiteral("°");
}

QString TodaySectionModel::visibilityText() const
{
    // Only a stored "mi" converts the distance; the default "km" keeps the number and just rounds
    // it.
    return distanceText(m_currently.visibility, preference(m_settingsPreferences, "distanceUnit", "km"));
}
