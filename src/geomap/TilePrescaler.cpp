/*
 * Scales map tiles and composes whole still pictures on one background thread, while callers queue
 * work and collect results. want() and wantStills() replace the wanted keys, drop what is no
 * longer among them and queue what is new. The worker takes one entry at a time, works with the
 * lock released, and keeps the result only if its key is still wanted. Results then stay until
 * they are taken or their key is dropped. Both sides meet in one Shared state under its mutex,
 * whose single condition wakes the worker as well as those waiting for it.
 */
#include "TilePrescaler.h"

#include <QMutex>
#include <QPainter>
#include <QWaitCondition>

#include <algorithm>
#include <cstring>
#include <thread>

#if defined(Q_OS_LINUX)
#include <pthread.h>
#endif

QImage prescaleTile(const QImage &tile, const QRectF &source, const QSize &pixels, bool opaqueAllowed, bool inBands)
{
    // The pixels start out undefined; the Source mode below replaces them instead of blending with
    // them.
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    // Every pixel is written: the draw's own pixel, as drawn over transparency.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF target(QPointF(0, 0), QSizeF(pixels));
    if (!inBands) {
        painter.drawImage(target, tile, source);
    } else {
        // Each band clipped to its rows. Each pixel is sampled from its own position whatever
        // the clip, so the bands give the same pixels as one draw.
        for (int top = 0; top < pixels.height(); top += kPrescaleBand) {
            // Replaces the clip of the band before; the last band is cut to the rows that remain.
            painter.setClipRect(QRect(0, top, pixels.width(), std::min(kPrescaleBand, pixels.height() - top)));
            painter.drawImage(target, tile, source);
        }
    }
    painter.end();
    // Becomes RGB32 only if no pixel is translucent: the first alpha below 255 ends the scan and
    // the premultiplied image is returned as it is.
    if (opaqueAllowed) {
        for (int y = 0; y < image.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(line[x]) != 255)
                    return image;
            }
        }
        image.reinterpretAsFormat(QImage::Format_RGB32); // same bits: every alpha byte is 0xff
    }
    return image;
}

// The image for key.layers[l].draws[i] is tiles[l][i]; where the lists differ in length, the
// surplus is left out. Layers are painted in list order, each over those before it.
QImage composeStill(const StillKey &key, const QList<QList<QImage>> &tiles, const QImage &base)
{
    QImage image;
    qsizetype first = 0;
    // A base of the right size already holds the background and layer 0, so painting goes on from
    // layer 1. The copy keeps the caller's base as it was for later pictures.
    if (!base.isNull() && base.size() == key.pixels && !key.layers.isEmpty()) {
        image = base.copy();
        first = 1;
    } else {
        image = QImage(key.pixels, QImage::Format_RGB32);
        image.fill(QColor::fromRgba(key.background));
    }
    QPainter painter(&image);
    for (qsizetype l = first; l < key.layers.size() && l < tiles.size(); ++l) {
        const StillLayer &layer = key.layers.at(l);
        painter.setOpacity(layer.alpha);
        for (qsizetype i = 0; i < layer.draws.size() && i < tiles.at(l).size(); ++i) {
            const StillDraw &draw = layer.draws.at(i);
            const QImage &tile = tiles.at(l).at(i);
            // Scaled tiles take the same path as tiles queued on their own and are then placed
            // without further scaling. Below full alpha no opaque result is asked for.
            if (draw.scaled)
                painter.drawImage(draw.pixels.topLeft(), prescaleTile(tile, draw.source, draw.pixels.size(), layer.alpha >= 1.0, true));
            else
                painter.drawImage(QRectF(draw.pixels), tile, draw.source);
        }
    }
    painter.end();
    return image;
}

// Blocks are numbered row by row: with 3 columns, index 5 is column 2, row 1. Blocks at the right
// and bottom edges shrink to what is left of the picture.
QRect StillPicture::blockRect(QSize pixels, qsizetype index)
{
    const int column = int(index % columns(pixels)), row = int(index / columns(pixels));
    const int x = column * kBlock, y = row * kBlock;
    return QRect(x, y, std::min(kBlock, pixels.width() - x), std::min(kBlock, pixels.height() - y));
}

