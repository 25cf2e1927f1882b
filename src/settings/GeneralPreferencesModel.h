#pragma once

#include "GeneralListPreferences.h"
#include "StoredChoice.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class SettingsPreferencesImpl;

/**
 * The general preferences of the settings screen: hour format, date format, refresh interval and
 * the animated-illustrations switch, plus the state of the value picker that edits the three list
 * preferences. Every value is read from the shared store once, when the model is made, and written
 * back the moment it changes. A label that is not in its list (or a value of the wrong type) is
 * refused: nothing is published and nothing is written. When a write does not take, the model logs
 * it and shows what the store holds.
 */
class GeneralPreferencesModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The settings model makes its general preferences")
    Q_PROPERTY(GeneralListPreferences::Preference selectedPreference READ selectedPreference WRITE
                   setSelectedPreference NOTIFY selectedPreferenceChanged FINAL)
    Q_PROPERTY(QString selectedPreferenceSelection READ selectedPreferenceSelection WRITE
                   setSelectedPreferenceSelection NOTIFY selectedPreferenceSelectionChanged FINAL)
    Q_PROPERTY(QStringList selectedValueListToShow READ selectedValueListToShow NOTIFY
                   selectedValueListToShowChanged FINAL)
    Q_PROPERTY(QString hourFormat READ hourFormat WRITE setHourFormat NOTIFY hourFormatChanged FINAL)
    Q_PROPERTY(QString dateFormat READ dateFormat WRITE setDateFormat NOTIFY dateFormatChanged FINAL)
    Q_PROPERTY(QString refreshInterval READ refreshInterval WRITE setRefreshInterval NOTIFY refreshIntervalChanged FINAL)
    Q_PROPERTY(bool animateIllustrations READ animateIllustrations WRITE setAnimateIllustrations NOTIFY
                   animateIllustrationsChanged FINAL)
    Q_PROPERTY(QStringList hourFormatValues READ hourFormatValues CONSTANT FINAL)
    Q_PROPERTY(QStringList dateFormatValues READ dateFormatValues CONSTANT FINAL)
    Q_PROPERTY(QStringList refreshIntervalValues READ refreshIntervalValues CONSTANT FINAL)

public:
    /** @p settingsPreferences (not owned) must outlive the model. */
    explicit GeneralPreferencesModel(SettingsPreferencesImpl *settingsPreferences, QObject *parent = nullptr);

    GeneralListPreference selectedPreference() const { return m_selectedPreference; }
    QString selectedPreferenceSelection() const { return m_selectedPreferenceSelection; }
    QStringList selectedValueListToShow() const { return m_selectedValueListToShow; }
    QString hourFormat() const { return m_hourFormat.label(); }
    QString dateFormat() const { return m_dateFormat.label(); }
    QString refreshInterval() const { return m_refreshInterval.label(); }
    bool animateIllustrations() const { return m_animateIllustrations; }
    QStringList hourFormatValues() const { return m_hourFormat.labels(); }
    QStringList dateFormatValues() const { return m_dateFormat.labels(); }
    QStringList refreshIntervalValues() const { return m_refreshInterval.labels(); }

    /**
     * Opens, switches or closes the picker: offers the preference's labels with its current label
     * chosen, and stores that label again (so opening rewrites an unchanged value, except one that
     * only shows as the default because the stored value is unknown). `none` empties both.
     */
    void setSelectedPreference(GeneralListPreference preference);
    /** A label of the open list: published, copied into its preference and stored. */
    void setSelectedPreferenceSelection(const QString &label);
    void setHourFormat(const QString &label);
    void setDateFormat(const QString &label);
    void setRefreshInterval(const QString &label);
    void setAnimateIllustrations(bool animate);

    /** Equal when the four preferences are. */
    bool operator==(const GeneralPreferencesModel &other) const;

Q_SIGNALS:
    void selectedPreferenceChanged();
    void selectedPreferenceSelectionChanged();
    void selectedValueListToShowChanged();
    void hourFormatChanged();
    void dateFormatChanged();
    void refreshIntervalChanged();
    void animateIllustrationsChanged();
    /** A value was written to the store under @p key (whether or not the write took). */
    void preferenceWritten(const QString &key);

private:
    StoredChoice *choiceFor(GeneralListPreference preference);
    void notifyChoice(const StoredChoice *choice);
    /** Publishes @p label in @p choice and stores it; @p rewrite stores it also when unchanged. */
    void apply(StoredChoice &choice, const QString &label, bool rewrite);
    void runSelectionHook();

    SettingsPreferencesImpl *m_settingsPreferences;
    StoredChoice m_hourFormat;
    StoredChoice m_dateFormat;
    StoredChoice m_refreshInterval;
    bool m_animateIllustrations = true;
    GeneralListPreference m_selectedPreference = GeneralListPreference::none;
    QString m_selectedPreferenceSelection;
    QStringList m_selectedValueListToShow;
};
