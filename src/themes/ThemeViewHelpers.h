#pragma once

#include "theme/ThemeTypes.h"
#include "theme/WeatherIconPath.h"

#include <QList>
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

/** Lookups the appearance views make that QML cannot: files of a set, of a theme, of the cache. */
class ThemeViewHelpers : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ThemeViews)
    QML_SINGLETON

public:
    using QObject::QObject;

    /** @p palette's own pictures of the eight card conditions (ThemeSelectorModel::iconSetPreview). */
    Q_INVOKABLE QList<QUrl> iconSetPreview(const WeatherIconPalette &palette) const;
    /** "Classic" or "Card". */
    Q_INVOKABLE QString styleLabel(ThemeChoices::ThemeStyle style) const;
    /**
     * The theme folder's own still for @p animationFileName ("light/clear-day" gives
     * "<folder>/illustrations/clear-day.jpg"), or empty when the folder has none. No other
     * theme's still stands in for it.
     */
    Q_INVOKABLE QUrl ownStillUrl(const QString &folder, const QString &animationFileName) const;
    /**
     * @p url when it names a complete cached clip (a local file of more than 1024 bytes that
     * starts with an MP4 "ftyp" box), else empty: a clip nobody downloaded, or one still being
     * written, is never handed to a player.
     */
    Q_INVOKABLE QUrl playableClip(const QUrl &url) const;
};
