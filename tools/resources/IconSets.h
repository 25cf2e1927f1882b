#pragma once

#include <QDir>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

/**
 * Renders the weather-icon sets from the SVG sources of the npm packages named in iconsets.json.
 * Every glyph is cropped to its drawn extent and fitted into the same share of the canvas, so sets
 * drawn on different grids (24, 30, 64, 256 units) come out the same visual size. Template sets are
 * written as alpha-only images (black with coverage), colour sets keep their own colours.
 */
class IconSets
{
public:
    IconSets(const QDir &nodeModules, const QJsonObject &config);

    /** Writes every set under outRoot/<Folder>/{weather,info}; returns false on the first missing glyph. */
    bool renderAll(const QDir &outRoot, int weatherSize, int infoSize);

    /** Draws every set on light and dark tiles, tinted as the application would, for a visual check. */
    QImage contactSheet(const QDir &iconRoot) const;

    QString lastError() const { return m_error; }

private:
    struct Raw {
        QImage image;   // large canvas, premultiplied ARGB
        QRectF extent;  // drawn pixels inside image
    };

    QByteArray svgFor(const QString &source, const QString &name);
    Raw rasterise(const QString &reference, bool forTemplate, const QJsonArray &tint);
    Raw rasteriseGlyph(const QString &source, const QString &name);
    QImage fit(const Raw &raw, int size, double fill) const;
    bool writeLicence(const QDir &setDir, const QStringList &sourcesUsed) const;

    QDir m_nodeModules;
    QJsonObject m_config;
    QHash<QString, QJsonObject> m_iconify;
    QString m_error;
};
