#pragma once

#include "browse/recordfilter.h"
#include "browse/rowids.h"
#include "download/sqlitedatabase.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <string_view>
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
    // Times kept per station and harmonics phase; a station beyond these is never taken for
    // ordered.
    static constexpr int Stations = 16;
    static constexpr int Groups = Stations * 4;

    bool rising = true;
    std::array<TimeText, Groups> first;
    std::array<TimeText, Groups> last;

    void note(qint64 station, int phase, QByteArrayView stored);
    // Whether the times still rise when the ranges are taken one after another in rowid order.
    static bool risesThrough(const std::vector<const TimeOrder*>& ranges);
};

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
    using Number = download::SqliteStatement::Number;

    ScanRow(int phase, const std::vector<Number>& fields, QByteArrayView time = {})
        : m_phase(phase), m_fields(fields), m_time(time)
    {
    }
    double value(int field) const { return m_fields[static_cast<size_t>(field)].value; }
    bool isNull(int field) const
    {
        return m_fields[static_cast<size_t>(field)].type ==
               download::SqliteStatement::ValueType::Null;
    }
    int phase() const { return m_phase; }
    // The row's stored time, "yyyy-MM-dd hh:mm:ss", valid during the visit only.
    QByteArrayView time() const { return m_time; }

private:
    int m_phase;
    const std::vector<Number>& m_fields;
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
    using Visit = std::function<void(const ScanRow&)>;

    RowRangeScan(const BrowseTable& table, const RecordFilter& filter, const RowRange& range)
        : m_table(table), m_filter(filter), m_range(range)
    {
    }

    void addField(const QString& name, WhenNull whenNull = WhenNull::LeaveRecordOut);
    // The column whose text "L1", "L2" or "L3" gives the row's phase 0..2 (-1 for any other
    // value); every row's phase is 0 when none is set.
    void setPhaseColumn(const QString& name);
    void leaveOut(const RowIds* rows) { m_leftOutRows = rows; }

    // Visits every row that may be counted; nullopt when the whole range was read.
    std::optional<ScanFailure> run(const Visit& visit, LeftOut& leftOut, TimeOrder& order) const;

    // The rows of the table whose station and time (and harmonics phase) a row before them
    // already has; nullopt when the table cannot be read.
    static std::optional<RowIds> repeatedRows(BrowseTable& table);

private:
    void require(const QString& name);
    int unusableField(const download::SqliteStatement& row,
                      std::vector<ScanRow::Number>& fields) const;
    ScanFailure notANumber(download::SqliteDatabase& database, const download::SqliteStatement& row,
                           int field) const;

    const BrowseTable& m_table;
    const RecordFilter& m_filter;
    RowRange m_range;
    QStringList m_fields;
    std::vector<bool> m_leaveOutWhenNull;
    QString m_phaseColumn;
    const RowIds* m_leftOutRows = nullptr;
    QString m_missing;
};

} // namespace kapstat::browse
