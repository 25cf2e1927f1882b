/*
 * Works out the base address of each service. Every getter passes its variable name and the
 * build's value to resolve(), which lets the environment win only if isAcceptable() agrees. The
 * answer sits in a function-local static, so the environment is read on a getter's first call and
 * a later change to it has no effect.
 */
#include "ServiceHosts.h"

#include "CirranelConfig.h"

#include <QDebug>
#include <QHostAddress>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace ServiceHosts {

bool isAcceptable(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    // A bare name without a scheme parses as a path, so its host is empty and it fails here. User
    // info is refused for https too, since this test comes before the scheme is looked at.
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == u"https"_s)
        return true;
    if (scheme != u"http"_s)
        return false;
    if (url.host().compare(u"localhost"_s, Qt::CaseInsensitive) == 0)
        return true;
    // Nothing is looked up: QHostAddress stays null for a name, so plain http passes only for
    // "localhost" or a literal loopback address.
    const QHostAddress host(url.host());
    return !host.isNull() && host.isLoopback();
}

QString resolve(const char *settingName, const QString &buildValue, QString *message)
{
    const QString override = qEnvironmentVariable(settingName).trimmed();
    // After trimming, an unset, an empty and a blank variable look the same, and none of them
    // causes a warning.
    if (override.isEmpty())
        return buildValue;
    if (!isAcceptable(override)) {
        const QString why = u"%1=%2 is not used: a service host must be https, or http on a loopback address; "
                            u"using the build's %3"_s
                                .arg(QString::fromLatin1(settingName), override, buildValue);
        if (message)
            *message = why;
        qWarning().noquote() << why;
        return buildValue;
    }
    // A trailing slash would double the one each path starts with.
    QString host = override;
    // A loop, so that "host//" also ends as "host".
    while (host.endsWith(u'/'))
        host.chop(1);
    return host;
}

QString weather()
{
    static const QString host = resolve("CIRRANEL_WEATHER_HOST", QString::fromUtf8(Cirranel::Config::weatherHost));
    return host;
}

QString airQuality()
{
    static const QString host = resolve("CIRRANEL_AQI_HOST", QString::fromUtf8(Cirranel::Config::aqiHost));
    return host;
}

QString tiles()
{
    static const QString host = resolve("CIRRANEL_TILES_HOST", QString::fromUtf8(Cirranel::Config::tilesHost));
    return host;
}

QString nowcast()
{
    static const QString host = resolve("CIRRANEL_NOWCAST_HOST", QString::fromUtf8(Cirranel::Config::nowcastHost));
    return host;
}

QString animations()
{
    static const QString host = resolve("CIRRANEL_ANIMATIONS_HOST", QString::fromUtf8(Cirranel::Config::animationsHost));
    return host;
}

} // namespace ServiceHosts
