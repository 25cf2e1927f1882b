/*
 * Carries the user's yes or no from the dialog to the listeners of `answered`. An answer counts
 * only while a request is pending, and giving it ends that state.
 */
#include "platform/LocationPermissionPrompt.h"

#include "platform/StoredLocationAuthorization.h"

#include <QQmlEngine>

LocationPermissionPrompt::LocationPermissionPrompt(QObject *parent)
    : QObject(parent)
{
}

void LocationPermissionPrompt::setPending(bool pending)
{
    if (m_pending == pending)
        return;
    m_pending = pending;
    Q_EMIT pendingChanged();
}

void LocationPermissionPrompt::allow()
{
    answer(true);
}

void LocationPermissionPrompt::deny()
{
    answer(false);
}

void LocationPermissionPrompt::answer(bool allowed)
{
    // A second click, or a click on a dialog that is already closing, must not answer twice.
    if (!m_pending)
        return;
    // Cleared before the signal, so that a new request raised by a listener is not wiped
    // afterwards.
    setPending(false);
    Q_EMIT answered(allowed);
}

LocationPermissionPrompt *LocationPermissionPrompt::create(QQmlEngine *, QJSEngine *)
{
    auto *prompt = StoredLocationAuthorization::shared()->prompt();
    QQmlEngine::setObjectOwnership(prompt, QQmlEngine::CppOwnership);
    return prompt;
}
