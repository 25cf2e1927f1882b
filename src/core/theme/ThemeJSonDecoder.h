#pragma once

#include "theme/ThemeTypes.h"
#include "values/WeatherCondition.h"

#include <QColor>
#include <QHash>
#include <QJsonObject>

#include <optional>
#include <variant>

/** A looked-up value or the `ThemeError` that explains why there is none. */
template<typename T>
class ThemeExpected
{
public:
    ThemeExpected(T value) : m_state(std::move(value)) {}
    ThemeExpected(ThemeError error) : m_state(std::move(error)) {}

    bool has_value() const { return std::holds_alternative<T>(m_state); }
    explicit operator bool() const { return has_value(); }
    const T &value() const { return std::get<T>(m_state); }
    const ThemeError &error() const { return std::get<ThemeError>(m_state); }

private:
    std::variant<T, ThemeError> m_state;
};

/**
 * Colour lookups in one colour dictionary of a theme file (its "light" or its "dark" member).
 * A colour key is valid when its object holds exactly thirteen texts, each "#" and six or eight
 * hexadecimal digits; members that are not texts are ignored. Nothing is cached: every lookup
 * derives the key's colours again.
 */
class ThemeJSonDecoder
{
public:
    ThemeJSonDecoder() = default;
    explicit ThemeJSonDecoder(QJsonObject json) : json(std::move(json)) {}

    /** The condition colours under @p key, or none when the key is absent or breaks a rule. */
    std::optional<QHash<QString, QColor>> conditionColors(const QString &key) const;

    /** The colour of @p key for @p condition. */
    ThemeExpected<QColor> decodeTheme(const QString &key, WeatherCondition condition) const;

    QJsonObject json;
};
