#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

/**
 * The in-app question "may Cirranel use your location?". `pending` is true while a request waits
 * for the user; the dialog shows then and answers with `allow()` or `deny()`. One instance per
 * process, owned by the stored authorisation; QML reaches it as a singleton.
 */
class LocationPermissionPrompt : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool pending READ isPending NOTIFY pendingChanged FINAL)

public:
    // No default argument: Qt 6.4 builds a QML singleton with a default constructor when there is
    // one, and QML would then ask a prompt that no request ever raises instead of this one.
    explicit LocationPermissionPrompt(QObject *parent);

    bool isPending() const { return m_pending; }
    void setPending(bool pending);

    Q_INVOKABLE void allow();
    Q_INVOKABLE void deny();

    static LocationPermissionPrompt *create(QQmlEngine *, QJSEngine *);

Q_SIGNALS:
    void pendingChanged();
    /** The user's answer: true for allow. Emitted only while a request is pending. */
    void answered(bool allowed);

private:
    void answer(bool allowed);

    bool m_pending = false;
};
