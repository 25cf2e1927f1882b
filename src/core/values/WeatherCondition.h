#pragma once

#include <QJsonValue>
#include <QObject>
#include <QString>
#include <QStringView>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <optional>

/**
 * The one vocabulary of weather states. Every forecast record carries one; the theme picks its
 * icons, colours and background animation by it, and cards, widgets and watch palettes key their
 * images and colours by its text.
 */
namespace WeatherConditions {
Q_NAMESPACE

/** Declaration order matters: it is the order of `allCases`. */
enum class WeatherCondition : int {
    clear_day,
    clear_night,
    partly_cloudy_day,
    partly_cloudy_night,
    rain,
    snow,
    wind,
    fog,
    cloudy,
    error,
};
Q_ENUM_NS(WeatherCondition)

/** All ten cases in declaration order; `error` is last. */
inline constexpr std::array<WeatherCondition, 10> allCases{
    WeatherCondition::clear_day,         WeatherCondition::clear_night,
    WeatherCondition::partly_cloudy_day, WeatherCondition::partly_cloudy_night,
    WeatherCondition::rain,              WeatherCondition::snow,
    WeatherCondition::wind,              WeatherCondition::fog,
    WeatherCondition::cloudy,            WeatherCondition::error,
};

/** The case's text, e.g. "partly-cloudy-day". */
QString rawValue(WeatherCondition condition);

/** Strict: the case whose text equals `text` exactly (case-sensitive); otherwise none. */
std::optional<WeatherCondition> fromRawValue(QStringView text);

/**
 * Lenient: never fails. Also accepts the service's other icon words ("sleet", "thunderstorm" and
 * "hail" give rain, "tornado" gives wind); every other text gives `error`. Used for the service's
 * JSON and for the stored last-shown condition.
 */
WeatherCondition fromText(QStringView text);

/** JSON decoding of one value: a non-text value gives `error`, a text is read leniently. */
WeatherCondition fromJson(const QJsonValue &value);

/** JSON encoding: the case's text as a JSON string. */
QJsonValue toJson(WeatherCondition condition);

/** Hashes the text, so equal values hash alike in every container. */
size_t qHash(WeatherCondition condition, size_t seed = 0) noexcept;

} // namespace WeatherConditions

using WeatherCondition = WeatherConditions::WeatherCondition;

/**
 * The QML face of the conditions: QML enum keys must start with a capital letter, so QML reads
 * `WeatherCondition.ClearDay` etc. The numbers equal those of the C++ enum, so a C++ property of
 * type WeatherConditions::WeatherCondition compares directly with these keys in QML.
 */
namespace WeatherConditionQml {
Q_NAMESPACE
QML_NAMED_ELEMENT(WeatherCondition)

enum Case {
    ClearDay = int(WeatherCondition::clear_day),
    ClearNight = int(WeatherCondition::clear_night),
    PartlyCloudyDay = int(WeatherCondition::partly_cloudy_day),
    PartlyCloudyNight = int(WeatherCondition::partly_cloudy_night),
    Rain = int(WeatherCondition::rain),
    Snow = int(WeatherCondition::snow),
    Wind = int(WeatherCondition::wind),
    Fog = int(WeatherCondition::fog),
    Cloudy = int(WeatherCondition::cloudy),
    Error = int(WeatherCondition::error),
};
Q_ENUM_NS(Case)
} // namespace WeatherConditionQml

/** Text conversions for QML, which cannot call the namespace functions above. */
class WeatherConditionText : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    /** The text of a condition number; "error" for a number outside the enum. */
    Q_INVOKABLE QString text(int condition) const;
    /** Lenient reading of a text, as a condition number. */
    Q_INVOKABLE int fromText(const QString &text) const;
};
