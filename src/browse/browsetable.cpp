/*
 * Reads one measurement table of an SQLite file in browsing order, by station then rowid (or rowid
 * alone for events), under a record filter. open() connects read-only and checks the file's fields
 * against the display columns. It then learns the table's extent from its two ends and, unless the
 * rowid span exceeds countLaterAbove, its row count. The cached extent and count let later calls
 * skip queries: an unfiltered count, an index without a pass, a provisional index. rows() pages
 * relative to a known RowKey, and index() builds a RowIndex in one rowid-ordered pass that another
 * thread can stop through a progress handler.
 */
#include "browse/browsetable.h"

#include "common/datetimetext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <sqlite3.h>

namespace kapstat::browse {

namespace {

using download::TableKind;

QString tableName()
{
    return QLatin1String(download::TableStore::TableName);
}

void bindAll(download::SqliteStatement& statement, const QVariantList& values)
{
    // SQLite numbers parameters from 1, so value i goes to placeholder i + 1; values must come in
    // the order their placeholders appear in the SQL text.
    for (int i = 0; i < values.size(); ++i)
        statement.bind(i + 1, values[i]);
}

QString whereText(const QString& conditions)
{
    // An empty condition gives an empty string, so the query templates can splice %n in whether or
    // not there is a filter.
    return conditions.isEmpty() ? QString() : QStringLiteral("WHERE ") + conditions;
}

// Lets another thread end, through the flag, the statements of a connection while it lives.
class StoppableReads
{
public:
    StoppableReads(sqlite3* connection, const std::atomic<bool>* stop) : m_connection(connection)
    {
        if (!stop)
            return;
        // SQLite calls the handler every 10000 virtual machine instructions, and a nonzero return
        // interrupts the running statement, which then fails. A stop therefore takes effect within
        // that many steps rather than at the next row. A null stop installs nothing, though the
        // destructor still clears the handler.
        constexpr int CheckInstructions = 10000;
        sqlite3_progress_handler(
            connection, CheckInstructions,
            [](void* flag) {
                return static_cast<const std::atomic<bool>*>(flag)->load(std::memory_order_relaxed)
                           ? 1
                           : 0;
            },
            const_cast<std::atomic<bool>*>(stop));
    }
    // The handler holds the flag's pointer, so it must be removed before this scope ends and the
    // connection is used without a stop.
    ~StoppableReads() { sqlite3_progress_handler(m_connection, 0, nullptr, nullptr); }
    StoppableReads(const StoppableReads&) = delete;
    StoppableReads& operator=(const StoppableReads&) = delete;

private:
    sqlite3* m_connection;
};

} // namespace

BrowseTable::BrowseTable(TableKind kind, QList<DisplayColumn> columns)
    : m_kind(kind), m_columns(std::move(columns))
{
}

std::unique_ptr<BrowseTable> BrowseTable::open(TableKind kind, const QString& path, QString* error,
                                               qint64 countLaterAbove)
{
    // The table exists before any check so that the lambdas can read its connection's error text.
    std::unique_ptr<BrowseTable> table(new BrowseTable(kind, {}));
    auto foreign = [&](const QString& reason) {
        if (error)
            *error = tr("Plik %1 nie jest tabelą pomiarów programu Kapstat: %2.")
                         .arg(QFileInfo(path).fileName(), reason);
        return nullptr;
    };
    auto unreadable = [&] {
        if (error)
            *error = table->readFailure();
        return nullptr;
    };
    download::OpenFailure failure;
    if (!table->m_store.open(path, download::SqliteDatabase::Mode::ReadOnly, &failure)) {
        // The cause of a read error stays the connection's error text.
        return failure.kind == download::OpenFailure::Kind::Foreign ? foreign(failure.cause)
                                                                    : unreadable();
    }
    QString reason;
    // A nullopt with a reason when the stored fields do not fit the table kind; the file is then
    // reported as foreign.
    auto columns = displayColumns(kind, table->m_store.fields(), &reason);
    if (!columns)
        return foreign(reason);
    table->m_columns = std::move(*columns);
    // A file that opens but whose pages are damaged fails here, not later in a grid: the count
    // reads an index whole.
    if (!table->readExtent() || (table->sizeAtMost() <= countLaterAbove && !table->countRows()))
        return unreadable();
    return table;
}

std::unique_ptr<BrowseTable> BrowseTable::reopen() const
{
    std::unique_ptr<BrowseTable> table(new BrowseTable(m_kind, m_columns));
    if (!table->m_store.open(path(), download::SqliteDatabase::Mode::ReadOnly))
        return nullptr;
    // The file is only opened read-only, so the extent and count learnt on the first connection
    // still hold and need not be read again.
    table->m_extent = m_extent;
    table->m_rowCount = m_rowCount;
    return table;
}

bool BrowseTable::readExtent()
{
    // Each bound read through the station index or the rowid alone: no scan. The lowest station
    // in order is NULL when any is, so two equal non-NULL ends mean a single station.
    auto statement = database().prepare(
        QStringLiteral("SELECT (SELECT %1 FROM %2 ORDER BY %3 LIMIT 1),"
                       " (SELECT %1 FROM %2 ORDER BY %4 LIMIT 1),"
                       " (SELECT min(rowid) FROM %2), (SELECT max(rowid) FROM %2)")
            .arg(stationColumn(), tableName(), keyOrder(QStringLiteral("ASC")),
                 keyOrder(QStringLiteral("DESC"))));
    // A failed prepare or step means the file cannot be read; open() turns that into the
    // connection's error text.
    if (!statement || !statement->step())
        return false;
    m_extent.reset();
    // min(rowid) is NULL only for an empty table: the extent stays empty, yet the read succeeded.
    if (statement->columnIsNull(2))
        return true;
    const QVariant lowest = statement->column(0);
    // first pairs the station of the first row in order with the table's smallest rowid; for a
    // single station these belong to the same row. For events both station columns read the
    // constant 0, so oneStation is always true.
    m_extent = Extent{{statement->columnInt(0), statement->columnInt(2)},
                      statement->columnInt(3),
                      !lowest.isNull() && lowest == statement->column(1)};
    return true;
}

bool BrowseTable::countRows()
{
    // COUNT(*) reads a whole index, so damaged pages surface here.
    auto counting = database().prepare(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tableName()));
    if (!counting || !counting->step())
        return false;
    m_rowCount = counting->columnInt(0);
    return true;
}

