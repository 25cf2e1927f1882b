#pragma once

#include "preferences/PreferenceKeys.h"

#include <QString>

/**
 * The preference store as models see it: reads and writes by text key, with the reader's own
 * literal default at every read. A missing key or a stored value of another type reads as the
 * default. Models hold it in a member named `settingsPreferences`.
 *
 * Implementations that override the virtual functions should add
 * `using SettingsPreferences::string;` (and `boolean`, `int64`, `set`) so the overloads below stay
 * visible.
 */
class SettingsPreferences
{
public:
    virtual ~SettingsPreferences() = default;

    virtual QString string(const QString &key, const QString &defaultValue) const = 0;
    virtual bool boolean(const QString &key, bool defaultValue) const = 0;
    virtual qint64 int64(const QString &key, qint64 defaultValue) const = 0;

    virtual void set(const QString &value, const QString &key) = 0;
    virtual void set(bool value, const QString &key) = 0;
    virtual void set(qint64 value, const QString &key) = 0;

    // Without these a text literal would convert to bool and an int would be ambiguous.
    void set(const char *value, const QString &key) { set(QString::fromUtf8(value), key); }
    void set(int value, const QString &key) { set(qint64(value), key); }

    /** Reads of the key table's entries with their listed defaults. */
    QString string(const TextPreference &preference) const
    {
        return string(preference.key(), QString::fromUtf8(preference.defaultValue));
    }
    bool boolean(const BoolPreference &preference) const
    {
        return boolean(preference.key(), preference.defaultValue);
    }
    qint64 int64(const Int64Preference &preference) const
    {
        return int64(preference.key(), preference.defaultValue);
    }
};
