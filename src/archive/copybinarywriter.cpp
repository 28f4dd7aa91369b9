/*
 * Turns the current row of an SQLite statement into one row of PostgreSQL's binary COPY format,
 * coercing each stored value to the column type the writer was built with. appendRow() writes the
 * field count, then the constant leading integers, then each column through appendValue(), which
 * picks a conversion by the target type. Integers and doubles are range-checked or parsed from
 * text, timestamps are read from stored text and counted from 2000, and texts and bytea are sent
 * as bytes. header() and trailer() frame the rows of one COPY.
 */
#include "archive/copybinarywriter.h"

#include "common/storedtime.h"
#include "download/sqlitedatabase.h"

#include <QtEndian>
#include <bit>
#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>

namespace kapstat::archive {

namespace {

using download::SqliteStatement;
using ValueType = SqliteStatement::ValueType;

template <typename Integer> void appendBigEndian(QByteArray& out, Integer value)
{
    const Integer big = qToBigEndian(value);
    out.append(reinterpret_cast<const char*>(&big), sizeof big);
}

void appendSized(QByteArray& out, QByteArrayView bytes)
{
    appendBigEndian(out, qint32(bytes.size()));
    out.append(bytes);
}

// Succeeds only when from_chars consumes the whole text without error: "12" parses, while "12 "
// and an empty text do not.
template <typename Number> bool parsed(QByteArrayView text, Number* value)
{
    const auto end = text.data() + text.size();
    const auto [stop, fault] = std::from_chars(text.data(), end, *value);
    return fault == std::errc() && stop == end;
}

// The row's value as a double, when it is a number or a number's text.
bool doubleOf(const SqliteStatement& row, int column, double* value)
{
    switch (row.columnType(column)) {
    case ValueType::Integer:
        *value = double(row.columnInt(column));
        return true;
    case ValueType::Float:
        *value = row.columnDouble(column);
        return true;
    case ValueType::Text:
        return parsed(row.columnBytes(column), value);
    default:
        return false;
    }
}

// The row's value as a whole number within the bounds of Integer.
template <typename Integer> bool integerOf(const SqliteStatement& row, int column, Integer* value)
{
    qint64 whole = 0;
    if (row.columnType(column) == ValueType::Integer) {
        whole = row.columnInt(column);
    } else if (row.columnType(column) == ValueType::Text) {
        if (!parsed(row.columnBytes(column), &whole))
            return false;
    } else {
        // Floats, and anything else doubleOf() accepts, must be whole and within 1e18 of zero so
        // that the cast to qint64 stays in range: 3.0 gives 3, while 3.5 is refused.
        double number = 0;
        if (!doubleOf(row, column, &number) || number != std::trunc(number) ||
            std::abs(number) > 1e18)
            return false;
        whole = qint64(number);
    }
    // The narrowing is checked: 40000 fits an Int4 column but is refused for Int2, whose maximum
    // is 32767.
    if (whole < std::numeric_limits<Integer>::min() || whole > std::numeric_limits<Integer>::max())
        return false;
    *value = Integer(whole);
    return true;
}

// A stored time, or the server's own text of one, as microseconds from 2000-01-01 00:00:00,
// the server's own count for a timestamp.
bool timestampOf(QByteArrayView text, qint64* microseconds)
{
    using namespace std::chrono;
    const auto time = common::StoredTime::readPrecise(text);
    if (!time)
        return false;
    *microseconds = (time->microseconds() - sys_days(year(2000) / January / 1)).count();
    return true;
}

// A value's stored text or bytes; a number as the text COPY's text format would send.
QByteArray bytesOf(const SqliteStatement& row, int column)
{
    // Text and blob values go out as their bytes unchanged; numbers become decimal text, a double
    // through to_chars' shortest form that reads back to the same value.
    switch (row.columnType(column)) {
    case ValueType::Integer:
        return QByteArray::number(row.columnInt(column));
    case ValueType::Float: {
        char digits[32];
        const auto end = std::to_chars(digits, digits + sizeof digits, row.columnDouble(column));
        return QByteArray(digits, end.ptr - digits);
    }
    default:
        return row.columnBytes(column).toByteArray();
    }
}

template <typename Integer>
bool appendInteger(QByteArray& out, const SqliteStatement& row, int column)
{
    Integer value = 0;
    if (!integerOf(row, column, &value))
        return false;
    // The field length equals the integer's size: 2 bytes for Int2, 4 for Int4.
    appendBigEndian(out, qint32(sizeof value));
    appendBigEndian(out, value);
    return true;
}

bool appendValue(QByteArray& out, CopyBinaryWriter::Type type, const SqliteStatement& row,
                 int column)
{
    using Type = CopyBinaryWriter::Type;
    // A NULL is sent as the length -1 with no bytes, whatever the column's type.
    if (row.columnType(column) == ValueType::Null) {
        appendBigEndian(out, qint32(-1));
        return true;
    }
    switch (type) {
    case Type::Float8: {
        double value = 0;
        if (!doubleOf(row, column, &value))
            return false;
        appendBigEndian(out, qint32(8));
        // The double's IEEE bits go out as a big-endian 64-bit integer, the server's float8 form.
        appendBigEndian(out, std::bit_cast<quint64>(value));
        return true;
    }
    case Type::Int4:
        return appendInteger<qint32>(out, row, column);
    case Type::Int2:
        return appendInteger<qint16>(out, row, column);
    case Type::Timestamp: {
        qint64 value = 0;
        // Only a stored text can become a timestamp; a number in that column is refused.
        if (row.columnType(column) != ValueType::Text ||
            !timestampOf(row.columnBytes(column), &value))
            return false;
        appendBigEndian(out, qint32(8));
        appendBigEndian(out, value);
        return true;
    }
    case Type::Text:
    case Type::Bytea:
        appendSized(out, bytesOf(row, column));
        return true;
    }
    return false;
}

} // namespace

bool CopyBinaryWriter::isKnown(int typeOid)
{
    // Matches the oid against every enumerator, so a column of any other type is reported as
    // unknown.
    for (const Type type :
         {Type::Float8, Type::Int4, Type::Int2, Type::Timestamp, Type::Text, Type::Bytea})
        if (typeOid == int(type))
            return true;
    return false;
}

CopyBinaryWriter::CopyBinaryWriter(QList<Type> columns, QList<qint32> leading)
    : m_columns(std::move(columns)), m_leading(std::move(leading))
{
}

QByteArray CopyBinaryWriter::header()
{
    // The signature, then no flags and no header extension.
    QByteArray header("PGCOPY\n\377\r\n\0", 11);
    appendBigEndian(header, qint32(0));
    appendBigEndian(header, qint32(0));
    return header;
}

QByteArray CopyBinaryWriter::trailer()
{
    QByteArray trailer;
    // A field count of -1 is the end mark that follows the last row.
    appendBigEndian(trailer, qint16(-1));
    return trailer;
}

bool CopyBinaryWriter::appendRow(QByteArray& out, const download::SqliteStatement& row)
{
    const qsizetype start = out.size();
    // The count includes the leading integers, and each leading value is sent as an int4 field of
    // length 4.
    appendBigEndian(out, qint16(m_leading.size() + m_columns.size()));
    for (const qint32 value : m_leading) {
        appendBigEndian(out, qint32(4));
        appendBigEndian(out, value);
    }
    for (int column = 0; column < m_columns.size(); ++column) {
        if (!appendValue(out, m_columns[column], row, column)) {
            // A refused value rolls out back to where the row began, so out never holds part of a
            // row.
            out.truncate(start);
            m_refusedColumn = column;
            return false;
        }
    }
    return true;
}

} // namespace kapstat::archive
