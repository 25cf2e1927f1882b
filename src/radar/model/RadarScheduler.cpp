/*
 * Carries jobs from any thread to the main thread's event loop, directly or through a precise
 * timer, and hands back a handle whose cancel flag is read only at the moment the job is due.
 */
#include "RadarScheduler.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QMetaObject>
#include <QTimer>

namespace {

class MainQueueScheduler final : public RadarScheduler
{
public:
    WorkPtr schedule(int delayMs, std::function<void()> job) override
    {
        auto work = std::make_shared<Work>();
        QCoreApplication *app = QCoreApplication::instance();
        // Without an application object there is no event loop to post to: the job is dropped, yet
        // the caller still gets a handle it can cancel.
        if (!app)
            return work;
        auto run = [work, job = std::move(job)] {
            if (!work->isCancelled())
                job();
        };
        // The timer must be made on the main thread, whatever thread posts.
        QMetaObject::invokeMethod(
            app,
            [app, delayMs, run = std::move(run)]() mutable {
                if (delayMs <= 0)
                    run();
                else
                    QTimer::singleShot(delayMs, Qt::PreciseTimer, app, std::move(run));
            },
            Qt::QueuedConnection);
        return work;
    }
};

} // namespace

std::shared_ptr<RadarScheduler> RadarScheduler::mainQueue()
{
    static const std::shared_ptr<RadarScheduler> scheduler = std::make_shared<MainQueueScheduler>();
    return scheduler;
}

RadarClock systemRadarClock()
{
    return [] { return QDateTime::currentMSecsSinceEpoch(); };
}
