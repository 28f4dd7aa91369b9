#include "browse/rowrangescan.h"

#include "browse/browsetable.h"
#include "common/printabletext.h"
#include "download/tablestore.h"

#include <algorithm>
#include <atomic>
#include <sqlite3.h>
#include <thread>

namespace kapstat::browse {

namespace {

using download::SqliteStatement;

// The columns every scan reads before the fields asked for.
enum KeyColumn
{
    RowId,
    Station,
    Time,
    Phase, // 0..2 for the harmonics' L1..L3, -1 for other phase texts, 0 in the other tables
    KeyColumns
};

QString tableName()
{
    return QLatin1String(download::TableStore::TableName);
}

// The phase of a harmonics row from its text, as the recorder names them.
int phaseOf(sqlite3_stmt* row)
{
    if (sqlite3_column_type(row, Phase) != SQLITE_TEXT)
        return -1;
    const unsigned char* text = sqlite3_column_text(row, Phase);
    if (sqlite3_column_bytes(row, Phase) != 2 || text[0] != 'L' || text[1] < '1' || text[1] > '3')
        return -1;
    return text[1] - '1';
}

// The stored time's bytes as they lie in the row: read for every row, so never copied.
QByteArrayView timeOf(sqlite3_stmt* row)
{
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, Time));
    return {bytes, sqlite3_column_bytes(row, Time)};
}

} // namespace

QList<RowRange> RowRange::split(BrowseTable& table, int parts)
{
    // Asked apart, each is one end of the b-tree; together SQLite scans a whole index for them.
    auto statement = table.database().prepare(
        QStringLiteral("SELECT (SELECT min(rowid) FROM %1), (SELECT max(rowid) FROM %1)")
            .arg(tableName()));
    if (!statement || !statement->step() || statement->columnIsNull(0))
        return {RowRange{}}; // the whole table: empty, or an error the scan will report
    const qint64 first = statement->columnInt(0);
    const qint64 last = statement->columnInt(1);
    const qint64 span = (last - first) / parts + 1;
    QList<RowRange> ranges;
    for (qint64 start = first; start <= last; start += span)
        ranges.append({start, std::min(last, start + span - 1)});
    return ranges;
}

int scanWorkerCount()
{
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1U, 8U));
}

void runOnScanWorkers(std::size_t count, const std::function<void(std::size_t)>& job)
{
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < count; i = next++)
            job(i);
    };
    std::vector<std::jthread> helpers;
    for (int w = 1; w < scanWorkerCount(); ++w)
        helpers.emplace_back(work);
    work();
}

void TimeOrder::note(qint64 station, int phase, QByteArrayView stored)
{
    if (stored.isEmpty())
        return;
    if (station < 0 || station >= Stations || phase < -1 || phase > 2 ||
        stored.size() > TimeText::Capacity) {
        rising = false;
        return;
    }
    const std::string_view time(stored.data(), static_cast<size_t>(stored.size()));
    const auto group = static_cast<size_t>(station * 4 + phase + 1);
    TimeText& previous = last[group];
    if (previous.isEmpty())
        first[group].assign(time);
    else if (time <= previous.view())
        rising = false;
    previous.assign(time);
}

bool TimeOrder::risesThrough(const std::vector<const TimeOrder*>& ranges)
{
    std::array<TimeText, Groups> latest;
    for (const TimeOrder* range : ranges) {
        if (!range->rising)
            return false;
        for (size_t g = 0; g < latest.size(); ++g) {
            const TimeText& earliest = range->first[g];
            if (earliest.isEmpty())
                continue;
            if (!latest[g].isEmpty() && earliest.view() <= latest[g].view())
                return false;
            latest[g] = range->last[g];
        }
    }
    return true;
}

void RowRangeScan::require(const QString& name)
{
    if (!m_table.hasColumn(name) && m_missing.isEmpty())
        m_missing = name;
}

void RowRangeScan::setPhaseColumn(const QString& name)
{
    require(name);
    m_phaseColumn = name;
}

void RowRangeScan::addField(const QString& name, WhenNull whenNull)
{
    require(name);
    m_fields << name;
    m_leaveOutWhenNull.push_back(whenNull == WhenNull::LeaveRecordOut);
}

