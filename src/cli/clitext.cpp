/*
 * Small helpers shared by the commands: a measuring system's name, reading --table and --from/--to
 * values, and the missing-table message, all translated in the CliText context.
 */
#include "cli/clitext.h"

#include "common/datetimetext.h"

#include <QCoreApplication>
#include <map>

namespace kapstat::cli {

QString systemName(device::MeasuringSystem system)
{
    switch (system) {
    case device::MeasuringSystem::Star:
        return CliText::tr("gwiazda");
    case device::MeasuringSystem::Delta:
        return CliText::tr("trójkąt");
    case device::MeasuringSystem::SinglePhase:
        // Single phase breaks out to the return after the switch, which also names any value not
        // listed.
        break;
    }
    return CliText::tr("1 faza");
}

std::optional<download::TableKind> tableKind(const QString& name, QString* error)
{
    using download::TableKind;
    // Names are matched exactly and case-sensitively, so "RMS" is rejected.
    static const std::map<QString, TableKind> kinds{{QStringLiteral("rms"), TableKind::Rms},
                                                    {QStringLiteral("harm"), TableKind::Harm},
                                                    {QStringLiteral("events"), TableKind::Events}};
    const auto found = kinds.find(name);
    if (found == kinds.end()) {
        *error = CliText::tr("Nieznana tabela: %1 (rms, harm albo events).").arg(name);
        return std::nullopt;
    }
    return found->second;
}

std::optional<QDateTime> moment(const QString& text, QString* error)
{
    // Text that cannot be parsed gives an invalid QDateTime, which is reported instead of
    // returned.
    const QDateTime parsed = common::DateTimeText::parseDateTime(text);
    if (!parsed.isValid()) {
        *error = CliText::tr("Nieprawidłowa data i czas: %1 (oczekiwano rrrr-MM-dd gg:mm:ss).")
                     .arg(text);
        return std::nullopt;
    }
    return parsed;
}

QString missingTable(const QString& selectionFile)
{
    return CliText::tr("Baza %1 nie zawiera tej tabeli.").arg(selectionFile);
}

} // namespace kapstat::cli
