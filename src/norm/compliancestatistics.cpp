#include "norm/compliancestatistics.h"

#include "browse/browsestate.h"
#include "browse/browsetable.h"
#include "common/printabletext.h"
#include "download/sqlitedatabase.h"
#include "download/tablestore.h"
#include "norm/normlimits.h"
#include "norm/pccounterslots.h"

#include <QCoreApplication>
#include <QDir>
#include <QSet>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>
#include <thread>
#include <vector>

namespace kapstat::norm {

namespace {

using download::SqliteStatement;
using download::TableKind;
using Triple = ComplianceStatistics::Triple;

// The voltage columns of one result column of the statistics.
struct VoltageColumn
{
    QString mean;
    QString minimum;
    QString maximum;
    bool bandOnly = false; // delta's third column: only the tolerance band of its mean
};

QList<VoltageColumn> voltageColumns(device::MeasuringSystem system)
{
    auto column = [](const QString& quantity) {
        return VoltageColumn{quantity + QStringLiteral("sr"), quantity + QStringLiteral("min"),
                             quantity + QStringLiteral("max")};
    };
    switch (system) {
    case device::MeasuringSystem::SinglePhase:
        return {column(QStringLiteral("U"))};
    case device::MeasuringSystem::Delta:
        return {column(QStringLiteral("U31")),
                column(QStringLiteral("U23")),
                {QStringLiteral("U12sr"), {}, {}, true}};
    case device::MeasuringSystem::Star:
        break;
    }
    return {column(QStringLiteral("UL1")), column(QStringLiteral("UL2")),
            column(QStringLiteral("UL3"))};
}

QString tableCaption(TableKind kind)
{
    switch (kind) {
    case TableKind::Rms:
        return ComplianceStatistics::tr("pomiarów RMS");
    case TableKind::Harm:
        return ComplianceStatistics::tr("harmonicznych");
    case TableKind::Events:
        break;
    }
    return ComplianceStatistics::tr("przerw i przepięć");
}

// Rows whose rowid lies in [first, last]: the part of a table one worker scans.
struct RowRange
{
    qint64 first = std::numeric_limits<qint64>::min();
    qint64 last = std::numeric_limits<qint64>::max();
};

// Splits the table's rowids into at most `parts` ranges of about equal span.
QList<RowRange> rowRanges(browse::BrowseTable& table, int parts)
{
    auto statement =
        table.database().prepare(QStringLiteral("SELECT min(rowid), max(rowid) FROM %1")
                                     .arg(QLatin1String(download::TableStore::TableName)));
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

// The columns every scan reads before the fields asked for.
enum KeyColumn
{
    RowId,
    Station,
    Time,
    Phase, // 0..2 for the harmonics' L1..L3, -1 for other phase texts, 0 in the other tables
    KeyColumns
};

// Times kept per station and harmonics phase; a station beyond these is never taken for ordered.
constexpr int Stations = 16;
constexpr int TimeGroups = Stations * 4;

// A stored time, "yyyy-MM-dd hh:mm:ss", kept without allocating; times compare as their texts.
class TimeText
{
public:
    static constexpr qsizetype Capacity = 24;

    bool isEmpty() const { return m_size == 0; }
    std::string_view view() const { return {m_text.data(), m_size}; }
    void assign(std::string_view text)
    {
        m_size = text.size();
        // Times are nearly always 19 characters: a copy of a known length costs no call.
        if (m_size == 19)
            std::memcpy(m_text.data(), text.data(), 19);
        else
            std::memcpy(m_text.data(), text.data(), m_size);
    }

private:
    std::array<char, Capacity> m_text{};
    size_t m_size = 0;
};

// Whether each station's (and harmonics phase's) times rise from row to row in a range: where
// they do, no station, time and phase can be there twice, and the costly look for repeats is
// spared.
struct TimeOrder
{
    bool rising = true;
    std::array<TimeText, TimeGroups> first;
    std::array<TimeText, TimeGroups> last;

    void note(qint64 station, int phase, QByteArrayView stored)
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
};

// The rows of a table left out of the counts: those without a measurement and the repeats.
struct LeftOut
{
    double missing = 0;
    double repeated = 0;
};

// What a scan does with a field that holds no value.
enum class WhenNull
{
    LeaveRecordOut, // a measurement is missing: the record is not counted
    CountAsZero     // nothing happened (an event's empty duration)
};

// One row of a scan as the passes read it: its phase and the fields asked for, each read once.
class ScanRow
{
public:
    ScanRow(int phase, const std::vector<SqliteStatement::Number>& fields)
        : m_phase(phase), m_fields(fields)
    {
    }
    double value(int field) const { return m_fields[static_cast<size_t>(field)].value; }
    bool isNull(int field) const
    {
        return m_fields[static_cast<size_t>(field)].type == SqliteStatement::ValueType::Null;
    }
    int phase() const { return m_phase; }

private:
    int m_phase;
    const std::vector<SqliteStatement::Number>& m_fields;
};

using RowIds = QSet<qint64>;

// One unordered SELECT over the shown rows of a range of a table, on its own connection so that
// ranges can be read on several threads; the statistics do not depend on the order, and a plain
// scan is several times faster than the browsing order's index walk. A value that is not a number
// ends the scan; a row without a measurement, or one of the rows to leave out, is skipped.
class TableScan
{
public:
    TableScan(const browse::BrowseTable& table, const browse::RecordFilter& filter,
              const RowRange& range, QString* error)
        : m_table(table), m_filter(filter), m_range(range), m_error(error)
    {
    }

    void require(const QString& name)
    {
        if (!m_table.hasColumn(name) && m_missing.isEmpty())
            m_missing = name;
    }
    void addField(const QString& name, WhenNull whenNull = WhenNull::LeaveRecordOut)
    {
        require(name);
        m_fields << name;
        m_leaveOutWhenNull.push_back(whenNull == WhenNull::LeaveRecordOut);
    }
    void setPhase(const QString& expression) { m_phase = expression; }
    void leaveOut(const RowIds* rows) { m_leftOutRows = rows; }

    template <typename Visit> bool run(Visit&& visit, LeftOut& leftOut, TimeOrder& order)
    {
        if (!m_missing.isEmpty())
            return fail(ComplianceStatistics::tr(
                            "W tabeli %1 brak kolumny %2 potrzebnej do raportu zgodności z normą.")
                            .arg(tableCaption(m_table.kind()), m_missing));
        download::SqliteDatabase database;
        if (!database.open(m_table.path(), false))
            return fail(readFailure(database));
        // Read through the page cache of the system, not copied into one of SQLite's own.
        database.exec(QStringLiteral("PRAGMA mmap_size = 1073741824"));
        QVariantList binds{m_range.first, m_range.last};
        QString where = QStringLiteral("rowid BETWEEN ? AND ?");
        if (const QString filter = m_filter.whereClause(m_table.kind(), binds); !filter.isEmpty())
            where += QStringLiteral(" AND ") + filter;
        QStringList columns{QStringLiteral("rowid"), QStringLiteral("\"NrSt\""),
                            QStringLiteral("\"DiC\""), m_phase};
        for (const QString& field : m_fields)
            columns << download::SqliteDatabase::quoted(field);
        auto statement =
            database.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                 .arg(columns.join(QLatin1Char(',')),
                                      QLatin1String(download::TableStore::TableName), where));
        if (!statement)
            return fail(readFailure(database));
        for (int i = 0; i < binds.size(); ++i)
            statement->bind(i + 1, binds[i]);
        const bool leavesRowsOut = m_leftOutRows && !m_leftOutRows->isEmpty();
        std::vector<SqliteStatement::Number> fields(static_cast<size_t>(m_fields.size()));
        while (statement->step()) {
            const SqliteStatement& row = *statement;
            if (leavesRowsOut && m_leftOutRows->contains(row.columnInt(RowId))) {
                leftOut.repeated += 1;
                continue;
            }
            const auto phase = static_cast<int>(row.columnInt(Phase));
            order.note(row.columnInt(Station), phase, row.columnBytes(Time));
            const int unusable = read(row, fields);
            if (unusable < 0)
                visit(ScanRow(phase, fields));
            else if (fields[static_cast<size_t>(unusable)].type == SqliteStatement::ValueType::Null)
                leftOut.missing += 1;
            else
                return fail(notANumber(database, row, unusable));
        }
        return !statement->failed() || fail(readFailure(database));
    }

private:
    // Reads every field once; the first that holds text or bytes, or a NULL that leaves the
    // record out, or -1 when the row may be counted.
    int read(const SqliteStatement& row, std::vector<SqliteStatement::Number>& fields) const
    {
        int unusable = -1;
        for (size_t i = 0; i < fields.size(); ++i) {
            fields[i] = row.columnNumber(KeyColumns + static_cast<int>(i));
            const bool usable =
                fields[i].isNumber() ||
                (fields[i].type == SqliteStatement::ValueType::Null && !m_leaveOutWhenNull[i]);
            if (!usable && unusable < 0)
                unusable = static_cast<int>(i);
        }
        return unusable;
    }

    // Names the record by its number, looked for only now that it is needed.
    QString notANumber(download::SqliteDatabase& database, const SqliteStatement& row,
                       int field) const
    {
        const QString shown =
            common::printableText(QString::fromUtf8(row.columnText(KeyColumns + field)).left(20));
        auto number = database.prepare(QStringLiteral("SELECT \"Nr\" FROM %1 WHERE rowid = ?")
                                           .arg(QLatin1String(download::TableStore::TableName)));
        if (number)
            number->bind(1, row.columnInt(RowId));
        const QString record =
            number && number->step() ? number->column(0).toString() : QStringLiteral("?");
        return ComplianceStatistics::tr(
                   "W tabeli „%1” w kolumnie %2 rekordu Nr %3 jest „%4”, a nie liczba - nie można "
                   "utworzyć raportu zgodności z normą.")
            .arg(QDir::toNativeSeparators(m_table.path()), m_fields[field], record, shown);
    }

    QString readFailure(const download::SqliteDatabase& database) const
    {
        return ComplianceStatistics::tr("Nie można odczytać tabeli „%1”: %2.")
            .arg(QDir::toNativeSeparators(m_table.path()), database.errorText());
    }

    bool fail(const QString& message)
    {
        if (m_error)
            *m_error = message;
        return false;
    }

    const browse::BrowseTable& m_table;
    const browse::RecordFilter& m_filter;
    RowRange m_range;
    QString* m_error;
    QStringList m_fields;
    std::vector<bool> m_leaveOutWhenNull;
    QString m_phase = QStringLiteral("0");
    const RowIds* m_leftOutRows = nullptr;
    QString m_missing;
};

// 0 marks "no value yet": the first deviation always replaces it.
void keepLowest(double& extreme, double value)
{
    if (extreme == 0 || value < extreme)
        extreme = value;
}

void keepHighest(double& extreme, double value)
{
    if (extreme == 0 || value > extreme)
        extreme = value;
}

// Where a pass writes what it found beside the counts.
struct PassNotes
{
    LeftOut leftOut;
    TimeOrder order;
};

// The rows to leave out of each table as repeats: station, time (and phase) met before.
struct Repeats
{
    std::array<RowIds, 3> rows;
    const RowIds* of(TableKind kind) const { return &rows[static_cast<int>(kind)]; }
};

class Passes
{
public:
    Passes(const ComplianceSource& source, const Repeats& repeats, ComplianceStatistics& statistics,
           PassNotes& notes, QString* error)
        : m_source(source), m_repeats(repeats),
          m_limits(NormLimits::from(source.norm, source.nominalVoltage)), m_stats(statistics),
          m_notes(notes), m_error(error)
    {
    }

