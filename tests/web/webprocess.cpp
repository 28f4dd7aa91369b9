#include "webprocess.h"

#include <QProcessEnvironment>
#include <QTcpServer>
#include <QTcpSocket>

namespace fleet {
QString url()
{
    return QStringLiteral("postgresql:///webfleet?host=%1&user=kapstat_admin")
        .arg(QStringLiteral(KAPSTAT_TEST_PG_DIR));
}
} // namespace fleet

namespace {

// Lets the system pick a loopback port and returns it; the probe closes on return, so the port is
// only likely to be still free when the child binds it.
quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

// The answer's length when its head is complete: head plus Content-Length; -1 until then.
qsizetype answerLength(const QByteArray& data, HttpAnswer* answer)
{
    const qsizetype headEnd = data.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return -1;
    const QList<QByteArray> lines = data.left(headEnd).split('\n');
    // The status is the second space-separated word of the first line: "HTTP/1.1 404 Not Found"
    // gives 404, and a missing word gives 0.
    answer->status = lines.front().split(' ').value(1).toInt();
    for (const QByteArray& line : lines.mid(1)) {
        const qsizetype colon = line.indexOf(':');
        // Lines were split on '\n' only, so trimmed() drops each line's trailing '\r' along with
        // the spaces around the value.
        answer->headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    // Example: "\r\n\r\n" found at 100 and Content-Length 12 gives 100 + 4 + 12 = 116 bytes in
    // all; without Content-Length the body is taken as empty.
    return headEnd + 4 + answer->headers.value("content-length").toLongLong();
}

} // namespace

WebProcess::WebProcess(const QString& url, const QStringList& arguments,
                       const QStringList& environment)
{
    const quint16 port = freePort();
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    // Inserted before the caller's entries, so a "KAPSTAT_WEB_NOW=..." entry in environment
    // replaces it.
    variables.insert(QStringLiteral("KAPSTAT_WEB_NOW"), QString::fromLatin1(fleet::Now));
    for (const QString& variable : environment)
        variables.insert(variable.section(QLatin1Char('='), 0, 0),
                         variable.section(QLatin1Char('='), 1));
    m_process.setProcessEnvironment(variables);
    // stderr is the read channel so that waitForReadyRead wakes on the server's announcement.
    m_process.setReadChannel(QProcess::StandardError);
    m_process.start(QStringLiteral(KAPSTAT_WEB_PATH),
                    QStringList{QStringLiteral("--db"), url, QStringLiteral("--listen"),
                                QStringLiteral("127.0.0.1:%1").arg(port)} +
                        arguments);
    // It says where it listens once it does.
    QByteArray said;
    // Each wait lasts up to 10 s; if the child exits or stays silent, the loop ends with m_port
    // still 0.
    while (m_process.waitForReadyRead(10000)) {
        said += m_process.readAllStandardError();
        if (said.contains("http://")) {
            m_port = port;
            return;
        }
    }
}

WebProcess::~WebProcess()
{
    m_process.terminate();
    m_process.waitForFinished(5000);
}

QString WebProcess::errors() const
{
    return QString::fromUtf8(m_process.readAllStandardError());
}

HttpAnswer WebProcess::send(const QByteArray& request) const
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, m_port);
    HttpAnswer answer;
    if (!socket.waitForConnected(5000))
        return answer;
    socket.write(request);
    QByteArray data;
    qsizetype length = -1;
    // Reading stops once the computed length is reached, or after 30 s without new data.
    while ((length < 0 || data.size() < length) && socket.waitForReadyRead(30000)) {
        data += socket.readAll();
        length = answerLength(data, &answer);
    }
    // An incomplete answer is returned as an empty one with status 0, discarding any headers
    // already parsed.
    if (length < 0 || data.size() < length)
        return HttpAnswer{};
    answer.body = data.mid(data.indexOf("\r\n\r\n") + 4, length);
    return answer;
}

HttpAnswer WebProcess::get(const QByteArray& target, const QByteArray& headers) const
{
    // The bare "\r\n" ends the head, so every header in headers must end with its own "\r\n".
    return send("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headers + "\r\n");
}

std::pair<int, QString> WebProcess::run(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(KAPSTAT_WEB_PATH), arguments);
    process.waitForFinished(10000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}
