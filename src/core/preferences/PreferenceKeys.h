#pragma once

#include <QString>
#include <QtGlobal>

/**
 * Every preference key of the program with its store and the default every reader uses when the
 * key is absent or holds a value of another type. Read and write through these constants so that
 * all readers agree on the key text and the default.
 */
enum class PreferenceStore {
    /** The application group's suite, shared with the widgets and the watch (SettingsPreferencesImpl). */
    Suite,
    /** The application's standard store (UserDefaults::standard()). */
    Standard,
};

template <typename T>
struct PreferenceKey
{
    const char *name;
    T defaultValue;
    PreferenceStore store;

    QString key() const { return QString::fromLatin1(name); }
};

using TextPreference = PreferenceKey<const char *>;
using BoolPreference = PreferenceKey<bool>;
using Int64Preference = PreferenceKey<qint64>;
using RealPreference = PreferenceKey<double>;

namespace PreferenceKeys {
using enum PreferenceStore;

// Group suite.
/** "HH:mm" (24h) or "hh:mm a" (12h). */
inline constexpr TextPreference hourFormat{"hourFormat", "HH:mm", Suite};
/** "dd MMM", "MMM dd", "EEE dd MMM", "EEE MMM dd", "EEEE dd". */
inline constexpr TextPreference dateFormat{"dateFormat", "EEE dd MMM", Suite};
/** Maximum age of a cached forecast in milliseconds: 900000 to 28800000. */
inline constexpr Int64Preference timeCache{"timeCache", 1800000, Suite};
inline constexpr BoolPreference animateWeatherAnimation{"animateWeatherAnimation", true, Suite};
/** "ca" (°C) or "us" (°F). */
inline constexpr TextPreference temperatureUnit{"temperatureUnit", "ca", Suite};
/** "km/h", "m/s", "mph", "B" (Beaufort), "kn" (knots). */
inline constexpr TextPreference speedUnit{"speedUnit", "km/h", Suite};
/** "km" or "mi". */
inline constexpr TextPreference distanceUnit{"distanceUnit", "km", Suite};
/** "mBar", "hPa", "psi", "mmHg", "inHg". */
inline constexpr TextPreference pressureUnit{"pressureUnit", "hPa", Suite};
/** "mm" or "in". */
inline constexpr TextPreference precipitationUnit{"precipitationUnit", "mm", Suite};
/** A forecast provider identifier: "vc", "noaa", "dwd", "ecmwf". */
inline constexpr TextPreference weatherProvider{"weatherProvider", "vc", Suite};
/** "maxFirst" or "minFirst"; only "minFirst" changes anything. */
inline constexpr TextPreference minAndMaxTemperatureOrder{"minAndMaxTemperatureOrder", "maxFirst", Suite};
/** false hides the alert cards. */
inline constexpr BoolPreference showWeatherAlerts{"showWeatherAlerts", true, Suite};
/** Folder path of the chosen theme, e.g. "Themes/Light". */
inline constexpr TextPreference themeSelected{"themeSelected", "Themes/Light", Suite};
/** Weather folder of the chosen icon set, e.g. "Icons/Light/weather". */
inline constexpr TextPreference themeWeatherIcon{"themeWeatherIcon", "Icons/Light/weather", Suite};
/** "classic" or "card"; any other text counts as "card". */
inline constexpr TextPreference themeStyle{"themeStyle", "card", Suite};
/** "system", "light" or "dark". */
inline constexpr TextPreference colorModeSelected{"colorModeSelected", "system", Suite};
/** "Oled", "Dark", "Space", "Purple"; an unrecognised text counts as "Oled". */
inline constexpr TextPreference themeDarkColorBackground{"themeDarkColorBackground", "Oled", Suite};
/** Dynamic colours. */
inline constexpr BoolPreference monetColor{"monetColor", false, Suite};

// Standard store.
/** Text of the last shown weather condition; "error" is never stored. */
inline constexpr TextPreference currentWeatherCondition{"current_weather_condition", "clear-day", Standard};
inline constexpr BoolPreference isIntroAlreadyShowed{"isIntroAlreadyShowed", false, Standard};
/** How often the home screen has appeared, starting at 1. */
inline constexpr Int64Preference appOpens{"appOpens", 0, Standard};
inline constexpr RealPreference radarOpacity{"radar_opacity", 0.5, Standard};
/** 0.3, 0.65 or 1.0 after snapping. */
inline constexpr RealPreference radarAnimationSpeed{"radar_animationSpeed", 0.65, Standard};
/** "auto", "light", "dark", "satellite". */
inline constexpr TextPreference radarMapAppearance{"radar_mapAppearance", "auto", Standard};
inline constexpr BoolPreference radarShowCyclones{"radar_showCyclones", true, Standard};
/** A radar layer identifier; an unrecognised text counts as "nowcast". */
inline constexpr TextPreference radarSelectedRadarLayer{"radar_selectedRadarLayer", "nowcast", Standard};
/** Map type number: 0 standard, 1 satellite, 2 hybrid. Never written by the program. */
inline constexpr Int64Preference radarSelectedMapLayer{"radar_selectedMapLayer", 0, Standard};

} // namespace PreferenceKeys
