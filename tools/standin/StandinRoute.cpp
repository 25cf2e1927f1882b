/*
 * Builds JSON answers and reads query parameters for the routes. A reader gives nullopt with the
 * message in `error`, which a route can pass to StandinResponse::error for its answer; on success
 * `error` is left as it was.
 */
#include "StandinRoute.h"

#include <QJsonObject>

#include <cmath>

StandinResponse StandinResponse::json(const QJsonDocument &document, int status)
{
    return {status, document.toJson(QJsonDocument::Compact), QByteArrayLiteral("application/json")};
}

StandinResponse StandinResponse::error(int status, const QString &message)
{
    return json(QJsonDocument(QJsonObject{{QStringLiteral("error"), message}}), status);
}

namespace StandinQuery {

std::optional<double> number(const QUrlQuery &query, const QString &key, double min, double max,
                             QString &error)
{
    if (!query.hasQueryItem(key)) {
        error = QStringLiteral("missing %1").arg(key);
        return std::nullopt;
    }
    bool ok = false;
    const QString text = query.queryItemValue(key, QUrl::FullyDecoded).trimmed();
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        error = QStringLiteral("%1 is not a number").arg(key);
        return std::nullopt;
    }
    if (value < min || value > max) {
        error = QStringLiteral("%1 out of range").arg(key);
        return std::nullopt;
    }
    return value;
}

std::optional<bool> flag(const QUrlQuery &query, const QString &key, bool fallback, QString &error)
{
    if (!query.hasQueryItem(key))
        return fallback;
    // The comparison is exact, so "TRUE", "1" and an empty value are errors, not the fallback.
    const QString text = query.queryItemValue(key, QUrl::FullyDecoded);
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    error = QStringLiteral("%1 must be true or false").arg(key);
    return std::nullopt;
}

} // namespace StandinQuery
