/*
 * Renders the fleet overview as an HTML page or as JSON, from a list of place summaries and the
 * moment the page counts from. The constructor orders the places once, putting failing or silent
 * ones first. html() then builds the strip of week Mondays and its column heads, followed by one
 * row per place. Each row walks the place's weeks alongside the strip with a forward-only cursor
 * and fills one cell per strip week. The static helpers for cells, week links and verdict and
 * parameter names are also called by PlacePage, so its calendar cells match the overview's.
 */
#include "web/overviewpage.h"

#include "common/datetimetext.h"
#include "norm/jsontext.h"
#include "web/webpage.h"
#include "web/weeksjson.h"

#include <algorithm>

namespace kapstat::web {

namespace {

// The class and data value of a verdict: one of our three names whatever the row holds.
QLatin1String verdictKey(const QString& verdict)
{
    // Anything other than pass or fail, including an empty or unknown verdict, becomes incomplete,
    // so the CSS class and the data-verdict value are always one of the three.
    if (verdict == QLatin1String("pass"))
        return QLatin1String("pass");
    if (verdict == QLatin1String("fail"))
        return QLatin1String("fail");
    return QLatin1String("incomplete");
}

// The week of the strip's Monday among a place's weeks (oldest first), from *next on; moves
// *next past it.
const WeekAssessment* weekOf(const QList<WeekAssessment>& weeks, qsizetype* next,
                             const QString& monday)
{
    // Both lists run oldest first, so the cursor only moves forward and weeks before the Monday
    // are skipped for good. The first ten characters are an ISO date, and these sort as text in
    // date order. Example: the place has weeks for Mondays M1 and M3 and the strip asks for M2. M1
    // is skipped, M3 does not match, and nullptr is returned with *next left at M3 for the next
    // strip week.
    while (*next < weeks.size() && QStringView(weeks[*next].weekStart).left(10) < monday)
        ++*next;
    // A match moves the cursor past the week, so the next strip Monday starts looking after it.
    if (*next < weeks.size() && QStringView(weeks[*next].weekStart).left(10) == monday)
        return &weeks[(*next)++];
    return nullptr;
}

} // namespace

OverviewPage::OverviewPage(QList<PlaceSummary> places, const QDateTime& now)
    : m_places(std::move(places)), m_now(now)
{
    // Where to look first: a place that fails or went silent, then the others, each by name.
    std::stable_sort(m_places.begin(), m_places.end(),
                     [](const PlaceSummary& a, const PlaceSummary& b) {
                         // The comparator is true only when a is flagged and b is not, so flagged
                         // places come first. stable_sort keeps the given order within each group.
                         return (a.failing() || a.silent) > (b.failing() || b.silent);
                     });
}

QList<QDate> OverviewPage::stripWeeks(const QDateTime& now)
{
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, so a Wednesday (3) steps back two days.
    const QDate thisMonday = now.date().addDays(1 - now.date().dayOfWeek());
    QList<QDate> mondays;
    // Counting back from StripWeeks-1 to 0 puts the oldest Monday first and now's Monday last.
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

QString OverviewPage::parameterNames(const QStringList& failing)
{
    QStringList names;
    for (const QString& parameter : failing) {
        // Known archive names are translated. For harmonics.N, mid(10) drops the ten characters of
        // "harmonics." and keeps the order N, so harmonics.5 becomes "harmoniczna 5".
        if (parameter == QLatin1String("freqNarrow"))
            names << tr("częstotliwość (pasmo 1)");
        else if (parameter == QLatin1String("freqWide"))
            names << tr("częstotliwość (pasmo 2)");
        else if (parameter == QLatin1String("voltage"))
            names << tr("napięcie");
        else if (parameter == QLatin1String("unbalance"))
            names << tr("asymetria");
        else if (parameter == QLatin1String("thd"))
            names << tr("THD");
        else if (parameter.startsWith(QLatin1String("harmonics.")))
            names << tr("harmoniczna %1").arg(parameter.mid(10));
        else
            names << parameter; // a name of a later version, as the archive keeps it
    }
    return names.join(QStringLiteral(", "));
}

QString OverviewPage::weekQuery(const QDate& monday)
{
    // The end is the next Monday, so the link asks for exactly one week. The ampersand is written
    // as &amp; because the query goes inside an href attribute.
    return QLatin1String("?from=") + monday.toString(Qt::ISODate) + QLatin1String("&amp;to=") +
           monday.addDays(7).toString(Qt::ISODate);
}

void OverviewPage::appendCell(QString& page, const QString& placePath, const QString& weekQuery,
                              const WeekAssessment* week, const QString& extraClass)
{
    // A strip week with no assessment gets an empty cell that is not a link.
    if (!week) {
        page += QLatin1String("<span class=\"cell none\"></span>");
        return;
    }
    const QLatin1String verdict = verdictKey(week->verdict);
    // Coverage is a fraction turned into a whole percent: 0.874 gives 87.
    const int coverage = qRound(week->coverage * 100);
    // Each later piece opens with the quote that closes the attribute before it, so the optional
    // attributes can be left out without breaking the markup.
    page += QLatin1String("<a class=\"cell ") + verdict + extraClass +
            QLatin1String("\" data-verdict=\"") + verdict;
    if (!week->failing.isEmpty())
        page +=
            QLatin1String("\" data-failing=\"") + WebPage::escaped(parameterNames(week->failing));
    // Full coverage is left out; only a partial coverage is carried as data.
    if (coverage != 100)
        page += QLatin1String("\" data-coverage=\"") + QString::number(coverage);
    page += QLatin1String("\" href=\"") + placePath + weekQuery + QLatin1String("\">");
    // An incomplete week says how much of it the records cover.
    if (verdict == QLatin1String("incomplete"))
        page += QString::number(coverage);
    page += QLatin1String("</a>");
}

QString OverviewPage::cellTexts()
{
    // The translated templates keep their %1 and %2 for the page's script. QString::arg with
    // several arguments substitutes in one pass, so placeholders inside the substituted texts are
    // left as they are.
    return QStringLiteral("<div id=\"cell-texts\" hidden data-week=\"%1\" data-coverage=\"%2\" "
                          "data-pass=\"%3\" data-fail=\"%4\" data-incomplete=\"%5\" "
                          "data-none=\"%6\"></div>\n")
        .arg(WebPage::escaped(tr("Tydzień od %1: %2")), WebPage::escaped(tr("pokrycie %1")),
             WebPage::escaped(verdictName(QStringLiteral("pass"))),
             WebPage::escaped(verdictName(QStringLiteral("fail"))),
             WebPage::escaped(verdictName(QStringLiteral("incomplete"))),
             WebPage::escaped(tr("brak danych")));
}

void OverviewPage::appendRow(QString& page, const PlaceSummary& place,
                             const QList<StripWeek>& strip) const
{
    const QString name = WebPage::escaped(place.name);
    const QString path = WebPage::placePath(place.name);
    page += QLatin1String("<tr class=\"place") +
            (place.silent ? QLatin1String(" is-silent") : QLatin1String()) +
            QLatin1String("\" data-name=\"") + WebPage::escaped(place.name.toLower()) +
            QLatin1String("\"><th scope=\"row\"><a href=\"") + path + QLatin1String("\">") + name +
            QLatin1String("</a>");
    if (place.silent)
        page += QLatin1String(" <span class=\"silent\">") + WebPage::escaped(tr("milczy")) +
                QLatin1String("</span>");
    page += QLatin1String("</th><td class=\"recorder\">") + WebPage::escaped(place.recorder) +
            QLatin1String("</td><td class=\"newest\">");
    // A place with no record yet shows a note instead of a time and its age.
    if (place.newestRecord.isEmpty())
        page += WebPage::escaped(tr("brak rekordów"));
    else
        page += WebPage::escaped(place.newestRecord) + QLatin1String("<br><span class=\"ago\">") +
                WebPage::escaped(WebPage::ago(place.newestAge)) + QLatin1String("</span>");
    page += QLatin1String("</td>");
    // Each row starts a fresh cursor, and weekOf moves it through this place's weeks only.
    qsizetype next = 0;
    for (const StripWeek& week : strip) {
        page += QLatin1String("<td>");
        appendCell(page, path, week.query, weekOf(place.weeks, &next, week.monday));
        page += QLatin1String("</td>");
    }
    page += QLatin1String("<td class=\"count\">") + QString::number(place.interruptions) +
            QLatin1String("</td><td class=\"count\">") + QString::number(place.overvoltages) +
            QLatin1String("</td></tr>\n");
}

QByteArray OverviewPage::html() const
{
    QList<StripWeek> strip;
    QString weekHeads;
    for (const QDate& monday : stripWeeks(m_now)) {
        strip.append({monday.toString(Qt::ISODate), weekQuery(monday)});
        weekHeads +=
            QStringLiteral("<th class=\"week\" scope=\"col\" data-week=\"%1\">%2</th>")
                .arg(monday.toString(Qt::ISODate), monday.toString(QStringLiteral("dd.MM")));
    }
    // One buffer for a thousand rows: a row is some 1 kB of markup.
    QString page;
    // The two extra rows' worth cover the header, the table head and the footer. The size is only
    // an estimate to avoid regrowing the buffer.
    page.reserve(1200 * (m_places.size() + 2));
    page +=
        QStringLiteral("<header><h1>%1</h1><p class=\"asof\">%2</p><input id=\"filter\" "
                       "type=\"search\" placeholder=\"%3\" aria-label=\"%3\" autofocus></header>\n")
            .arg(WebPage::escaped(tr("Archiwum pomiarów: miejsca")),
                 WebPage::escaped(
                     tr("stan na %1").arg(m_now.toString(QStringLiteral("yyyy-MM-dd hh:mm")))),
                 WebPage::escaped(tr("Szukaj miejsca")));
    page += cellTexts();
    // %7 fills the titles of both count columns, which say the counts cover the weeks of the last
    // 30 days.
    page += QStringLiteral("<table class=\"overview\"><thead><tr><th scope=\"col\">%1</th>"
                           "<th scope=\"col\">%2</th><th scope=\"col\">%3</th>%4"
                           "<th scope=\"col\" title=\"%7\">%5</th>"
                           "<th scope=\"col\" title=\"%7\">%6</th></tr></thead>\n<tbody>\n")
                .arg(WebPage::escaped(tr("Miejsce")), WebPage::escaped(tr("Rejestrator")),
                     WebPage::escaped(tr("Najnowszy rekord")), weekHeads,
                     WebPage::escaped(tr("Przerwy")), WebPage::escaped(tr("Przepięcia")),
                     WebPage::escaped(tr("w tygodniach ostatnich 30 dni")));
    for (const PlaceSummary& place : m_places)
        appendRow(page, place, strip);
    page += QLatin1String("</tbody></table>\n");
    // The empty table is still written, and the note follows it.
    if (m_places.isEmpty())
        page += QLatin1String("<p class=\"empty\">") +
                WebPage::escaped(tr("Archiwum nie zawiera jeszcze żadnego miejsca.")) +
                QLatin1String("</p>");
    return WebPage::frame(tr("Kapstat — miejsca"), page,
                          {QStringLiteral("cells.js"), QStringLiteral("overview.js")});
}

QByteArray OverviewPage::json() const
{
    QByteArray places;
    for (const PlaceSummary& place : m_places) {
        QByteArray weeks;
        for (const WeekAssessment& week : place.weeks)
            weeks += (weeks.isEmpty() ? "" : ",") + WeeksJson::week(week);
        // Items are joined by checking whether the buffer is still empty, which works because each
        // item begins with text. A missing newest record is written as JSON null, not as an empty
        // string.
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
    // now is written in the program's own date-time text, not the page's minute format.
    return "{\"now\":" + norm::json::string(common::DateTimeText::dateTime(m_now)) +
           ",\"places\":[" + places + "]}";
}

} // namespace kapstat::web