// Blocks and sameAs run in step, one entry per index. An equal block gets previousId, any other
// gets 0.
StillPicture cutStill(const QImage &image, quint64 id, const QImage &previous, quint64 previousId)
{
    StillPicture picture;
    picture.id = id;
    picture.pixels = image.size();
    // Rounds up, so a single pixel row beyond the last whole block still gets a row of blocks.
    const int rows = (image.height() + StillPicture::kBlock - 1) / StillPicture::kBlock;
    const qsizetype count = qsizetype(StillPicture::columns(image.size())) * rows;
    // Rows are compared byte for byte, which needs equal size and format; otherwise every block
    // counts as changed.
    const bool comparable = !previous.isNull() && previous.size() == image.size() && previous.format() == image.format();
    for (qsizetype i = 0; i < count; ++i) {
        const QRect rect = StillPicture::blockRect(image.size(), i);
        bool same = comparable;
        // Four bytes per pixel, so the image must be 32-bit, as those from composeStill() are.
        const qsizetype bytes = qsizetype(rect.width()) * 4;
        for (int y = rect.top(); same && y <= rect.bottom(); ++y)
            same = std::memcmp(image.constScanLine(y) + rect.left() * 4, previous.constScanLine(y) + rect.left() * 4, bytes) == 0;
        // A block of its own, not a view of the picture: the renderer copies a block's rows to
        // the window at each step, and rows lying next to each other copy about a fifth faster
        // than rows a picture's width apart (fewer pages touched).
        picture.blocks.append(image.copy(rect));
        picture.sameAs.append(same ? previousId : 0);
    }
    return picture;
}

// Owned jointly by the prescaler and its detached thread, so the mutex and condition still exist
// for whichever of the two finishes last.
struct TilePrescaler::Shared
{
    mutable QMutex mutex;
    QWaitCondition changed;
    QList<std::pair<PrescaleKey, QImage>> queue; // wanted, not scaled yet
    // A key stays here after its image is taken, which keeps want() from queueing it again.
    QSet<PrescaleKey> wanted;
    QHash<PrescaleKey, QImage> ready;
    QList<std::pair<StillKey, QList<QList<QImage>>>> stillQueue; // wanted, not composed yet
    QList<StillKey> stillsWanted;
    QList<std::pair<StillKey, StillPicture>> stillsReady;
    // These and the base fields below are used by the worker alone, which is why composeNext() may
    // read them with the lock released. A second worker would break that.
    QImage lastPicture; // composed last, and its id
    quint64 lastId = 0;
    StillKey baseKey; // the background and first layer of the pictures composed last
    QImage baseImage;
    bool busy = false; // a tile is being scaled or a picture composed
    bool closed = false;
    std::function<void()> onReady;
};

TilePrescaler::TilePrescaler(std::function<void()> ready) : m_shared(std::make_shared<Shared>())
{
    // Runs on the worker thread with the mutex held. QMutex is not recursive by default, so the
    // callback must not call back into the prescaler.
    m_shared->onReady = std::move(ready);
}