    bool rms(const RowRange& range)
    {
        const QList<VoltageColumn> columns = voltageColumns(m_source.system);
        TableScan scan = scanOf(*m_source.rms, range);
        scan.addField(QStringLiteral("fsr"));
        for (const VoltageColumn& column : columns) {
            scan.addField(column.mean);
            if (!column.bandOnly) {
                scan.addField(column.minimum);
                scan.addField(column.maximum);
            }
        }
        const bool read = scan.run(
            [&](const ScanRow& row) {
                m_stats.recordCount += 1;
                countFrequency(row.value(0));
                int field = 1;
                for (int c = 0; c < columns.size(); ++c) {
                    const double mean = row.value(field++);
                    countInBand(c, mean);
                    if (columns[c].bandOnly)
                        continue;
                    const double minimum = row.value(field++);
                    const double maximum = row.value(field++);
                    countDeviations(c, mean, minimum, maximum);
                }
            },
            m_notes.leftOut, m_notes.order);
        m_stats.recordsWithoutMeasurement += m_notes.leftOut.missing;
        return read;
    }

    bool harmonics(const RowRange& range)
    {
        const bool unbalance = m_source.system != device::MeasuringSystem::SinglePhase;
        TableScan scan = scanOf(*m_source.harmonics, range);
        scan.require(QStringLiteral("Faza"));
        scan.setPhase(
            QStringLiteral("CASE \"Faza\" WHEN 'L1' THEN 0 WHEN 'L2' THEN 1 WHEN 'L3' THEN 2 "
                           "ELSE -1 END"));
        scan.addField(QStringLiteral("THDUsr"));
        for (int order = 2; order <= 24; ++order)
            scan.addField(QStringLiteral("UH%1sr").arg(order));
        if (unbalance)
            scan.addField(QStringLiteral("U1U2sr"));
        const browse::NormParameterSet& norm = m_source.norm;
        const bool read = scan.run(
            [&](const ScanRow& row) {
                const int phase = row.phase();
                if (phase < 0)
                    return;
                if (row.value(0) <= norm.thdLimit)
                    m_stats.thdCount[phase] += 1;
                for (int order = 2; order <= 24; ++order)
                    if (row.value(order - 1) <= norm.harmonicLimit[order])
                        m_stats.harmonicCount[order][phase] += 1;
                if (phase != 0)
                    return;
                m_stats.harmonicRecordCount += 1;
                if (unbalance && row.value(24) <= norm.unbalanceLimit)
                    m_stats.unbalanceCount += 1;
            },
            m_notes.leftOut, m_notes.order);
        m_stats.harmonicRecordsWithoutMeasurement += m_notes.leftOut.missing;
        return read;
    }

