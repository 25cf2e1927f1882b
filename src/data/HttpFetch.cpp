#include "HttpFetch.h"

#include <QCoroNetworkReply>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace HttpFetch {

namespace {

struct DeleteLater
{
    void operator()(QObject *object) const { object->deleteLater(); }
};

bool isLoopbackHost(const QString &host)
{
    if (host.compare(u"localhost"_s, Qt::CaseInsensitive) == 0)
        return true;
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
    while (exponent.size() > 2 && exponent.startsWith(u'0'))
        exponent.remove(0, 1);
    if (exponent.size() < 2)
        exponent.prepend(u'0');
    return mantissa + u'e' + sign + exponent;
}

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

QCoro::Task<Expected<QByteArray>> get(QNetworkAccessManager *network, QUrl url)
{
    if (const std::optional<DataError> refused = checkAddress(url))
        co_return *refused;

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    // The platform HTTP clients give up on a silent server after a minute; so do we.
    request.setTransferTimeout(60'000);
    std::unique_ptr<QNetworkReply, DeleteLater> reply(network->get(request));
    QNetworkReply *raw = reply.get();
    QObject::connect(raw, &QNetworkReply::redirected, raw, [raw](const QUrl &target) {
        if (checkAddress(target))
            raw->abort();
        else
            Q_EMIT raw->redirectAllowed();
    });

    co_await raw;

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid()) {
        const int code = status.toInt();
        if (code < 200 || code > 299)
            co_return DataError::badServerResponse(
                u"The server answered with HTTP status %1"_s.arg(code));
    }
    if (reply->error() != QNetworkReply::NoError)
        co_return DataError::network(reply->errorString());
    co_return reply->readAll();
}

QString decimalText(double value)
{
    if (std::isnan(value))
        return u"nan"_s;
    if (std::isinf(value))
        return value > 0 ? u"inf"_s : u"-inf"_s;
    if (value == 0)
        return std::signbit(value) ? u"-0.0"_s : u"0.0"_s;
    const double magnitude = std::fabs(value);
    if (magnitude < 1e-4 || magnitude >= 9007199254740992.0)
        return normaliseExponent(QString::number(value, 'e', QLocale::FloatingPointShortest));
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    if (!text.contains(u'.'))
        text += u".0"_s;
    return text;
}

QNetworkAccessManager *sharedNetwork()
{
    static QNetworkAccessManager *network = new QNetworkAccessManager;
    return network;
}

} // namespace HttpFetch
