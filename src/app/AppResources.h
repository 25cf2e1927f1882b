#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

/**
 * Addresses of the application's bundled images and videos for the views. Videos are handed to the
 * media player as local files: a bundled clip is copied once into the cache directory (and again
 * only when the bundled one differs in size).
 */
class AppResources : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    /** The image @p name ("AppIcon_splash") of the images folder; empty when it is not bundled. */
    Q_INVOKABLE static QUrl imageUrl(const QString &name);

    /**
     * The same image through PrefetchedImages when the program decoded it ahead
     * (`image://cirranel-prefetched/<name>`, served by the PrefetchedImages the program gives its
     * engine), else imageUrl(); drawn the same either way.
     */
    Q_INVOKABLE static QUrl prefetchedImageUrl(const QString &name);

    /**
     * A local file address for the resource @p name with extension @p extension in @p folder
     * ("Raw", "onboarding_video", "mp4"); empty when the resource is missing or cannot be copied.
     */
    Q_INVOKABLE static QUrl fileUrl(const QString &folder, const QString &name, const QString &extension);

    /** The same for a resource path such as ":/Raw/onboarding_video.mp4", copied under @p cacheRoot. */
    static QUrl extractToFile(const QString &resourcePath, const QString &cacheRoot);
};