    bool events(const RowRange& range)
    {
        const int phases = device::phaseCount(m_source.system);
        TableScan scan = scanOf(*m_source.events, range);
        for (int k = 1; k <= phases; ++k)
            for (const char* field : {"Czas_PL%1", "Ilosc_uPL%1", "Czas_PrzepL%1", "Max_PrzepL%1"})
                scan.addField(QString::fromLatin1(field).arg(k), WhenNull::CountAsZero);
        return scan.run(
            [&](const ScanRow& row) {
                for (int k = 0; k < phases; ++k)
                    countEvent(k, row, k * 4);
            },
            m_notes.leftOut, m_notes.order);
    }

private:
    TableScan scanOf(browse::BrowseTable& table, const RowRange& range)
    {
        TableScan scan(table, m_source.filter, range, m_error);
        scan.leaveOut(m_repeats.of(table.kind()));
        return scan;
    }

    void countFrequency(double f)
    {
        if (m_limits.f1Low <= f && f <= m_limits.f1High)
            m_stats.freqNarrowCount += 1;
        if (m_limits.f2Low <= f && f <= m_limits.f2High)
            m_stats.freqWideCount += 1;
    }

    void countInBand(int c, double mean)
    {
        if (m_limits.uLow <= mean && mean <= m_limits.uHigh)
            m_stats.voltageInTolCount[c] += 1;
    }

