/*
 * Holds the general settings as three list choices and one switch, and runs a picker that edits
 * whichever choice is open. The direct setters and the picker meet in apply(), which refuses
 * unknown labels, writes through the StoredChoice and compares the label that comes back with the
 * one asked for. Opening a preference also goes through apply(), by way of runSelectionHook(), so
 * it can write as well. The switch takes its own path with the same idea: show the new value,
 * store it, then fall back to what the store holds.
 */
#include "GeneralPreferencesModel.h"

#include "SettingsLog.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/SettingsPreferencesImpl.h"

#include <QMutexLocker>

namespace {

// Without a store or a suite the QVariant stays invalid; its type is not Bool, so the default is
// returned.
bool storedFlag(SettingsPreferencesImpl *store, const BoolPreference &preference)
{
    UserDefaults *suite = store ? store->userDefaults() : nullptr;
    const QVariant stored = suite ? suite->object(preference.key()) : QVariant();
    // Only a stored truth value counts; a number or a text under this key reads as the default.
    return stored.typeId() == QMetaType::Bool ? stored.toBool() : preference.defaultValue;
}

} // namespace

// The interval's default is a number while the choices work on text, hence QString::number here
// and the Int64 form for its stored value.
GeneralPreferencesModel::GeneralPreferencesModel(SettingsPreferencesImpl *settingsPreferences, QObject *parent)
    : QObject(parent)
    , m_settingsPreferences(settingsPreferences)
    , m_hourFormat(settingsPreferences, PreferenceKeys::hourFormat.key(),
                   QString::fromUtf8(PreferenceKeys::hourFormat.defaultValue), SettingsValueLists::hourFormat())
    , m_dateFormat(settingsPreferences, PreferenceKeys::dateFormat.key(),
                   QString::fromUtf8(PreferenceKeys::dateFormat.defaultValue), SettingsValueLists::dateFormat())
    , m_refreshInterval(settingsPreferences, PreferenceKeys::timeCache.key(),
                        QString::number(PreferenceKeys::timeCache.defaultValue),
                        SettingsValueLists::refreshInterval(), StoredChoice::Form::Int64)
    , m_animateIllustrations(storedFlag(settingsPreferences, PreferenceKeys::animateWeatherAnimation))
{
}

void GeneralPreferencesModel::setSelectedPreference(GeneralListPreference preference)
{
    if (m_selectedPreference == preference)
        return;
    // The case first, so that the selection hook below copies into the newly opened preference
    // and never into the one that was open before.
    m_selectedPreference = preference;
    emit selectedPreferenceChanged();

    // No choice belongs to `none`, so closing the picker leaves the list and the label empty.
    const StoredChoice *choice = choiceFor(preference);
    const QStringList list = choice ? choice->labels() : QStringList();
    const QString selection = choice ? choice->label() : QString();
    // The list goes out before the label, so a listener to the label already finds the labels it
    // belongs to.
    if (m_selectedValueListToShow != list) {
        m_selectedValueListToShow = list;
        emit selectedValueListToShowChanged();
    }
    if (m_selectedPreferenceSelection != selection) {
        m_selectedPreferenceSelection = selection;
        emit selectedPreferenceSelectionChanged();
    }
    // Runs even when the label did not change, since this call is what stores the current label
    // again on opening. With `none` it does nothing.
    runSelectionHook();
}

void GeneralPreferencesModel::setSelectedPreferenceSelection(const QString &label)
{
    if (m_selectedPreferenceSelection == label)
        return;
    // While the picker is closed there is no choice to ask, so a new label is refused.
    const StoredChoice *choice = choiceFor(m_selectedPreference);
    if (!choice || !choice->accepts(label)) {
        qCWarning(lcSettings) << "Refused picker choice" << label;
        return;
    }
    m_selectedPreferenceSelection = label;
    emit selectedPreferenceSelectionChanged();
    runSelectionHook();
}

void GeneralPreferencesModel::runSelectionHook()
{
    if (StoredChoice *choice = choiceFor(m_selectedPreference))
        apply(*choice, m_selectedPreferenceSelection, true);
}

