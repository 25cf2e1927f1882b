#pragma once

#include "DataError.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The air-quality service's answer for one place. Unlike the forecast, these records decode
// strictly: every key except "Forecast" is required, and one missing, null or mistyped value
// anywhere fails the whole document. Values are kept exactly as the service sends them.

/** One day of one pollutant. `day` is a "yyyy-MM-dd" text. */
struct PollutantForecast
{
    enum class CodingKeys { avg, day, max, min };
    static QLatin1StringView codingKey(CodingKeys key);

    double avg = 0;
    QString day;
    double max = 0;
    double min = 0;

    QJsonObject toJson() const;

    friend bool operator==(const PollutantForecast &, const PollutantForecast &) = default;
};

/** The daily forecasts of the four quantities, one entry per day each. */
struct AQIDailyForecast
{
    enum class CodingKeys { o3, pm10, pm25, uvi };
    static QLatin1StringView codingKey(CodingKeys key);

    QList<PollutantForecast> o3;
    QList<PollutantForecast> pm10;
    QList<PollutantForecast> pm25;
    QList<PollutantForecast> uvi;

    QJsonObject toJson() const;

    friend bool operator==(const AQIDailyForecast &, const AQIDailyForecast &) = default;
};

struct AQIForecast
{
    enum class CodingKeys { daily };
    static QLatin1StringView codingKey(CodingKeys key);

    AQIDailyForecast daily;

    QJsonObject toJson() const;

    friend bool operator==(const AQIForecast &, const AQIForecast &) = default;
};

/** The current index, five pollutant readings, the pollutant behind the index, and a forecast. */
struct AQI
{
    enum class CodingKeys { aqi, pm25, co, no2, o3, pm10, relevantPol, forecast };
    static QLatin1StringView codingKey(CodingKeys key);

    double aqi = 0;
    double pm25 = 0;
    double co = 0;
    double no2 = 0;
    double o3 = 0;
    double pm10 = 0;
    QString relevantPol;
    std::optional<AQIForecast> forecast;

    /** Decodes a UTF-8 JSON document; the error names the first value that was refused. */
    static Expected<AQI> fromJson(const QByteArray &json);
    static Expected<AQI> fromJson(const QJsonObject &object);

    /** Every key; "Forecast" only when there is one. */
    QJsonObject toJsonObject() const;
    QByteArray toJson() const;

    friend bool operator==(const AQI &, const AQI &) = default;
};
