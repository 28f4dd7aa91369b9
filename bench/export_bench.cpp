// Export figures: the RMS table of a database as large as one download makes (350 000 records)
// and its harmonics table (3 × 350 000 rows, six files after splitting) exported as the main
// window's "Eksportuj dane do pliku TXT" and "Eksportuj dane do pliku CSV…" do, with the memory
// each export needed, for a tenth of the size and the full one (memory must not grow with the
// rows; CSV is to keep the text export's speed). Then the waveforms of a tenth as many records
// (six channels each) as COMTRADE, ASCII and BINARY, in records a second.
//   export_bench [RECORDS] [RMS COLUMNS]    (defaults 350000 and 4)
#include "benchdatabase.h"
#include "browse/browsestate.h"
#include "browse/comtradeexport.h"
#include "browse/csvexport.h"
#include "browse/textexport.h"
#include "config/configurationmodel.h"
#include "config/recorderconfiguration.h"
#include "download/measurementtables.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <numbers>

using namespace kapstat;
using download::TableKind;

namespace {

// The peak resident memory is counted again from what the process holds now.
void resetPeakMemory()
{
    QFile control(QStringLiteral("/proc/self/clear_refs"));
    if (control.open(QIODevice::WriteOnly))
        control.write("5");
}

// A memory figure of /proc/self/status: "VmRSS" now, "VmHWM" the peak.
long memoryKilobytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toLong();
    return -1;
}

using Export = browse::ExportOutcome (*)(const browse::BrowseState& state,
                                         const QList<TableKind>& kinds, const QString& chosen,
                                         const browse::ExportProgress& progress);

void exportTable(browse::BrowseState& state, Export write, TableKind kind, const QString& chosen,
                 const char* caption, double targetMs)
{
    const long before = memoryKilobytes("VmRSS");
    resetPeakMemory();
    QElapsedTimer timer;
    timer.start();
    const browse::ExportOutcome outcome = write(state, {kind}, chosen, {});
    const double ms = timer.nsecsElapsed() / 1e6;
    qint64 bytes = 0;
    for (const QString& file : outcome.files)
        bytes += QFileInfo(file).size();
    std::printf("  %s: %.1f ms (target %.0f), %lld files, %.1f MB; memory +%ld kB over %ld kB\n",
                caption, ms, targetMs, static_cast<long long>(outcome.files.size()), bytes / 1e6,
                memoryKilobytes("VmHWM") - before, before);
    if (outcome.error)
        std::printf("  failed: %s\n", qPrintable(*outcome.error));
}

void measure(int records, const QStringList& rmsColumns)
{
    QTemporaryDir dir;
    QElapsedTimer making;
    making.start();
    const QString pom = bench::makeDatabase(dir.path(), records, rmsColumns, {"THDUsr", "UH5sr"});
    std::printf("%d records with %lld quantities (%d harmonics rows), made in %.1f s\n", records,
                static_cast<long long>(rmsColumns.size()), 3 * records, making.elapsed() / 1000.0);
    config::ConfigurationModel configuration;
    browse::BrowseState state(configuration);
    if (const auto problem = state.open(pom)) {
        std::printf("  cannot open: %s\n", qPrintable(*problem));
        return;
    }
    const QString chosen = dir.filePath(QStringLiteral("pomiar.prn"));
    exportTable(state, browse::TextExport::exportTables, TableKind::Rms, chosen, "RMS text", 1000);
    exportTable(state, browse::CsvExport::exportTables, TableKind::Rms, chosen, "RMS CSV", 1000);
    exportTable(state, browse::TextExport::exportTables, TableKind::Harm, chosen, "harmonics text",
                3000);
    exportTable(state, browse::CsvExport::exportTables, TableKind::Harm, chosen, "harmonics CSV",
                3000);
}

// Six periods of a sine in the recorder's sign and magnitude.
QByteArray storedWaveform(int shift)
{
    QByteArray bytes;
    for (int s = 0; s < 300; ++s) {
        const int count =
            int(std::lround(1800 * std::sin(2 * std::numbers::pi * (6 * s + shift) / 300)));
        bytes += char(std::abs(count) & 0xFF);
        bytes += char((std::abs(count) >> 8) | (count < 0 ? 0x80 : 0));
    }
    return bytes;
}

void exportWaveforms(int records)
{
    QTemporaryDir dir;
    const QString base = bench::writeDatabaseHeader(dir.path(), config::RecorderConfiguration{});
    const QStringList columns{"ProbkiUL1", "ProbkiUL2", "ProbkiUL3", "ProbkiIL1",
                              "ProbkiIL2", "ProbkiIL3", "Wzm0",      "Wzm1",
                              "Wzm2",      "Wzm3",      "Wzm4",      "Wzm5"};
    bench::fillTable(
        base + QStringLiteral(".db"), TableKind::Rms, columns, records,
        [](const QString& column, int, int, int c) {
            return column.startsWith(QLatin1String("Probki")) ? QVariant(storedWaveform(50 * c))
                                                              : QVariant(0.25 + c);
        },
        [](int) { return 0; });
    config::ConfigurationModel configuration;
    browse::BrowseState state(configuration);
    if (const auto problem = state.open(bench::selectionFileIn(dir.path()))) {
        std::printf("  cannot open: %s\n", qPrintable(*problem));
        return;
    }
    std::printf("%d records with six waveforms\n", records);
    using Format = browse::ComtradeExport::DataFormat;
    for (const Format format : {Format::Ascii, Format::Binary}) {
        const long before = memoryKilobytes("VmRSS");
        resetPeakMemory();
        const QString folder = dir.filePath(format == Format::Ascii ? "ascii" : "binary");
        QElapsedTimer timer;
        timer.start();
        const auto outcome = browse::ComtradeExport::exportRecords(state, {}, folder, format);
        const double ms = timer.nsecsElapsed() / 1e6;
        const long memory = memoryKilobytes("VmHWM") - before;
        qint64 bytes = 0;
        for (const QString& cfg : outcome.files)
            bytes += QFileInfo(cfg).size() + QFileInfo(cfg.chopped(3) + "dat").size();
        std::printf("  COMTRADE %s: %.1f ms, %.0f records/s, %.1f MB; memory +%ld kB over %ld kB\n",
                    format == Format::Ascii ? "ASCII" : "BINARY", ms,
                    outcome.files.size() * 1000.0 / ms, bytes / 1e6, memory, before);
        if (outcome.error)
            std::printf("  failed: %s\n", qPrintable(*outcome.error));
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int records = argc > 1 ? std::atoi(argv[1]) : 350000;
    const int columnCount = argc > 2 ? std::atoi(argv[2]) : 4;
    const QStringList quantities = download::MeasurementTables::nameList(TableKind::Rms);
    QStringList rmsColumns{"Pav", "Umin", "Umax", "Usr"};
    for (const QString& name : quantities)
        if (rmsColumns.size() < columnCount && !rmsColumns.contains(name) &&
            !name.startsWith(QLatin1String("Probki")))
            rmsColumns << name;
    rmsColumns = rmsColumns.mid(0, columnCount);
    for (int size : {records / 10, records})
        if (size > 0)
            measure(size, rmsColumns);
    if (records >= 100)
        exportWaveforms(records / 100);
    return 0;
}
