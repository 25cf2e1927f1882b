#pragma once

#include "preferences/SettingsPreferences.h"
#include "preferences/UserDefaults.h"

#include <QObject>
#include <QRecursiveMutex>

#include <memory>

/**
 * The preference store over the application group's suite ("group.com.weather.cirranel" in the
 * group directory). Reads take no lock and may come from any thread; every write holds this
 * object's re-entrant monitor, and the suite's file lock keeps writes of other processes (the
 * widgets, the intents extension) from being lost.
 */
class SettingsPreferencesImpl : public QObject, public SettingsPreferences
{
    Q_OBJECT

public:
    /**
     * A store over `userDefaults`; a null pointer stands for a platform without the group's suite:
     * every read gives its default and every write is dropped.
     */
    explicit SettingsPreferencesImpl(std::shared_ptr<UserDefaults> userDefaults, QObject *parent = nullptr);

    /**
     * The one shared store, made on first use (safe from any thread) and never released. Its suite
     * follows the group directory ($CIRRANEL_GROUP_DIR) at each use.
     */
    static SettingsPreferencesImpl *shared();

    /** The suite, or null when there is none. */
    UserDefaults *userDefaults() const { return m_userDefaults.get(); }

    /** The monitor every write holds; callers may hold it to make several writes one unit. */
    QRecursiveMutex &monitor() { return m_monitor; }

    using SettingsPreferences::boolean;
    using SettingsPreferences::int64;
    using SettingsPreferences::set;
    using SettingsPreferences::string;

    QString string(const QString &key, const QString &defaultValue) const override;
    bool boolean(const QString &key, bool defaultValue) const override;
    qint64 int64(const QString &key, qint64 defaultValue) const override;

    void set(const QString &value, const QString &key) override;
    void set(bool value, const QString &key) override;
    void set(qint64 value, const QString &key) override;

private:
    std::shared_ptr<UserDefaults> m_userDefaults;
    QRecursiveMutex m_monitor;
};
