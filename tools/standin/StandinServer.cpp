/*
 * Answers HTTP requests on the local host from routes, canned overrides and a small control
 * interface. handleRequest sends control paths to handleControl; any other request takes a fitting
 * override, gets its body from that or from the first matching route, is logged with its final
 * status and is then written, at once or after a delay. One mutex guards the clock, settings,
 * overrides and log, so that tests may change them from other threads. It is not recursive: a
 * method holding it must not call another that locks.
 */
#include "StandinServer.h"

#include "StandinRoute.h"
#include "StandinRoutes.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonObject>
#include <QMutexLocker>
#include <QTcpSocket>
#include <QTimer>
#include <QtHttpServer/QHttpServerRequest>

#include <algorithm>
#include <cmath>

namespace {

// handleRequest tests for this prefix before it looks for overrides, so a canned answer set on a
// control path is never used.
const QString kControlPrefix = QStringLiteral("/_standin/");
const QString kOverridePath = QStringLiteral("/_standin/override");
const QString kRequestsPath = QStringLiteral("/_standin/requests");
// 600000, a number repeated in the error text for delayMs in handleControl: change both together.
constexpr int kMaxDelayMs = 10 * 60 * 1000;

QString methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get: return QStringLiteral("GET");
    case QHttpServerRequest::Method::Put: return QStringLiteral("PUT");
    case QHttpServerRequest::Method::Delete: return QStringLiteral("DELETE");
    case QHttpServerRequest::Method::Post: return QStringLiteral("POST");
    case QHttpServerRequest::Method::Head: return QStringLiteral("HEAD");
    case QHttpServerRequest::Method::Options: return QStringLiteral("OPTIONS");
    case QHttpServerRequest::Method::Patch: return QStringLiteral("PATCH");
    case QHttpServerRequest::Method::Connect: return QStringLiteral("CONNECT");
    case QHttpServerRequest::Method::Trace: return QStringLiteral("TRACE");
    default: return QStringLiteral("UNKNOWN");
    }
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return "Status";
    }
}

QByteArray errorBody(const QString &message)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("error"), message}})
        .toJson(QJsonDocument::Compact);
}

// A whole JSON number within [min, max], or nullopt.
std::optional<int> wholeNumber(const QJsonValue &value, int min, int max)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // The range is tested before the cast, since turning a double that int can't hold into an int
    // is undefined. 7.0 passes as 7; 7.5 gives nullopt.
    if (!std::isfinite(number) || std::floor(number) != number || number < min || number > max)
        return std::nullopt;
    return int(number);
}

} // namespace

QString StandinRequest::queryValue(const QString &key) const
{
    const QUrlQuery items(query);
    if (!items.hasQueryItem(key))
        return {};
    return items.queryItemValue(key, QUrl::FullyDecoded);
}

bool StandinRequest::hasQueryItem(const QString &key) const
{
    return QUrlQuery(query).hasQueryItem(key);
}

StandinServer::StandinServer(QObject *parent)
    : QAbstractHttpServer(parent)
{
    registerStandardRoutes(*this);
}

// Defined here, where StandinRoute is a complete type: the header only declares it, and destroying
// the unique_ptrs in m_routes needs the full class.
StandinServer::~StandinServer() = default;

bool StandinServer::listen(quint16 port)
{
    // A server listens once. A failed listen gives port 0, which leaves m_port at 0 and lets the
    // caller try again with another port.
    if (m_port != 0)
        return false;
    m_port = QAbstractHttpServer::listen(QHostAddress(QHostAddress::LocalHost), port);
    return m_port != 0;
}

quint16 StandinServer::port() const
{
    return m_port;
}

QUrl StandinServer::baseUrl() const
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(m_port);
    return url;
}

void StandinServer::setNow(const QDateTime &now)
{
    QMutexLocker lock(&m_mutex);
    m_fixedNow = now.isValid() ? now.toUTC() : QDateTime();
}

QDateTime StandinServer::now() const
{
    QMutexLocker lock(&m_mutex);
    return m_fixedNow.isValid() ? m_fixedNow : QDateTime::currentDateTimeUtc();
}

namespace {

// Key of an override in m_overrides: the bare path for a plain one, which takeOverride looks up
// directly, or for a matched one the path, a newline, then key and value, as in "latitude=52.5". A
// second override with the same key replaces the first.
QString overrideKey(const StandinOverride &override)
{
    if (override.matchKey.isEmpty())
        return override.path;
    return override.path + QLatin1Char('\n') + override.matchKey + QLatin1Char('=') + override.matchValue;
}

bool queryValueMatches(const QString &actual, const QString &wanted)
{
    bool actualIsNumber = false;
    bool wantedIsNumber = false;
    const double a = actual.toDouble(&actualIsNumber);
    const double w = wanted.toDouble(&wantedIsNumber);
    // The tolerance grows with the wanted value but is at least 1e-9: for 52.5 it is 5.25e-8, so a
    // last-digit difference in a client's number still matches. If either side isn't a number, the
    // texts must be equal.
    if (actualIsNumber && wantedIsNumber)
        return std::abs(a - w) <= 1e-9 * std::max(1.0, std::abs(w));
    return actual == wanted;
}

} // namespace

