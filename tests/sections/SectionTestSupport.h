#pragma once

#include "preferences/SettingsPreferencesImpl.h"
#include "preferences/UserDefaults.h"

#include <QTemporaryDir>

#include <memory>

/** A real preference store over a file of its own, empty at the start of every test. */
class TestPreferences
{
public:
    TestPreferences()
        : m_store(std::make_shared<UserDefaults>(m_dir.filePath(QStringLiteral("prefs.json"))))
    {
    }

    SettingsPreferencesImpl *operator->() { return &m_store; }
    SettingsPreferencesImpl *get() { return &m_store; }

private:
    QTemporaryDir m_dir;
    SettingsPreferencesImpl m_store;
};
