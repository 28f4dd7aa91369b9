#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>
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
// bound parameter or through COPY, never pasted into a statement. The password comes only from
// where libpq looks for it (the URL, PGPASSWORD, ~/.pgpass) and is never shown.
class PgConnection
{
    Q_DECLARE_TR_FUNCTIONS(kapstat::archive::PgConnection)

public:
    static constexpr int DefaultConnectTimeout = 10;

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
    QString errorText() const { return m_error; }
    // The SQLSTATE code of the last statement or COPY that failed on the server.
    QByteArray errorState() const { return m_errorState; }

    // Runs a statement with its parameters (NULL for a null QString); false with errorText().
    // With goOn, the wait for the server does not block: goOn is asked about every tenth of a
    // second whether to go on, and its false cancels the statement.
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

    // The URL as it may be shown: without its password.
    static QString shownUrl(const QString& url);

private:
    // libpq's connection loop, waiting on its socket in ticks; why no connection was made, empty
    // when it was.
    QString connectWaiting(const char* const* keys, const char* const* values,
                           const std::function<bool()>& goOn);
    bool fail(const QString& what);
    QString serverMessage() const;
    // The COPY's results once its end is sent; false when it failed, with errorState() set.
    bool finishCopyIn(qint64* rows);
    // Asks the server to give up the statement running now (its result then reports it).
    void cancelStatement();
    pg_result* execWaiting(const QByteArray& sql, const std::vector<const char*>& values,
                           const std::function<bool()>& goOn);

    pg_conn* m_conn = nullptr;
    QString m_error;
    QByteArray m_errorState;
};

} // namespace kapstat::archive
