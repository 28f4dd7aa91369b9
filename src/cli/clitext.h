#pragma once

#include "device/measuringsystem.h"
#include "download/measurementtables.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <optional>

namespace kapstat::cli {

// The context of the commands' texts.
struct CliText
{
    Q_DECLARE_TR_FUNCTIONS(kapstat::cli::CliText)
};

// The measuring system as the configuration window names it.
QString systemName(device::MeasuringSystem system);

// The table a --table value names: rms, harm or events; nullopt with a message for others.
std::optional<download::TableKind> tableKind(const QString& name, QString* error);

// A --from or --to value "yyyy-MM-dd hh:mm:ss"; nullopt with a message for others.
std::optional<QDateTime> moment(const QString& text, QString* error);

// "Baza … nie zawiera tej tabeli."
QString missingTable(const QString& selectionFile);

} // namespace kapstat::cli
