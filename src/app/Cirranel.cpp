#include "app/Cirranel.h"

#include "analytics/Analytics2.h"
#include "data/WeatherLocalDataSource.h"
#include "data/WeatherRepository.h"
#include "companions/WatchSync.h"
#include "location/CacheLocationImpl.h"
#include "location/LocationProvider.h"
#include "storage/LocationDatabase.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/SettingsPreferencesImpl.h"
#include "theme/Theme.h"
#include "RadarViewController.h"

#include "CirranelConfig.h"

#include "platform/WorkerTask.h"

#include <QDebug>
#include <QFutureWatcher>
#include <QThreadPool>

namespace CirranelShell {

Cirranel::Platform Cirranel::defaultPlatform()
{
    Platform platform;
    platform.audioSession = std::make_unique<NoOpAudioSession>();
    platform.analytics = std::make_unique<EventLogAnalyticsClient>();
    platform.attribution = std::make_unique<EventLogAttributionClient>();
    platform.makeLocationProvider = [] {
        auto services = LocationProvider::systemServices();
        services.storeArrivesLater = true;
        return std::make_unique<LocationProvider>(std::move(services));
    };
    // Only the app repairs: a damaged saved-places file is renamed aside and a fresh store made,
    // so the user's next choice is kept. A locked file is waited for, then no store.
    platform.openPlacesStore = [] { return LocationDatabase::create(LocationDatabase::Repair::RenameAside); };
    // The repository (and its network access) is made here, on the GUI thread; only the opening
    // of its cache runs on the worker.
    WeatherLocalDataSource *forecastCache = &WeatherRepositoryImpl::shared()->local();
    platform.openForecastCache = [forecastCache] { forecastCache->database(); };
    platform.makeTheme = &Cirranel::makeTheme;
    platform.syncWatchPalettes = [](Theme &theme) { WatchSync::shared().updatePalettes(theme); };
    platform.attributionDevKey = QString::fromUtf8(::Cirranel::Config::attributionDevKey);
    platform.storeId = QString::fromUtf8(::Cirranel::Config::storeId);
    return platform;
}

Cirranel::Cirranel(Platform platform, QObject *parent)
    : QObject(parent)
    , m_platform(std::move(platform))
{
    // 1. The delegate exists with the object (m_appDelegate); its launch call comes later.
    // 2-3. The scene phase is observed and the theme made once the window exists (theme()).
    // 4. One location provider for the whole run. Its store is opened and checked off the GUI
    // thread, so a file locked by the extension never holds up the first frame; the splash
    // stays until the provider has it (AppContentModel::storesReady).
    if (m_platform.makeLocationProvider)
        m_locationProvider = m_platform.makeLocationProvider();
    if (m_locationProvider && m_platform.openPlacesStore)
        openPlacesStore();
    if (m_platform.openForecastCache)
        QThreadPool::globalInstance()->start(m_platform.openForecastCache);

    // 5. Playback with mixing; a refusal is one console line and start-up goes on.
    if (m_platform.audioSession) {
        QString error;
        if (!m_platform.audioSession->setCategory(AudioSession::Category::Playback, AudioSession::Mode::Default,
                                                  AudioSession::Option::MixWithOthers, &error))
            qWarning().noquote() << error;
    }

    // 6. Analytics with its default configuration; the usage events go to it.
    if (m_platform.analytics) {
        m_platform.analytics->configure();
        Analytics2::install(m_platform.analytics.get());
    }

    // 7. Attribution: key, then store identifier, then the wait for the tracking answer.
    if (m_platform.attribution) {
        m_platform.attribution->setDevKey(m_platform.attributionDevKey);
        m_platform.attribution->setAppId(m_platform.storeId);
        m_platform.attribution->waitForTrackingAuthorization(trackingAuthorizationWaitSeconds);
    }
}

Cirranel::~Cirranel()
{
    if (Analytics2::client() == m_platform.analytics.get())
        Analytics2::install(nullptr);
    if (m_platform.attribution)
        m_platform.attribution->setDelegate(nullptr);
}

void Cirranel::openPlacesStore()
{
    // The future holds the store until the GUI thread takes it; if this object goes first, the
    // watcher goes with it and the store is closed with the future.
    using Opened = std::shared_ptr<std::unique_ptr<LocationDatabase>>;
    auto *watcher = new QFutureWatcher<Opened>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        Opened opened = watcher->result();
        watcher->deleteLater();
        if (m_locationProvider)
            m_locationProvider->attachLocationCache(std::make_unique<CacheLocationImpl>(std::move(*opened)));
    });
    watcher->setFuture(runOnWorker(QThreadPool::globalInstance(), [open = m_platform.openPlacesStore] {
        return std::make_shared<std::unique_ptr<LocationDatabase>>(open());
    }));
}

void Cirranel::finishLaunching()
{
    // The radar screen allows landscape while it is open.
    RadarViewController::setLandscapeHandler(&AppDelegate::setLandscapeAllowed);
    if (m_platform.attribution)
        m_appDelegate.didFinishLaunching(*m_platform.attribution);
}

Theme *Cirranel::theme()
{
    if (!m_theme && m_platform.makeTheme) {
        m_theme = m_platform.makeTheme();
        if (m_theme)
            connect(m_theme.get(), &Theme::colorsChanged, this, &Cirranel::syncWatchPalettes);
    }
    return m_theme.get();
}

void Cirranel::observeScenePhase(ScenePhaseSource *source)
{
    if (m_scenePhase)
        disconnect(m_scenePhase, nullptr, this, nullptr);
    m_scenePhase = source;
    if (source)
        connect(source, &ScenePhaseSource::phaseChanged, this, &Cirranel::onScenePhaseChange);
}

void Cirranel::onScenePhaseChange(ScenePhase phase)
{
    if (phase == ScenePhase::Active && m_platform.attribution)
        m_platform.attribution->start();
    if (phase == ScenePhase::Active || phase == ScenePhase::Background)
        syncWatchPalettes();
}

void Cirranel::syncWatchPalettes()
{
    if (Theme *t = theme(); t && m_platform.syncWatchPalettes)
        m_platform.syncWatchPalettes(*t);
}

std::unique_ptr<Theme> Cirranel::makeTheme()
{
    SettingsPreferencesImpl *store = SettingsPreferencesImpl::shared();
    // The read takes no lock; with no suite every read gives the default folder.
    const QString folder = store->string(PreferenceKeys::themeSelected);
    return std::make_unique<Theme>(folder, store);
}

} // namespace CirranelShell
