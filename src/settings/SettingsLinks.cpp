#include "SettingsLinks.h"

#include "SupportMail.h"
#include "platform/UrlOpener.h"

#include <QCoreApplication>
#include <QUrl>

using namespace Qt::StringLiterals;

QList<SocialDetails> SettingsLinks::socials()
{
    return {{u"twitter"_s, QStringLiteral(CIRRANEL_SOCIAL_TWITTER)},
            {u"discord"_s, QStringLiteral(CIRRANEL_SOCIAL_DISCORD)},
            {u"instagram"_s, QStringLiteral(CIRRANEL_SOCIAL_INSTAGRAM)},
            {u"telegram"_s, QStringLiteral(CIRRANEL_SOCIAL_TELEGRAM)}};
}

QString SettingsLinks::termsOfUseUrl()
{
    return QStringLiteral(CIRRANEL_SITE_HOST) + u"/terms-of-service"_s;
}

QString SettingsLinks::privacyPolicyUrl()
{
    return QStringLiteral(CIRRANEL_SITE_HOST) + u"/privacy-policy"_s;
}

QString SettingsLinks::versionText()
{
    const QString version = QCoreApplication::applicationVersion();
    if (version.isEmpty())
        return {};
    // The format is not translated: the label, one blank, the version.
    return u"%1 %2"_s.arg(qtTrId("settings_version"), version);
}

bool SettingsLinks::open(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (address.isEmpty() || !url.isValid())
        return false;
    return UrlOpener::shared().open(url);
}

void SettingsLinks::openSupportMail()
{
    ::openSupportMail();
}
