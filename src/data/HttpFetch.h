#pragma once

#include "DataError.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <optional>

class QNetworkAccessManager;

/** The plain HTTP GET that every service client of this folder uses. */
namespace HttpFetch {

/**
 * None when `url` may be requested: https with a host, or plain http to a loopback host
 * (127.0.0.0/8, ::1, "localhost"), which is what the local stand-in service uses. Anything else
 * gives an `InsecureAddress` error.
 */
std::optional<DataError> checkAddress(const QUrl &url);

/**
 * Sends a GET of `url` with no extra headers and gives the body of a 2xx answer. A refused
 * address sends nothing; a transport failure gives `Network`; an answer with another status gives
 * `BadServerResponse` and its body is dropped. Redirects are followed only to addresses that
 * `checkAddress` accepts. Runs on the thread of `network`; `network` must outlive the call.
 */
QCoro::Task<Expected<QByteArray>> get(QNetworkAccessManager *network, QUrl url);

/**
 * A number as query text: the shortest digits that read back as the same double, in plain
 * notation with at least one digit after the point (45.4642, 10.0, 0.0); magnitudes below 0.0001
 * or from 2^53 up in exponent notation with a sign and at least two digits (1e-05, -2.5e-05).
 */
QString decimalText(double value);

/** The network manager the shared repositories use; made on first use, on the main thread. */
QNetworkAccessManager *sharedNetwork();

} // namespace HttpFetch
