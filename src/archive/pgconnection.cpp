#include "archive/pgconnection.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <libpq-fe.h>
#include <optional>
#include <poll.h>
#include <utility>
#include <vector>

namespace kapstat::archive {

namespace {

// How often a wait for the server asks whether to go on.
constexpr int TickMilliseconds = 100;

// What the server is told of each session: a client silent in a transaction is given up (its
// locks released), and so is a connection whose client went away or whose link died.
const char* const SessionSettings =
    "SELECT set_config('idle_in_transaction_session_timeout', '25s', false), "
    "set_config('client_connection_check_interval', '5s', false), "
    "set_config('tcp_keepalives_idle', '10', false), "
    "set_config('tcp_keepalives_interval', '5', false), "
    "set_config('tcp_keepalives_count', '3', false), "
    "set_config('tcp_user_timeout', '30000', false)";

// Ours, unless the address says otherwise: a link that died is noticed within half a minute.
const std::pair<const char*, const char*> ClientKeepalives[] = {
    {"keepalives", "1"},       {"keepalives_idle", "10"},     {"keepalives_interval", "5"},
    {"keepalives_count", "3"}, {"tcp_user_timeout", "30000"},
};

// The keywords and values of an address, in libpq's order, as libpq reads them.
using AddressParts = std::vector<std::pair<QByteArray, QByteArray>>;

bool isUri(const QString& url)
{
    return url.startsWith(QLatin1String("postgresql://")) ||
           url.startsWith(QLatin1String("postgres://"));
}

// An '@' that is not the one ending the user part: a password with an unencoded '@', '/' or '?'
// that libpq would read as a host, a port or a database, and then show.
bool hasStrayAt(const QString& url)
{
    const QString rest = url.section(QStringLiteral("://"), 1);
    static const QRegularExpression pathOrQuery(QStringLiteral("[/?]"));
    const qsizetype authorityEnd = rest.indexOf(pathOrQuery);
    const qsizetype at = rest.indexOf(QLatin1Char('@'));
    return rest.count(QLatin1Char('@')) > 1 || (authorityEnd >= 0 && at > authorityEnd);
}

// nullopt when the address cannot be read for certain; libpq's own message is never used, since
// it quotes the address back.
std::optional<AddressParts> partsOf(const QString& url)
{
    // A bare name, as libpq takes it: the database's.
    if (!isUri(url) && !url.contains(QLatin1Char('=')))
        return AddressParts{{"dbname", url.toUtf8()}};
    if (isUri(url) && hasStrayAt(url))
        return std::nullopt;
    char* message = nullptr;
    PQconninfoOption* options = PQconninfoParse(url.toUtf8().constData(), &message);
    PQfreemem(message);
    if (!options)
        return std::nullopt;
    static const QRegularExpression ports(QStringLiteral("^\\d*(,\\d*)*$"));
    AddressParts parts;
    bool valid = true;
    for (const PQconninfoOption* option = options; option->keyword; ++option) {
        if (!option->val)
            continue;
        parts.emplace_back(option->keyword, option->val);
        if (qstrcmp(option->keyword, "port") == 0)
            valid = valid && ports.match(QString::fromUtf8(option->val)).hasMatch();
    }
    PQconninfoFree(options);
    return valid ? std::optional(parts) : std::nullopt;
}

QByteArray valueOf(const AddressParts& parts, const char* keyword)
{
    for (const auto& [key, value] : parts)
        if (key == keyword)
            return value;
    return {};
}

bool isSecret(const QByteArray& keyword)
{
    return keyword == "password" || keyword == "sslpassword";
}

// The address rebuilt as a URI from its parts, without its secrets.
QString rebuilt(const AddressParts& parts)
{
    const QByteArray host = valueOf(parts, "host");
    const QByteArray port = valueOf(parts, "port");
    // One named host goes where a URI names it; socket folders and lists go as parameters.
    const bool hostInAuthority = !host.isEmpty() && !host.contains('/') && !host.contains(',');
    QByteArray address = "postgresql://";
    if (const QByteArray user = valueOf(parts, "user"); !user.isEmpty())
        address += QUrl::toPercentEncoding(QString::fromUtf8(user)) + '@';
    if (hostInAuthority) {
        const QByteArray name = QUrl::toPercentEncoding(QString::fromUtf8(host), ":");
        address += host.contains(':') ? '[' + name + ']' : name;
        if (!port.isEmpty())
            address += ':' + port;
    }
    if (const QByteArray dbname = valueOf(parts, "dbname"); !dbname.isEmpty())
        address += '/' + QUrl::toPercentEncoding(QString::fromUtf8(dbname));
    QByteArrayList parameters;
    for (const auto& [key, value] : parts) {
        const bool inPlace = key == "user" || key == "dbname" ||
                             (hostInAuthority && (key == "host" || key == "port"));
        if (!inPlace && !isSecret(key))
            parameters << key + '=' + QUrl::toPercentEncoding(QString::fromUtf8(value), "/:,");
    }
    if (!parameters.isEmpty())
        address += '?' + parameters.join('&');
    return QString::fromUtf8(address);
}

qint64 now()
{
    return QDateTime::currentMSecsSinceEpoch();
}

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

int PgResult::status() const
{
    return PQresultStatus(m_result.get());
}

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
    const auto parts = partsOf(url);
    if (!parts) {
        m_error = tr("Nie można połączyć się z archiwum: jego adresu nie da się odczytać, więc nie "
                     "jest tu pokazany (może zawierać hasło). Znaki @ / ? : # % w nazwie "
                     "użytkownika i w haśle zapisuje się kodem, np. @ jako %40, / jako %2F.");
        return false;
    }
    // The address's own parts go to libpq one by one, so that libpq never quotes the address
    // back. Ours come first where the address says nothing: a connect_timeout (libpq alone would
    // wait for ever on a server that takes the connection and never answers) and keepalives. A
    // typed password comes last, over the address's.
    const QByteArray timeout = QByteArray::number(DefaultConnectTimeout);
    const QByteArray typed = password.toUtf8();
    std::vector<const char*> keys;
    std::vector<const char*> values;
    const auto set = [&](const char* key, const char* value) {
        keys.push_back(key);
        values.push_back(value);
    };
    const auto given = [&](const char* key) { return !valueOf(*parts, key).isNull(); };
    if (!qEnvironmentVariableIsSet("PGCONNECT_TIMEOUT") && !given("connect_timeout"))
        set("connect_timeout", timeout.constData());
    for (const auto& [key, value] : ClientKeepalives)
        if (!given(key))
            set(key, value);
    for (const auto& [key, value] : *parts)
        set(key.constData(), value.constData());
    if (!password.isEmpty())
        set("password", typed.constData());
    set(nullptr, nullptr);
    QString failure;
    if (goOn || m_stop) {
        failure = connectWaiting(keys.data(), values.data(),
                                 [&] { return !stopRequested() && (!goOn || goOn()); });
    } else {
        m_conn = PQconnectdbParams(keys.data(), values.data(), 0);
        if (PQstatus(m_conn) != CONNECTION_OK)
            failure = serverMessage();
    }
    if (failure.isEmpty()) {
        // The server's notices ("already exists, skipping") are no news to our users.
        PQsetNoticeProcessor(
            m_conn, [](void*, const char*) {}, nullptr);
        // Every wait is ours to bound: libpq never blocks on the socket.
        PQsetnonblocking(m_conn, 1);
        return setSession();
    }
    m_error = tr("Nie można połączyć się z archiwum %1: %2").arg(shownUrl(url), failure);
    close();
    return false;
}

bool PgConnection::setSession()
{
    // Our texts are UTF-8 whatever the server's locale; times are plain local times.
    return run(QStringLiteral("SET client_encoding TO 'UTF8'")) &&
           run(QStringLiteral("SET DateStyle TO 'ISO, YMD'")) &&
           run(QString::fromLatin1(SessionSettings));
}

QString PgConnection::connectWaiting(const char* const* keys, const char* const* values,
                                     const std::function<bool()>& goOn)
{
    m_conn = PQconnectStartParams(keys, values, 0);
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
    // A connection given up keeps the reason it was given up for.
    if (m_conn)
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
    PgResult result(sendStatement(sql.toUtf8(), pointers) && awaitAnswer(goOn) ? lastResult()
                                                                               : nullptr);
    if (!result.ok()) {
        m_errorState = result.errorState();
        fail(sql.section(QLatin1Char(' '), 0, 1));
    }
    return result;
}

bool PgConnection::sendStatement(const QByteArray& sql, const std::vector<const char*>& values)
{
    // The extended protocol carries one statement: a second one in the text is refused.
    return m_conn &&
           PQsendQueryParams(m_conn, sql.constData(), int(values.size()), nullptr, values.data(),
                             nullptr, nullptr, 0) == 1 &&
           flushWaiting();
}

bool PgConnection::flushWaiting()
{
    // Silence counts from here: the time we took to make what we send is not the server's.
    m_lastActivity = now();
    for (;;) {
        const int left = PQflush(m_conn);
        if (left <= 0)
            return left == 0;
        // Read meanwhile: a server that answers while we send must never wait on us.
        if (!waitSocket(POLLOUT | POLLIN))
            return false;
    }
}

bool PgConnection::awaitAnswer(const std::function<bool()>& goOn)
{
    m_lastActivity = now();
    bool cancelled = false;
    while (m_conn && PQisBusy(m_conn)) {
        if (!waitSocket(POLLIN))
            return false;
        if (!cancelled && (stopRequested() || (goOn && !goOn()))) {
            cancelStatement();
            cancelled = true;
        }
    }
    return m_conn != nullptr;
}

bool PgConnection::waitSocket(short events)
{
    pollfd socket{PQsocket(m_conn), events, 0};
    const int ready = poll(&socket, 1, TickMilliseconds);
    if (ready > 0) {
        m_lastActivity = now();
        return !(socket.revents & (POLLIN | POLLERR | POLLHUP)) || PQconsumeInput(m_conn) == 1;
    }
    if (ready < 0 && errno != EINTR)
        return false;
    if (m_silenceLimited && now() - m_lastActivity > qint64(SilenceSeconds) * 1000) {
        // Whatever the server did of it is undone when it notices the connection gone.
        m_error = tr("Archiwum nie odpowiada od %1 s: połączenie zamknięto, nic z tego, co "
                     "było w toku, nie zostało zatwierdzone.")
                      .arg(SilenceSeconds);
        close();
        return false;
    }
    return true;
}

pg_result* PgConnection::lastResult()
{
    pg_result* last = nullptr;
    while (awaitAnswer()) {
        pg_result* next = PQgetResult(m_conn);
        if (!next)
            return last;
        PQclear(last);
        last = next;
        // A COPY's result stands until the COPY ends.
        const ExecStatusType status = PQresultStatus(next);
        if (status == PGRES_COPY_IN || status == PGRES_COPY_OUT)
            return last;
    }
    PQclear(last);
    return nullptr;
}

bool PgConnection::run(const QString& sql, const QList<QString>& parameters)
{
    return exec(sql, parameters).ok();
}

bool PgConnection::beginCopyIn(const QString& sql)
{
    const PgResult result(sendStatement(sql.toUtf8()) ? lastResult() : nullptr);
    m_errorState = result.errorState();
    return result.status() == PGRES_COPY_IN || fail(QStringLiteral("COPY"));
}

bool PgConnection::putCopyData(const QByteArray& data)
{
    for (;;) {
        const int put = m_conn ? PQputCopyData(m_conn, data.constData(), int(data.size())) : -1;
        if (put == 1 && flushWaiting())
            return true;
        if (put != 0 || !flushWaiting())
            return fail(QStringLiteral("COPY"));
    }
}

bool PgConnection::endCopyIn(qint64* rows)
{
    return (endCopy(nullptr) && finishCopyIn(rows)) || fail(QStringLiteral("COPY"));
}

bool PgConnection::abortCopyIn(const QString& reason)
{
    if (endCopy(reason.toUtf8().constData()))
        finishCopyIn(nullptr);
    return fail(QStringLiteral("COPY"));
}

bool PgConnection::endCopy(const char* failure)
{
    for (;;) {
        const int ended = m_conn ? PQputCopyEnd(m_conn, failure) : -1;
        if (ended == 1)
            return flushWaiting();
        if (ended != 0 || !flushWaiting())
            return false;
    }
}

bool PgConnection::finishCopyIn(qint64* rows)
{
    bool ok = true;
    while (awaitAnswer()) {
        PGresult* next = PQgetResult(m_conn);
        if (!next)
            return ok;
        const PgResult result(next);
        if (ok && !result.ok()) {
            ok = false;
            m_errorState = result.errorState();
        } else if (ok && rows) {
            *rows = result.affected();
        }
    }
    return false;
}

bool PgConnection::copyOut(const QString& sql, const std::function<bool(QByteArrayView data)>& data)
{
    {
        const PgResult started(sendStatement(sql.toUtf8()) ? lastResult() : nullptr);
        if (started.status() != PGRES_COPY_OUT)
            return fail(QStringLiteral("COPY"));
    }
    bool handled = true;
    char* buffer = nullptr;
    int size = 0;
    // After a failed handler the server is asked to stop sending and what it sent meanwhile is
    // read through, so that the connection stays usable.
    while ((size = PQgetCopyData(m_conn, &buffer, 1)) >= 0) {
        if (size == 0) {
            if (!waitSocket(POLLIN))
                return fail(QStringLiteral("COPY"));
            if (handled && stopRequested()) {
                handled = false;
                cancelStatement();
            }
            continue;
        }
        if (handled) {
            handled = data(QByteArrayView(buffer, size));
            if (!handled)
                cancelStatement();
        }
        PQfreemem(buffer);
        m_lastActivity = now(); // what the handler took is ours, not the server's silence
    }
    bool ok = size == -1;
    while (awaitAnswer()) {
        PGresult* result = PQgetResult(m_conn);
        if (!result)
            break;
        ok = ok && PQresultStatus(result) == PGRES_COMMAND_OK;
        PQclear(result);
    }
    ok = ok && m_conn;
    if (!ok && handled)
        return fail(QStringLiteral("COPY"));
    return handled && m_conn;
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
    const auto parts = partsOf(url);
    return parts ? rebuilt(*parts) : tr("(adres, którego nie da się odczytać)");
}

} // namespace kapstat::archive
