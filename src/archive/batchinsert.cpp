/*
 * Writes rows read in PostgreSQL's binary COPY form into a download's SQLite table. add() keeps
 * each row's fields as offsets into one shared byte buffer and, once a full batch has gathered,
 * inserts it with one multi-row statement; finish() then inserts what is left one row at a time.
 * prepare() must run first, since it sizes the batch and builds both statements. A row of the
 * wrong width, or a field not in its type's form, marks the insert malformed.
 */
#include "archive/batchinsert.h"

#include "download/sqlitedatabase.h"
#include "download/tablestore.h"

#include <QStringList>
#include <algorithm>
#include <sqlite3.h>

namespace kapstat::archive {

namespace {

using download::FieldDefinition;
using download::FieldType;
using download::SqliteStatement;

// Beyond this, longer statements gain nothing more.
constexpr int MostRowsPerStatement = 64;

// Binds a value read from a field: false when the field was not of its type's form.
template <typename Value, typename Binder>
bool bindRead(const std::optional<Value>& value, const Binder& bind)
{
    if (value)
        bind(*value);
    return value.has_value();
}

// Binds a field in the server's binary form of its type to the statement's parameter.
bool bindField(SqliteStatement& insert, int parameter, QByteArrayView value, FieldType type)
{
    // Integers and auto-increment numbers are both read as binary integers; timestamps are turned
    // into text for SQLite, while strings and bytes are bound as they arrive.
    switch (type) {
    case FieldType::Integer:
    case FieldType::AutoInc:
        return bindRead(CopyBinaryReader::integer(value),
                        [&](qint64 number) { insert.bindInteger(parameter, number); });
    case FieldType::Float:
        return bindRead(CopyBinaryReader::float8(value),
                        [&](double number) { insert.bindDouble(parameter, number); });
    case FieldType::DateTime:
        return bindRead(CopyBinaryReader::timestampText(value),
                        [&](const QByteArray& text) { insert.bindText(parameter, text); });
    case FieldType::String:
        insert.bindText(parameter, value);
        break;
    case FieldType::Bytes:
        insert.bindBlob(parameter, value);
        break;
    }
    return true;
}

} // namespace

BatchInsert::BatchInsert(download::SqliteDatabase& file, const QList<FieldDefinition>& fields)
    : m_file(file), m_fields(fields)
{
}

BatchInsert::~BatchInsert() = default;

bool BatchInsert::prepare()
{
    const int columns = std::max(1, int(m_fields.size()));
    const int mostParameters = sqlite3_limit(m_file.handle(), SQLITE_LIMIT_VARIABLE_NUMBER, -1);
    // Rows per statement stay within SQLite's parameter limit: with a limit of 999 and 20 fields
    // that gives 49 rows, while a table of 5 fields stops at 64 rather than 199, and a table wider
    // than the limit still gets one row.
    m_batchRows = std::clamp(mostParameters / columns, 1, MostRowsPerStatement);
    m_batch = prepareRows(m_batchRows);
    m_single = prepareRows(1);
    return m_batch && m_single;
}

std::unique_ptr<SqliteStatement> BatchInsert::prepareRows(int rows)
{
    QStringList names;
    QStringList marks;
    for (const FieldDefinition& field : m_fields) {
        names << download::SqliteDatabase::quoted(field.name);
        marks << QStringLiteral("?");
    }
    const QString row = QLatin1Char('(') + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    QStringList values;
    for (int i = 0; i < rows; ++i)
        values << row;
    return m_file.prepare(
        QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
            .arg(download::SqliteDatabase::quoted(QLatin1String(download::TableStore::TableName)),
                 names.join(QLatin1Char(',')), values.join(QLatin1Char(','))));
}

bool BatchInsert::add(const CopyBinaryReader::Row& row)
{
    if (row.size() != size_t(m_fields.size())) {
        m_malformed = true;
        return false;
    }
    for (const CopyBinaryReader::Field& field : row) {
        // A size of -1 marks a null field, which puts no bytes in the buffer.
        m_kept.emplace_back(m_bytes.size(), field ? field->size() : -1);
        if (field)
            m_bytes.append(*field);
    }
    // A batch is full once it holds m_batchRows rows' worth of fields; until then the row only
    // waits and counts as stored.
    if (m_kept.size() < size_t(m_batchRows) * row.size())
        return true;
    const bool stored = insertKept(*m_batch, 0, m_batchRows);
    forgetKept();
    return stored;
}

bool BatchInsert::finish()
{
    // The last rows one by one: a statement for each count would cost more than it saves.
    const int rows = int(m_kept.size() / size_t(std::max(1, int(m_fields.size()))));
    bool stored = true;
    for (int row = 0; stored && row < rows; ++row)
        stored = insertKept(*m_single, row, 1);
    forgetKept();
    return stored;
}

bool BatchInsert::insertKept(SqliteStatement& statement, int firstRow, int rows)
{
    const int columns = int(m_fields.size());
    const size_t first = size_t(firstRow) * size_t(columns);
    for (int i = 0; i < rows * columns; ++i) {
        // Parameters are numbered from 1 across all the statement's rows, so entry i is parameter
        // i + 1 and its field is i modulo the column count.
        const auto [start, size] = m_kept[first + size_t(i)];
        if (size < 0)
            statement.bindNull(i + 1);
        else if (!bindField(statement, i + 1, QByteArrayView(m_bytes).sliced(start, size),
                            m_fields[i % columns].type)) {
            m_malformed = true;
            return false;
        }
    }
    statement.step();
    const bool stored = !statement.failed();
    statement.reset();
    return stored;
}

void BatchInsert::forgetKept()
{
    m_kept.clear();
    m_bytes.resize(0); // keeps its room for the next batch
}

} // namespace kapstat::archive
