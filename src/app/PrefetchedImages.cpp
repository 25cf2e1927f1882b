/*
 * Decodes bundled images on background threads and hands the results to Qt Quick. prefetch() files
 * a future under the image's name in one process-wide store, and requestImage() looks it up, waits
 * for it if needed, or decodes on the spot. The static calls and the provider object share that
 * store, so prefetch() may run before any provider exists.
 */
#include "app/PrefetchedImages.h"

#include "app/AppResources.h"

#include <QHash>
#include <QImageReader>

#include <atomic>
#include <future>
#include <mutex>

namespace {

struct Decoded
{
    QImage image;
    QSize originalSize;
};

struct Store
{
    std::mutex mutex;
    // Keyed by name alone, so the first size asked for a name stays; later prefetches of it are
    // ignored. Entries are kept after use and can answer repeated requests.
    QHash<QString, std::pair<QSize, std::shared_future<Decoded>>> pending;
    std::atomic<int> hits{0};
};

Store &store()
{
    static Store s;
    return s;
}

QString bundledPath(const QString &name)
{
    const QUrl url = AppResources::imageUrl(name);
    // A "qrc:/a.png" URL becomes ":/a.png", the resource path form that QImageReader opens.
    return url.isEmpty() ? QString() : u':' + url.path();
}

} // namespace

PrefetchedImages::PrefetchedImages()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

void PrefetchedImages::prefetch(const QString &name, const QSize &size)
{
    const QString path = bundledPath(name);
    if (path.isEmpty())
        return;
    Store &s = store();
    std::lock_guard lock(s.mutex);
    if (s.pending.contains(name))
        return;
    s.pending.insert(name, {size, std::async(std::launch::async, [path, size] {
                                      Decoded d;
                                      d.image = decode(path, size, &d.originalSize);
                                      return d;
                                  }).share()});
}

bool PrefetchedImages::isPrefetched(const QString &name)
{
    Store &s = store();
    std::lock_guard lock(s.mutex);
    return s.pending.contains(name);
}

int PrefetchedImages::hits()
{
    return store().hits.load();
}

QImage PrefetchedImages::decode(const QString &path, const QSize &requestedSize, QSize *originalSize)
{
    // As Qt Quick reads a bundled file for an Image with `sourceSize` and the stretching fill mode.
    QImageReader reader(path);
    if (originalSize)
        *originalSize = reader.size();
    // Scales only when both sides are positive; a request of 215 by 0 gives the picture at its own
    // size.
    if (requestedSize.width() > 0 && requestedSize.height() > 0)
        reader.setScaledSize(requestedSize);
    return reader.read();
}

QImage PrefetchedImages::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    // The lock covers only the look-up and the copy of the future. Waiting for the decoder happens
    // after it is released, so other callers are not held up.
    std::shared_future<Decoded> ready;
    {
        Store &s = store();
        std::lock_guard lock(s.mutex);
        const auto it = s.pending.constFind(id);
        if (it != s.pending.cend() && it->first == requestedSize)
            ready = it->second;
    }
    if (ready.valid()) {
        const Decoded &d = ready.get();
        // A prefetch that failed to decode is not a hit; the request falls through to a fresh
        // decode below.
        if (!d.image.isNull()) {
            ++store().hits;
            if (size)
                *size = d.originalSize;
            return d.image;
        }
    }
    const QString path = bundledPath(id);
    return path.isEmpty() ? QImage() : decode(path, requestedSize, size);
}
