// Figures of the continued download: a recorder whose memory holds records already downloaded
// and a day of new ten-minute records, the continued download paced at 19 200 baud against the
// line time of what it must carry (the status, the configuration, the one check request and the
// new records), for a small and a large earlier download; and the search for the earlier
// download among 1 000 download folders.
//   continue_bench [downloaded]   (default 50000)
#include "benchdownload.h"
#include "browse/foldercopy.h"
#include "download/downloadfoldername.h"
#include "download/earlierdownload.h"
#include "sim/recorderstate.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace kapstat;
using download::DownloadConversation;

namespace {

constexpr int NewRecords = 144; // a day of ten-minute records
constexpr int DownloadFolders = 1000;
constexpr int SearchRounds = 20;

QStringList recorderHolding(int records)
{
    return {QStringLiteral("--records"), QString::number(records)};
}

// A full download of `downloaded` records, then the continued one after the recorder took
// NewRecords more.
void continueAfter(int downloaded, const QString& databaseFolder)
{
    const bench::InProcessDownload earlier =
        bench::downloadInProcess(recorderHolding(downloaded), databaseFolder);
    if (earlier.outcome != DownloadConversation::Outcome::Completed) {
        std::printf("the earlier download of %d records failed\n", downloaded);
        return;
    }
    const bench::LineDownload continued = bench::downloadOverLine(
        QStringLiteral(KAPSTAT_SIM_PATH),
        recorderHolding(downloaded + NewRecords) +
            QStringList{QStringLiteral("--pace-baud"), QStringLiteral("19200")},
        databaseFolder, DownloadConversation::Mode::Continue);
    const qint64 record = bench::recordRequestBytes(continued.recordLength);
    const double floor =
        bench::lineTimeMs(bench::statusAndConfigurationBytes() + (NewRecords + 1) * record);
    const double fullFloor = bench::lineTimeMs(bench::statusAndConfigurationBytes() +
                                               (downloaded + NewRecords) * record);
    std::printf("%d records downloaded, %d new, paced at 19200 baud both ways:\n"
                "  %s\n"
                "  %d record requests; %.0f ms against the line time of the status, the "
                "configuration, the check and the new records %.0f ms (ratio %.3f); a full "
                "download's line time %.0f s\n",
                downloaded, NewRecords, qPrintable(continued.planned), continued.recordRequests,
                continued.ms, floor, continued.ms / floor, fullFloor / 1000);
}

// Fills the database folder up to DownloadFolders downloads with copies of a small download,
// older than those there, every fourth one of another recorder.
void fillWithOlderDownloads(const QString& databaseFolder)
{
    QTemporaryDir small;
    bench::downloadInProcess(recorderHolding(10), small.path());
    const QDir source(small.path());
    const QString download = source.entryList(QDir::Dirs | QDir::NoDotAndDotDot).value(0);
    const QString digits = download::DownloadFolderName::parse(download)->serialDigits;
    const int present =
        int(QDir(databaseFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
    for (int i = 0; i < DownloadFolders - present; ++i) {
        const QString time = QDateTime(QDate(2025, 1, 1), QTime(0, 0))
                                 .addSecs(3600LL * i)
                                 .toString(QStringLiteral("yyMMdd-hhmmss"));
        const QString name =
            time + QLatin1Char('_') + (i % 4 == 3 ? QStringLiteral("9999999") : digits);
        browse::FolderCopy::copyFolder(source.filePath(download),
                                       QDir(databaseFolder).filePath(name));
    }
}

void timeSearch(const QString& databaseFolder)
{
    std::vector<double> times;
    QString found;
    for (int round = 0; round < SearchRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        const auto search = download::EarlierDownloadSearch::find(
            databaseFolder, QString::fromLatin1(sim::RecorderState::DefaultSerialNumber));
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        found = search.newest ? search.newest->name : QStringLiteral("(none)");
    }
    std::sort(times.begin(), times.end());
    std::printf("finding the earlier download among %lld download folders: %s, fastest %.1f ms, "
                "median %.1f ms, slowest %.1f ms\n",
                static_cast<long long>(
                    QDir(databaseFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size()),
                qPrintable(found), times.front(), times[times.size() / 2], times.back());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int downloaded = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50000;
    QTemporaryDir dir;
    for (const int n : {downloaded / 10, downloaded})
        continueAfter(n, dir.filePath(QStringLiteral("baza-%1").arg(n)));

    const QString largest = dir.filePath(QStringLiteral("baza-%1").arg(downloaded));
    fillWithOlderDownloads(largest);
    timeSearch(largest);
    return 0;
}
