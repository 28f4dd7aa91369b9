// Compliance statistics over the largest database one download makes: 350 000 RMS records,
// 1 050 000 harmonics rows (three phases) and 10 000 event records; then the whole report, as text
// and as PDF. Then a campaign of four overlapping downloads of 100 000 RMS records each (with
// their harmonics and 1 000 events each): opened, de-duplicated and counted, and its graphical
// report written as PDF, after one of 10 000 records each so that the peak memory shows whether
// it grows with the records. The statistics and the campaign are printed beside the floor measured
// in the same run — one thread reading every numeric column of the RMS and harmonics tables once,
// as bare as SQLite allows — as a ratio, so that a slower machine does not move the goal. Each is
// the median of a few runs, taken in turns with the floor's.
//   norm_bench [RECORDS [FOLDER]]    (default 350000, measured with a tenth of it; a FOLDER keeps
//                                     the databases for later runs)
#include "benchdatabase.h"
#include "browse/browsestate.h"
#include "common/windows1250text.h"
#include "config/configurationmodel.h"
#include "config/selectionentries.h"
#include "config/settingsfile.h"
#include "download/downloadlayout.h"
#include "download/measurementtables.h"
#include "download/tablestore.h"
#include "norm/campaign.h"
#include "norm/campaignreport.h"
#include "norm/compliancereport.h"
#include "norm/compliancestatistics.h"
#include "norm/pccounterslots.h"
#include "print/campaignreportpdf.h"
#include "print/reporttextdocument.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>

using namespace kapstat;
using download::TableKind;

namespace {

constexpr int EventRecords = 10000;
constexpr int CampaignDownloads = 4;
constexpr int CampaignRecords = 100000;
constexpr int CampaignEvents = 1000;
constexpr int Repetitions = 3;
constexpr double StatisticsTarget = 0.55;

QStringList rmsColumns()
{
    QStringList columns{"fmin", "fmax", "fsr"};
    for (const char* phase : {"UL1", "UL2", "UL3"})
        for (const char* statistic : {"min", "max", "sr"})
            columns << QString::fromLatin1(phase) + QString::fromLatin1(statistic);
    return columns;
}

// What the norm mode records: THD, U2/U1, the fundamental and every harmonic's mean.
QStringList harmonicColumns()
{
    QStringList columns{"THDUsr", "U1U2sr", "UH1min", "UH1max"};
    for (int order = 1; order <= 24; ++order)
        columns << QStringLiteral("UH%1sr").arg(order);
    return columns;
}

QStringList eventColumns()
{
    QStringList columns;
    for (const char* group : {"PrzerwaL", "Czas_PL", "Ilosc_uPL", "Czas_PrzepL", "Max_PrzepL"})
        for (int k = 1; k <= 3; ++k)
            columns << QString::fromLatin1(group) + QString::number(k);
    return columns;
}

// A value that moves around its nominal so that every comparison goes both ways.
double valueOf(const QString& column, int nr, int c)
{
    const double wobble = (nr * 7919 + c * 104729) % 1000 / 1000.0;
    if (column.startsWith(QLatin1Char('f')))
        return 47 + 5 * wobble;
    if (column.startsWith(QLatin1String("UL")))
        return 180 + 100 * wobble;
    return 10 * wobble;
}

QString makeDatabase(const QString& folder, int records, int events = EventRecords, int firstNr = 1)
{
    const QString pom = bench::selectionFileIn(folder);
    if (QFile::exists(pom))
        return pom;
    config::RecorderConfiguration configuration;
    configuration.selection[config::entries::NormMode] = true;
    const QString base = bench::writeDatabaseHeader(folder, configuration);
    const bench::BenchValue value = [](const QString& column, int nr, int phase, int c) {
        return QVariant(valueOf(column, nr + phase, c));
    };
    const bench::BenchValue event = [](const QString&, int nr, int, int c) {
        return QVariant(nr % (c + 2));
    };
    const bench::BenchConditions conditions = [](int) { return 0; };
    bench::fillTable(base + download::DownloadLayout::tableSuffix(TableKind::Rms), TableKind::Rms,
                     rmsColumns(), records, value, conditions, firstNr);
    bench::fillTable(base + download::DownloadLayout::tableSuffix(TableKind::Harm), TableKind::Harm,
                     harmonicColumns(), records, value, conditions, firstNr);
    bench::fillTable(base + download::DownloadLayout::tableSuffix(TableKind::Events),
                     TableKind::Events, eventColumns(), events, event, conditions, firstNr);
    return pom;
}

double millisecondsOf(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

// Every value of the table's numeric columns read as a double and summed, on a connection opened
// as the statistics' readers open theirs: for one thread, the file mapped.
double sumOfNumericColumns(const QString& path)
{
    sqlite3* db = nullptr;
    double sum = 0;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                        nullptr) == SQLITE_OK) {
        sqlite3_exec(db, "PRAGMA mmap_size = 1073741824", nullptr, nullptr, nullptr);
        QByteArray columns;
        sqlite3_stmt* names = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT group_concat('\"' || name || '\"') FROM pragma_table_info("
                           "'tabela') WHERE type IN ('REAL', 'INTEGER')",
                           -1, &names, nullptr);
        if (sqlite3_step(names) == SQLITE_ROW)
            columns = reinterpret_cast<const char*>(sqlite3_column_text(names, 0));
        sqlite3_finalize(names);
        sqlite3_stmt* scan = nullptr;
        const QByteArray select = "SELECT " + columns + " FROM tabela";
        sqlite3_prepare_v2(db, select.constData(), -1, &scan, nullptr);
        const int count = sqlite3_column_count(scan);
        while (sqlite3_step(scan) == SQLITE_ROW)
            for (int c = 0; c < count; ++c)
                sum += sqlite3_column_double(scan, c);
        sqlite3_finalize(scan);
    }
    sqlite3_close(db);
    return sum;
}

