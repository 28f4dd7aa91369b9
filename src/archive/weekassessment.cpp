/*
 * Turns a place's week of archived records into a row of kapstat.weeks and keeps those rows in
 * step with the archive. WeekAssessment::assess pulls the week's downloads into a temporary
 * folder, builds a campaign over the Monday-to-Monday window and hands it to of(), which derives
 * the verdict, coverage, failing entries, event counts and both JSON texts; ofDownload does the
 * same from one download already on disk. WeekAssessments::reassess works in a transaction of its
 * own: it locks the place, deletes the listed weeks' rows with take(), assesses each week again,
 * inserts the result with store() and records each before and after pair as a Change. reassessAll
 * finds each place's weeks and calls reassess place by place. fromRow, store and every query share
 * WeekColumns, so they all agree on column order.
 */
#include "archive/weekassessment.h"

#include "archive/archivepull.h"
#include "archive/archivepush.h"
#include "archive/pgconnection.h"
#include "common/datetimetext.h"
#include "norm/campaign.h"
#include "norm/campaignevents.h"
#include "norm/campaignjson.h"
#include "norm/campaignreport.h"
#include "norm/jsontext.h"

#include <QTemporaryDir>
#include <algorithm>
#include <limits>

namespace kapstat::archive {

namespace {

// The columns of a kapstat.weeks row as fromRow() reads them.
const QString WeekColumns = QStringLiteral(
    "week_start, verdict, failing, coverage, interruptions, overvoltages, statistics, events");

// Strips the braces of PostgreSQL's text form of an array and splits on commas, e.g.
// "{voltage,harmonics.5}" gives ["voltage", "harmonics.5"] and "{}" gives an empty list; an
// element that PostgreSQL quotes keeps its quotes.
QStringList arrayValues(const QString& array)
{
    const QString inner = array.mid(1, array.size() - 2);
    return inner.isEmpty() ? QStringList() : inner.split(QLatin1Char(','));
}

// The entries of the campaign's "compliant" object that fail, by its names; an order of the
// harmonics as "harmonics.5".
QStringList failingOf(const norm::ComplianceVerdict& verdict)
{
    QStringList failing;
    // Appends the name only when its entry is not compliant, so the list keeps the order of the
    // checks below.
    const auto check = [&](bool compliant, const QString& name) {
        if (!compliant)
            failing << name;
    };
    check(verdict.freqNarrow, QStringLiteral("freqNarrow"));
    check(verdict.freqWide, QStringLiteral("freqWide"));
    check(norm::ComplianceVerdict::all(verdict.voltage), QStringLiteral("voltage"));
    // An absent unbalance verdict counts as compliant, so it is never listed as failing.
    check(verdict.unbalance.value_or(true), QStringLiteral("unbalance"));
    check(norm::ComplianceVerdict::all(verdict.thd), QStringLiteral("thd"));
    // One entry per order from FirstOrder to LastOrder, e.g. a failing fifth harmonic is listed as
    // "harmonics.5".
    for (int order = norm::ComplianceVerdict::FirstOrder;
         order <= norm::ComplianceVerdict::LastOrder; ++order)
        check(norm::ComplianceVerdict::all(verdict.harmonics[order]),
              QStringLiteral("harmonics.%1").arg(order));
    return failing;
}

QByteArray eventsJson(const std::vector<norm::CampaignEvent>& events)
{
    QByteArray text = "[";
    for (const norm::CampaignEvent& event : events) {
        // A size above 1 means at least one event follows "[", so a comma goes before each event
        // but the first.
        if (text.size() > 1)
            text += ',';
        const bool interruption = event.kind == norm::CampaignEvent::Kind::Interruption;
        // The 0-based phase becomes "L1".."L3", and any kind other than Interruption is written as
        // "overvoltage", e.g. an interruption on phase 0 gives
        // {"time":...,"phase":"L1","kind":"interruption",...}.
        text += "{\"time\":" + norm::json::string(event.time) + ",\"phase\":\"L" +
                QByteArray::number(event.phase + 1) + "\",\"kind\":\"" +
                (interruption ? "interruption" : "overvoltage") +
                "\",\"duration\":" + norm::json::number(event.duration) +
                ",\"peak\":" + norm::json::number(event.peak) + '}';
    }
    return text + ']';
}

// The place's id, its lock taken as a push takes it; empty when the archive has no such place.
std::optional<QString> placeIdOf(PgConnection& db, const QString& place, QString* error)
{
    const PgResult found =
        db.exec(QStringLiteral("SELECT id FROM kapstat.places WHERE name = $1"), {anyPlace(place)});
    // A progress object nobody watches, because lockPlace needs one.
    ArchiveProgress unwatched;
    // The lock is taken only when the place exists; a failed query or a failed lock sets *error
    // and gives nullopt, while an unknown place gives an empty id.
    if (!found.ok() || (found.rows() && !ArchivePush::lockPlace(db, found.text(0, 0), unwatched))) {
        *error = db.errorText();
        return std::nullopt;
    }
    return found.rows() ? found.text(0, 0) : QString();
}

} // namespace

const QString& WeekAssessment::columns()
{
    return WeekColumns;
}

WeekAssessment WeekAssessment::fromRow(const PgResult& result, int row, int first)
{
    WeekAssessment week;
    // Reads the columns in WeekColumns order from `first` on, e.g. with first = 2 the week start
    // comes from column 2 and the events from column 9.
    week.start = common::DateTimeText::parseDateTime(result.text(row, first));
    week.verdict = result.text(row, first + 1);
    week.failing = arrayValues(result.text(row, first + 2));
    // Coverage arrives as text; text that is not a number gives 0.
    week.coverage = result.text(row, first + 3).toDouble();
    week.interruptions = int(result.integer(row, first + 4));
    week.overvoltages = int(result.integer(row, first + 5));
    week.statistics = result.text(row, first + 6).toUtf8();
    week.events = result.text(row, first + 7).toUtf8();
    return week;
}

QDateTime WeekAssessment::weekOf(const QDateTime& time)
{
    const QDate day = time.date();
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, so going back dayOfWeek - 1 days lands on
    // Monday, e.g. a Thursday (4) goes back 3 days, and the time is set to 00:00.
    return QDateTime(day.addDays(1 - day.dayOfWeek()), QTime(0, 0));
}

std::optional<WeekAssessment> WeekAssessment::assess(PgConnection& db, const QString& place,
                                                     const QDateTime& start, QString* error)
{
    // The folder and the pulled files are removed when it goes out of scope, so of() must run
    // before this method returns.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        *error = tr("Nie można utworzyć folderu tymczasowego: %1").arg(folder.errorString());
        return std::nullopt;
    }
    const norm::CampaignWindow window = windowOf(start);
    // Each step runs only when the one before gave a result; the first that fails ends the chain
    // with nullopt, and *error is left as that step left it.
    const auto downloads =
        ArchivePull::pullDownloads(db, place, {window.from, window.to}, folder.path(), error);
    const auto campaign =
        downloads ? ArchivePull::campaignOf(place, *downloads, window, error) : nullptr;
    return campaign ? of(start, *campaign, error) : std::nullopt;
}

