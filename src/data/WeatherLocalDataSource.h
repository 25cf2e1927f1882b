#pragma once

#include "Forecast.h"
#include "storage/WeatherDatabase.h"

#include <QString>

#include <memory>
#include <optional>

/**
 * The forecast cache as the repository uses it: lookups that decode the stored text, and a store
 * that replaces the row of the same key. Without a database (it failed to open) every lookup
 * misses and nothing is stored.
 */
class WeatherLocalDataSource
{
public:
    explicit WeatherLocalDataSource(std::unique_ptr<WeatherDatabase> database);

    /** The cache, or null when it failed to open. */
    WeatherDatabase *database() const { return m_database.get(); }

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
    std::unique_ptr<WeatherDatabase> m_database;
};
