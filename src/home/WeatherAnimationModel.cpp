/*
 * Works out the header card's texts once, at construction, from the forecast and the settings.
 * Only the playing flag changes later, and its setter signals real changes alone, so a binding
 * that writes the same value back causes no loop.
 */
#include "home/WeatherAnimationModel.h"

#include "preferences/PreferenceKeys.h"
#include "preferences/SettingsPreferences.h"
#include "values/NumberFormat.h"

using namespace Qt::StringLiterals;

// The texts are built from m_currently and m_location, not from the moved-from parameters, so
// those two members must stay declared before m_temperature and m_summary. Without settings the
// unit is °C.
WeatherAnimationModel::WeatherAnimationModel(Currently currently, Location location,
                                             const SettingsPreferences *settingsPreferences, bool showWeatherAlerts,
                                             QObject *parent)
    : QObject(parent)
    , m_currently(std::move(currently))
    , m_location(std::move(location))
    , m_showWeatherAlerts(showWeatherAlerts)
    , m_temperature(temperatureText(m_currently.temperature))
    , m_summary(m_location.title.value_or(u"---"_s) + u" • "_s + m_currently.summary)
    , m_unit(settingsPreferences && settingsPreferences->string(PreferenceKeys::temperatureUnit) == u"us"_s ? u"°F"_s
                                                                                                            : u"°C"_s)
    , m_isPlayingAnimation(settingsPreferences ? settingsPreferences->boolean(PreferenceKeys::animateWeatherAnimation)
                                               : PreferenceKeys::animateWeatherAnimation.defaultValue)
{
}

void WeatherAnimationModel::setIsPlayingAnimation(bool playing)
{
    if (m_isPlayingAnimation == playing)
        return;
    m_isPlayingAnimation = playing;
    emit isPlayingAnimationChanged();
}

QString WeatherAnimationModel::temperatureText(double temperature)
{
    const QString text = formatRounded(0, temperature);
    // A value such as -0.4 rounds to zero but keeps its sign in the text.
    return text == u"-0"_s ? u"0"_s : text;
}
