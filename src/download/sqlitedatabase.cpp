/*
 * Wraps the SQLite C API in two classes. SqliteDatabase owns one connection and turns each failure
 * into a cause in the user's words, and SqliteStatement, made through prepare(), binds values,
 * steps through rows and reads columns. A statement holds a reference to the database that
 * prepared it and reports its failed steps through that database's rememberError(), so the
 * database must outlive its statements.
 */
#include "download/sqlitedatabase.h"

#include "common/fileerror.h"

#include <QFileInfo>
#include <cerrno>
#include <sqlite3.h>

namespace kapstat::download {

namespace {

constexpr int LockWaitMilliseconds = 3000;

// The flag for the Create mode also opens a file that already exists, while ReadWrite fails when
// there is none.
int flagsOf(SqliteDatabase::Mode mode)
{
    // Every connection lives on the one thread that opened it: no per-call locking needed.
    switch (mode) {
    case SqliteDatabase::Mode::ReadOnly:
        return SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX;
    case SqliteDatabase::Mode::ReadWrite:
        return SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    case SqliteDatabase::Mode::Create:
        break;
    }
    // Create leaves the switch and ends up here, so a Mode value outside the enum also gets the
    // create flags.
    return SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
}

// SQLite binds NULL for a null pointer: an empty value, even a null QByteArray's, is not NULL.
const char* const EmptyValue = "";

} // namespace

bool SqliteDatabase::open(const QString& path, Mode mode)
{
    // Any connection still open is closed first, so open() may be called again on the same object.
    close();
    m_notADatabase = false;
    // SQLite refuses a longer path only with "unable to open database file"; say why.
    const auto pathBytes = QFileInfo(path).absoluteFilePath().toUtf8().size();
    if (pathBytes > MaxPathBytes) {
        m_error = tr("za długa ścieżka pliku (%1 bajtów, baza danych przyjmuje najwyżej %2)")
                      .arg(pathBytes)
                      .arg(MaxPathBytes);
        return false;
    }
    if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, flagsOf(mode), nullptr) != SQLITE_OK) {
        // sqlite3_open_v2 can return a handle even when it fails, so the error is read from that
        // handle before close() releases it.
        rememberError();
        close();
        return false;
    }
    // Extended codes let causeOf() tell SQLITE_READONLY_ROLLBACK apart from a plain
    // SQLITE_READONLY.
    sqlite3_extended_result_codes(m_db, 1);
    // After another program's lock has been held for three seconds, a call gives up with
    // SQLITE_BUSY.
    sqlite3_busy_timeout(m_db, LockWaitMilliseconds);
    // query_only makes any writing statement fail on a read-only connection. If setting it fails,
    // the connection is closed and the error is kept.
    if (mode == Mode::ReadOnly && !exec(QStringLiteral("PRAGMA query_only = 1"))) {
        close();
        return false;
    }
    m_error.clear();
    return true;
}

void SqliteDatabase::close()
{
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
}

void SqliteDatabase::rememberError()
{
    // With no handle there is no error code to read, and lack of memory is the cause given.
    if (!m_db) {
        m_error = tr("brak pamięci");
        return;
    }
    const int code = sqlite3_extended_errcode(m_db);
    // The low byte is the primary result code. A file that is not a database is flagged here so
    // that TableStore can report it as foreign.
    m_notADatabase = (code & 0xFF) == SQLITE_NOTADB;
    m_error = causeOf(code, sqlite3_system_errno(m_db), QString::fromUtf8(sqlite3_errmsg(m_db)));
}

QString SqliteDatabase::causeOf(int code, int systemError, const QString& sqliteMessage)
{
    // This extended code is checked before masking because its primary code, SQLITE_READONLY, has
    // a different text of its own.
    if (code == SQLITE_READONLY_ROLLBACK)
        return tr("obok pliku leży dziennik przerwanego zapisu (-journal), a odczyt go nie "
                  "wycofuje");
    // For example, SQLITE_IOERR_READ (266) masks to 266 & 0xFF = 10, which is SQLITE_IOERR.
    switch (code & 0xFF) {
    case SQLITE_CORRUPT:
        return tr("plik jest uszkodzony");
    case SQLITE_NOTADB:
        return tr("to nie jest plik bazy danych");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return tr("plik jest zablokowany przez inny program");
    case SQLITE_FULL:
        return common::fileErrorReason(ENOSPC);
    case SQLITE_NOMEM:
        return tr("brak pamięci");
    case SQLITE_READONLY:
        return tr("plik jest tylko do odczytu");
    case SQLITE_PERM:
        return common::fileErrorReason(EACCES);
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
        // The system's reason says more (no permission, a full disk) when there is one.
        return systemError != 0 ? common::fileErrorReason(systemError) : tr("błąd wejścia/wyjścia");
    default:
        // Any other code falls back on SQLite's own English message.
        return sqliteMessage;
    }
}

