/*
 * Builds the position index either at once through consecutive() or by calling add() for each
 * passing key and then finish(), which sorts the stations and gives each the position of its first
 * row; startOf binary-searches those positions and turns a row into a key plus a skip.
 */
#include "browse/rowindex.h"

#include <algorithm>

namespace kapstat::browse {

RowIndex RowIndex::consecutive(RowKey first, qint64 count)
{
    RowIndex index;
    if (count > 0)
        index.m_stations.push_back({first.station, 0, count, first.rowId, true, {}});
    index.m_count = count;
    return index;
}

RowIndex::Station& RowIndex::stationOf(qint64 station)
{
    // Rows arrive in runs of one station, so the last station used is checked before the linear
    // search.
    if (m_last < m_stations.size() && m_stations[m_last].station == station)
        return m_stations[m_last];
    auto found = std::find_if(m_stations.begin(), m_stations.end(),
                              [station](const Station& s) { return s.station == station; });
    if (found == m_stations.end()) {
        m_stations.push_back({station, 0, 0, 0, false, {}});
        found = m_stations.end() - 1;
    }
    m_last = static_cast<std::size_t>(found - m_stations.begin());
    return *found;
}

void RowIndex::add(qint64 station, qint64 rowId)
{
    Station& s = stationOf(station);
    if (s.count % Stride == 0)
        s.strideRowIds.push_back(rowId);
    ++s.count;
}

void RowIndex::finish()
{
    std::sort(m_stations.begin(), m_stations.end(),
              [](const Station& a, const Station& b) { return a.station < b.station; });
    m_count = 0;
    for (Station& s : m_stations) {
        s.firstRow = m_count;
        m_count += s.count;
    }
    // The sort moved the stations, so the cached index no longer names the station added to last.
    m_last = 0;
}

RowIndex::Start RowIndex::startOf(qint64 row) const
{
    auto holder = std::upper_bound(m_stations.begin(), m_stations.end(), row,
                                   [](qint64 r, const Station& s) { return r < s.firstRow; });
    if (holder == m_stations.begin())
        return {};
    const Station& s = *(holder - 1);
    const qint64 k = row - s.firstRow;
    // Rowids are whole numbers: the row before a rowid is any key below it in the station.
    if (s.consecutive)
        return {{s.station, s.firstRowId + k - 1}, 0};
    // For row 450 of a station whose first row is at position 0, strideRowIds[2] holds row 400's
    // rowid; reading starts after that rowid minus 1, with 50 rows skipped.
    return {{s.station, s.strideRowIds[static_cast<std::size_t>(k / Stride)] - 1}, k % Stride};
}

std::vector<RowIndex::Span> RowIndex::stationSpans() const
{
    std::vector<Span> spans;
    for (const Station& s : m_stations)
        spans.push_back({s.firstRow, s.firstRow + s.count});
    return spans;
}

} // namespace kapstat::browse
