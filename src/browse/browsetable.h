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

    // nullptr with a message naming the file when it is not a table of this program.
    static std::unique_ptr<BrowseTable> open(download::TableKind kind, const QString& path,
                                             QString* error);

    // The same table on a connection of its own, for another thread; nullptr when it cannot be
    // opened again.
    std::unique_ptr<BrowseTable> reopen() const;

    download::TableKind kind() const { return m_kind; }
    // Every row, filter or none.
    qint64 size() const { return m_rowCount; }
    QString path() const { return m_store.path(); }
    const QList<DisplayColumn>& columns() const { return m_columns; }
    int columnIndex(const QString& name) const { return m_store.fieldIndex(name); }
    bool hasColumn(const QString& name) const { return columnIndex(name) >= 0; }

    qint64 count(const RecordFilter& filter);
    // Up to limit rows after (Forward) or before (Backward) the row `from` — the table's start or
    // end when none — leaving out the first `skip` of them; always returned in table order.
    QVector<TableRow> rows(const RecordFilter& filter, Direction direction,
                           std::optional<RowKey> from, qint64 skip, int limit);
    // The key of the first row when the rows the filter passes are one station's consecutive
    // rowids, so that row n is found through its key (that rowid + n) without counting up to it;
    // nullopt otherwise.
    std::optional<RowKey> consecutiveStart(const RecordFilter& filter, qint64 count);
    // The positions of the rows the filter passes, from one pass over the table (none when the
    // rows are consecutive); nullopt when the table cannot be read or stop was set meanwhile.
    std::optional<RowIndex> index(const RecordFilter& filter,
                                  const std::atomic<bool>* stop = nullptr);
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
    BrowseTable(download::TableKind kind, QList<DisplayColumn> columns);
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
    qint64 m_rowCount = 0; // counted when opened: the file is only read
};

} // namespace kapstat::browse
