// What the home page shows of the current place, without a position yet.
#include "AppFakes.h"

#include "home/HomeCurrentPlaceModel.h"

#include "TempGroupDir.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

TEST(HomeCurrentPlace, TheDevicePositionBeforeItsFirstFixAsksForAPositionOnce)
{
    TempGroupDir group;
    TestProvider places(LocationAuthorizationStatus::AuthorizedWhenInUse);
    HomeCurrentPlaceModel model;
    model.setLocationProvider(places.provider.get());
    EXPECT_EQ(model.title(), "---");
    EXPECT_TRUE(model.ready());
    EXPECT_TRUE(model.failed());
    EXPECT_EQ(places.source->requests, 1);
    model.refresh();
    EXPECT_EQ(places.source->requests, 1);

    // The fix arrives: the page shows the new place's name at once.
    QSignalSpy placeChanged(&model, &HomeCurrentPlaceModel::placeChanged);
    places.source->deliver(52.52, 13.405);
    ASSERT_TRUE(placeChanged.count() > 0 || placeChanged.wait(2000));
    EXPECT_EQ(model.title(), "Testville");
    EXPECT_EQ(model.subtitle(), "Testland");
}

TEST(HomeCurrentPlace, NoProviderShowsDashes)
{
    HomeCurrentPlaceModel model;
    model.refresh();
    EXPECT_EQ(model.title(), "---");
    EXPECT_TRUE(model.ready());
}
