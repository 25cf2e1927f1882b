/*
 * Decides which observable value of a key may write to the store, using a process-wide table from
 * key to its newest value. Construction reads the stored value through a typed overload, then
 * subscribes, which takes over the key and stores the initial value; later changes pass through
 * writeBack.
 */
#include "preferences/PersistedPublished.h"

#include <QHash>
#include <QPointer>

namespace {
// Key to the one persisted value whose changes are stored. Main thread only.
QHash<QString, QPointer<PersistedPublishedBase>> &persistedSubscriptions()
{
    static QHash<QString, QPointer<PersistedPublishedBase>> table;
    return table;
}
} // namespace

PersistedPublishedBase::PersistedPublishedBase(const QString &key, UserDefaults &store)
    : m_store(store)
    , m_key(key)
{
}

bool PersistedPublishedBase::isWritingBack() const
{
    // The QPointer turns null when the newest value is destroyed; an older value of the key does
    // not become the writer again.
    return persistedSubscriptions().value(m_key) == this;
}

void PersistedPublishedBase::subscribe(const QVariant &initial)
{
    // Must come before writeBack, which ignores values that are not the key's registered writer.
    persistedSubscriptions().insert(m_key, this);
    writeBack(initial);
}

void PersistedPublishedBase::writeBack(const QVariant &value)
{
    if (!isWritingBack())
        return;
    switch (value.typeId()) {
    case QMetaType::Double:
        m_store.set(value.toDouble(), m_key);
        break;
    case QMetaType::Bool:
        m_store.set(value.toBool(), m_key);
        break;
    case QMetaType::QString:
        m_store.set(value.toString(), m_key);
        break;
    default:
        break;
    }
}

// The unnamed pointer is never read; its type selects the overload that matches the template's T.
std::optional<double> PersistedPublishedBase::stored(UserDefaults &store, const QString &key, double *)
{
    return store.real(key);
}

std::optional<QString> PersistedPublishedBase::stored(UserDefaults &store, const QString &key, QString *)
{
    return store.string(key);
}

std::optional<bool> PersistedPublishedBase::stored(UserDefaults &store, const QString &key, bool *)
{
    return store.boolean(key);
}
