// Archive figures against a PostgreSQL server the benchmark starts itself (Debian's binaries, a
// temporary folder, a Unix socket): pushing a download of 350 000 RMS records with its 1 050 000
// harmonics rows (target under 15 s), pulling it back (under 10 s), `archive list` over 1 000
// downloads (under 1 s), with the peak memory after a tenth of the size and the full one (it must
// not grow with the records); a campaign over a year of one place's records in the archive (under
// 3 s); what assessing the weeks a push added records to again adds to that push (target under
// 10 % of the push alone).
//   archive_bench [RECORDS]    (default 350000)
#include "archive/archivelist.h"
#include "archive/archivepull.h"
#include "archive/archivepush.h"
#include "archive/archiveschema.h"
#include "archive/pgconnection.h"
#include "archive/weekassessment.h"
#include "benchdatabase.h"
#include "norm/campaign.h"
#include "norm/campaignreport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace kapstat;

namespace {

// The quantities a download in the norm mode brings for the compliance report.
const QStringList RmsColumns{"fmin",   "fmax",  "fsr",    "UL1min", "UL1max", "UL1sr", "UL2min",
                             "UL2max", "UL2sr", "UL3min", "UL3max", "UL3sr",  "Pav"};

QStringList harmonicsColumns()
{
    QStringList columns{"THDUsr", "U2sr", "U1U2sr", "UH1min", "UH1max"};
    for (int order = 1; order <= 24; ++order)
        columns << QStringLiteral("UH%1sr").arg(order);
    return columns;
}

bool server(const char* action, const QString& folder)
{
    return QProcess::execute(QStringLiteral(KAPSTAT_PGSERVER),
                             {QString::fromLatin1(action), folder}) == 0;
}

void pushAndPull(archive::PgConnection& db, int records, const QString& place)
{
    QTemporaryDir dir;
    QElapsedTimer timer;
    timer.start();
    const QString pom = bench::makeDatabase(dir.filePath(QStringLiteral("260103-000000_0642005")),
                                            records, RmsColumns, harmonicsColumns());
    std::printf("%d records: database made in %.2f s\n", records, timer.nsecsElapsed() / 1e9);
    timer.restart();
    QString error;
    const auto pushed = archive::ArchivePush::push(db, pom, &error);
    const double pushMs = timer.nsecsElapsed() / 1e6;
    if (!pushed) {
        std::printf("  push failed: %s\n", qPrintable(error));
        return;
    }
    std::printf("%d records, %lld harmonics rows: push %.2f s (target 15 s), peak memory %ld kB\n",
                records, static_cast<long long>(pushed->added.harmonics), pushMs / 1000,
                bench::peakMemoryKilobytes());
    timer.restart();
    const auto pulled =
        archive::ArchivePull::pull(db, place, {}, dir.filePath(QStringLiteral("z")), &error);
    std::printf("  pull %.2f s (target 10 s), peak memory %ld kB%s\n", timer.nsecsElapsed() / 1e9,
                bench::peakMemoryKilobytes(),
                pulled ? "" : qPrintable(QStringLiteral(" failed: ") + error));
}

// A year's count of 10-minute records of one place (fewer when fewer records are asked; a minute
// apart here: the time goes with the count), pushed, then its campaign as `campaign --archive`
// makes it: the archived downloads pulled into a temporary folder, opened and counted.
void campaignOverAYear(archive::PgConnection& db, int records)
{
    const int yearRecords = std::min(records, 52560);
    QTemporaryDir dir;
    const QString pom = bench::makeDatabase(dir.filePath(QStringLiteral("260101-000000_0642005")),
                                            yearRecords, RmsColumns, harmonicsColumns(), true);
    QString error;
    if (!archive::ArchivePush::push(db, pom, &error)) {
        std::printf("  push of the year failed: %s\n", qPrintable(error));
        return;
    }
    QElapsedTimer timer;
    timer.start();
    QTemporaryDir pulled;
    const auto downloads =
        archive::ArchivePull::pullDownloads(db, QStringLiteral("Hala"), {}, pulled.path(), &error);
    const double pullMs = timer.nsecsElapsed() / 1e6;
    const auto campaign =
        downloads ? archive::ArchivePull::campaignOf(QStringLiteral("Hala"), *downloads, {}, &error)
                  : nullptr;
    const auto report = campaign ? norm::CampaignReport::make(*campaign, &error) : std::nullopt;
    std::printf("campaign over the archive, %d records of one place: %.2f s (target 3 s; of it "
                "the pull %.2f s), peak memory %ld kB%s\n",
                yearRecords, timer.nsecsElapsed() / 1e9, pullMs / 1000,
                bench::peakMemoryKilobytes(),
                report ? "" : qPrintable(QStringLiteral(" failed: ") + error));
}

// A weekly download (1 008 records, a week's count of 10-minute records) pushed to a place of its
// own, as ArchivePush::push does it: the records, then the weeks they fall in assessed again.
// That assessment is then timed alone (the same weeks, the same records) to tell its share.
void weekAssessmentShare(archive::PgConnection& db, int round)
{
    const QString place = QStringLiteral("Tydzień %1").arg(round);
    QTemporaryDir dir;
    const QString pom =
        bench::makeDatabase(dir.filePath(QStringLiteral("2601%1-000000_0642005").arg(10 + round)),
                            1008, RmsColumns, harmonicsColumns(), true);
    QString error;
    QElapsedTimer timer;
    timer.start();
    const auto pushed = archive::ArchivePush::push(db, pom, &error, place);
    const double totalMs = timer.nsecsElapsed() / 1e6;
    QList<archive::WeekAssessments::Change> changes;
    QStringList notes;
    timer.restart();
    if (!pushed || pushed->weeks.isEmpty() ||
        !archive::WeekAssessments::reassess(db, place, pushed->weeks, {}, &changes, &notes,
                                            &error) ||
        !notes.isEmpty()) {
        std::printf("  weekly push failed: %s %s\n", qPrintable(error),
                    qPrintable(notes.join(QLatin1Char(' '))));
        return;
    }
    const double weeksMs = timer.nsecsElapsed() / 1e6;
    const double pushMs = totalMs - weeksMs;
    std::printf("weekly download of 1008 records: push %.1f ms, its %lld week(s) assessed again "
                "%.1f ms = +%.0f %% of the push (target under 10 %%)\n",
                pushMs, static_cast<long long>(pushed->weeks.size()), weeksMs,
                100 * weeksMs / pushMs);
}

void emptyArchive(archive::PgConnection& db)
{
    for (const char* table : {"harm", "rms", "events", "downloads", "weeks"})
        db.run(QStringLiteral("DELETE FROM kapstat.%1").arg(QLatin1String(table)));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Each figure as soon as it is known, also into a file: a run cut short still tells.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const int records = argc > 1 ? std::atoi(argv[1]) : 350000;
    const QString folder =
        QStringLiteral("/tmp/kapstat-pg-bench-%1").arg(QCoreApplication::applicationPid());
    if (!server("start", folder)) {
        std::printf("PostgreSQL did not start\n");
        return 1;
    }
    archive::PgConnection db;
    archive::ArchiveSchema::Upgrade upgrade;
    QString error;
    if (!db.open(QStringLiteral("postgresql:///postgres?host=%1&user=kapstat_admin").arg(folder)) ||
        !archive::ArchiveSchema::upgrade(db, &upgrade, &error)) {
        std::printf("archive not ready: %s %s\n", qPrintable(db.errorText()), qPrintable(error));
        server("stop", folder);
        return 1;
    }
    // The bench database's place is "Hala": a tenth first, then, in an empty archive, the whole.
    pushAndPull(db, records / 10, QStringLiteral("Hala"));
    emptyArchive(db);
    pushAndPull(db, records, QStringLiteral("Hala"));
    emptyArchive(db);
    campaignOverAYear(db, records);
    for (int round = 1; round <= 3; ++round)
        weekAssessmentShare(db, round);

    // 1 000 downloads of 100 places, as a year of weekly downloads of a fleet adds.
    db.run(QStringLiteral(
        "INSERT INTO kapstat.places (name) SELECT 'Miejsce ' || n FROM generate_series(1, 100) n"));
    db.run(QStringLiteral(
        "INSERT INTO kapstat.downloads (place_id, recorder_id, folder, station, selection_name, "
        "total_memory, calibrated, received, information, settings, rms_columns, harm_columns, "
        "events_columns, first_record, last_record, records, harmonics, events) "
        "SELECT p.id, (SELECT min(id) FROM kapstat.recorders), 'odbior' || n, 1, 'x', '', '', '', "
        "'', '', '{}', '{}', '{}', timestamp '2026-01-01' + n * interval '7 days', "
        "timestamp '2026-01-08' + n * interval '7 days', 1008, 3024, 10 "
        "FROM generate_series(1, 999) n JOIN kapstat.places p ON p.name = 'Miejsce ' || (n % 100 + "
        "1)"));
    QElapsedTimer timer;
    timer.start();
    const auto places = archive::listArchive(db, &error);
    std::printf("archive list over %lld places: %.1f ms (target 1000)\n",
                static_cast<long long>(places ? places->size() : -1), timer.nsecsElapsed() / 1e6);
    db.close();
    server("stop", folder);
    return 0;
}
