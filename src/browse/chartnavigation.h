#pragma once

#include "browse/browsetable.h"
#include "browse/chartpage.h"

#include <QDate>
#include <QDateTime>
#include <memory>
#include <optional>

namespace kapstat::browse {

class BrowseState;

// Where the time chart stands: the page of time points it shows and the computing day that
// narrows it to one day of records. The chart window shows what this says and passes on the
// user's moves; the computing day lives in the browse state's filter while it is on.
class ChartNavigation
{
public:
    explicit ChartNavigation(BrowseState& state);
    ~ChartNavigation();

    // Starts over on the chart selection: its table's pager, the days of the recording, no
    // computing day, the first page of pointsPerPage points.
    void start(int pointsPerPage);
    // nullptr while the charted table is not open.
    const ChartPager* pager() const { return m_pager.get(); }

    qint64 firstPoint() const { return m_first; }
    qint64 lastPoint() const;
    qint64 totalPoints() const { return m_total; }
    int pointsPerPage() const { return m_pointsPerPage; }
    // The points of the page; an empty page while no table is charted.
    ChartPage page() const;
    void showFrom(qint64 firstPoint) { m_first = firstPoint; }
    // The page `distance` points on (back when negative), kept inside the chart.
    void move(qint64 distance);

    // The recording's first record (invalid when it has none), and the days a computing day
    // may start on: from the day before the first record to the day of the last (any day while
    // there is no record).
    QDateTime recordingStart() const { return m_recording.first; }
    QDate firstDay() const;
    QDate lastDay() const;

    // Starts or ends the computing day; the page then holds every point of the day (or the
    // chosen number again) and starts at the first.
    void setComputingDay(std::optional<QDateTime> start);
    const std::optional<QDateTime>& computingDay() const { return m_day; }
    // The day start moved by whole days; nullopt when the new day is not one the picker offers.
    std::optional<QDateTime> steppedDay(const QDateTime& start, int days) const;

    // The points per page the chart options ask for: taken at once, or when the computing day
    // ends; the first page is shown again.
    void setChosenPointsPerPage(int points);
    int chosenPointsPerPage() const { return m_chosenPointsPerPage; }

private:
    BrowseState& m_state;
    std::unique_ptr<ChartPager> m_pager;
    RecordTimes m_recording;
    std::optional<QDateTime> m_day;
    qint64 m_first = 1;
    qint64 m_total = 0;
    int m_pointsPerPage = 1000;
    int m_chosenPointsPerPage = 1000;
};

} // namespace kapstat::browse
