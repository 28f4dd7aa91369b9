/*
 * Turns rows of the chart's measurement table into pages of chart points and tests records against
 * the limit lines. ChartPager counts a time point as m_step records: the phase count for the
 * harmonics table, one otherwise. It reads a page by skipping the records before it and splits
 * each row among the selected slots. It marks curve breaks at time gaps and at non-numeric values,
 * and totals each series for its minimum, maximum and mean. Chart x values are wall-clock seconds,
 * built by wallClockKey and read back by fromWallClockKey.
 */
#include "browse/chartpage.h"

#include "browse/browsetable.h"
#include "common/datetimetext.h"
#include "download/measurementtables.h"

#include <algorithm>
#include <cmath>

namespace kapstat::browse {

namespace {

// Columns with these prefixes keep their title without a phase tag in seriesTitle.
bool isSymmetricalComponent(const QString& column)
{
    return column.startsWith(QLatin1String("U0")) || column.startsWith(QLatin1String("U1")) ||
           column.startsWith(QLatin1String("U2"));
}

// Only integer and float cells count as numbers; page leaves out null and text cells.
bool isNumber(download::SqliteStatement::ValueType type)
{
    return type == download::SqliteStatement::ValueType::Integer ||
           type == download::SqliteStatement::ValueType::Float;
}

// sum is the total of the values page appended, so mean is their average. An empty series keeps 0
// for all three figures.
void summarise(ChartSeries& series, double sum)
{
    if (series.points.isEmpty())
        return;
    const auto [low, high] = std::minmax_element(
        series.points.begin(), series.points.end(),
        [](const ChartPoint& a, const ChartPoint& b) { return a.value < b.value; });
    series.minimum = low->value;
    series.maximum = high->value;
    series.mean = sum / series.points.size();
}

} // namespace

double wallClockKey(const QDateTime& moment)
{
    static const QDate epoch(1970, 1, 1);
    // Only the date and the time of day are read, never the offset, so a time-zone or
    // daylight-saving shift cannot move a point. For example, 1970-01-02 00:00:01.500 gives 1 *
    // 86400 + 1.5 = 86401.5.
    return epoch.daysTo(moment.date()) * 86400.0 + moment.time().msecsSinceStartOfDay() / 1000.0;
}

QDateTime fromWallClockKey(double key)
{
    // floor, rather than truncation, keeps the time of day non-negative before 1970. Key -1 gives
    // day -1 and 86399000 ms, that is 1969-12-31 23:59:59; key 86401.5 gives day 1 and 1500 ms.
    const qint64 days = static_cast<qint64>(std::floor(key / 86400.0));
    const qint64 milliseconds = std::llround((key - days * 86400.0) * 1000.0);
    return QDateTime(QDate(1970, 1, 1).addDays(days),
                     QTime::fromMSecsSinceStartOfDay(static_cast<int>(milliseconds)));
}

bool ChartLimits::breaks(double value) const
{
    // With both limits on and upper >= lower, the allowed band lies between them, so a value
    // breaks when it is outside. With upper < lower the test turns around and a value breaks only
    // inside the gap: with upper 10 and lower 20, 15 breaks and 5 does not.
    if (upperOn && lowerOn)
        return upper >= lower ? value > upper || value < lower : value > upper && value < lower;
    if (upperOn)
        return value > upper;
    // With neither limit on, nothing breaks.
    return lowerOn && value < lower;
}

// A time point of the harmonics table is one record per phase, so the step is the phase count of
// the measuring system.
ChartPager::ChartPager(BrowseTable& table, const ChartSelection& selection,
                       device::MeasuringSystem system, double recordPeriodSeconds)
    : m_table(table), m_selection(selection),
      m_step(selection.table() == download::TableKind::Harm ? device::phaseCount(system) : 1),
      m_recordPeriod(recordPeriodSeconds)
{
}

bool ChartPager::isHarmonics() const
{
    return m_selection.table() == download::TableKind::Harm;
}

qint64 ChartPager::totalPoints(const RecordFilter& filter) const
{
    // Integer division drops a trailing, incomplete time point: 10 harmonics records with three
    // phases give 3 points.
    return m_table.count(filter) / m_step;
}

QString ChartPager::seriesTitle(const ChartSlot& slot) const
{
    const int position = m_table.columnIndex(slot.column);
    // A column the table does not know falls back to its own name as the title.
    const QString title = position >= 0 ? m_table.columns()[position].title : slot.column;
    if (slot.phase == ChartSelection::RmsPhase || isSymmetricalComponent(slot.column))
        return title;
    return title + slot.phase;
}

QString ChartPager::referencePhase() const
{
    QString lowest;
    // The lexically lowest phase among filled slots, or an empty string when no slot is filled.
    // page uses it to decide gaps once per time point.
    for (const ChartSlot& slot : m_selection.slots())
        if (slot.isFilled() && (lowest.isEmpty() || slot.phase < lowest))
            lowest = slot.phase;
    return lowest;
}

double ChartPager::gapThreshold() const
{
    // Harmonics of a one-second recording come in blocks; only a longer silence is a gap.
    return isHarmonics() && m_recordPeriod <= 1 ? 30 : m_recordPeriod;
}

ChartPage ChartPager::page(const RecordFilter& filter, qint64 firstPoint, qint64 lastPoint) const
{
    ChartPage page;
    page.firstPoint = firstPoint;
    page.lastPoint = lastPoint;
    // Running sum of the values appended to each slot's series, fed to summarise at the end.
    std::array<double, ChartSelection::SlotCount> sums{};
    // A value that is not a number (empty, or text in a damaged table) is left out: the curve
    // breaks there and the series' figures do not count it.
    std::array<bool, ChartSelection::SlotCount> leftOut{};
    // Value columns follow the two fixed columns at positions 0 and 1. Each slot gets the next
    // index, but only used slots add a column, so an unused slot's index is never read.
    std::array<int, ChartSelection::SlotCount> valueColumn{};
    // The RMS table has no phase: its time stands in, unread.
    QStringList columns{QStringLiteral("DiC"),
                        isHarmonics() ? QStringLiteral("Faza") : QStringLiteral("DiC")};
    for (int i = 0; i < ChartSelection::SlotCount; ++i) {
        const ChartSlot& slot = m_selection.slots()[i];
        ChartSeries& series = page.series[i];
        // A slot is charted only if it is filled and the open table has its column. Otherwise its
        // series stays empty and unused.
        series.used = slot.isFilled() && m_table.hasColumn(slot.column);
        series.column = slot.column;
        series.phase = slot.phase;
        series.title = slot.isFilled() ? seriesTitle(slot) : QString();
        valueColumn[i] = static_cast<int>(columns.size());
        if (series.used)
            columns << slot.column;
    }
    const QString reference = referencePhase();
    const double threshold = gapThreshold();
    double highest = 0;
    double lowest = 0;
    QDateTime previous;
    // Decided at each record of the reference phase; the other phases' points of the same time
    // share it.
    bool gap = false;
    // record counts rows from 1 across the whole filter, so record % m_step == 0 marks the last
    // row of a time point. With step 3 and firstPoint 2, three rows are skipped and record starts
    // at 4; after row 6, point becomes 3.
    qint64 record = (firstPoint - 1) * m_step + 1;
    qint64 point = firstPoint;
    m_table.forEachRow(
        filter, columns,
        [&](const download::SqliteStatement& row) {
            // Returning false stops the scan at the first row past the page, without reading it.
            if (point > lastPoint)
                return false;
            const QDateTime time = common::DateTimeText::parseDateTime(row.column(0).toString());
            const double key = wallClockKey(time);
            const QString phase = row.column(1).toString();
            if (!isHarmonics() || phase == reference) {
                // A break is marked when the time since the previous reference record is more than
                // twice the threshold. With a 1 s period, records 3 s apart break the curve and
                // records 2 s apart do not.
                gap = previous.isValid() &&
                      download::secondsBetween(previous, time) / 2.0 > threshold;
                previous = time;
            }
            for (int i = 0; i < ChartSelection::SlotCount; ++i) {
                ChartSeries& series = page.series[i];
                if (!series.used || (isHarmonics() && phase != series.phase))
                    continue;
                // The non-numeric cell is skipped and remembered, so the next numeric point of
                // this slot starts a new piece of the curve.
                if (!isNumber(row.columnType(valueColumn[i]))) {
                    leftOut[i] = true;
                    continue;
                }
                const double value = row.columnDouble(valueColumn[i]);
                series.points.append({time, key, value, gap || leftOut[i]});
                leftOut[i] = false;
                sums[i] += value;
                // highest and lowest start at 0, so the axis always includes zero.
                highest = std::max(highest, value);
                lowest = std::min(lowest, value);
            }
            if (record % m_step == 0)
                ++point;
            ++record;
            return true;
        },
        (firstPoint - 1) * m_step);
    for (int i = 0; i < ChartSelection::SlotCount; ++i)
        summarise(page.series[i], sums[i]);
    // Adds a 10% margin beyond the extremes. Values from 5 to 50 give an axis of 0..55, and values
    // from -10 to 20 give -11..22.
    page.axisMaximum = highest > 0 ? 1.1 * highest : 0;
    page.axisMinimum = lowest >= 0 ? 0 : 1.1 * lowest;
    return page;
}

bool ChartPager::passesLimits(
    const ChartLimits& limits, const std::array<bool, ChartSelection::SlotCount>& shown,
    const std::function<std::optional<double>(const QString&)>& value) const
{
    if (!limits.anyOn())
        return true;
    for (int i = 0; i < ChartSelection::SlotCount; ++i) {
        const ChartSlot& slot = m_selection.slots()[i];
        if (!slot.isFilled() || !shown[i])
            continue;
        // Any phase's record may pass: the slot's phase is not compared.
        const auto v = value(slot.column);
        // A column with no value in this record (nullopt) cannot break the limits.
        if (v && limits.breaks(*v))
            return true;
    }
    return false;
}

qint64 ChartPager::clampedFirst(qint64 first, qint64 move, qint64 pointsPerPage, qint64 total)
{
    // The page is pulled back so that it ends at the last point, then held at point 1 when there
    // are fewer points than a page. First 1, move 1000, 1000 per page and 1500 in all gives 501;
    // with 600 in all it gives 1.
    qint64 moved = first + move;
    if (moved + pointsPerPage - 1 > total)
        moved = total - pointsPerPage + 1;
    return std::max<qint64>(moved, 1);
}

} // namespace kapstat::browse
