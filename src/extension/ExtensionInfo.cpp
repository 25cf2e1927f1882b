/*
 * Gives the classes as static meta-objects, so callers can make instances without including the
 * class headers.
 */
#include "ExtensionInfo.h"

#include "companions/IntentHandler.h"
#include "companions/SelectLocationIntent.h"

namespace ExtensionInfo {

const QMetaObject &principalClass()
{
    return IntentHandler::staticMetaObject;
}

QList<const QMetaObject *> intentsSupported()
{
    return {&SelectLocationIntent::staticMetaObject};
}

} // namespace ExtensionInfo
