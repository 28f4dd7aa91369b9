/*
 * Builds pieces of JSON text as UTF-8 byte arrays. Numbers use their shortest round-trip form,
 * strings are quoted with their quotes and backslashes escaped, and measuring systems get fixed
 * Polish names.
 */
#include "norm/jsontext.h"

#include <QLocale>
#include <cmath>

namespace kapstat::norm::json {

QByteArray number(long double value)
{
    // The value is narrowed to double before the finiteness test, so a long double too large for
    // double becomes infinity and prints as null.
    const double d = static_cast<double>(value);
    if (!std::isfinite(d))
        return "null";
    return QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
}

QByteArray number(const std::optional<double>& value)
{
    return value ? number(static_cast<long double>(*value)) : QByteArray("null");
}

QByteArray string(const QString& text)
{
    QByteArray quoted = "\"";
    // Only '"' and '\\' get a backslash; each character is then appended as its own UTF-8
    // encoding.
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            quoted += '\\';
        quoted += QString(c).toUtf8();
    }
    return quoted + '"';
}

QByteArray measuringSystem(device::MeasuringSystem system)
{
    switch (system) {
    case device::MeasuringSystem::Star:
        return string(QStringLiteral("gwiazda"));
    case device::MeasuringSystem::Delta:
        return string(QStringLiteral("trójkąt"));
    case device::MeasuringSystem::SinglePhase:
        break;
    }
    // Single phase breaks out of the switch to this return, so every enum value yields a name.
    return string(QStringLiteral("1 faza"));
}

} // namespace kapstat::norm::json
