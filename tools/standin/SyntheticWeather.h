#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QTimeZone>
#include <QtGlobal>

/** The sky of an hour or a day, before it is written as one of the service's icon words. */
enum class Sky { Clear, PartlyCloudy, Cloudy, Rain, Sleet, Thunderstorm, Snow, Wind, Fog };

/** One hour of synthetic weather. Temperatures in degrees Celsius, the other units as served. */
struct WeatherHour
{
    qint64 time = 0;              ///< start of the hour, ms since the epoch
    double temperature = 0;       ///< °C
    double apparentTemperature = 0; ///< °C
    double dewPoint = 0;          ///< °C
    double humidity = 0;          ///< fraction
    double pressure = 0;          ///< hPa
    double windSpeed = 0;         ///< km/h
    double windBearing = 0;       ///< degrees, where the wind comes from
    double cloudCover = 0;        ///< fraction
    double precipProbability = 0; ///< fraction
    double precipitation = 0;     ///< mm in the hour
    double visibility = 0;        ///< km
    int uvIndex = 0;
    bool daylight = false;
    Sky sky = Sky::Clear;
};

/** One local calendar day, aggregated from its hours. */
struct WeatherDay
{
    QDate date;             ///< the local date
    qint64 time = 0;        ///< local midnight, ms since the epoch
    qint64 sunrise = 0;
    qint64 sunset = 0;
    double temperatureMin = 0; ///< °C
    double temperatureMax = 0; ///< °C
    double humidity = 0;
    double pressure = 0;
    double cloudCover = 0;
    double windSpeed = 0;
    double windGust = 0;
    double precipProbability = 0;
    double precipitation = 0; ///< mm in the day
    int uvIndex = 0;
    Sky sky = Sky::Clear;
};

/**
 * Plausible weather that is a pure function of the place, the hour and a provider seed: the same
 * inputs always give the same values, so screenshots and tests repeat. Temperatures follow
 * latitude, season and the time of day; clouds, rain and wind drift over hours and days as smooth
 * noise over a coarse grid, so nearby places see similar weather.
 */
class SyntheticWeather
{
public:
    /** `provider` names a forecast source; different sources disagree a little, as real ones do. */
    SyntheticWeather(double latitude, double longitude, const QString &provider = {});

    WeatherHour hour(qint64 hourStartMs) const;
    /** The day `date` in `zone`, from local midnight to the next. */
    WeatherDay day(const QDate &date, const QTimeZone &zone) const;

    /** How polluted the place's air is at an hour, 0 (clean) to 1 (very polluted). */
    double pollution(qint64 hourStartMs) const;

    /** A deterministic number in [0, 1) for the place's grid cell, a day number and a purpose. */
    double cellChance(qint64 dayNumber, quint64 purpose) const;

    double latitude() const { return m_latitude; }
    double longitude() const { return m_longitude; }

    /** The service's icon word for a sky ("clear-day", "rain", "thunderstorm", ...). */
    static QString iconText(Sky sky, bool daylight);
    /** A short description of a sky in the language `lang` ("en" when not known). */
    static QString summary(Sky sky, const QString &lang);

private:
    double noise(double hours, double hourScale, double cellDegrees, quint64 channel) const;

    double m_latitude;
    double m_longitude;
    quint64 m_providerSeed;
    double m_temperatureBias; // °C
};
