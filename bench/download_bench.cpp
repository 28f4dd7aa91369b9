// Figures of the download: program time per record against an in-process recorder, records per
// second against kapstat-sim over a pseudo-terminal, the ratio to the line-time floor when the
// emulator paces the line at 19 200 baud both ways (a request takes its line time before the
// answer starts), and the peak memory as the record count grows.
//   download_bench [records]   (default 20000)
#include "benchdatabase.h"
#include "benchdownload.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

using namespace kapstat;

namespace {

// Request and response bytes of the download: the status, the configuration image and every
// record.
double lineFloorMs(int records, int recordLength)
{
    return bench::lineTimeMs(bench::statusAndConfigurationBytes() +
                             records * bench::recordRequestBytes(recordLength));
}

double downloadOverLine(int records, const QStringList& pace, int* recordLength)
{
    QTemporaryDir dir;
    const bench::LineDownload download = bench::downloadOverLine(
        QStringLiteral(KAPSTAT_SIM_PATH),
        QStringList{QStringLiteral("--records"), QString::number(records)} + pace, dir.path());
    *recordLength = download.recordLength;
    return download.ms;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int records = argc > 1 ? std::atoi(argv[1]) : 20000;

    for (const int n : {records, 10 * records}) {
        QTemporaryDir dir;
        const bench::InProcessDownload r =
            bench::downloadInProcess({QStringLiteral("--records"), QString::number(n)}, dir.path());
        std::printf("in process, %d records of %d bytes: %.1f µs per record of program time "
                    "(%.1f µs with the emulator), peak memory %ld kB\n",
                    n, r.recordLength, (r.totalMs - r.recorderMs) * 1000 / n, r.totalMs * 1000 / n,
                    bench::peakMemoryKilobytes());
    }

    int length = 0;
    const double unpaced = downloadOverLine(records, {}, &length);
    std::printf("over a pseudo-terminal, unpaced: %d records in %.0f ms = %.0f records/s\n",
                records, unpaced, records / unpaced * 1000);

    const int pacedRecords = records / 10;
    const double paced = downloadOverLine(
        pacedRecords, {QStringLiteral("--pace-baud"), QStringLiteral("19200")}, &length);
    const double floor = lineFloorMs(pacedRecords, length);
    std::printf("paced at 19200 baud both ways: %d records in %.0f ms; line-time floor of the "
                "requests and responses %.0f ms (ratio %.3f)\n",
                pacedRecords, paced, floor, paced / floor);
    return 0;
}
