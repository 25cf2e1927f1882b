#pragma once

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

struct Colors;

/** The user's display settings as the watch app reads them. */
struct WatchSettings
{
    QString temperatureUnit = QStringLiteral("ca");
    QString speedUnit = QStringLiteral("km/h");
    QString provider = QStringLiteral("vc");
    QString hourFormat = QStringLiteral("HH:mm");
    bool showAlerts = true;
    QString weatherIcons = QStringLiteral("Icons/Light/weather");
    QString infoIcons = QStringLiteral("Icons/Light/info");
    bool tintIcons = true;

    friend bool operator==(const WatchSettings &, const WatchSettings &) = default;
};

/** One place for the watch; `id` 0 is the device position. Degrees. */
struct WatchPlace
{
    int id = 0;
    QString title;
    double latitude = 0;
    double longitude = 0;

    friend bool operator==(const WatchPlace &, const WatchPlace &) = default;
};

size_t qHash(const WatchPlace &place, size_t seed = 0) noexcept;

/** Six colours of one weather condition, each 0xRRGGBB (alpha dropped). */
struct WatchPalette
{
    quint32 accent = 0;
    quint32 background = 0;
    quint32 text = 0;
    quint32 secondary = 0;
    quint32 surface = 0;
    quint32 outline = 0;

    /** The watch's six colours of a theme colour set (`onPrimary` is not sent). */
    static WatchPalette fromColors(const Colors &colors);

    /**
     * 0xRRGGBB of @p color: each component in 0…1, at or below 0 gives 0, otherwise
     * min(component, 1) × 255 rounded half away from zero.
     */
    static quint32 rgbValue(const QColor &color);
    /** The same rule for one component. */
    static quint32 componentValue(double component);

    friend bool operator==(const WatchPalette &, const WatchPalette &) = default;
};

/**
 * The document sent to the watch app: settings, saved places, the device position and one palette
 * per weather condition. JSON keys are the field names; every key is required when decoding except
 * "gps", which is written only when present.
 */
struct WatchContext
{
    WatchSettings settings;
    QList<WatchPlace> places;
    std::optional<WatchPlace> gps;
    QHash<QString, WatchPalette> palettes;

    QJsonObject toJson() const;
    /** Compact JSON bytes. */
    QByteArray toJsonBytes() const;
    /** None when a required key is missing or has the wrong type. */
    static std::optional<WatchContext> fromJson(const QJsonObject &object);

    friend bool operator==(const WatchContext &, const WatchContext &) = default;
};
