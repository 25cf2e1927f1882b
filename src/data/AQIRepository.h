#pragma once

#include "AQI.h"
#include "AQILocalDataSource.h"
#include "AQIRemoteDataSource.h"
#include "DataError.h"
#include "model/Location.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

/** How the home screen obtains the air quality of a place. */
class AQIRepository
{
public:
    virtual ~AQIRepository() = default;

    /** The air quality of the place: a fresh cached result of its map tile, else the service's. */
    virtual QCoro::Task<Expected<AQI>> getAQI(Location location) = 0;
};

/**
 * The one air-quality repository: the service joined with the air-quality cache. A decoded answer
 * is saved and stale results purged; an answer with a non-2xx status or a body that does not
 * decode is an error and leaves the cache as it was. Runs on the main thread.
 */
class AQIRepositoryImpl : public AQIRepository
{
public:
    using Clock = AQILocalDataSource::Clock;

    AQIRepositoryImpl(std::unique_ptr<AQIRemoteDataSource> remote,
                      std::unique_ptr<AQILocalDataSource> local, Clock clock = {});

    /** Over the build's air-quality host and the default cache; made on first use, never released. */
    static AQIRepositoryImpl *shared();

    AQIRemoteDataSource &remote() const { return *m_remote; }
    AQILocalDataSource &local() const { return *m_local; }

    /** This object must outlive the returned task. */
    QCoro::Task<Expected<AQI>> getAQI(Location location) override;

private:
    std::unique_ptr<AQIRemoteDataSource> m_remote;
    std::unique_ptr<AQILocalDataSource> m_local;
    Clock m_clock;
};
