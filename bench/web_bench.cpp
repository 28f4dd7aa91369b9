// kapstat-web's figures against a PostgreSQL server the benchmark starts itself: the overview of
// PLACES places with 52 assessed weeks each (target under 100 ms of server time, the same before
// and after a year of records is pushed: it reads the week table only), a place's year of records
// (52 560) as chart data (under 200 ms and under 300 kB), and 20 clients refreshing the overview
// together through kapstat-web itself (every answer under 300 ms at the 95th percentile, measured
// with wrk). Each figure beside a floor measured in the same run: the bare query of the same rows,
// or the same load on a static asset.
//   web_bench [PLACES]    (default 1000)
#include "archive/archivepush.h"
#include "archive/archiveschema.h"
#include "archive/pgconnection.h"
#include "benchdatabase.h"
#include "web/overviewpage.h"
#include "web/webarchive.h"
#include "web/webroutes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace kapstat;

namespace {

const QDateTime Now(QDate(2026, 12, 14), QTime(12, 0));
constexpr int YearRecords = 52560;

bool server(const char* action, const QString& folder)
{
    return QProcess::execute(QStringLiteral(KAPSTAT_PGSERVER),
                             {QString::fromLatin1(action), folder}) == 0;
}

// The median of runs of the work, in milliseconds.
template <typename Work> double medianMs(int runs, Work work)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// PLACES places, each with a download a week (in a folder of its own: the archive keeps a
// recorder's download once) and 52 assessed weeks up to Now's, one in eight
// failing, the last one incomplete.
void fillFleet(archive::PgConnection& db, int places)
{
    db.run(
        QStringLiteral("INSERT INTO kapstat.recorders (serial_number) VALUES ('KAP-640 flota')"));
    db.run(QStringLiteral("INSERT INTO kapstat.places (name) SELECT 'Miejsce ' || "
                          "lpad(n::text, 4, '0') FROM generate_series(1, $1::int) n"),
           {QString::number(places)});
    db.run(QStringLiteral(
        "INSERT INTO kapstat.downloads (place_id, recorder_id, folder, station, selection_name, "
        "total_memory, calibrated, received, information, settings, rms_columns, harm_columns, "
        "events_columns, first_record, last_record, records, harmonics, events) "
        "SELECT p.id, (SELECT min(id) FROM kapstat.recorders), 'odbior' || p.id || '-' || w, 1, "
        "'x', '', '', '', "
        "'', '', '{}', '{}', '{}', timestamp '2025-12-22' + w * interval '7 days', "
        "timestamp '2025-12-28 23:50' + w * interval '7 days', 1008, 3024, 3 "
        "FROM kapstat.places p, generate_series(0, 51) w"));
    db.run(QStringLiteral(
        "INSERT INTO kapstat.weeks (place_id, week_start, verdict, failing, coverage, "
        "interruptions, overvoltages, statistics, events) "
        "SELECT p.id, timestamp '2025-12-22' + w * interval '7 days', "
        "CASE WHEN w = 51 THEN 'incomplete' WHEN (p.id + w) % 8 = 0 THEN 'fail' ELSE 'pass' END, "
        "CASE WHEN (p.id + w) % 8 = 0 THEN ARRAY['voltage'] ELSE '{}' END, "
        "CASE WHEN w = 51 THEN 0.6 ELSE 1 END, (p.id + w) % 3, (p.id * w) % 2, "
        "'{\"statistics\": {}}'::jsonb, '[]'::jsonb FROM kapstat.places p, "
        "generate_series(0, 51) w"));
    db.run(QStringLiteral("ANALYZE"));
}

// The overview made from the archive (what a request pays when the archive or the minute moved)
// and given again from memory (every other request).
void overviewFigures(archive::PgConnection& db, web::WebArchive& archive, web::WebRoutes& routes,
                     int places, const char* when)
{
    QByteArray page;
    QString error;
    const double made = medianMs(15, [&] {
        page = web::OverviewPage(archive.overview(Now, &error).value_or(QList<web::PlaceSummary>{}),
                                 Now)
                   .html();
    });
    const web::WebRequest request{"GET", QUrl(QStringLiteral("/")), {}, {}};
    routes.answer(request);
    const double kept = medianMs(15, [&] { routes.answer(request); });
    const double floor = medianMs(15, [&] {
        db.exec(QStringLiteral("SELECT place_id, week_start, verdict, failing, coverage FROM "
                               "kapstat.weeks WHERE week_start >= '2026-09-28'"));
    });
    std::printf("overview of %d places x 52 weeks %s: made in %.1f ms server time (target 100), "
                "%lld bytes; floor (the strip's rows alone) %.1f ms, ratio %.1f; given again "
                "while the archive is unchanged %.2f ms\n",
                places, when, made, static_cast<long long>(page.size()), floor, made / floor, kept);
}

void chartFigures(archive::PgConnection& db, web::WebRoutes& routes)
{
    QTemporaryDir dir;
    const QString pom =
        bench::makeDatabase(dir.filePath(QStringLiteral("rok")), YearRecords,
                            {"fmin", "fmax", "fsr", "UL1min", "UL1max", "UL1sr", "UL2min", "UL2max",
                             "UL2sr", "UL3min", "UL3max", "UL3sr"},
                            {"THDUsr", "U1U2sr"}, true);
    QString error;
    if (!archive::ArchivePush::push(db, pom, &error)) {
        std::printf("  push of the year failed: %s\n", qPrintable(error));
        return;
    }
    db.run(QStringLiteral("ANALYZE"));
    const QUrl url(
        QStringLiteral("/api/place/Hala/series?from=2026-01-01&to=2026-02-07&points=1200"));
    QByteArray json;
    const double chart = medianMs(9, [&] { json = routes.answer({"GET", url, {}, {}}).body; });
    const double floor = medianMs(9, [&] {
        db.exec(QStringLiteral("SELECT count(*), min(ul1sr), max(ul1sr) FROM kapstat.rms WHERE "
                               "place_id = (SELECT id FROM kapstat.places WHERE name = 'Hala')"));
    });
    std::printf("chart data of %d records of one place, 1200 points: %.1f ms (target 200), %lld "
                "bytes (target 300 000); floor (one scan of its RMS rows) %.1f ms, ratio %.1f\n",
                YearRecords, chart, static_cast<long long>(json.size()), floor, chart / floor);
}

// wrk's 95th percentile of the latency and the requests per second, as "p95 MS RPS ERRORS".
QString load(quint16 port, const char* path, const QString& script, const QStringList& headers = {})
{
    QStringList arguments{QStringLiteral("-t2"), QStringLiteral("-c20"), QStringLiteral("-d10s"),
                          QStringLiteral("-s"), script};
    for (const QString& header : headers)
        arguments << QStringLiteral("-H") << header;
    QProcess wrk;
    wrk.start(
        QStringLiteral("wrk"),
        arguments << QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(QLatin1String(path)));
    if (!wrk.waitForFinished(60000))
        return QStringLiteral("wrk did not finish");
    return QString::fromUtf8(wrk.readAllStandardOutput())
        .section(QStringLiteral("RESULT "), 1)
        .trimmed();
}

void loadFigures(const QString& url)
{
    if (QStandardPaths::findExecutable(QStringLiteral("wrk")).isEmpty()) {
        std::printf("20 clients refreshing the overview: not measured, wrk is not installed "
                    "(scripts/install-deps.sh installs it)\n");
        return;
    }
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    QProcess web;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KAPSTAT_WEB_NOW"),
                       Now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    web.setProcessEnvironment(environment);
    // It says on stderr where it listens once it does.
    web.setReadChannel(QProcess::StandardError);
    web.start(QStringLiteral(KAPSTAT_WEB_PATH),
              {QStringLiteral("--db"), url, QStringLiteral("--listen"),
               QStringLiteral("127.0.0.1:%1").arg(port)});
    if (!web.waitForReadyRead(10000)) {
        std::printf("kapstat-web did not start\n");
        return;
    }
    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("p95.lua"));
    QFile lua(script);
    lua.open(QIODevice::WriteOnly);
    lua.write("done = function(summary, latency, requests)\n"
              "  io.write(string.format('RESULT %.1f %.0f %d\\n', latency:percentile(95) / 1000,\n"
              "    summary.requests / (summary.duration / 1e6), summary.errors.status))\n"
              "end\n");
    lua.close();
    const QStringList floor = load(port, "/assets/style.css", script).split(QLatin1Char(' '));
    // As a script reads it, and as a browser does (which takes gzip).
    for (const QStringList& headers : {QStringList{}, QStringList{"Accept-Encoding: gzip"}}) {
        const QStringList o = load(port, "/", script, headers).split(QLatin1Char(' '));
        std::printf("20 clients refreshing the overview for 10 s%s: p95 %s ms (target 300), %s "
                    "answers/s, %s errors; floor (the same load on a static asset) p95 %s ms, "
                    "ratio %.1f\n",
                    headers.isEmpty() ? "" : ", gzip", qPrintable(o.value(0)),
                    qPrintable(o.value(1)), qPrintable(o.value(2)), qPrintable(floor.value(0)),
                    o.value(0).toDouble() / std::max(0.1, floor.value(0).toDouble()));
    }
    web.terminate();
    web.waitForFinished(5000);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const int places = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    const QString folder =
        QStringLiteral("/tmp/kapstat-pg-webbench-%1").arg(QCoreApplication::applicationPid());
    if (!server("start", folder)) {
        std::printf("PostgreSQL did not start\n");
        return 1;
    }
    const QString url =
        QStringLiteral("postgresql:///postgres?host=%1&user=kapstat_admin").arg(folder);
    archive::PgConnection db;
    archive::ArchiveSchema::Upgrade upgrade;
    QString error;
    if (!db.open(url) || !archive::ArchiveSchema::upgrade(db, &upgrade, &error)) {
        std::printf("archive not ready: %s %s\n", qPrintable(db.errorText()), qPrintable(error));
        server("stop", folder);
        return 1;
    }
    fillFleet(db, places);
    web::WebArchive archive(url);
    web::WebRoutes routes(archive, nullptr, common::Language::Polish, [] { return Now; });
    overviewFigures(db, archive, routes, places, "without records");
    chartFigures(db, routes);
    overviewFigures(db, archive, routes, places, "with a year of records");
    loadFigures(url);
    db.close();
    server("stop", folder);
    return 0;
}
