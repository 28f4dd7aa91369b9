#pragma once

#include "browse/recordfilter.h"
#include "browse/rowids.h"
#include "download/sqlitedatabase.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace kapstat::browse {

class BrowseTable;

// Rows whose rowid lies in [first, last]: the part of a table one worker scans.
struct RowRange
{
    qint64 first = std::numeric_limits<qint64>::min();
    qint64 last = std::numeric_limits<qint64>::max();

    // The table's rowids split into at most `parts` ranges of about equal span.
    static QList<RowRange> split(BrowseTable& table, int parts);
};

// How many ranges are read at once: the cores of the machine, at most 8.
int scanWorkerCount();
// Runs job(0) .. job(count - 1), each once, on scanWorkerCount() threads.
void runOnScanWorkers(std::size_t count, const std::function<void(std::size_t)>& job);

// A stored time of at most Capacity bytes as three big-endian words, zero-padded: a key less
// than another is a text less than the other's, so times compare without a call per row.
struct TimeKey
{
    static constexpr qsizetype Capacity = 24;

    std::array<quint64, 3> words{};

    static TimeKey of(QByteArrayView stored);
    auto operator<=>(const TimeKey&) const = default;
};

// Whether each station's (and harmonics phase's) times rise from row to row in a range: where
// they do, no station, time and phase can be there twice, and the costly look for repeats is
// spared.
struct TimeOrder
{
    // Times kept per station and harmonics phase; a station beyond these is never taken for
    // ordered.
    static constexpr int Stations = 16;
    static constexpr int Groups = Stations * 4;

    bool rising = true;
    quint64 seen = 0; // a bit per group that has had a time
    std::array<TimeKey, Groups> first;
    std::array<TimeKey, Groups> last;

    void note(qint64 station, int phase, QByteArrayView stored);
    // Whether the times still rise when the ranges are taken one after another in rowid order.
    static bool risesThrough(const std::vector<const TimeOrder*>& ranges);
};
static_assert(TimeOrder::Groups <= 64, "one bit of TimeOrder::seen per group");

// The rows of a scan left out: those without a measurement and those asked to be left out.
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

// One row of a scan as the caller reads it: its phase and the fields asked for, each read once.
class ScanRow
{
public:
    static constexpr int MaxFields = 64;

    double value(int field) const { return m_values[static_cast<size_t>(field)]; }
    bool isNull(int field) const { return (m_nulls >> field) & 1U; }
    int phase() const { return m_phase; }
    // The row's stored time, "yyyy-MM-dd hh:mm:ss", valid during the visit only.
    QByteArrayView time() const { return m_time; }

private:
    friend class RowRangeScan;

    std::array<double, MaxFields> m_values;
    quint64 m_nulls = 0; // a bit per field that holds no value (read as 0)
    int m_phase = 0;
    QByteArrayView m_time;
};

// Why a scan stopped.
struct ScanFailure
{
    enum class Kind
    {
        MissingColumn, // column: the first field the table lacks
        NotANumber,    // column, record ("Nr", or "?") and value (its first 20 characters)
        Unreadable     // reason: the database's error
    };
    Kind kind = Kind::Unreadable;
    QString column;
    QString record;
    QString value;
    QString reason;
};

// One unordered SELECT over the shown rows of a range of a table, on its own connection so that
// ranges can be read on several threads; a plain scan is several times faster than the browsing
// order's index walk, for callers that do not depend on the order. A value that is not a number
// ends the scan; a row without a measurement, or one of the rows to leave out, is skipped.
class RowRangeScan
{
public:
    RowRangeScan(const BrowseTable& table, const RecordFilter& filter, const RowRange& range)
        : m_table(table), m_filter(filter), m_range(range)
    {
    }

    // At most ScanRow::MaxFields.
    void addField(const QString& name, WhenNull whenNull = WhenNull::LeaveRecordOut);
    // The column whose text "L1", "L2" or "L3" gives the row's phase 0..2 (-1 for any other
    // value); every row's phase is 0 when none is set.
    void setPhaseColumn(const QString& name);
    void leaveOut(const RowIds* rows) { m_leftOutRows = rows; }

    // Calls visit(const ScanRow&) for every row that may be counted; nullopt when the whole range
    // was read. The visit is called directly, not through a function object: it runs per row.
    template <typename Visit>
    std::optional<ScanFailure> run(Visit&& visit, LeftOut& leftOut, TimeOrder& order) const
    {
        Cursor cursor(*this, leftOut, order);
        ScanRow row;
        while (cursor.next(row))
            visit(std::as_const(row));
        return cursor.failure();
    }

    // The rows of the table whose station and time (and harmonics phase) a row before them
    // already has; nullopt when the table cannot be read.
    static std::optional<RowIds> repeatedRows(BrowseTable& table);

private:
    // The SELECT of one run, stepped to the rows that may be counted.
    class Cursor
    {
    public:
        Cursor(const RowRangeScan& scan, LeftOut& leftOut, TimeOrder& order);
        ~Cursor();
        // Reads the next row that may be counted into row; false at the end or on a failure.
        bool next(ScanRow& row);
        std::optional<ScanFailure> failure() const { return m_failure; }

    private:
        void start();
        int unusableField(ScanRow& row) const;
        ScanFailure unreadable() const;
        ScanFailure notANumber(int field);

        const RowRangeScan& m_scan;
        LeftOut& m_leftOut;
        TimeOrder& m_order;
        download::SqliteDatabase m_database;
        std::unique_ptr<download::SqliteStatement> m_statement;
        sqlite3_stmt* m_handle = nullptr;
        bool m_leavesRowsOut = false;
        std::optional<ScanFailure> m_failure;
    };

    void require(const QString& name);

    const BrowseTable& m_table;
    const RecordFilter& m_filter;
    RowRange m_range;
    QStringList m_fields;
    quint64 m_leaveOutWhenNull = 0; // a bit per field
    QString m_phaseColumn;
    const RowIds* m_leftOutRows = nullptr;
    QString m_missing;
};

} // namespace kapstat::browse
