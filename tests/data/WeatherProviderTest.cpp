// Forecast sources, the choice model and the home credit card, over a real preference file.
#include "data/WeatherProviderModel.h"

#include "preferences/SettingsPreferencesImpl.h"
#include "preferences/UserDefaults.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// Checks the fixed list of forecast sources and the two models built on it, one for choosing a
// source and one for the credit card on the home page. Both depend on the identifier stored under
// `weatherProvider`, and one that is not in the list stands for the default. The fixture gives
// each test its own preference file; the directory is declared first because its path is needed to
// build the preferences, and so it is also destroyed last.
class WeatherProviderTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    SettingsPreferencesImpl preferences{
        std::make_shared<UserDefaults>(dir.filePath(u"suite.json"_s))};
};

} // namespace

TEST(WeatherProviderList, HoldsTheFourSourcesInOrder)
{
    const QList<WeatherProvider> &all = WeatherProvider::allProviders();
    ASSERT_EQ(all.size(), 4);
    EXPECT_EQ(all[0], (WeatherProvider{u"vc"_s, u"Cirranel"_s, QString()}));
    EXPECT_EQ(all[1], (WeatherProvider{u"noaa"_s, u"NOAA"_s, u"Powered by NOAA"_s}));
    EXPECT_EQ(all[2], (WeatherProvider{u"dwd"_s, u"DWD"_s, u"Powered by DWD"_s}));
    EXPECT_EQ(all[3], (WeatherProvider{u"ecmwf"_s, u"ECMWF"_s, u"Powered by ECMWF"_s}));
    EXPECT_EQ(WeatherProvider::defaultProvider(), all[0]);
}

TEST(WeatherProviderList, LookupIsExactAndFallsBackToTheDefault)
{
    struct Row
    {
        QString id;
        QString expected;
    };
    // Case and blanks count: `NOAA` and ` noaa` are both unknown and end at `vc`, like an empty
    // identifier.
    const Row rows[] = {{u"dwd"_s, u"dwd"_s}, {u"ecmwf"_s, u"ecmwf"_s}, {u"NOAA"_s, u"vc"_s},
                        {u" noaa"_s, u"vc"_s}, {QString(), u"vc"_s}, {u"meteo"_s, u"vc"_s}};
    for (const Row &row : rows) {
        SCOPED_TRACE(qPrintable(row.id));
        EXPECT_EQ(WeatherProvider::provider(row.id).id, row.expected);
    }
}

TEST_F(WeatherProviderTest, ModelStartsFromTheStoredChoice)
{
    {
        WeatherProviderModel model(WeatherProvider::allProviders(), &preferences);
        EXPECT_EQ(model.currentProvider().id, u"vc"_s);
        EXPECT_EQ(model.freeWeatherProviders(), WeatherProvider::allProviders());
    }
    preferences.set(u"ecmwf"_s, u"weatherProvider"_s);
    // A new model for each stored value, as the test is about the choice a model starts with.
    EXPECT_EQ(WeatherProviderModel(WeatherProvider::allProviders(), &preferences).currentProvider().id,
              u"ecmwf"_s);
    preferences.set(qint64(3), u"weatherProvider"_s); // wrong type reads as the default
    EXPECT_EQ(WeatherProviderModel(WeatherProvider::allProviders(), &preferences).currentProvider().id,
              u"vc"_s);
}

TEST_F(WeatherProviderTest, ChoosingPublishesAndStores)
{
    WeatherProviderModel model(WeatherProvider::allProviders(), &preferences);
    QSignalSpy changed(&model, &WeatherProviderModel::currentProviderChanged);
    model.setCurrentProvider(WeatherProvider::provider(u"dwd"_s));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(model.currentProvider().id, u"dwd"_s);
    EXPECT_EQ(preferences.string(u"weatherProvider"_s, u"vc"_s), u"dwd"_s);
    // Choosing the source already shown sends no second signal.
    model.setCurrentProvider(WeatherProvider::provider(u"dwd"_s));
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(WeatherProviderTest, ChoosingTheShownDefaultReplacesAnUnknownStoredIdentifier)
{
    preferences.set(u"meteo"_s, u"weatherProvider"_s);
    WeatherProviderModel model(WeatherProvider::allProviders(), &preferences);
    ASSERT_EQ(model.currentProvider().id, u"vc"_s);
    QSignalSpy changed(&model, &WeatherProviderModel::currentProviderChanged);
    // The default is already shown, so no signal is sent, yet the choice must be stored: a setter
    // that returned early for an unchanged source would leave `meteo` in the preferences.
    model.setCurrentProvider(WeatherProvider::defaultProvider());
    EXPECT_EQ(changed.count(), 0);
    // The fallback `none` differs from the expected value, so `vc` has to come from the store.
    EXPECT_EQ(preferences.string(u"weatherProvider"_s, u"none"_s), u"vc"_s);
}

TEST_F(WeatherProviderTest, HomeCardCreditsAnyButTheDefaultSource)
{
    // Nothing is stored yet, so the default source applies and there is no card.
    EXPECT_FALSE(CurrentWeatherProviderModel::fromPreferences(preferences));
    preferences.set(u"dwd"_s, u"weatherProvider"_s);
    const auto card = CurrentWeatherProviderModel::fromPreferences(preferences);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->id(), HomeSectionId::weatherProvider);
    EXPECT_EQ(card->iconName(), u"WeatherProviders/dwd"_s);
    EXPECT_EQ(card->poweredText(), u"Powered by DWD"_s);
    // An unknown identifier counts as the default, so the card goes away again.
    preferences.set(u"unknown"_s, u"weatherProvider"_s);
    EXPECT_FALSE(CurrentWeatherProviderModel::fromPreferences(preferences));
}
