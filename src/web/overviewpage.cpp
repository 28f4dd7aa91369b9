#include "web/overviewpage.h"

#include "norm/jsontext.h"
#include "web/webpage.h"
#include "web/weeksjson.h"

#include <QLocale>
#include <algorithm>

namespace kapstat::web {

namespace {

const QString TimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

QString percent(double share)
{
    return QLocale().toString(share * 100, 'f', 0) + QStringLiteral(" %");
}

// The link of a week's cell: the place's page for that week.
QString weekLink(const QString& place, const QDate& monday)
{
    return WebPage::placePath(place) +
           QStringLiteral("?from=%1&amp;to=%2")
               .arg(monday.toString(Qt::ISODate), monday.addDays(7).toString(Qt::ISODate));
}

} // namespace

OverviewPage::OverviewPage(QList<PlaceSummary> places, const QDateTime& now)
    : m_places(std::move(places)), m_now(now)
{
    // Where to look first: a place that fails or went silent, then the others, each by name.
    std::stable_sort(m_places.begin(), m_places.end(),
                     [](const PlaceSummary& a, const PlaceSummary& b) {
                         return (a.failing() || a.silent) > (b.failing() || b.silent);
                     });
}

QList<QDate> OverviewPage::stripWeeks(const QDateTime& now)
{
    const QDate thisMonday = now.date().addDays(1 - now.date().dayOfWeek());
    QList<QDate> mondays;
    for (int back = WebArchive::StripWeeks - 1; back >= 0; --back)
        mondays << thisMonday.addDays(-7 * back);
    return mondays;
}

QString OverviewPage::verdictName(const QString& verdict)
{
    if (verdict == QLatin1String("pass"))
        return tr("spełnia");
    if (verdict == QLatin1String("fail"))
        return tr("nie spełnia");
    return tr("niepełny");
}

QString OverviewPage::describe(const WeekAssessment& week)
{
    QString text = tr("Tydzień od %1: %2").arg(week.weekStart.left(10), verdictName(week.verdict));
    if (!week.failing.isEmpty())
        text += QStringLiteral(" (") + week.failing.join(QStringLiteral(", ")) + QLatin1Char(')');
    return text + QStringLiteral("; ") + tr("pokrycie %1").arg(percent(week.coverage));
}

QString OverviewPage::strip(const PlaceSummary& place) const
{
    QString cells;
    for (const QDate& monday : stripWeeks(m_now)) {
        const auto week =
            std::find_if(place.weeks.cbegin(), place.weeks.cend(), [&](const WeekAssessment& w) {
                return w.weekStart.startsWith(monday.toString(Qt::ISODate));
            });
        if (week == place.weeks.cend()) {
            cells += QStringLiteral("<td><span class=\"cell none\" title=\"%1\"></span></td>")
                         .arg(WebPage::escaped(
                             tr("Tydzień od %1: brak danych").arg(monday.toString(Qt::ISODate))));
            continue;
        }
        const bool incomplete = week->verdict == QLatin1String("incomplete");
        cells += QStringLiteral("<td><a class=\"cell %1\" data-verdict=\"%1\" href=\"%2\" "
                                "title=\"%3\">%4</a></td>")
                     .arg(WebPage::escaped(week->verdict), weekLink(place.name, monday),
                          WebPage::escaped(describe(*week)),
                          incomplete ? QString::number(qRound(week->coverage * 100)) : QString());
    }
    return cells;
}

QString OverviewPage::row(const PlaceSummary& place) const
{
    const QDateTime newest = QDateTime::fromString(place.newestRecord, TimeFormat);
    const QString newestText = place.newestRecord.isEmpty()
                                   ? tr("brak rekordów")
                                   : QStringLiteral("%1<br><span class=\"ago\">%2</span>")
                                         .arg(WebPage::escaped(place.newestRecord),
                                              WebPage::escaped(WebPage::ago(newest, m_now)));
    const QString silent =
        place.silent ? QStringLiteral(" <span class=\"silent\">%1</span>").arg(tr("milczy"))
                     : QString();
    return QStringLiteral("<tr class=\"place%1\" data-name=\"%2\">"
                          "<th scope=\"row\"><a href=\"%3\">%4</a>%5</th>"
                          "<td class=\"recorder\">%6</td><td class=\"newest\">%7</td>%8"
                          "<td class=\"count\">%9</td><td class=\"count\">%10</td></tr>\n")
        .arg(place.silent ? QStringLiteral(" is-silent") : QString(),
             WebPage::escaped(place.name.toLower()), WebPage::placePath(place.name),
             WebPage::escaped(place.name), silent, WebPage::escaped(place.recorder), newestText,
             strip(place), QString::number(place.interruptions),
             QString::number(place.overvoltages));
}

QByteArray OverviewPage::html() const
{
    QString weekHeads;
    for (const QDate& monday : stripWeeks(m_now))
        weekHeads += QStringLiteral("<th class=\"week\" scope=\"col\">%1</th>")
                         .arg(monday.toString(QStringLiteral("dd.MM")));
    QString rows;
    for (const PlaceSummary& place : m_places)
        rows += row(place);
    const QString body =
        QStringLiteral(
            "<header><h1>%1</h1><input id=\"filter\" type=\"search\" "
            "placeholder=\"%2\" aria-label=\"%2\" autofocus></header>\n"
            "<table class=\"overview\"><thead><tr><th scope=\"col\">%3</th>"
            "<th scope=\"col\">%4</th><th scope=\"col\">%5</th>%6"
            "<th scope=\"col\" title=\"%9\">%7</th><th scope=\"col\" title=\"%9\">%8</th>"
            "</tr></thead>\n<tbody>\n%10</tbody></table>\n%11")
            .arg(WebPage::escaped(tr("Archiwum pomiarów: miejsca")),
                 WebPage::escaped(tr("Szukaj miejsca")), WebPage::escaped(tr("Miejsce")),
                 WebPage::escaped(tr("Rejestrator")), WebPage::escaped(tr("Najnowszy rekord")),
                 weekHeads, WebPage::escaped(tr("Przerwy")), WebPage::escaped(tr("Przepięcia")),
                 WebPage::escaped(tr("w tygodniach ostatnich 30 dni")), rows,
                 m_places.isEmpty() ? QStringLiteral("<p class=\"empty\">%1</p>")
                                          .arg(WebPage::escaped(
                                              tr("Archiwum nie zawiera jeszcze żadnego miejsca.")))
                                    : QString());
    return WebPage::frame(tr("Kapstat — miejsca"), body, {QStringLiteral("overview.js")});
}

QByteArray OverviewPage::json() const
{
    QByteArray places;
    for (const PlaceSummary& place : m_places) {
        QByteArray weeks;
        for (const WeekAssessment& week : place.weeks)
            weeks += (weeks.isEmpty() ? "" : ",") + WeeksJson::week(week);
        places += (places.isEmpty() ? "" : ",") + QByteArray("{\"place\":") +
                  norm::json::string(place.name) +
                  ",\"recorder\":" + norm::json::string(place.recorder) + ",\"newestRecord\":" +
                  (place.newestRecord.isEmpty() ? QByteArray("null")
                                                : norm::json::string(place.newestRecord)) +
                  ",\"silent\":" + (place.silent ? "true" : "false") +
                  ",\"failing\":" + (place.failing() ? "true" : "false") +
                  ",\"interruptions30d\":" + QByteArray::number(place.interruptions) +
                  ",\"overvoltages30d\":" + QByteArray::number(place.overvoltages) +
                  ",\"weeks\":[" + weeks + "]}";
    }
    return "{\"now\":" + norm::json::string(m_now.toString(TimeFormat)) + ",\"places\":[" + places +
           "]}";
}

} // namespace kapstat::web
