#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QUrlQuery>
#include <QtHttpServer/QAbstractHttpServer>

#include <memory>
#include <optional>
#include <vector>

class QTcpSocket;
class StandinRoute;

/**
 * One request the stand-in received, as kept in its log. `query` is the query text exactly as the
 * client sent it (still percent-encoded, no leading "?"); `status` is the status it was answered
 * with (an override's status when one applied).
 */
struct StandinRequest
{
    QString method; ///< "GET", "POST", ...
    QString path;   ///< decoded path, for example "/v1/weather"
    QString query;  ///< raw query text, for example "current=true&hourly=true&daily=true&latitude=45.4642"
    int status = 0;

    /** The decoded value of the first query item `key`, or a null string when absent. */
    QString queryValue(const QString &key) const;
    bool hasQueryItem(const QString &key) const;

    friend bool operator==(const StandinRequest &, const StandinRequest &) = default;
};

/**
 * A canned answer for one path, set by a test. Applies to requests of any method whose decoded
 * path equals `path` exactly (query ignored), whether or not a route serves that path.
 *
 * - `status`: the status to answer with.
 * - `body`: the body to send; when absent, the route's normal body is sent with `status` (so a
 *   test can serve a valid document under an error status). Absent on a path without a route
 *   gives an empty body.
 * - `contentType`: content type of `body` (default "application/json").
 * - `delayMs`: the answer is held back this long (milliseconds) before it is written; a client
 *   that gives up in the meantime is simply not answered.
 * - `times`: how many requests it applies to before it lapses; negative means until cleared.
 */
struct StandinOverride
{
    QString path;
    int status = 200;
    std::optional<QByteArray> body;
    QByteArray contentType = QByteArrayLiteral("application/json");
    int delayMs = 0;
    int times = -1;
    /**
     * When set, the override applies only to requests whose query value `matchKey` equals
     * `matchValue` (as numbers when both are numbers, so "52.5" matches "52.500"). Matched
     * overrides of a path are tried before its plain one; several may coexist, one per value.
     */
    QString matchKey;
    QString matchValue;
};

/**
 * The local stand-in for the application's web services: an HTTP server on 127.0.0.1 that answers
 * every endpoint the app calls with synthetic, deterministic documents (deterministic for a place
 * and an hour of the server's clock), plus a control API for tests.
 *
 * A new server already serves the standard routes (registered in one place, StandinRoutes.cpp):
 * - GET /v1/weather?current=..&hourly=..&daily=..[&alerts=..]&latitude=..&longitude=..&lang=..
 *   &unit=..[&agency=..] : the forecast document (168 hours from the current hour, 15 local days
 *   from today, alerts for some places and days; see WeatherRoute.h).
 * - GET /aqi?lat=..&lon=.. : the air-quality document with daily pollutant forecasts from two
 *   days ago to six days ahead (see AqiRoute.h).
 * - GET /terms-of-service, /privacy-policy, /social/<twitter|discord|instagram|telegram> : small
 *   plain HTML pages, the targets of the settings screen's links (see PlainPagesRoute.h).
 * - GET /animations/<folder>/<condition>.mp4 : the weather illustration clips (see AnimationRoute.h).
 * - The radar (see RadarRoutes.h): GET /v1/radar/weather-maps.json and /v1/satellite/weather-maps.json
 *   (frame indexes), /v2/radar/<t>/256/<z>/<x>/<y>/2/1_0.png and /v2/satellite/…/0/1_0.png (tiles),
 *   /<endpoint>/<x>/<y>/<z>/<seconds> (map-tile layers), /v1/maps/legend/<name>, /v1/cyclones.
 * Every value depends only on the place, the clock's hour and the agency, except the current
 * conditions' "Time", which is the clock's minute.
 * Bad or missing parameters answer 400 with {"error":"<short text>"}; unknown paths 404.
 *
 * Control API over HTTP (never written to the request log):
 * - POST /_standin/override with a JSON object {"path":"/v1/weather","status":500,
 *   "body":"<text>" or a JSON object or list,"contentType":"text/plain","delayMs":100,"times":1};
 *   only "path" is required; "match":{"latitude":52.52} limits it to requests with that query
 *   value. Answers 200 {"ok":true}, or 400 {"error":..} for a bad object.
 * - DELETE /_standin/override[?path=/v1/weather] : drops that path's override, or all of them.
 * - GET /_standin/requests : the log as a JSON array of {"method","path","query","status"}.
 * - DELETE /_standin/requests : empties the log.
 *
 * Threading: the server answers on the thread it lives on (an event loop must run there, as it
 * does inside QSignalSpy::wait or QCoro::waitFor). The clock, override and log members may be
 * called from any thread.
 *
 * The program `cirranel-standin` wraps this class; its first line on stdout is exactly
 * "listening on 127.0.0.1:<port>\n" (see kListeningLinePrefix).
 */