    void countDeviations(int c, double mean, double minimum, double maximum)
    {
        const NormLimits& l = m_limits;
        if (mean > l.uHigh) {
            m_stats.usrOvervoltages[c] += 1;
            keepHighest(m_stats.usrHighestOvervoltage[c], l.deviation(mean));
        }
        if (mean < l.uInt)
            m_stats.usrInterruptions[c] += 1;
        else if (mean < l.uLow) {
            m_stats.usrDips[c] += 1;
            keepLowest(m_stats.usrDeepestDip[c], l.deviation(mean));
        }
        if (minimum < l.uInt)
            m_stats.uminInterruptions[c] += 1;
        else if (minimum < l.uLow) {
            m_stats.uminDips[c] += 1;
            keepLowest(m_stats.uminDeepestDip[c], l.deviation(minimum));
        }
        if (maximum > l.uHigh) {
            m_stats.umaxOvervoltages[c] += 1;
            keepHighest(m_stats.umaxHighestOvervoltage[c], l.deviation(maximum));
        }
    }

    void countEvent(int k, const ScanRow& row, int first)
    {
        if (!row.isNull(first)) {
            if (row.value(first) >= m_source.norm.longInterruption)
                m_stats.longInterruptions[k] += 1;
            else
                m_stats.shortInterruptions[k] += 1;
        }
        double& micro = m_stats.microInterruptions[k];
        micro = std::min(micro + row.value(first + 1), ComplianceStatistics::MicroInterruptionCap);
        const double transientTime = row.value(first + 2);
        if (transientTime <= 0)
            return;
        m_stats.transientSeconds[k] += 1;
        m_stats.transientLongestTime[k] = std::max(m_stats.transientLongestTime[k], transientTime);
        m_stats.transientMaxAmplitude[k] =
            std::max(m_stats.transientMaxAmplitude[k], row.value(first + 3));
    }

