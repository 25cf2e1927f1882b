#pragma once

#include <QImage>
#include <QQuickImageProvider>
#include <QSize>
#include <QString>

/**
 * Bundled images decoded ahead of need on a thread of their own, at the size a view will ask for,
 * and handed to that view through the image provider "cirranel-prefetched" (an engine that shows
 * prefetched images must have one; AppResources::prefetchedImageUrl names it). The splash icon is
 * decoded this way while the window is built, so its first frame does not wait for the decoder.
 * A request of another size, or for an image not prefetched, is decoded on the spot exactly as an
 * Image element would decode the bundled file, so what is drawn is the same either way.
 */
class PrefetchedImages : public QQuickImageProvider
{
public:
    static constexpr char providerName[] = "cirranel-prefetched";

    /** Starts decoding the bundled image @p name (AppResources::imageUrl) at @p size. */
    static void prefetch(const QString &name, const QSize &size);
    /** Whether prefetch() was called for @p name. */
    static bool isPrefetched(const QString &name);
    /** How many requests were answered from a prefetched picture (tests). */
    static int hits();

    PrefetchedImages();

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

    /** What an Image element gets for the bundled file at @p path drawn at @p requestedSize. */
    static QImage decode(const QString &path, const QSize &requestedSize, QSize *originalSize = nullptr);
};
