#pragma once

#include <QtGlobal>
#include <optional>
#include <vector>

namespace kapstat::browse {

// Where a row stands in the table's order: by station, ties by the primary key (the events table
// by its primary key alone).
struct RowKey
{
    qint64 station = 0;
    qint64 rowId = 0;

    bool operator==(const RowKey&) const = default;
};

// The rows a filter passes, as positions in the table's order: how many each station has and the
// key of every Stride-th of them, so that row n is reached through a key and a short skip, never
// by counting up to it. A station whose rows are consecutive rowids keeps only its first one;
// otherwise 8 bytes per Stride rows.
class RowIndex
{
public:
    static constexpr qint64 Stride = 200;

    // Rows after `after` in the table's order, `skip` of them left out, begin at the row asked for.
    struct Start
    {
        RowKey after;
        qint64 skip = 0;
    };

    // Rows first.rowId .. first.rowId + count - 1 of one station, every one passing.
    static RowIndex consecutive(RowKey first, qint64 count);

    // Building: the keys the filter passes, each station's in rising rowid order (stations may
    // interleave); finish() once all are added.
    void add(qint64 station, qint64 rowId);
    void finish();

    qint64 count() const { return m_count; }
    // Where row (0 ≤ row < count()) begins.
    Start startOf(qint64 row) const;
    // The rows [first, end) of each station in turn, in the table's order.
    struct Span
    {
        qint64 first = 0;
        qint64 end = 0;
    };
    std::vector<Span> stationSpans() const;

    bool operator==(const RowIndex&) const = default;

private:
    struct Station
    {
        qint64 station = 0;
        qint64 firstRow = 0; // position of its first row in the table's order
        qint64 count = 0;
        qint64 firstRowId = 0; // for consecutive rowids: row k is firstRowId + k
        bool consecutive = false;
        std::vector<qint64> strideRowIds; // otherwise: row k * Stride

        bool operator==(const Station&) const = default;
    };

    Station& stationOf(qint64 station);

    std::vector<Station> m_stations; // in the table's order once finished
    std::size_t m_last = 0;          // the station added to last: rows come in runs of one station
    qint64 m_count = 0;
};

} // namespace kapstat::browse