qint64 BrowseTable::sizeAtMost() const
{
    // The count when known, otherwise the rowid span, an upper bound since rowids may have gaps,
    // otherwise 0 for an empty or unread table.
    return m_rowCount ? *m_rowCount : m_extent ? m_extent->span() : 0;
}

QString BrowseTable::readFailure()
{
    return readFailure(database().errorText());
}

QString BrowseTable::readFailure(const QString& cause) const
{
    return tr("Nie można odczytać tabeli „%1”: %2.").arg(QDir::toNativeSeparators(path()), cause);
}

std::optional<QString> BrowseTable::damage()
{
    auto check = database().prepare(QStringLiteral("PRAGMA quick_check"));
    if (!check)
        return readFailure();
    // quick_check yields one row "ok" for a sound file and rows describing problems otherwise.
    if (check->step() && check->column(0).toString() == QLatin1String("ok"))
        return std::nullopt;
    // A step that failed is a read error with the connection's own text; a first row other than
    // "ok" means damage.
    if (check->failed())
        return readFailure();
    return readFailure(tr("plik jest uszkodzony"));
}

QString BrowseTable::stationColumn() const
{
    // Events have no station column, so the constant 0 is selected instead: every event key has
    // station 0 and all queries keep one shape.
    return m_kind == TableKind::Events ? QStringLiteral("0") : QStringLiteral("\"NrSt\"");
}

QString BrowseTable::keyColumns() const
{
    return stationColumn() + QStringLiteral(", rowid");
}

QString BrowseTable::keyOrder(const QString& direction) const
{
    // "ASC" gives "\"NrSt\" ASC, rowid ASC", or "rowid ASC" for events.
    return m_kind == TableKind::Events ? QStringLiteral("rowid %1").arg(direction)
                                       : QStringLiteral("\"NrSt\" %1, rowid %1").arg(direction);
}

QString BrowseTable::selectList() const
{
    QStringList names;
    for (const DisplayColumn& column : m_columns)
        names << download::SqliteDatabase::quoted(column.name);
    // The key columns come first because select() reads columns 0 and 1 as the key and the display
    // values from column 2 on.
    return keyColumns() + QLatin1Char(',') + names.join(QLatin1Char(','));
}

qint64 BrowseTable::count(const RecordFilter& filter)
{
    return count(filter, {}, {});
}

