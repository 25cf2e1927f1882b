#pragma once

#include "DataError.h"
#include "Forecast.h"
#include "WeatherLocalDataSource.h"
#include "WeatherRemoteDataSource.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class SettingsPreferences;

/** How the home screen obtains forecasts. */
class WeatherRepository
{
public:
    virtual ~WeatherRepository() = default;

    /**
     * The forecast of a position: from the cache when a row of the same position, language,
     * provider and unit is at most `maxAgeMs` old and has days and hours; otherwise from the
     * service, storing a complete answer. `maxAgeMs` −1 skips the cache read.
     */
    virtual QCoro::Task<Expected<Forecast>> getWeatherData(double latitude, double longitude,
                                                           QString lang, QString provider,
                                                           QString unit, qint64 maxAgeMs) = 0;
};

/**
 * The one repository of the app: the weather service client joined with the forecast cache.
 * Runs on the main thread (the service answers there; cache work is a few short statements).
 */
class WeatherRepositoryImpl : public WeatherRepository
{
public:
    WeatherRepositoryImpl(std::unique_ptr<WeatherRemoteDataSource> remote,
                          std::unique_ptr<WeatherLocalDataSource> local);

    /**
     * The shared instance over the build's weather host and the group directory's forecast cache;
     * made on first use (from the main thread) and never released.
     */
    static WeatherRepositoryImpl *shared();

    WeatherRemoteDataSource &remote() const { return *m_remote; }
    WeatherLocalDataSource &local() const { return *m_local; }

    /** This object must outlive the returned task. */
    QCoro::Task<Expected<Forecast>> getWeatherData(double latitude, double longitude, QString lang,
                                                   QString provider, QString unit,
                                                   qint64 maxAgeMs) override;

private:
    std::unique_ptr<WeatherRemoteDataSource> m_remote;
    std::unique_ptr<WeatherLocalDataSource> m_local;
};

/** The current locale's language code, "en" when the locale has none. */
QString currentLanguageCode();

/**
 * The current temperature of a place as text ("22°"), for the place and provider rows of the
 * settings screens. Uses a usable cached forecast (read only, never written or purged), else asks
 * the service's current-only address; none when that fails. The unit and the cache age come from
 * `settingsPreferences` (their defaults when it is null). `repository` must not be null; both
 * objects must outlive the task.
 */
QCoro::Task<std::optional<QString>> currentTemperatureText(double latitude, double longitude,
                                                           QString provider,
                                                           const SettingsPreferences *settingsPreferences,
                                                           WeatherRepositoryImpl *repository);

/** The same over the shared preference store and the shared repository. */
QCoro::Task<std::optional<QString>> currentTemperatureText(double latitude, double longitude,
                                                           QString provider);

/** A temperature as the rows show it: rounded half away from zero, "°" appended, never "-0°". */
QString temperatureText(double temperature);
