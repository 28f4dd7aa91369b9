#pragma once

#include "browse/exportrows.h"
#include "common/guardedfiles.h"
#include "download/measurementtables.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kapstat::browse {

class BrowseState;
class BrowseTable;

// Tables as semicolon-separated text for spreadsheets: a line of the quoted column titles, then
// one line per shown record, Windows-1250 with CR LF. A file holds at most RecordsPerFile
// records; the export goes on in numbered files (pomiar.prn, pomiar1.prn, pomiar2.prn, …), each
// with its own title line.
class TextExport
{
public:
    static constexpr qint64 RecordsPerFile = 60000;

    // The records of the table that pass the filter, in the table's order, to path and its
    // continuations; with limits only those the time chart admits. A file among the guarded
    // ones is refused.
    static ExportOutcome
    exportTable(BrowseTable& table, const RecordFilter& filter, const QString& path,
                const std::optional<ExportLimits>& limits = std::nullopt,
                const common::GuardedFiles& guarded = common::GuardedFiles::none(),
                const ExportProgress& progress = {});
    // The listed tables of the open database under its filter, each to fileForAllTables; stops at
    // the first failure. No file of the database itself is written.
    static ExportOutcome exportTables(const BrowseState& state,
                                      const QList<download::TableKind>& kinds,
                                      const QString& chosenName,
                                      const ExportProgress& progress = {});

    // The main window's export of all tables: the chosen name without its extension, then
    // ".prn", ".HARM.prn" or ".PRZE.prn".
    static QString fileForAllTables(const QString& chosenName, download::TableKind kind);
    // A table window's export: the chosen name itself for the measurements, else its extension
    // replaced by ".HARM.prn" or ".PRZE.prn".
    static QString fileForOneTable(const QString& chosenName, download::TableKind kind);
    // The file of part n ≥ 1: the number goes before the extension (pomiar.HARM.prn, 2 →
    // pomiar.HARM2.prn).
    static QString partPath(const QString& path, int part);
};

} // namespace kapstat::browse
