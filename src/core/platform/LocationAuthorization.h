#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

/** The location authorisation states, with the numbering the stored file and views use. */
namespace LocationAuthorizationStatus {
Q_NAMESPACE
QML_NAMED_ELEMENT(LocationAuthorizationStatus)

enum Status {
    NotDetermined = 0,
    Restricted = 1,
    Denied = 2,
    AuthorizedAlways = 3,
    AuthorizedWhenInUse = 4,
};
Q_ENUM_NS(Status)

inline bool isAuthorized(Status status)
{
    return status == AuthorizedAlways || status == AuthorizedWhenInUse;
}
} // namespace LocationAuthorizationStatus

/**
 * Whether this program may use the device position, and the way to ask the user for it. A request
 * while the status is not determined asks the user; the answer changes the status and emits
 * `statusChanged` (on the object's thread, never from inside the request). A request in any other
 * state does nothing.
 */
class LocationAuthorization : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual LocationAuthorizationStatus::Status status() const = 0;
    virtual void requestWhenInUseAuthorization() = 0;

Q_SIGNALS:
    void statusChanged();
};
