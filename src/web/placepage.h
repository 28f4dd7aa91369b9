#pragma once

#include "web/webarchive.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QUrlQuery>
#include <optional>

namespace kapstat::web {

// A place: its weeks as a calendar, the window asked for (one week by default) with its verdict,
// charts, events, gaps and downloads, and the links to its report files.
class PlacePage
{
    Q_DECLARE_TR_FUNCTIONS(kapstat::web::PlacePage)

public:
    // The longest window a request may ask for.
    static constexpr int LongestWindowDays = 5 * 366;

    PlacePage(QString place, QList<WeekAssessment> weeks, TimeWindow window,
              QList<ArchivedWindowDownload> downloads);

    QByteArray html() const;

    // The window of the query's "from" and "to" ("yyyy-MM-dd", "yyyy-MM-ddThh:mm[:ss]" or
    // "yyyy-MM-dd hh:mm:ss"); without them the newest assessed week, or now's week. nullopt with
    // *error for a time that is not one, an end before the start or a window too long.
    static std::optional<TimeWindow> windowAsked(const QUrlQuery& query,
                                                 const QList<WeekAssessment>& weeks,
                                                 const QDateTime& now, QString* error);
    // The query of a window, as the page's links carry it.
    static QString windowQuery(const TimeWindow& window);

private:
    QString calendar() const;
    QString windowForm() const;
    QString verdict() const;
    QString links() const;
    QString charts() const;
    QString downloadList() const;

    QString m_place;
    QList<WeekAssessment> m_weeks;
    TimeWindow m_window;
    QList<ArchivedWindowDownload> m_downloads;
};

} // namespace kapstat::web
