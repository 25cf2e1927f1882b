#pragma once

// The home view model over the real repositories: the stand-in on a free port, a forecast cache
// and an air-quality store in the test's group directory, and a preference suite of its own.
#include "StandinServer.h"
#include "WeatherRoute.h"

#include "data/AQIRepository.h"
#include "data/AQILocalDataSource.h"
#include "data/AQIRemoteDataSource.h"
#include "data/WeatherRepository.h"
#include "home/HomeViewModel.h"
#include "preferences/SettingsPreferencesImpl.h"
#include "preferences/UserDefaults.h"
#include "storage/WeatherDatabase.h"

#include "TempGroupDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>

#include <QCoro/QCoroTask>

#include <memory>

inline const QDateTime kNow = QDateTime(QDate(2026, 6, 21), QTime(12, 0), Qt::UTC);

struct HomeHarness
{
    HomeHarness()
    {
        EXPECT_TRUE(standin.listen(0));
        standin.setNow(kNow);
        suite = std::make_shared<UserDefaults>(QDir(group.path()).filePath(QStringLiteral("suite.json")));
        preferences = std::make_unique<SettingsPreferencesImpl>(suite);
        makeRepositories(standin.baseUrl().toString());
        model = std::make_unique<HomeViewModel>(preferences.get(), weather.get(), aqi.get());
        model->setClock([] { return kNow.toMSecsSinceEpoch(); });
    }

    /** New repositories over @p host, on the same cache files (a warm start). */
    void makeRepositories(const QString &host)
    {
        weather = std::make_unique<WeatherRepositoryImpl>(
            std::make_unique<WeatherRemoteDataSource>(WeatherRemoteDataSource::forHost(&network, host)),
            std::make_unique<WeatherLocalDataSource>(WeatherDatabase::create()));
        const AQIRepositoryImpl::Clock clock = [this] { return QDateTime::currentMSecsSinceEpoch() + aqiClockOffsetMs; };
        aqi = std::make_unique<AQIRepositoryImpl>(
            std::make_unique<AQIRemoteDataSource>(AQIRemoteDataSource::forHost(&network, host)),
            std::make_unique<AQILocalDataSource>(QDir(group.path()).filePath(QStringLiteral("aqi.store")), clock), clock);
    }

    /** The stand-in's own forecast document for a place, to be edited by a test. */
    static QJsonObject document(double latitude = 45.46, double longitude = 9.19)
    {
        WeatherQuery query;
        query.latitude = latitude;
        query.longitude = longitude;
        return WeatherRoute::forecast(query, kNow);
    }

    void serve(const QJsonObject &document, int delayMs = 0)
    {
        StandinOverride answer{QStringLiteral("/v1/weather"), 200, QJsonDocument(document).toJson(QJsonDocument::Compact)};
        answer.delayMs = delayMs;
        standin.setOverride(answer);
    }

    void refresh(const Location &place) { QCoro::waitFor(model->refresh(place)); }

    std::vector<HomeSectionId> ids() const
    {
        std::vector<HomeSectionId> list;
        for (const auto &card : model->models())
            list.push_back(card->id());
        return list;
    }

    /** Moves the air-quality cache's clock, so that a stored answer ages. */
    qint64 aqiClockOffsetMs = 0;
    TempGroupDir group;
    StandinServer standin;
    QNetworkAccessManager network;
    std::shared_ptr<UserDefaults> suite;
    std::unique_ptr<SettingsPreferencesImpl> preferences;
    std::unique_ptr<WeatherRepositoryImpl> weather;
    std::unique_ptr<AQIRepositoryImpl> aqi;
    std::unique_ptr<HomeViewModel> model;
};

inline Location place(double latitude, std::optional<QString> title = QStringLiteral("Milan"), int id = 3)
{
    Location location;
    location.id = id;
    location.latitude = latitude;
    location.longitude = 9.19;
    location.title = std::move(title);
    return location;
}
