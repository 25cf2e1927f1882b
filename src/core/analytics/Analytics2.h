#pragma once

#include "analytics/AnalyticsClient.h"

#include <QString>

#include <concepts>

/**
 * The program's usage-event logger: each call reports one choice to the analytics client installed
 * at start-up. Repeats are never filtered; without an installed client nothing is logged.
 */
class Analytics2
{
public:
    Analytics2() = delete;

    /** Installs the client the events go to (not owned; null uninstalls). */
    static void install(AnalyticsClient *client);
    static AnalyticsClient *client();

    /** "theme_selected" with "theme_name": the catalogue entry's display name. */
    template<typename Preview>
        requires requires(const Preview &p) { QString(p.name); }
    static void logThemeSelected(const Preview &preview)
    {
        log(QStringLiteral("theme_selected"), {{QStringLiteral("theme_name"), QString(preview.name)}});
    }

    /** "weather_provider_selected" with "provider_id" and "provider_name". */
    template<typename Provider>
        requires requires(const Provider &p) { QString(p.id); QString(p.name); }
    static void logWeatherProviderSelected(const Provider &provider)
    {
        log(QStringLiteral("weather_provider_selected"),
            {{QStringLiteral("provider_id"), QString(provider.id)}, {QStringLiteral("provider_name"), QString(provider.name)}});
    }

    /** "app_icon_selected" with "icon_name": the icon's display name, not its resource name. */
    template<typename Icon>
        requires requires(const Icon &i) { QString(i.displayName); }
    static void logAppIconSelected(const Icon &icon)
    {
        log(QStringLiteral("app_icon_selected"), {{QStringLiteral("icon_name"), QString(icon.displayName)}});
    }

private:
    static void log(const QString &name, const AnalyticsClient::Parameters &parameters);
};
