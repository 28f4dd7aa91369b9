/*
 * Writes a statement's current row as one line of COPY's text format, spelling each value by its
 * SQLite storage class. appendRow() separates the columns with tabs and ends the line,
 * appendValue() converts one value, and appendEscaped() protects texts.
 */
#include "archive/copytext.h"

#include "download/sqlitedatabase.h"

#include <charconv>

namespace kapstat::archive::CopyText {

namespace {

using ValueType = download::SqliteStatement::ValueType;

// Backslash, tab, newline and carriage return would otherwise end a value or a row early, so each
// becomes a backslash escape; all other bytes pass through.
void appendEscaped(QByteArray& out, QByteArrayView text)
{
    for (const char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
}

void appendValue(QByteArray& out, const download::SqliteStatement& row, int column)
{
    switch (row.columnType(column)) {
    case ValueType::Null:
        out += "\\N";
        break;
    case ValueType::Integer:
        out += QByteArray::number(row.columnInt(column));
        break;
    case ValueType::Float: {
        // The shortest text that reads back to the same double.
        char digits[32];
        const auto end = std::to_chars(digits, digits + sizeof digits, row.columnDouble(column));
        out.append(digits, end.ptr - digits);
        break;
    }
    case ValueType::Text:
        appendEscaped(out, row.columnBytes(column));
        break;
    case ValueType::Blob:
        // COPY's unescaping turns the doubled backslash into one, leaving bytea's \x hex input;
        // for example, the bytes 01 ff are sent as \\x01ff.
        out += "\\\\x";
        out += row.columnBytes(column).toByteArray().toHex();
        break;
    }
}

} // namespace

void appendRow(QByteArray& out, const download::SqliteStatement& row)
{
    for (int column = 0; column < row.columnCount(); ++column) {
        if (column > 0)
            out += '\t';
        appendValue(out, row, column);
    }
    out += '\n';
}

} // namespace kapstat::archive::CopyText
