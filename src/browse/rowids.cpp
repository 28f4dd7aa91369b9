/*
 * Keeps the ascending, non-touching runs behind a RowIds: insert merges a range into them, unite
 * inserts each run of another set, contains finds an id by binary search, and size adds up the run
 * lengths.
 */
#include "browse/rowids.h"

#include <algorithm>

namespace kapstat::browse {

void RowIds::insert(qint64 first, qint64 last)
{
    // Scans and look-ups yield ascending ids: they only extend or follow the last run.
    if (m_runs.empty() || first > m_runs.back().last + 1) {
        m_runs.push_back({first, last});
        return;
    }
    // Here first lies within the last run or just past it (first ≤ back.last + 1), so only that
    // run grows.
    if (first >= m_runs.back().first) {
        m_runs.back().last = std::max(m_runs.back().last, last);
        return;
    }
    // Elsewhere: every run that overlaps or touches [first, last] becomes one.
    auto begin = std::lower_bound(m_runs.begin(), m_runs.end(), first,
                                  [](const Run& run, qint64 id) { return run.last + 1 < id; });
    // begin is the first run ending at or after first − 1, and end is the first run starting past
    // last + 1; with runs {1,3},{10,12}, insert(4,9) gives begin {1,3} and end past {10,12}, so
    // both merge into {1,12}.
    auto end = std::upper_bound(begin, m_runs.end(), last,
                                [](qint64 id, const Run& run) { return id + 1 < run.first; });
    if (begin == end) {
        m_runs.insert(begin, {first, last});
        return;
    }
    const Run merged{std::min(first, begin->first), std::max(last, std::prev(end)->last)};
    *begin = merged;
    m_runs.erase(std::next(begin), end);
}

void RowIds::unite(const RowIds& other)
{
    for (const Run& run : other.m_runs)
        insert(run.first, run.last);
}

bool RowIds::contains(qint64 id) const
{
    auto after = std::upper_bound(m_runs.begin(), m_runs.end(), id,
                                  [](qint64 value, const Run& run) { return value < run.first; });
    return after != m_runs.begin() && std::prev(after)->last >= id;
}

qint64 RowIds::size() const
{
    qint64 count = 0;
    for (const Run& run : m_runs)
        count += run.last - run.first + 1;
    return count;
}

} // namespace kapstat::browse
