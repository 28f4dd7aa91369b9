#pragma once

#include "browse/browsetable.h"
#include "browse/recordpreview.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <atomic>
#include <limits>
#include <optional>
#include <thread>
#include <utility>

namespace kapstat::browse {

// The rows of one table under the record filter in force, for a grid. Rows are fetched a page
// at a time through the key of the page's first row, which the filter's row index gives; only a
// few pages are kept: the table is never loaded whole. A filter whose index takes a pass over a
// large table may be indexed on a worker thread, the rows shown before staying until it is done.
class PagedTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int PageSize = 200;
    static constexpr int CachedPages = 6;
    // The value behind a cell, unformatted.
    static constexpr int ValueRole = Qt::UserRole;

    // Tables with more rows index a filter on a worker thread in the desktop program: a pass
    // over them takes longer than a frame.
    static constexpr qint64 BackgroundRows = 50000;

    // A table of more rows than backgroundRows is indexed on a worker thread (setBackgroundRows).
    PagedTableModel(BrowseTable& table, const RecordFilter& filter, QObject* parent = nullptr,
                    qint64 backgroundRows = std::numeric_limits<qint64>::max());
    ~PagedTableModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    BrowseTable& table() const { return m_table; }
    const DisplayColumn& column(int index) const { return m_table.columns()[index]; }
    int columnOf(const QString& name) const { return m_table.columnIndex(name); }
    QVariant value(int row, const QString& column) const;
    // Every field of the row by name, for the previews.
    RecordValues recordValues(int row) const;
    // The records again, under a new filter: at once, or once indexed (isIndexing()).
    void setFilter(const RecordFilter& filter);
    // The filter of the rows shown.
    const RecordFilter& filter() const { return m_filter; }
    // A table of more rows than this indexes a filter on a worker thread; never by default.
    void setBackgroundRows(qint64 rows) { m_backgroundRows = rows; }
    // The filter asked for last is being indexed; the rows shown are still those of the one
    // before, or, for a table not yet counted, its rows as their rowids place them.
    bool isIndexing() const { return m_worker.joinable(); }
    // Waits for the filter being indexed and shows its rows.
    void finishIndexing();
    // The first row whose time (DiC) is at or after the moment, each station's times rising in
    // the table's order; nullopt when every row is earlier, or the table has no times.
    std::optional<int> firstRowFrom(const QDateTime& moment) const;
    // Why the rows of the filter shown could not be read; the grid then shows none.
    // A table counted on a worker thread may turn out unreadable after it was shown.
    const std::optional<QString>& readFailure() const { return m_readFailure; }
    // Pages held now (for the benchmark and tests: never more than CachedPages).
    int cachedPageCount() const { return static_cast<int>(m_pages.size()); }

    static QString displayText(const DisplayColumn& column, const QVariant& value);

Q_SIGNALS:
    void indexingChanged(bool indexing);

private:
    // The rows a filter passes, or why they cannot be read.
    struct Indexed
    {
        RowIndex rows;
        std::optional<QString> failure;
        std::optional<qint64> tableRows; // the table's count, once made
    };
    static Indexed indexOf(BrowseTable& table, const RecordFilter& filter,
                           const std::atomic<bool>* stop = nullptr);

    const TableRow* rowAt(int row) const;
    const QVector<TableRow>& page(int index) const;
    QVector<TableRow> fetchPage(int index) const;
    // The stored time of a row, read alone.
    QString storedTime(qint64 row, int timeColumn) const;
    enum class Rows
    {
        Final,
        // Shown while the table is counted: not remembered.
        Provisional
    };
    void show(const RecordFilter& filter, Indexed indexed, Rows rows = Rows::Final);
    void remember(const RecordFilter& filter, const RowIndex& index);
    void startIndexing(const RecordFilter& filter);
    void stopIndexing();

    BrowseTable& m_table;
    RecordFilter m_filter;
    RowIndex m_index;
    std::optional<QString> m_readFailure;
    qint64 m_backgroundRows = std::numeric_limits<qint64>::max();
    // The worker's index, read once it is joined; the generation tells its notice from a
    // stopped or already finished one's.
    RecordFilter m_asked;
    std::optional<Indexed> m_built;
    std::atomic<bool> m_stop = false;
    quint64 m_generation = 0;
    std::thread m_worker;
    // The indexes of the last filters, most recent last: the file is only read while open, so a
    // filter switched back costs no second pass.
    QList<std::pair<RecordFilter, RowIndex>> m_indexes;
    mutable QHash<int, QVector<TableRow>> m_pages;
    mutable QList<int> m_recent; // most recently used page last
};

} // namespace kapstat::browse