void GeneralPreferencesModel::setHourFormat(const QString &label)
{
    apply(m_hourFormat, label, false);
}

void GeneralPreferencesModel::setDateFormat(const QString &label)
{
    apply(m_dateFormat, label, false);
}

void GeneralPreferencesModel::setRefreshInterval(const QString &label)
{
    apply(m_refreshInterval, label, false);
}

// The label may come from a direct setter (`rewrite` false) or from the picker (`rewrite` true).
// Listeners hear of the write attempt through preferenceWritten first, and of a changed or
// corrected label after it.
void GeneralPreferencesModel::apply(StoredChoice &choice, const QString &label, bool rewrite)
{
    if (!choice.accepts(label)) {
        qCWarning(lcSettings) << "Refused" << label << "for" << choice.key();
        return;
    }
    const bool changed = label != choice.label();
    // An unchanged label is written only for the picker, and not when it merely stands in for an
    // unknown stored value: opening the picker then leaves that value in the store untouched.
    if (!changed && (!rewrite || choice.isFallback()))
        return;
    // Kept for the comparison after the write. Going from A to B, a result of B notifies as a
    // change and a result of A notifies as a correction; rewriting A as A stays silent.
    const QString before = choice.label();
    const QString stored = choice.write(label);
    emit preferenceWritten(choice.key());
    // A write that did not take also notifies, so that a control that showed the refused label
    // reads the stored one again.
    if (stored != before || stored != label)
        notifyChoice(&choice);
    // The open picker has to follow a correction too. The member is set directly, because going
    // through setSelectedPreferenceSelection() would run the hook and write once more.
    if (stored != label && choiceFor(m_selectedPreference) == &choice && m_selectedPreferenceSelection != stored) {
        m_selectedPreferenceSelection = stored;
        emit selectedPreferenceSelectionChanged();
    }
}

void GeneralPreferencesModel::setAnimateIllustrations(bool animate)
{
    if (m_animateIllustrations == animate)
        return;
    m_animateIllustrations = animate;
    emit animateIllustrationsChanged();

    const QString key = PreferenceKeys::animateWeatherAnimation.key();
    bool stored = false;
    {
        // The lock covers only the access to the suite; it is released before preferenceWritten,
        // so listeners do not run under it.
        QMutexLocker lock(&m_settingsPreferences->monitor());
        if (UserDefaults *suite = m_settingsPreferences->userDefaults())
            stored = suite->set(animate, key);
    }
    emit preferenceWritten(key);
    const bool held = storedFlag(m_settingsPreferences, PreferenceKeys::animateWeatherAnimation);
    // Both a reported failure and a value that reads back differently count. If turning the switch
    // off fails, listeners see false first and then true again.
    if (!stored || held != animate) {
        qCWarning(lcSettings) << "Could not store" << animate << "under" << key << "; the store keeps" << held;
        m_animateIllustrations = held;
        emit animateIllustrationsChanged();
    }
}

bool GeneralPreferencesModel::operator==(const GeneralPreferencesModel &other) const
{
    return hourFormat() == other.hourFormat() && dateFormat() == other.dateFormat()
        && refreshInterval() == other.refreshInterval() && animateIllustrations() == other.animateIllustrations();
}

// Returns the address of a member, which apply() and notifyChoice() compare to tell the choices
// apart. The capitalised cases share their values with these and need no labels of their own.
StoredChoice *GeneralPreferencesModel::choiceFor(GeneralListPreference preference)
{
    switch (preference) {
    case GeneralListPreference::hourFormat:
        return &m_hourFormat;
    case GeneralListPreference::dateFormat:
        return &m_dateFormat;
    case GeneralListPreference::refreshInterval:
        return &m_refreshInterval;
    case GeneralListPreference::none:
        break;
    }
    return nullptr;
}

// Matches by address, not by content: a copy of a StoredChoice would emit nothing.
void GeneralPreferencesModel::notifyChoice(const StoredChoice *choice)
{
    if (choice == &m_hourFormat)
        emit hourFormatChanged();
    else if (choice == &m_dateFormat)
        emit dateFormatChanged();
    else if (choice == &m_refreshInterval)
        emit refreshIntervalChanged();
}
