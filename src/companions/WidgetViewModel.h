#pragma once

#include "data/AQI.h"
#include "data/Forecast.h"
#include "model/Location.h"
#include "values/Units.h"
#include "values/WeatherCondition.h"

#include <QList>
#include <QString>

class SettingsPreferences;

/** The current conditions as display texts. */
struct CurrentlyVM
{
    qint64 time = 0;
    QString feelsLike;
    QString humidity;
    QString pressure;
    QString windSpeed;
    QString cloudCover;
    QString precipProbability;
    QString precipitation;
    QString temperature;
    QString dewPoint;
    QString visibility;
    QString uvIndex;
    QString summary;
    WeatherCondition icon = WeatherCondition::error;

    bool operator==(const CurrentlyVM &) const = default;
};

/** One forecast day as display texts. */
struct DailyVM
{
    qint64 time = 0;
    QString humidity;
    QString pressure;
    QString cloudCover;
    QString windSpeed;
    QString windGust;
    QString precipProbability;
    QString precipitation;
    qint64 sunrise = 0;
    qint64 sunset = 0;
    QString temperatureMin;
    QString temperatureMax;
    QString uvIndex;
    QString summary;
    WeatherCondition icon = WeatherCondition::error;

    bool operator==(const DailyVM &) const = default;
};
size_t qHash(const DailyVM &day, size_t seed = 0) noexcept;

/** One forecast hour as display texts. */
struct HourlyVM
{
    qint64 time = 0;
    QString humidity;
    QString pressure;
    QString windSpeed;
    QString windBearing;
    QString precipProbability;
    QString precipitation;
    QString temperature;
    QString uvIndex;
    QString summary;
    WeatherCondition icon = WeatherCondition::error;

    bool operator==(const HourlyVM &) const = default;
};
size_t qHash(const HourlyVM &hour, size_t seed = 0) noexcept;

/**
 * Turns one forecast into the texts a widget shows, in the units chosen in the shared preference
 * store ("pressureUnit", "speedUnit", "distanceUnit", "precipitationUnit"; a text that names no
 * unit counts as the key's default). Numbers are rounded half away from zero to whole numbers and
 * never read "-0"; a value that is not finite reads "---", as does a wind speed of exactly -1.
 *
 * `withUnit` appends the unit text. Pressure, distance and precipitation keep the blank before
 * the unit also without it; speed and bearing have neither; temperatures always end in "°" and
 * percentages in "%". The text never depends on the process locale.
 */
class WidgetViewModel
{
public:
    /** `settingsPreferences` is not owned and must outlive the model. */
    WidgetViewModel(SettingsPreferences *settingsPreferences, Forecast forecast, AQI aqi, Location location);

    const Forecast &forecast() const { return m_forecast; }
    const AQI &aqi() const { return m_aqi; }
    const Location &location() const { return m_location; }

    /**
     * The current conditions. A precipitation probability or amount below 0 (or not a number) is
     * taken from the first day, or is 0 when there is no day or that day's value is no better.
     */
    CurrentlyVM currently(bool withUnit) const;
    /** Days `from` through `to`, `to` clamped to the last day; empty for `from` outside the days or `to` < `from`. */
    QList<DailyVM> daily(bool withUnit, int from, int to) const;
    /** Hours `from` through `to`; empty when either lies outside the hours or `to` < `from`. */
    QList<HourlyVM> hourly(bool withUnit, int from, int to) const;

    /** A pressure in hPa. */
    QString formatPressure(double hPa, bool withUnit) const;
    /** A speed in km/h; the Beaufort unit gives the force number. */
    QString formatSpeed(double kmh, bool withUnit) const;
    /** A distance in km. */
    QString formatDistance(double km, bool withUnit) const;
    /** A precipitation amount in mm. */
    QString formatPrecipitation(double mm, bool withUnit) const;

    /** A temperature, as it comes, followed by "°". */
    static QString formatTemperature(double value);
    /** A fraction of 0 to 1 as a whole percentage followed by "%". */
    static QString formatPercent(double fraction);
    /** A wind bearing in whole degrees, followed by "°" only with the unit. */
    static QString formatBearing(double degrees, bool withUnit);

    /** The rounded whole-number text of every formatter ("---" when not finite). */
    static QString wholeNumber(double value);

private:
    struct UnitChoice
    {
        Units::Pressure pressure = Units::Pressure::hectoPascal;
        Units::Speed speed = Units::Speed::kmh;
        bool miles = false;
        Units::Precipitation precipitation = Units::Precipitation::mm;
        QString pressureUnit;
        QString speedUnit;
        QString precipitationUnit;
    };

    UnitChoice unitChoice() const;
    static QString pressureText(double hPa, bool withUnit, const UnitChoice &units);
    static QString speedText(double kmh, bool withUnit, const UnitChoice &units);
    static QString distanceText(double km, bool withUnit, const UnitChoice &units);
    static QString precipitationText(double mm, bool withUnit, const UnitChoice &units);

    SettingsPreferences *m_settingsPreferences;
    Forecast m_forecast;
    AQI m_aqi;
    Location m_location;
};