    const ComplianceSource& m_source;
    const Repeats& m_repeats;
    NormLimits m_limits;
    ComplianceStatistics& m_stats;
    PassNotes& m_notes;
    QString* m_error;
};

void addTriple(Triple& total, const Triple& part)
{
    for (int i = 0; i < 3; ++i)
        total[i] += part[i];
}

void keepLowestOf(Triple& total, const Triple& part)
{
    for (int i = 0; i < 3; ++i)
        if (part[i] != 0)
            keepLowest(total[i], part[i]);
}

void keepHighestOf(Triple& total, const Triple& part)
{
    for (int i = 0; i < 3; ++i)
        if (part[i] != 0)
            keepHighest(total[i], part[i]);
}

void keepLargerOf(Triple& total, const Triple& part)
{
    for (int i = 0; i < 3; ++i)
        total[i] = std::max(total[i], part[i]);
}

// Adds the counts of one range's pass; extremes keep the more extreme, as one pass would.
void addPart(ComplianceStatistics& total, const ComplianceStatistics& part)
{
    total.recordCount += part.recordCount;
    total.harmonicRecordCount += part.harmonicRecordCount;
    total.recordsWithoutMeasurement += part.recordsWithoutMeasurement;
    total.harmonicRecordsWithoutMeasurement += part.harmonicRecordsWithoutMeasurement;
    total.repeatedRecords += part.repeatedRecords;
    total.freqNarrowCount += part.freqNarrowCount;
    total.freqWideCount += part.freqWideCount;
    total.unbalanceCount += part.unbalanceCount;
    for (Triple ComplianceStatistics::*counts :
         {&ComplianceStatistics::voltageInTolCount, &ComplianceStatistics::usrInterruptions,
          &ComplianceStatistics::uminInterruptions, &ComplianceStatistics::usrDips,
          &ComplianceStatistics::uminDips, &ComplianceStatistics::usrOvervoltages,
          &ComplianceStatistics::umaxOvervoltages, &ComplianceStatistics::thdCount,
          &ComplianceStatistics::shortInterruptions, &ComplianceStatistics::longInterruptions,
          &ComplianceStatistics::transientSeconds})
        addTriple(total.*counts, part.*counts);
    for (int order = 2; order <= 24; ++order)
        addTriple(total.harmonicCount[order], part.harmonicCount[order]);
    keepLowestOf(total.usrDeepestDip, part.usrDeepestDip);
    keepLowestOf(total.uminDeepestDip, part.uminDeepestDip);
    keepHighestOf(total.usrHighestOvervoltage, part.usrHighestOvervoltage);
    keepHighestOf(total.umaxHighestOvervoltage, part.umaxHighestOvervoltage);
    keepLargerOf(total.transientLongestTime, part.transientLongestTime);
    keepLargerOf(total.transientMaxAmplitude, part.transientMaxAmplitude);
    for (int k = 0; k < 3; ++k)
        total.microInterruptions[k] =
            std::min(total.microInterruptions[k] + part.microInterruptions[k],
                     ComplianceStatistics::MicroInterruptionCap);
}

// A pass over one range of a table, counted into statistics of its own.
struct PassTask
{
    TableKind table;
    bool (Passes::*pass)(const RowRange&);
    RowRange range;
    ComplianceStatistics part;
    PassNotes notes;
    QString error;
    bool done = false;
};

int workerCount()
{
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1U, 8U));
}

// Whether the times of each station (and harmonics phase) of the table rose through all its
// ranges, taken in rowid order.
bool timesRise(const std::vector<PassTask>& tasks, TableKind table)
{
    std::array<TimeText, TimeGroups> last;
    for (const PassTask& task : tasks) {
        if (task.table != table)
            continue;
        if (!task.notes.order.rising)
            return false;
        for (size_t g = 0; g < last.size(); ++g) {
            const TimeText& first = task.notes.order.first[g];
            if (first.isEmpty())
                continue;
            if (!last[g].isEmpty() && first.view() <= last[g].view())
                return false;
            last[g] = task.notes.order.last[g];
        }
    }
    return true;
}

