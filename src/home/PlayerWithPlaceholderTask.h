#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

class AnimationDownloadManager;

/**
 * The work behind the header's player: given the theme's video address, says whether the clip is
 * there to play (`isAnimationDownloaded`); while it is not, the header shows the still placeholder.
 * A bundled clip (a "qrc:" address) is always there. A local file counts only when complete (the
 * download manager's rule); a missing one is downloaded once, and the answer for an address that
 * has changed in the meantime is dropped.
 */
class PlayerWithPlaceholderTask : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl animationUrl READ animationUrl WRITE setAnimationUrl NOTIFY animationUrlChanged FINAL)
    Q_PROPERTY(bool isAnimationDownloaded READ isAnimationDownloaded NOTIFY isAnimationDownloadedChanged FINAL)

public:
    explicit PlayerWithPlaceholderTask(QObject *parent = nullptr);

    /** Downloads go through @p manager from now on (tests); null restores the shared one. */
    static void setManagerForTesting(AnimationDownloadManager *manager);

    QUrl animationUrl() const { return m_animationUrl; }
    void setAnimationUrl(const QUrl &url);
    bool isAnimationDownloaded() const { return m_isAnimationDownloaded; }

signals:
    void animationUrlChanged();
    void isAnimationDownloadedChanged();

private:
    void run();
    static QCoro::Task<void> awaitDownload(QPointer<PlayerWithPlaceholderTask> self, quint64 generation,
                                           QPointer<AnimationDownloadManager> manager, QString folder, QString name);
    void setIsAnimationDownloaded(bool downloaded);

    QUrl m_animationUrl;
    bool m_isAnimationDownloaded = true;
    quint64 m_generation = 0;
};
