// Supported orientations and the geometry requests of the landscape flag.
#include "app/AppDelegate.h"

#include <gtest/gtest.h>

namespace {

// The public fields set what the scene reports, and the two recording overrides keep what was
// asked of it. Nothing is really rotated: orientation stays as the test set it, even after a
// geometry request.
class FakeScene : public OrientationScene
{
public:
    InterfaceOrientation orientation = InterfaceOrientation::Portrait;
    int updates = 0;
    QList<int> requested;
    InterfaceOrientation interfaceOrientation() const override { return orientation; }
    void updateSupportedOrientations() override { ++updates; }
    void requestGeometryUpdate(int mask) override { requested.append(mask); }
};

class FakeHost : public OrientationHost
{
public:
    DeviceIdiom deviceIdiom = DeviceIdiom::Phone;
    DeviceOrientation orientation = DeviceOrientation::Portrait;
    // The host doesn't own these scenes. They must stay alive for as long as the host is set and
    // the landscape flag may change.
    QList<OrientationScene *> scenes;
    DeviceIdiom idiom() const override { return deviceIdiom; }
    DeviceOrientation deviceOrientation() const override { return orientation; }
    QList<OrientationScene *> windowScenes() const override { return scenes; }
};

// The host and the landscape flag are static state of AppDelegate and would carry over into the
// next test. Declare the guard after the host and its scenes: it is then destroyed first, while
// they still exist.
struct HostGuard
{
    explicit HostGuard(OrientationHost *host) { AppDelegate::setHost(host); }
    ~HostGuard()
    {
        // The flag is lowered while the host is still set, so this call can still reach the host
        // and its scenes.
        AppDelegate::setLandscapeAllowed(false);
        AppDelegate::setHost(nullptr);
    }
};

} // namespace

TEST(AppDelegate, SupportedOrientations)
{
    struct Row
    {
        DeviceIdiom idiom;
        bool landscape;
        int mask;
    };
    // A tablet gets every orientation whatever the flag says. A desktop follows the same rule as a
    // phone: portrait alone, or all but upside down once landscape is allowed.
    const Row rows[] = {
        {DeviceIdiom::Tablet, false, OrientationMask::all},
        {DeviceIdiom::Tablet, true, OrientationMask::all},
        {DeviceIdiom::Phone, false, OrientationMask::portrait},
        {DeviceIdiom::Phone, true, OrientationMask::allButUpsideDown},
        {DeviceIdiom::Desktop, false, OrientationMask::portrait},
        {DeviceIdiom::Desktop, true, OrientationMask::allButUpsideDown},
    };
    for (const Row &row : rows) {
        // Packs both inputs into one number for the failure message: the last digit is the flag
        // and the digits before it are the idiom.
        SCOPED_TRACE(int(row.idiom) * 10 + row.landscape);
        EXPECT_EQ(AppDelegate::supportedOrientations(row.idiom, row.landscape), row.mask);
    }
    // 26 is 16 + 8 + 2, and 30 adds the 4 of portrait upside down, so the two masks differ in just
    // that bit.
    EXPECT_EQ(OrientationMask::allButUpsideDown, 26);
    EXPECT_EQ(OrientationMask::all, 30);
    // Portrait upside down (4) is never offered on a phone.
    EXPECT_EQ(AppDelegate::supportedOrientations(DeviceIdiom::Phone, true) & 4, 0);
}

TEST(AppDelegate, GeometryMaskOfTheLandscapeFlag)
{
    using D = DeviceOrientation;
    using I = InterfaceOrientation;
    struct Row
    {
        bool flag;
        D device;
        I scene;
        int mask;
    };
    // A lowered flag gives portrait even when device and scene are both turned. With the flag
    // raised, a device held upright or sideways decides, and its landscape sides are swapped:
    // device left asks for interface right. Face up, face down and unknown tell no direction, so
    // the scene's own orientation is kept, with portrait for anything that isn't landscape.
    const Row rows[] = {
        {false, D::LandscapeLeft, I::LandscapeRight, OrientationMask::portrait},
        {true, D::Portrait, I::LandscapeLeft, OrientationMask::portrait},
        {true, D::PortraitUpsideDown, I::Portrait, OrientationMask::portrait},
        {true, D::LandscapeLeft, I::Portrait, OrientationMask::landscapeRight},
        {true, D::LandscapeRight, I::Portrait, OrientationMask::landscapeLeft},
        {true, D::FaceUp, I::Portrait, OrientationMask::portrait},
        {true, D::FaceUp, I::LandscapeLeft, OrientationMask::landscapeLeft},
        {true, D::FaceDown, I::LandscapeRight, OrientationMask::landscapeRight},
        {true, D::Unknown, I::Unknown, OrientationMask::portrait},
        {true, D::Unknown, I::PortraitUpsideDown, OrientationMask::portrait},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(row.flag).arg(int(row.device)).arg(int(row.scene)).toStdString());
        EXPECT_EQ(AppDelegate::geometryMask(row.flag, row.device, row.scene), row.mask);
    }
}

TEST(AppDelegate, OnAPhoneTheFlagRotatesEveryScene)
{
    FakeHost host;
    FakeScene a, b;
    b.orientation = InterfaceOrientation::LandscapeLeft;
    host.scenes = {&a, &b};
    // A device lying flat leaves the choice to each scene. One call of the setter therefore asks
    // portrait of a and landscape left of b.
    host.orientation = DeviceOrientation::FaceUp;
    HostGuard guard(&host);
    AppDelegate delegate;

    AppDelegate::setLandscapeAllowed(true);
    EXPECT_TRUE(AppDelegate::landscapeAllowed());
    EXPECT_EQ(delegate.supportedInterfaceOrientations(), OrientationMask::allButUpsideDown);
    EXPECT_EQ(a.requested, QList<int>{OrientationMask::portrait});
    EXPECT_EQ(b.requested, QList<int>{OrientationMask::landscapeLeft});
    EXPECT_EQ(a.updates, 1);

    AppDelegate::setLandscapeAllowed(false);
    // Scene b still reports landscape left and the device still lies flat, so the portrait request
    // comes from the lowered flag alone.
    EXPECT_EQ(b.requested.last(), OrientationMask::portrait);
}

TEST(AppDelegate, OffAPhoneOnlyTheFlagChanges)
{
    // Host, scene and guard are made anew in each round, so the flag is back to false before the
    // second idiom is tried.
    for (DeviceIdiom idiom : {DeviceIdiom::Tablet, DeviceIdiom::Desktop}) {
        FakeHost host;
        host.deviceIdiom = idiom;
        FakeScene scene;
        host.scenes = {&scene};
        HostGuard guard(&host);
        AppDelegate::setLandscapeAllowed(true);
        EXPECT_TRUE(AppDelegate::landscapeAllowed());
        // The scene is listed in the host, so an empty record means it was passed over, not that
        // there was none to ask.
        EXPECT_TRUE(scene.requested.isEmpty());
        EXPECT_EQ(scene.updates, 0);
    }
}

TEST(AppDelegate, BecomesTheAttributionDelegateAtLaunch)
{
    EventLogAttributionClient attribution(QStringLiteral("/nonexistent/attribution.jsonl"));
    AppDelegate delegate;
    // No key is set and the client isn't started: launching has to succeed and register the
    // delegate without either.
    EXPECT_TRUE(delegate.didFinishLaunching(attribution));
    EXPECT_EQ(attribution.delegate(), &delegate);
}
