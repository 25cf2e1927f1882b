#pragma once

#include "DataError.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

class QNetworkAccessManager;
class QThreadPool;

/** The plain HTTP GET that every service client of this folder uses. */
namespace HttpFetch {

/**
 * What one request may take: at most `maxBytes` of body (the announced length or the bytes
 * received; the request is aborted as soon as either passes it), no more than `inactivity` without
 * a byte, and no more than `deadline` in all.
 */
struct Limits
{
    static constexpr qint64 mebibyte = 1024 * 1024;

    qint64 maxBytes = 8 * mebibyte;
    std::chrono::milliseconds deadline = std::chrono::seconds(60);
    std::chrono::milliseconds inactivity = std::chrono::seconds(30);

    /** Documents (forecasts, air quality, frame indexes, legends, feeds): 8 MiB, 60 s. */
    static constexpr Limits document() { return {}; }
    /** Map and radar tiles: 2 MiB, 20 s. */
    static constexpr Limits tile() { return {2 * mebibyte, std::chrono::seconds(20), std::chrono::seconds(20)}; }
    /** Animation videos: 32 MiB, 5 min. */
    static constexpr Limits video() { return {32 * mebibyte, std::chrono::minutes(5), std::chrono::seconds(30)}; }
};

/**
 * None when `url` may be requested: https with a host, or plain http to a loopback host
 * (127.0.0.0/8, ::1, "localhost"), which is what the local stand-in service uses. Anything else
 * gives an `InsecureAddress` error.
 */
std::optional<DataError> checkAddress(const QUrl &url);

/**
 * Sends a GET of `url` with no extra headers and gives the body of a 2xx answer. A refused
 * address sends nothing; a transport failure, the inactivity time-out or the deadline give
 * `Network` (the message says which); a body past `limits.maxBytes` gives `TooLarge`; an answer
 * with another status gives `BadServerResponse` and its body is dropped. Every failure is also
 * written to the log ("cirranel.data", without the query). Redirects are followed only to
 * addresses that `checkAddress` accepts. Runs on the thread of `network`; `network` must outlive
 * the call.
 */
QCoro::Task<Expected<QByteArray>> get(QNetworkAccessManager *network, QUrl url,
                                      Limits limits = Limits::document());

/**
 * The threads that decode documents, so a large answer never holds up the GUI thread. Awaiting
 * coroutines resume on their own thread (see `runOnWorker`).
 */
QThreadPool *decodingPool();

/**
 * A number as query text: the shortest digits that read back as the same double, in plain
 * notation with at least one digit after the point (45.4642, 10.0, 0.0); magnitudes below 0.0001
 * or from 2^53 up in exponent notation with a sign and at least two digits (1e-05, -2.5e-05).
 */
QString decimalText(double value);

/** The network manager the shared repositories use; made on first use, on the main thread. */
QNetworkAccessManager *sharedNetwork();

} // namespace HttpFetch
