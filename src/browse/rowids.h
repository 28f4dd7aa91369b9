#pragma once

#include <QtGlobal>
#include <vector>

namespace kapstat::browse {

// A set of rowids kept as runs of consecutive ids: the rows a download repeats of another lie in
// a few stretches, so the set stays small however many rows it holds.
class RowIds
{
public:
    void insert(qint64 id) { insert(id, id); }
    // Adds every id of [first, last].
    void insert(qint64 first, qint64 last);
    void unite(const RowIds& other);
    bool contains(qint64 id) const;
    bool isEmpty() const { return m_runs.empty(); }
    // How many ids the set holds.
    qint64 size() const;

    bool operator==(const RowIds&) const = default;

private:
    struct Run
    {
        qint64 first;
        qint64 last;
        bool operator==(const Run&) const = default;
    };
    std::vector<Run> m_runs; // ascending, neither overlapping nor touching
};

} // namespace kapstat::browse
