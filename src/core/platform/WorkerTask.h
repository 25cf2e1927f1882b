#pragma once

#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <memory>
#include <type_traits>

/**
 * Runs `job` on `pool` and gives a future for its result. Awaited with QCoro (`co_await`), the
 * awaiting coroutine resumes on its own thread once the job is done. `job` must not throw.
 */
template<typename Job>
QFuture<std::invoke_result_t<Job>> runOnWorker(QThreadPool *pool, Job job)
{
    using Result = std::invoke_result_t<Job>;
    auto promise = std::make_shared<QPromise<Result>>();
    QFuture<Result> future = promise->future();
    promise->start();
    pool->start([promise, job = std::move(job)]() mutable {
        promise->addResult(job());
        promise->finish();
    });
    return future;
}