// The tables whose times did not rise, and so may hold a record twice.
using Unordered = std::vector<TableKind>;

// Reading the rows is nearly all of the work, so the tables are cut into rowid ranges that every
// core reads at once, each on a connection of its own.
bool runPasses(const ComplianceSource& source, const Repeats& repeats, ComplianceStatistics& total,
               Unordered& unordered, QString* error)
{
    const int workers = workerCount();
    std::vector<PassTask> tasks;
    auto addTasks = [&tasks, workers](browse::BrowseTable& table, auto pass) {
        for (const RowRange& range : rowRanges(table, 2 * workers))
            tasks.push_back({table.kind(), pass, range, {}, {}, {}, false});
    };
    // The largest table first, so that the workers run out of work at about the same time.
    addTasks(*source.harmonics, &Passes::harmonics);
    addTasks(*source.rms, &Passes::rms);
    if (source.events)
        addTasks(*source.events, &Passes::events);
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < tasks.size(); i = next++) {
            PassTask& task = tasks[i];
            Passes passes(source, repeats, task.part, task.notes, &task.error);
            task.done = (passes.*task.pass)(task.range);
            task.part.repeatedRecords = task.notes.leftOut.repeated;
        }
    };
    {
        std::vector<std::jthread> helpers;
        for (int w = 1; w < workers; ++w)
            helpers.emplace_back(work);
        work();
    }
    // The failure met first in the table's order is the one told.
    for (const PassTask& task : tasks) {
        if (!task.done) {
            if (error)
                *error = task.error;
            return false;
        }
        addPart(total, task.part);
    }
    unordered.clear();
    for (TableKind table : {TableKind::Rms, TableKind::Harm, TableKind::Events})
        if (!timesRise(tasks, table))
            unordered.push_back(table);
    return true;
}

// The rows of the table whose station and time (and phase) a row before them already has.
std::optional<RowIds> repeatedRows(browse::BrowseTable& table, QString* error)
{
    const QString key = table.kind() == TableKind::Harm
                            ? QStringLiteral("\"NrSt\", \"DiC\", \"Faza\"")
                            : QStringLiteral("\"NrSt\", \"DiC\"");
    auto statement =
        table.database().prepare(QStringLiteral("SELECT rowid FROM %1 WHERE rowid NOT IN "
                                                "(SELECT min(rowid) FROM %1 GROUP BY %2)")
                                     .arg(QLatin1String(download::TableStore::TableName), key));
    RowIds rows;
    while (statement && statement->step())
        rows.insert(statement->columnInt(0));
    if (!statement || statement->failed()) {
        if (error)
            *error = table.readFailure();
        return std::nullopt;
    }
    return rows;
}

// The counts over every shown row; where a table's times do not rise, once more without the
// rows that repeat a station and time.
bool countOnce(const ComplianceSource& source, ComplianceStatistics& total, QString* error)
{
    Repeats repeats;
    Unordered unordered;
    if (!runPasses(source, repeats, total, unordered, error))
        return false;
    if (unordered.empty())
        return true;
    for (TableKind kind : unordered) {
        browse::BrowseTable* table = kind == TableKind::Rms    ? source.rms
                                     : kind == TableKind::Harm ? source.harmonics
                                                               : source.events;
        auto rows = repeatedRows(*table, error);
        if (!rows)
            return false;
        repeats.rows[static_cast<int>(kind)] = std::move(*rows);
    }
    total = {};
    return runPasses(source, repeats, total, unordered, error);
}

// Whole percent, truncated. The product is taken first so that 57 of 100 gives 57, not the 56
// that 57 / 100 × 100 gives in binary floating point.
double share(double count, double total)
{
    return std::trunc(count * 100 / total);
}

void convertToShares(ComplianceStatistics& s)
{
    const double n = s.recordCount;
    s.freqNarrowPct = share(s.freqNarrowCount, n);
    s.freqWidePct = share(s.freqWideCount, n);
    for (int c = 0; c < 3; ++c) {
        const double withoutInterruptions = n - s.usrInterruptions[c];
        s.voltageInTolPct[c] =
            withoutInterruptions == 0 ? 0 : share(s.voltageInTolCount[c], withoutInterruptions);
    }
    const double nh = s.harmonicRecordCount;
    s.unbalancePct = share(s.unbalanceCount, nh);
    for (int p = 0; p < 3; ++p) {
        s.thdPct[p] = share(s.thdCount[p], nh);
        for (int order = 2; order <= 24; ++order)
            s.harmonicPct[order][p] = share(s.harmonicCount[order][p], nh);
    }
}

