#pragma once

#include <QLoggingCategory>

/** The stores' log: files refused, repaired or read-only at opening, and failed writes. */
Q_DECLARE_LOGGING_CATEGORY(lcStorage)
