#pragma once

#include "browse/exportrows.h"
#include "common/guardedfiles.h"
#include "download/measurementtables.h"

#include <QList>
#include <QString>

namespace kapstat::browse {

class BrowseState;
class BrowseTable;

// Tables as standard CSV (RFC 4180) for analysis tools of any locale: UTF-8 without a byte order
// mark, commas, decimal points, numbers of at most 15 significant digits in their shortest text,
// ISO 8601 times (2026-03-01T12:10:00), one line of the stored
// field names, quotes only around values that need them, LF line ends, one file per table
// however long. The columns and records are the text export's.
class CsvExport
{
public:
    // The selected records of the table to path, written whole or not at all; a file among the
    // guarded ones is refused.
    static ExportOutcome
    exportTable(BrowseTable& table, const ExportSelection& selection, const QString& path,
                const common::GuardedFiles& guarded = common::GuardedFiles::none(),
                const ExportProgress& progress = {});
    // The listed tables of the open database under its filter, each to fileForAllTables; stops
    // at the first failure. No file of the database itself is written.
    static ExportOutcome exportTables(const BrowseState& state,
                                      const QList<download::TableKind>& kinds,
                                      const QString& chosenName,
                                      const ExportProgress& progress = {});
    // The chosen name without its extension, then ".csv", ".HARM.csv" or ".PRZE.csv".
    static QString fileForAllTables(const QString& chosenName, download::TableKind kind);
};

} // namespace kapstat::browse
