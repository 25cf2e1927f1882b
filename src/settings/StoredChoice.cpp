/*
 * Ties one stored preference to the label that a settings screen shows. Construction and every
 * write end in load, so the label always comes from the store or from the default, not from what
 * the caller asked for. The value list is held by reference and must outlive the object.
 */
#include "StoredChoice.h"

#include "SettingsLog.h"
#include "preferences/SettingsPreferencesImpl.h"

#include <QMutexLocker>

Q_LOGGING_CATEGORY(lcSettings, "cirranel.settings")

StoredChoice::StoredChoice(SettingsPreferencesImpl *store, QString key, QString defaultValue,
                           const QList<TextPair> &list, Form form)
    : m_store(store)
    , m_key(std::move(key))
    , m_defaultValue(std::move(defaultValue))
    , m_list(list)
    , m_form(form)
{
    load();
}

void StoredChoice::load()
{
    // The default is set first, so each early return below leaves a usable label and no fallback
    // mark: a missing key is not a fallback.
    const QString defaultLabel = SettingsValueLists::labelOf(m_list, m_defaultValue).value_or(QString());
    m_label = defaultLabel;
    m_fallback = false;
    UserDefaults *suite = m_store ? m_store->userDefaults() : nullptr;
    if (!suite)
        return;
    const QVariant stored = suite->object(m_key);
    if (!stored.isValid())
        return;

    // The type must match the form exactly. In Int64 form a stored 3600000 becomes "3600000",
    // which the refresh list shows as "1h"; the same digits stored as a string count as a
    // fallback.
    std::optional<QString> text;
    if (m_form == Form::Text && stored.typeId() == QMetaType::QString)
        text = stored.toString();
    else if (m_form == Form::Int64 && stored.typeId() == QMetaType::LongLong)
        text = QString::number(stored.toLongLong());

    const std::optional<QString> label = text ? SettingsValueLists::labelOf(m_list, *text) : std::nullopt;
    if (label) {
        m_label = *label;
    } else {
        m_fallback = true;
        qCInfo(lcSettings) << "Stored" << m_key << "is not one of its choices; showing the default" << defaultLabel;
    }
}

QString StoredChoice::write(const QString &label)
{
    const std::optional<QString> value = SettingsValueLists::valueOf(m_list, label);
    if (!value)
        return m_label;

    bool stored = false;
    if (m_store) {
        QMutexLocker lock(&m_store->monitor());
        if (UserDefaults *suite = m_store->userDefaults()) {
            if (m_form == Form::Int64) {
                bool isNumber = false;
                const qint64 number = value->toLongLong(&isNumber, 10);
                stored = isNumber && suite->set(number, m_key);
            } else {
                stored = suite->set(*value, m_key);
            }
        }
    }
    // The locker's scope has ended, so this read runs without the monitor.
    load();
    if (!stored || m_label != label)
        qCWarning(lcSettings) << "Could not store" << label << "under" << m_key << "; the store keeps" << m_label;
    return m_label;
}
