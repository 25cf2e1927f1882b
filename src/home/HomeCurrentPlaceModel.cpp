/*
 * Turns the provider's current location into a title, a subtitle and a temperature. refresh()
 * publishes the two texts at once, then either ends without a reading or starts a detached task
 * around currentReading(), which tries the local cache before the remote service. Both ways end in
 * finish(), which alone writes the temperature state. m_generation ties them together: refresh()
 * raises it and finish() compares it, so overlapping fetches may end in any order.
 */
#include "home/HomeCurrentPlaceModel.h"

#include "data/WeatherRepository.h"
#include "location/LocationProvider.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/SettingsPreferencesImpl.h"

#include <QCoro/QCoroTask>

namespace {

// A cached forecast without days or without hours counts as a miss. The remote answer gets no such
// check, because only its current part is read.
bool isComplete(const Forecast &forecast)
{
    return !forecast.daily.isEmpty() && !forecast.hourly.isEmpty();
}

CurrentReading readingOf(const Forecast &forecast)
{
    return {temperatureText(forecast.currently.temperature), forecast.currently.icon};
}

} // namespace

QCoro::Task<std::optional<CurrentReading>> currentReading(double latitude, double longitude, QString provider,
                                                          const SettingsPreferences *preferences,
                                                          WeatherRepositoryImpl *repository)
{
    const QString lang = currentLanguageCode();
    const QString unit = preferences->string(PreferenceKeys::temperatureUnit);
    const qint64 maxAgeMs = preferences->int64(PreferenceKeys::timeCache);
    // -1 skips the cache and goes straight to the service; any other value is handed to the lookup
    // as the age limit.
    if (maxAgeMs != -1) {
        const std::optional<Forecast> cached =
            repository->local().cachedForecast(lang, provider, unit, maxAgeMs, latitude, longitude);
        if (cached && isComplete(*cached))
            co_return readingOf(*cached);
    }
    auto request = repository->remote().getWeatherData(latitude, longitude, lang, provider, unit, true);
    const Expected<Forecast> answer = co_await request;
    if (!answer)
        co_return std::nullopt;
    co_return readingOf(answer.value());
}

HomeCurrentPlaceModel::HomeCurrentPlaceModel(QObject *parent)
    : QObject(parent)
{
}

void HomeCurrentPlaceModel::setLocationProvider(LocationProvider *provider)
{
    if (m_provider == provider)
        return;
    // Without this, revisions of the old provider would still trigger refresh() here.
    if (m_provider)
        disconnect(m_provider, nullptr, this, nullptr);
    m_provider = provider;
    if (provider)
        connect(provider, &LocationProvider::locationRevisionChanged, this, &HomeCurrentPlaceModel::refresh);
    emit locationProviderChanged();
    refresh();
}

void HomeCurrentPlaceModel::refresh()
{
    const std::optional<Location> place = m_provider ? m_provider->currentLocation() : std::nullopt;
    const QString title = place ? place->title.value_or(QStringLiteral("---")) : QStringLiteral("---");
    const QString subtitle = place ? place->subtitleText() : QString();
    if (title != m_title || subtitle != m_subtitle) {
        m_title = title;
        m_subtitle = subtitle;
        emit placeChanged();
    }
    // Raised before the early return below, so a fetch still running for an earlier place is
    // outdated even when this call starts none.
    const quint64 generation = ++m_generation;
    // The device-position row before its first fix has no real position to ask about.
    if (!place || (place->id == Location::devicePositionId && place->latitude == 0.0 && place->longitude == 0.0)) {
        if (m_provider && place && !m_askedForPosition) {
            // Set before the call, so a revision signalled from within requestLocation() cannot
            // ask again. It is never reset: one request per model.
            m_askedForPosition = true;
            m_provider->requestLocation();
        }
        finish(generation, std::nullopt);
        return;
    }
    const QString provider = SettingsPreferencesImpl::shared()->string(PreferenceKeys::weatherProvider);
    QPointer<HomeCurrentPlaceModel> self(this);
    // The lambda captures nothing: its coroutine can outlive the lambda object, so everything it
    // needs travels as parameters, which the coroutine frame keeps.
    [](QPointer<HomeCurrentPlaceModel> self, quint64 generation, double latitude, double longitude,
       QString provider) -> QCoro::Task<void> {
        // A named local: GCC 12 destroys a temporary task inside co_await twice.
        auto fetch = currentReading(latitude, longitude, provider, SettingsPreferencesImpl::shared(),
                                    WeatherRepositoryImpl::shared());
        const std::optional<CurrentReading> reading = co_await fetch;
        if (self)
            self->finish(generation, reading);
    }(self, generation, place->latitude, place->longitude, provider);
}

void HomeCurrentPlaceModel::finish(quint64 generation, const std::optional<CurrentReading> &reading)
{
    if (generation != m_generation)
        return;
    m_temperatureText = reading ? reading->temperatureText : QString();
    m_condition = reading ? reading->condition : WeatherCondition::error;
    m_failed = !reading.has_value();
    m_ready = true;
    emit temperatureChanged();
}