// The RMS and harmonics tables of each download.
QStringList numericTables(const QStringList& selectionFiles)
{
    QStringList tables;
    for (const QString& pom : selectionFiles) {
        const auto layout = download::DownloadLayout::ofSelectionFile(pom);
        const QString station = download::DownloadLayout::stationOf(pom);
        tables << layout.table(station, TableKind::Rms) << layout.table(station, TableKind::Harm);
    }
    return tables;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The work's and the floor's medians over a few turns of each.
struct Timing
{
    double work = 0;
    double floor = 0;
    void print(const char* what, double target = 0) const
    {
        std::printf("  %s: %.1f ms, floor %.1f ms, %.2f x the floor", what, work, floor,
                    work / floor);
        if (target > 0)
            std::printf(" (target %.2f x)", target);
        std::printf("\n");
    }
};

Timing timeBesideFloor(const QStringList& tables, const std::function<void()>& work)
{
    std::vector<double> works;
    std::vector<double> floors;
    volatile double sink = 0;
    for (int i = 0; i < Repetitions; ++i) {
        floors.push_back(millisecondsOf([&] {
            for (const QString& table : tables)
                sink = sink + sumOfNumericColumns(table);
        }));
        works.push_back(millisecondsOf(work));
    }
    return {median(works), median(floors)};
}

void measure(int records, const QString& keptFolder)
{
    QTemporaryDir dir;
    const QString folder =
        keptFolder.isEmpty() ? dir.path() : keptFolder + QStringLiteral("/%1").arg(records);
    QElapsedTimer making;
    making.start();
    const QString pom = makeDatabase(folder, records);
    std::printf("%d RMS records, %d harmonics rows, %d events; made in %.1f s\n", records,
                3 * records, EventRecords, making.elapsed() / 1000.0);
    config::ConfigurationModel configuration;
    browse::BrowseState state(configuration);
    if (const auto problem = state.open(pom)) {
        std::printf("  cannot open: %s\n", qPrintable(*problem));
        return;
    }
    norm::PcCounterSlots slots;
    QString error;
    std::optional<norm::ComplianceStatistics> statistics;
    const Timing compute = timeBesideFloor(numericTables({pom}), [&] {
        statistics =
            norm::ComplianceStatistics::compute(norm::ComplianceSource::of(state, true), &error);
        if (statistics)
            statistics->writeTo(slots);
    });
    if (!statistics) {
        std::printf("  statistics failed: %s\n", qPrintable(error));
        return;
    }
    std::optional<norm::ComplianceReport> report;
    const double whole =
        millisecondsOf([&] { report = norm::ComplianceReport::make(state, {}, slots, nullptr); });
    QTemporaryDir pdfDir;
    bool written = false;
    const double toPdf = millisecondsOf([&] {
        const auto made = norm::ComplianceReport::make(state, {}, slots, nullptr);
        if (!made)
            return;
        written = print::ReportTextDocument::writePdf(
            state, *made, pdfDir.filePath(QStringLiteral("raport.pdf")));
    });
    compute.print("statistics", StatisticsTarget);
    std::printf("  N %.0f, NH %.0f\n", statistics->recordCount, statistics->harmonicRecordCount);
    std::printf("  whole report (gate count, statistics, both texts): %.1f ms, %lld + %lld lines\n",
                whole, report ? static_cast<long long>(report->main.lines().size()) : 0LL,
                report ? static_cast<long long>(report->additional.lines().size()) : 0LL);
    std::printf("  whole report to PDF: %.1f ms (target 2000)%s\n", toPdf,
                written ? "" : " - not written");
}

// Each download starts three quarters of the way through the one before it.
void measureCampaign(int records, const QString& keptFolder)
{
    QTemporaryDir dir;
    QStringList files;
    for (int i = 0; i < CampaignDownloads; ++i) {
        const QString folder = (keptFolder.isEmpty() ? dir.path() : keptFolder) +
                               QStringLiteral("/campaign-%1-%2").arg(records).arg(i);
        files << makeDatabase(folder, records, CampaignEvents, 1 + i * records * 3 / 4);
    }
    const long before = bench::peakMemoryKilobytes();
    const long ownBefore = bench::anonymousMemoryKilobytes();
    std::unique_ptr<norm::Campaign> campaign;
    std::optional<norm::CampaignReport> report;
    QString error;
    const Timing counting = timeBesideFloor(numericTables(files), [&] {
        campaign = norm::Campaign::open(files, {}, &error);
        if (campaign)
            report = norm::CampaignReport::make(*campaign, &error);
    });
    if (!report) {
        std::printf("  campaign failed: %s\n", qPrintable(error));
        return;
    }
    QTemporaryDir pdfDir;
    print::CampaignReportPdf::Outcome outcome = print::CampaignReportPdf::Outcome::Failed;
    const double pdf = millisecondsOf([&] {
        outcome = print::CampaignReportPdf(*campaign, *report)
                      .write(pdfDir.filePath(QStringLiteral("kampania.pdf")), &error);
    });
    std::printf("campaign of %d downloads of %d RMS records (%d harmonics rows, %d events) each\n",
                CampaignDownloads, records, 3 * records, CampaignEvents);
    counting.print("opened, de-duplicated and counted (target 2000 ms)");
    std::printf("  N %.0f, repeats %.0f\n", report->statistics.recordCount,
                report->statistics.repeatedRecords);
    std::printf("  graphical report to PDF: %.1f ms (target 4000)%s\n", pdf,
                outcome == print::CampaignReportPdf::Outcome::Written ? "" : " - not written");
    std::printf("  peak memory: %ld kB before opening, %ld kB after the PDF (with the mapped "
                "database pages)\n",
                before, bench::peakMemoryKilobytes());
    std::printf("  own memory (heap): %ld kB before opening, %ld kB after the PDF\n", ownBefore,
                bench::anonymousMemoryKilobytes());
}

} // namespace

int main(int argc, char** argv)
{
    // The PDF is laid out with fonts but shown nowhere.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int records = argc > 1 ? std::atoi(argv[1]) : 350000;
    for (int size : {records / 10, records})
        if (size > 0)
            measure(size, argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString());
    for (int size : {CampaignRecords / 10, CampaignRecords})
        measureCampaign(size, argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString());
    return 0;
}
