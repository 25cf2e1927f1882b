// The home refresh on a cache hit, with the forecast (168 hours, 15 days, three alerts) and the air
// quality both answered from their caches. home_refresh_cache_hit times the call to the first
// published card list (the full list: the stored air-quality card is in it); each iteration also
// times the forecast cache's lookup and decoding of the same row alone, interleaved, and the
// counter vs_lookup_decode is the ratio of the two. home_refresh_cache_hit_to_end runs on until
// the refresh has also read the air quality again and published its card.
#include "StandinServer.h"

#include "data/AQILocalDataSource.h"
#include "data/AQIRemoteDataSource.h"
#include "data/AQIRepository.h"
#include "data/WeatherLocalDataSource.h"
#include "data/WeatherRepository.h"
#include "home/HomeViewModel.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/SettingsPreferencesImpl.h"
#include "storage/WeatherDatabase.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QNetworkAccessManager>
#include <QStandardPaths>

#include <QCoro/QCoroTask>

#include <chrono>

namespace {

struct RefreshBench
{
    StandinServer standin;
    QNetworkAccessManager network;
    std::unique_ptr<WeatherRepositoryImpl> weather;
    std::unique_ptr<AQIRepositoryImpl> aqi;
    std::unique_ptr<HomeViewModel> model;
    Location place;
    qsizetype requests = 0;

    /** Empty when the caches are filled and the model shows the full list. */
    std::string setUp()
    {
        if (!standin.listen(0))
            return "the stand-in did not start";
        standin.setAllAlerts(true);
        const QString caches = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        QDir().mkpath(caches);
        const QString host = standin.baseUrl().toString();
        weather = std::make_unique<WeatherRepositoryImpl>(
            std::make_unique<WeatherRemoteDataSource>(WeatherRemoteDataSource::forHost(&network, host)),
            std::make_unique<WeatherLocalDataSource>(WeatherDatabase::create()));
        aqi = std::make_unique<AQIRepositoryImpl>(
            std::make_unique<AQIRemoteDataSource>(AQIRemoteDataSource::forHost(&network, host)),
            std::make_unique<AQILocalDataSource>(caches + QStringLiteral("/bench-aqi.store")));
        model = std::make_unique<HomeViewModel>(SettingsPreferencesImpl::shared(), weather.get(), aqi.get());
        place.id = 3;
        place.latitude = 44.4949; // Bologna: not the row the other cache benchmarks write
        place.longitude = 11.3426;
        place.title = QStringLiteral("Bologna");

        QCoro::waitFor(model->refresh(place)); // fills both caches
        requests = standin.requests().size();
        if (model->cardCount() < 7) // header, alert, today, hourly, air quality, radar, daily
            return "the first refresh gave " + std::to_string(model->cardCount()) + " cards";
        return {};
    }
    bool stayedInCaches() const { return standin.requests().size() == requests; }
};

using Clock = std::chrono::steady_clock;

double microseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::micro>(d).count();
}

void homeRefreshCacheHit(benchmark::State &state)
{
    RefreshBench bench;
    if (const std::string error = bench.setUp(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    HomeViewModel *model = bench.model.get();
    const qint64 maxAge = model->timeCache();
    const QString lang = currentLanguageCode();
    const QString provider = SettingsPreferencesImpl::shared()->string(PreferenceKeys::weatherProvider);
    const QString unit = SettingsPreferencesImpl::shared()->string(PreferenceKeys::temperatureUnit);
    WeatherLocalDataSource &local = bench.weather->local();

    Clock::time_point published;
    QObject::connect(model, &HomeViewModel::modelsChanged, model, [&] {
        if (published == Clock::time_point() && model->cardCount() >= 7)
            published = Clock::now();
    });
    double refreshTotal = 0;
    double lookupTotal = 0;
    for (auto _ : state) {
        published = Clock::time_point();
        const Clock::time_point start = Clock::now();
        QCoro::waitFor(model->refresh(bench.place));
        if (published == Clock::time_point()) {
            state.SkipWithError("a refresh did not publish the full list");
            break;
        }
        const double refresh = microseconds(published - start);
        state.SetIterationTime(refresh / 1e6);
        refreshTotal += refresh;

        // The floor, interleaved: the same row looked up and decoded, on this thread.
        const Clock::time_point lookupStart = Clock::now();
        std::optional<Forecast> cached =
            local.cachedForecast(lang, provider, unit, maxAge, bench.place.latitude, bench.place.longitude);
        lookupTotal += microseconds(Clock::now() - lookupStart);
        if (!cached) {
            state.SkipWithError("the forecast row is not in the cache");
            break;
        }
        benchmark::DoNotOptimize(cached);
    }
    if (lookupTotal > 0)
        state.counters["vs_lookup_decode"] = refreshTotal / lookupTotal;
    if (!bench.stayedInCaches())
        state.SkipWithError("a refresh went to the service instead of the caches");
}
BENCHMARK(homeRefreshCacheHit)->Name("home_refresh_cache_hit")->UseManualTime()->Unit(benchmark::kMicrosecond);

void homeRefreshCacheHitToEnd(benchmark::State &state)
{
    RefreshBench bench;
    if (const std::string error = bench.setUp(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        QCoro::waitFor(bench.model->refresh(bench.place));
        benchmark::DoNotOptimize(bench.model->models());
    }
    if (!bench.stayedInCaches())
        state.SkipWithError("a refresh went to the service instead of the caches");
}
BENCHMARK(homeRefreshCacheHitToEnd)->Name("home_refresh_cache_hit_to_end")->Unit(benchmark::kMicrosecond);

} // namespace