qint64 BrowseTable::count(const RecordFilter& filter, const QString& condition,
                          const QVariantList& conditionBinds)
{
    QVariantList binds;
    const QString where = conditionsWith(filter, condition, conditionBinds, binds);
    // With no conditions the cached count answers, counted once when needed; a failed count gives
    // 0.
    if (where.isEmpty()) {
        if (!m_rowCount)
            countRows();
        return m_rowCount.value_or(0);
    }
    auto statement = database().prepare(
        QStringLiteral("SELECT COUNT(*) FROM %1 %2").arg(tableName(), whereText(where)));
    if (!statement)
        return 0;
    bindAll(*statement, binds);
    // A failed prepare or step gives 0, not an error.
    return statement->step() ? statement->columnInt(0) : 0;
}

QString BrowseTable::conditionsWith(const RecordFilter& filter, const QString& condition,
                                    const QVariantList& conditionBinds, QVariantList& binds) const
{
    QStringList conditions;
    // The filter's binds are appended before the condition's, matching the order of the joined
    // text.
    if (const QString where = filter.whereClause(m_kind, binds); !where.isEmpty())
        conditions << where;
    if (!condition.isEmpty())
        conditions << condition;
    binds << conditionBinds;
    return conditions.join(QStringLiteral(" AND "));
}

QVector<TableRow> BrowseTable::rows(const RecordFilter& filter, Direction direction,
                                    std::optional<RowKey> from, qint64 skip, int limit)
{
    const bool forward = direction == Direction::Forward;
    const QString order = forward ? QStringLiteral("ASC") : QStringLiteral("DESC");
    const QString comparison = forward ? QStringLiteral(">") : QStringLiteral("<");
    QVector<TableRow> result;
    if (!from) {
        result = select(filter, {}, {}, keyOrder(order), skip, limit);
    } else if (m_kind == TableKind::Events) {
        // Events are keyed by rowid alone, so one range on rowid continues from the row.
        result = select(filter, QStringLiteral("rowid %1 ?").arg(comparison), {from->rowId},
                        keyOrder(order), skip, limit);
    } else {
        // The rest of the row's station, then the stations beyond it: each a range of the
        // station index, where comparing (station, rowid) pairs would walk the station from
        // its first row.
        const QString sameStation = QStringLiteral("\"NrSt\" = ? AND rowid %1 ?").arg(comparison);
        const QVariantList sameBinds{from->station, from->rowId};
        result =
            select(filter, sameStation, sameBinds, QStringLiteral("rowid ") + order, skip, limit);
        // The rest of the station did not fill the page, so the remainder comes from the stations
        // beyond.
        if (result.size() < limit) {
            // Rows were returned only once every skipped row was passed in the station.
            const qint64 skipped = result.isEmpty() ? count(filter, sameStation, sameBinds) : skip;
            result << select(filter, QStringLiteral("\"NrSt\" %1 ?").arg(comparison),
                             {from->station}, keyOrder(order), skip - skipped,
                             limit - static_cast<int>(result.size()));
        }
    }
    // Backward queries read in descending order; reversing restores table order, with the rows
    // nearest `from` last.
    if (!forward)
        std::reverse(result.begin(), result.end());
    return result;
}

QVector<TableRow> BrowseTable::select(const RecordFilter& filter, const QString& condition,
                                      const QVariantList& conditionBinds, const QString& order,
                                      qint64 skip, int limit)
{
    QVariantList binds;
    const QString where = conditionsWith(filter, condition, conditionBinds, binds);
    auto statement =
        database().prepare(QStringLiteral("SELECT %1 FROM %2 %3 ORDER BY %4 LIMIT ? OFFSET ?")
                               .arg(selectList(), tableName(), whereText(where), order));
    QVector<TableRow> result;
    if (!statement)
        return result;
    // LIMIT and OFFSET placeholders follow every WHERE placeholder, so their values go last.
    binds << limit << skip;
    bindAll(*statement, binds);
    const int valueCount = static_cast<int>(m_columns.size());
    while (statement->step()) {
        // Columns 0 and 1 are the station and rowid from keyColumns().
        TableRow row{{statement->columnInt(0), statement->columnInt(1)}, {}};
        row.values.reserve(valueCount);
        for (int i = 0; i < valueCount; ++i)
            row.values << statement->column(i + 2);
        result << std::move(row);
    }
    return result;
}

