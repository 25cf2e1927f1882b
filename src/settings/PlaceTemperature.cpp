/*
 * Fetches a temperature for each row's place, batching the starts and dropping answers that come
 * too late. A setter that changes the position, the provider or the presence of a place calls
 * scheduleFetch(), which clears the text and queues the row. One zero-delay timer then runs
 * startPendingFetches() for the whole queue, and startFetch() checks the position and launches a
 * coroutine. A generation number per row decides whether the answer may still be shown.
 */
#include "PlaceTemperature.h"

#include "data/WeatherProvider.h"
#include "data/WeatherRepository.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/SettingsPreferencesImpl.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <atomic>
#include <cmath>
#include <utility>

namespace {

std::atomic<int> fetches{0};

PlaceTemperature::Fetcher &fetcher()
{
    static PlaceTemperature::Fetcher instance;
    return instance;
}

/** Rows waiting for their fetch to start: one pass of the event loop starts them all. */
struct PendingFetches
{
    // Guarded pointers, because a row can be destroyed between queuing and the timer.
    QList<QPointer<PlaceTemperature>> rows;
    bool posted = false;
};

PendingFetches &pending()
{
    static PendingFetches queue;
    return queue;
}

} // namespace

PlaceTemperature::PlaceTemperature(QObject *parent)
    : QObject(parent)
{
}

void PlaceTemperature::setHasPlace(bool hasPlace)
{
    if (m_hasPlace == hasPlace)
        return;
    m_hasPlace = hasPlace;
    emit placeChanged();
    scheduleFetch();
}

void PlaceTemperature::setLatitude(double latitude)
{
    if (m_latitude == latitude)
        return;
    m_latitude = latitude;
    emit placeChanged();
    scheduleFetch();
}

void PlaceTemperature::setLongitude(double longitude)
{
    if (m_longitude == longitude)
        return;
    m_longitude = longitude;
    emit placeChanged();
    scheduleFetch();
}

void PlaceTemperature::setPlace(const Location &place)
{
    if (m_place == place)
        return;
    // Compared before the members are overwritten; afterwards no move could be seen.
    const bool moved = place.latitude != m_latitude || place.longitude != m_longitude;
    m_place = place;
    m_latitude = place.latitude;
    m_longitude = place.longitude;
    emit placeChanged();
    // Only a new position needs a new temperature; a renamed place keeps its text.
    if (moved)
        scheduleFetch();
}

namespace {

const QString placeholderLine = QStringLiteral("---");

QString lineOf(bool hasPlace, const std::optional<QString> &text)
{
    return hasPlace && text && !text->isEmpty() ? *text : placeholderLine;
}

} // namespace

QString PlaceTemperature::titleLine() const
{
    return lineOf(m_hasPlace, m_place.title);
}

QString PlaceTemperature::subtitleLine() const
{
    return lineOf(m_hasPlace, m_place.subtitle);
}

void PlaceTemperature::setProvider(const QString &provider)
{
    if (m_provider == provider)
        return;
    m_provider = provider;
    emit providerChanged();
    scheduleFetch();
}

int PlaceTemperature::fetchCount()
{
    return fetches.load();
}

void PlaceTemperature::setFetcher(Fetcher replacement)
{
    fetcher() = std::move(replacement);
}

// Raising the generation makes a fetch already under way drop its answer, even if the new state
// turns out to fetch nothing.
void PlaceTemperature::scheduleFetch()
{
    // The text belongs to the place and provider it was fetched for.
    ++m_generation;
    setTemperature({});
    // Several properties change together when a row is bound: fetch once, after all of them. A
    // list binds many rows at once; their fetches start together, reading the stored provider once.
    if (m_scheduled)
        return;
    m_scheduled = true;
    PendingFetches &queue = pending();
    queue.rows.append(this);
    if (queue.posted)
        return;
    queue.posted = true;
    // The application is the context, so the batch does not depend on the row that happened to
    // post it.
    QTimer::singleShot(0, QCoreApplication::instance(), &PlaceTemperature::startPendingFetches);
}

void PlaceTemperature::startPendingFetches()
{
    PendingFetches &queue = pending();
    // Emptying the queue and the flag first lets a row scheduled during the loop post a new batch
    // instead of altering this one.
    const QList<QPointer<PlaceTemperature>> rows = std::exchange(queue.rows, {});
    queue.posted = false;
    std::optional<QString> stored;
    // Reads the store on first demand, so a batch whose rows all name a provider never touches it.
    const auto storedProvider = [&stored] {
        if (!stored)
            stored = SettingsPreferencesImpl::shared()->string(PreferenceKeys::weatherProvider);
        return *stored;
    };
    for (const QPointer<PlaceTemperature> &row : rows) {
        if (row)
            row->startFetch(storedProvider);
    }
}

void PlaceTemperature::startFetch(const std::function<QString()> &storedProvider)
{
    // Cleared ahead of the checks; a row that returns early here could otherwise never be queued
    // again.
    m_scheduled = false;
    // Both must be zero: (0, 10) is still fetched.
    if (!m_hasPlace || (m_latitude == 0 && m_longitude == 0))
        return;
    // The limits themselves pass: latitude 90 is fetched, 90.1 is not.
    if (!std::isfinite(m_latitude) || !std::isfinite(m_longitude) || std::abs(m_latitude) > 90
        || std::abs(m_longitude) > 180)
        return;
    QString providerId = m_provider;
    if (providerId.isEmpty())
        providerId = storedProvider();
    providerId = WeatherProvider::provider(providerId).id;

    // If this fetch takes generation 5 and the place changes meanwhile, scheduleFetch() moves on
    // to 6 and the answer for 5 is dropped.
    const quint64 generation = ++m_generation;
    ++fetches;
    // Everything is passed as a parameter rather than captured: parameters live in the coroutine's
    // frame, while the lambda object is gone after this statement.
    [](QPointer<PlaceTemperature> self, quint64 generation, double latitude, double longitude,
       QString provider) -> QCoro::Task<> {
        std::optional<QString> text;
        if (const Fetcher &custom = fetcher()) {
            auto fetching = custom(latitude, longitude, provider);
            text = co_await fetching;
        } else {
            auto fetching = currentTemperatureText(latitude, longitude, provider);
            text = co_await fetching;
        }
        // The row may have been destroyed during the wait, so the pointer is tested before its
        // generation.
        if (!self || self->m_generation != generation)
            co_return;
        self->setTemperature(text.value_or(QString()));
    }(this, generation, m_latitude, m_longitude, providerId);
}

void PlaceTemperature::setTemperature(const QString &text)
{
    if (m_temperature == text)
        return;
    m_temperature = text;
    // Set once and never cleared. The text is already in place when either signal goes out.
    if (!text.isEmpty() && !m_hadTemperature) {
        m_hadTemperature = true;
        emit hadTemperatureChanged();
    }
    emit temperatureChanged();
}
