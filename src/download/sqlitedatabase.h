#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QCoreApplication>
#include <QString>
#include <QVariant>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace kapstat::download {

class SqliteStatement;

// One SQLite connection, closed with its owner. Its error text is the cause in the user's words.
class SqliteDatabase
{
    Q_DECLARE_TR_FUNCTIONS(kapstat::download::SqliteDatabase)

public:
    enum class Mode
    {
        ReadOnly,  // never writes the file, nor rolls back or deletes a journal beside it
        ReadWrite, // the file must exist
        Create
    };

    // The longest absolute path SQLite opens here: its limit less the journal's suffix.
    static constexpr int MaxPathBytes = 504;

    SqliteDatabase() = default;
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;
    ~SqliteDatabase() { close(); }

    // Every connection waits a while for another program's lock before it gives up.
    bool open(const QString& path, Mode mode);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    QString errorText() const { return m_error; }
    // The file is readable but not a database at all.
    bool notADatabase() const { return m_notADatabase; }

    bool exec(const QString& sql);
    // A column or table name as SQL text, whatever characters it holds.
    static QString quoted(const QString& name);
    // nullptr with errorText() set when the statement does not compile.
    std::unique_ptr<SqliteStatement> prepare(const QString& sql);
    sqlite3* handle() const { return m_db; }
    void rememberError();

private:
    static QString causeOf(int code, int systemError, const QString& sqliteMessage);

    sqlite3* m_db = nullptr;
    QString m_error;
    bool m_notADatabase = false;
};

// A prepared statement; values are always bound, never pasted into the text.
class SqliteStatement
{
public:
    SqliteStatement(SqliteDatabase& db, sqlite3_stmt* statement) : m_db(db), m_statement(statement)
    {
    }
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    ~SqliteStatement();

    // Binds a value to the 1-based parameter; a null QVariant binds NULL.
    void bind(int parameter, const QVariant& value);
    // The same without a QVariant, for writers of whole tables; texts in UTF-8.
    void bindNull(int parameter);
    void bindInteger(int parameter, qint64 value);
    void bindDouble(int parameter, double value);
    void bindText(int parameter, QByteArrayView text);
    void bindBlob(int parameter, QByteArrayView bytes);
    // Steps once: true while a row is there; done() tells a clean end from an error.
    bool step();
    bool done() const { return m_done; }
    bool failed() const { return m_failed; }
    void reset();

    enum class ValueType
    {
        Null,
        Integer,
        Float,
        Text,
        Blob
    };

    int columnCount() const;
    QVariant column(int index) const;
    qint64 columnInt(int index) const;
    // Without a QVariant, for readers of whole tables.
    ValueType columnType(int index) const;
    double columnDouble(int index) const;
    QByteArrayView columnText(int index) const; // UTF-8; valid until the next step
    // The stored bytes of a text or a blob as they lie in the table, not copied to end them with
    // a NUL as columnText() may; valid until the next step.
    QByteArrayView columnBytes(int index) const;
    bool columnIsNull(int index) const;
    // For readers of whole tables that take each value straight from SQLite.
    sqlite3_stmt* handle() const { return m_statement; }

private:
    SqliteDatabase& m_db;
    sqlite3_stmt* m_statement;
    bool m_done = false;
    bool m_failed = false;
};

} // namespace kapstat::download
