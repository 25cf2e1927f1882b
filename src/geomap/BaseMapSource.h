#pragma once

#include "TileOverlay.h"

#include <QNetworkReply>

#include <QMultiHash>
#include <QMutex>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

/**
 * Where base-map tiles come from: an XYZ address template with "{style}", "{z}", "{x}" and "{y}"
 * (the stand-in's "/basemap/{style}/{z}/{x}/{y}.png" by default). Only https, or http to a
 * loopback host, is accepted; only digits and the three style words are put into it.
 */
class BaseMapSource
{
public:
    /** The checked source for a template, or nullopt (with a reason) for an unusable one. */
    static std::optional<BaseMapSource> fromTemplate(const QString &urlTemplate, QString *error = nullptr);
    /** The source of `$CIRRANEL_BASEMAP_URL`, else the build setting of that name. */
    static std::optional<BaseMapSource> configured(QString *error = nullptr);

    /** True for "light", "dark" and "satellite". */
    static bool isStyle(const QString &style);

    /** Address of one tile; an empty URL for a bad style or a path outside the world or range. */
    QUrl tileUrl(const QString &style, const TilePath &path) const;

    const QString &urlTemplate() const { return m_template; }
    int minimumZ() const { return 0; }
    int maximumZ() const { return 12; }

private:
    explicit BaseMapSource(QString urlTemplate) : m_template(std::move(urlTemplate)) {}
    QString m_template;
};

/**
 * The base layer as a tile overlay of one style: tiles from the source through the tile thread's
 * network manager, from the disk cache first, with a 20 s time-out and a byte limit.
 */
class BaseMapTileOverlay : public TileOverlay
{
public:
    BaseMapTileOverlay(BaseMapSource source, QString style);

    void loadTile(const TilePath &path, TileResult result) override;
    /** Aborts the tile's transfer; it answers `TileError::Code::Cancelled`. */
    void cancelTile(const TilePath &path) override;
    std::optional<QUrl> urlForTilePath(const TilePath &path) const override;
    int minimumZ() const override { return m_source.minimumZ(); }
    int maximumZ() const override { return m_source.maximumZ(); }

    const QString &style() const { return m_style; }

    static constexpr qint64 kMaxTileBytes = 4 * 1024 * 1024;
    static constexpr int kTimeoutMs = 20'000;

private:
    BaseMapSource m_source;
    QString m_style;
    // Transfers under way, shared with their replies (which may outlive the overlay).
    struct Transfers
    {
        QMutex mutex;
        QMultiHash<TilePath, QPointer<QNetworkReply>> replies;
    };
    std::shared_ptr<Transfers> m_transfers = std::make_shared<Transfers>();
};
