/*
 * Serves small HTML pages for a fixed set of paths. One table decides both which paths match and
 * which title a page carries, so a new row adds a page.
 */
#include "PlainPagesRoute.h"

#include <QHash>

namespace {

const QHash<QString, QString> &pageTitles()
{
    static const QHash<QString, QString> titles{
        {QStringLiteral("/terms-of-service"), QStringLiteral("Cirranel terms of service")},
        {QStringLiteral("/privacy-policy"), QStringLiteral("Cirranel privacy policy")},
        {QStringLiteral("/social/twitter"), QStringLiteral("Cirranel on Twitter")},
        {QStringLiteral("/social/discord"), QStringLiteral("Cirranel on Discord")},
        {QStringLiteral("/social/instagram"), QStringLiteral("Cirranel on Instagram")},
        {QStringLiteral("/social/telegram"), QStringLiteral("Cirranel on Telegram")},
    };
    return titles;
}

} // namespace

bool PlainPagesRoute::matches(const QString &path) const
{
    return pageTitles().contains(path);
}

StandinResponse PlainPagesRoute::handle(const StandinRouteRequest &request) const
{
    if (request.method != QLatin1String("GET"))
        return StandinResponse::error(405, QStringLiteral("only GET"));
    // matches() has to accept the path first: value() returns an empty string for an unlisted one,
    // and the page would then have an empty title and heading.
    const QString title = pageTitles().value(request.path);
    StandinResponse response;
    response.contentType = QByteArrayLiteral("text/html; charset=utf-8");
    // The title replaces both %1 marks and is inserted unescaped, so titles in the table must
    // already be valid HTML text.
    response.body = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                                   "<body><h1>%1</h1><p>A page of the local stand-in service.</p></body></html>\n")
                        .arg(title)
                        .toUtf8();
    return response;
}
