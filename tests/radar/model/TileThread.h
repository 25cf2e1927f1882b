#pragma once

// A map-less tile thread for tests: its own event loop, network manager and (optionally) disk
// cache, installed as the thread's tile network the way the map's tile thread does it.
#include "TileOverlay.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QThread>

#include <optional>

struct TileAnswer
{
    QByteArray data;
    std::optional<TileError> error;
};

class TileThread
{
public:
    explicit TileThread(const QString &cacheDirectory = {})
    {
        m_thread.start();
        m_context = new QObject;
        m_context->moveToThread(&m_thread);
        QMetaObject::invokeMethod(
            m_context,
            [this, cacheDirectory] {
                m_network = new QNetworkAccessManager(m_context);
                if (!cacheDirectory.isEmpty()) {
                    auto *cache = new QNetworkDiskCache(m_network);
                    cache->setCacheDirectory(cacheDirectory);
                    cache->setMaximumCacheSize(64 * 1024 * 1024);
                    m_network->setCache(cache);
                }
                TileOverlay::setNetworkAccessForCurrentThread(m_network);
            },
            Qt::BlockingQueuedConnection);
    }

    ~TileThread()
    {
        QMetaObject::invokeMethod(
            m_context,
            [this] {
                TileOverlay::setNetworkAccessForCurrentThread(nullptr);
                delete m_context;
            },
            Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }

    /** Asks `overlay` for a tile on the tile thread; the answer lands in `answers()`. */
    void request(const TileOverlayPtr &overlay, TilePath path)
    {
        QMetaObject::invokeMethod(m_context, [this, overlay, path] {
            overlay->loadTile(path, [this](const QByteArray &data, const std::optional<TileError> &error) {
                QMutexLocker lock(&m_mutex);
                m_answers.append({data, error});
            });
        });
    }

    /** Runs `job` on the tile thread and waits for it. */
    template<typename Job>
    void runBlocking(Job job)
    {
        QMetaObject::invokeMethod(m_context, job, Qt::BlockingQueuedConnection);
    }

    /** The thread's network manager; touch it and its cache only through `runBlocking`. */
    QNetworkAccessManager *network() const { return m_network; }

    QList<TileAnswer> answers() const
    {
        QMutexLocker lock(&m_mutex);
        return m_answers;
    }

    /** Waits (processing the main thread's events) until `count` answers came; false on time-out. */
    bool waitForAnswers(int count, int timeoutMs = 10000)
    {
        QDeadlineTimer deadline(timeoutMs);
        while (answers().size() < count) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::yieldCurrentThread();
        }
        return true;
    }

private:
    QThread m_thread;
    QObject *m_context = nullptr;
    QNetworkAccessManager *m_network = nullptr;
    mutable QMutex m_mutex;
    QList<TileAnswer> m_answers;
};
