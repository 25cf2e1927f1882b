#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

class QNetworkAccessManager;

/**
 * Fetches the clip of one weather illustration from the animation server once and keeps it in the
 * caches directory, at "<caches>/animations/<folder>/<name>.mp4", where the theme's video address
 * points. A file counts as complete when it is larger than 1024 bytes and starts with an MP4 "ftyp"
 * box; a broken one is deleted and fetched again. The answer is written next to its place and moved
 * in, so no partial file is ever seen. One download runs per file: a second call for the same file
 * waits for the first and gets its answer.
 */
class AnimationDownloadManager : public QObject
{
    Q_OBJECT

public:
    /** Files of this size or smaller are broken downloads. */
    static constexpr qint64 minimumCompleteBytes = 1025;
    /** Larger answers are refused. */
    static constexpr qint64 maximumBytes = 32 << 20;

    /**
     * @p serverBase is the animation server's address ending in "/animations/" (https, or http on
     * loopback); @p cachesDirectory the caches directory. @p network must outlive the manager.
     */
    AnimationDownloadManager(QNetworkAccessManager *network, QUrl serverBase, QString cachesDirectory,
                             QObject *parent = nullptr);

    /** The process's manager: the build's (or environment's) animation host and the user's caches. */
    static AnimationDownloadManager *shared();

    /**
     * True when the complete clip of @p name (a condition text such as "clear-day") in @p folder (a
     * theme's file name) is at its local path, downloading it when it is not. Folder and name must be
     * plain names (letters, digits, "_", "-", "."; not "." or ".."); anything else is false at once.
     */
    QCoro::Task<bool> download(QString folder, QString name);

    /** Where the clip of @p folder / @p name lives; empty for names that are not plain. */
    QString localPath(const QString &folder, const QString &name) const;
    /** The server address of the clip; invalid for names that are not plain. */
    QUrl remoteUrl(const QString &folder, const QString &name) const;

    /** Whether the file at @p path is a complete clip (size and "ftyp" box). */
    static bool isComplete(const QString &path);
    /** Whether @p bytes make a complete clip. */
    static bool isCompleteClip(const QByteArray &bytes);
    static bool isPlainName(const QString &part);

signals:
    /** One download in flight for @p path ended. */
    void finished(const QString &path, bool ok);

private:
    QCoro::Task<bool> fetch(QString path, QUrl url);

    QNetworkAccessManager *m_network;
    QUrl m_serverBase;
    QString m_cachesDirectory;
    QHash<QString, bool> m_inFlight; // local paths being fetched
};
