/*
 * Connects the choice of forecast source with the stored preference, for the picker and for the
 * credit display. The picker model reads the preference once at construction and writes it back on
 * selection; the credit model is built afresh from the preference when asked.
 */
#include "WeatherProviderModel.h"

#include "preferences/PreferenceKeys.h"
#include "preferences/SettingsPreferencesImpl.h"

using namespace Qt::StringLiterals;

WeatherProviderModel::WeatherProviderModel(QObject *parent)
    : WeatherProviderModel(WeatherProvider::allProviders(), SettingsPreferencesImpl::shared(), parent)
{
}

// Without preferences the default value goes through the same lookup, and later choices live in
// this object alone.
WeatherProviderModel::WeatherProviderModel(QList<WeatherProvider> providers,
                                           SettingsPreferences *settingsPreferences, QObject *parent)
    : QObject(parent),
      m_freeWeatherProviders(std::move(providers)),
      m_settingsPreferences(settingsPreferences),
      m_currentProvider(WeatherProvider::provider(
          settingsPreferences ? settingsPreferences->string(PreferenceKeys::weatherProvider)
                              : QString::fromLatin1(PreferenceKeys::weatherProvider.defaultValue)))
{
}

void WeatherProviderModel::setCurrentProvider(const WeatherProvider &provider)
{
    // The member is assigned before the signal, so a listener that reads the current provider gets
    // the new one.
    if (provider != m_currentProvider) {
        m_currentProvider = provider;
        Q_EMIT currentProviderChanged();
    }
    // Written even when the shown choice did not change: an unknown stored identifier shows as
    // the default source but is still what the requests send, until the user picks one.
    if (m_settingsPreferences
        && m_settingsPreferences->string(PreferenceKeys::weatherProvider) != m_currentProvider.id)
        m_settingsPreferences->set(m_currentProvider.id, PreferenceKeys::weatherProvider.key());
}

// The icon name follows from the identifier: "noaa" gives "WeatherProviders/noaa".
CurrentWeatherProviderModel::CurrentWeatherProviderModel(const WeatherProvider &provider)
    : m_iconName(u"WeatherProviders/"_s + provider.id), m_poweredText(provider.poweredText)
{
}

std::optional<CurrentWeatherProviderModel> CurrentWeatherProviderModel::fromPreferences(
    const SettingsPreferences &settingsPreferences)
{
    const WeatherProvider &provider =
        WeatherProvider::provider(settingsPreferences.string(PreferenceKeys::weatherProvider));
    // An unknown stored identifier also ends here, since the lookup has already turned it into the
    // default source, which has no credit line to show.
    if (provider == WeatherProvider::defaultProvider())
        return std::nullopt;
    return CurrentWeatherProviderModel(provider);
}
