#include "home/PlayerWithPlaceholderTask.h"

#include "home/AnimationDownloadManager.h"

#include <QCoroTask>

namespace {
QPointer<AnimationDownloadManager> &testManager()
{
    static QPointer<AnimationDownloadManager> manager;
    return manager;
}

AnimationDownloadManager *manager()
{
    if (auto *m = testManager().data())
        return m;
    return AnimationDownloadManager::shared();
}
} // namespace

PlayerWithPlaceholderTask::PlayerWithPlaceholderTask(QObject *parent)
    : QObject(parent)
{
}

void PlayerWithPlaceholderTask::setManagerForTesting(AnimationDownloadManager *m)
{
    testManager() = m;
}

void PlayerWithPlaceholderTask::setAnimationUrl(const QUrl &url)
{
    if (m_animationUrl == url)
        return;
    m_animationUrl = url;
    emit animationUrlChanged();
    run();
}

void PlayerWithPlaceholderTask::setIsAnimationDownloaded(bool downloaded)
{
    if (m_isAnimationDownloaded == downloaded)
        return;
    m_isAnimationDownloaded = downloaded;
    emit isAnimationDownloadedChanged();
}

void PlayerWithPlaceholderTask::run()
{
    const quint64 generation = ++m_generation;
    const QUrl url = m_animationUrl;
    if (url.isEmpty())
        return;
    if (url.scheme() == QLatin1String("qrc")) {
        // A clip of the application's own resources is always there.
        setIsAnimationDownloaded(true);
        return;
    }
    // Folder and name are the last two parts of the address: ".../animations/<folder>/<name>.mp4".
    const QStringList parts = url.path().split(u'/', Qt::SkipEmptyParts);
    if (parts.size() < 2)
        return;
    const QString folder = parts.at(parts.size() - 2);
    QString name = parts.last();
    name.remove(QStringLiteral(".mp4"));

    if (url.isLocalFile() && AnimationDownloadManager::isComplete(url.toLocalFile())) {
        setIsAnimationDownloaded(true);
        return;
    }
    setIsAnimationDownloaded(false);
    awaitDownload(this, generation, manager(), folder, name);
}

QCoro::Task<void> PlayerWithPlaceholderTask::awaitDownload(QPointer<PlayerWithPlaceholderTask> self, quint64 generation,
                                                           QPointer<AnimationDownloadManager> manager, QString folder,
                                                           QString name)
{
    if (!manager)
        co_return;
    // A named local: GCC 12 destroys a temporary task inside co_await twice.
    auto download = manager->download(folder, name);
    const bool ok = co_await download;
    // A view that went, or an address that changed meanwhile, takes nothing from this answer.
    if (!self || self->m_generation != generation)
        co_return;
    self->setIsAnimationDownloaded(ok);
}
