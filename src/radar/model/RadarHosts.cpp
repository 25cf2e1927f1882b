/*
 * Collects the configured service bases and turns a base into the prefix for addresses.
 */
#include "RadarHosts.h"

#include "data/HttpFetch.h"
#include "ServiceHosts.h"

#include <QUrl>

RadarHosts RadarHosts::configured()
{
    return {ServiceHosts::nowcast(), ServiceHosts::tiles(), ServiceHosts::weather()};
}

QString RadarHosts::checkedPrefix(const QString &base)
{
    QString trimmed = base;
    while (trimmed.endsWith(QLatin1Char('/')))
        trimmed.chop(1);
    const QUrl url(trimmed, QUrl::StrictMode);
    // A truthy checkAddress result means refusal. Anything beyond scheme, host and port, such as a
    // path, is refused too.
    if (trimmed.isEmpty() || HttpFetch::checkAddress(url) || !url.path().isEmpty() || url.hasQuery()
        || url.hasFragment() || !url.userInfo().isEmpty())
        return {};
    return trimmed + QLatin1Char('/');
}
