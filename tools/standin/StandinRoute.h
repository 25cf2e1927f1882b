#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonDocument>
#include <QString>
#include <QUrlQuery>

#include <optional>

/** What a route is given: the parts of one request and the server's clock at its arrival. */
struct StandinRouteRequest
{
    QString method;
    QString path; ///< decoded
    QUrlQuery query;
    QByteArray body;
    QDateTime now; ///< UTC
    /** Every place gets the three sample alerts (StandinServer::setAllAlerts). */
    bool allAlerts = false;
    /** Where the animation clips are read from; empty: the built-in default. */
    QString animationsDirectory;
    /** The path as the client sent it (percent-encoded); empty: same as `path`. */
    QString encodedPath;
};

/** What a route answers. */
struct StandinResponse
{
    int status = 200;
    QByteArray body;
    QByteArray contentType = QByteArrayLiteral("application/json");
    /** The "Cache-Control" header sent with the answer. */
    QByteArray cacheControl = QByteArrayLiteral("no-store");

    static StandinResponse json(const QJsonDocument &document, int status = 200);
    /** {"error":"<message>"} with the given status. */
    static StandinResponse error(int status, const QString &message);
};

/**
 * One endpoint of the stand-in. Each service's endpoint lives in its own class and file; the
 * standard set is registered in StandinRoutes.cpp.
 */
class StandinRoute
{
public:
    virtual ~StandinRoute() = default;

    /** True when this route serves the (decoded) path. */
    virtual bool matches(const QString &path) const = 0;
    /** Answers one request; must not throw and must cope with any query. */
    virtual StandinResponse handle(const StandinRouteRequest &request) const = 0;
};

/** Reading of query parameters that turns every fault into a short message for a 400. */
namespace StandinQuery {

/** A finite number within [min, max]; sets `error` and gives nullopt when absent or not one. */
std::optional<double> number(const QUrlQuery &query, const QString &key, double min, double max,
                             QString &error);
/** "true" or "false"; absent gives `fallback`; anything else sets `error`. */
std::optional<bool> flag(const QUrlQuery &query, const QString &key, bool fallback, QString &error);

} // namespace StandinQuery
