/*
 * Checks a link against a short list of schemes and passes it to the opener in use. QML calls go
 * through the shared opener to open, which is the gate before the virtual openChecked, so a
 * replacement opener also receives only allowed links.
 */
#include "UrlOpener.h"

#include <QDesktopServices>
#include <QHostAddress>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcUrlOpener, "cirranel.urlopener")

namespace {
UrlOpener *&replacement()
{
    static UrlOpener *opener = nullptr;
    return opener;
}

bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}
} // namespace

bool UrlOpener::isAllowed(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    // The address is the path here, so "mailto:?subject=x" is refused.
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    if (scheme == QLatin1String("http"))
        return isLoopbackHost(url.host());
    return false;
}

bool UrlOpener::open(const QUrl &url)
{
    if (!isAllowed(url)) {
        qCWarning(lcUrlOpener) << "Refused to open a link of scheme" << url.scheme();
        return false;
    }
    return openChecked(url);
}

UrlOpener &UrlOpener::shared()
{
    static DesktopUrlOpener desktop;
    UrlOpener *opener = replacement();
    return opener ? *opener : desktop;
}

void UrlOpener::setShared(UrlOpener *opener)
{
    replacement() = opener;
}

bool DesktopUrlOpener::openChecked(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

bool UrlOpenerQml::open(const QUrl &url) const
{
    return UrlOpener::shared().open(url);
}