std::optional<WeekAssessment> WeekAssessment::ofDownload(const QString& selectionFile,
                                                         const QString& name,
                                                         const QDateTime& start, QString* error)
{
    // A campaign over the single selection file, listed under the name the archive gives the
    // download.
    const auto campaign = norm::Campaign::open({selectionFile}, windowOf(start), error, {name});
    return campaign ? of(start, *campaign, error) : std::nullopt;
}

norm::CampaignWindow WeekAssessment::windowOf(const QDateTime& start)
{
    // The end is seven days after the start, so a Monday 00:00 start ends at the next Monday
    // 00:00.
    return {start, start.addDays(7)};
}

std::optional<WeekAssessment> WeekAssessment::of(const QDateTime& start, norm::Campaign& campaign,
                                                 QString* error)
{
    // Events are gathered only when the report was made; if either step fails, nullopt is
    // returned.
    const auto report = norm::CampaignReport::make(campaign, error);
    const auto events =
        report ? norm::CampaignEvents::of(campaign, std::numeric_limits<int>::max(), error)
               : std::nullopt;
    if (!events)
        return std::nullopt;
    WeekAssessment week;
    week.start = start;
    // Clamped to 1, e.g. half of WeekSeconds covered gives 0.5, and more than WeekSeconds covered
    // still gives 1.
    week.coverage =
        std::min(1.0, double(report->coveredSeconds()) / norm::CampaignReport::WeekSeconds);
    week.verdict = QString::fromLatin1(norm::CampaignJson::verdictName(report->assessment()));
    week.failing = failingOf(report->verdict);
    week.interruptions =
        int(std::count_if(events->listed.begin(), events->listed.end(), [](auto& e) {
            return e.kind == norm::CampaignEvent::Kind::Interruption;
        }));
    // Every listed event that is not an interruption counts as an over-voltage, which matches how
    // eventsJson names the kinds.
    week.overvoltages = int(events->listed.size()) - week.interruptions;
    week.statistics = norm::CampaignJson::of(campaign, *report);
    week.events = eventsJson(events->listed);
    return week;
}

