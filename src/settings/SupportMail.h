#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>

/**
 * The support mail link: "mailto:" with the build's support address (CIRRANEL_SUPPORT_MAIL) and a
 * fixed subject. An empty address, or one that is not a plain "name@domain" (which could carry
 * other mail headers or another scheme), forms no link.
 */
std::optional<QUrl> supportMailUrl(const QString &address);

/** The build's support address. */
QString supportMailAddress();

/**
 * Asks the system to open the support mail link through the shared UrlOpener; does nothing when
 * no link can be formed. The outcome is not looked at.
 */
void openSupportMail();

/** QML's way to the support mail: `SupportMail.open()`. */
class SupportMail : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool available READ isAvailable CONSTANT FINAL)

public:
    using QObject::QObject;

    /** Whether the build has an address, so that the link can be formed. */
    bool isAvailable() const;
    Q_INVOKABLE void open() const;
};
