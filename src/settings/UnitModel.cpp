/*
 * Keeps five unit selections, each a StoredChoice over its own key and value list. The property
 * setters all go through apply, which filters the label, writes it, and then announces the result.
 * The signals come last, so a listener that reads the property back gets the label reloaded from
 * the store.
 */
#include "UnitModel.h"

#include "SettingsLog.h"
#include "preferences/PreferenceKeys.h"

namespace {

StoredChoice choice(SettingsPreferencesImpl *store, const TextPreference &preference, const QList<TextPair> &list)
{
    return StoredChoice(store, preference.key(), QString::fromUtf8(preference.defaultValue), list);
}

} // namespace

UnitModel::UnitModel(SettingsPreferencesImpl *settingsPreferences, QObject *parent)
    : QObject(parent)
    , m_temperature(choice(settingsPreferences, PreferenceKeys::temperatureUnit, SettingsValueLists::temperature()))
    , m_speed(choice(settingsPreferences, PreferenceKeys::speedUnit, SettingsValueLists::windSpeed()))
    , m_distance(choice(settingsPreferences, PreferenceKeys::distanceUnit, SettingsValueLists::distance()))
    , m_pressure(choice(settingsPreferences, PreferenceKeys::pressureUnit, SettingsValueLists::pressure()))
    , m_precipitation(choice(settingsPreferences, PreferenceKeys::precipitationUnit, SettingsValueLists::precipitation()))
{
}

void UnitModel::apply(StoredChoice &choice, const QString &label, void (UnitModel::*changed)())
{
    // Ends a binding's echo: setting the label already shown causes no write and no signal.
    if (label == choice.label())
        return;
    // Refused before the write, so neither signal is sent and the selection stays as it was.
    if (!choice.accepts(label)) {
        qCWarning(lcSettings) << "Refused" << label << "for" << choice.key();
        return;
    }
    choice.write(label);
    emit preferenceWritten(choice.key());
    // Also after a write that did not take, so that the control shows the stored label again.
    emit(this->*changed)();
}

// Compares the labels shown, not the raw stored values.
bool UnitModel::operator==(const UnitModel &other) const
{
    return temperatureSelected() == other.temperatureSelected() && speedSelected() == other.speedSelected()
        && distanceSelected() == other.distanceSelected() && pressureSelected() == other.pressureSelected()
        && precipitationselected() == other.precipitationselected();
}
