/*
 * Records tile requests and withdrawals and answers them with made-up results, so that a test can
 * steer a map's tile traffic. A request is logged and its callback either parked or handed on to
 * be answered, directly or through a timer; parked callbacks leave by a release or, if enabled, by
 * a withdrawal. Callbacks run with the overlay's mutex released, because it is not recursive and a
 * callback that reached back into the overlay would deadlock.
 */
#include "FakeTileOverlay.h"

#include <QBuffer>
#include <QHash>
#include <QMutex>
#include <QImage>
#include <QTimer>

QByteArray FakeTileOverlay::pngOf(const QColor &colour)
{
    // Tests with many layers ask for thousands of tiles of a few colours each.
    static QMutex mutex;
    // Shared by all overlays and threads and keyed by colour with alpha. The lock is held while
    // encoding, so two threads never encode the same colour twice.
    static QHash<QRgb, QByteArray> made;
    QMutexLocker lock(&mutex);
    if (const auto it = made.constFind(colour.rgba()); it != made.cend())
        return *it;
    QImage image(256, 256, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    made.insert(colour.rgba(), bytes);
    return bytes;
}

QColor FakeTileOverlay::colourFor(const TilePath &path) const
{
    QMutexLocker lock(&m_mutex);
    // Gives one of five shades, 0 to 48, so that tiles next to each other differ. Path x 1, y 2, z
    // 3 sums to 42, remainder 2, shade 24: (220, 40, 40) becomes (196, 64, 40).
    const int shade = int((path.x * 7 + path.y * 13 + path.z * 3) % 5) * 12;
    return QColor(std::clamp(m_colour.red() - shade, 0, 255), std::clamp(m_colour.green() + shade, 0, 255),
                  m_colour.blue(), m_colour.alpha());
}

void FakeTileOverlay::loadTile(const TilePath &path, TileResult result)
{
    Answer how;
    {
        QMutexLocker lock(&m_mutex);
        m_calls.append(Call{path, QThread::currentThread()});
        how = m_answer;
        if (how == Answer::Hold) {
            // The callback is kept without a colour or delay; both are read when it is finally
            // answered.
            m_held.append({path, std::move(result)});
            return;
        }
    }
    answer(path, result, how);
}

void FakeTileOverlay::answer(const TilePath &path, const TileResult &result, Answer how)
{
    QPointer<QObject> context;
    int delay = 0;
    {
        QMutexLocker lock(&m_mutex);
        context = m_context;
        delay = m_delayMs;
    }
    const QColor colour = colourFor(path);
    auto give = [result, how, colour] {
        switch (how) {
        case Answer::Colour:
        // Reached when releaseHeld is itself called with Hold; the request is then answered like
        // Colour and not parked again.
        case Answer::Hold:
            result(pngOf(colour), std::nullopt);
            break;
        case Answer::Twice:
            result(pngOf(colour), std::nullopt);
            result(pngOf(Qt::black), std::nullopt);
            break;
        case Answer::Error:
            result({}, TileError{TileError::Code::BadServerResponse, QStringLiteral("status 500")});
            break;
        case Answer::Empty:
            result({}, std::nullopt);
            break;
        case Answer::NotImage:
            result(QByteArrayLiteral("<html>not a tile</html>"), std::nullopt);
            break;
        }
    };
    // With a context the answer goes through that object's event loop even at delay 0. With only a
    // delay it needs an event loop on the calling thread. With neither, the callback runs before
    // loadTile returns.
    if (context)
        QTimer::singleShot(delay, context, give);
    else if (delay > 0)
        QTimer::singleShot(delay, give);
    else
        give();
}

void FakeTileOverlay::setAnswer(Answer answer)
{
    QMutexLocker lock(&m_mutex);
    m_answer = answer;
}

void FakeTileOverlay::setColour(const QColor &colour)
{
    QMutexLocker lock(&m_mutex);
    m_colour = colour;
}

void FakeTileOverlay::setDelayMs(int ms)
{
    QMutexLocker lock(&m_mutex);
    m_delayMs = ms;
}

void FakeTileOverlay::setAnswerContext(QObject *context)
{
    QMutexLocker lock(&m_mutex);
    m_context = context;
}

void FakeTileOverlay::setZoomRange(int minimumZ, int maximumZ)
{
    QMutexLocker lock(&m_mutex);
    m_minimumZ = minimumZ;
    m_maximumZ = maximumZ;
}

QList<FakeTileOverlay::Call> FakeTileOverlay::calls() const
{
    QMutexLocker lock(&m_mutex);
    return m_calls;
}

int FakeTileOverlay::callCount() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_calls.size());
}

void FakeTileOverlay::clearCalls()
{
    QMutexLocker lock(&m_mutex);
    m_calls.clear();
}

void FakeTileOverlay::cancelTile(const TilePath &path)
{
    QList<TileResult> cancelled;
    {
        QMutexLocker lock(&m_mutex);
        m_cancels.append(Call{path, QThread::currentThread()});
        if (!m_cancelsHeld)
            return;
        // Several requests for one path may be held, for instance from two maps, and all of them
        // are taken out.
        m_held.removeIf([&](const std::pair<TilePath, TileResult> &held) {
            if (!(held.first == path))
                return false;
            cancelled.append(held.second);
            return true;
        });
    }
    for (const TileResult &result : cancelled)
        result({}, TileError{TileError::Code::Cancelled, QStringLiteral("cancelled")});
}

void FakeTileOverlay::setCancelsHeld(bool on)
{
    QMutexLocker lock(&m_mutex);
    m_cancelsHeld = on;
}

QList<FakeTileOverlay::Call> FakeTileOverlay::cancels() const
{
    QMutexLocker lock(&m_mutex);
    return m_cancels;
}

int FakeTileOverlay::heldCount() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_held.size());
}

void FakeTileOverlay::releaseHeld(Answer how)
{
    QList<std::pair<TilePath, TileResult>> held;
    {
        QMutexLocker lock(&m_mutex);
        // Emptying the list under the lock ensures each callback is released once; requests parked
        // meanwhile wait for the next release.
        held = std::exchange(m_held, {});
    }
    for (const auto &[path, result] : held)
        answer(path, result, how);
}
