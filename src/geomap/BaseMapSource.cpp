/*
 * Turns an address template into checked tile URLs and downloads tiles through them. Sources come
 * from fromTemplate, directly or by way of configured, so a source exists only after its template
 * passed the checks. The overlay asks its source for a URL per tile, sends the request and answers
 * through the callback when the reply finishes or no URL can be made. Running replies are kept in
 * a mutex-guarded table keyed by tile path, which loadTile fills, the finished handler empties and
 * cancelTile reads.
 */
#include "BaseMapSource.h"

#include "GeoMapConfig.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

using namespace Qt::StringLiterals;

namespace {

bool isLoopbackHost(const QString &host)
{
    if (host.compare(u"localhost"_s, Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace

std::optional<BaseMapSource> BaseMapSource::fromTemplate(const QString &urlTemplate, QString *error)
{
    auto fail = [error](const QString &why) -> std::optional<BaseMapSource> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    // {style} is not required; without it each style gets the same address.
    for (const QString &field : {u"{z}"_s, u"{x}"_s, u"{y}"_s}) {
        if (!urlTemplate.contains(field))
            return fail(u"The base-map address lacks %1"_s.arg(field));
    }
    // Check the address with sample values in the fields: the fields may sit in the host name
    // of a real service ("{style}.tiles.example"), so the check is made on a filled address.
    QString sample = urlTemplate;
    sample.replace(u"{style}"_s, u"light"_s).replace(u"{z}"_s, u"0"_s).replace(u"{x}"_s, u"0"_s)
        .replace(u"{y}"_s, u"0"_s);
    const QUrl url(sample, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return fail(u"Not a usable base-map address: %1"_s.arg(urlTemplate));
    const QString scheme = url.scheme().toLower();
    if (scheme != u"https"_s && !(scheme == u"http"_s && isLoopbackHost(url.host())))
        return fail(u"The base-map address must use https, or http to a loopback host: %1"_s.arg(urlTemplate));
    if (!url.userInfo().isEmpty())
        return fail(u"The base-map address must not carry user information"_s);
    return BaseMapSource(urlTemplate);
}

std::optional<BaseMapSource> BaseMapSource::configured(QString *error)
{
    const QString fromEnv = qEnvironmentVariable("CIRRANEL_BASEMAP_URL");
    // An environment value that is refused is not replaced by the build setting; only an unset or
    // empty one is.
    return fromTemplate(fromEnv.isEmpty() ? QString::fromUtf8(Cirranel::Config::baseMapUrl) : fromEnv, error);
}

bool BaseMapSource::isStyle(const QString &style)
{
    return style == u"light"_s || style == u"dark"_s || style == u"satellite"_s;
}

QUrl BaseMapSource::tileUrl(const QString &style, const TilePath &path) const
{
    if (!isStyle(style) || path.z < minimumZ() || path.z > maximumZ())
        return {};
    // A level has 2^z tiles a side: z = 3 gives n = 8, so x and y run from 0 to 7. The range check
    // above keeps the shift count within 0 to 12.
    const qint64 n = qint64(1) << path.z;
    if (path.x < 0 || path.x >= n || path.y < 0 || path.y >= n)
        return {};
    QString text = m_template;
    text.replace(u"{style}"_s, style)
        .replace(u"{z}"_s, QString::number(path.z))
        .replace(u"{x}"_s, QString::number(path.x))
        .replace(u"{y}"_s, QString::number(path.y));
    return QUrl(text, QUrl::StrictMode);
}

// The style is tested before it is moved from, and an unknown one becomes light, so tileUrl cannot
// refuse this overlay's style.
BaseMapTileOverlay::BaseMapTileOverlay(BaseMapSource source, QString style)
    : m_source(std::move(source)), m_style(BaseMapSource::isStyle(style) ? std::move(style) : u"light"_s)
{
}

std::optional<QUrl> BaseMapTileOverlay::urlForTilePath(const TilePath &path) const
{
    const QUrl url = m_source.tileUrl(m_style, path);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

void BaseMapTileOverlay::loadTile(const TilePath &path, TileResult result)
{
    const QUrl url = m_source.tileUrl(m_style, path);
    if (!url.isValid()) {
        result({}, TileError{TileError::Code::BadUrl, u"No base-map address for this tile"_s});
        return;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(kTimeoutMs);
    QNetworkReply *reply = networkAccess()->get(request);
    {
        QMutexLocker lock(&m_transfers->mutex);
        m_transfers->replies.insert(path, reply);
    }
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > kMaxTileBytes)
            reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, reply,
                     [transfers = m_transfers, path, reply, result = std::move(result)] {
        {
            // Released before the callback runs, so a callback may call loadTile or cancelTile
            // without blocking on this mutex.
            QMutexLocker lock(&transfers->mutex);
            transfers->replies.remove(path, reply);
        }
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError) {
            const auto code = reply->error() == QNetworkReply::OperationCanceledError
                ? TileError::Code::Cancelled
                : TileError::Code::Network;
            result({}, TileError{code, reply->errorString()});
            return;
        }
        if (status < 200 || status > 299) {
            result({}, TileError{TileError::Code::BadServerResponse, u"HTTP status %1"_s.arg(status)});
            return;
        }
        // One byte past the limit is requested, so 4194305 bytes read means too large while
        // exactly 4194304 is accepted.
        const QByteArray data = reply->read(kMaxTileBytes + 1);
        if (data.size() > kMaxTileBytes) {
            result({}, TileError{TileError::Code::Network, u"Tile larger than the limit"_s});
            return;
        }
        result(data, std::nullopt);
    });
}

void BaseMapTileOverlay::cancelTile(const TilePath &path)
{
    QList<QPointer<QNetworkReply>> replies;
    {
        QMutexLocker lock(&m_transfers->mutex);
        // Copied out because abort() can emit finished at once, and that handler takes the same
        // mutex.
        replies = m_transfers->replies.values(path);
    }
    for (const QPointer<QNetworkReply> &reply : replies) {
        // The abort runs in the reply's thread; the pointer is tested again there since the reply
        // may be deleted while the call is queued.
        if (reply)
            QMetaObject::invokeMethod(reply, [reply] { if (reply) reply->abort(); });
    }
}
