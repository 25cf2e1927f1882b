#pragma once

#include "app/AppDelegate.h"
#include "analytics/AnalyticsClient.h"
#include "app/platform/AttributionClient.h"
#include "app/platform/AudioSession.h"
#include "app/platform/ScenePhase.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

#include "location/LocationProvider.h"
#include "storage/LocationDatabase.h"
#include "theme/Theme.h"

// The class shares its name with the build settings' namespace (Cirranel::Config), so it lives in
// a namespace of its own.
namespace CirranelShell {

/**
 * The application object: made once in main(), it creates the objects that live for the whole run
 * (the delegate, the theme, the location provider), sets up the audio session and the analytics and
 * attribution clients, and keeps the watch palettes in step with the scene phase and the theme's
 * colours. QML reads the theme and the location provider from it and passes them down to every
 * screen.
 */
class Cirranel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The program makes the one application object")
    Q_PROPERTY(Theme *theme READ theme CONSTANT FINAL)
    Q_PROPERTY(LocationProvider *locationProvider READ locationProvider CONSTANT FINAL)

public:
    /** The platform parts start-up uses; defaultPlatform() gives the real ones. */
    struct Platform
    {
        std::unique_ptr<AudioSession> audioSession;
        std::unique_ptr<AnalyticsClient> analytics;
        std::unique_ptr<AttributionClient> attribution;
        std::function<std::unique_ptr<LocationProvider>()> makeLocationProvider;
        /**
         * Opens the saved-places store; run on a worker thread at start-up (it may wait out
         * another program's lock), its result goes to the location provider on the GUI thread.
         * When set, `makeLocationProvider` makes a provider whose store arrives later.
         */
        std::function<std::unique_ptr<LocationDatabase>()> openPlacesStore;
        /**
         * Opens the forecast cache ahead of the home screen's first lookup; run on a worker at
         * start-up, while the window is built, so that the first refresh finds the cache open.
         */
        std::function<void()> openForecastCache;
        /** The theme's initial value; run once, on the first need. */
        std::function<std::unique_ptr<Theme>()> makeTheme;
        /** Rebuilds the watch palettes from the theme and sends the watch context. */
        std::function<void(Theme &)> syncWatchPalettes;
        /** Build settings; an empty key keeps the attribution client off. */
        QString attributionDevKey;
        QString storeId;
    };

    /** Seconds the attribution client waits for the tracking-authorisation answer. */
    static constexpr double trackingAuthorizationWaitSeconds = 180.0;

    static Platform defaultPlatform();

    /** Runs the start-up steps, in order; see Cirranel.cpp. */
    explicit Cirranel(Platform platform, QObject *parent = nullptr);
    ~Cirranel() override;

    /** The platform's launch call to the delegate; main() makes it once the object exists. */
    void finishLaunching();

    /** The theme, made from the stored "themeSelected" on first use and kept for the run. */
    Theme *theme();
    LocationProvider *locationProvider() const { return m_locationProvider.get(); }
    AppDelegate &appDelegate() { return m_appDelegate; }
    AnalyticsClient *analytics() const { return m_platform.analytics.get(); }
    AttributionClient *attribution() const { return m_platform.attribution.get(); }

    /** Follows @p source's phase changes from now on (not owned). */
    void observeScenePhase(ScenePhaseSource *source);
    /** Active: start attribution, then sync the watch; background: sync the watch; inactive: nothing. */
    void onScenePhaseChange(ScenePhase phase);
    /** Rebuilds and sends the watch palettes from the theme. */
    void syncWatchPalettes();

    /** The default theme maker: the folder stored under "themeSelected" (default "Themes/Light"). */
    static std::unique_ptr<Theme> makeTheme();

private:
    void openPlacesStore();

    Platform m_platform;
    AppDelegate m_appDelegate;
    std::unique_ptr<LocationProvider> m_locationProvider;
    std::unique_ptr<Theme> m_theme;
    QPointer<ScenePhaseSource> m_scenePhase;
};

} // namespace CirranelShell

using CirranelApplication = CirranelShell::Cirranel;
