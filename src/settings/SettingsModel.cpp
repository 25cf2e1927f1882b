/*
 * Builds three preference models over one store; as children of this object they are deleted with
 * it. The constructor without a store delegates, passing the shared one.
 */
#include "SettingsModel.h"

#include "preferences/SettingsPreferencesImpl.h"

SettingsModel::SettingsModel(QObject *parent)
    : SettingsModel(SettingsPreferencesImpl::shared(), parent)
{
}

SettingsModel::SettingsModel(SettingsPreferencesImpl *settingsPreferences, QObject *parent)
    : QObject(parent)
    , m_generalModel(new GeneralPreferencesModel(settingsPreferences, this))
    , m_unitModel(new UnitModel(settingsPreferences, this))
    , m_providerModel(new WeatherProviderModel(WeatherProvider::allProviders(), settingsPreferences, this))
{
}
