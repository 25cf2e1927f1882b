#include "platform/WidgetCenter.h"

#include "GroupDirectory.h"

#include <QDateTime>
#include <QDebug>
#include <QSaveFile>

#include <atomic>

namespace {
std::atomic<int> requests{0};
} // namespace

QString WidgetCenter::stampPath()
{
    return GroupDirectory::filePath(QStringLiteral("widget-timelines.stamp"));
}

void WidgetCenter::reloadAllTimelines()
{
    ++requests;
    QSaveFile file(stampPath());
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning() << "Widget timelines: cannot write" << file.fileName() << file.errorString();
        return;
    }
    file.write(QByteArray::number(QDateTime::currentMSecsSinceEpoch()));
    if (!file.commit())
        qWarning() << "Widget timelines: cannot write" << file.fileName() << file.errorString();
}

int WidgetCenter::reloadCount()
{
    return requests.load();
}
