#pragma once

#include "StandinRoute.h"

#include <QJsonObject>

/**
 * GET /aqi?lat=..&lon=..: the air-quality document of a place. The index and the pollutant
 * readings are on the 0-500 index scale; "RelevantPol" names the pollutant that sets the index
 * ("pm25", "pm10", "o3", "no2" or "co"). The forecast holds, per quantity, the place's local days
 * from two days ago to six days ahead ("Day" as "yyyy-MM-dd"), so a client must skip past days.
 */
class AqiRoute : public StandinRoute
{
public:
    static constexpr int kPastDays = 2;
    static constexpr int kFutureDays = 7; ///< today included

    bool matches(const QString &path) const override;
    StandinResponse handle(const StandinRouteRequest &request) const override;

    static QJsonObject airQuality(double latitude, double longitude, const QDateTime &now);
};
