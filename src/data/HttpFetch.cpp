/*
 * Performs a size- and time-limited GET as a coroutine, and holds the decoding threads, number
 * formatting and network manager that go with it. A request passes the address check first, then
 * signal handlers on the reply collect the body and watch limits, timers and redirects. Handlers
 * and coroutine meet in one shared Transfer: a handler records a failure there and aborts, which
 * ends the wait. After the wait the coroutine judges the outcome in a fixed order: recorded
 * failure, HTTP status, transport error, leftover bytes.
 */
#include "HttpFetch.h"

#include "DataLog.h"

#include <QCoroNetworkReply>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThreadPool>
#include <QTimer>

#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace HttpFetch {

namespace {

// The coroutine can resume and finish inside one of the reply's own signals, where a plain delete
// would destroy the object that is still emitting; deleteLater() waits for the event loop.
struct DeleteLater
{
    void operator()(QObject *object) const { object->deleteLater(); }
};

bool isLoopbackHost(const QString &host)
{
    if (host.compare(u"localhost"_s, Qt::CaseInsensitive) == 0)
        return true;
    // Parses address literals only, with no DNS lookup: a name other than "localhost" gives a null
    // address and is refused, even if it would resolve to 127.0.0.1.
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// Gives the exponent part at least two digits and an explicit sign: "1e-5" -> "1e-05".
QString normaliseExponent(const QString &text)
{
    const qsizetype e = text.indexOf(u'e');
    if (e < 0)
        return text;
    QString mantissa = text.left(e);
    QString exponent = text.mid(e + 1);
    QChar sign = u'+';
    if (exponent.startsWith(u'-') || exponent.startsWith(u'+')) {
        sign = exponent.at(0);
        exponent.remove(0, 1);
    }
    // Strips padding down to two digits and never further: "005" becomes "05", while "100" stays
    // as it is.
    while (exponent.size() > 2 && exponent.startsWith(u'0'))
        exponent.remove(0, 1);
    if (exponent.size() < 2)
        exponent.prepend(u'0');
    return mantissa + u'e' + sign + exponent;
}

// How much of a body Qt may hold for us before it stops reading the socket: the body is moved
// into our own buffer as it comes, so an endless answer never piles up unseen.
constexpr qint64 readBufferBytes = 256 * 1024;

QString seconds(std::chrono::milliseconds duration)
{
    return QString::number(double(duration.count()) / 1000.0, 'g', 4) + u" s"_s;
}

// Qt's transport messages quote the whole address; a query value may carry a key.
QString withoutQuery(QString message, const QUrl &url)
{
    const QString shown = loggableAddress(url);
    // A message may quote the address decoded, percent-encoded or without its password, so each
    // spelling is replaced. An empty form is skipped because replacing an empty string would
    // insert the text between all characters.
    for (const QString &form : {url.toString(), url.toString(QUrl::FullyEncoded), url.toDisplayString()}) {
        if (!form.isEmpty())
            message.replace(form, shown);
    }
    return message;
}

// What the handlers of one request share with the coroutine that awaits it.
struct Transfer
{
    // Held through a shared_ptr because the handlers live as long as the reply, whose deferred
    // deletion can come after the coroutine frame is gone.
    QByteArray body;
    std::optional<DataError> failure;
};

} // namespace

std::optional<DataError> checkAddress(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return DataError::insecureAddress(u"Not a usable service address: %1"_s.arg(url.toDisplayString()));
    const QString scheme = url.scheme().toLower();
    if (scheme == u"https"_s)
        return std::nullopt;
    if (scheme == u"http"_s && isLoopbackHost(url.host()))
        return std::nullopt;
    return DataError::insecureAddress(
        u"Refusing to send a request to %1: only https, or http to a loopback host, is allowed"_s
            .arg(url.toDisplayString(QUrl::RemoveQuery)));
}

// `url` and `limits` are taken by value so that they live in the coroutine frame; references could
// dangle once the caller moves on during the wait.
QCoro::Task<Expected<QByteArray>> get(QNetworkAccessManager *network, QUrl url, Limits limits)
{
    if (std::optional<DataError> refused = checkAddress(url)) {
        refused->message = withoutQuery(refused->message, url);
        logDataError(*refused, url);
        co_return *refused;
    }

    QNetworkRequest request(url);
    // With this policy Qt holds each redirect until redirectAllowed() is emitted, which gives the
    // handler below the chance to check the target before anything is sent to it.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    std::unique_ptr<QNetworkReply, DeleteLater> reply(network->get(request));
    QNetworkReply *raw = reply.get();
    // One byte above the limit is enough to prove that a body is too large, so a small limit also
    // shrinks Qt's buffer.
    raw->setReadBufferSize(std::min(readBufferBytes, limits.maxBytes + 1));
    auto transfer = std::make_shared<Transfer>();

    // The first failure wins; aborting ends the reply, which resumes the awaiting coroutine.
    const auto fail = [raw, transfer](DataError error) {
        if (transfer->failure)
            return;
        // Recorded before abort(), which emits finished() and may resume the coroutine at once;
        // the coroutine must already find the reason here.
        transfer->failure = std::move(error);
        raw->abort();
    };
    const auto tooLarge = [limits](qint64 bytes, const char *what) {
        return DataError::tooLarge(u"The answer %1 %2 bytes, more than the limit of %3"_s
                                       .arg(QLatin1StringView(what))
                                       .arg(bytes)
                                       .arg(limits.maxBytes));
    };

    // Both timers are children of the reply, so they go with it.
    auto *deadline = new QTimer(raw);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, raw, [fail, limits] {
        fail(DataError::network(u"The answer did not complete within the deadline of %1"_s.arg(seconds(limits.deadline))));
    });
    auto *inactivity = new QTimer(raw);
    inactivity->setSingleShot(true);
    QObject::connect(inactivity, &QTimer::timeout, raw, [fail, limits] {
        fail(DataError::network(u"No data arrived for the inactivity time-out of %1"_s.arg(seconds(limits.inactivity))));
    });
    // start() without an argument restarts the running timer with the interval set further down,
    // so each arrival of data grants a full new period. The deadline timer is never restarted.
    const auto activity = [inactivity] { inactivity->start(); };

