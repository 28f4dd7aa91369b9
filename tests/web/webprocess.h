#pragma once

#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>

// The fleet the web_fleet fixture made (tests/web/webfleet.py): its database and the moment the
// pages are looked at.
namespace fleet {
QString url();
inline const char* Now = "2020-04-27 06:00:00";
} // namespace fleet

// An answer as it came over the socket.
struct HttpAnswer
{
    int status = 0;                       // 0: the server closed the connection without an answer
    QMap<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
};

// kapstat-web started on a free port of this machine, stopped with the object.
class WebProcess
{
public:
    // Starts it with the arguments after --db URL --listen 127.0.0.1:PORT; environment variables
    // as "NAME=value".
    WebProcess(const QString& url, const QStringList& arguments = {},
               const QStringList& environment = {});
    ~WebProcess();

    bool started() const { return m_port != 0; }
    QString errors() const;
    quint16 port() const { return m_port; }

    // Sends the request as given (bytes on the wire) and reads the answer.
    HttpAnswer send(const QByteArray& request) const;
    HttpAnswer get(const QByteArray& target, const QByteArray& headers = {}) const;

    // kapstat-web run to its end: exit status and what it wrote on stderr.
    static std::pair<int, QString> run(const QStringList& arguments);

private:
    mutable QProcess m_process;
    quint16 m_port = 0;
};
