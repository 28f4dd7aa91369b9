#pragma once

#include "device/measuringsystem.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The pieces of the JSON the command line and the web view write on one line.
namespace kapstat::norm::json {

// The shortest text that reads back to the same double; null for a value that is not finite.
QByteArray number(long double value);
// null when there is no value.
QByteArray number(const std::optional<double>& value);
QByteArray string(const QString& text);
// The measuring system's name, "gwiazda", "trójkąt" or "1 faza": a JSON value is a contract, the
// same whatever the interface language.
QByteArray measuringSystem(device::MeasuringSystem system);

} // namespace kapstat::norm::json