bool BrowseTable::indexReadsEveryRow(const RecordFilter& filter) const
{
    QVariantList binds;
    // index() avoids the pass only with no filter, a known count and consecutive rowids; this only
    // asks and never counts.
    return !filter.whereClause(m_kind, binds).isEmpty() || !m_rowCount || !consecutive();
}

bool BrowseTable::consecutive() const
{
    // The span equals the count only without gaps: rowids 101..600 span 500, and 500 rows make
    // them consecutive while 499 do not.
    return m_extent && m_extent->oneStation && m_rowCount && m_extent->span() == *m_rowCount;
}

std::optional<RowIndex> BrowseTable::provisionalIndex() const
{
    if (!m_extent || !m_extent->oneStation)
        return std::nullopt;
    // The rowids are taken as gapless before any count confirms it, using the span as the size.
    return RowIndex::consecutive(m_extent->first, m_extent->span());
}

std::optional<RowIndex> BrowseTable::index(const RecordFilter& filter,
                                           const std::atomic<bool>* stop)
{
    // Held for the whole call, so a stop also ends the count below, not just the pass.
    const StoppableReads stoppable(database().handle(), stop);
    QVariantList binds;
    const QString where = filter.whereClause(m_kind, binds);
    if (where.isEmpty()) {
        // The count open() may have deferred is made here, on the first unfiltered index.
        if (!m_rowCount && !countRows())
            return std::nullopt;
        // Row n is found through its key, the first rowid + n, without counting up to it.
        if (consecutive())
            return RowIndex::consecutive(m_extent->first, *m_rowCount);
    }
    // In rowid order each station's rows come in their browsing order, and a filter on columns
    // no index holds reads the table in the order it lies on the disk.
    auto statement = database().prepare(QStringLiteral("SELECT %1, rowid FROM %2 %3 ORDER BY rowid")
                                            .arg(stationColumn(), tableName(), whereText(where)));
    if (!statement)
        return std::nullopt;
    bindAll(*statement, binds);
    RowIndex index;
    while (statement->step())
        index.add(statement->columnInt(0), statement->columnInt(1));
    // A stop interrupts the step, which shows as failed, so a stopped pass returns nullopt, never
    // a partial index.
    if (statement->failed())
        return std::nullopt;
    index.finish();
    return index;
}

std::optional<TableRow> BrowseTable::firstRow(const RecordFilter& filter)
{
    auto found = rows(filter, Direction::Forward, std::nullopt, 0, 1);
    return found.isEmpty() ? std::nullopt : std::optional<TableRow>(found.first());
}

std::optional<TableRow> BrowseTable::lastRow(const RecordFilter& filter)
{
    auto found = rows(filter, Direction::Backward, std::nullopt, 0, 1);
    // Backward with limit 1 and no start row yields the table's last row.
    return found.isEmpty() ? std::nullopt : std::optional<TableRow>(found.first());
}

std::optional<RecordTimes> BrowseTable::recordTimes(const RecordFilter& filter)
{
    const auto first = firstRow(filter);
    const auto last = lastRow(filter);
    if (!first || !last)
        return std::nullopt;
    const int time = columnIndex(QStringLiteral("DiC"));
    auto timeOf = [time](const TableRow& row) {
        // A missing DiC (-1) or an index past the row's values gives an invalid time rather than a
        // failure.
        return time >= 0 && time < row.values.size()
                   ? common::DateTimeText::parseDateTime(row.values[time].toString())
                   : QDateTime();
    };
    return RecordTimes{timeOf(*first), timeOf(*last)};
}

bool BrowseTable::forEachRow(const RecordFilter& filter, const QStringList& columnNames,
                             const std::function<bool(const download::SqliteStatement&)>& visit,
                             qint64 offset)
{
    QVariantList binds;
    const QString where = filter.whereClause(m_kind, binds);
    QStringList names;
    for (const QString& name : columnNames)
        names << download::SqliteDatabase::quoted(name);
    auto statement = database().prepare(
        QStringLiteral("SELECT %1 FROM %2 %3 ORDER BY %4 LIMIT -1 OFFSET ?")
            .arg(names.isEmpty() ? QStringLiteral("rowid") : names.join(QLatin1Char(',')),
                 tableName(), whereText(where), keyOrder(QStringLiteral("ASC"))));
    if (!statement)
        return false;
    binds << offset;
    bindAll(*statement, binds);
    // The visitor's false ends the stream early and counts as success.
    while (statement->step())
        if (!visit(*statement))
            return true;
    return !statement->failed();
}

} // namespace kapstat::browse
