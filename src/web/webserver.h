#pragma once

#include <QAbstractHttpServer>

namespace kapstat::web {

class WebRoutes;

// The HTTP side: hands each request's method, URL and the two headers the routes read to them,
// and writes their answer. Every request is answered whole on the event loop's thread.
class WebServer : public QAbstractHttpServer
{
    Q_OBJECT

public:
    explicit WebServer(WebRoutes& routes, QObject* parent = nullptr);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    WebRoutes& m_routes;
};

} // namespace kapstat::web
