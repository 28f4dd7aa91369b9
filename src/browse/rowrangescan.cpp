#include "browse/rowrangescan.h"

#include "browse/browsetable.h"
#include "common/printabletext.h"
#include "download/tablestore.h"

#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <cstring>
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

// Each key is fetched once and read through the value's own accessors: every fetch of a column
// costs SQLite's checks, and the keys are read for every row.

// The phase of a harmonics row from its text, as the recorder names them.
int phaseOf(sqlite3_stmt* row)
{
    sqlite3_value* phase = sqlite3_column_value(row, Phase);
    if (sqlite3_value_type(phase) != SQLITE_TEXT)
        return -1;
    const unsigned char* text = sqlite3_value_text(phase);
    if (sqlite3_value_bytes(phase) != 2 || text[0] != 'L' || text[1] < '1' || text[1] > '3')
        return -1;
    return text[1] - '1';
}

// The stored time's bytes as they lie in the row: read for every row, so never copied.
QByteArrayView timeOf(sqlite3_stmt* row)
{
    sqlite3_value* time = sqlite3_column_value(row, Time);
    const auto* bytes = static_cast<const char*>(sqlite3_value_blob(time));
    return {bytes, sqlite3_value_bytes(time)};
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

TimeKey TimeKey::of(QByteArrayView stored)
{
    std::array<char, Capacity> bytes{};
    // Times are nearly always 19 characters: a copy of a known length costs no call.
    if (stored.size() == 19)
        std::memcpy(bytes.data(), stored.data(), 19);
    else
        std::memcpy(bytes.data(), stored.data(), static_cast<size_t>(stored.size()));
    TimeKey key;
    for (size_t w = 0; w < key.words.size(); ++w)
        key.words[w] = qFromBigEndian<quint64>(bytes.data() + 8 * w);
    return key;
}

void TimeOrder::note(qint64 station, int phase, QByteArrayView stored)
{
    if (stored.isEmpty())
        return;
    if (station < 0 || station >= Stations || phase < -1 || phase > 2 ||
        stored.size() > TimeKey::Capacity) {
        rising = false;
        return;
    }
    const TimeKey time = TimeKey::of(stored);
    const auto group = static_cast<size_t>(station * 4 + phase + 1);
    const quint64 bit = quint64{1} << group;
    if (!(seen & bit)) {
        seen |= bit;
        first[group] = time;
    } else if (time <= last[group]) {
        rising = false;
    }
    last[group] = time;
}

bool TimeOrder::risesThrough(const std::vector<const TimeOrder*>& ranges)
{
    std::array<TimeKey, Groups> latest;
    quint64 seen = 0;
    for (const TimeOrder* range : ranges) {
        if (!range->rising)
            return false;
        for (size_t g = 0; g < latest.size(); ++g) {
            const quint64 bit = quint64{1} << g;
            if (!(range->seen & bit))
                continue;
            if ((seen & bit) && range->first[g] <= latest[g])
                return false;
            seen |= bit;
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
    Q_ASSERT(m_fields.size() < ScanRow::MaxFields);
    require(name);
    if (whenNull == WhenNull::LeaveRecordOut)
        m_leaveOutWhenNull |= quint64{1} << m_fields.size();
    m_fields << name;
}

RowRangeScan::Cursor::Cursor(const RowRangeScan& scan, LeftOut& leftOut, TimeOrder& order)
    : m_scan(scan), m_leftOut(leftOut), m_order(order)
{
    if (!scan.m_missing.isEmpty())
        m_failure = ScanFailure{ScanFailure::Kind::MissingColumn, scan.m_missing, {}, {}, {}};
    else
        start();
}

RowRangeScan::Cursor::~Cursor() = default;

void RowRangeScan::Cursor::start()
{
    if (!m_database.open(m_scan.m_table.path(), download::SqliteDatabase::Mode::ReadOnly)) {
        m_failure = unreadable();
        return;
    }
    // Read through the page cache of the system, not copied into one of SQLite's own.
    m_database.exec(QStringLiteral("PRAGMA mmap_size = 1073741824"));
    QVariantList binds{m_scan.m_range.first, m_scan.m_range.last};
    QString where = QStringLiteral("rowid BETWEEN ? AND ?");
    if (const QString filter = m_scan.m_filter.whereClause(m_scan.m_table.kind(), binds);
        !filter.isEmpty())
        where += QStringLiteral(" AND ") + filter;
    const QString& phase = m_scan.m_phaseColumn;
    QStringList columns{
        QStringLiteral("rowid"), QStringLiteral("\"NrSt\""), QStringLiteral("\"DiC\""),
        phase.isEmpty() ? QStringLiteral("0") : download::SqliteDatabase::quoted(phase)};
    for (const QString& field : m_scan.m_fields)
        columns << download::SqliteDatabase::quoted(field);
    m_statement = m_database.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                         .arg(columns.join(QLatin1Char(',')), tableName(), where));
    if (!m_statement) {
        m_failure = unreadable();
        return;
    }
    for (int i = 0; i < binds.size(); ++i)
        m_statement->bind(i + 1, binds[i]);
    m_handle = m_statement->handle();
    m_leavesRowsOut = m_scan.m_leftOutRows && !m_scan.m_leftOutRows->isEmpty();
}

bool RowRangeScan::Cursor::next(ScanRow& row)
{
    if (!m_handle)
        return false;
    const bool phased = !m_scan.m_phaseColumn.isEmpty();
    while (m_statement->step()) {
        if (m_leavesRowsOut &&
            m_scan.m_leftOutRows->contains(sqlite3_column_int64(m_handle, RowId))) {
            m_leftOut.repeated += 1;
            continue;
        }
        row.m_phase = phased ? phaseOf(m_handle) : 0;
        row.m_time = timeOf(m_handle);
        const int unusable = unusableField(row);
        // The step has only just copied the time; its bytes are read once the fields are in.
        m_order.note(sqlite3_column_int64(m_handle, Station), row.m_phase, row.m_time);
        if (unusable < 0)
            return true;
        if (!row.isNull(unusable)) {
            m_failure = notANumber(unusable);
            m_handle = nullptr;
            return false;
        }
        m_leftOut.missing += 1;
    }
    if (m_statement->failed())
        m_failure = unreadable();
    m_handle = nullptr;
    return false;
}

// Reads the fields in order, each once, its type looked at as it is read; the first that holds
// text or bytes, or a NULL that leaves the record out, or -1 when the row may be counted. The
// fields after the first unusable one are not needed: that one decides.
int RowRangeScan::Cursor::unusableField(ScanRow& row) const
{
    const int count = static_cast<int>(m_scan.m_fields.size());
    row.m_nulls = 0;
    for (int i = 0; i < count; ++i) {
        sqlite3_value* value = sqlite3_column_value(m_handle, KeyColumns + i);
        switch (sqlite3_value_type(value)) {
        case SQLITE_FLOAT:
        case SQLITE_INTEGER:
            row.m_values[static_cast<size_t>(i)] = sqlite3_value_double(value);
            continue;
        case SQLITE_NULL:
            row.m_values[static_cast<size_t>(i)] = 0;
            row.m_nulls |= quint64{1} << i;
            if (!(m_scan.m_leaveOutWhenNull >> i & 1U))
                continue;
            break;
        default:
            break;
        }
        return i;
    }
    return -1;
}

ScanFailure RowRangeScan::Cursor::unreadable() const
{
    return {ScanFailure::Kind::Unreadable, {}, {}, {}, m_database.errorText()};
}

// Names the record by its number, looked for only now that it is needed.
ScanFailure RowRangeScan::Cursor::notANumber(int field)
{
    const QString shown = common::printableText(
        QString::fromUtf8(m_statement->columnText(KeyColumns + field)).left(20));
    auto number = m_database.prepare(
        QStringLiteral("SELECT \"Nr\" FROM %1 WHERE rowid = ?").arg(tableName()));
    if (number)
        number->bind(1, m_statement->columnInt(RowId));
    const QString record =
        number && number->step() ? number->column(0).toString() : QStringLiteral("?");
    return {ScanFailure::Kind::NotANumber, m_scan.m_fields[field], record, shown, {}};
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
