#pragma once

#include "DataError.h"

#include <QLoggingCategory>
#include <QUrl>

/** The data road's log: failed requests and decodings, failed cache writes. */
Q_DECLARE_LOGGING_CATEGORY(lcData)

/**
 * Writes one warning for a data error: its case, the address's host and path, and the message.
 * The query is never written, since a query value may carry a service key.
 */
void logDataError(const DataError &error, const QUrl &url);

/** `url` as the log may show it: scheme, host, port and path, without query, fragment or user. */
QString loggableAddress(const QUrl &url);
