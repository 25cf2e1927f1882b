/*
 * Keeps a layer's frame ranges and address parts as a series of immutable snapshots and builds
 * tile addresses from them. A writer prepares a complete Frames object, stores its owning pointer
 * in a list and then swaps the raw pointer that readers load. Writers are serialised by one mutex,
 * while readers only do the atomic load. Address building works on the snapshot it is given, so
 * its index checks and texts belong to the same state.
 */
#include "RadarDataSource.h"


RadarDataSource::RadarDataSource(IndexRange initialRanges)
{
    // A first snapshot is published during construction because frames() dereferences the current
    // pointer without a null check.
    auto initial = std::make_shared<Frames>();
    initial->past = initial->future = initial->complete = initialRanges;
    publish(std::move(initial));
}

// Ownership goes into the list before the pointer becomes visible, so a reader never sees a
// snapshot that nothing keeps alive. Growth of the list moves only the shared pointers; the Frames
// objects stay where they are.
void RadarDataSource::publish(std::shared_ptr<const Frames> frames) const
{
    QMutexLocker lock(&m_publishLock);
    const Frames *raw = frames.get();
    m_published.push_back(std::move(frames));
    m_current.store(raw, std::memory_order_release);
}

// Copies the current snapshot, changes the copy and publishes it under one lock, so two concurrent
// edits cannot lose each other's change. `change` runs with the lock held and must not call
// publish or edit, since the mutex is not recursive.
template<typename Edit>
void RadarDataSource::edit(Edit change)
{
    QMutexLocker lock(&m_publishLock);
    auto next = std::make_shared<Frames>(*m_current.load(std::memory_order_acquire));
    change(*next);
    const Frames *raw = next.get();
    m_published.push_back(std::move(next));
    m_current.store(raw, std::memory_order_release);
}

void RadarDataSource::setPastDataInterval(IndexRange range)
{
    edit([range](Frames &frames) { frames.past = range; });
}

void RadarDataSource::setFutureDataInterval(IndexRange range)
{
    edit([range](Frames &frames) { frames.future = range; });
}

void RadarDataSource::setCompleteInterval(IndexRange range)
{
    edit([range](Frames &frames) { frames.complete = range; });
}

namespace {

// Decimal digits of a tile number; tile numbers are never negative in use, but any value works.
int digitCount(qint64 value)
{
    // Negating in unsigned arithmetic also works for the smallest qint64, whose positive value
    // does not fit the signed type.
    quint64 magnitude = value < 0 ? quint64(0) - quint64(value) : quint64(value);
    int count = value < 0 ? 2 : 1;
    while (magnitude >= 10) {
        magnitude /= 10;
        ++count;
    }
    return count;
}

QChar *writeNumber(QChar *end, qint64 value)
{
    // Written backwards from `end`; returns the start of the digits.
    quint64 magnitude = value < 0 ? quint64(0) - quint64(value) : quint64(value);
    // The body runs at least once, so 0 is written as "0", matching the count of 1 from
    // digitCount.
    do {
        *--end = QChar(char16_t(u'0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        *--end = QChar(u'-');
    return end;
}

} // namespace

QString RadarDataSource::address(const Frames &frames, int index, TileOrder order, qint64 x, qint64 y, int z)
{
    if (index < 0 || index >= frames.prefixes.size() || index >= frames.suffixes.size())
        return {};
    const QString &prefix = frames.prefixes.at(index);
    if (prefix.isEmpty())
        return {};
    const QString &suffix = frames.suffixes.at(index);
    // For x 5, y 3 and zoom 4, ZoomColumnRow writes 4/5/3 and ColumnRowZoom writes 5/3/4.
    const qint64 numbers[3] = {order == TileOrder::ZoomColumnRow ? qint64(z) : x,
                               order == TileOrder::ZoomColumnRow ? x : y,
                               order == TileOrder::ZoomColumnRow ? y : qint64(z)};
    const int lengths[3] = {digitCount(numbers[0]), digitCount(numbers[1]), digitCount(numbers[2])};
    // One allocation for the whole address: this runs for every tile the map asks for.
    QString result(prefix.size() + lengths[0] + lengths[1] + lengths[2] + 2 + suffix.size(), Qt::Uninitialized);
    QChar *out = result.data();
    out = std::copy(prefix.cbegin(), prefix.cend(), out);
    for (int i = 0; i < 3; ++i) {
        // Steps to the end of the number's field first, as writeNumber fills it backwards. The
        // length must equal the characters written, 3 for -12, or uninitialised characters would
        // remain in the text.
        out += lengths[i];
        writeNumber(out, numbers[i]);
        if (i < 2)
            *out++ = QChar(u'/');
    }
    std::copy(suffix.cbegin(), suffix.cend(), out);
    return result;
}
