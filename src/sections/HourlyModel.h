#pragma once

#include "data/Forecast.h"

#include <QString>

#include <optional>

class SettingsPreferences;

/**
 * One hour of the hourly chart with the units the chart's series need. `hourFormat` is the ICU
 * pattern of the hour label ("HH" or "h a"); the unit texts are the stored preference texts.
 */
struct HourlyModel
{
    const SettingsPreferences *settingsPreferences = nullptr;
    Hourly hourly;
    std::optional<QString> timezone;
    QString hourFormat = QStringLiteral("HH");
    QString temperatureUnit = QStringLiteral("ca");
    QString windUnit = QStringLiteral("km/h");
    QString precipitationUnit = QStringLiteral("mm");

    /**
     * The hour's precipitation in its unit: inches ("in") with two decimals and "<0.04" for a trace
     * under one millimetre; millimetres otherwise with one decimal and "<0.1" under 0.1 mm.
     */
    QString precipitationText() const;
};
