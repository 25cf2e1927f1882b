/*
 * Reads one colour key of a theme's JSON into a table from condition name to colour, from which a
 * single condition's colour is then picked. The table is all or nothing: one malformed text
 * rejects the whole key.
 */
#include "theme/ThemeJSonDecoder.h"

#include "values/ColorHex.h"

namespace {
constexpr qsizetype kConditionColorCount = 13;
}

std::optional<QHash<QString, QColor>> ThemeJSonDecoder::conditionColors(const QString &key) const
{
    const auto member = json.constFind(key);
    if (member == json.constEnd() || !member->isObject())
        return std::nullopt;

    QHash<QString, QColor> colors;
    const QJsonObject conditions = member->toObject();
    for (auto it = conditions.constBegin(); it != conditions.constEnd(); ++it) {
        if (!it->isString())
            continue;
        const QString text = it->toString();
        // The lengths include the "#", so "#FFF" (4) fails.
        if (!text.startsWith(u'#') || (text.size() != 7 && text.size() != 9))
            return std::nullopt;
        const QColor color = colorFromHex(text);
        // "#" with the right length but no hexadecimal number behind it would otherwise draw as an
        // undefined colour; treat it like any other malformed entry.
        if (!color.isValid())
            return std::nullopt;
        colors.insert(it.key(), color);
    }
    // Skipped members do not count: twelve colours and one number give 12 and fail. Names are not
    // checked here.
    if (colors.size() != kConditionColorCount)
        return std::nullopt;
    return colors;
}

ThemeExpected<QColor> ThemeJSonDecoder::decodeTheme(const QString &key, WeatherCondition condition) const
{
    const auto colors = conditionColors(key);
    if (!colors)
        return ThemeError::missingParameter(key);
    const QString conditionText = WeatherConditions::rawValue(condition);
    const auto found = colors->constFind(conditionText);
    // Reached when thirteen valid colours include a misspelt name in place of this condition's.
    if (found == colors->constEnd())
        return ThemeError::wrongParameterValue(key, conditionText);
    return *found;
}
