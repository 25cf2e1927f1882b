/*
 * Answers from the cache when it can, otherwise downloads the document, decodes it on a worker and
 * stores the result. A failed step returns its error before the cache is written, and only
 * decoding failures are logged here.
 */
#include "AQIRepository.h"

#include "DataLog.h"
#include "HttpFetch.h"
#include "platform/WorkerTask.h"

#include <QCoroFuture>

#include "ServiceHosts.h"

#include <QDateTime>

AQIRepositoryImpl::AQIRepositoryImpl(std::unique_ptr<AQIRemoteDataSource> remote,
                                     std::unique_ptr<AQILocalDataSource> local, Clock clock)
    : m_remote(std::move(remote)), m_local(std::move(local)), m_clock(std::move(clock))
{
}

AQIRepositoryImpl *AQIRepositoryImpl::shared()
{
    static AQIRepositoryImpl *const instance = new AQIRepositoryImpl(
        std::make_unique<AQIRemoteDataSource>(AQIRemoteDataSource::forHost(
            HttpFetch::sharedNetwork(), ServiceHosts::airQuality())),
        std::make_unique<AQILocalDataSource>());
    return instance;
}

QCoro::Task<Expected<AQI>> AQIRepositoryImpl::getAQI(Location location)
{
    if (std::optional<AQI> cached = m_local->cachedAQI(location))
        co_return std::move(*cached);

    // A named local: GCC 12 destroys temporaries of a co_await expression twice.
    auto request = m_remote->getAQI(location);
    Expected<QByteArray> body = co_await request;
    if (!body)
        co_return body.error();
    // The lambda takes over the bytes, so the worker reads its own buffer while this coroutine is
    // suspended.
    auto decoding = runOnWorker(HttpFetch::decodingPool(),
                                [bytes = std::move(body).value()] { return AQI::fromJson(bytes); });
    Expected<AQI> decoded = co_await decoding;
    if (!decoded) {
        logDataError(decoded.error(), QUrl(m_remote->baseUrl()));
        co_return decoded;
    }

    // An empty clock means system time. The time is taken after both waits, so the saved age
    // counts from the decoded answer, not from the request.
    const qint64 now = m_clock ? m_clock() : QDateTime::currentMSecsSinceEpoch();
    m_local->saveAQI(decoded.value(), location, now);
    m_local->deleteExpired();
    co_return decoded;
}
