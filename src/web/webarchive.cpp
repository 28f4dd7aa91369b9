/*
 * Reads the archive for the web pages through one lazily opened PostgreSQL connection, with every
 * query going through select, which binds each value as a parameter and reopens the connection
 * once when it was lost. overview builds one PlaceSummary per place from two queries, the places
 * with their newest download and every week of the strip, joins them in memory by place id and
 * sorts each place's weeks. The per-place methods find the place by name inside each statement.
 * weekAt reads the seven week columns that overview and weeks share, starting from a given column.
 * state returns a snapshot text that the routes use to tell whether the archive changed between
 * two requests.
 */
#include "web/webarchive.h"

#include "common/datetimetext.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <limits>

namespace kapstat::web {

namespace {

using archive::PgResult;

// Times are bound as text in the program's own written form, so every parameter list stays a list
// of strings.
QString timeText(const QDateTime& time)
{
    return common::DateTimeText::dateTime(time);
}

// A timestamp column as the program writes times.
QString shownTime(const QString& column)
{
    return QStringLiteral("to_char(%1, 'YYYY-MM-DD HH24:MI:SS')").arg(column);
}

// A NULL aggregate, as for a bucket where a filtered phase or an unwanted extreme has no value,
// becomes NaN rather than 0, so the chart can leave a gap.
double numberOrNaN(const PgResult& rows, int row, int column)
{
    return rows.isNull(row, column) ? std::numeric_limits<double>::quiet_NaN()
                                    : rows.text(row, column).toDouble();
}

// A week's columns, cheap to send for the overview's thousands of rows: times as the session's
// ISO DateStyle writes them ("yyyy-MM-dd hh:mm:ss"), the failing parameters (our names, never with
// a comma) joined by commas.
const QString WeekColumns = QStringLiteral(
    "w.week_start::text, w.verdict, array_to_string(w.failing, ','), w.coverage, "
    "w.interruptions, w.overvoltages, date_trunc('second', w.computed_at::timestamp)::text");

// first is the column of w.week_start within the row: 0 for weeks, and 1 for overview, whose
// column 0 is the place id. The six columns after it follow WeekColumns' order.
WeekAssessment weekAt(const PgResult& rows, int row, int first)
{
    WeekAssessment week;
    week.weekStart = rows.text(row, first);
    week.verdict = rows.text(row, first + 1);
    const QString failing = rows.text(row, first + 2);
    // An empty failing text, meaning no failing parameter, stays an empty list; splitting it would
    // give one empty name.
    if (!failing.isEmpty())
        week.failing = failing.split(QLatin1Char(','));
    week.coverage = rows.text(row, first + 3).toDouble();
    week.interruptions = rows.integer(row, first + 4);
    week.overvoltages = rows.integer(row, first + 5);
    week.computedAt = rows.text(row, first + 6);
    return week;
}

} // namespace

// weeks is oldest first, so walking backward finds the newest week first. Incomplete weeks are
// skipped, and a place whose weeks are all incomplete, or that has none, is not failing.
bool PlaceSummary::failing() const
{
    for (auto week = weeks.crbegin(); week != weeks.crend(); ++week)
        if (week->verdict != QLatin1String("incomplete"))
            return week->verdict == QLatin1String("fail");
    return false;
}

std::optional<PgResult> WebArchive::select(const QString& sql, const QList<QString>& parameters,
                                           QString* error)
{
    // There are at most two tries. The second runs only after a lost connection was closed, so a
    // failed statement is repeated once on a fresh connection.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The connection opens lazily. A failed open returns at once, without a second try, with
        // the connection's message in *error.
        if (!m_open && !(m_open = m_db.open(m_url))) {
            *error = m_db.errorText();
            return std::nullopt;
        }
        PgResult rows = m_db.exec(sql, parameters);
        if (rows.ok())
            return rows;
        *error = m_db.errorText();
        // A statement the server refused keeps the connection; a lost one (no SQLSTATE, or a
        // connection class 08) is opened again.
        const QByteArray state = m_db.errorState();
        // SQLSTATE classes 08 (connection exception) and 57P (operator intervention) count as a
        // lost connection. Any other state returns the server's error without reconnecting.
        if (!state.isEmpty() && !state.startsWith("08") && !state.startsWith("57P"))
            return std::nullopt;
        // Closing and clearing m_open makes the next pass open the URL again.
        m_db.close();
        m_open = false;
    }
    // This is reached only when the second try also lost the connection; *error holds that try's
    // message.
    return std::nullopt;
}

