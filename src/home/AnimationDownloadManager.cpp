/*
 * Downloads named animation clips into a cache directory and reports whether a usable file is in
 * place. A call to download turns the checked names into a local path and an address, then waits
 * for a running transfer of that path, accepts a file already there, or runs fetch and announces
 * the result through finished. The path is the key that ties these together: it is in m_inFlight
 * while a transfer runs and is carried by the signal. That table has no lock, so calls belong on
 * one thread.
 */
#include "home/AnimationDownloadManager.h"

#include "ServiceHosts.h"
#include "data/HttpFetch.h"

#include <QCoroNetworkReply>
#include <QCoroSignal>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include <memory>

using namespace Qt::StringLiterals;

AnimationDownloadManager::AnimationDownloadManager(QNetworkAccessManager *network, QUrl serverBase,
                                                   QString cachesDirectory, QObject *parent)
    : QObject(parent)
    , m_network(network)
    , m_serverBase(std::move(serverBase))
    , m_cachesDirectory(std::move(cachesDirectory))
{
}

AnimationDownloadManager *AnimationDownloadManager::shared()
{
    static AnimationDownloadManager *manager = new AnimationDownloadManager(
        HttpFetch::sharedNetwork(), QUrl(ServiceHosts::animations() + u"/animations/"_s),
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
    return manager;
}

bool AnimationDownloadManager::isPlainName(const QString &part)
{
    // Slashes do not match, so each part stays a single path segment. Dots do match, which is why
    // the two directory names are excluded separately.
    static const QRegularExpression plain(u"^[A-Za-z0-9_.-]{1,128}$"_s);
    return part != u"."_s && part != u".."_s && plain.match(part).hasMatch();
}

QString AnimationDownloadManager::localPath(const QString &folder, const QString &name) const
{
    // An empty path marks a refused name; download and isComplete both answer it with false.
    if (!isPlainName(folder) || !isPlainName(name) || m_cachesDirectory.isEmpty())
        return {};
    return QDir(m_cachesDirectory).filePath(u"animations/"_s + folder + u'/' + name + u".mp4"_s);
}

QUrl AnimationDownloadManager::remoteUrl(const QString &folder, const QString &name) const
{
    if (!isPlainName(folder) || !isPlainName(name) || !m_serverBase.isValid())
        return {};
    QString base = m_serverBase.toString(QUrl::FullyEncoded);
    if (!base.endsWith(u'/'))
        base += u'/';
    const QUrl url(base + QString::fromLatin1(QUrl::toPercentEncoding(folder)) + u'/'
                       + QString::fromLatin1(QUrl::toPercentEncoding(name)) + u".mp4"_s,
                   QUrl::StrictMode);
    // A result of checkAddress that tests true rejects the address.
    if (!url.isValid() || HttpFetch::checkAddress(url))
        return {};
    return url;
}

bool AnimationDownloadManager::isCompleteClip(const QByteArray &bytes)
{
    // An MP4 file opens with a box: a 32-bit size, then the type "ftyp".
    return bytes.size() >= minimumCompleteBytes && bytes.mid(4, 4) == "ftyp";
}

// Applies the tests of isCompleteClip to a file while reading just its first 8 bytes. A missing
// file has size 0 and fails the size test.
bool AnimationDownloadManager::isComplete(const QString &path)
{
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (file.size() < minimumCompleteBytes || !file.open(QIODevice::ReadOnly))
        return false;
    return file.read(8).mid(4, 4) == "ftyp";
}

// The strings are taken by value because the coroutine outlives the call expression, and
// references could dangle after a suspension.
QCoro::Task<bool> AnimationDownloadManager::download(QString folder, QString name)
{
    const QString path = localPath(folder, name);
    const QUrl url = remoteUrl(folder, name);
    if (path.isEmpty() || !url.isValid())
        co_return false;

    if (m_inFlight.contains(path)) {
        // Wait for the download that is already running for this file.
        QPointer<AnimationDownloadManager> self(this);
        // The signal is emitted for every path, so the wait goes on until it names this one.
        for (;;) {
            const auto result = co_await qCoro(this, &AnimationDownloadManager::finished);
            if (!self)
                co_return false;
            const auto &[donePath, ok] = result;
            if (donePath == path)
                co_return ok || isComplete(path);
        }
    }

    if (isComplete(path))
        co_return true;
    if (QFileInfo::exists(path))
        QFile::remove(path); // a broken earlier download; a failure here shows at the move

    // Nothing suspends between the lookup above and this insertion, so two calls cannot both start
    // the same file.
    m_inFlight.insert(path, true);
    QPointer<AnimationDownloadManager> self(this);
    auto fetching = fetch(path, url); // a named local: see PlayerWithPlaceholderTask
    const bool ok = co_await fetching;
    // The manager may have been deleted during the transfer; from here on its members and signal
    // may be used only if it still exists.
    if (!self)
        co_return ok;
    // The entry goes before the signal. A receiver that calls download again at once would
    // otherwise find it and wait for a signal already given.
    m_inFlight.remove(path);
    emit finished(path, ok);
    co_return ok;
}

QCoro::Task<bool> AnimationDownloadManager::fetch(QString path, QUrl url)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        co_return false;

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // Counts time without any data moving, in milliseconds, so a slow transfer that keeps going is
    // not cut off.
    request.setTransferTimeout(60'000);
    QPointer<QNetworkAccessManager> network(m_network);
    if (!network)
        co_return false;
    // Deleted through the event loop, because the coroutine can resume inside one of the reply's
    // own signals. The deleter covers each way out.
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> reply(network->get(request),
                                                                    [](QNetworkReply *r) { r->deleteLater(); });
    QNetworkReply *raw = reply.get();
    // Stops an oversized body while it arrives. Aborting sets an error on the reply, so the check
    // after the wait returns false.
    QObject::connect(raw, &QNetworkReply::downloadProgress, raw, [raw](qint64 received, qint64) {
        if (received > maximumBytes)
            raw->abort();
    });
    co_await raw;

    // Without an HTTP status this is 0 and fails the check below, as do successes other than 200,
    // such as a partial reply.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status != 200)
        co_return false;
    const QByteArray body = reply->readAll();
    // Checked before writing, so a web page sent with status 200 does not end up stored as a clip.
    if (!isCompleteClip(body)) {
        qWarning().noquote() << "Animation" << url.toDisplayString() << "is not a complete clip; not kept";
        co_return false;
    }

    // Written beside its place and moved in, so a reader never sees half a file.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(body) == body.size() && file.commit())
        co_return true;
    // Another writer may have put the same complete file there first.
    co_return isComplete(path);
}
