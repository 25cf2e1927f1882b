/*
 * Passes typed settings reads and writes on to one UserDefaults store. A read falls back to the
 * caller's default when the store is null, the key is absent or the value does not convert. A
 * write takes the monitor first, so a caller that already holds it can group several writes.
 */
#include "preferences/SettingsPreferencesImpl.h"

#include <QMutexLocker>

SettingsPreferencesImpl::SettingsPreferencesImpl(std::shared_ptr<UserDefaults> userDefaults, QObject *parent)
    : QObject(parent)
    , m_userDefaults(std::move(userDefaults))
{
}

SettingsPreferencesImpl *SettingsPreferencesImpl::shared()
{
    // Handing over the function rather than its result keeps the path from being fixed here.
    static auto *instance = new SettingsPreferencesImpl(
        std::make_shared<UserDefaults>(UserDefaults::PathProvider(&UserDefaults::groupSuitePath)));
    return instance;
}

QString SettingsPreferencesImpl::string(const QString &key, const QString &defaultValue) const
{
    if (!m_userDefaults)
        return defaultValue;
    return m_userDefaults->string(key).value_or(defaultValue);
}

bool SettingsPreferencesImpl::boolean(const QString &key, bool defaultValue) const
{
    if (!m_userDefaults)
        return defaultValue;
    return m_userDefaults->boolean(key).value_or(defaultValue);
}

qint64 SettingsPreferencesImpl::int64(const QString &key, qint64 defaultValue) const
{
    if (!m_userDefaults)
        return defaultValue;
    return m_userDefaults->int64(key).value_or(defaultValue);
}

void SettingsPreferencesImpl::set(const QString &value, const QString &key)
{
    // The store emits didChange before its set() returns, so directly connected receivers run with
    // this monitor held; being re-entrant, it lets them write again from the same thread.
    QMutexLocker lock(&m_monitor);
    if (m_userDefaults)
        m_userDefaults->set(value, key);
}

void SettingsPreferencesImpl::set(bool value, const QString &key)
{
    QMutexLocker lock(&m_monitor);
    if (m_userDefaults)
        m_userDefaults->set(value, key);
}

void SettingsPreferencesImpl::set(qint64 value, const QString &key)
{
    QMutexLocker lock(&m_monitor);
    if (m_userDefaults)
        m_userDefaults->set(value, key);
}
