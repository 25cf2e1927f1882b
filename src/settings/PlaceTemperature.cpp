#include "PlaceTemperature.h"

#include "data/WeatherProvider.h"
#include "data/WeatherRepository.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/SettingsPreferencesImpl.h"

#include <QPointer>
#include <QTimer>

#include <atomic>
#include <cmath>

namespace {

std::atomic<int> fetches{0};

PlaceTemperature::Fetcher &fetcher()
{
    static PlaceTemperature::Fetcher instance;
    return instance;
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

void PlaceTemperature::scheduleFetch()
{
    // The text belongs to the place and provider it was fetched for.
    ++m_generation;
    setTemperature({});
    // Several properties change together when a row is bound: fetch once, after all of them.
    if (m_scheduled)
        return;
    m_scheduled = true;
    QTimer::singleShot(0, this, &PlaceTemperature::startFetch);
}

void PlaceTemperature::startFetch()
{
    m_scheduled = false;
    if (!m_hasPlace || (m_latitude == 0 && m_longitude == 0))
        return;
    if (!std::isfinite(m_latitude) || !std::isfinite(m_longitude) || std::abs(m_latitude) > 90
        || std::abs(m_longitude) > 180)
        return;
    QString providerId = m_provider;
    if (providerId.isEmpty())
        providerId = SettingsPreferencesImpl::shared()->string(PreferenceKeys::weatherProvider);
    providerId = WeatherProvider::provider(providerId).id;

    const quint64 generation = ++m_generation;
    ++fetches;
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
    emit temperatureChanged();
}
