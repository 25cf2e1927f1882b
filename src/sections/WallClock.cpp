/*
 * Keeps the replacement clock in one function-local static, which setNowProvider() overwrites and
 * nowMs() checks and calls on every reading.
 */
#include "WallClock.h"

#include <QDateTime>

namespace {
std::function<qint64()> &provider()
{
    static std::function<qint64()> current;
    return current;
}
} // namespace

namespace WallClock {

qint64 nowMs()
{
    return provider() ? provider()() : QDateTime::currentMSecsSinceEpoch();
}

void setNowProvider(std::function<qint64()> newProvider)
{
    provider() = std::move(newProvider);
}

} // namespace WallClock
