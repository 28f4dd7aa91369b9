#include "archive/pgconnection.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <libpq-fe.h>
#include <poll.h>
#include <vector>

namespace kapstat::archive {

namespace {

// How often a wait for the server asks whether to go on.
constexpr int TickMilliseconds = 100;

// The connect_timeout libpq took from the URL, PGCONNECT_TIMEOUT or us; 0 waits for ever.
int connectTimeoutSeconds(pg_conn* conn)
{
    PQconninfoOption* options = PQconninfo(conn);
    int seconds = 0;
    for (const PQconninfoOption* option = options; option && option->keyword; ++option)
        if (qstrcmp(option->keyword, "connect_timeout") == 0 && option->val)
            seconds = QByteArray(option->val).trimmed().toInt();
    PQconninfoFree(options);
    // As libpq has it: a time-out of one second is taken for two.
    return seconds > 0 ? std::max(seconds, 2) : 0;
}

} // namespace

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

QByteArray PgResult::errorState() const
{
    return QByteArray(PQresultErrorField(m_result.get(), PG_DIAG_SQLSTATE));
}

void PgResult::Clear::operator()(pg_result* result) const
{
    PQclear(result);
}

PgConnection::~PgConnection()
{
    close();
}

bool PgConnection::open(const QString& url, const QString& password,
                        const std::function<bool()>& goOn)
{
    close();
    // The URL is expanded as libpq's dbname. Later entries win: the URL's connect_timeout over
    // ours (libpq alone would wait for ever on a server that takes the connection and never
    // answers), a typed password over the URL's, without entering it.
    const QByteArray timeout = QByteArray::number(DefaultConnectTimeout);
    const QByteArray dbname = url.toUtf8();
    const QByteArray typed = password.toUtf8();
    std::vector<const char*> keys;
    std::vector<const char*> values;
    const auto set = [&](const char* key, const char* value) {
        keys.push_back(key);
        values.push_back(value);
    };
    if (!qEnvironmentVariableIsSet("PGCONNECT_TIMEOUT"))
        set("connect_timeout", timeout.constData());
    set("dbname", dbname.constData());
    if (!password.isEmpty())
        set("password", typed.constData());
    set(nullptr, nullptr);
    QString failure;
    if (goOn) {
        failure = connectWaiting(keys.data(), values.data(), goOn);
    } else {
        m_conn = PQconnectdbParams(keys.data(), values.data(), 1);
        if (PQstatus(m_conn) != CONNECTION_OK)
            failure = serverMessage();
    }
    if (failure.isEmpty()) {
        // The server's notices ("already exists, skipping") are no news to our users.
        PQsetNoticeProcessor(
            m_conn, [](void*, const char*) {}, nullptr);
        // Our texts are UTF-8 whatever the server's locale; times are plain local times.
        return run(QStringLiteral("SET client_encoding TO 'UTF8'")) &&
               run(QStringLiteral("SET DateStyle TO 'ISO, YMD'"));
    }
    m_error = tr("Nie można połączyć się z archiwum %1: %2").arg(shownUrl(url), failure);
    close();
    return false;
}

QString PgConnection::connectWaiting(const char* const* keys, const char* const* values,
                                     const std::function<bool()>& goOn)
{
    m_conn = PQconnectStartParams(keys, values, 1);
    // libpq leaves the time-out of this way of connecting to us.
    const int timeout = connectTimeoutSeconds(m_conn);
    const QDeadlineTimer deadline = timeout > 0 ? QDeadlineTimer(std::chrono::seconds(timeout))
                                                : QDeadlineTimer(QDeadlineTimer::Forever);
    // Until libpq says otherwise, it waits for the socket to be writable.
    PostgresPollingStatusType state =
        PQstatus(m_conn) == CONNECTION_BAD ? PGRES_POLLING_FAILED : PGRES_POLLING_WRITING;
    while (state == PGRES_POLLING_READING || state == PGRES_POLLING_WRITING) {
        if (!goOn())
            return tr("łączenie przerwano");
        if (deadline.hasExpired())
            return tr("serwer nie odpowiedział w ciągu %1 s").arg(timeout);
        pollfd socket{PQsocket(m_conn), short(state == PGRES_POLLING_READING ? POLLIN : POLLOUT),
                      0};
        const int ready = poll(&socket, 1, TickMilliseconds);
        if (ready > 0 || (ready < 0 && errno != EINTR))
            state = PQconnectPoll(m_conn);
    }
    return state == PGRES_POLLING_OK ? QString() : serverMessage();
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
    if (!result.ok()) {
        m_errorState = result.errorState();
        fail(sql.section(QLatin1Char(' '), 0, 1));
    }
    return result;
}

pg_result* PgConnection::execWaiting(const QByteArray& sql, const std::vector<const char*>& values,
                                     const std::function<bool()>& goOn)
{
    if (!PQsendQueryParams(m_conn, sql.constData(), int(values.size()), nullptr, values.data(),
                           nullptr, nullptr, 0))
        return nullptr;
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
    m_errorState = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    PQclear(result);
    return started || fail(QStringLiteral("COPY"));
}

bool PgConnection::putCopyData(const QByteArray& data)
{
    return PQputCopyData(m_conn, data.constData(), int(data.size())) == 1 ||
           fail(QStringLiteral("COPY"));
}

bool PgConnection::endCopyIn(qint64* rows)
{
    return (PQputCopyEnd(m_conn, nullptr) == 1 && finishCopyIn(rows)) ||
           fail(QStringLiteral("COPY"));
}

bool PgConnection::abortCopyIn(const QString& reason)
{
    if (PQputCopyEnd(m_conn, reason.toUtf8().constData()) == 1)
        finishCopyIn(nullptr);
    return fail(QStringLiteral("COPY"));
}

bool PgConnection::finishCopyIn(qint64* rows)
{
    bool ok = true;
    while (PGresult* next = PQgetResult(m_conn)) {
        const PgResult result(next);
        if (ok && !result.ok()) {
            ok = false;
            m_errorState = result.errorState();
        } else if (ok && rows) {
            *rows = result.affected();
        }
    }
    return ok;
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
