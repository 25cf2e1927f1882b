#pragma once

#include "AQI.h"
#include "DataError.h"
#include "model/Location.h"
#include "data/objectstore/ObjectSchema.h"

#include <QCborMap>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The stored form of an air-quality result in the object store: one top-level record per saved
// result, filed under the zoom-11 map tile of the place it was fetched for, with the daily
// pollutant forecasts as embedded records that live and die with it.

/** One day of one pollutant (embedded). */
struct PollutantForecastRealmModel
{
    double avg = 0;
    QString day;
    double max = 0;
    double min = 0;

    static const ObjectStore::Schema &schema();
    QCborMap toRecord() const;
    static PollutantForecastRealmModel fromRecord(const QCborMap &record);

    PollutantForecast toPollutantForecast() const { return {avg, day, max, min}; }

    /** The air-quality document's form: "Avg", "Day", "Max", "Min", all required. */
    QJsonObject toJson() const;
    static Expected<PollutantForecastRealmModel> fromJson(const QJsonObject &object);
};

/** The four daily lists (embedded). */
struct DailyForecastRealmModel
{
    QList<PollutantForecastRealmModel> o3;
    QList<PollutantForecastRealmModel> pm10;
    QList<PollutantForecastRealmModel> pm25;
    QList<PollutantForecastRealmModel> uvi;

    DailyForecastRealmModel() = default;
    DailyForecastRealmModel(const QList<PollutantForecast> &o3, const QList<PollutantForecast> &pm10,
                            const QList<PollutantForecast> &pm25,
                            const QList<PollutantForecast> &uvi);

    static const ObjectStore::Schema &schema();
    QCborMap toRecord() const;
    static DailyForecastRealmModel fromRecord(const QCborMap &record);

    AQIDailyForecast toAQIDailyForecast() const;

    /** "O3", "Pm10", "Pm25", "Uvi": four required lists. */
    QJsonObject toJson() const;
    static Expected<DailyForecastRealmModel> fromJson(const QJsonObject &object);
};

/** The forecast part (embedded). */
struct ForecastRealmModel
{
    std::optional<DailyForecastRealmModel> daily;

    static const ObjectStore::Schema &schema();
    QCborMap toRecord() const;
    static ForecastRealmModel fromRecord(const QCborMap &record);

    /** "Daily", left out (and read as absent) when there is none. */
    QJsonObject toJson() const;
    static Expected<ForecastRealmModel> fromJson(const QJsonObject &object);
};

/** One saved air-quality result. */
struct AQIRealmModel
{
    static constexpr quint8 tileZoom = 11;

    QString _id; ///< generated when the record is made
    qint64 tileX = 0;
    qint64 tileY = 0;
    qint64 timeMillis = 0; ///< when the result was received, ms since the epoch
    double aqi = 0;
    double pm25 = 0;
    double co = 0;
    double no2 = 0;
    double o3 = 0;
    double pm10 = 0;
    QString relevantPol;
    std::optional<ForecastRealmModel> forecast;

    /** A new, not yet stored record of `result` for the tile of `location`. */
    static AQIRealmModel make(const AQI &result, const Location &location, qint64 timeMillis);

    static const ObjectStore::Schema &schema();
    QCborMap toRecord() const;
    static AQIRealmModel fromRecord(const QCborMap &record);

    /** The result; its forecast is always present (four empty lists when none was stored). */
    AQI toAQI() const;

    /**
     * The air-quality document's keys; tile, time and identifier are not part of it, so a decoded
     * record has a new identifier and zero tile and time. Every key but "Forecast" is required.
     */
    QJsonObject toJson() const;
    static Expected<AQIRealmModel> fromJson(const QJsonObject &object);
};