class StandinServer : public QAbstractHttpServer
{
    Q_OBJECT

public:
    /** The first line the program prints, followed by the port number and a newline. */
    static constexpr const char *kListeningLinePrefix = "listening on 127.0.0.1:";
    /** The port the program listens on when none is given; the build's default service hosts use it. */
    static constexpr quint16 kDefaultPort = 8765;
    /** The log keeps at most this many entries; the oldest are dropped first. */
    static constexpr int kMaxLoggedRequests = 10000;

    /** Makes a server with the standard routes; call listen() to start it. */
    explicit StandinServer(QObject *parent = nullptr);
    ~StandinServer() override;

    /** Starts listening on 127.0.0.1:`port` (0 picks a free port). False when the port is taken. */
    bool listen(quint16 port = 0);
    /** The port listened on, or 0 before a successful listen(). */
    quint16 port() const;
    /** "http://127.0.0.1:<port>", without a trailing slash: the base address of every service. */
    QUrl baseUrl() const;

    /** Fixes the clock the documents are made for; an invalid date-time returns to the system clock. */
    void setNow(const QDateTime &now);
    /** The clock's current time, in UTC. */
    QDateTime now() const;

    /**
     * Gives every place's forecast the same three alerts around the clock's time: an expired one
     * first, then a running one and a future one (advisory, watch, warning), one of them with a long
     * description, so that runs and screenshots show the alert card.
     */
    void setAllAlerts(bool on);
    bool allAlerts() const;
    /** Directory the /animations/ clips are read from; empty: the built-in default. */
    void setAnimationsDirectory(const QString &directory);

    /** Sets the override of `override.path` (and its match), replacing any earlier one for both. */
    void setOverride(const StandinOverride &override);
    /** Drops every override of `path`, matched ones included. */
    void clearOverride(const QString &path);
    void clearOverrides();

    /** The requests served so far, oldest first (control requests excluded). */
    QList<StandinRequest> requests() const;
    /** The logged requests whose path equals `path`. */
    QList<StandinRequest> requests(const QString &path) const;
    void clearRequests();

    /** Adds a route; routes are tried in the order they were added. Takes ownership. */
    void addRoute(std::unique_ptr<StandinRoute> route);

Q_SIGNALS:
    /** A request was received and logged (emitted before any delay of its answer). */
    void requestReceived(const StandinRequest &request);

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    struct Answer
    {
        int status = 200;
        QByteArray body;
        QByteArray contentType;
        QByteArray cacheControl = QByteArrayLiteral("no-store");
    };

    bool handleControl(const QString &method, const QString &path, const QUrlQuery &query,
                       const QByteArray &body, Answer &answer);
    std::optional<StandinOverride> takeOverride(const QString &path, const QUrlQuery &query);
    Answer routeAnswer(const QString &method, const QString &path, const QUrlQuery &query,
                       const QByteArray &body, const QString &encodedPath = {}) const;
    void logRequest(const StandinRequest &entry);
    static void writeAnswer(QTcpSocket *socket, const Answer &answer, bool keepAlive);

    std::vector<std::unique_ptr<StandinRoute>> m_routes;
    quint16 m_port = 0;

    mutable QMutex m_mutex; // guards the members below
    QDateTime m_fixedNow;
    bool m_allAlerts = false;
    QString m_animationsDirectory;
    QHash<QString, StandinOverride> m_overrides;
    QList<StandinRequest> m_requests;
};