namespace {

// Composes the first picture waiting; called and returning with the lock held.
void composeNext(TilePrescaler::Shared &shared, QMutexLocker<QMutex> &lock)
{
    const auto [key, tiles] = shared.stillQueue.takeFirst();
    if (key.layers.isEmpty() || tiles.isEmpty())
        return;
    // Pictures of one map mostly share the base layer: that part is composed once.
    StillKey baseKey{key.pixels, key.background, {key.layers.first()}};
    // Reused only if size, background and first layer all match the base composed last.
    QImage base = baseKey == shared.baseKey ? shared.baseImage : QImage();
    shared.busy = true;
    lock.unlock();
    if (base.isNull())
        base = composeStill(baseKey, {tiles.first()});
    // With one layer the base is already the whole picture.
    QImage image = key.layers.size() == 1 ? base : composeStill(key, tiles, base);
    // Ids count from 1, so 0 in sameAs can mean "no match". The first picture gets id 1; equal
    // blocks of the second, id 2, name 1.
    StillPicture picture = cutStill(image, shared.lastId + 1, shared.lastPicture, shared.lastId);
    lock.relock();
    shared.busy = false;
    shared.baseKey = std::move(baseKey);
    shared.baseImage = std::move(base);
    shared.lastPicture = std::move(image);
    shared.lastId = picture.id;
    // The key may have been dropped while the lock was released. Such a picture is not handed out,
    // yet it remains the one the next is compared with.
    if (!shared.closed && shared.stillsWanted.contains(key)) {
        shared.stillsReady.append({key, std::move(picture)});
        if (shared.queue.isEmpty() && shared.stillQueue.isEmpty() && shared.onReady)
            shared.onReady(); // under the lock: never after the prescaler is gone
    }
    shared.changed.wakeAll();
}

} // namespace

void TilePrescaler::start()
{
    // Called with the lock held, once something is wanted: maps that never ask start no thread.
    m_started = true;
    std::thread([shared = m_shared] {
#if defined(Q_OS_LINUX)
        pthread_setname_np(pthread_self(), "GeoMap prescale");
#endif
        QMutexLocker lock(&shared->mutex);
        for (;;) {
            // Others wait on the same condition, so a wake-up may be meant for them; the state is
            // tested again each time.
            while (!shared->closed && shared->queue.isEmpty() && shared->stillQueue.isEmpty())
                shared->changed.wait(&shared->mutex);
            if (shared->closed)
                break;
            // Tiles go first: a picture is composed only when no tile waits.
            if (shared->queue.isEmpty()) {
                composeNext(*shared, lock);
                continue;
            }
            const auto [key, tile] = shared->queue.takeFirst();
            // Set before unlocking: the entry has left the queue, so this flag alone tells the
            // destructor and waitForIdle() that work is under way.
            shared->busy = true;
            lock.unlock();
            QImage image = prescaleTile(tile, key.source, key.pixels, key.opaqueAllowed, true);
            lock.relock();
            shared->busy = false;
            if (!shared->closed && shared->wanted.contains(key)) {
                shared->ready.insert(key, std::move(image));
                // Signals once the queues are drained: three tiles queued together and all still
                // wanted give one call, after the third.
                if (shared->queue.isEmpty() && shared->stillQueue.isEmpty() && shared->onReady)
                    shared->onReady(); // under the lock: never after the prescaler is gone
            }
            shared->changed.wakeAll();
        }
        shared->busy = false;
        shared->changed.wakeAll();
    }).detach();
}

// Drops waiting work and blocks until the item in progress is done, so the callback can't run
// afterwards. The thread itself may end a little later.
TilePrescaler::~TilePrescaler()
{
    QMutexLocker lock(&m_shared->mutex);
    m_shared->closed = true;
    m_shared->queue.clear();
    m_shared->stillQueue.clear();
    m_shared->changed.wakeAll();
    while (m_shared->busy)
        m_shared->changed.wait(&m_shared->mutex);
}

void TilePrescaler::want(const QList<std::pair<PrescaleKey, QImage>> &wanted)
{
    QMutexLocker lock(&m_shared->mutex);
    QSet<PrescaleKey> keys;
    keys.reserve(wanted.size());
    for (const auto &entry : wanted)
        keys.insert(entry.first);
    // Only keys are compared, so the same keys with other tile images change nothing.
    if (keys == m_shared->wanted)
        return;
    m_shared->ready.removeIf([&keys](const auto &e) { return !keys.contains(e.key()); });
    QSet<PrescaleKey> queued;
    for (const auto &entry : std::as_const(m_shared->queue))
        queued.insert(entry.first);
    m_shared->queue.removeIf([&keys](const auto &entry) { return !keys.contains(entry.first); });
    for (const auto &entry : wanted) {
        // The old wanted set also covers tiles being scaled or already taken, which are in neither
        // the queue nor ready. To get a taken tile again, a call without its key must come first.
        if (!m_shared->wanted.contains(entry.first) && !queued.contains(entry.first) && !m_shared->ready.contains(entry.first))
            m_shared->queue.append(entry);
    }
    m_shared->wanted = std::move(keys);
    if (!m_started && !m_shared->queue.isEmpty())
        start();
    m_shared->changed.wakeAll();
}

