/*
 * Maps weather states to their texts and back, for C++, JSON and QML callers. Writing uses one
 * table only, while lenient reading tries that table first and a second table of aliases after it.
 * The JSON, hashing and QML functions all go through these same lookups, and whatever is unknown
 * ends as the error state.
 */
#include "values/WeatherCondition.h"

#include <QHashFunctions>

namespace WeatherConditions {

namespace {
struct Entry
{
    WeatherCondition condition;
    QLatin1StringView text;
};

// A new condition needs a row here: without one it is written as "error" and its own text is not
// recognised.
constexpr std::array<Entry, 10> entries{{
    {WeatherCondition::clear_day, QLatin1StringView("clear-day")},
    {WeatherCondition::clear_night, QLatin1StringView("clear-night")},
    {WeatherCondition::partly_cloudy_day, QLatin1StringView("partly-cloudy-day")},
    {WeatherCondition::partly_cloudy_night, QLatin1StringView("partly-cloudy-night")},
    {WeatherCondition::rain, QLatin1StringView("rain")},
    {WeatherCondition::snow, QLatin1StringView("snow")},
    {WeatherCondition::wind, QLatin1StringView("wind")},
    {WeatherCondition::fog, QLatin1StringView("fog")},
    {WeatherCondition::cloudy, QLatin1StringView("cloudy")},
    {WeatherCondition::error, QLatin1StringView("error")},
}};

// The service's icon words we have no picture of; they are read but never written.
constexpr std::array<Entry, 4> aliases{{
    {WeatherCondition::rain, QLatin1StringView("sleet")},
    {WeatherCondition::rain, QLatin1StringView("thunderstorm")},
    {WeatherCondition::rain, QLatin1StringView("hail")},
    {WeatherCondition::wind, QLatin1StringView("tornado")},
}};
} // namespace

QString rawValue(WeatherCondition condition)
{
    for (const Entry &entry : entries) {
        if (entry.condition == condition)
            return entry.text;
    }
    return QStringLiteral("error");
}

std::optional<WeatherCondition> fromRawValue(QStringView text)
{
    for (const Entry &entry : entries) {
        if (text == entry.text)
            return entry.condition;
    }
    return std::nullopt;
}

WeatherCondition fromText(QStringView text)
{
    // "sleet" is not in the main table, so it falls through to the aliases and gives rain, which
    // is written back as "rain". The original word is not kept.
    if (const auto condition = fromRawValue(text))
        return *condition;
    for (const Entry &alias : aliases) {
        if (text == alias.text)
            return alias.condition;
    }
    return WeatherCondition::error;
}

WeatherCondition fromJson(const QJsonValue &value)
{
    if (!value.isString())
        return WeatherCondition::error;
    return fromText(value.toString());
}

QJsonValue toJson(WeatherCondition condition)
{
    return QJsonValue(rawValue(condition));
}

size_t qHash(WeatherCondition condition, size_t seed) noexcept
{
    return ::qHash(rawValue(condition), seed);
}

} // namespace WeatherConditions

QString WeatherConditionText::text(int condition) const
{
    // The check comes before the cast because QML can pass any int. With ten cases 0 to 9 pass,
    // and -1 or 10 gives "error".
    if (condition < 0 || condition >= int(WeatherConditions::allCases.size()))
        return WeatherConditions::rawValue(WeatherCondition::error);
    return WeatherConditions::rawValue(WeatherCondition(condition));
}

int WeatherConditionText::fromText(const QString &text) const
{
    return int(WeatherConditions::fromText(text));
}