std::optional<ScanFailure> RowRangeScan::run(const Visit& visit, LeftOut& leftOut,
                                             TimeOrder& order) const
{
    if (!m_missing.isEmpty())
        return ScanFailure{ScanFailure::Kind::MissingColumn, m_missing, {}, {}, {}};
    download::SqliteDatabase database;
    auto unreadable = [&database] {
        return ScanFailure{ScanFailure::Kind::Unreadable, {}, {}, {}, database.errorText()};
    };
    if (!database.open(m_table.path(), download::SqliteDatabase::Mode::ReadOnly))
        return unreadable();
    // Read through the page cache of the system, not copied into one of SQLite's own.
    database.exec(QStringLiteral("PRAGMA mmap_size = 1073741824"));
    QVariantList binds{m_range.first, m_range.last};
    QString where = QStringLiteral("rowid BETWEEN ? AND ?");
    if (const QString filter = m_filter.whereClause(m_table.kind(), binds); !filter.isEmpty())
        where += QStringLiteral(" AND ") + filter;
    QStringList columns{QStringLiteral("rowid"), QStringLiteral("\"NrSt\""),
                        QStringLiteral("\"DiC\""),
                        m_phaseColumn.isEmpty() ? QStringLiteral("0")
                                                : download::SqliteDatabase::quoted(m_phaseColumn)};
    for (const QString& field : m_fields)
        columns << download::SqliteDatabase::quoted(field);
    auto statement = database.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                          .arg(columns.join(QLatin1Char(',')), tableName(), where));
    if (!statement)
        return unreadable();
    for (int i = 0; i < binds.size(); ++i)
        statement->bind(i + 1, binds[i]);
    const bool leavesRowsOut = m_leftOutRows && !m_leftOutRows->isEmpty();
    std::vector<ScanRow::Number> fields(static_cast<size_t>(m_fields.size()));
    sqlite3_stmt* const handle = statement->handle();
    const bool phased = !m_phaseColumn.isEmpty();
    while (statement->step()) {
        const SqliteStatement& row = *statement;
        if (leavesRowsOut && m_leftOutRows->contains(sqlite3_column_int64(handle, RowId))) {
            leftOut.repeated += 1;
            continue;
        }
        const int phase = phased ? phaseOf(handle) : 0;
        const QByteArrayView time = timeOf(handle);
        order.note(sqlite3_column_int64(handle, Station), phase, time);
        const int unusable = unusableField(row, fields);
        if (unusable < 0)
            visit(ScanRow(phase, fields, time));
        else if (fields[static_cast<size_t>(unusable)].type == SqliteStatement::ValueType::Null)
            leftOut.missing += 1;
        else
            return notANumber(database, row, unusable);
    }
    if (statement->failed())
        return unreadable();
    return std::nullopt;
}

// Reads the fields in order, each once, its type looked at as it is read; the first that holds
// text or bytes, or a NULL that leaves the record out, or -1 when the row may be counted. The
// fields after the first unusable one are not needed: that one decides.
int RowRangeScan::unusableField(const SqliteStatement& row,
                                std::vector<ScanRow::Number>& fields) const
{
    sqlite3_stmt* const handle = row.handle();
    for (size_t i = 0; i < fields.size(); ++i) {
        sqlite3_value* value = sqlite3_column_value(handle, KeyColumns + static_cast<int>(i));
        ScanRow::Number& field = fields[i];
        switch (sqlite3_value_type(value)) {
        case SQLITE_FLOAT:
            field = {SqliteStatement::ValueType::Float, sqlite3_value_double(value)};
            continue;
        case SQLITE_INTEGER:
            field = {SqliteStatement::ValueType::Integer, sqlite3_value_double(value)};
            continue;
        case SQLITE_NULL:
            field = {SqliteStatement::ValueType::Null, 0};
            if (!m_leaveOutWhenNull[i])
                continue;
            break;
        case SQLITE_BLOB:
            field = {SqliteStatement::ValueType::Blob, 0};
            break;
        default:
            field = {SqliteStatement::ValueType::Text, 0};
            break;
        }
        return static_cast<int>(i);
    }
    return -1;
}

// Names the record by its number, looked for only now that it is needed.
ScanFailure RowRangeScan::notANumber(download::SqliteDatabase& database, const SqliteStatement& row,
                                     int field) const
{
    const QString shown =
        common::printableText(QString::fromUtf8(row.columnText(KeyColumns + field)).left(20));
    auto number =
        database.prepare(QStringLiteral("SELECT \"Nr\" FROM %1 WHERE rowid = ?").arg(tableName()));
    if (number)
        number->bind(1, row.columnInt(RowId));
    const QString record =
        number && number->step() ? number->column(0).toString() : QStringLiteral("?");
    return {ScanFailure::Kind::NotANumber, m_fields[field], record, shown, {}};
}

std::optional<RowIds> RowRangeScan::repeatedRows(BrowseTable& table)
{
    const QString key = table.kind() == download::TableKind::Harm
                            ? QStringLiteral("\"NrSt\", \"DiC\", \"Faza\"")
                            : QStringLiteral("\"NrSt\", \"DiC\"");
    auto statement =
        table.database().prepare(QStringLiteral("SELECT rowid FROM %1 WHERE rowid NOT IN "
                                                "(SELECT min(rowid) FROM %1 GROUP BY %2)")
                                     .arg(tableName(), key));
    RowIds rows;
    while (statement && statement->step())
        rows.insert(statement->columnInt(0));
    if (!statement || statement->failed())
        return std::nullopt;
    return rows;
}

} // namespace kapstat::browse
