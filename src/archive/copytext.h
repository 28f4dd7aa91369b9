#pragma once

#include <QByteArray>

namespace kapstat::download {
class SqliteStatement;
}

namespace kapstat::archive {

// Rows in the text format of PostgreSQL's COPY: values separated by tabs, a row ended by a
// newline, NULL as \N, backslash escapes in texts and bytea as \\x followed by hex digits.
namespace CopyText {

// The current row of the statement as one line; numbers keep every digit they have.
void appendRow(QByteArray& out, const download::SqliteStatement& row);

} // namespace CopyText

} // namespace kapstat::archive
