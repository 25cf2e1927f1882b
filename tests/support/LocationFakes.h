#pragma once

// Stand-ins for the platform layers (position source, authorisation, geocoder, place search,
// completer), driven by the tests. Answers are always delivered through the event loop.

#include "platform/GeocoderError.h"
#include "platform/LocationAuthorization.h"
#include "platform/PlaceCompleter.h"
#include "platform/PlaceGeocoder.h"
#include "platform/PlaceSearch.h"
#include "platform/PositionSource.h"

#include <QCoroSignal>
#include <QObject>
#include <QTimer>

#include <memory>
#include <optional>

class FakePositionSource : public PositionSource
{
    Q_OBJECT

public:
    int requests = 0;
    int stops = 0;

    void requestLocation() override { ++requests; }
    void stopUpdatingLocation() override { ++stops; }

    void deliver(const QList<PositionFix> &fixes) { Q_EMIT locationsUpdated(fixes); }
    void deliver(double latitude, double longitude, double accuracy = 10.0)
    {
        deliver(QList<PositionFix>{PositionFix{latitude, longitude, accuracy, {}}});
    }
    void fail(PositionSourceError error) { Q_EMIT failed(error); }
};

class FakeAuthorization : public LocationAuthorization
{
    Q_OBJECT

public:
    explicit FakeAuthorization(LocationAuthorizationStatus::Status status)
        : m_status(status)
    {
    }
    int requests = 0;

    LocationAuthorizationStatus::Status status() const override { return m_status; }
    void requestWhenInUseAuthorization() override { ++requests; }

    /** The user's (or the system's) answer. */
    void answer(LocationAuthorizationStatus::Status status)
    {
        m_status = status;
        Q_EMIT statusChanged();
    }

private:
    LocationAuthorizationStatus::Status m_status;
};

/** One request waiting for the test's answer. */
class PendingAnswer : public QObject
{
    Q_OBJECT

public:
    double latitude = 0;
    double longitude = 0;
    QString text;
    std::optional<QList<Placemark>> placemarks;
    bool failed = false;
    bool cancelled = false;

    bool isOpen() const { return !placemarks && !failed && !cancelled; }

    void reply(QList<Placemark> value)
    {
        placemarks = std::move(value);
        QTimer::singleShot(0, this, &PendingAnswer::done);
    }
    void fail()
    {
        failed = true;
        QTimer::singleShot(0, this, &PendingAnswer::done);
    }

Q_SIGNALS:
    void done();
};

inline QCoro::Task<QList<Placemark>> awaitAnswer(std::shared_ptr<PendingAnswer> pending)
{
    auto done = qCoro(pending.get(), &PendingAnswer::done); // a named local: see GCC 12's co_await temporaries
    co_await done;
    if (pending->cancelled)
        throw GeocoderError(GeocoderError::Cancelled, QStringLiteral("cancelled"));
    if (pending->failed || !pending->placemarks)
        throw GeocoderError(GeocoderError::Failed, QStringLiteral("no answer"));
    co_return *pending->placemarks;
}

class FakeGeocoder : public PlaceGeocoder
{
public:
    QList<std::shared_ptr<PendingAnswer>> requests;
    int cancels = 0;
    /** False: a geocoder that answers even after `cancel` (answers may be in flight). */
    bool honourCancel = true;
    /** When set, every request is answered with it (through the event loop). */
    std::optional<QList<Placemark>> autoReply;

    /** A geocoder that goes away ends its open requests at once, as the real one does. */
    ~FakeGeocoder() override
    {
        for (const auto &pending : requests) {
            if (pending->isOpen()) {
                pending->cancelled = true;
                Q_EMIT pending->done();
            }
        }
    }

    QCoro::Task<QList<Placemark>> reverseGeocode(double latitude, double longitude) override
    {
        auto pending = start();
        pending->latitude = latitude;
        pending->longitude = longitude;
        return awaitAnswer(pending);
    }
    QCoro::Task<QList<Placemark>> geocode(QString text) override
    {
        auto pending = start();
        pending->text = text;
        return awaitAnswer(pending);
    }
    void cancel() override
    {
        ++cancels;
        if (!honourCancel)
            return;
        for (const auto &pending : requests) {
            if (pending->isOpen()) {
                pending->cancelled = true;
                QTimer::singleShot(0, pending.get(), &PendingAnswer::done);
            }
        }
    }

private:
    std::shared_ptr<PendingAnswer> start()
    {
        auto pending = std::make_shared<PendingAnswer>();
        requests.append(pending);
        if (autoReply)
            pending->reply(*autoReply);
        return pending;
    }
};

class FakePlaceSearch : public PlaceSearch
{
public:
    QList<SearchCompletion> searched;
    QList<Placemark> items;
    bool failing = false;

    QCoro::Task<QList<Placemark>> search(SearchCompletion completion) override
    {
        searched.append(completion);
        auto pending = std::make_shared<PendingAnswer>();
        if (failing)
            pending->fail();
        else
            pending->reply(items);
        return awaitAnswer(pending);
    }
};

class FakeCompleter : public PlaceCompleter
{
    Q_OBJECT

public:
    QStringList fragments;

    void setQueryFragment(const QString &fragment) override { fragments.append(fragment); }
    QString queryFragment() const override { return fragments.isEmpty() ? QString() : fragments.last(); }
    QList<SearchCompletion> results() const override { return m_results; }

    void report(QList<SearchCompletion> results)
    {
        m_results = std::move(results);
        Q_EMIT resultsUpdated();
    }

private:
    QList<SearchCompletion> m_results;
};

inline Placemark cityPlacemark(const QString &name, const QString &area, const QString &country, double latitude,
                               double longitude)
{
    Placemark p;
    p.latitude = latitude;
    p.longitude = longitude;
    p.name = name;
    p.locality = name;
    p.administrativeArea = area;
    p.country = country;
    return p;
}

/**
 * Runs a task to its end and catches what it throws: `QCoro::waitFor` alone would never return
 * from a task that throws.
 */
template<typename T>
struct Outcome
{
    std::optional<T> value;
    std::exception_ptr error;
};

template<typename T>
Outcome<T> settle(QCoro::Task<T> task)
{
    return QCoro::waitFor([](QCoro::Task<T> t) -> QCoro::Task<Outcome<T>> {
        Outcome<T> outcome;
        try {
            outcome.value = co_await t;
        } catch (...) {
            outcome.error = std::current_exception();
        }
        co_return outcome;
    }(std::move(task)));
}

/** What a void task threw; null when it ended normally. */
inline std::exception_ptr settleVoid(QCoro::Task<> task)
{
    struct Thrown // QCoro cannot carry an exception_ptr as a task's value
    {
        std::exception_ptr error;
    };
    return QCoro::waitFor([](QCoro::Task<> t) -> QCoro::Task<Thrown> {
               try {
                   co_await t;
               } catch (...) {
                   co_return Thrown{std::current_exception()};
               }
               co_return Thrown{};
           }(std::move(task)))
        .error;
}