bool TilePrescaler::isWanted(const PrescaleKey &key) const
{
    QMutexLocker lock(&m_shared->mutex);
    return m_shared->wanted.contains(key);
}

// Moves the image out, so a second call for the same key finds nothing. An empty result can also
// mean that scaling isn't finished.
std::optional<QImage> TilePrescaler::take(const PrescaleKey &key)
{
    QMutexLocker lock(&m_shared->mutex);
    auto it = m_shared->ready.find(key);
    if (it == m_shared->ready.end())
        return std::nullopt;
    QImage image = std::move(it.value());
    m_shared->ready.erase(it);
    return image;
}

QList<std::pair<PrescaleKey, QImage>> TilePrescaler::takeReady()
{
    QMutexLocker lock(&m_shared->mutex);
    QList<std::pair<PrescaleKey, QImage>> taken;
    taken.reserve(m_shared->ready.size());
    // Hash order, not the order in which tiles were asked for or finished.
    for (auto it = m_shared->ready.begin(); it != m_shared->ready.end(); ++it)
        taken.append({it.key(), std::move(it.value())});
    m_shared->ready.clear();
    return taken;
}

void TilePrescaler::wantStills(const QList<std::pair<StillKey, QList<QList<QImage>>>> &wanted)
{
    QMutexLocker lock(&m_shared->mutex);
    QList<StillKey> keys;
    keys.reserve(wanted.size());
    for (const auto &entry : wanted)
        keys.append(entry.first);
    // A list, so order counts here, unlike in want(). A mere reordering passes this check but
    // queues nothing, as each key was already wanted.
    if (keys == m_shared->stillsWanted)
        return;
    m_shared->stillsReady.removeIf([&keys](const auto &entry) { return !keys.contains(entry.first); });
    m_shared->stillQueue.removeIf([&keys](const auto &entry) { return !keys.contains(entry.first); });
    for (const auto &entry : wanted) {
        const auto same = [&entry](const auto &other) { return other.first == entry.first; };
        if (!m_shared->stillsWanted.contains(entry.first) && std::none_of(m_shared->stillQueue.cbegin(), m_shared->stillQueue.cend(), same)
            && std::none_of(m_shared->stillsReady.cbegin(), m_shared->stillsReady.cend(), same))
            m_shared->stillQueue.append(entry);
    }
    m_shared->stillsWanted = std::move(keys);
    if (!m_started && !m_shared->stillQueue.isEmpty())
        start();
    m_shared->changed.wakeAll();
}

std::optional<StillPicture> TilePrescaler::takeStill(const StillKey &key)
{
    QMutexLocker lock(&m_shared->mutex);
    for (auto it = m_shared->stillsReady.begin(); it != m_shared->stillsReady.end(); ++it) {
        if (it->first == key) {
            StillPicture picture = std::move(it->second);
            m_shared->stillsReady.erase(it);
            return picture;
        }
    }
    return std::nullopt;
}

void TilePrescaler::waitForIdle()
{
    QMutexLocker lock(&m_shared->mutex);
    // Busy covers the entry already out of its queue. Finished results may still be waiting to be
    // taken when this returns.
    while (!m_shared->closed && (m_shared->busy || !m_shared->queue.isEmpty() || !m_shared->stillQueue.isEmpty()))
        m_shared->changed.wait(&m_shared->mutex);
}
