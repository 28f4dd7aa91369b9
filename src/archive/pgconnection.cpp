#include "archive/pgconnection.h"

#include <QRegularExpression>
#include <cerrno>
#include <libpq-fe.h>
#include <poll.h>
#include <vector>

namespace kapstat::archive {

bool PgResult::ok() const
{
    const ExecStatusType status = PQresultStatus(m_result.get());
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

int PgResult::rows() const
{
    return m_result ? PQntuples(m_result.get()) : 0;
}

QString PgResult::text(int row, int column) const
{
    return QString::fromUtf8(PQgetvalue(m_result.get(), row, column));
}

bool PgResult::isNull(int row, int column) const
{
    return PQgetisnull(m_result.get(), row, column) != 0;
}

qint64 PgResult::affected() const
{
    return QByteArray(PQcmdTuples(m_result.get())).toLongLong();
}

void PgResult::Clear::operator()(pg_result* result) const
{
    PQclear(result);
}

PgConnection::~PgConnection()
{
    close();
}

bool PgConnection::open(const QString& url, const QString& password)
{
    close();
    // The URL is expanded as libpq's dbname; a password typed in joins it without entering it.
    const QByteArray dbname = url.toUtf8();
    const QByteArray typed = password.toUtf8();
    const char* keys[] = {"dbname", password.isEmpty() ? nullptr : "password", nullptr};
    const char* values[] = {dbname.constData(), typed.constData(), nullptr};
    m_conn = PQconnectdbParams(keys, values, 1);
    if (PQstatus(m_conn) == CONNECTION_OK) {
        // The server's notices ("already exists, skipping") are no news to our users.
        PQsetNoticeProcessor(
            m_conn, [](void*, const char*) {}, nullptr);
        // Our texts are UTF-8 whatever the server's locale; times are plain local times.
        return run(QStringLiteral("SET client_encoding TO 'UTF8'")) &&
               run(QStringLiteral("SET DateStyle TO 'ISO, YMD'"));
    }
    m_error = tr("Nie można połączyć się z archiwum %1: %2").arg(shownUrl(url), serverMessage());
    close();
    return false;
}

void PgConnection::close()
{
    if (m_conn)
        PQfinish(m_conn);
    m_conn = nullptr;
}

QString PgConnection::serverMessage() const
{
    return QString::fromUtf8(PQerrorMessage(m_conn))
        .trimmed()
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
}

bool PgConnection::fail(const QString& what)
{
    m_error = tr("Błąd archiwum (%1): %2").arg(what, serverMessage());
    return false;
}

PgResult PgConnection::exec(const QString& sql, const QList<QString>& parameters,
                            const std::function<bool()>& goOn)
{
    QList<QByteArray> values;
    std::vector<const char*> pointers;
    values.reserve(parameters.size());
    for (const QString& parameter : parameters)
        values << parameter.toUtf8();
    for (qsizetype i = 0; i < parameters.size(); ++i)
        pointers.push_back(parameters[i].isNull() ? nullptr : values[i].constData());
    const QByteArray statement = sql.toUtf8();
    PgResult result(goOn ? execWaiting(statement, pointers, goOn)
                         : PQexecParams(m_conn, statement.constData(), int(pointers.size()),
                                        nullptr, pointers.data(), nullptr, nullptr, 0));
    if (!result.ok())
        fail(sql.section(QLatin1Char(' '), 0, 1));
    return result;
}

pg_result* PgConnection::execWaiting(const QByteArray& sql, const std::vector<const char*>& values,
                                     const std::function<bool()>& goOn)
{
    if (!PQsendQueryParams(m_conn, sql.constData(), int(values.size()), nullptr, values.data(),
                           nullptr, nullptr, 0))
        return nullptr;
    constexpr int TickMilliseconds = 100;
    bool cancelled = false;
    while (PQisBusy(m_conn)) {
        pollfd socket{PQsocket(m_conn), POLLIN, 0};
        if ((poll(&socket, 1, TickMilliseconds) < 0 && errno != EINTR) || !PQconsumeInput(m_conn))
            break; // the connection is lost: the result says so
        if (!cancelled && !goOn()) {
            cancelStatement();
            cancelled = true;
        }
    }
    pg_result* last = nullptr;
    while (pg_result* next = PQgetResult(m_conn)) {
        PQclear(last);
        last = next;
    }
    return last;
}

bool PgConnection::run(const QString& sql, const QList<QString>& parameters)
{
    return exec(sql, parameters).ok();
}

bool PgConnection::beginCopyIn(const QString& sql)
{
    PGresult* result = PQexec(m_conn, sql.toUtf8().constData());
    const bool started = PQresultStatus(result) == PGRES_COPY_IN;
    PQclear(result);
    return started || fail(QStringLiteral("COPY"));
}

bool PgConnection::putCopyData(const QByteArray& lines)
{
    return PQputCopyData(m_conn, lines.constData(), int(lines.size())) == 1 ||
           fail(QStringLiteral("COPY"));
}

bool PgConnection::endCopyIn()
{
    if (PQputCopyEnd(m_conn, nullptr) != 1)
        return fail(QStringLiteral("COPY"));
    bool ok = true;
    while (PGresult* result = PQgetResult(m_conn)) {
        ok = ok && PQresultStatus(result) == PGRES_COMMAND_OK;
        PQclear(result);
    }
    return ok || fail(QStringLiteral("COPY"));
}

bool PgConnection::copyOut(const QString& sql, const std::function<bool(QByteArrayView data)>& data)
{
    PGresult* started = PQexec(m_conn, sql.toUtf8().constData());
    const bool copying = PQresultStatus(started) == PGRES_COPY_OUT;
    PQclear(started);
    if (!copying)
        return fail(QStringLiteral("COPY"));
    bool handled = true;
    char* buffer = nullptr;
    int size = 0;
    // After a failed handler the server is asked to stop sending and what it sent meanwhile is
    // read through, so that the connection stays usable.
    while ((size = PQgetCopyData(m_conn, &buffer, 0)) > 0) {
        if (handled) {
            handled = data(QByteArrayView(buffer, size));
            if (!handled)
                cancelStatement();
        }
        PQfreemem(buffer);
    }
    bool ok = size == -1;
    while (PGresult* result = PQgetResult(m_conn)) {
        ok = ok && PQresultStatus(result) == PGRES_COMMAND_OK;
        PQclear(result);
    }
    if (!ok && handled)
        return fail(QStringLiteral("COPY"));
    return handled;
}

void PgConnection::cancelStatement()
{
    PGcancel* cancel = PQgetCancel(m_conn);
    char reason[256];
    PQcancel(cancel, reason, sizeof reason);
    PQfreeCancel(cancel);
}

QString PgConnection::shownUrl(const QString& url)
{
    // The URL's user:password@, its password=… parameter, or a key=value text's password=….
    static const QRegularExpression userPassword(
        QStringLiteral("^(postgres(?:ql)?://[^:@/?]*):[^@/?]*@"));
    static const QRegularExpression parameter(QStringLiteral("([?&])password=[^&]*&?"));
    static const QRegularExpression keyword(
        QStringLiteral("(^|\\s)password\\s*=\\s*('(?:[^'\\\\]|\\\\.)*'|\\S+)"));
    QString shown = url;
    shown.replace(userPassword, QStringLiteral("\\1@"));
    shown.replace(parameter, QStringLiteral("\\1"));
    shown.replace(keyword, QStringLiteral("\\1"));
    if (shown.endsWith(QLatin1Char('?')) || shown.endsWith(QLatin1Char('&')))
        shown.chop(1);
    return shown;
}

} // namespace kapstat::archive