// The trivial statement goes through select's reopen logic, so the raw connection handed out has
// just answered a query.
archive::PgConnection* WebArchive::connection(QString* error)
{
    // A statement first: a connection the server dropped is opened again.
    return select(QStringLiteral("SELECT 1"), {}, error) ? &m_db : nullptr;
}

std::optional<QString> WebArchive::state(QString* error)
{
    // Unlike the WAL's position, the snapshot never names a state whose last commit is not yet
    // visible, and it stays still while readers read (their pruning writes WAL).
    const auto rows = select(QStringLiteral("SELECT pg_current_snapshot()::text"), {}, error);
    if (!rows)
        return std::nullopt;
    // The single row's single column.
    return rows->text(0, 0);
}

std::optional<QList<PlaceSummary>> WebArchive::overview(const QDateTime& now, QString* error)
{
    // The strip's first Monday: that of now's week, StripWeeks - 1 weeks back.
    const QDate today = now.date();
    // dayOfWeek is 1 for Monday, so 1 - dayOfWeek steps back to this week's Monday. For example,
    // on a Wednesday (3) with StripWeeks 12 it adds 1 - 3 - 77 = -79 days, which is the Monday
    // eleven weeks before this one, at midnight.
    const QDateTime stripStart(today.addDays(1 - today.dayOfWeek() - 7 * (StripWeeks - 1)),
                               QTime(0, 0));
    // Each place's newest download with records, found by the index on (place_id,
    // last_record): as quick for a place with thousands of downloads as for one with a few.
    const auto places = select(
        QStringLiteral("SELECT p.id, p.name, r.serial_number, %1, "
                       "coalesce(n.last_record < $1::timestamp - p.silence_limit, false), "
                       "coalesce(extract(epoch FROM $1::timestamp - n.last_record)::bigint, 0)\n"
                       "FROM kapstat.places p\n"
                       "LEFT JOIN LATERAL (SELECT last_record, recorder_id FROM kapstat.downloads "
                       "WHERE place_id = p.id AND last_record IS NOT NULL "
                       "ORDER BY last_record DESC LIMIT 1) n ON true\n"
                       "LEFT JOIN kapstat.recorders r ON r.id = n.recorder_id\n"
                       "ORDER BY p.name")
            .arg(shownTime(QStringLiteral("n.last_record"))),
        {timeText(now)}, error);
    if (!places)
        return std::nullopt;
    // Every week of every place since the strip's first Monday, in no set order; the weeks are
    // matched to places and sorted below.
    const auto weekRows = select(QStringLiteral("SELECT w.place_id, %1 FROM kapstat.weeks w "
                                                "WHERE w.week_start >= $1")
                                     .arg(WeekColumns),
                                 {timeText(stripStart)}, error);
    if (!weekRows)
        return std::nullopt;
    // Maps a place id to its index in summaries, which follows the first query's order by name.
    QHash<qint64, int> rowOfPlace;
    QList<PlaceSummary> summaries;
    summaries.reserve(places->rows());
    // Columns follow the first query: id, name, recorder serial, newest record text, silent flag
    // and age in seconds. A place with no download holding records still appears through the LEFT
    // JOINs, and its coalesces give silent false and age 0.
    for (int row = 0; row < places->rows(); ++row) {
        rowOfPlace.insert(places->integer(row, 0), row);
        PlaceSummary summary;
        summary.name = places->text(row, 1);
        summary.recorder = places->text(row, 2);
        summary.newestRecord = places->text(row, 3);
        // PostgreSQL writes a true boolean as 't' in text.
        summary.silent = places->text(row, 4) == QLatin1String("t");
        summary.newestAge = places->integer(row, 5);
        summaries.append(summary);
    }
    // The counts of the weeks that overlap the last RecentDays days, all within the strip.
    const QString recentWeeks = timeText(now.addDays(-RecentDays - 7));
    for (int row = 0; row < weekRows->rows(); ++row) {
        const auto place = rowOfPlace.constFind(weekRows->integer(row, 0));
        // A week row of a place absent from the first result is dropped.
        if (place == rowOfPlace.cend())
            continue;
        PlaceSummary& summary = summaries[*place];
        summary.weeks.append(weekAt(*weekRows, row, 1));
        if (summary.weeks.back().weekStart > recentWeeks) {
            summary.interruptions += summary.weeks.back().interruptions;
            summary.overvoltages += summary.weeks.back().overvoltages;
        }
    }
    // The rows come as the table holds them (the server's sort of twelve thousand rows took
    // longer than these dozens of sorts of twelve).
    for (PlaceSummary& summary : summaries)
        std::sort(summary.weeks.begin(), summary.weeks.end(),
                  [](const WeekAssessment& a, const WeekAssessment& b) {
                      // Text order of the fixed-width week starts is time order, which gives the
                      // oldest-first list that failing() walks from the end.
                      return a.weekStart < b.weekStart;
                  });
    return summaries;
}

