/*
 * Tracks the time chart's position over the charted table, counting points from 1. start() builds
 * a ChartPager, reads the recording's first and last record times and resets to the first page. A
 * computing day is written into the BrowseState filter before the point total is taken again, so
 * the pager counts only that day. In the meantime a whole day shows on one page, and the chosen
 * page size is kept until the day ends.
 */
#include "browse/chartnavigation.h"

#include "browse/browsestate.h"

#include <algorithm>

namespace kapstat::browse {

ChartNavigation::ChartNavigation(BrowseState& state) : m_state(state) {}

ChartNavigation::~ChartNavigation() = default;

void ChartNavigation::start(int pointsPerPage)
{
    const ChartSelection& selection = m_state.chartSelection();
    BrowseTable* table = m_state.table(selection.table());
    m_pager = table ? std::make_unique<ChartPager>(*table, selection, m_state.system(),
                                                   m_state.norm().recordPeriodSeconds)
                    : nullptr;
    RecordFilter whole = m_state.filter();
    // The day range covers the whole recording, not the computing day the filter may hold.
    whole.dayStart.reset();
    const auto times = table ? table->recordTimes(whole) : std::nullopt;
    m_recording = times.value_or(RecordTimes{});
    m_day.reset();
    m_pointsPerPage = m_chosenPointsPerPage = pointsPerPage;
    m_total = m_pager ? m_pager->totalPoints(m_state.filter()) : 0;
    m_first = 1;
}

qint64 ChartNavigation::lastPoint() const
{
    // Clipped to the total: with 2500 points, page start 2001 and 1000 per page, the last point is
    // 2500.
    return std::min<qint64>(m_total, m_first + m_pointsPerPage - 1);
}

ChartPage ChartNavigation::page() const
{
    return m_pager ? m_pager->page(m_state.filter(), m_first, lastPoint()) : ChartPage{};
}

void ChartNavigation::move(qint64 distance)
{
    m_first = ChartPager::clampedFirst(m_first, distance, m_pointsPerPage, m_total);
}

QDate ChartNavigation::firstDay() const
{
    return m_recording.first.date().addDays(-1);
}

QDate ChartNavigation::lastDay() const
{
    // With no valid last record the first record's day ends the range.
    const QDateTime last = m_recording.last.isValid() ? m_recording.last : m_recording.first;
    return last.date();
}

void ChartNavigation::setComputingDay(std::optional<QDateTime> start)
{
    m_day = std::move(start);
    // The state's filter must change before totalPoints() reads it.
    m_state.setComputingDay(m_day);
    m_total = m_pager ? m_pager->totalPoints(m_state.filter()) : 0;
    m_pointsPerPage =
        m_day ? static_cast<int>(std::max<qint64>(m_total, 1)) : m_chosenPointsPerPage;
    m_first = 1;
}

std::optional<QDateTime> ChartNavigation::steppedDay(const QDateTime& start, int days) const
{
    const QDateTime stepped = start.addDays(days);
    // Without a recording every day is offered.
    const bool offered = !m_recording.first.isValid() ||
                         (stepped.date() >= firstDay() && stepped.date() <= lastDay());
    return offered ? std::optional(stepped) : std::nullopt;
}

void ChartNavigation::setChosenPointsPerPage(int points)
{
    m_chosenPointsPerPage = points;
    if (!m_day)
        m_pointsPerPage = points;
    m_first = 1;
}

} // namespace kapstat::browse
