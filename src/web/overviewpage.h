#pragma once

#include "web/webarchive.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QList>

namespace kapstat::web {

// The fleet at a glance: a row per place, failing and silent places first, each with its strip of
// the last weeks. The same rows as the page and as JSON.
class OverviewPage
{
    Q_DECLARE_TR_FUNCTIONS(kapstat::web::OverviewPage)

public:
    OverviewPage(QList<PlaceSummary> places, const QDateTime& now);

    QByteArray html() const;
    QByteArray json() const;

    // The Mondays of the strip, oldest first, the last that of now's week.
    static QList<QDate> stripWeeks(const QDateTime& now);
    // "spełnia", "nie spełnia" or "niepełny": how the page names a verdict.
    static QString verdictName(const QString& verdict);
    // A week's cell's hover text: its verdict, what fails, how much of it the records cover.
    static QString describe(const WeekAssessment& week);

private:
    QString row(const PlaceSummary& place) const;
    QString strip(const PlaceSummary& place) const;

    QList<PlaceSummary> m_places; // in the page's order
    QDateTime m_now;
};

} // namespace kapstat::web
