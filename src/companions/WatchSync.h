#pragma once

#include "companions/WatchContext.h"
#include "companions/WatchSession.h"

#include "values/WeatherCondition.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>

class SettingsPreferences;
class Theme;
struct Colors;

/**
 * Keeps the watch app up to date: rebuilds one colour palette per weather condition from the
 * theme and sends the watch context (settings, saved places, device position, palettes) as the
 * session's application context when a watch with the app is paired. Runs on the main thread.
 */
class WatchSync : public QObject
{
    Q_OBJECT
public:
    using ColorsForCondition = std::function<Colors(WeatherCondition)>;

    /** The one synchroniser, made on first use over the desktop's watch session; never released. */
    static WatchSync &shared();

    /**
     * A synchroniser over @p session (not owned; must outlive it) reading @p preferences
     * (null: the shared store).
     */
    explicit WatchSync(WatchSession *session, SettingsPreferences *preferences = nullptr, QObject *parent = nullptr);

    /** Rebuilds the palettes from the theme's dark colours of every condition but `error`, then syncs. */
    void updatePalettes(Theme &theme);
    /** The same with the colours given per condition. */
    void updatePalettes(const ColorsForCondition &colorsFor);

    /** Sends the context when the session is ready, else starts the session. */
    void sync();

    /** The context as it would be sent now. */
    WatchContext makeContext() const;

    const QHash<QString, WatchPalette> &palettes() const { return m_palettes; }
    WatchSession *session() const { return m_session; }

private:
    QPointer<WatchSession> m_session;
    SettingsPreferences *m_preferences;
    QHash<QString, WatchPalette> m_palettes;
};
