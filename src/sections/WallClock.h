#pragma once

#include <QtGlobal>

#include <functional>

/**
 * "Now" for the cards that show elapsed time (the alert progress). Reads the system clock unless a
 * test has put its own clock in place; main thread only.
 */
namespace WallClock {

/** Milliseconds since 1970. */
qint64 nowMs();

/** Replaces the clock; an empty function restores the system clock. */
void setNowProvider(std::function<qint64()> provider);

} // namespace WallClock