void StandinServer::setOverride(const StandinOverride &override)
{
    QMutexLocker lock(&m_mutex);
    m_overrides.insert(overrideKey(override), override);
}

void StandinServer::clearOverride(const QString &path)
{
    QMutexLocker lock(&m_mutex);
    for (auto it = m_overrides.begin(); it != m_overrides.end();) {
        // Compares the stored path, not the hash key, because the keys of matched overrides hold
        // more than the path.
        if (it->path == path)
            it = m_overrides.erase(it);
        else
            ++it;
    }
}

void StandinServer::clearOverrides()
{
    QMutexLocker lock(&m_mutex);
    m_overrides.clear();
}

QList<StandinRequest> StandinServer::requests() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

QList<StandinRequest> StandinServer::requests(const QString &path) const
{
    QList<StandinRequest> matching;
    QMutexLocker lock(&m_mutex);
    // Walks m_requests itself: calling requests() here would lock the mutex a second time and
    // hang.
    for (const StandinRequest &entry : m_requests) {
        if (entry.path == path)
            matching.append(entry);
    }
    return matching;
}

void StandinServer::clearRequests()
{
    QMutexLocker lock(&m_mutex);
    m_requests.clear();
}

void StandinServer::setAllAlerts(bool on)
{
    QMutexLocker lock(&m_mutex);
    m_allAlerts = on;
}

bool StandinServer::allAlerts() const
{
    QMutexLocker lock(&m_mutex);
    return m_allAlerts;
}

void StandinServer::setAnimationsDirectory(const QString &directory)
{
    QMutexLocker lock(&m_mutex);
    m_animationsDirectory = directory;
}

void StandinServer::addRoute(std::unique_ptr<StandinRoute> route)
{
    // A null route is dropped, so routeAnswer can use each entry without a check. The mutex
    // doesn't cover m_routes: add routes on the server's thread.
    if (route)
        m_routes.push_back(std::move(route));
}

// Picks the override for a request and counts the use under the same lock, so a clear from another
// thread can't come between. An override with a matching query value wins; the plain one for the
// path is looked up only when none fits.
std::optional<StandinOverride> StandinServer::takeOverride(const QString &path, const QUrlQuery &query)
{
    QMutexLocker lock(&m_mutex);
    auto it = m_overrides.end();
    for (auto candidate = m_overrides.begin(); candidate != m_overrides.end(); ++candidate) {
        if (candidate->path == path && !candidate->matchKey.isEmpty() && query.hasQueryItem(candidate->matchKey)
            && queryValueMatches(query.queryItemValue(candidate->matchKey, QUrl::FullyDecoded), candidate->matchValue)) {
            it = candidate;
            break;
        }
    }
    if (it == m_overrides.end())
        it = m_overrides.find(path);
    if (it == m_overrides.end())
        return std::nullopt;
    if (it->times == 0) {
        // A count of zero was never meant to apply.
        m_overrides.erase(it);
        return std::nullopt;
    }
    // Copied before the count goes down, since the entry may be erased. With times 2 the first
    // request leaves 1, the second reaches 0 and removes the entry; a negative count is never
    // lowered.
    StandinOverride found = it.value();
    if (it->times > 0 && --it->times == 0)
        m_overrides.erase(it);
    return found;
}

void StandinServer::logRequest(const StandinRequest &entry)
{
    {
        QMutexLocker lock(&m_mutex);
        m_requests.append(entry);
        if (m_requests.size() > kMaxLoggedRequests)
            m_requests.remove(0, m_requests.size() - kMaxLoggedRequests);
    }
    // Sent after the lock is released: a directly connected slot may call requests(), which locks
    // the same mutex.
    Q_EMIT requestReceived(entry);
}

