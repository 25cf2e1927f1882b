/*
 * Supplies the settings screen's outgoing addresses and its version text. The social and site
 * addresses pass through buildLink, which hands the build's value and its setting name to
 * ServiceHosts::resolve; open parses an address before the shared opener gets it.
 */
#include "SettingsLinks.h"

#include "ServiceHosts.h"
#include "SupportMail.h"
#include "platform/UrlOpener.h"

#include <QCoreApplication>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

/** A link of the build, or the environment's value of the same name for runs (checked as hosts are). */
QString buildLink(const char *settingName, const char *buildValue)
{
    return ServiceHosts::resolve(settingName, QString::fromUtf8(buildValue));
}

} // namespace

QList<SocialDetails> SettingsLinks::socials()
{
    // The links are resolved on the first call only and then kept, whereas the two legal addresses
    // are resolved again at each call.
    static const QList<SocialDetails> list{
        {u"twitter"_s, buildLink("CIRRANEL_SOCIAL_TWITTER", CIRRANEL_SOCIAL_TWITTER)},
        {u"discord"_s, buildLink("CIRRANEL_SOCIAL_DISCORD", CIRRANEL_SOCIAL_DISCORD)},
        {u"instagram"_s, buildLink("CIRRANEL_SOCIAL_INSTAGRAM", CIRRANEL_SOCIAL_INSTAGRAM)},
        {u"telegram"_s, buildLink("CIRRANEL_SOCIAL_TELEGRAM", CIRRANEL_SOCIAL_TELEGRAM)}};
    return list;
}

QString SettingsLinks::termsOfUseUrl()
{
    return buildLink("CIRRANEL_SITE_HOST", CIRRANEL_SITE_HOST) + u"/terms-of-service"_s;
}

QString SettingsLinks::privacyPolicyUrl()
{
    return buildLink("CIRRANEL_SITE_HOST", CIRRANEL_SITE_HOST) + u"/privacy-policy"_s;
}

QString SettingsLinks::versionText()
{
    const QString version = QCoreApplication::applicationVersion();
    // Without this check the result would be the label followed by a lone blank.
    if (version.isEmpty())
        return {};
    // The format is not translated: the label, one blank, the version.
    return u"%1 %2"_s.arg(qtTrId("settings_version"), version);
}

bool SettingsLinks::open(const QString &address)
{
    // Strict parsing rejects a malformed address, where the default mode would try to repair it.
    const QUrl url(address, QUrl::StrictMode);
    if (address.isEmpty() || !url.isValid())
        return false;
    return UrlOpener::shared().open(url);
}

void SettingsLinks::openSupportMail()
{
    ::openSupportMail();
}
