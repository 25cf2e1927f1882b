/*
 * Turns one landscape flag into orientation masks and passes them to the device's scenes.
 * setLandscapeAllowed() stores the flag and, on a phone, has each scene re-read its mask and then
 * rotate; supportedInterfaceOrientations() answers from the same flag. Both reach the device
 * through host(), which setHost() can redirect. The flag and the host pointer are shared by all
 * instances.
 */
#include "app/AppDelegate.h"

namespace {

class DesktopOrientationHost : public OrientationHost
{
public:
    DeviceIdiom idiom() const override { return DeviceIdiom::Desktop; }
    DeviceOrientation deviceOrientation() const override { return DeviceOrientation::Unknown; }
    QList<OrientationScene *> windowScenes() const override { return {}; }
};

bool s_landscapeAllowed = false;
OrientationHost *s_host = nullptr;

} // namespace

bool AppDelegate::didFinishLaunching(AttributionClient &attribution)
{
    attribution.setDelegate(this);
    return true;
}

int AppDelegate::supportedInterfaceOrientations() const
{
    return supportedOrientations(host().idiom(), s_landscapeAllowed);
}

bool AppDelegate::landscapeAllowed()
{
    return s_landscapeAllowed;
}

void AppDelegate::setLandscapeAllowed(bool allowed)
{
    // Stored before the scenes are told, because their re-reading has to meet the new flag. For
    // the same reason each scene updates its supported set before it is asked for a geometry from
    // that set.
    s_landscapeAllowed = allowed;
    OrientationHost &device = host();
    if (device.idiom() != DeviceIdiom::Phone)
        return;
    for (OrientationScene *scene : device.windowScenes()) {
        scene->updateSupportedOrientations();
        scene->requestGeometryUpdate(geometryMask(allowed, device.deviceOrientation(), scene->interfaceOrientation()));
    }
}

OrientationHost &AppDelegate::host()
{
    static DesktopOrientationHost desktop;
    return s_host ? *s_host : desktop;
}

void AppDelegate::setHost(OrientationHost *host)
{
    s_host = host;
}

int AppDelegate::supportedOrientations(DeviceIdiom idiom, bool landscapeAllowed)
{
    if (idiom == DeviceIdiom::Tablet)
        return OrientationMask::all;
    // The masks are sums of single bits: 26 is 2 + 8 + 16, portrait plus both landscapes, while a
    // tablet's 30 has the upside-down bit as well.
    return landscapeAllowed ? OrientationMask::allButUpsideDown : OrientationMask::portrait;
}

int AppDelegate::geometryMask(bool landscapeAllowed, DeviceOrientation device, InterfaceOrientation scene)
{
    if (!landscapeAllowed)
        return OrientationMask::portrait;
    switch (device) {
    case DeviceOrientation::Portrait:
    case DeviceOrientation::PortraitUpsideDown:
        return OrientationMask::portrait;
    // The device's landscape left is the interface's landscape right, and vice versa.
    case DeviceOrientation::LandscapeLeft:
        return OrientationMask::landscapeRight;
    case DeviceOrientation::LandscapeRight:
        return OrientationMask::landscapeLeft;
    case DeviceOrientation::Unknown:
    case DeviceOrientation::FaceUp:
    case DeviceOrientation::FaceDown:
        break;
    }
    // The device gives no direction when it lies flat or is unknown, so the scene keeps the side
    // it has. No left-right swap is needed here: FaceUp with a scene in LandscapeLeft gives
    // landscapeLeft, 16.
    if (scene == InterfaceOrientation::LandscapeLeft)
        return OrientationMask::landscapeLeft;
    if (scene == InterfaceOrientation::LandscapeRight)
        return OrientationMask::landscapeRight;
    return OrientationMask::portrait;
}