std::optional<QString> missingInput(const ComplianceSource& source)
{
    if (!source.rms)
        return ComplianceStatistics::tr(
            "Baza pomiarów nie zawiera tabeli pomiarów RMS - nie można utworzyć raportu "
            "zgodności z normą.");
    if (!source.harmonics)
        return ComplianceStatistics::tr(
            "Baza pomiarów nie zawiera tabeli harmonicznych - nie można utworzyć raportu "
            "zgodności z normą.");
    if (source.nominalVoltage <= 0)
        return ComplianceStatistics::tr(
            "Napięcie znamionowe stacji pomiarów wynosi 0 V - nie można obliczyć "
            "odchyleń napięcia od normy.");
    return std::nullopt;
}

std::optional<QString> missingDivisor(const ComplianceStatistics& s)
{
    if (s.recordCount == 0)
        return ComplianceStatistics::tr(
            "Tabela pomiarów RMS nie zawiera żadnego wyświetlanego rekordu - nie można "
            "obliczyć statystyk zgodności z normą.");
    if (s.harmonicRecordCount == 0)
        return ComplianceStatistics::tr(
            "Tabela harmonicznych nie zawiera żadnego wyświetlanego rekordu fazy L1 - nie "
            "można obliczyć udziałów harmonicznych, THD i niesymetrii.");
    return std::nullopt;
}

} // namespace

ComplianceSource ComplianceSource::of(const browse::BrowseState& state, bool eventsWindowShown)
{
    ComplianceSource source;
    source.rms = state.table(TableKind::Rms);
    source.harmonics = state.table(TableKind::Harm);
    source.events = eventsWindowShown ? state.table(TableKind::Events) : nullptr;
    source.filter = state.filter();
    source.norm = state.norm();
    source.nominalVoltage = state.nominalVoltage();
    source.system = state.system();
    return source;
}

std::optional<ComplianceStatistics>
ComplianceStatistics::compute(const ComplianceSource& source, PcCounterSlots& slots, QString* error)
{
    auto fail = [error](const QString& message) {
        if (error)
            *error = message;
        return std::nullopt;
    };
    if (auto problem = missingInput(source))
        return fail(*problem);
    ComplianceStatistics statistics;
    if (!countOnce(source, statistics, error))
        return std::nullopt;
    if (auto problem = missingDivisor(statistics))
        return fail(*problem);
    statistics.copyTo(slots);
    convertToShares(statistics);
    return statistics;
}

void ComplianceStatistics::copyTo(PcCounterSlots& slots) const
{
    const double n = recordCount;
    auto put = [&slots](int first, const Triple& values, double divisor = 1) {
        for (int i = 0; i < 3; ++i)
            slots.set(first + i, values[i] / divisor);
    };
    auto putMissing = [&slots, n](int first, const Triple& counts) {
        for (int i = 0; i < 3; ++i)
            slots.set(first + i, n - counts[i]);
    };
    slots.set(0, n - freqNarrowCount);
    slots.set(1, n - freqWideCount);
    put(29, uminInterruptions);
    put(32, usrInterruptions);
    put(35, microInterruptions);
    put(38, shortInterruptions);
    put(41, longInterruptions);
    put(44, uminDips);
    put(47, uminDeepestDip);
    put(50, usrDips);
    put(53, usrDeepestDip);
    slots.set(65, n - unbalanceCount);
    for (int order = 2; order <= 24; ++order)
        for (int p = 0; p < 3; ++p)
            slots.set(66 + p * 23 + order - 2, n - harmonicCount[order][p]);
    putMissing(135, thdCount);
    put(149, umaxOvervoltages);
    put(152, transientSeconds);
    put(155, transientLongestTime, 0.4);
    put(158, transientMaxAmplitude);
    put(161, usrOvervoltages);
    put(164, umaxHighestOvervoltage);
    put(167, usrHighestOvervoltage);
}

} // namespace kapstat::norm