QString WeekAssessments::timestampArray(const QList<QDateTime>& weeks)
{
    QStringList texts;
    for (const QDateTime& week : weeks)
        texts << QLatin1Char('"') + common::DateTimeText::dateTime(week) + QLatin1Char('"');
    // Each timestamp is quoted inside braces, e.g. two weeks give {"<first>","<second>"}, and an
    // empty list gives "{}".
    return QLatin1Char('{') + texts.join(QLatin1Char(',')) + QLatin1Char('}');
}

bool WeekAssessments::store(PgConnection& db, const QString& placeId, const WeekAssessment& week)
{
    // place_id goes first, then the WeekColumns in order; failing is sent in array text form for
    // the text[] cast, and statistics and events go in as jsonb.
    return db.run(
        QStringLiteral("INSERT INTO kapstat.weeks (place_id, %1) VALUES ($1, $2, $3, $4::text[], "
                       "$5, $6, $7, $8::jsonb, $9::jsonb)")
            .arg(WeekColumns),
        {placeId, common::DateTimeText::dateTime(week.start), week.verdict,
         QLatin1Char('{') + week.failing.join(QLatin1Char(',')) + QLatin1Char('}'),
         norm::json::number(week.coverage), QString::number(week.interruptions),
         QString::number(week.overvoltages), QString::fromUtf8(week.statistics),
         QString::fromUtf8(week.events)});
}

bool WeekAssessments::take(PgConnection& db, const QString& placeId, const QList<QDateTime>& weeks,
                           QList<WeekAssessment>* taken)
{
    // Deleting and returning in one statement makes *taken exactly the rows that were removed.
    const PgResult rows =
        db.exec(QStringLiteral("DELETE FROM kapstat.weeks WHERE place_id = $1 AND week_start = "
                               "ANY($2::timestamp[]) RETURNING %1")
                    .arg(WeekColumns),
                {placeId, timestampArray(weeks)});
    // Appends to *taken without clearing it, so rows the caller put there earlier are kept.
    for (int row = 0; row < rows.rows(); ++row)
        *taken << WeekAssessment::fromRow(rows, row);
    return rows.ok();
}

std::optional<WeekAssessment> WeekAssessments::stored(PgConnection& db, const QString& placeId,
                                                      const QDateTime& start, QString* error)
{
    const PgResult row = db.exec(
        QStringLiteral("SELECT %1 FROM kapstat.weeks WHERE place_id = $1 AND week_start = $2")
            .arg(WeekColumns),
        {placeId, common::DateTimeText::dateTime(start)});
    // *error is set only when the query fails; a week with no row gives nullopt and leaves *error
    // untouched.
    if (!row.ok())
        *error = db.errorText();
    if (!row.ok() || row.rows() == 0)
        return std::nullopt;
    return WeekAssessment::fromRow(row, 0);
}

