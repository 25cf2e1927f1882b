// The location services over their real platform layers: the sample NMEA log, the offline city
// database and a real store; QML drives the completion and the choice of a suggestion.
#include "LocationFakes.h"
#include "TempGroupDir.h"

#include "location/CacheLocationImpl.h"
#include "location/LocationAutoCompletionModel.h"
#include "location/LocationProvider.h"
#include "platform/GeonamesGeocoder.h"
#include "platform/GeonamesPlaceSearch.h"
#include "platform/QtPositionSource.h"
#include "storage/LocationDatabase.h"

#include <gtest/gtest.h>

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

// Links the statically built QML module into the test, so that `import Cirranel.Core` below finds
// its types. It stands outside the unnamed namespace because the macro declares symbols defined
// elsewhere, which would become different ones inside it.
Q_IMPORT_QML_PLUGIN(Cirranel_CorePlugin)

namespace {

// Only the authorization is a fake, fixed at granted, so no test depends on a system prompt.
// Distance function and time limit keep the defaults of Services. As nothing here can be answered
// by hand, tests wait on signals with limits of ten seconds.
class RealServicesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LocationProvider::Services services;
        // QStringLiteral needs a string literal, so the build has to define this macro with its
        // quotes.
        services.locationManager = std::make_unique<QtPositionSource>(QStringLiteral(CIRRANEL_SAMPLE_NMEA));
        services.authorization = &authorization;
        services.geocoder = std::make_shared<GeonamesGeocoder>();
        services.search = std::make_shared<GeonamesPlaceSearch>();
        services.locationCache = std::make_unique<CacheLocationImpl>();
        provider = std::make_unique<LocationProvider>(std::move(services));
    }

    TempGroupDir group;
    FakeAuthorization authorization{LocationAuthorizationStatus::AuthorizedWhenInUse};
    // Declared last and therefore destroyed first, before the authorization it points to and the
    // directory of its store.
    std::unique_ptr<LocationProvider> provider;
};

TEST_F(RealServicesTest, SamplePositionBecomesBerlin)
{
    QSignalSpy changed(provider.get(), &LocationProvider::currentLocationChanged);
    provider->requestLocation();
    ASSERT_TRUE(changed.wait(10000));
    const auto current = provider->currentLocation();
    ASSERT_TRUE(current);
    // Id 0 shows that the fix went into the device row and did not become a stored place.
    EXPECT_EQ(current->id, 0);
    EXPECT_NEAR(current->latitude, 52.52, 0.001);
    EXPECT_EQ(current->title, QStringLiteral("Berlin"));
    EXPECT_EQ(current->subtitle, QStringLiteral("Berlin, Germany"));
    EXPECT_EQ(provider->locationCache()->database()->selectedLocation(), current);

    // A second fix at the same spot only confirms the place.
    QSignalSpy revised(provider.get(), &LocationProvider::locationRevisionChanged);
    const int revision = provider->locationRevision();
    provider->requestLocation();
    ASSERT_TRUE(revised.wait(10000));
    EXPECT_EQ(provider->locationRevision(), revision + 1);
    EXPECT_FALSE(provider->gpsRequestPending());
}

TEST_F(RealServicesTest, SuggestionThatNamesNoCityIsRefusedAndChangesNothing)
{
    LocationDatabase *store = provider->locationCache()->database();
    const auto before = provider->currentLocation();
    const int revision = provider->locationRevision();
    // Keeps the rows themselves and not just their number, so a changed selection or text would
    // show up too.
    const auto rows = store->allLocations();

    QSignalSpy done(provider.get(), &LocationProvider::searchCompletionDone);
    provider->chooseSearchCompletion({QStringLiteral("Atlantis"), QStringLiteral("Nowhere, Ocean"), -1});
    ASSERT_TRUE(done.wait(10000));
    EXPECT_FALSE(done.at(0).at(0).toBool());
    EXPECT_EQ(provider->currentLocation(), before);
    EXPECT_EQ(provider->locationRevision(), revision);
    EXPECT_EQ(store->allLocations(), rows);
}

TEST_F(RealServicesTest, ViewTypesASearchAndChoosesTheFirstSuggestion)
{
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    // The root item declares `provider` as required, so it has to be supplied before loadData()
    // creates the object.
    engine.setInitialProperties({{QStringLiteral("provider"), QVariant::fromValue(provider.get())}});
    engine.loadData(R"(
        import QtQuick
        import Cirranel.Core
        Item {
            required property LocationProvider provider
            property alias model: suggestions
            property int shown: list.count
            LocationAutoCompletionModel { id: suggestions; searchQuery: "Pari" }
            ListView {
                id: list
                width: 300; height: 400
                model: suggestions
                delegate: Text {
                    required property string title
                    required property string subtitle
                    text: title + " / " + subtitle
                }
            }
            function chooseFirst() { provider.chooseSearchCompletion(suggestions.completionAt(0)) }
        }
    )");
    // A QML error leaves no root object, so this stops the test before first() is called on an
    // empty list.
    ASSERT_EQ(engine.rootObjects().size(), 1);
    QObject *root = engine.rootObjects().first();
    // Runs the event loop until the list view counts at least one row, which shows that the
    // suggestions reached the view and not just the model.
    ASSERT_TRUE(QTest::qWaitFor([&] { return root->property("shown").toInt() > 0; }, 10000));
    // The alias yields a plain QObject; the cast gives null if it is not the expected model type.
    auto *model = qobject_cast<LocationAutoCompletionModel *>(root->property("model").value<QObject *>());
    ASSERT_TRUE(model);
    EXPECT_EQ(model->completionAt(0).title, QStringLiteral("Paris"));

    // Created before the QML function runs, so the outcome cannot be missed.
    QSignalSpy done(provider.get(), &LocationProvider::searchCompletionDone);
    QMetaObject::invokeMethod(root, "chooseFirst");
    ASSERT_TRUE(done.wait(10000));
    EXPECT_TRUE(done.at(0).at(0).toBool());
    const auto current = provider->currentLocation();
    ASSERT_TRUE(current);
    // In contrast to a fix, a chosen suggestion becomes a stored row with a positive id, and the
    // store must have that same row selected.
    EXPECT_GT(current->id, 0);
    EXPECT_EQ(current->title, QStringLiteral("Paris"));
    EXPECT_NEAR(current->latitude, 48.85, 0.01);
    EXPECT_EQ(provider->locationCache()->database()->selectedLocation(), current);
}

} // namespace
