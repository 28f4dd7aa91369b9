/*
 * Builds the page of one place from its assessed weeks, a time window and the downloads that cover
 * that window. windowAsked turns the request's from and to into the window, defaulting to the
 * newest assessed week. windowQuery turns a window back into the from and to query carried by the
 * links and the chart attributes. html() assembles the sections in a fixed order: the ISO-week
 * calendar, the window form, the window's verdict when the window is exactly one assessed week,
 * the report links, the charts, empty event and gap containers, and the download table.
 */
#include "web/placepage.h"

#include "common/datetimetext.h"
#include "web/overviewpage.h"
#include "web/webpage.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <map>

namespace kapstat::web {

namespace {

// A time of a query: a date is its midnight.
std::optional<QDateTime> timeAsked(QString text)
{
    // The text is taken by value, so this change stays local: the ISO T separator becomes the
    // space of the program's own format.
    text.replace(QLatin1Char('T'), QLatin1Char(' '));
    // Seconds and the time of day may be left out.
    for (const QString& completed :
         QStringList{text, text + QStringLiteral(":00"), text + QStringLiteral(" 00:00:00")}) {
        const QDateTime time = common::DateTimeText::parseDateTime(completed);
        if (time.isValid())
            return time;
    }
    return std::nullopt;
}

QDate mondayOf(const QDate& day)
{
    // dayOfWeek is 1 for Monday, so a Sunday (7) goes back six days.
    return day.addDays(1 - day.dayOfWeek());
}

QString verdictText(const WeekAssessment& week)
{
    // The verdict name, followed by the failing parameters when there are any, e.g. "nie spełnia:
    // napięcie, THD".
    QString text = OverviewPage::verdictName(week.verdict);
    if (!week.failing.isEmpty())
        text += QStringLiteral(": ") + OverviewPage::parameterNames(week.failing);
    return text;
}

} // namespace

PlacePage::PlacePage(QString place, QList<WeekAssessment> weeks, TimeWindow window,
                     QList<ArchivedWindowDownload> downloads)
    : m_place(std::move(place)), m_weeks(std::move(weeks)), m_window(std::move(window)),
      m_downloads(std::move(downloads))
{
}

std::optional<TimeWindow> PlacePage::windowAsked(const QUrlQuery& query,
                                                 const QList<WeekAssessment>& weeks,
                                                 const QDateTime& now, QString* error)
{
    const QString from = query.queryItemValue(QStringLiteral("from"), QUrl::FullyDecoded);
    const QString to = query.queryItemValue(QStringLiteral("to"), QUrl::FullyDecoded);
    // With neither end given, the window is one whole week, from Monday midnight to the next
    // Monday's midnight. weeks runs oldest first, so back() is the newest assessed week; with no
    // weeks, the week holding now is used.
    if (from.isEmpty() && to.isEmpty()) {
        const QDate monday = weeks.isEmpty()
                                 ? mondayOf(now.date())
                                 : QDate::fromString(weeks.back().weekStart.left(10), Qt::ISODate);
        return TimeWindow{QDateTime(monday, QTime(0, 0)),
                          QDateTime(monday.addDays(7), QTime(0, 0))};
    }
    const auto start = timeAsked(from);
    const auto end = timeAsked(to);
    // Both ends must parse, and a failure of either sets the same message.
    if (!start || !end) {
        *error = tr("Początek i koniec okna to daty rrrr-MM-dd lub czasy rrrr-MM-dd gg:mm:ss.");
        return std::nullopt;
    }
    // The end must be strictly after the start and at most LongestWindowDays (1830) days away.
    // daysTo counts the midnights crossed, so the time of day does not count toward the limit.
    if (*end <= *start || start->daysTo(*end) > LongestWindowDays) {
        *error = tr("Koniec okna musi być po jego początku, najwyżej %1 dni dalej.")
                     .arg(LongestWindowDays);
        return std::nullopt;
    }
    return TimeWindow{*start, *end};
}

QString PlacePage::windowQuery(const TimeWindow& window)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("from"), common::DateTimeText::dateTime(window.from));
    query.addQueryItem(QStringLiteral("to"), common::DateTimeText::dateTime(window.to));
    // FullyEncoded percent-encodes the space in each time, so the result can follow the "?" of a
    // URL as it is.
    return query.toString(QUrl::FullyEncoded);
}