    QObject::connect(raw, &QNetworkReply::redirected, raw, [raw, fail](const QUrl &target) {
        if (std::optional<DataError> refused = checkAddress(target))
            fail(*refused);
        else
            Q_EMIT raw->redirectAllowed();
    });
    // Refuses an oversized answer from its headers, before the body is read. With a limit of
    // 8388608, an announced 8388608 passes and 8388609 fails; a missing or unreadable length
    // leaves the decision to the byte count.
    QObject::connect(raw, &QNetworkReply::metaDataChanged, raw, [raw, fail, tooLarge, limits, activity] {
        activity();
        const QVariant length = raw->header(QNetworkRequest::ContentLengthHeader);
        bool known = false;
        const qint64 announced = length.toLongLong(&known);
        if (length.isValid() && known && announced > limits.maxBytes)
            fail(tooLarge(announced, "announces"));
    });
    QObject::connect(raw, &QNetworkReply::readyRead, raw, [raw, transfer, fail, tooLarge, limits, activity] {
        activity();
        if (transfer->failure)
            return;
        // Asks for at most one byte beyond the limit, so the body never grows past maxBytes + 1;
        // with the limit exactly reached, one more byte is requested and its arrival is the
        // failure.
        transfer->body += raw->read(limits.maxBytes + 1 - transfer->body.size());
        if (transfer->body.size() > limits.maxBytes) {
            const qint64 received = transfer->body.size();
            transfer->body.clear();
            fail(tooLarge(received, "reached"));
        }
    });

    deadline->start(limits.deadline);
    inactivity->start(limits.inactivity);
    // A reply that is already finished has nothing left to wait for; its body is picked up by the
    // final read below.
    if (!raw->isFinished())
        co_await raw;

    const auto failed = [&url](DataError error) {
        error.message = withoutQuery(error.message, url);
        logDataError(error, url);
        return error;
    };
    // Comes before the reply's own error: abort() leaves a generic "cancelled" error there, which
    // would hide the time-out, size or redirect reason.
    if (transfer->failure)
        co_return failed(*transfer->failure);

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Checked before reply->error(), because Qt also reports statuses such as 404 as errors and
    // they would come out as Network instead of BadServerResponse. The attribute is invalid when
    // no HTTP answer arrived, and the transport error then decides.
    if (status.isValid()) {
        const int code = status.toInt();
        if (code < 200 || code > 299)
            co_return failed(DataError::badServerResponse(u"The server answered with HTTP status %1"_s.arg(code)));
    }
    // Also catches a connection that breaks after a 200 status, so a partial body is not returned
    // as a success.
    if (reply->error() != QNetworkReply::NoError)
        co_return failed(DataError::network(reply->errorString()));
    // Collects bytes that no readyRead handler has taken, and applies the same limit to them.
    transfer->body += reply->read(limits.maxBytes + 1 - transfer->body.size());
    if (transfer->body.size() > limits.maxBytes)
        co_return failed(tooLarge(transfer->body.size(), "reached"));
    co_return std::move(transfer->body);
}

QThreadPool *decodingPool()
{
    // Deliberately never destroyed, so no static destructor has to wait for its threads at exit.
    // Idle threads end after 30 seconds and are started again on demand.
    static QThreadPool *const pool = [] {
        auto *threads = new QThreadPool;
        threads->setMaxThreadCount(2);
        threads->setExpiryTimeout(30'000);
        return threads;
    }();
    return pool;
}

QString decimalText(double value)
{
    if (std::isnan(value))
        return u"nan"_s;
    if (std::isinf(value))
        return value > 0 ? u"inf"_s : u"-inf"_s;
    // Zero must be handled before the magnitude test, which would send it to exponent notation.
    // Negative zero also equals 0, so only signbit() tells the two apart.
    if (value == 0)
        return std::signbit(value) ? u"-0.0"_s : u"0.0"_s;
    const double magnitude = std::fabs(value);
    // The lower bound itself stays plain: 0.0001 gives "0.0001", while 0.00005 gives "5e-05".
    // 9007199254740992 is 2^53.
    if (magnitude < 1e-4 || magnitude >= 9007199254740992.0)
        return normaliseExponent(QString::number(value, 'e', QLocale::FloatingPointShortest));
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    if (!text.contains(u'.'))
        text += u".0"_s;
    return text;
}

QNetworkAccessManager *sharedNetwork()
{
    // The manager belongs to the thread that makes this first call, and its requests must be
    // issued from there.
    static QNetworkAccessManager *network = new QNetworkAccessManager;
    return network;
}

} // namespace HttpFetch
