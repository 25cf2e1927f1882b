// A second program writing the saved places while others read and write them: inserts `count`
// places titled "<tag>-<n>", selects each new one and reads the selection back. Exits with the
// number of failures it saw (failed writes are logged by the store; lost inserts are checked).
#include "storage/LocationDatabase.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <atomic>
#include <cstdio>

namespace {
std::atomic<int> storeWarnings{0};
QtMessageHandler previousHandler = nullptr;

void countStoreWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type >= QtWarningMsg && context.category && QLatin1String(context.category).startsWith(QLatin1String("cirranel.storage")))
        ++storeWarnings;
    previousHandler(type, context, message);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    previousHandler = qInstallMessageHandler(countStoreWarnings);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: store_writer <tag> <count>\n");
        return 100;
    }
    const QString tag = args.at(1);
    const int count = args.at(2).toInt();

    auto store = LocationDatabase::create();
    if (!store) {
        std::fprintf(stderr, "store_writer: no store\n");
        return 101;
    }
    int failures = 0;
    for (int i = 0; i < count; ++i) {
        Location place;
        place.latitude = 10 + i * 0.01;
        place.longitude = tag.size() + i * 0.01;
        place.title = QStringLiteral("%1-%2").arg(tag).arg(i);
        place.subtitle = tag;
        store->insertLocation(place);
        const auto stored = store->queryLocation(QStringLiteral("title=?"), {*place.title});
        if (!stored) {
            ++failures;
            continue;
        }
        store->selectLocation(*stored);
        if (i % 10 == 0 && !store->selectedLocation())
            ++failures;
    }
    failures += storeWarnings;
    if (failures)
        std::fprintf(stderr, "store_writer %s: %d failures\n", qPrintable(tag), failures);
    return std::min(failures, 99);
}
