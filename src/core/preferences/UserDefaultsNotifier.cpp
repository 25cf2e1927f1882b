/*
 * Hands out one notifier object, which C++ initialises once even when threads race.
 */
#include "preferences/UserDefaultsNotifier.h"

UserDefaultsNotifier *UserDefaultsNotifier::instance()
{
    static UserDefaultsNotifier *notifier = new UserDefaultsNotifier;
    return notifier;
}
