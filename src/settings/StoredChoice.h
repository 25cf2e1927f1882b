#pragma once

#include "SettingsValueLists.h"

#include <QString>

class SettingsPreferencesImpl;

/**
 * One list preference of the settings screens: its key in the shared store, its value list and the
 * label that stands for what the store holds. A stored value of another type, or one that is not in
 * the list (written by another program or an older build), shows the default's label and counts as
 * a fallback, so that merely showing it never overwrites it.
 */
class StoredChoice
{
public:
    /** How the stored value is kept: as the list's text, or as that text read as a 64-bit integer. */
    enum class Form { Text, Int64 };

    /** @p store (not owned) may have no suite; then the default shows and writes are dropped. */
    StoredChoice(SettingsPreferencesImpl *store, QString key, QString defaultValue, const QList<TextPair> &list,
                 Form form = Form::Text);

    QString key() const { return m_key; }
    QString label() const { return m_label; }
    bool isFallback() const { return m_fallback; }
    QStringList labels() const { return SettingsValueLists::labels(m_list); }
    bool accepts(const QString &label) const { return SettingsValueLists::valueOf(m_list, label).has_value(); }

    /** Reads the store again (without its monitor). */
    void load();

    /**
     * Stores the value of @p label (one of the list's labels) under the store's monitor and reads the
     * key back. Returns the label of what the store then holds: @p label when the write took,
     * otherwise the stored one, with a log line.
     */
    QString write(const QString &label);

private:
    SettingsPreferencesImpl *m_store;
    QString m_key;
    QString m_defaultValue;
    const QList<TextPair> &m_list;
    Form m_form;
    QString m_label;
    bool m_fallback = false;
};
