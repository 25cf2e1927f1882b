/*
 * Joins the forecast cache with the weather service and turns temperatures into row text.
 * getWeatherData tries the cache first, then the service, and stores what it fetched if that has
 * both days and hours. currentTemperatureText follows the same order but only reads the cache and
 * falls back to the smaller current-only request. Both take the cache age in milliseconds, where
 * -1 goes straight to the service, and both hand blocking cache work to the decoding pool.
 */
#include "WeatherRepository.h"

#include "DataLog.h"
#include "HttpFetch.h"
#include "platform/WorkerTask.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/SettingsPreferencesImpl.h"
#include "values/NumberFormat.h"

#include "ServiceHosts.h"

#include <QCoroFuture>
#include <QLocale>

using namespace Qt::StringLiterals;


namespace {

// A forecast without days or without hours counts as unusable, both when it is read from the cache
// and when deciding whether to store an answer.
bool isComplete(const Forecast &forecast)
{
    return !forecast.daily.isEmpty() && !forecast.hourly.isEmpty();
}

} // namespace

WeatherRepositoryImpl::WeatherRepositoryImpl(std::unique_ptr<WeatherRemoteDataSource> remote,
                                             std::unique_ptr<WeatherLocalDataSource> local)
    : m_remote(std::move(remote)), m_local(std::move(local))
{
}

WeatherRepositoryImpl *WeatherRepositoryImpl::shared()
{
    static WeatherRepositoryImpl *const instance = [] {
        auto remote = std::make_unique<WeatherRemoteDataSource>(WeatherRemoteDataSource::forHost(
            HttpFetch::sharedNetwork(), ServiceHosts::weather()));
        // Opened by the first lookup, on a worker: a lock held by the extension never stalls the GUI.
        auto local = WeatherLocalDataSource::openedOnFirstUse([] { return WeatherDatabase::create(); });
        return new WeatherRepositoryImpl(std::move(remote), std::move(local));
    }();
    return instance;
}

QCoro::Task<Expected<Forecast>> WeatherRepositoryImpl::getWeatherData(double latitude,
                                                                      double longitude,
                                                                      QString lang,
                                                                      QString provider,
                                                                      QString unit,
                                                                      qint64 maxAgeMs)
{
    // The lambdas below copy this plain pointer and the arguments, so they can run on a worker;
    // the cache object itself must stay alive until they finish.
    WeatherLocalDataSource *local = m_local.get();
    if (maxAgeMs != -1) {
        const auto lookup = [=] {
            std::optional<Forecast> cached = local->cachedForecast(lang, provider, unit, maxAgeMs, latitude, longitude);
            if (cached && !isComplete(*cached)) {
                local->deleteExpired(maxAgeMs);
                cached.reset();
            }
            return cached;
        };
        // Opening the cache may wait for another program's lock, so the first lookup runs on a
        // worker and resumes here. Once it is open, a lookup reads one row and decodes it (under a
        // millisecond for a week of hours) here: the trip to a worker and back costs about as
        // much again. The cache's connection is serialised, so the workers and this thread may
        // share it.
        std::optional<Forecast> cached;
        if (local->isOpened()) {
            cached = lookup();
        } else {
            auto onWorker = runOnWorker(HttpFetch::decodingPool(), lookup);
            cached = co_await onWorker;
        }
        if (cached)
            co_return std::move(*cached);
    }

    // Tasks are named locals: GCC 12 destroys temporaries of a co_await expression twice.
    auto request = m_remote->getWeatherData(latitude, longitude, lang, provider, unit, false);
    Expected<Forecast> answer = co_await request;
    if (!answer)
        co_return answer;
    // An incomplete answer still reaches the caller but is not stored, since the next lookup would
    // reject it anyway. A complete one is stored even when maxAgeMs is -1, because that value
    // skips just the read. The result of storing is not looked at: the caller gets the forecast
    // whether or not the row was written.
    if (isComplete(answer.value())) {
        auto storing = runOnWorker(HttpFetch::decodingPool(), [=, forecast = answer.value()] {
            return local->store(forecast, lang, provider, unit, maxAgeMs, latitude, longitude);
        });
        co_await storing;
    }
    co_return answer;
}

QString currentLanguageCode()
{
    const QLocale locale;
    // The C locale stands for no human language, so its code would mean nothing in a request. A
    // Finnish locale gives "fi".
    if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage)
        return u"en"_s;
    const QString code = QLocale::languageToCode(locale.language());
    return code.isEmpty() ? u"en"_s : code;
}

QString temperatureText(double temperature)
{
    QString text = formatRounded(0, temperature);
    // A value such as -0.4 rounds to zero but keeps its sign in the text; this turns "-0" into "0"
    // before the degree sign is added.
    if (text == u"-0"_s)
        text = u"0"_s;
    return text + u"°"_s;
}

QCoro::Task<std::optional<QString>> currentTemperatureText(
    double latitude, double longitude, QString provider,
    const SettingsPreferences *settingsPreferences, WeatherRepositoryImpl *repository)
{
    const QString lang = currentLanguageCode();
    const QString unit = settingsPreferences
                             ? settingsPreferences->string(PreferenceKeys::temperatureUnit)
                             : QString::fromLatin1(PreferenceKeys::temperatureUnit.defaultValue);
    const qint64 maxAgeMs = settingsPreferences ? settingsPreferences->int64(PreferenceKeys::timeCache)
                                                : PreferenceKeys::timeCache.defaultValue;

    // The lookup uses the same key as getWeatherData, so a forecast the home screen stored can
    // answer here without a request. An incomplete row is passed over and left in place.
    if (maxAgeMs != -1) {
        const WeatherLocalDataSource *local = &repository->local();
        auto lookup = runOnWorker(HttpFetch::decodingPool(), [=] {
            return local->cachedForecast(lang, provider, unit, maxAgeMs, latitude, longitude);
        });
        const std::optional<Forecast> cached = co_await lookup;
        if (cached && isComplete(*cached))
            co_return temperatureText(cached->currently.temperature);
    }
    // The final true selects the current-only address. Its answer is not stored: it is requested
    // without hours and days, which a cached forecast must have.
    auto request = repository->remote().getWeatherData(latitude, longitude, lang, provider, unit, true);
    const Expected<Forecast> answer = co_await request;
    if (!answer)
        co_return std::nullopt;
    co_return temperatureText(answer->currently.temperature);
}

QCoro::Task<std::optional<QString>> currentTemperatureText(double latitude, double longitude,
                                                           QString provider)
{
    auto text = currentTemperatureText(latitude, longitude, std::move(provider),
                                       SettingsPreferencesImpl::shared(),
                                       WeatherRepositoryImpl::shared());
    co_return co_await text;
}
