#pragma once

// Shared set-up of the radar model tests: the stand-in on a free loopback port, a scheduler in
// virtual time and a clock the test sets by hand.
#include "RadarScheduler.h"
#include "RadarDataSource.h"
#include "StandinServer.h"
#include "preferences/SettingsPreferences.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QMutex>
#include <QHash>
#include <QMutexLocker>

#include <qcoro/qcorotask.h>

#include <map>
#include <memory>

inline std::unique_ptr<StandinServer> startStandin()
{
    auto server = std::make_unique<StandinServer>();
    EXPECT_TRUE(server->listen(0));
    return server;
}

template<typename T>
T await(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}

inline QString baseOf(const StandinServer &server)
{
    return server.baseUrl().toString();
}

inline qint64 msOf(const char *isoUtc)
{
    return QDateTime::fromString(QString::fromLatin1(isoUtc), Qt::ISODateWithMs).toMSecsSinceEpoch();
}

/** A clock the test moves by hand. */
struct ManualClock
{
    std::shared_ptr<std::atomic<qint64>> now = std::make_shared<std::atomic<qint64>>(0);
    RadarClock clock() const
    {
        return [now = now] { return now->load(); };
    }
    void set(qint64 ms) { now->store(ms); }
};

/**
 * The main queue in virtual time: jobs run only when the test advances the time, in due order
 * (posting order among equals). Jobs may be posted from any thread.
 */
class FakeScheduler final : public RadarScheduler
{
public:
    WorkPtr schedule(int delayMs, std::function<void()> job) override
    {
        auto work = std::make_shared<Work>();
        QMutexLocker lock(&m_mutex);
        m_delayed += delayMs > 0 ? 1 : 0;
        m_jobs.emplace(std::pair{m_now + std::max(delayMs, 0), m_sequence++}, Entry{work, std::move(job)});
        return work;
    }

    qint64 now() const
    {
        QMutexLocker lock(&m_mutex);
        return m_now;
    }

    /** Runs every job due within the next `ms` milliseconds, moving the time along. */
    void advance(qint64 ms)
    {
        qint64 target;
        {
            QMutexLocker lock(&m_mutex);
            target = m_now + ms;
        }
        for (;;) {
            Entry entry;
            {
                QMutexLocker lock(&m_mutex);
                if (m_jobs.empty() || m_jobs.begin()->first.first > target)
                    break;
                m_now = m_jobs.begin()->first.first;
                entry = std::move(m_jobs.begin()->second);
                m_jobs.erase(m_jobs.begin());
            }
            if (!entry.work->isCancelled())
                entry.job();
        }
        QMutexLocker lock(&m_mutex);
        m_now = target;
    }

    /** Runs what is due now. */
    void runDue() { advance(0); }

    /** How many delayed jobs were ever scheduled, withdrawn or not. */
    int delayedCount() const
    {
        QMutexLocker lock(&m_mutex);
        return m_delayed;
    }

    int pendingCount() const
    {
        QMutexLocker lock(&m_mutex);
        int count = 0;
        for (const auto &[key, entry] : m_jobs)
            count += entry.work->isCancelled() ? 0 : 1;
        return count;
    }

private:
    struct Entry
    {
        WorkPtr work;
        std::function<void()> job;
    };
    mutable QMutex m_mutex;
    qint64 m_now = 0;
    quint64 m_sequence = 0;
    int m_delayed = 0;
    std::map<std::pair<qint64, quint64>, Entry> m_jobs;
};

/** Preferences in memory; every read takes the caller's default unless a text was set. */
class MemoryPreferences final : public SettingsPreferences
{
public:
    using SettingsPreferences::boolean;
    using SettingsPreferences::int64;
    using SettingsPreferences::set;
    using SettingsPreferences::string;
    QString string(const QString &key, const QString &fallback) const override { return texts.value(key, fallback); }
    bool boolean(const QString &, bool fallback) const override { return fallback; }
    qint64 int64(const QString &, qint64 fallback) const override { return fallback; }
    void set(const QString &value, const QString &key) override { texts.insert(key, value); }
    void set(bool, const QString &) override {}
    void set(qint64, const QString &) override {}
    QHash<QString, QString> texts;
};

/** A frame source with a fixed list of times; its tiles lie on an address that is never fetched. */
class ListSource final : public RadarDataSource
{
public:
    ListSource(QList<qint64> times, IndexRange future)
        : RadarDataSource(IndexRange{0, 1})
        , m_times(std::move(times))
        , m_future(future)
    {
    }

    QCoro::Task<Expected<QList<qint64>>> loadFrames() override
    {
        auto frames = std::make_shared<Frames>();
        const int n = int(m_times.size());
        frames->past = {0, std::min(m_future.lower, n)};
        frames->future = m_future;
        frames->complete = {0, n};
        frames->times = m_times;
        for (int i = 0; i < n; ++i) {
            frames->prefixes.append(QStringLiteral("https://tiles.invalid/f%1/").arg(i));
            frames->suffixes.append(QString());
        }
        publish(std::move(frames));
        co_return m_times;
    }

    QString tileURL(qint64 x, qint64 y, int z, int index) const override
    {
        return address(frames(), index, TileOrder::ZoomColumnRow, x, y, z);
    }

private:
    QList<qint64> m_times;
    IndexRange m_future;
};
