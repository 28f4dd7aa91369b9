// Archive figures against a PostgreSQL server the benchmark starts itself (Debian's binaries, a
// temporary folder, a Unix socket): pushing a download of 350 000 RMS records with its 1 050 000
// harmonics rows (target under 15 s), pulling it back (under 10 s), `archive list` over 1 000
// downloads (under 1 s), with the peak memory after a tenth of the size and the full one (it must
// not grow with the records).
//   archive_bench [RECORDS]    (default 350000)
#include "archive/archivelist.h"
#include "archive/archivepull.h"
#include "archive/archivepush.h"
#include "archive/archiveschema.h"
#include "archive/pgconnection.h"
#include "benchdatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

using namespace kapstat;

namespace {

// The quantities of a compliance measurement and the harmonics of its report.
const QStringList RmsColumns{"UL1min", "UL1max", "UL1sr", "UL2min", "UL2max", "UL2sr",
                             "UL3min", "UL3max", "UL3sr", "fsr",    "U2sr",   "Pav"};
const QStringList HarmonicsColumns{"THDUsr", "UH2sr",  "UH3sr", "UH5sr",
                                   "UH7sr",  "UH11sr", "UH13sr"};

bool server(const char* action, const QString& folder)
{
    return QProcess::execute(QStringLiteral(KAPSTAT_PGSERVER),
                             {QString::fromLatin1(action), folder}) == 0;
}

void pushAndPull(archive::PgConnection& db, int records, const QString& place)
{
    QTemporaryDir dir;
    const QString pom = bench::makeDatabase(dir.filePath(QStringLiteral("odbior")), records,
                                            RmsColumns, HarmonicsColumns);
    QElapsedTimer timer;
    timer.start();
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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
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
    db.run(QStringLiteral("DELETE FROM kapstat.harm"));
    db.run(QStringLiteral("DELETE FROM kapstat.rms"));
    db.run(QStringLiteral("DELETE FROM kapstat.downloads"));
    pushAndPull(db, records, QStringLiteral("Hala"));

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
