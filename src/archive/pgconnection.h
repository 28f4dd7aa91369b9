#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

struct pg_conn;
struct pg_result;

namespace kapstat::archive {

// The result of one statement, cleared with its owner.
class PgResult
{
public:
    explicit PgResult(pg_result* result = nullptr) : m_result(result) {}

    bool ok() const;
    // libpq's ExecStatusType of the result.
    int status() const;
    int rows() const;
    // The text of a value; empty for NULL.
    QString text(int row, int column) const;
    qint64 integer(int row, int column) const { return text(row, column).toLongLong(); }
    bool isNull(int row, int column) const;
    // Rows an INSERT, UPDATE or COPY touched.
    qint64 affected() const;
    // The SQLSTATE code of a failure ("23505"); empty when there is none.
    QByteArray errorState() const;

private:
    struct Clear
    {
        void operator()(pg_result* result) const;
    };
    std::unique_ptr<pg_result, Clear> m_result;
};

// One connection to the archive's PostgreSQL server through libpq. Every value travels as a
// bound parameter or through COPY, never pasted into a statement, and every call sends one
// statement. The password comes only from where libpq looks for it (the URL, PGPASSWORD,
// ~/.pgpass) and is never shown: the address is shown only as rebuilt from its parts without it.
// No wait is for ever: a connection over which nothing moves for SilenceSeconds while the server
// owes an answer is given up (TCP keepalives find a link that died; the server, told at
// connection, ends a session whose client went silent in a transaction, which releases its
// locks).
class PgConnection
{
    Q_DECLARE_TR_FUNCTIONS(kapstat::archive::PgConnection)

public:
    static constexpr int DefaultConnectTimeout = 10;
    static constexpr int SilenceSeconds = 30;

    PgConnection() = default;
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;
    ~PgConnection();

    // False with errorText() set ("Nie można połączyć się z archiwum …"). A password given here
    // (typed in a window, never stored) comes before libpq's own places. Without a
    // connect_timeout in the URL or PGCONNECT_TIMEOUT, a connection gets DefaultConnectTimeout
    // seconds. With goOn, the wait does not block: goOn is asked about every tenth of a second
    // whether to go on, and its false gives the connection up.
    bool open(const QString& url, const QString& password = {},
              const std::function<bool()>& goOn = {});
    void close();
    // Lets the statements of this connection run as long as they take, however long the server
    // is silent (the schema's migrations rewrite whole tables); a lost link is still found by the
    // keepalives.
    void waitWithoutLimit() { m_silenceLimited = false; }
    // A flag another thread may raise to stop the work on this connection: connecting gives up,
    // and the statement or COPY being waited for is cancelled on the server, whose answer then
    // says what became of it (a COMMIT either completes or fails whole). Null to stop nothing.
    void setStopFlag(const std::atomic_bool* stop) { m_stop = stop; }
    const std::atomic_bool* stopFlag() const { return m_stop; }
    bool stopRequested() const { return m_stop && m_stop->load(); }
    QString errorText() const { return m_error; }
    // The SQLSTATE code of the last statement or COPY that failed on the server.
    QByteArray errorState() const { return m_errorState; }

    // Runs a statement with its parameters (NULL for a null QString); false with errorText().
    // With goOn, goOn is asked about every tenth of a second whether to go on, and its false
    // cancels the statement.
    PgResult exec(const QString& sql, const QList<QString>& parameters = {},
                  const std::function<bool()>& goOn = {});
    bool run(const QString& sql, const QList<QString>& parameters = {});

    // COPY … FROM STDIN: start, put the data (in the format the statement names), finish; *rows
    // tells how many the server stored.
    bool beginCopyIn(const QString& sql);
    bool putCopyData(const QByteArray& data);
    bool endCopyIn(qint64* rows = nullptr);
    // Ends a COPY … FROM STDIN that is not to be finished: the server keeps none of its rows and
    // the transaction fails. Always false, with errorText() naming the reason.
    bool abortCopyIn(const QString& reason);
    // COPY … TO STDOUT: the data handed on as they arrive (a row at a time, as the server sends
    // them); false with errorText() when the copy fails, false when the handler does (the copy is
    // then cancelled).
    bool copyOut(const QString& sql, const std::function<bool(QByteArrayView data)>& data);

    // The address as it may be shown: rebuilt from its parts without its password, or a note
    // that it cannot be read (then not shown at all: where it is not understood, a password may
    // be anywhere in it).
    static QString shownUrl(const QString& url);

private:
    // libpq's connection loop, waiting on its socket in ticks; why no connection was made, empty
    // when it was.
    QString connectWaiting(const char* const* keys, const char* const* values,
                           const std::function<bool()>& goOn);
    // What the server is told of a session at its start: when to give up its client.
    bool setSession();
    bool fail(const QString& what);
    QString serverMessage() const;
    // Sends a statement without parameters; false when it could not be sent.
    bool sendStatement(const QByteArray& sql, const std::vector<const char*>& values = {});
    // Waits until everything queued is sent; false when the link is lost or silent.
    bool flushWaiting();
    // Waits until the server's answer is in (PQisBusy false); goOn may cancel the statement. False
    // when the link is lost or silent.
    bool awaitAnswer(const std::function<bool()>& goOn = {});
    // Waits up to a tick for the socket; false when the link is lost or has been silent too
    // long (then closed, errorText() saying so).
    bool waitSocket(short events);
    // The statement's results; the last one, or nullptr when the link failed.
    pg_result* lastResult();
    // Sends the end of a COPY … FROM STDIN, a failure's reason when given.
    bool endCopy(const char* failure);
    // The COPY's results once its end is sent; false when it failed, with errorState() set.
    bool finishCopyIn(qint64* rows);
    // Asks the server to give up the statement running now (its result then reports it).
    void cancelStatement();

    pg_conn* m_conn = nullptr;
    QString m_error;
    QByteArray m_errorState;
    bool m_silenceLimited = true;
    const std::atomic_bool* m_stop = nullptr;
    qint64 m_lastActivity = 0; // ms since the epoch: when the link last moved
};

} // namespace kapstat::archive
