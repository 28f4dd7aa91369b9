#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

namespace kapstat::web {

// What the routes read of a request: nothing else of it reaches them.
struct WebRequest
{
    QByteArray method; // "GET"
    QUrl url;
    QByteArray authorization;
    QByteArray acceptLanguage;
    qsizetype headerBytes = 0; // of every header together
    QByteArray acceptEncoding = {};
};

// An answer, whole: status, type, body and the headers of its own.
struct WebReply
{
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;

    static WebReply html(QByteArray body) { return {200, "text/html; charset=utf-8", body, {}}; }
    static WebReply json(QByteArray body) { return {200, "application/json", body, {}}; }
    static WebReply text(int status, const QString& message)
    {
        return {status, "text/plain; charset=utf-8", message.toUtf8() + '\n', {}};
    }
};

} // namespace kapstat::web
