/*
 * Sends one request to the server and blocks in a local event loop until the answer is in, so that
 * tests read as plain calls.
 */
#include "StandinTestClient.h"

#include "StandinServer.h"

#include <QBuffer>
#include <QNetworkReply>
#include <QSignalSpy>

StandinTestClient::StandinTestClient(const StandinServer &server)
    : m_server(server)
{
}

StandinTestClient::Reply StandinTestClient::get(const QString &pathAndQuery)
{
    return send("GET", pathAndQuery);
}

StandinTestClient::Reply StandinTestClient::send(const QByteArray &method, const QString &pathAndQuery,
                                                 const QByteArray &body)
{
    QNetworkRequest request(QUrl(m_server.baseUrl().toString() + pathAndQuery));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    // The request reads its body from this buffer while it is sent, so the buffer has to stay
    // alive until the reply is finished and deleted.
    QBuffer buffer;
    buffer.setData(body);
    buffer.open(QIODevice::ReadOnly);
    QNetworkReply *reply = m_network.sendCustomRequest(request, method, &buffer);
    QSignalSpy finished(reply, &QNetworkReply::finished);
    // Waiting for a signal that has already been emitted would cost the full ten seconds.
    if (!reply->isFinished())
        finished.wait(10000);
    Reply result;
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.body = reply->readAll();
    result.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    delete reply;
    return result;
}
