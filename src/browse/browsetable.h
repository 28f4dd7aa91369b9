#pragma once

#include "browse/displaycolumn.h"
#include "browse/recordfilter.h"
#include "browse/rowindex.h"
#include "download/tablestore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QVariant>
#include <QVector>
#include <atomic>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

namespace kapstat::browse {

struct TableRow
{
    RowKey key;
    QVector<QVariant> values; // one per display column
};

// The times (DiC) of the first and the last record in a table's order.
struct RecordTimes
{
    QDateTime first;
    QDateTime last;
};

// One table of an open database, read in its browsing order under a record filter. Rows are
// fetched by position relative to a known row, so no query walks the table from its start.
class BrowseTable
{
    Q_DECLARE_TR_FUNCTIONS(kapstat::browse::BrowseTable)

public:
    enum class Direction
    {
        Forward,
        Backward
    };

    // nullptr with a message naming the file when it is not a table of this program, or when a
    // page read to open it is damaged. A table of more than countLaterAbove rows (as its rowids
    // span) is not counted here: its count and the reading of every row that it takes come with
    // its first unfiltered index.
    static std::unique_ptr<BrowseTable>
    open(download::TableKind kind, const QString& path, QString* error,
         qint64 countLaterAbove = std::numeric_limits<qint64>::max());

    // The same table on a connection of its own, for another thread; nullptr when it cannot be
    // opened again.
    std::unique_ptr<BrowseTable> reopen() const;

    download::TableKind kind() const { return m_kind; }
    // Every row, filter or none, once counted.
    std::optional<qint64> knownSize() const { return m_rowCount; }
    // The rows there may be: the count, or the span of the rowids before it.
    qint64 sizeAtMost() const;
    // The count made on another connection to the same file.
    void takeCount(qint64 rows) { m_rowCount = rows; }
    QString path() const { return m_store.path(); }
    const QList<DisplayColumn>& columns() const { return m_columns; }
    int columnIndex(const QString& name) const { return m_store.fieldIndex(name); }
    bool hasColumn(const QString& name) const { return columnIndex(name) >= 0; }

    qint64 count(const RecordFilter& filter);
    // Up to limit rows after (Forward) or before (Backward) the row `from` — the table's start or
    // end when none — leaving out the first `skip` of them; always returned in table order.
    QVector<TableRow> rows(const RecordFilter& filter, Direction direction,
                           std::optional<RowKey> from, qint64 skip, int limit);
    // The positions of the rows the filter passes, from one pass over the table (none when the
    // rows are one station's consecutive rowids); nullopt when the table cannot be read or stop
    // was set meanwhile.
    std::optional<RowIndex> index(const RecordFilter& filter,
                                  const std::atomic<bool>* stop = nullptr);
    // Whether index() takes a pass over the table (or a count of it).
    bool indexReadsEveryRow(const RecordFilter& filter) const;
    // The unfiltered rows as they are when the rowids of a one-station table have no gaps, for a
    // grid to show while the table is counted; nullopt for an empty table or several stations.
    std::optional<RowIndex> provisionalIndex() const;
    std::optional<TableRow> firstRow(const RecordFilter& filter);
    std::optional<TableRow> lastRow(const RecordFilter& filter);
    // nullopt when the filter leaves no record.
    std::optional<RecordTimes> recordTimes(const RecordFilter& filter);

    // Streams the rows that pass the filter, in table order, from the row at `offset` (0 = the
    // first), until visit returns false. Returns false when the query failed.
    bool forEachRow(const RecordFilter& filter, const QStringList& columnNames,
                    const std::function<bool(const download::SqliteStatement&)>& visit,
                    qint64 offset = 0);

    download::SqliteDatabase& database() { return m_store.database(); }
    // The message of a read that failed: the table's file and the database's reason.
    QString readFailure();
    // A read error message when a page of the file is damaged (SQLite's quick check: every page
    // read, no index compared); nullopt when the file is sound.
    std::optional<QString> damage();

private:
    // The ends of the table, read through its indexes alone.
    struct Extent
    {
        RowKey first; // in the table's order
        qint64 lastRowId = 0;
        bool oneStation = false;
        qint64 span() const { return lastRowId - first.rowId + 1; }
    };

    BrowseTable(download::TableKind kind, QList<DisplayColumn> columns);
    // false when the table cannot be read.
    bool readExtent();
    bool countRows();
    // The rows are one station's consecutive rowids, every one counted.
    bool consecutive() const;
    QString stationColumn() const;
    QString keyColumns() const;
    // The browsing order, each key column sorted in direction ("ASC" or "DESC").
    QString keyOrder(const QString& direction) const;
    QString selectList() const;
    QString readFailure(const QString& cause) const;
    // The filter's conditions and one more, with the values of both appended to binds.
    QString conditionsWith(const RecordFilter& filter, const QString& condition,
                           const QVariantList& conditionBinds, QVariantList& binds) const;
    qint64 count(const RecordFilter& filter, const QString& condition,
                 const QVariantList& conditionBinds);
    // Up to limit rows passing the filter and the condition, in `order`, after `skip` of them.
    QVector<TableRow> select(const RecordFilter& filter, const QString& condition,
                             const QVariantList& conditionBinds, const QString& order, qint64 skip,
                             int limit);

    download::TableKind m_kind;
    QList<DisplayColumn> m_columns;
    download::TableStore m_store;
    // The file is only read while open: what is learnt of it holds.
    std::optional<Extent> m_extent; // none for an empty table
    std::optional<qint64> m_rowCount;
};

} // namespace kapstat::browse