bool WeekAssessments::reassess(PgConnection& db, const QString& place,
                               const QList<QDateTime>& weeks, const QList<WeekAssessment>& known,
                               QList<Change>* changes, QStringList* notes, QString* error)
{
    // Used on every database failure after BEGIN: it takes the connection's error, rolls back
    // everything this call did and returns false.
    const auto failed = [&] {
        *error = db.errorText();
        db.run(QStringLiteral("ROLLBACK"));
        return false;
    };
    if (!db.run(QStringLiteral("BEGIN")))
        return failed();
    // Locks the place inside this transaction, so the lock lasts until the COMMIT or ROLLBACK
    // below.
    const auto placeId = placeIdOf(db, place, error);
    if (!placeId)
        return failed();
    // Rows a push took earlier are joined with the rows taken here, so a week keeps its before row
    // either way.
    QList<WeekAssessment> before = known;
    if (!take(db, *placeId, weeks, &before))
        return failed();
    for (const QDateTime& start : weeks) {
        Change change{place, std::nullopt, std::nullopt};
        // When several rows match a week, the last one found is the before row.
        for (const WeekAssessment& week : before)
            if (week.start == start)
                change.before = week;
        QString why;
        change.after = WeekAssessment::assess(db, place, start, &why);
        // A week without what a campaign needs has no row; an archive that fails ends the work.
        if (!change.after && !db.run(QStringLiteral("SELECT 1"))) {
            db.run(QStringLiteral("ROLLBACK"));
            *error = why;
            return false;
        }
        // Otherwise the week keeps no row, and the Change still records it with after as nullopt.
        if (!change.after)
            *notes << tr("Tydzień od %1 miejsca %2 bez oceny: %3")
                          .arg(common::DateTimeText::dateTime(start), place, why);
        if (change.after && !store(db, *placeId, *change.after))
            return failed();
        *changes << change;
    }
    // A failing COMMIT goes through failed(), which rolls back and sets *error.
    return db.run(QStringLiteral("COMMIT")) || failed();
}

bool WeekAssessments::reassessAll(PgConnection& db, const QString& place, QList<Change>* changes,
                                  QStringList* notes, QString* error)
{
    // Every week some download's records span, and every week a row is kept for.
    const PgResult weeks = db.exec(
        QStringLiteral(
            "SELECT p.name, w.week FROM kapstat.places p CROSS JOIN LATERAL (SELECT "
            "generate_series(date_trunc('week', first_record), last_record, interval '1 week') AS "
            "week FROM kapstat.downloads d WHERE d.place_id = p.id AND first_record IS NOT NULL "
            "UNION SELECT week_start FROM kapstat.weeks k WHERE k.place_id = p.id) w "
            "WHERE $1 = '' OR p.name = $1 ORDER BY 1, 2"),
        {anyPlace(place)});
    // On a failed query nothing has been changed, so there is no transaction to roll back.
    if (!weeks.ok()) {
        *error = db.errorText();
        return false;
    }
    // The rows come sorted by name, then week, so each place's weeks are consecutive; the inner
    // loop gathers one place's run and leaves row at the next place. Each place commits on its
    // own, so places handled before a failure keep their new rows.
    for (int row = 0; row < weeks.rows();) {
        const QString name = weeks.text(row, 0);
        QList<QDateTime> starts;
        for (; row < weeks.rows() && weeks.text(row, 0) == name; ++row)
            starts << common::DateTimeText::parseDateTime(weeks.text(row, 1));
        if (!reassess(db, name, starts, {}, changes, notes, error))
            return false;
    }
    return true;
}

} // namespace kapstat::archive
