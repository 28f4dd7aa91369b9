#pragma once

#include "browse/displaycolumn.h"
#include "browse/exportlimits.h"
#include "browse/recordfilter.h"
#include "download/measurementtables.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kapstat::browse {

class BrowseState;
class BrowseTable;

// What an export wrote: every finished file in order, the message of the failure that ended it,
// and whether the user stopped it. The file being written when it ended is not written, and what
// stood at its path stays.
struct ExportOutcome
{
    QStringList files;
    std::optional<QString> error;
    bool stopped = false;
};

// How far an export has read: records read so far of at most `total`; answering false stops it.
using ExportProgress = std::function<bool(qint64 read, qint64 total)>;

// Which records an export writes: those of the table that pass the filter, in the table's order,
// and with limits only those the time chart admits; from the record at `offset` of the filtered
// table, at most `count` of them (all when nullopt).
struct ExportSelection
{
    RecordFilter filter{};
    std::optional<ExportLimits> limits{};
    qint64 offset = 0;
    std::optional<qint64> count{};
};

// The records every export writes, read one at a time with the chosen columns, so that memory
// stays flat whatever the size of the table. The text, CSV and COMTRADE exports differ only in
// how they write a record.
class ExportRows
{
public:
    ExportRows(BrowseTable& table, QList<DisplayColumn> columns);

    // In the order of the record's row: column i of the list is position i.
    const QList<DisplayColumn>& columns() const { return m_columns; }

    struct Reading
    {
        std::optional<QString> error; // the table could not be read
        bool stopped = false;         // the progress answered false
    };
    // Hands every selected record to write, until write answers false.
    Reading forEach(const ExportSelection& selection,
                    const std::function<bool(const ExportRecord&)>& write,
                    const ExportProgress& progress = {});

    // The columns the text and CSV exports write: the shown columns without samples and, in the
    // harmonics table, without the phasor components.
    static QList<DisplayColumn> writtenColumns(download::TableKind kind,
                                               const QList<DisplayColumn>& columns);

private:
    BrowseTable& m_table;
    QList<DisplayColumn> m_columns;
    QHash<QString, int> m_positions;
};

// How a line-by-line export writes the values of a record.
struct LineFormat
{
    char separator;
    void (*integer)(std::string& line, qint64 value);
    void (*real)(std::string& line, double value);
    void (*time)(std::string& line, QByteArrayView stored); // DiC as stored
    void (*text)(std::string& line, QByteArrayView utf8);
};

// An integer in decimal, as every format writes it.
void appendInteger(std::string& line, qint64 value);
// The shortest decimal-point text that reads back as exactly the same number.
void appendExactReal(std::string& line, double value);
// The shortest decimal-point text of at most 15 significant digits, what a double carries
// reliably: the exact one where it is that short, else the number rounded to 15 digits (no
// "324.35999999999996" for the 324.36 a sum left a bit off).
void appendReal(std::string& line, double value);

// One record as a line of its values in the format, NULL values empty.
class RecordLine
{
public:
    RecordLine(const QList<DisplayColumn>& columns, LineFormat format);
    // Valid until the next call; without a line end.
    QByteArrayView of(const ExportRecord& record);

private:
    std::vector<bool> m_isTime;
    LineFormat m_format;
    std::string m_line;
};

// The export of several tables of the open database, each through exportOne, stopping at the
// first that fails or is stopped; the files of all of them.
ExportOutcome exportEachTable(
    const BrowseState& state, const QList<download::TableKind>& kinds,
    const std::function<ExportOutcome(BrowseTable& table, download::TableKind kind)>& exportOne);

// Where the extension of a file name starts (its length when it has none).
qsizetype extensionStart(const QString& path);
// The file of one table in an export of several: the chosen name without its extension, then
// ".HARM" for the harmonics or ".PRZE" for the events, and the extension ("prn" → wynik.HARM.prn).
QString tableExportPath(const QString& chosenName, download::TableKind kind,
                        const QString& extension);

} // namespace kapstat::browse