std::optional<bool> WebArchive::hasPlace(const QString& place, QString* error)
{
    const auto rows =
        select(QStringLiteral("SELECT 1 FROM kapstat.places WHERE name = $1"), {place}, error);
    if (!rows)
        return std::nullopt;
    // Any row means a place of exactly that name exists.
    return rows->rows() > 0;
}

std::optional<QList<WeekAssessment>> WebArchive::weeks(const QString& place, bool withStatistics,
                                                       QString* error)
{
    // The eighth column is either the statistics or NULL, so column 7 exists either way, and the
    // statistics are sent only when asked for.
    const auto rows = select(QStringLiteral("SELECT %1, %2 FROM kapstat.weeks w JOIN "
                                            "kapstat.places p ON p.id = w.place_id "
                                            "WHERE p.name = $1 ORDER BY w.week_start")
                                 .arg(WeekColumns, withStatistics ? QStringLiteral("w.statistics")
                                                                  : QStringLiteral("NULL")),
                             {place}, error);
    if (!rows)
        return std::nullopt;
    QList<WeekAssessment> weeks;
    for (int row = 0; row < rows->rows(); ++row) {
        weeks.append(weekAt(*rows, row, 0));
        weeks.back().statistics = rows->text(row, 7).toUtf8();
    }
    return weeks;
}

std::optional<std::pair<QStringList, int>>
WebArchive::settingsOf(const QString& place, const TimeWindow& window, QString* error)
{
    // Downloads that overlap the window sort first, because true comes before false under DESC.
    // Among them, or among all downloads when none overlaps, the newest last_record wins, with
    // downloads lacking records last.
    const auto rows =
        select(QStringLiteral("SELECT d.settings, d.station FROM kapstat.downloads d JOIN "
                              "kapstat.places p ON p.id = d.place_id WHERE p.name = $1 "
                              "ORDER BY (d.first_record < $3 AND d.last_record >= $2) DESC, "
                              "d.last_record DESC NULLS LAST LIMIT 1"),
               {place, timeText(window.from), timeText(window.to)}, error);
    if (!rows)
        return std::nullopt;
    // A place without downloads gives empty settings and station 0 rather than an error.
    if (rows->rows() == 0)
        return std::pair<QStringList, int>{};
    // The settings are stored as one text of newline-separated lines.
    return std::pair{rows->text(0, 0).split(QLatin1Char('\n')),
                     static_cast<int>(rows->integer(0, 1))};
}

