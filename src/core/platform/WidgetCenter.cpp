#include "platform/WidgetCenter.h"

#include "GroupDirectory.h"
#include "SerialThreadPool.h"

#include <QDateTime>
#include <QDebug>
#include <QSaveFile>

#include <atomic>

namespace {
std::atomic<int> requests{0};
std::atomic<qint64> lastRequestMs{0};
std::atomic<bool> writeQueued{false};

/** One thread for the stamp, so writes never overlap and land in order. */
QThreadPool &stampWriter()
{
    static SerialThreadPool pool;
    return pool;
}

void writeStamp(const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning() << "Widget timelines: cannot write" << file.fileName() << file.errorString();
        return;
    }
    file.write(QByteArray::number(lastRequestMs.load()));
    if (!file.commit())
        qWarning() << "Widget timelines: cannot write" << file.fileName() << file.errorString();
}
} // namespace

QString WidgetCenter::stampPath()
{
    return GroupDirectory::filePath(QStringLiteral("widget-timelines.stamp"));
}

void WidgetCenter::reloadAllTimelines()
{
    ++requests;
    lastRequestMs = QDateTime::currentMSecsSinceEpoch();
    // The durable write waits for the disk; callers are often taps whose next frame should not
    // wait with it. A request made while a write is queued is served by that write, which
    // stamps the latest request's time when it runs.
    if (!writeQueued.exchange(true)) {
        stampWriter().start([path = stampPath()] {
            writeQueued = false;
            writeStamp(path);
        });
    }
}

void WidgetCenter::waitForStamp()
{
    stampWriter().waitForDone();
}

int WidgetCenter::reloadCount()
{
    return requests.load();
}
