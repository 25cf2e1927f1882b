#pragma once

#include "AQI.h"
#include "AQIRealmModel.h"
#include "model/Location.h"
#include "data/objectstore/ObjectDatabase.h"

#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

/**
 * The air-quality cache: results kept in the object store under the zoom-11 tile of the place
 * they were fetched for, served to any place of the same tile for 3 hours. No operation reports
 * an error: a store that cannot be opened reads as a miss and stores nothing, and the next call
 * tries to open it again. Used on the main thread.
 */
class AQILocalDataSource
{
public:
    /** Gives the current time in milliseconds since 1970-01-01 UTC. */
    using Clock = std::function<qint64()>;

    /** How long a saved result stays fresh. */
    static constexpr qint64 maxAgeMs = 10'800'000;

    /** `<cache dir>/airQuality.sqlite`; empty when there is no writable cache directory. */
    static QString defaultStorePath();

    explicit AQILocalDataSource(QString storePath = defaultStorePath(), Clock clock = {});

    /** The newest fresh result of the place's tile, with a forecast always present; or none. */
    std::optional<AQI> cachedAQI(const Location &location);

    /** Stores `result` for the place's tile at `timeMillis`; the stored record, or none. */
    std::optional<AQIRealmModel> saveAQI(const AQI &result, const Location &location,
                                         qint64 timeMillis);

    /** Deletes every result older than 3 hours, of any tile, through a connection of its own. */
    void deleteExpired();

    /** The store this source keeps open once it opened; null when it cannot be opened. */
    ObjectStore::Database *openDatabase();

    qint64 nowMs() const;

private:
    QString m_storePath;
    Clock m_clock;
    std::mutex m_handleMutex;
    std::unique_ptr<ObjectStore::Database> m_handle;
};
