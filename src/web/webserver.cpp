#include "web/webserver.h"

#include "web/webroutes.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QTcpSocket>

namespace kapstat::web {

namespace {

QByteArray methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Head:
        return "HEAD";
    default:
        return "OTHER";
    }
}

} // namespace

WebServer::WebServer(WebRoutes& routes, QObject* parent)
    : QAbstractHttpServer(parent), m_routes(routes)
{
}

bool WebServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    qsizetype headerBytes = 0;
    for (const auto& [name, value] : request.headers())
        headerBytes += name.size() + value.size() + 4;
    const WebReply reply = m_routes.answer(
        {methodName(request.method()), request.url(), request.value("authorization"),
         request.value("accept-language"), headerBytes, request.value("accept-encoding")});
    QHttpServerResponse response(reply.contentType, reply.body,
                                 static_cast<QHttpServerResponse::StatusCode>(reply.status));
    for (const auto& [name, value] : reply.headers)
        response.addHeader(name, value);
    // Qt writes the head and the body apart: without this a body smaller than a segment waits
    // for the client's delayed acknowledgement of the head (40 ms on Linux) on a kept-alive
    // connection.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    response.write(makeResponder(request, socket));
    return true;
}

void WebServer::missingHandler(const QHttpServerRequest&, QTcpSocket*)
{
    // Never reached: handleRequest answers every request.
}

} // namespace kapstat::web
