#pragma once

#include "StandinRoute.h"

#include <QJsonArray>
#include <QJsonObject>

/** What the forecast endpoint was asked for, after its query was checked. */
struct WeatherQuery
{
    double latitude = 0;
    double longitude = 0;
    QString lang = QStringLiteral("en");
    QString unit = QStringLiteral("ca"); ///< "us" is Fahrenheit; "ca", "si", "uk2" are Celsius
    QString agency;                      ///< "noaa", "dwd", "ecmwf" or empty
    bool current = true;
    bool hourly = true;
    bool daily = true;
    bool alerts = true;
};

/**
 * GET /v1/weather: the forecast document of a place, with PascalCase keys ("Timezone",
 * "Currently", "Daily", "Hourly", "Alert"). Temperatures are in the requested unit; wind in km/h,
 * pressure in hPa, visibility in km, precipitation in mm, times in ms since the epoch.
 * "hourly", "daily" and "alerts" set to false give empty lists; the current conditions are always
 * present.
 *
 * Required: "latitude" (-90..90), "longitude" (-180..180), "unit" ("ca", "si", "uk2", "us").
 * Optional: "lang" (summaries in en, it, de, fr, es; English otherwise), "agency" ("noaa", "dwd",
 * "ecmwf"; each gives slightly different numbers), and the four flags ("true"/"false", default
 * true). Anything else wrong answers 400.
 */
class WeatherRoute : public StandinRoute
{
public:
    static constexpr int kHourCount = 168;
    static constexpr int kDayCount = 15;
    /** Alerts are only issued for today and the next days up to this count. */
    static constexpr int kAlertDays = 3;

    bool matches(const QString &path) const override;
    StandinResponse handle(const StandinRouteRequest &request) const override;

    /**
     * The document for a checked query at `now` (UTC). With @p allAlerts every place gets the same
     * three alerts (sampleAlerts) instead of its own.
     */
    static QJsonObject forecast(const WeatherQuery &query, const QDateTime &now, bool allAlerts = false);
    /** An expired advisory, a running watch and a future warning with a long description, around @p nowMs. */
    static QJsonArray sampleAlerts(qint64 nowMs);
};
