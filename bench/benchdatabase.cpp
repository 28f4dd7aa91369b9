/*
 * Writes a measurement database to disk in the layout a download leaves, without going through a
 * recorder. writeDatabaseHeader creates the "_SP" folder, the selection file and the settings
 * file, and returns the base path the tables hang from. fillTable then creates one table of a kind
 * and fills it in a single transaction. makeDatabase runs these in order with fixed value and
 * condition functions. The two memory functions report process figures for the benchmarks to
 * print.
 */
#include "benchdatabase.h"

#include "common/windows1250text.h"
#include "config/recorderconfiguration.h"
#include "config/selectionentries.h"
#include "config/settingsfile.h"
#include "download/downloadlayout.h"
#include "download/measurementtables.h"
#include "download/tablestore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace kapstat::bench {

using download::TableKind;

namespace {
// Every database made here has this one name, so two made in the same folder write over each
// other's files.
const QString Name = QStringLiteral("260101-000000_1_Hala");
} // namespace

QString selectionFileIn(const QString& folder)
{
    return folder + QLatin1Char('/') + Name + QStringLiteral(".POM");
}

QString writeDatabaseHeader(const QString& folder,
                            const config::RecorderConfiguration& configuration)
{
    QDir().mkpath(folder + QLatin1Char('/') + Name + QStringLiteral("_SP"));
    // The selection file sits beside the "_SP" folder and is written line by line in Windows-1250.
    common::Windows1250Text::writeLines(selectionFileIn(folder),
                                        {"", "", "KAP-640", "2026-01-01 00:00:00", "", ""});
    // Base path example: folder "/t" gives "/t/260101-000000_1_Hala_SP/260101-000000_1_Hala";
    // callers append each table's suffix to it.
    const QString base = folder + QLatin1Char('/') + Name + QStringLiteral("_SP/") + Name;
    config::SettingsFile::save(configuration, base + QStringLiteral(".CONF.ust"));
    return base;
}

void fillTable(const QString& path, TableKind kind, const QStringList& columns, int records,
               const BenchValue& value, const BenchConditions& conditions, int firstNr)
{
    // The mask has one flag per name the kind knows, all false to start. A column name the kind
    // lacks ends the call before any table file is created.
    std::vector<bool> selected(download::MeasurementTables::nameList(kind).size());
    for (const QString& column : columns) {
        const int index = download::MeasurementTables::nameIndex(kind, column);
        if (index < 0) {
            std::printf("no field %s in %s\n", qPrintable(column), qPrintable(path));
            return;
        }
        selected[index] = true;
    }
    download::TableStore::create(path, download::MeasurementTables::definition(kind, selected));
    download::TableStore table;
    table.open(path);
    table.beginTransaction();
    // Field positions are looked up once here, so the per-row loop sets the value cells by index
    // rather than by name.
    QList<int> positions;
    for (const QString& column : columns)
        positions << table.fieldIndex(column);
    const QDateTime start(QDate(2026, 1, 1), QTime(0, 0));
    // Harmonics get three rows per record, one per phase; records 1000 with firstNr 1 give nr
    // 1..1000 and 3000 rows.
    const int phases = kind == TableKind::Harm ? 3 : 1;
    for (int nr = firstNr; nr < firstNr + records; ++nr)
        for (int phase = 1; phase <= phases; ++phase) {
            table.append();
            table.setField(QStringLiteral("Nr"), nr);
            table.setField(QStringLiteral("NrSt"), 1);
            // nr is widened before the multiplication, so nr * 60 cannot overflow int. Record 1 is
            // stored at 00:01 on 2026-01-01.
            table.setField(QStringLiteral("DiC"), start.addSecs(qint64(nr) * 60));
            if (kind != TableKind::Events)
                table.setField(QStringLiteral("War"), conditions(nr));
            if (kind == TableKind::Harm)
                table.setField(QStringLiteral("Faza"), QStringLiteral("L%1").arg(phase));
            for (int c = 0; c < columns.size(); ++c)
                table.setField(positions[c], value(columns[c], nr, phase, c));
            // Writing stops at the first row the store refuses, and the store's error is printed.
            if (!table.post()) {
                std::printf("cannot write %s: %s\n", qPrintable(path),
                            qPrintable(table.errorText()));
                return;
            }
        }
    table.commit();
}

QString makeDatabase(const QString& folder, int records, const QStringList& rmsColumns,
                     const QStringList& harmonicsColumns, bool normMode)
{
    config::RecorderConfiguration configuration;
    configuration.selection[config::entries::NormMode] = normMode;
    const QString base = writeDatabaseHeader(folder, configuration);
    // Values run from 230.00 to 230.96 by nr modulo 97, plus the column's position. For example,
    // nr 98 in column 2 gives 230 + 0.01 + 2 = 232.01. The phase is ignored, so the three
    // harmonics rows of a record hold equal values.
    const BenchValue value = [](const QString&, int nr, int, int c) {
        return QVariant(230.0 + (nr % 97) * 0.01 + c);
    };
    // Every tenth record stored for a broken condition.
    const BenchConditions conditions = [](int nr) { return nr % 10 == 0 ? 16 : 0; };
    // Both tables get the same value and condition functions, so a record's harmonics rows carry
    // the same condition byte as its RMS row.
    fillTable(base + download::DownloadLayout::tableSuffix(TableKind::Rms), TableKind::Rms,
              rmsColumns, records, value, conditions);
    fillTable(base + download::DownloadLayout::tableSuffix(TableKind::Harm), TableKind::Harm,
              harmonicsColumns, records, value, conditions);
    return selectionFileIn(folder);
}

long peakMemoryKilobytes()
{
    // The struct is zeroed, so a failed getrusage yields 0. On Linux, ru_maxrss is in kilobytes.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

long anonymousMemoryKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // Lines look like "RssAnon:    1234 kB": the text after the 8-character label is trimmed, and
    // the first space-separated word gives 1234. If the file cannot be read or the line is absent,
    // the result is -1.
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith("RssAnon:"))
            return line.mid(8).trimmed().split(' ').value(0).toLong();
    return -1;
}

} // namespace kapstat::bench
