#pragma once

#include <QObject>

class UserDefaults;

/**
 * The process-wide notice that a user-defaults store changed: emitted after every successful
 * write or removal of any `UserDefaults`, from the writing thread. Receivers connect with a
 * context object (queued onto its thread when it lives elsewhere) and read the store again.
 */
class UserDefaultsNotifier : public QObject
{
    Q_OBJECT

public:
    /** The one notifier, made on first use and never released. */
    static UserDefaultsNotifier *instance();

Q_SIGNALS:
    /** `store` was written; it may be gone by the time a queued receiver runs: do not keep it. */
    void didChange(const UserDefaults *store);

private:
    UserDefaultsNotifier() = default;
};
