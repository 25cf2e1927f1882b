/*
 * Turns each typed fragment into city suggestions without blocking the caller. setQueryFragment
 * takes a new serial number, queues the search on the worker and posts the answer to the main
 * thread, where it is stored and signalled. The serial is compared before the search and again on
 * delivery, so an overtaken answer never replaces a newer one.
 */
#include "platform/GeonamesCompleter.h"

#include "platform/GeonamesCities.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QThreadPool>

#include <atomic>

// State shared with jobs on the worker thread, which may outlive the completer.
struct GeonamesCompleter::Shared
{
    std::atomic<quint64> latest{0};
};

GeonamesCompleter::GeonamesCompleter(QObject *parent)
    : PlaceCompleter(parent)
    , m_shared(std::make_shared<Shared>())
{
}

GeonamesCompleter::~GeonamesCompleter() = default;

SearchCompletion GeonamesCompleter::completion(int cityIndex, const QString &name, const QString &state,
                                               const QString &country)
{
    SearchCompletion c;
    c.cityIndex = cityIndex;
    c.title = name;
    if (!state.isEmpty() && !country.isEmpty())
        c.subtitle = state + QStringLiteral(", ") + country;
    else
        c.subtitle = state.isEmpty() ? country : state;
    return c;
}

void GeonamesCompleter::setQueryFragment(const QString &fragment)
{
    m_fragment = fragment;
    const quint64 serial = ++m_shared->latest;
    // The job holds its own pointer to the counter, so it can still read it after the completer is
    // destroyed.
    auto shared = m_shared;
    const QPointer<GeonamesCompleter> self(this);
    auto deliver = [self, serial](QList<SearchCompletion> results) {
        // If fragment 2 arrives while job 1 is already searching, job 1 delivers serial 1 against
        // a latest of 2 and is dropped.
        if (!self || self->m_shared->latest != serial)
            return;
        self->m_results = std::move(results);
        Q_EMIT self->resultsUpdated();
    };

    if (fragment.trimmed().isEmpty()) {
        // Queued, so that even the empty answer arrives after this call has returned.
        QMetaObject::invokeMethod(this, [deliver] { deliver({}); }, Qt::QueuedConnection);
        return;
    }

    GeonamesCities::worker()->start([shared, serial, fragment, deliver] {
        if (shared->latest != serial)
            return; // superseded before it ran
        const auto cities = GeonamesCities::query(fragment);
        QList<SearchCompletion> results;
        results.reserve(cities.size());
        for (const auto &c : cities)
            results.append(completion(c.index, c.name, c.state, c.country));
        // Back to the main thread, where the completer lives; `deliver` checks there that it
        // still does.
        if (auto *app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, [deliver, results] { deliver(results); }, Qt::QueuedConnection);
    });
}
