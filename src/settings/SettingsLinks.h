#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

/** One social link of the settings list: the image of its logo and the address it opens. */
struct SocialDetails
{
    Q_GADGET
    QML_VALUE_TYPE(socialDetails)
    Q_PROPERTY(QString iconName MEMBER iconName FINAL)
    Q_PROPERTY(QString url MEMBER url FINAL)

public:
    QString iconName;
    QString url;

    friend bool operator==(const SocialDetails &, const SocialDetails &) = default;
};

/**
 * The addresses the settings screen opens and the texts of its footer: the four social pages, the
 * terms of use and the privacy policy (build settings, see cmake/ServiceHosts.cmake), the support
 * mail and the application's version. Addresses leave only through the shared UrlOpener.
 */
class SettingsLinks : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QList<SocialDetails> socials READ socials CONSTANT FINAL)
    Q_PROPERTY(QString termsOfUseUrl READ termsOfUseUrl CONSTANT FINAL)
    Q_PROPERTY(QString privacyPolicyUrl READ privacyPolicyUrl CONSTANT FINAL)
    Q_PROPERTY(QString versionText READ versionText CONSTANT FINAL)

public:
    using QObject::QObject;

    /** twitter, discord, instagram, telegram, in that order. */
    static QList<SocialDetails> socials();
    static QString termsOfUseUrl();
    static QString privacyPolicyUrl();
    /** "<Version> <version>" from the application's version; empty when it has none. */
    static QString versionText();

    /** Opens @p address when it is a valid URL (and one the opener allows); nothing otherwise. */
    Q_INVOKABLE static bool open(const QString &address);
    /** Opens a new mail to the support address. */
    Q_INVOKABLE static void openSupportMail();
};
