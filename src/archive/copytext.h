#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <optional>

namespace kapstat::download {
class SqliteStatement;
}

namespace kapstat::archive {

// Rows in the text format of PostgreSQL's COPY: values separated by tabs, a row ended by a
// newline, NULL as \N, backslash escapes in texts and bytea as \\x followed by hex digits.
namespace CopyText {

// The current row of the statement as one line; numbers keep every digit they have.
void appendRow(QByteArray& out, const download::SqliteStatement& row);

// One line (without its newline) split into values, escapes undone; nullopt for NULL.
QList<std::optional<QByteArray>> splitRow(QByteArrayView line);

// A bytea value as COPY gives it after splitRow ("\x0a0b…") back to its bytes.
QByteArray byteaValue(const QByteArray& text);

} // namespace CopyText

} // namespace kapstat::archive