// Tries the routes in order and gives the first match's answer. Only a matched path can yield the
// 405 here, so a POST to an unknown path gets 404.
StandinServer::Answer StandinServer::routeAnswer(const QString &method, const QString &path,
                                                 const QUrlQuery &query,
                                                 const QByteArray &body, const QString &encodedPath) const
{
    for (const auto &route : m_routes) {
        if (!route->matches(path))
            continue;
        if (method != QLatin1String("GET"))
            return {405, errorBody(QStringLiteral("method not allowed")), "application/json"};
        // now() locks the mutex by itself, so it's called before the block below takes the lock.
        StandinRouteRequest routeRequest{method, path, query, body, now()};
        {
            // The settings are copied under the lock, and handle() then runs without it, so a slow
            // route doesn't hold up callers on other threads.
            QMutexLocker lock(&m_mutex);
            routeRequest.allAlerts = m_allAlerts;
            routeRequest.animationsDirectory = m_animationsDirectory;
        }
        routeRequest.encodedPath = encodedPath.isEmpty() ? path : encodedPath;
        const StandinResponse response = route->handle(routeRequest);
        return {response.status, response.body, response.contentType, response.cacheControl};
    }
    return {404, errorBody(QStringLiteral("no such path")), "application/json"};
}

// Fills `answer` for every control request, errors included, and returns true; handleRequest
// ignores the result and writes `answer`. Changes go through the public methods, which lock by
// themselves, so the mutex isn't held here.
bool StandinServer::handleControl(const QString &method, const QString &path,
                                  const QUrlQuery &query, const QByteArray &body, Answer &answer)
{
    const auto ok = [&answer] {
        answer = {200, QJsonDocument(QJsonObject{{QStringLiteral("ok"), true}}).toJson(QJsonDocument::Compact),
                  "application/json"};
        return true;
    };
    const auto fail = [&answer](int status, const QString &message) {
        answer = {status, errorBody(message), "application/json"};
        return true;
    };

    if (path == kRequestsPath) {
        if (method == QLatin1String("GET")) {
            QJsonArray entries;
            for (const StandinRequest &entry : requests()) {
                entries.append(QJsonObject{{QStringLiteral("method"), entry.method},
                                           {QStringLiteral("path"), entry.path},
                                           {QStringLiteral("query"), entry.query},
                                           {QStringLiteral("status"), entry.status}});
            }
            answer = {200, QJsonDocument(entries).toJson(QJsonDocument::Compact), "application/json"};
            return true;
        }
        if (method == QLatin1String("DELETE")) {
            clearRequests();
            return ok();
        }
        return fail(405, QStringLiteral("method not allowed"));
    }

    if (path == kOverridePath) {
        if (method == QLatin1String("DELETE")) {
            if (query.hasQueryItem(QStringLiteral("path")))
                clearOverride(query.queryItemValue(QStringLiteral("path"), QUrl::FullyDecoded));
            else
                clearOverrides();
            return ok();
        }
        if (method != QLatin1String("POST"))
            return fail(405, QStringLiteral("method not allowed"));

        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
        if (parseError.error != QJsonParseError::NoError || !document.isObject())
            return fail(400, QStringLiteral("body must be a JSON object"));
        const QJsonObject object = document.object();

        // Built up locally and stored only once every field has passed, so a bad object leaves the
        // overrides in force as they were.
        StandinOverride override;
        const QJsonValue pathValue = object.value(QStringLiteral("path"));
        if (!pathValue.isString() || !pathValue.toString().startsWith(QLatin1Char('/')))
            return fail(400, QStringLiteral("path must be a text starting with /"));
        override.path = pathValue.toString();

        if (object.contains(QStringLiteral("status"))) {
            const auto status = wholeNumber(object.value(QStringLiteral("status")), 100, 599);
            if (!status)
                return fail(400, QStringLiteral("status must be a whole number from 100 to 599"));
            override.status = *status;
        }
        if (object.contains(QStringLiteral("delayMs"))) {
            const auto delay = wholeNumber(object.value(QStringLiteral("delayMs")), 0, kMaxDelayMs);
            if (!delay)
                return fail(400, QStringLiteral("delayMs must be a whole number from 0 to 600000"));
            override.delayMs = *delay;
        }
        if (object.contains(QStringLiteral("times"))) {
            const auto times = wholeNumber(object.value(QStringLiteral("times")), -1, 1000000);
            // Zero lies within the range given to wholeNumber but is refused here, because such an
            // override would never apply.
            if (!times || *times == 0)
                return fail(400, QStringLiteral("times must be -1 or a positive whole number"));
            override.times = *times;
        }
        if (object.contains(QStringLiteral("contentType"))) {
            const QJsonValue type = object.value(QStringLiteral("contentType"));
            // The text is written into the head as part of a header line, so a line break within
            // it would start a new one.
            if (!type.isString() || type.toString().isEmpty()
                || type.toString().contains(QLatin1Char('\r'))
                || type.toString().contains(QLatin1Char('\n')))
                return fail(400, QStringLiteral("contentType must be a one-line text"));
            // Used only when the override has a body; otherwise the route's own type is sent.
            override.contentType = type.toString().toUtf8();
        }
        if (object.contains(QStringLiteral("match"))) {
            const QJsonValue match = object.value(QStringLiteral("match"));
            const QJsonObject pair = match.toObject();
            const QJsonValue value = pair.isEmpty() ? QJsonValue() : pair.begin().value();
            if (!match.isObject() || pair.size() != 1 || pair.begin().key().isEmpty()
                || !(value.isString() || value.isDouble()))
                return fail(400, QStringLiteral("match must be an object of one query key and its text or number"));
            override.matchKey = pair.begin().key();
            // Seventeen significant digits carry a double through text unchanged, so
            // queryValueMatches compares the number that was sent.
            override.matchValue = value.isString() ? value.toString() : QString::number(value.toDouble(), 'g', 17);
        }
        // A missing or null body leaves override.body unset and keeps the route's own body; an
        // empty text sets it, and an empty body is sent.
        const QJsonValue bodyValue = object.value(QStringLiteral("body"));
        if (bodyValue.isString()) {
            override.body = bodyValue.toString().toUtf8();
        } else if (bodyValue.isObject()) {
            override.body = QJsonDocument(bodyValue.toObject()).toJson(QJsonDocument::Compact);
        } else if (bodyValue.isArray()) {
            override.body = QJsonDocument(bodyValue.toArray()).toJson(QJsonDocument::Compact);
        } else if (!bodyValue.isUndefined() && !bodyValue.isNull()) {
            return fail(400, QStringLiteral("body must be a text, an object or a list"));
        }
        setOverride(override);
        return ok();
    }

    return fail(404, QStringLiteral("no such control path"));
}

