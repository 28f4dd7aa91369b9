/*
 * Finds the rows of an earlier download's table that a later download's table holds too, by
 * reading both SQLite files. timesOf makes one pass over a table and records its rowid range,
 * whether its times rise with rowid, how many rows pass the filter, and the earliest and latest
 * filtered time. commonSpan intersects two such spans. rowsHeldByLater then uses one of two
 * methods: when both tables are in time order, it binary-searches each for the rowid stretch of
 * the common span and merges the two row streams one time at a time; otherwise it attaches the
 * later file and lets SQLite join the tables. Matched rowids of the earlier table go into the
 * caller's set, and each failure returns a translated message naming the file.
 */
#include "norm/campaignoverlap.h"

#include "download/sqlitedatabase.h"
#include "download/tablestore.h"

#include <QDir>
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace kapstat::norm {

namespace {

using download::SqliteDatabase;
using download::SqliteStatement;
using download::TableKind;

// The columns of a row read for the look: its rowid, then the record's key.
enum KeyColumn
{
    // These values are the column indexes of the SELECT in keysOf, so their order must match its
    // column list.
    RowId,
    Station,
    Time,
    Phase
};

QLatin1String tableName()
{
    return QLatin1String(download::TableStore::TableName);
}

QString readFailure(const QString& path, const SqliteDatabase& database)
{
    return CampaignOverlap::tr("Nie można odczytać tabeli „%1”: %2.")
        .arg(QDir::toNativeSeparators(path), database.errorText());
}

// The view borrows the bytes and copies nothing, so it must not outlive them. Comparing these
// views is bytewise, which orders the fixed-width time text chronologically.
std::string_view textOf(QByteArrayView bytes)
{
    return {bytes.data(), static_cast<size_t>(bytes.size())};
}

std::unique_ptr<SqliteStatement> prepared(SqliteDatabase& database, const QString& sql,
                                          const QVariantList& binds)
{
    // SQLite parameters are numbered from 1. If prepare fails, nothing is bound and the null
    // statement is returned for the caller to report.
    auto statement = database.prepare(sql);
    for (int i = 0; statement && i < binds.size(); ++i)
        statement->bind(i + 1, binds[i]);
    return statement;
}

// The rowids [first, end) that hold a stretch of time of a table in time order; either end open.
struct RowStretch
{
    std::optional<qint64> first;
    std::optional<qint64> end;
};

// The first rowid whose time is at `time` or later (`after`: later only); nullopt when there is
// none, or when the look fails, which leaves the stretch open at that end.
std::optional<qint64> firstRowFrom(SqliteDatabase& database, const TableTimes& times,
                                   const QString& time, bool after)
{
    // The probe reads the first row at or after a given rowid, so the search still works when
    // rowids have holes.
    auto probe = database.prepare(
        QStringLiteral("SELECT rowid, \"DiC\" FROM %1 WHERE rowid >= ? ORDER BY rowid LIMIT 1")
            .arg(tableName()));
    const QByteArray wanted = time.toUtf8();
    std::optional<qint64> found;
    qint64 low = times.firstRow;
    qint64 high = times.lastRow;
    while (probe && low <= high) {
        // On a hit, the row found is kept and the search continues lower. On a miss, the search
        // jumps past the row actually read, skipping any holes. Example: looking for 10:00 in
        // rowids 1..100, if middle 50 reads 09:00 then low becomes 51.
        const qint64 middle = low + (high - low) / 2;
        probe->reset();
        probe->bind(1, middle);
        // If the step fails or returns no row from there on, the look ends with nullopt, which
        // leaves that end of the stretch open.
        if (!probe->step())
            return std::nullopt;
        const qint64 row = probe->columnInt(0);
        const int order = textOf(probe->columnBytes(1)).compare(textOf(wanted));
        if (after ? order > 0 : order >= 0) {
            found = row;
            high = middle - 1;
        } else {
            low = row + 1;
        }
    }
    // A failed prepare also leaves that end open rather than reporting an error.
    return probe ? found : std::nullopt;
}

RowStretch stretchOf(SqliteDatabase& database, const TableTimes& times, const TableSpan& span)
{
    // The stretch starts at the first row at or after span.first and ends before the first row
    // strictly after span.last. Example: times 10:00, 10:10, 10:20 at rowids 5, 6, 7 with a span
    // of 10:10..10:10 give [6, 7).
    return {firstRowFrom(database, times, span.first, false),
            firstRowFrom(database, times, span.last, true)};
}

// The rows under the table's filter of the times within `span`, in rowid order.
std::unique_ptr<SqliteStatement> keysOf(SqliteDatabase& database, const CampaignTable& table,
                                        const TableSpan& span, const RowStretch& stretch)
{
    // The time bounds alone select the right rows. The rowid bounds, when the search found them,
    // let SQLite read only that run instead of the whole table.
    QVariantList binds{span.first, span.last};
    QString where = QStringLiteral("\"DiC\" BETWEEN ? AND ?");
    if (stretch.first) {
        where += QStringLiteral(" AND rowid >= ?");
        binds << *stretch.first;
    }
    if (stretch.end) {
        where += QStringLiteral(" AND rowid < ?");
        binds << *stretch.end;
    }
    // whereClause appends its own values to binds, so it must run after the rowid binds to keep
    // the placeholders in order.
    if (const QString shown = table.filter.whereClause(table.kind, binds); !shown.isEmpty())
        where += QStringLiteral(" AND ") + shown;
    // RMS rows have no phase column. A constant empty text gives them all the same phase, so only
    // the station and time decide a match.
    const QString phase =
        table.kind == TableKind::Harm ? QStringLiteral("\"Faza\"") : QStringLiteral("''");
    return prepared(database,
                    QStringLiteral("SELECT rowid, \"NrSt\", \"DiC\", %1 FROM %2 WHERE %3 "
                                   "ORDER BY rowid")
                        .arg(phase, tableName(), where),
                    binds);
}

// What tells apart the records of one time.
struct RecordOfTime
{
    qint64 station;
    std::string phase;
    bool operator==(const RecordOfTime&) const = default;
};

RecordOfTime recordOf(const SqliteStatement& row)
{
    return {row.columnInt(Station), std::string(textOf(row.columnBytes(Phase)))};
}

bool hasTime(const SqliteStatement& row, std::string_view time)
{
    return textOf(row.columnBytes(Time)) == time;
}

// Both tables' rows in time order, read side by side one time at a time.
void matchByTime(SqliteStatement& earlier, SqliteStatement& later, browse::RowIds& rows)
{
    // This is a merge of two streams in rowid order. Both tables were checked to be time-ordered,
    // so rowid order is also time order.
    bool earlierLeft = earlier.step();
    bool laterLeft = later.step();
    std::string time;
    std::vector<RecordOfTime> held;
    while (earlierLeft && laterLeft) {
        const int order =
            textOf(earlier.columnBytes(Time)).compare(textOf(later.columnBytes(Time)));
        // The side with the earlier time steps forward, skipping times that only one table holds.
        if (order < 0) {
            earlierLeft = earlier.step();
            continue;
        }
        if (order > 0) {
            laterLeft = later.step();
            continue;
        }
        // The time is copied before the later cursor moves, because the borrowed view points into
        // the row being left behind.
        time = textOf(later.columnBytes(Time));
        held.clear();
        // All later rows of this time are gathered first, then each earlier row of the same time
        // is checked against them. Memory holds only one time's keys.
        for (; laterLeft && hasTime(later, time); laterLeft = later.step())
            held.push_back(recordOf(later));
        for (; earlierLeft && hasTime(earlier, time); earlierLeft = earlier.step())
            if (std::ranges::find(held, recordOf(earlier)) != held.end())
                rows.insert(earlier.columnInt(RowId));
    }
}

// Either table out of time order: SQLite looks the rows up in an index it makes of the later
// table's rows of the common times. The unary + keeps it off the station index, under which it
// would compare every pair of a station's rows.
std::optional<QString> joinedBySqlite(const CampaignTable& table, const CampaignTable& later,
                                      const TableSpan& span, browse::RowIds& rows)
{
    // The earlier file is the main schema and the later file is attached as "later", so one
    // statement can join both.
    SqliteDatabase database;
    if (!database.open(table.path, SqliteDatabase::Mode::ReadOnly))
        return readFailure(table.path, database);
    auto attach = prepared(database, QStringLiteral("ATTACH DATABASE ? AS later"), {later.path});
    if (attach)
        attach->step();
    // An attach that fails to prepare or to step is reported against the later file.
    if (!attach || attach->failed())
        return readFailure(later.path, database);
    QString match = QStringLiteral("b.\"DiC\" = a.\"DiC\" AND +b.\"NrSt\" = +a.\"NrSt\"");
    if (table.kind == TableKind::Harm)
        match += QStringLiteral(" AND b.\"Faza\" = a.\"Faza\"");
    // Both sides are limited to the common span, which lets SQLite discard rows outside it before
    // building its index.
    QVariantList binds{span.first, span.last, span.first, span.last};
    QString where = QStringLiteral("a.\"DiC\" BETWEEN ? AND ? AND b.\"DiC\" BETWEEN ? AND ?");
    // The filters name their columns unqualified: each applies in a look of its own table.
    auto restrict = [&](const QString& alias, const QString& schema, const CampaignTable& shown) {
        // Each filter appends its values after those already in binds. Table's filter is added
        // before later's, matching the order of their placeholders in the WHERE clause.
        if (const QString filter = shown.filter.whereClause(shown.kind, binds); !filter.isEmpty())
            where += QStringLiteral(" AND %1.rowid IN (SELECT rowid FROM %2.%3 WHERE %4)")
                         .arg(alias, schema, tableName(), filter);
    };
    restrict(QStringLiteral("a"), QStringLiteral("main"), table);
    restrict(QStringLiteral("b"), QStringLiteral("later"), later);
    auto statement = prepared(database,
                              QStringLiteral("SELECT a.rowid FROM main.%1 AS a JOIN later.%1 AS b "
                                             "ON %2 WHERE %3 ORDER BY a.rowid")
                                  .arg(tableName(), match, where),
                              binds);
    // Rows arrive in a.rowid order, and each one that finds a match in b is added to the set.
    while (statement && statement->step())
        rows.insert(statement->columnInt(0));
    // A failed prepare or a failed step is reported against the earlier table's file.
    if (!statement || statement->failed())
        return readFailure(table.path, database);
    return std::nullopt;
}

} // namespace

// The filter is selected as a column (the constant 1 when there is none), so every row is read
// exactly once. All rows count toward the rowid range and the order check, but only filtered rows
// with a time count toward the span.
std::optional<QString> CampaignOverlap::timesOf(const CampaignTable& table, TableTimes& times)
{
    SqliteDatabase database;
    if (!database.open(table.path, SqliteDatabase::Mode::ReadOnly))
        return readFailure(table.path, database);
    QVariantList binds;
    const QString shown = table.filter.whereClause(table.kind, binds);
    auto statement =
        prepared(database,
                 QStringLiteral("SELECT rowid, \"DiC\", %1 FROM %2 ORDER BY rowid")
                     .arg(shown.isEmpty() ? QStringLiteral("1") : QStringLiteral("(%1)").arg(shown),
                          tableName()),
                 binds);
    std::string previous;
    std::string first;
    std::string last;
    bool any = false;
    times = {};
    while (statement && statement->step()) {
        // lastRow < firstRow holds only before the first row, given the initial values 0 and -1,
        // so firstRow is set exactly once.
        if (times.lastRow < times.firstRow)
            times.firstRow = statement->columnInt(0);
        times.lastRow = statement->columnInt(0);
        const std::string_view time = textOf(statement->columnBytes(1));
        // A NULL time, or a time earlier than the previous row's, marks the whole table unordered,
        // including rows outside the filter.
        if (statement->columnIsNull(1) || time < previous)
            times.ordered = false;
        previous = time;
        const bool shownRow = statement->columnInt(2) != 0;
        times.shownRows += shownRow;
        if (statement->columnIsNull(1) || !shownRow)
            continue;
        // A minimum and maximum are kept instead of the first and last row's times, because the
        // table may be out of order.
        if (!any || time < first)
            first = time;
        if (!any || time > last)
            last = time;
        any = true;
    }
    if (!statement || statement->failed())
        return readFailure(table.path, database);
    // With no filtered, timed rows the span stays empty, which commonSpan treats as sharing
    // nothing.
    if (any)
        times.span = {QString::fromUtf8(first), QString::fromUtf8(last)};
    return std::nullopt;
}

TableSpan CampaignOverlap::commonSpan(const TableTimes& a, const TableTimes& b)
{
    // An empty first time marks a table that has no span.
    if (a.span.first.isEmpty() || b.span.first.isEmpty())
        return {};
    // Fixed-width time text compares chronologically. Example: 01..05 and 03..09 give 03..05,
    // while 01..02 and 03..09 give first > last and so an empty span.
    TableSpan common{std::max(a.span.first, b.span.first), std::min(a.span.last, b.span.last)};
    return common.first <= common.last ? common : TableSpan{};
}

std::optional<QString> CampaignOverlap::rowsHeldByLater(const CampaignTable& table,
                                                        const TableTimes& tableTimes,
                                                        const CampaignTable& later,
                                                        const TableTimes& laterTimes,
                                                        browse::RowIds& rows)
{
    const TableSpan span = commonSpan(tableTimes, laterTimes);
    // With no common time, nothing is added and no error is returned.
    if (span.first.isEmpty())
        return std::nullopt;
    // The binary search and the merge both depend on time order in both tables, so any disorder
    // falls back to the SQLite join.
    if (!tableTimes.ordered || !laterTimes.ordered)
        return joinedBySqlite(table, later, span, rows);
    SqliteDatabase earlierDatabase;
    SqliteDatabase laterDatabase;
    if (!earlierDatabase.open(table.path, SqliteDatabase::Mode::ReadOnly))
        return readFailure(table.path, earlierDatabase);
    if (!laterDatabase.open(later.path, SqliteDatabase::Mode::ReadOnly))
        return readFailure(later.path, laterDatabase);
    // Each stretch is searched on the same connection that later reads its rows.
    auto earlierRows =
        keysOf(earlierDatabase, table, span, stretchOf(earlierDatabase, tableTimes, span));
    auto laterRows = keysOf(laterDatabase, later, span, stretchOf(laterDatabase, laterTimes, span));
    if (earlierRows && laterRows)
        matchByTime(*earlierRows, *laterRows, rows);
    // Errors are checked after matching, the earlier table first, so a failure in both reports the
    // earlier file.
    if (!earlierRows || earlierRows->failed())
        return readFailure(table.path, earlierDatabase);
    if (!laterRows || laterRows->failed())
        return readFailure(later.path, laterDatabase);
    return std::nullopt;
}

} // namespace kapstat::norm
