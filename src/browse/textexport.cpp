/*
 * Writes a table's rows to semicolon-separated PRN text in Windows-1250. exportTable picks the
 * written columns, builds a header line of quoted titles and a RecordLine formatter, and streams
 * each record from ExportRows::forEach into SplitFile. SplitFile starts a new numbered file after
 * every RecordsPerFile records and repeats the header in each file. The first error from opening,
 * writing, closing or reading is kept in the outcome. On an error or a stop the unfinished file is
 * discarded, while completed files are listed. exportTables runs this per table, naming each file
 * from the chosen name and the kind.
 */
#include "browse/textexport.h"

#include "browse/browsestate.h"
#include "browse/browsetable.h"
#include "browse/displaycolumn.h"
#include "browse/exportrecord.h"
#include "common/decimaltext.h"
#include "common/linefilewriter.h"
#include "common/windows1250text.h"

#include <algorithm>

namespace kapstat::browse {

namespace {

using download::TableKind;

// The field delimiter, and also the character appendText blanks out of stored texts.
constexpr char Separator = ';';

// Each title is wrapped in double quotes, the titles are joined with the separator, and the whole
// line is encoded at once.
QByteArray headerLine(const QList<DisplayColumn>& columns)
{
    QStringList titles;
    for (const DisplayColumn& column : columns)
        titles << QLatin1Char('"') + column.fileTitle + QLatin1Char('"');
    return common::Windows1250Text::encode(titles.join(QLatin1Char(Separator)));
}

// "2026-03-01 00:00:00" is written "2026-03-01": the date alone at midnight.
void appendTime(std::string& line, QByteArrayView stored)
{
    constexpr QByteArrayView midnight(" 00:00:00");
    // Only a 19-byte time loses the suffix; a stored text of any other length is written as it is.
    if (stored.size() == 19 && stored.endsWith(midnight))
        stored.chop(midnight.size());
    line.append(stored.data(), static_cast<size_t>(stored.size()));
}

// A separator or a line break inside a stored text would shift the columns of every reader.
void appendText(std::string& line, QByteArrayView utf8)
{
    const size_t start = line.size();
    // Pure ASCII bytes are the same in UTF-8 and Windows-1250, so they are copied straight; any
    // other text is decoded and re-encoded.
    const bool ascii =
        std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<uchar>(c) < 0x80; });
    if (ascii)
        line.append(utf8.data(), static_cast<size_t>(utf8.size()));
    else
        line.append(common::Windows1250Text::encode(QString::fromUtf8(utf8)).toStdString());
    // The scan starts at start, so only this text's own bytes are blanked, not the separators
    // already in the line.
    for (size_t i = start; i < line.size(); ++i)
        if (line[i] == Separator || line[i] == '\r' || line[i] == '\n')
            line[i] = ' ';
}

// The separator and the appenders RecordLine uses for integers, decimals, times and texts.
constexpr LineFormat Format{Separator, appendInteger, common::DecimalText::appendGeneral,
                            appendTime, appendText};

// The files of one export: the requested one and its numbered continuations.
class SplitFile
{
public:
    SplitFile(QString path, QByteArray header, const common::GuardedFiles& guarded)
        : m_path(std::move(path)), m_header(std::move(header)), m_guarded(guarded)
    {
    }

    bool start() { return openPart(m_path); }

    bool writeRecord(QByteArrayView line)
    {
        // With RecordsPerFile N, records 1..N go to the first file. At record N+1 m_records equals
        // N, so that file is closed and part 1 opens; part 2 opens at record 2N+1.
        if (m_records > 0 && m_records % TextExport::RecordsPerFile == 0)
            if (!closePart() || !openPart(TextExport::partPath(m_path, ++m_part)))
                return false;
        ++m_records;
        m_file.writeLine(line);
        // false on any failure, with its message already kept by fail.
        return !failedWriting();
    }

    // The files finished before a failure or a stop stay; the one being written goes.
    void finish(bool stopped)
    {
        m_outcome.stopped = stopped;
        // A failed or stopped part is discarded and never listed; otherwise it is closed and, if
        // that works, added to files.
        if (failed() || stopped)
            m_file.discard();
        else
            closePart();
    }

    void fail(const QString& message) { m_outcome.error = message; }
    bool failed() const { return m_outcome.error.has_value(); }
    const ExportOutcome& outcome() const { return m_outcome; }

private:
    bool openPart(const QString& path)
    {
        if (!m_file.open(path, m_guarded)) {
            fail(m_file.errorText());
            return false;
        }
        // Every part begins with the header, so each file reads on its own.
        m_file.writeLine(m_header);
        return !failedWriting();
    }

    bool closePart()
    {
        if (!m_file.close()) {
            fail(m_file.errorText());
            return false;
        }
        // Only parts that closed without error are listed in the outcome.
        m_outcome.files << m_file.path();
        return true;
    }

    bool failedWriting()
    {
        if (m_file.failed())
            fail(m_file.errorText());
        return m_file.failed();
    }

    QString m_path;
    QByteArray m_header;
    const common::GuardedFiles& m_guarded;
    common::LineFileWriter m_file;
    int m_part = 0;
    qint64 m_records = 0;
    ExportOutcome m_outcome;
};

} // namespace

ExportOutcome TextExport::exportTable(BrowseTable& table, const RecordFilter& filter,
                                      const QString& path,
                                      const std::optional<ExportLimits>& limits,
                                      const common::GuardedFiles& guarded,
                                      const ExportProgress& progress)
{
    // The written columns depend on the table's kind.
    ExportRows rows(table, ExportRows::writtenColumns(table.kind(), table.columns()));
    RecordLine line(rows.columns(), Format);
    SplitFile file(path, headerLine(rows.columns()), guarded);
    if (!file.start())
        return file.outcome();
    const ExportRows::Reading reading = rows.forEach(
        {.filter = filter, .limits = limits},
        [&](const ExportRecord& record) { return file.writeRecord(line.of(record)); }, progress);
    // A reading error is kept only when writing has not already failed, so the outcome names the
    // first cause.
    if (reading.error && !file.failed())
        file.fail(*reading.error);
    file.finish(reading.stopped);
    return file.outcome();
}

ExportOutcome TextExport::exportTables(const BrowseState& state, const QList<TableKind>& kinds,
                                       const QString& chosenName, const ExportProgress& progress)
{
    return exportEachTable(state, kinds, [&](BrowseTable& table, TableKind kind) {
        // Exporting all tables sets no limits and guards the database's own files.
        return exportTable(table, state.filter(), fileForAllTables(chosenName, kind), std::nullopt,
                           state.databaseFiles(), progress);
    });
}

QString TextExport::fileForAllTables(const QString& chosenName, TableKind kind)
{
    return tableExportPath(chosenName, kind, QStringLiteral("prn"));
}

QString TextExport::fileForOneTable(const QString& chosenName, TableKind kind)
{
    // The RMS table takes the chosen name as it is; the other tables derive theirs.
    return kind == TableKind::Rms ? chosenName : fileForAllTables(chosenName, kind);
}

QString TextExport::partPath(const QString& path, int part)
{
    // The number goes between the part before extensionStart and the rest. If
    // extensionStart("dane.prn") is 4, part 2 gives "dane2.prn".
    const qsizetype extension = extensionStart(path);
    return path.left(extension) + QString::number(part) + path.mid(extension);
}

} // namespace kapstat::browse
