#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The pieces of the JSON the command line writes on one line.
namespace kapstat::cli::json {

// The shortest text that reads back to the same double; null for a value that is not finite.
QByteArray number(long double value);
// null when there is no value.
QByteArray number(const std::optional<double>& value);
QByteArray string(const QString& text);

} // namespace kapstat::cli::json
