// The home refresh on a cache hit: from the call to the published card list, with the forecast
// (168 hours, 15 days, three alerts) and the air quality both answered from their caches. Compare
// with forecast_cache_hit_and_decode, the lookup and decoding alone.
#include "StandinServer.h"

#include "data/AQILocalDataSource.h"
#include "data/AQIRemoteDataSource.h"
#include "data/AQIRepository.h"
#include "data/WeatherRepository.h"
#include "home/HomeViewModel.h"
#include "preferences/SettingsPreferencesImpl.h"
#include "storage/WeatherDatabase.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QNetworkAccessManager>
#include <QStandardPaths>

#include <QCoro/QCoroTask>

namespace {

void homeRefreshCacheHit(benchmark::State &state)
{
    StandinServer standin;
    if (!standin.listen(0)) {
        state.SkipWithError("the stand-in did not start");
        return;
    }
    standin.setAllAlerts(true);
    QNetworkAccessManager network;
    const QString caches = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    QDir().mkpath(caches);
    const QString host = standin.baseUrl().toString();
    WeatherRepositoryImpl weather(std::make_unique<WeatherRemoteDataSource>(WeatherRemoteDataSource::forHost(&network, host)),
                                  std::make_unique<WeatherLocalDataSource>(WeatherDatabase::create()));
    AQIRepositoryImpl aqi(std::make_unique<AQIRemoteDataSource>(AQIRemoteDataSource::forHost(&network, host)),
                          std::make_unique<AQILocalDataSource>(
                              caches + QStringLiteral("/bench-aqi.store")));
    HomeViewModel model(SettingsPreferencesImpl::shared(), &weather, &aqi);
    Location place;
    place.id = 3;
    place.latitude = 44.4949; // Bologna: not the row the other cache benchmarks write
    place.longitude = 11.3426;
    place.title = QStringLiteral("Bologna");

    QCoro::waitFor(model.refresh(place)); // fills both caches
    const qsizetype requests = standin.requests().size();
    if (model.cardCount() < 7) { // header, alert, today, hourly, air quality, radar, daily
        state.SkipWithError(("the first refresh gave " + std::to_string(model.cardCount()) + " cards").c_str());
        return;
    }
    for (auto _ : state) {
        QCoro::waitFor(model.refresh(place));
        benchmark::DoNotOptimize(model.models());
    }
    if (standin.requests().size() != requests)
        state.SkipWithError("a refresh went to the service instead of the caches");
}
BENCHMARK(homeRefreshCacheHit)->Name("home_refresh_cache_hit")->Unit(benchmark::kMicrosecond);

} // namespace