bool StandinServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    const QString method = methodName(request.method());
    const QUrl url = request.url();
    const QString path = url.path(QUrl::FullyDecoded);
    const QUrlQuery query(url);
    const bool keepAlive =
        request.value(QByteArrayLiteral("connection")).compare("close", Qt::CaseInsensitive) != 0;

    Answer answer;
    if (path.startsWith(kControlPrefix)) {
        handleControl(method, path, query, request.body(), answer);
        writeAnswer(socket, answer, keepAlive);
        return true;
    }

    const std::optional<StandinOverride> override = takeOverride(path, query);
    // With a body of its own the override replaces the route altogether, which isn't even called,
    // so this also works for a path no route serves.
    if (override && override->body) {
        answer = {override->status, *override->body, override->contentType};
    } else {
        answer = routeAnswer(method, path, query, request.body(), url.path(QUrl::FullyEncoded));
        if (override) {
            answer.status = override->status;
            // A test's canned status must not be kept by a client's cache.
            answer.cacheControl = QByteArrayLiteral("no-store");
        }
    }

    // Logged before the answer is written, so a test that has the answer in hand finds the request
    // in the log. Under an override the status is the canned one.
    logRequest({method, path, url.query(QUrl::FullyEncoded), answer.status});

    const int delayMs = override ? override->delayMs : 0;
    // A timer instead of a wait keeps the event loop free for other requests. With `this` as its
    // context, a pending answer is dropped when the server is destroyed.
    if (delayMs <= 0) {
        writeAnswer(socket, answer, keepAlive);
        return true;
    }
    // The client may hang up while we wait: the socket is then deleted and nothing is written.
    QTimer::singleShot(delayMs, this, [socket = QPointer<QTcpSocket>(socket), answer, keepAlive] {
        if (socket && socket->state() == QAbstractSocket::ConnectedState)
            writeAnswer(socket, answer, keepAlive);
    });
    return true;
}

void StandinServer::missingHandler(const QHttpServerRequest &, QTcpSocket *socket)
{
    // For requests that handleRequest turns down by returning false; unknown paths it takes itself
    // get their 404 from routeAnswer. The connection is closed afterwards.
    writeAnswer(socket, {404, errorBody(QStringLiteral("no such path")), "application/json"}, false);
}

void StandinServer::writeAnswer(QTcpSocket *socket, const Answer &answer, bool keepAlive)
{
    QByteArray head;
    head += "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reasonPhrase(answer.status) + "\r\n";
    if (!answer.contentType.isEmpty())
        head += "Content-Type: " + answer.contentType + "\r\n";
    head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    head += "Cache-Control: " + (answer.cacheControl.isEmpty() ? QByteArrayLiteral("no-store") : answer.cacheControl)
        + "\r\n";
    head += keepAlive ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
    head += "\r\n";
    // One write, without Nagle's delay: a head and a body sent apart can wait out the client's
    // delayed acknowledgement (tens of milliseconds a request).
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    socket->write(head + answer.body);
    // disconnectFromHost() waits for the written bytes to go out before it closes.
    if (!keepAlive)
        socket->disconnectFromHost();
}