std::optional<ChartSeries> WebArchive::series(const QString& place, const TimeWindow& window,
                                              const QList<SeriesColumn>& columns, int buckets,
                                              QString* error)
{
    ChartSeries series;
    // With no columns or no buckets, an empty series is returned without asking the archive.
    if (columns.isEmpty() || buckets < 1)
        return series;
    QStringList values;
    for (const SeriesColumn& column : columns) {
        // The phase filter narrows harmonics rows to one phase; it is empty for RMS tables.
        const QString only = column.phase.isEmpty()
                                 ? QString()
                                 : QStringLiteral(" FILTER (WHERE faza = '%1')").arg(column.phase);
        using Extremes = SeriesColumn::Extremes;
        const QString low = QStringLiteral("min(%1)%2").arg(column.column, only);
        const QString high = QStringLiteral("max(%1)%2").arg(column.column, only);
        // Each column always yields two select items, with NULL for the unwanted extreme, so
        // column c's low and high sit at 1 + 2c and 2 + 2c.
        values << (column.extremes == Extremes::High ? QStringLiteral("NULL") : low)
               << (column.extremes == Extremes::Low ? QStringLiteral("NULL") : high);
    }
    // Bucket width in seconds, never under one. For example, a 7-day window (604800 s) in 600
    // buckets gives 1008 s, while 100 s in 600 buckets gives 1 s and so fewer buckets than asked.
    const double bucketSeconds =
        std::max(1.0, static_cast<double>(window.from.secsTo(window.to)) / buckets);
    // Rows are grouped by the index of their bucket counted from the window start, so empty
    // buckets give no row. Every column is read from the first column's table, and each row's time
    // is its bucket's first record.
    const auto rows = select(
        QStringLiteral("SELECT extract(epoch FROM min(r.dic) - $2::timestamp)::bigint, %1 "
                       "FROM %2 r WHERE r.place_id = (SELECT id FROM "
                       "kapstat.places WHERE name = $1) AND r.dic >= $2 AND r.dic < $3 "
                       "GROUP BY floor(extract(epoch FROM r.dic - $2::timestamp) / $4) "
                       "ORDER BY 1")
            .arg(values.join(QStringLiteral(", ")), columns.front().table),
        {place, timeText(window.from), timeText(window.to), QString::number(bucketSeconds, 'f', 3)},
        error);
    if (!rows)
        return std::nullopt;
    // One list per column, filled bucket by bucket in the same row order as seconds.
    series.low.resize(columns.size());
    series.high.resize(columns.size());
    for (int row = 0; row < rows->rows(); ++row) {
        series.seconds << rows->integer(row, 0);
        for (int c = 0; c < columns.size(); ++c) {
            series.low[c] << numberOrNaN(*rows, row, 1 + 2 * c);
            series.high[c] << numberOrNaN(*rows, row, 2 + 2 * c);
        }
    }
    return series;
}

std::optional<QList<ArchivedWindowDownload>>
WebArchive::downloads(const QString& place, const TimeWindow& window, QString* error)
{
    // A download holds records of the window when it starts before the window's end and ends at or
    // after its start. Ties in first record are broken by id, so the order is stable.
    const auto rows =
        select(QStringLiteral("SELECT r.serial_number, d.folder, d.station, %1, %2, d.records, %3 "
                              "FROM kapstat.downloads d JOIN kapstat.places p ON p.id = d.place_id "
                              "JOIN kapstat.recorders r ON r.id = d.recorder_id "
                              "WHERE p.name = $1 AND d.first_record < $3 AND d.last_record >= $2 "
                              "ORDER BY d.first_record, d.id")
                   .arg(shownTime(QStringLiteral("d.first_record")),
                        shownTime(QStringLiteral("d.last_record")),
                        shownTime(QStringLiteral("d.pushed_at"))),
               {place, timeText(window.from), timeText(window.to)}, error);
    if (!rows)
        return std::nullopt;
    QList<ArchivedWindowDownload> downloads;
    for (int row = 0; row < rows->rows(); ++row)
        downloads.append(ArchivedWindowDownload{
            rows->text(row, 0), rows->text(row, 1), static_cast<int>(rows->integer(row, 2)),
            rows->text(row, 3), rows->text(row, 4), rows->integer(row, 5), rows->text(row, 6)});
    return downloads;
}

} // namespace kapstat::web
