#include "browse/exportrows.h"

#include "browse/browsestate.h"
#include "browse/browsetable.h"
#include "browse/exportrecord.h"

#include <algorithm>
#include <charconv>

namespace kapstat::browse {

namespace {

using download::TableKind;

// About this many progress reports over a whole export, however large.
constexpr qint64 ProgressSteps = 200;

bool isWritten(TableKind kind, const DisplayColumn& column)
{
    if (column.hidden || column.type == DisplayType::Samples)
        return false;
    // The phasor components (BUL1 … CIL3) go; the power factors (cosH1sr …) stay.
    const bool phasor =
        column.name.startsWith(QLatin1Char('B')) || column.name.startsWith(QLatin1Char('C'));
    return !(kind == TableKind::Harm && phasor);
}

} // namespace

ExportRows::ExportRows(BrowseTable& table, QList<DisplayColumn> columns)
    : m_table(table), m_columns(std::move(columns))
{
    for (int i = 0; i < m_columns.size(); ++i)
        m_positions.insert(m_columns[i].name, i);
}

ExportRows::Reading ExportRows::forEach(const ExportSelection& selection,
                                        const std::function<bool(const ExportRecord&)>& write,
                                        const ExportProgress& progress)
{
    QStringList names;
    for (const DisplayColumn& column : m_columns)
        names << column.name;
    qint64 total = 0;
    qint64 step = 1;
    if (progress) {
        total = std::max<qint64>(0, m_table.count(selection.filter) - selection.offset);
        if (selection.count)
            total = std::min(total, *selection.count);
        step = std::max<qint64>(1, total / ProgressSteps);
        if (!progress(0, total))
            return {std::nullopt, true};
    }
    Reading reading;
    qint64 read = 0;
    const bool readable = m_table.forEachRow(
        selection.filter, names,
        [&](const download::SqliteStatement& row) {
            if (selection.count && read >= *selection.count)
                return false;
            ++read;
            const ExportRecord record(row, m_positions);
            if ((!selection.limits || selection.limits->admits(record)) && !write(record))
                return false;
            if (progress && read % step == 0 && !progress(read, total)) {
                reading.stopped = true;
                return false;
            }
            return true;
        },
        selection.offset);
    if (!readable)
        reading.error = m_table.readFailure();
    return reading;
}

QList<DisplayColumn> ExportRows::writtenColumns(TableKind kind, const QList<DisplayColumn>& columns)
{
    QList<DisplayColumn> written;
    for (const DisplayColumn& column : columns)
        if (isWritten(kind, column))
            written << column;
    return written;
}

void appendInteger(std::string& line, qint64 value)
{
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    line.append(digits, written.ptr);
}

void appendExactReal(std::string& line, double value)
{
    char digits[32];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    line.append(digits, written.ptr);
}

void appendReal(std::string& line, double value)
{
    constexpr int Reliable = 15;
    char digits[32];
    auto written = std::to_chars(digits, digits + sizeof digits, value);
    const std::string_view text(digits, static_cast<size_t>(written.ptr - digits));
    const std::string_view mantissa = text.substr(0, text.find('e'));
    const auto significant = std::ranges::count_if(
        mantissa.substr(std::min(mantissa.find_first_of("123456789"), mantissa.size())),
        [](char c) { return c >= '0' && c <= '9'; });
    if (significant > Reliable)
        written = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general,
                                Reliable);
    line.append(digits, written.ptr);
}

RecordLine::RecordLine(const QList<DisplayColumn>& columns, LineFormat format) : m_format(format)
{
    for (const DisplayColumn& column : columns)
        m_isTime.push_back(column.type == DisplayType::DateTime);
}

QByteArrayView RecordLine::of(const ExportRecord& record)
{
    using ValueType = download::SqliteStatement::ValueType;
    const download::SqliteStatement& row = record.row();
    m_line.clear();
    for (int i = 0; i < static_cast<int>(m_isTime.size()); ++i) {
        if (i > 0)
            m_line += m_format.separator;
        switch (row.columnType(i)) {
        case ValueType::Integer:
            m_format.integer(m_line, row.columnInt(i));
            break;
        case ValueType::Float:
            m_format.real(m_line, row.columnDouble(i));
            break;
        case ValueType::Text:
            (m_isTime[i] ? m_format.time : m_format.text)(m_line, row.columnText(i));
            break;
        case ValueType::Null:
        case ValueType::Blob:
            break;
        }
    }
    return QByteArrayView(m_line.data(), static_cast<qsizetype>(m_line.size()));
}

ExportOutcome
exportEachTable(const BrowseState& state, const QList<TableKind>& kinds,
                const std::function<ExportOutcome(BrowseTable& table, TableKind kind)>& exportOne)
{
    ExportOutcome all;
    for (TableKind kind : kinds) {
        BrowseTable* table = state.table(kind);
        if (!table)
            continue;
        const ExportOutcome one = exportOne(*table, kind);
        all.files += one.files;
        all.error = one.error;
        all.stopped = one.stopped;
        if (all.error || all.stopped)
            break;
    }
    return all;
}

qsizetype extensionStart(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return dot > path.lastIndexOf(QLatin1Char('/')) ? dot : path.size();
}

QString tableExportPath(const QString& chosenName, TableKind kind, const QString& extension)
{
    static const QString infixes[] = {QString(), QStringLiteral(".HARM"), QStringLiteral(".PRZE")};
    return chosenName.left(extensionStart(chosenName)) + infixes[static_cast<int>(kind)] +
           QLatin1Char('.') + extension;
}

} // namespace kapstat::browse
