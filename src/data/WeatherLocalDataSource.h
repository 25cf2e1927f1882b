#pragma once

#include "Forecast.h"
#include "storage/WeatherDatabase.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

/**
 * The forecast cache as the repository uses it: lookups that decode the stored text, and a store
 * that replaces the row of the same key. Without a database (it failed to open) every lookup
 * misses and nothing is stored. Safe to use from several threads (the connection is serialised).
 */
class WeatherLocalDataSource
{
public:
    using Opener = std::function<std::unique_ptr<WeatherDatabase>()>;

    explicit WeatherLocalDataSource(std::unique_ptr<WeatherDatabase> database);
    /**
     * A source that opens the cache with `opener` on first use, on the thread of that use. Opening
     * may wait for another program's lock, so the repository uses the cache only from its workers.
     */
    static std::unique_ptr<WeatherLocalDataSource> openedOnFirstUse(Opener opener);

    /** The cache (opened now on the first call), or null when it failed to open. */
    WeatherDatabase *database() const;
    /** True once the cache's opening is over (made with a database, or its first use has come back). */
    bool isOpened() const { return m_openingDone.load(std::memory_order_acquire); }

    /**
     * The cached forecast of the key when a row is at most `maxAgeMs` old and decodes; a text
     * that does not decode reads as a miss. Never purges.
     */
    std::optional<Forecast> cachedForecast(const QString &lang, const QString &provider,
                                           const QString &unit, qint64 maxAgeMs, double latitude,
                                           double longitude) const;

    /**
     * Stores `forecast` under its key with the current time, replacing the rows that the lookup
     * would match for this place (a stale row of the same key would otherwise refuse the insert
     * forever), then purges rows older than `maxAgeMs`. A failure is written to the log and nothing is purged. True when stored.
     */
    bool store(const Forecast &forecast, const QString &lang, const QString &provider,
               const QString &unit, qint64 maxAgeMs, double latitude, double longitude);

    /** Purges rows older than `maxAgeMs` now. */
    void deleteExpired(qint64 maxAgeMs);

private:
    WeatherLocalDataSource() = default;

    Opener m_opener;
    mutable std::once_flag m_opened;
    mutable std::unique_ptr<WeatherDatabase> m_database;
    mutable std::atomic<bool> m_openingDone{false};
};
