#pragma once

#include "storage/SQLiteDatabase.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

/**
 * The forecast cache, table "weather" of "weatherDb.sqlite" in the group directory: one row per
 * exact position, provider, language and unit, holding the forecast's JSON text and the time it
 * was stored (milliseconds since 1970-01-01 UTC). Rows are inserted through the inherited
 * `insert` and leave only by `deleteExpired`.
 *
 * One connection in full-mutex mode; safe to call from the repository's background tasks.
 */
class WeatherDatabase : public SQLiteDatabase
{
public:
    /** Gives the current time in milliseconds since 1970-01-01 UTC. */
    using Clock = std::function<qint64()>;

    static constexpr char dbName[] = "weatherDb";
    static constexpr char tableName[] = "weather";
    static constexpr char latitudeColumn[] = "latitude";
    static constexpr char longitudeColumn[] = "longitude";
    static constexpr char providerColumn[] = "provider";
    static constexpr char langColumn[] = "lang";
    static constexpr char unitColumn[] = "unit";
    static constexpr char timeColumn[] = "time";
    static constexpr char dataColumn[] = "data";

    /** Degrees on each axis within which a stored position matches a request (inclusive). */
    static constexpr double positionTolerance = 1e-05;

    static const QString &createTable();

    /**
     * Opens the store, switches it to the write-ahead log where it can and creates its table.
     * Null when the file cannot be opened, stays busy, is not a database or is damaged, or the
     * table cannot be made: the repository then runs without a cache, and the file is left
     * exactly as it was (a damaged cache loses nothing worth a repair). `clock` defaults to the
     * system clock.
     */
    static std::unique_ptr<WeatherDatabase> create(Clock clock = {});

    /**
     * The stored JSON of the first row within the position tolerance with this language,
     * provider and unit, when it is at most `maxAgeMs` old (now − time ≤ maxAgeMs); otherwise none.
     */
    std::optional<QString> cachedWeather(const QString &lang, const QString &provider,
                                         const QString &unit, qint64 maxAgeMs, double latitude,
                                         double longitude);

    /** Deletes every row older than `maxAgeMs` at `nowMs` (now − time > maxAgeMs). */
    void deleteExpired(qint64 nowMs, qint64 maxAgeMs);

    /** The current time of this store's clock, in milliseconds. */
    qint64 nowMs() const;

private:
    explicit WeatherDatabase(Clock clock);

    Clock m_clock;
};
