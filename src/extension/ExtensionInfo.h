#pragma once

#include <QList>
#include <QMetaObject>

/**
 * What the extension program is: the principal class it makes at start and the intents it
 * answers. This is the one place that names them.
 */
namespace ExtensionInfo {

/** The principal class: an `Extension` with an invokable constructor. */
const QMetaObject &principalClass();

/** The intents the program answers, each an `Intent` with an invokable constructor. */
QList<const QMetaObject *> intentsSupported();

} // namespace ExtensionInfo