QString PlacePage::calendar() const
{
    if (m_weeks.isEmpty())
        return QStringLiteral("<p class=\"empty\">%1</p>")
            .arg(WebPage::escaped(tr("Archiwum nie ma jeszcze ocen tygodni tego miejsca.")));
    // A row per ISO year, a column per ISO week: weeks without records stay blank.
    std::map<int, std::map<int, const WeekAssessment*>> years;
    for (const WeekAssessment& week : m_weeks) {
        // weekNumber writes the ISO year into year. This can differ from the calendar year in the
        // first days of January or the last of December, so each week lands in its ISO year's row.
        int year = 0;
        const int number =
            QDate::fromString(week.weekStart.left(10), Qt::ISODate).weekNumber(&year);
        // A second week with the same ISO year and number replaces the first.
        years[year][number] = &week;
    }
    QString rows;
    for (const auto& [year, weeks] : years) {
        rows += QStringLiteral("<span class=\"year\">%1</span>").arg(year);
        // Every row has 53 slots. A year with only 52 ISO weeks leaves the last slot blank, which
        // keeps the columns aligned across rows.
        for (int number = 1; number <= 53; ++number) {
            const auto found = weeks.find(number);
            if (found == weeks.end()) {
                rows += QStringLiteral("<span class=\"slot\"></span>");
                continue;
            }
            const WeekAssessment& week = *found->second;
            const QDate monday = QDate::fromString(week.weekStart.left(10), Qt::ISODate);
            // A cell is marked chosen only when the window is exactly its week, midnight to the
            // next Monday's midnight. This is the window that windowAsked makes by default and
            // that the cell links ask for.
            const bool chosen = QDateTime(monday, QTime(0, 0)) == m_window.from &&
                                QDateTime(monday.addDays(7), QTime(0, 0)) == m_window.to;
            OverviewPage::appendCell(rows, WebPage::placePath(m_place),
                                     OverviewPage::weekQuery(monday), &week,
                                     chosen ? QStringLiteral(" chosen") : QString());
        }
    }
    return OverviewPage::cellTexts() + QStringLiteral("<div class=\"calendar\">%1</div>").arg(rows);
}

QString PlacePage::windowForm() const
{
    // Plain text inputs keep the values in the form timeAsked accepts when the GET form sends them
    // back as from and to.
    const auto field = [](const QString& name, const QString& label, const QDateTime& value) {
        // Times as the program writes them everywhere, not as the browser's locale would.
        return QStringLiteral("<label>%1<input type=\"text\" name=\"%2\" value=\"%3\" "
                              "size=\"19\" required></label>")
            .arg(WebPage::escaped(label), name, common::DateTimeText::dateTime(value));
    };
    return QStringLiteral("<form class=\"window\" method=\"get\">%1%2<button>%3</button></form>")
        .arg(field(QStringLiteral("from"), tr("Od"), m_window.from),
             field(QStringLiteral("to"), tr("Do"), m_window.to), WebPage::escaped(tr("Pokaż")));
}

QString PlacePage::verdict() const
{
    // The first week whose parsed start equals the window's start, with the window ending seven
    // days later, gives the verdict. Any other window, such as a custom range, gets no verdict
    // paragraph.
    for (const WeekAssessment& week : m_weeks) {
        const QDateTime monday = common::DateTimeText::parseDateTime(week.weekStart);
        if (monday != m_window.from || monday.addDays(7) != m_window.to)
            continue;
        return QStringLiteral("<p class=\"verdict %1\" id=\"verdict\">%2 <span class=\"hint\">%3"
                              "</span></p>")
            .arg(WebPage::escaped(week.verdict),
                 WebPage::escaped(
                     tr("Tydzień od %1: %2").arg(week.weekStart.left(10), verdictText(week))),
                 WebPage::escaped(tr("pokrycie %1 %, przerwy %2, przepięcia %3, ocena z %4")
                                      .arg(QLocale().toString(week.coverage * 100, 'f', 1))
                                      .arg(week.interruptions)
                                      .arg(week.overvoltages)
                                      .arg(week.computedAt)));
    }
    return {};
}

QString PlacePage::links() const
{
    const QString base = WebPage::placePath(m_place);
    // The URL-encoded query is then HTML-escaped for the href attributes, and all three links
    // share it.
    const QString query = windowQuery(m_window).toHtmlEscaped();
    return QStringLiteral("<p class=\"links\"><a href=\"%1/campaign.pdf?%2\">%3</a>"
                          "<a href=\"%1/records.csv?%2\">%4</a>"
                          "<a href=\"/api%1/campaign?%2\">%5</a></p>")
        .arg(base, query, WebPage::escaped(tr("Raport kampanii (PDF)")),
             WebPage::escaped(tr("Rekordy (CSV)")), WebPage::escaped(tr("Kampania (JSON)")));
}

