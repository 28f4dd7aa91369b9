/*
 * Writes tables as CSV by pairing ExportRows, which supplies the written columns and walks the
 * selected records, with a RecordLine built on a comma format whose time and text writers are
 * defined here. exportTable opens the file, writes a header of column names, then one line per
 * record. A run that fails or is stopped discards the file, so only a complete file is kept.
 * exportTables repeats exportTable for each listed kind under the state's filter.
 */
#include "browse/csvexport.h"

#include "browse/browsestate.h"
#include "browse/browsetable.h"
#include "browse/exportrecord.h"
#include "common/linefilewriter.h"

#include <algorithm>
#include <string>

namespace kapstat::browse {

namespace {

using download::TableKind;

void appendBytes(std::string& line, QByteArrayView bytes)
{
    line.append(bytes.data(), static_cast<size_t>(bytes.size()));
}

// A field holding a comma, a quote or a line break goes in quotes, its quotes doubled.
void appendField(std::string& line, QByteArrayView utf8)
{
    // Checked byte by byte on UTF-8: multi-byte sequences never contain these ASCII bytes. For
    // example, a"b becomes "a""b".
    const bool quoted = std::any_of(utf8.begin(), utf8.end(), [](char c) {
        return c == ',' || c == '"' || c == '\n' || c == '\r';
    });
    if (!quoted) {
        appendBytes(line, utf8);
        return;
    }
    line += '"';
    for (char c : utf8) {
        if (c == '"')
            line += '"';
        line += c;
    }
    line += '"';
}

// Stored as "2026-03-01 12:10:00"; written "2026-03-01T12:10:00". Anything else as stored.
void appendTime(std::string& line, QByteArrayView stored)
{
    if (stored.size() == 19 && stored[10] == ' ') {
        appendBytes(line, stored.first(10));
        line += 'T';
        appendBytes(line, stored.sliced(11));
    } else {
        // Any other time text is handled like ordinary text, so it is quoted if it needs to be.
        appendField(line, stored);
    }
}

constexpr LineFormat Format{',', appendInteger, appendReal, appendTime, appendField};

QByteArray headerLine(const QList<DisplayColumn>& columns)
{
    std::string line;
    for (const DisplayColumn& column : columns) {
        // A comma goes before every name except the first.
        if (!line.empty())
            line += ',';
        appendField(line, column.name.toUtf8());
    }
    return QByteArray::fromStdString(line);
}

} // namespace

ExportOutcome CsvExport::exportTable(BrowseTable& table, const ExportSelection& selection,
                                     const QString& path, const common::GuardedFiles& guarded,
                                     const ExportProgress& progress)
{
    ExportRows rows(table, ExportRows::writtenColumns(table.kind(), table.columns()));
    RecordLine line(rows.columns(), Format);
    ExportOutcome outcome;
    common::LineFileWriter file(QByteArrayLiteral("\n"));
    if (!file.open(path, guarded)) {
        outcome.error = file.errorText();
        return outcome;
    }
    file.writeLine(headerLine(rows.columns()));
    const ExportRows::Reading reading = rows.forEach(
        selection,
        [&](const ExportRecord& record) {
            file.writeLine(line.of(record));
            // Reports whether the writer is still sound, so the walk can end after the first
            // failed write.
            return !file.failed();
        },
        progress);
    outcome.stopped = reading.stopped;
    // A write error takes precedence over an error from reading the records.
    outcome.error = file.failed() ? file.errorText() : reading.error;
    // A file cut short by a failure or a stop would pass for a whole table: it is not kept.
    if (outcome.error || outcome.stopped)
        file.discard();
    else if (file.close())
        outcome.files << path;
    else
        outcome.error = file.errorText();
    return outcome;
}

ExportOutcome CsvExport::exportTables(const BrowseState& state, const QList<TableKind>& kinds,
                                      const QString& chosenName, const ExportProgress& progress)
{
    return exportEachTable(state, kinds, [&](BrowseTable& table, TableKind kind) {
        // The selection is only the state's filter, and the database's own files are passed as
        // guarded so none of them can be overwritten.
        return exportTable(table, {.filter = state.filter()}, fileForAllTables(chosenName, kind),
                           state.databaseFiles(), progress);
    });
}

QString CsvExport::fileForAllTables(const QString& chosenName, TableKind kind)
{
    return tableExportPath(chosenName, kind, QStringLiteral("csv"));
}

} // namespace kapstat::browse
