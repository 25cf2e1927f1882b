/*
 * Collects preferences, stored places and palettes into one context and hands it to the session.
 * Within the class, a successful activation and a palette update both lead to `sync`. When the
 * session isn't activated, `sync` only starts it; the completion signal then brings control back
 * to `sync`, which builds the context from the data of that moment. The palettes are the only part
 * of the context kept between calls.
 */
#include "companions/WatchSync.h"

#include "companions/WatchSession.h"

#include "preferences/PreferenceKeys.h"
#include "preferences/SettingsPreferencesImpl.h"
#include "storage/LocationDatabase.h"
#include "theme/Theme.h"
#include "theme/ThemeTypes.h"
#include "theme/WeatherIconPath.h"

#include <QTimer>

WatchSync &WatchSync::shared()
{
    static WatchSync *instance = [] {
        auto *session = new LocalWatchSession(); // lives, like the synchroniser, for the whole run
        return new WatchSync(session);
    }();
    return *instance;
}

WatchSync::WatchSync(WatchSession *session, SettingsPreferences *preferences, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_preferences(preferences)
{
    // Without a session the object still builds palettes and contexts; `sync` just returns.
    if (!session)
        return;
    connect(session, &WatchSession::activationDidComplete, this,
            [this](WatchSession::ActivationState state, const QString &error) {
                // The zero timer lets the session finish emitting before `sync` calls back into
                // it.
                if (state == WatchSession::ActivationState::Activated && error.isEmpty())
                    QTimer::singleShot(0, this, &WatchSync::sync);
            });
    // Reactivating leads to a new completion signal, and through it to a sync.
    connect(session, &WatchSession::sessionDidDeactivate, this, [this] {
        if (m_session)
            m_session->activate();
    });
}

void WatchSync::updatePalettes(Theme &theme)
{
    // Capturing by reference works because the other overload calls the function before it returns
    // and doesn't keep it.
    updatePalettes([&theme](WeatherCondition condition) { return theme.updateColors(condition); });
}

void WatchSync::updatePalettes(const ColorsForCondition &colorsFor)
{
    QHash<QString, WatchPalette> palettes;
    for (WeatherCondition condition : WeatherConditions::allCases) {
        if (condition == WeatherCondition::error)
            continue;
        palettes.insert(WeatherConditions::rawValue(condition), WatchPalette::fromColors(colorsFor(condition)));
    }
    // The set is replaced as a whole, so nothing from the previous one lingers.
    m_palettes = std::move(palettes);
    sync();
}

void WatchSync::sync()
{
    if (!m_session || !m_session->isSupported())
        return;
    if (m_session->activationState() != WatchSession::ActivationState::Activated) {
        m_session->activate();
        return;
    }
    if (!m_session->isPaired() || !m_session->isWatchAppInstalled())
        return;
    // Only the latest context matters; a failed update is retried by the next trigger.
    QString error;
    m_session->updateApplicationContext(makeContext().toJsonBytes(), &error);
}

WatchContext WatchSync::makeContext() const
{
    using namespace PreferenceKeys;
    const SettingsPreferences &prefs = m_preferences ? *m_preferences : *SettingsPreferencesImpl::shared();

    WatchContext context;
    WatchSettings &s = context.settings;
    s.temperatureUnit = prefs.string(temperatureUnit);
    s.speedUnit = prefs.string(speedUnit);
    s.provider = prefs.string(weatherProvider);
    s.hourFormat = prefs.string(hourFormat);
    s.showAlerts = prefs.boolean(showWeatherAlerts);
    const WeatherIconPalette iconPalette = WeatherIconPalette::fromStored(prefs.string(themeWeatherIcon));
    s.weatherIcons = iconPalette.weatherFolder();
    s.infoIcons = iconPalette.infoFolder();
    s.tintIcons = iconPalette.isTemplate();

    // Without a database the places stay empty and the rest of the context is still built.
    if (auto database = LocationDatabase::create()) {
        for (const Location &location : database->allLocations()) {
            // A row at exactly 0, 0 is a device position that never had a fix.
            if (location.latitude == 0.0 && location.longitude == 0.0)
                continue;
            const WatchPlace place{location.id, location.titleText(), location.latitude, location.longitude};
            // The first device row with a fix becomes `gps`; later ones are dropped, as the
            // context holds just one.
            if (place.id != Location::devicePositionId)
                context.places.append(place);
            else if (!context.gps)
                context.gps = place;
        }
    }
    // Empty until `updatePalettes` has run.
    context.palettes = m_palettes;
    return context;
}
