#pragma once

#include "preferences/UserDefaults.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>

/**
 * An observable setting kept in the application's standard store: it starts from the stored value
 * (or the default when the key is absent or holds another type) and writes every change back.
 * Only the most recently made value of a key writes back; an older one keeps working as a plain
 * observable. Main thread only.
 */
class PersistedPublishedBase : public QObject
{
    Q_OBJECT

public:
    QString key() const { return m_key; }
    /** Whether this is the newest persisted value of its key, the one whose changes are stored. */
    bool isWritingBack() const;

Q_SIGNALS:
    void changed();

protected:
    PersistedPublishedBase(const QString &key, UserDefaults &store);
    /** Registers this value as its key's writer and stores the initial value. */
    void subscribe(const QVariant &initial);
    void writeBack(const QVariant &value);

    static std::optional<double> stored(UserDefaults &store, const QString &key, double *);
    static std::optional<QString> stored(UserDefaults &store, const QString &key, QString *);
    static std::optional<bool> stored(UserDefaults &store, const QString &key, bool *);

    UserDefaults &m_store;

private:
    QString m_key;
};

/** T is double, QString or bool. */
template <typename T>
class PersistedPublished final : public PersistedPublishedBase
{
public:
    PersistedPublished(const QString &key, const T &defaultValue, UserDefaults &store)
        : PersistedPublishedBase(key, store)
        , m_value(stored(store, key, static_cast<T *>(nullptr)).value_or(defaultValue))
    {
        subscribe(QVariant::fromValue(m_value));
    }

    T value() const { return m_value; }

    void setValue(const T &value)
    {
        if (value == m_value)
            return;
        m_value = value;
        writeBack(QVariant::fromValue(m_value));
        Q_EMIT changed();
    }

private:
    T m_value;
};

/**
 * A persisted published value of `key` in `store` (by default the standard store). The key holds
 * the initial value right after the call. An earlier value of the same key stops writing back.
 */
template <typename T>
std::unique_ptr<PersistedPublished<T>> makePersistedPublished(const QString &key, const T &defaultValue,
                                                              UserDefaults &store = UserDefaults::standard())
{
    return std::make_unique<PersistedPublished<T>>(key, defaultValue, store);
}

inline std::unique_ptr<PersistedPublished<QString>>
makePersistedPublished(const QString &key, const char *defaultValue, UserDefaults &store = UserDefaults::standard())
{
    return std::make_unique<PersistedPublished<QString>>(key, QString::fromUtf8(defaultValue), store);
}