QString PlacePage::charts() const
{
    // Translated labels for the chart script, carried as compact JSON in data-texts and escaped
    // for the attribute.
    const QJsonObject texts{
        {QStringLiteral("envelope"), tr("min–maks")},
        {QStringLiteral("tolerance"), tr("Un ± tolerancja")},
        {QStringLiteral("band1"), tr("pasmo 1")},
        {QStringLiteral("band2"), tr("pasmo 2")},
        {QStringLiteral("limit"), tr("granica")},
        {QStringLiteral("phase"), tr("faza")},
        {QStringLiteral("order"), tr("rząd")},
        {QStringLiteral("share"), tr("czas w granicach [%]")},
        {QStringLiteral("noData"), tr("Brak rekordów w tym oknie.")},
        {QStringLiteral("failed"), tr("Nie udało się wczytać danych: ")},
        {QStringLiteral("noEvents"), tr("Brak zdarzeń w tym oknie.")},
        {QStringLiteral("noGaps"), tr("Brak przerw w zapisie.")},
        {QStringLiteral("interruption"), tr("przerwa")},
        {QStringLiteral("overvoltage"), tr("przepięcie")},
        {QStringLiteral("more"), tr("… i %1 dalszych")},
    };
    // Each chart is a titled canvas marked by its id.
    const auto chart = [](const char* id, const QString& title) {
        return QStringLiteral("<div class=\"chart\"><h3>%1</h3><div class=\"area\"><canvas "
                              "id=\"%2\"></canvas></div></div>")
            .arg(WebPage::escaped(title), QLatin1String(id));
    };
    // The series and window API addresses carry the same window query as the links, so the charts
    // cover the window the page was asked for.
    return QStringLiteral("<h2>%1</h2><p class=\"hint\">%2</p><div class=\"charts\" id=\"charts\" "
                          "data-series=\"%3\" data-window=\"%4\" data-texts=\"%5\">%6</div>")
        .arg(WebPage::escaped(tr("Wykresy")),
             WebPage::escaped(tr("Najedź na wykres, aby odczytać wartość; przeciągnij, aby "
                                 "powiększyć wycinek czasu.")),
             WebPage::escaped(QStringLiteral("/api") + WebPage::placePath(m_place) +
                              QStringLiteral("/series?") + windowQuery(m_window)),
             WebPage::escaped(QStringLiteral("/api") + WebPage::placePath(m_place) +
                              QStringLiteral("/window?") + windowQuery(m_window)),
             WebPage::escaped(
                 QString::fromUtf8(QJsonDocument(texts).toJson(QJsonDocument::Compact))),
             chart("voltage", tr("Napięcie: średnia faz z obwiednią min–maks")) +
                 chart("frequency", tr("Częstotliwość [Hz]")) +
                 chart("unbalance", tr("Asymetria U2/U1 [%]")) +
                 chart("thd", tr("THD napięcia [%]")) +
                 chart("harmonics", tr("Harmoniczne: czas w granicach [%]")));
}

QString PlacePage::downloadList() const
{
    // When no download covers the window, the page shows a note instead of an empty table.
    if (m_downloads.isEmpty())
        return QStringLiteral("<p class=\"empty\">%1</p>")
            .arg(WebPage::escaped(tr("Żadne pobranie nie obejmuje tego okna.")));
    QString rows;
    // One row per download, in the order given, with its seven cells matching the seven heads
    // below.
    for (const ArchivedWindowDownload& d : m_downloads)
        rows += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td><td>%5</td>"
                               "<td>%6</td><td>%7</td></tr>")
                    .arg(WebPage::escaped(d.recorder), WebPage::escaped(d.folder),
                         QString::number(d.station), d.firstRecord, d.lastRecord,
                         QString::number(d.records), d.pushedAt);
    return QStringLiteral("<table class=\"list\"><thead><tr><th>%1</th><th>%2</th><th>%3</th>"
                          "<th>%4</th><th>%5</th><th>%6</th><th>%7</th></tr></thead><tbody>%8"
                          "</tbody></table>")
        .arg(WebPage::escaped(tr("Rejestrator")), WebPage::escaped(tr("Folder")),
             WebPage::escaped(tr("Stacja")), WebPage::escaped(tr("Pierwszy rekord")),
             WebPage::escaped(tr("Ostatni rekord")), WebPage::escaped(tr("Rekordy")),
             WebPage::escaped(tr("Wysłane")), rows);
}

QByteArray PlacePage::html() const
{
    // The event and gap sections are empty containers with ids; this code writes only their
    // headings.
    const QString body =
        QStringLiteral("<nav class=\"crumbs\"><a href=\"/\">%1</a></nav>\n<h1>%2</h1>\n%3\n%4\n"
                       "%5\n%6\n%7\n<h2>%8</h2><div id=\"events\"></div>\n<h2>%9</h2>"
                       "<div id=\"gaps\"></div>\n<h2>%10</h2>%11\n")
            .arg(WebPage::escaped(tr("← Wszystkie miejsca")), WebPage::escaped(m_place), calendar(),
                 windowForm(), verdict(), links(), charts(), WebPage::escaped(tr("Zdarzenia")),
                 WebPage::escaped(tr("Przerwy w zapisie")), WebPage::escaped(tr("Pobrania")),
                 downloadList());
    return WebPage::frame(
        m_place + QStringLiteral(" — Kapstat"), body,
        {QStringLiteral("chart.js"), QStringLiteral("cells.js"), QStringLiteral("place.js")});
}

} // namespace kapstat::web
