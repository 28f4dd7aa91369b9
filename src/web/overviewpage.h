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
    // The failing parameters as the pages name them ("napięcie, THD"); the archive's and the
    // API's names ("voltage", "thd") stay as they are.
    static QString parameterNames(const QStringList& failing);
    // A week's cell as a link to its week (without the link where it has no verdict): its
    // verdict, failing parameters and coverage as data, from which cells.js composes the hover
    // text with the texts of cellTexts().
    static void appendCell(QString& page, const QString& placePath, const QString& weekQuery,
                           const WeekAssessment* week, const QString& extraClass = {});
    // "?from=MONDAY&amp;to=NEXT-MONDAY", the query of a week's cell's link, as HTML writes it.
    static QString weekQuery(const QDate& monday);
    static QString cellTexts();

private:
    struct StripWeek
    {
        QString monday; // "yyyy-MM-dd"
        QString query;  // of its cells' links
    };

    void appendRow(QString& page, const PlaceSummary& place, const QList<StripWeek>& strip) const;

    QList<PlaceSummary> m_places; // in the page's order
    QDateTime m_now;
};

} // namespace kapstat::web
