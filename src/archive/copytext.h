#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <optional>

namespace kapstat::archive {

// Rows in the text format of PostgreSQL's COPY, as the server sends them: values separated by
// tabs, NULL as \N, backslash escapes in texts and bytea as \\x followed by hex digits.
namespace CopyText {

// One line (without its newline) split into values, escapes undone; nullopt for NULL.
QList<std::optional<QByteArray>> splitRow(QByteArrayView line);

// A bytea value as COPY gives it after splitRow ("\x0a0b…") back to its bytes.
QByteArray byteaValue(const QByteArray& text);

} // namespace CopyText

} // namespace kapstat::archive
