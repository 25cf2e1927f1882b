#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1StringView>
#include <QString>
#include <QtGlobal>

#include <limits>
#include <optional>

// Typed reads of one JSON value, shared by the forecast and air-quality decoders. A value converts
// only when the JSON holds exactly that type: whole numbers within range for the integers, any
// number for doubles, strings for texts. Nothing here fails; the caller decides what "none" means.
// The `...Of` forms also take a QJsonValueConstRef, so that a member is read in place, uncopied.
namespace JsonRead {

template<typename Value>
std::optional<qint64> int64Of(const Value &value)
{
    if (!value.isDouble())
        return std::nullopt;
    // toInteger() refuses fractions and numbers outside qint64, so a sentinel test is enough.
    constexpr qint64 sentinel = std::numeric_limits<qint64>::min();
    const qint64 result = value.toInteger(sentinel);
    if (result == sentinel && value.toDouble() != double(sentinel))
        return std::nullopt;
    return result;
}

template<typename Value>
std::optional<qint8> int8Of(const Value &value)
{
    const std::optional<qint64> wide = int64Of(value);
    if (!wide || *wide < std::numeric_limits<qint8>::min() || *wide > std::numeric_limits<qint8>::max())
        return std::nullopt;
    return qint8(*wide);
}

template<typename Value>
std::optional<double> numberOf(const Value &value)
{
    if (!value.isDouble())
        return std::nullopt;
    return value.toDouble();
}

inline std::optional<qint64> int64(const QJsonValue &value)
{
    return int64Of(value);
}

inline std::optional<qint8> int8(const QJsonValue &value)
{
    return int8Of(value);
}

inline std::optional<double> number(const QJsonValue &value)
{
    return numberOf(value);
}

inline std::optional<QString> text(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

} // namespace JsonRead
