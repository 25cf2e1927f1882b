#pragma once

#include "DataError.h"
#include "values/WeatherCondition.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

// The weather service's answer for one place and, unchanged, what the forecast cache keeps.
// Times are milliseconds since the epoch; fractions lie in 0..1; wind in km/h, pressure in hPa,
// visibility in km, precipitation in mm; temperatures are in the unit the request named.
//
// Decoding is lenient: a missing, null or mistyped field takes its default, a list with any element
// that is not an object is empty; only a document that is not an object, or one without a
// "Currently" object, fails. Encoding writes every key, so decoding an encoded record gives it back.

/** Current conditions. */
struct Currently
{
    enum class CodingKeys {
        time, feelsLike, humidity, pressure, windSpeed, cloudCover, precipProbability,
        precipitation, temperature, dewPoint, visibility, uvIndex, summary, icon
    };
    static QLatin1StringView codingKey(CodingKeys key);
    static constexpr int codingKeyCount = int(CodingKeys::icon) + 1;

    qint64 time = 0;
    double feelsLike = 0;
    double humidity = 0;
    double pressure = 0;
    double windSpeed = 0;
    double cloudCover = 0;
    double precipProbability = 0;
    double precipitation = 0;
    double temperature = 0;
    double dewPoint = 0;
    double visibility = 0;
    qint8 uvIndex = 0;
    QString summary;
    WeatherCondition icon = WeatherCondition::error;

    static Currently fromJson(const QJsonObject &object);
    QJsonObject toJson() const;
};

/** One forecast day. */
struct Daily
{
    enum class CodingKeys {
        time, humidity, pressure, cloudCover, windSpeed, windGust, precipProbability, precipitation,
        sunrise, sunset, temperatureMin, temperatureMax, uvIndex, summary, icon
    };
    static QLatin1StringView codingKey(CodingKeys key);
    static constexpr int codingKeyCount = int(CodingKeys::icon) + 1;

    qint64 time = 0;
    double humidity = 0;
    double pressure = 0;
    double cloudCover = 0;
    double windSpeed = 0;
    double windGust = 0;
    double precipProbability = 0;
    double precipitation = 0;
    qint64 sunrise = 0;
    qint64 sunset = 0;
    double temperatureMin = 0;
    double temperatureMax = 0;
    qint8 uvIndex = 0;
    QString summary;
    WeatherCondition icon = WeatherCondition::error;

    static Daily fromJson(const QJsonObject &object);
    QJsonObject toJson() const;
};

/** One forecast hour. */
struct Hourly
{
    enum class CodingKeys {
        time, humidity, pressure, windSpeed, windBearing, precipProbability, precipitation,
        temperature, uvIndex, summary, icon
    };
    static QLatin1StringView codingKey(CodingKeys key);
    static constexpr int codingKeyCount = int(CodingKeys::icon) + 1;

    qint64 time = 0;
    double humidity = 0;
    double pressure = 0;
    double windSpeed = 0;
    double windBearing = 0; ///< degrees
    double precipProbability = 0;
    double precipitation = 0;
    double temperature = 0;
    qint8 uvIndex = 0;
    QString summary;
    WeatherCondition icon = WeatherCondition::error;

    static Hourly fromJson(const QJsonObject &object);
    QJsonObject toJson() const;
};

/** A weather alert; compares and hashes over all six fields. */
struct Alert
{
    enum class CodingKeys { time, expires, title, description, uri, severity };
    static QLatin1StringView codingKey(CodingKeys key);
    static constexpr int codingKeyCount = int(CodingKeys::severity) + 1;

    qint64 time = 0;    ///< start of validity
    qint64 expires = 0; ///< end of validity
    QString title;
    QString description;
    QString uri;
    QString severity;

    static Alert fromJson(const QJsonObject &object);
    QJsonObject toJson() const;

    friend bool operator==(const Alert &, const Alert &) = default;
};

size_t qHash(const Alert &alert, size_t seed = 0) noexcept;

/** The whole forecast of one place. */
struct Forecast
{
    enum class CodingKeys { timezone, currently, daily, hourly, alert };
    static QLatin1StringView codingKey(CodingKeys key);

    QString timezone; ///< IANA identifier, empty when the service sent none
    Currently currently;
    QList<Daily> daily;
    QList<Hourly> hourly;
    QList<Alert> alert;

    /** Decodes a UTF-8 JSON document; the error says why the document was refused. */
    static Expected<Forecast> fromJson(const QByteArray &json);
    /** Decodes an already parsed document. */
    static Expected<Forecast> fromJson(const QJsonObject &object);

    QJsonObject toJsonObject() const;
    /** Compact UTF-8 JSON. */
    QByteArray toJson() const;
};
