/*
 * Forms the support mail link and opens it; availability and opening use the same check, so they
 * agree on whether a link exists.
 */
#include "SupportMail.h"

#include "platform/UrlOpener.h"

#include <QRegularExpression>

#ifndef CIRRANEL_SUPPORT_MAIL
// An empty address fails the pattern below, so a build without one offers no mail link.
#define CIRRANEL_SUPPORT_MAIL ""
#endif

std::optional<QUrl> supportMailUrl(const QString &address)
{
    // One "@", no blank, and none of the characters that would end the address inside a mailto link.
    static const QRegularExpression plainAddress(
        QStringLiteral("^[^@\\s?#&/:%<>\"]+@[^@\\s?#&/:%<>\"]+$"));
    if (!plainAddress.match(address).hasMatch())
        return std::nullopt;
    // The address goes in unescaped, which works because the pattern excludes characters such as
    // "?", "&" and "%" that have a meaning in a URL.
    QUrl url(QStringLiteral("mailto:") + address + QStringLiteral("?subject=Cirranel%20iOS%20Support"),
             QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

QString supportMailAddress()
{
    return QString::fromUtf8(CIRRANEL_SUPPORT_MAIL);
}

void openSupportMail()
{
    if (const auto url = supportMailUrl(supportMailAddress()))
        UrlOpener::shared().open(*url);
}

bool SupportMail::isAvailable() const
{
    return supportMailUrl(supportMailAddress()).has_value();
}

void SupportMail::open() const
{
    openSupportMail();
}