QString SqliteDatabase::quoted(const QString& name)
{
    // Doubling each inner quote keeps the name a single identifier: a"b becomes "a""b".
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

bool SqliteDatabase::exec(const QString& sql)
{
    // No error-message pointer is passed, so the cause is taken through rememberError().
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    rememberError();
    return false;
}

std::unique_ptr<SqliteStatement> SqliteDatabase::prepare(const QString& sql)
{
    sqlite3_stmt* statement = nullptr;
    // A length of -1 makes SQLite read up to the terminating NUL. No tail pointer is asked for, so
    // only the first statement in the text is compiled.
    if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK) {
        rememberError();
        // sqlite3_finalize does nothing with a null statement, so this call is also correct when
        // nothing was compiled.
        sqlite3_finalize(statement);
        return nullptr;
    }
    return std::make_unique<SqliteStatement>(*this, statement);
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_statement);
}

void SqliteStatement::bind(int parameter, const QVariant& value)
{
    if (value.isNull()) {
        bindNull(parameter);
        return;
    }
    // Integers and booleans are bound as 64-bit integers. Any type not listed, a QString among
    // them, is bound as its UTF-8 string.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Bool:
        bindInteger(parameter, value.toLongLong());
        break;
    case QMetaType::Double:
        bindDouble(parameter, value.toDouble());
        break;
    case QMetaType::QByteArray:
        bindBlob(parameter, value.toByteArray());
        break;
    default:
        bindText(parameter, value.toString().toUtf8());
    }
}

void SqliteStatement::bindNull(int parameter)
{
    sqlite3_bind_null(m_statement, parameter);
}

void SqliteStatement::bindInteger(int parameter, qint64 value)
{
    sqlite3_bind_int64(m_statement, parameter, value);
}

void SqliteStatement::bindDouble(int parameter, double value)
{
    sqlite3_bind_double(m_statement, parameter, value);
}

void SqliteStatement::bindText(int parameter, QByteArrayView text)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view only needs to live through this
    // call. EmptyValue keeps an empty text from being bound as NULL.
    sqlite3_bind_text(m_statement, parameter, text.isNull() ? EmptyValue : text.data(),
                      static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void SqliteStatement::bindBlob(int parameter, QByteArrayView bytes)
{
    sqlite3_bind_blob(m_statement, parameter, bytes.isNull() ? EmptyValue : bytes.data(),
                      static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
}

bool SqliteStatement::step()
{
    const int result = sqlite3_step(m_statement);
    // done and failed are set on every step, so a caller checks them after the final false return.
    // A SQLITE_BUSY that outlasts the wait counts as failed.
    m_done = result == SQLITE_DONE;
    m_failed = result != SQLITE_ROW && result != SQLITE_DONE;
    if (m_failed)
        m_db.rememberError();
    return result == SQLITE_ROW;
}

void SqliteStatement::reset()
{
    // reset keeps the compiled statement for another run. Clearing the bindings stops one row's
    // values from carrying over into the next.
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
    m_done = m_failed = false;
}

int SqliteStatement::columnCount() const
{
    return sqlite3_column_count(m_statement);
}

QVariant SqliteStatement::column(int index) const
{
    switch (sqlite3_column_type(m_statement, index)) {
    case SQLITE_INTEGER:
        // Integers always come back as qint64, and a NULL or unknown type gives an invalid
        // QVariant.
        return QVariant::fromValue<qint64>(sqlite3_column_int64(m_statement, index));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_statement, index);
    case SQLITE_BLOB: {
        // A zero-length blob gives a null pointer with size 0, which still makes an empty
        // QByteArray.
        const auto* data = static_cast<const char*>(sqlite3_column_blob(m_statement, index));
        return QByteArray(data, sqlite3_column_bytes(m_statement, index));
    }
    case SQLITE_TEXT:
        return QString::fromUtf8(
            reinterpret_cast<const char*>(sqlite3_column_text(m_statement, index)),
            sqlite3_column_bytes(m_statement, index));
    default:
        return {};
    }
}

qint64 SqliteStatement::columnInt(int index) const
{
    return sqlite3_column_int64(m_statement, index);
}

namespace {

using ValueType = SqliteStatement::ValueType;

ValueType valueType(int type)
{
    // Any code not listed, SQLITE_NULL included, reads as Null.
    switch (type) {
    case SQLITE_INTEGER:
        return ValueType::Integer;
    case SQLITE_FLOAT:
        return ValueType::Float;
    case SQLITE_TEXT:
        return ValueType::Text;
    case SQLITE_BLOB:
        return ValueType::Blob;
    default:
        return ValueType::Null;
    }
}

} // namespace

SqliteStatement::ValueType SqliteStatement::columnType(int index) const
{
    return valueType(sqlite3_column_type(m_statement, index));
}

double SqliteStatement::columnDouble(int index) const
{
    return sqlite3_column_double(m_statement, index);
}

QByteArrayView SqliteStatement::columnText(int index) const
{
    // The text pointer is fetched before the byte count, so the count is the length of that UTF-8
    // text.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, index));
    return QByteArrayView(text, sqlite3_column_bytes(m_statement, index));
}

QByteArrayView SqliteStatement::columnBytes(int index) const
{
    // Fetching the blob first returns the stored bytes without converting a text column to UTF-8.
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(m_statement, index));
    return QByteArrayView(bytes, sqlite3_column_bytes(m_statement, index));
}

bool SqliteStatement::columnIsNull(int index) const
{
    return sqlite3_column_type(m_statement, index) == SQLITE_NULL;
}

} // namespace kapstat::download
