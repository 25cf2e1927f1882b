// What the home page shows of the current place, without a position yet.
#include "AppFakes.h"

#include "home/HomeCurrentPlaceModel.h"

#include "StandinServer.h"
#include "data/WeatherRepository.h"
#include "preferences/SettingsPreferencesImpl.h"
#include "storage/WeatherDatabase.h"

#include "TempGroupDir.h"

#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QSignalSpy>

#include <QCoro/QCoroTask>

TEST(HomeCurrentPlace, TheDevicePositionBeforeItsFirstFixAsksForAPositionOnce)
{
    // Comes before the provider, whose saved-places store is created in this directory.
    TempGroupDir group;
    TestProvider places(LocationAuthorizationStatus::AuthorizedWhenInUse);
    HomeCurrentPlaceModel model;
    // Handing over the provider is enough to ask for the first position; no refresh call is
    // needed.
    model.setLocationProvider(places.provider.get());
    EXPECT_EQ(model.title(), "---");
    EXPECT_TRUE(model.ready());
    // Ready and failed are true together: having no position yet is a finished state with nothing
    // to show, not a loading one.
    EXPECT_TRUE(model.failed());
    EXPECT_EQ(places.source->requests, 1);
    model.refresh();
    // The first request is still unanswered, so a refresh must not add a second.
    EXPECT_EQ(places.source->requests, 1);

    // The fix arrives: the page shows the new place's name at once.
    QSignalSpy placeChanged(&model, &HomeCurrentPlaceModel::placeChanged);
    places.source->deliver(52.52, 13.405);
    // The signal may already have come during deliver(). The count is checked first, because wait
    // sees new emissions only and would otherwise time out.
    ASSERT_TRUE(placeChanged.count() > 0 || placeChanged.wait(2000));
    // Both names come from TestPlaces, which gives them to any coordinates.
    EXPECT_EQ(model.title(), "Testville");
    EXPECT_EQ(model.subtitle(), "Testland");
}

TEST(HomeCurrentPlace, NoProviderShowsDashes)
{
    HomeCurrentPlaceModel model;
    // Without a provider there is nobody to ask, yet the call must end in the ready state and not
    // leave the page loading.
    model.refresh();
    EXPECT_EQ(model.title(), "---");
    EXPECT_TRUE(model.ready());
}

// The reading the home page shows comes from the weather service: its temperature and the condition
// it names, or nothing when the service fails.
TEST(HomeCurrentPlace, TheReadingCarriesTheServicesTemperatureAndCondition)
{
    // Must exist before WeatherDatabase::create() below, so that the forecast cache lands in the
    // test's own directory.
    TempGroupDir group;
    StandinServer standin;
    ASSERT_TRUE(standin.listen(0));
    QNetworkAccessManager network;
    WeatherRepositoryImpl repository(
        std::make_unique<WeatherRemoteDataSource>(WeatherRemoteDataSource::forHost(&network, standin.baseUrl().toString())),
        std::make_unique<WeatherLocalDataSource>(WeatherDatabase::create()));

    struct Row
    {
        const char *name;
        int status;
        QByteArray body;
        // Empty where no reading is expected at all; the condition of such a row is then never
        // compared.
        std::optional<QString> text;
        WeatherCondition condition;
    };
    // Temperatures are rounded to whole degrees: 11.6 becomes 12, and -0.4 becomes 0 without a
    // minus sign. The 500 row carries a usable body on purpose, so that the status alone must rule
    // it out.
    const Row rows[] = {
        {"rain", 200, R"({"Currently":{"Temperature":11.6,"Icon":"rain"}})", QStringLiteral("12°"), WeatherCondition::rain},
        {"below zero", 200, R"({"Currently":{"Temperature":-0.4,"Icon":"snow"}})", QStringLiteral("0°"),
         WeatherCondition::snow},
        {"server error", 500, R"({"Currently":{"Temperature":20,"Icon":"rain"}})", std::nullopt, WeatherCondition::error},
        {"no current conditions", 200, R"({"Daily":[]})", std::nullopt, WeatherCondition::error},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        standin.setOverride({QStringLiteral("/v1/weather"), row.status, row.body});
        // Every row asks for the same coordinates through one repository, so a forecast kept from
        // an earlier row must not turn up as the reading of a failing one.
        const std::optional<CurrentReading> reading = QCoro::waitFor(
            currentReading(52.52, 13.405, QStringLiteral("vc"), SettingsPreferencesImpl::shared(), &repository));
        // An ASSERT, because the text is dereferenced below; once both sides agree, a reading
        // implies that the row has a text.
        ASSERT_EQ(reading.has_value(), row.text.has_value());
        if (reading) {
            EXPECT_EQ(reading->temperatureText, *row.text);
            EXPECT_EQ(reading->condition, row.condition);
        }
    }
}
