#pragma once

#include "app/platform/AttributionClient.h"

#include <QList>

/** Interface-orientation masks, with the platform's numeric values. */
namespace OrientationMask {
inline constexpr int portrait = 2;
inline constexpr int landscapeRight = 8;
inline constexpr int landscapeLeft = 16;
inline constexpr int allButUpsideDown = 26;
inline constexpr int all = 30;
} // namespace OrientationMask

enum class DeviceIdiom { Phone, Tablet, Desktop };
enum class DeviceOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, FaceUp, FaceDown };
enum class InterfaceOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

/** One window scene that can re-read its supported orientations and be asked to rotate. */
class OrientationScene
{
public:
    virtual ~OrientationScene() = default;
    virtual InterfaceOrientation interfaceOrientation() const = 0;
    /** Asks every view controller of the scene's windows to re-read its supported orientations. */
    virtual void updateSupportedOrientations() = 0;
    /** Requests a geometry update to @p mask; a refusal is not reported. */
    virtual void requestGeometryUpdate(int mask) = 0;
};

/** What the delegate needs of the device: its idiom, its orientation and the connected scenes. */
class OrientationHost
{
public:
    virtual ~OrientationHost() = default;
    virtual DeviceIdiom idiom() const = 0;
    virtual DeviceOrientation deviceOrientation() const = 0;
    virtual QList<OrientationScene *> windowScenes() const = 0;
};

/**
 * The application delegate: becomes the attribution client's delegate at launch, answers the
 * supported interface orientations and owns the landscape flag that the radar screen sets while it
 * is shown. A desktop window is neither a phone nor a tablet, so the flag only changes the answer and
 * no window is rotated.
 */
class AppDelegate : public AttributionDelegate
{
public:
    /** Launch: makes this delegate the attribution client's delegate. Always true. */
    bool didFinishLaunching(AttributionClient &attribution);

    /** The mask the platform asks for: all on a tablet, else portrait, or portrait and landscape. */
    int supportedInterfaceOrientations() const;

    void onConversionDataSuccess(const QVariantMap &) override {}
    void onConversionDataFail(const QString &) override {}

    static bool landscapeAllowed();
    /** Stores the flag and, on a phone, makes every window scene re-read and apply its orientation. */
    static void setLandscapeAllowed(bool allowed);

    /** The device the delegate answers for; the default is a desktop without rotatable scenes. */
    static OrientationHost &host();
    /** Replaces the device (tests); null restores the default. Not owned. */
    static void setHost(OrientationHost *host);

    // The two decision tables, exposed for tests.
    static int supportedOrientations(DeviceIdiom idiom, bool landscapeAllowed);
    static int geometryMask(bool landscapeAllowed, DeviceOrientation device, InterfaceOrientation scene);
};
