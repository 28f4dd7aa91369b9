// The COMTRADE export read back by the reader of comtradereader.h, written from the standard.
#include "browse/browsestate.h"
#include "browse/comtradeexport.h"
#include "browse/recordpreview.h"
#include "comtradereader.h"
#include "config/configurationmodel.h"
#include "config/recorderconfiguration.h"
#include "databasefixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace kapstat;
using browse::ComtradeExport;
using browse::ExportOutcome;
using download::TableKind;
using fixtures::at;
using fixtures::ComtradeFile;
using DataFormat = browse::ComtradeExport::DataFormat;

namespace {

// The recorder's sign and magnitude, low byte first.
QByteArray signMagnitude(const QList<int>& counts)
{
    // Each count becomes two bytes: the magnitude's low 8 bits first, then its high bits with 0x80
    // set for a negative count. For example, -300 has magnitude 0x012C and gives 0x2C, then 0x81.
    // Magnitudes up to 32767 need only 15 bits, so bit 0x80 of the second byte never clashes with
    // them.
    QByteArray bytes;
    for (int count : counts) {
        const int magnitude = std::abs(count);
        bytes += char(magnitude & 0xFF);
        bytes += char((magnitude >> 8) | (count < 0 ? 0x80 : 0));
    }
    return bytes;
}

// Six periods, with the extremes of the stored form and a zero at the start.
QList<int> wave(int amplitude, double shift)
{
    // The first three samples are fixed. Samples 3..299 follow a sine of 6 periods over 300
    // samples, scaled by amplitude and rounded with lround, for 300 samples in all.
    QList<int> counts{-32767, 32767, 0};
    for (int s = 3; s < 300; ++s)
        counts << int(
            std::lround(amplitude * std::sin(2 * std::numbers::pi * 6 * s / 300 + shift)));
    return counts;
}

config::RecorderConfiguration ratios()
{
    config::RecorderConfiguration configuration;
    // Station 1 gets VT 15000 over the secondary listed as "100" and CT 400 over "0,50", with a
    // decimal comma. The export writes these as 15000/100 and 400/0.5.
    configuration.stations[0].vtPrimary = 15000;
    configuration.stations[0].vtSecondary = config::vtSecondaryIndexOf(QStringLiteral("100"));
    configuration.stations[0].ctPrimary = 400;
    configuration.stations[0].ctSecondary = QStringLiteral("0,50");
    return configuration;
}

// The selection file's name carries a comma and a colon into the place.
class ComtradeExportTest : public ::testing::Test
{
protected:
    // Builds three RMS records. Record 1 is station 1 with UL1, UL2 and IL1. Record 2 is station 2
    // with War 16, UL2 and IL1. Record 3 is station 2 with no waveforms. The table is then closed
    // and opened in the state.
    void SetUp() override
    {
        db.writeHeader(ratios());
        db.createTable(TableKind::Rms,
                       {"Pav", "ProbkiUL1", "ProbkiUL2", "ProbkiIL1", "Wzm0", "Wzm1", "Wzm3"});
        // Station 1 with three waveforms; station 2 without UL1; a record without any.
        db.append(TableKind::Rms, {{"Nr", 1},
                                   {"NrSt", 1},
                                   {"DiC", at(2026, 3, 1, 12, 10)},
                                   {"War", 0},
                                   {"ProbkiUL1", signMagnitude(wave(1800, 0))},
                                   {"ProbkiUL2", signMagnitude(wave(1700, 2.1))},
                                   {"ProbkiIL1", signMagnitude(wave(-900, 0.3))},
                                   {"Wzm0", 8.3333},
                                   {"Wzm1", 1.0 / 3},
                                   {"Wzm3", 0.0625}});
        db.append(TableKind::Rms, {{"Nr", 2},
                                   {"NrSt", 2},
                                   {"DiC", at(2026, 3, 1, 12, 20, 5)},
                                   {"War", 16},
                                   {"ProbkiUL2", signMagnitude(wave(20, 1))},
                                   {"ProbkiIL1", signMagnitude(wave(2000, 1))},
                                   {"Wzm1", 0.25},
                                   {"Wzm3", 2.5e-3}});
        db.append(TableKind::Rms,
                  {{"Nr", 3}, {"NrSt", 2}, {"DiC", at(2026, 3, 1, 12, 30)}, {"War", 0}});
        db.closeTables();
        ASSERT_EQ(state.open(db.selectionFile()), std::nullopt);
    }

    ExportOutcome exportTo(const QString& folder, DataFormat format,
                           const browse::ExportSelection& selection = {})
    {
        // The export goes into the named folder inside the temporary directory, using the given
        // selection; the default empty selection takes every record.
        return ComtradeExport::exportRecords(state, selection, out.filePath(folder), format);
    }

    // The comma and colon in this base name show up in both the file names and the station field
    // of the cfg.
    fixtures::DatabaseFixture db{QStringLiteral("260301-121000_1_Hala, A:2")};
    config::ConfigurationModel configuration;
    browse::BrowseState state{configuration};
    QTemporaryDir out;
};

} // namespace

TEST_F(ComtradeExportTest, ReadBackGivesTheQuickPreviewsValuesInBothDataFileTypes)
{
    // Both data file types must read back to the same header fields and values.
    for (const DataFormat format : {DataFormat::Ascii, DataFormat::Binary}) {
        const bool binary = format == DataFormat::Binary;
        SCOPED_TRACE(binary ? "BINARY" : "ASCII");
        const QString folder = binary ? QStringLiteral("bin") : QStringLiteral("ascii");
        const ExportOutcome outcome = exportTo(folder, format);
        ASSERT_FALSE(outcome.error) << outcome.error->toStdString();
        // Only .cfg paths are listed, named place, station, date and time, with the colon turned
        // into a space. The folder holds 4 files: one .cfg and one .dat for each of the two
        // records.
        ASSERT_EQ(outcome.files,
                  (QStringList{out.filePath(folder + "/Hala, A 2_1_20260301_121000.cfg"),
                               out.filePath(folder + "/Hala, A 2_2_20260301_122005.cfg")}))
            << "the record without waveforms has no files";
        EXPECT_EQ(QDir(out.filePath(folder)).entryList(QDir::Files).size(), 4);

        const ComtradeFile first = fixtures::readComtrade(outcome.files[0]);
        EXPECT_EQ(first.station, QStringLiteral("Hala  A:2"));
        EXPECT_EQ(first.device, QStringLiteral("KAP-640 nr 0001234 / 2026"));
        // 300 samples at 2500 per second last 0.12 s, which is 6 periods at 50 Hz. The samples are
        // 400 µs apart, matching the stamps built below.
        EXPECT_EQ(first.revision, 2013);
        EXPECT_EQ(first.total, 3);
        EXPECT_EQ(first.digitalCount, 0);
        EXPECT_EQ(first.frequency, 50);
        EXPECT_EQ(first.rates, 1);
        EXPECT_EQ(first.sampleRate, 2500);
        EXPECT_EQ(first.lastSample, 300);
        EXPECT_EQ(first.first, at(2026, 3, 1, 12, 10));
        EXPECT_EQ(first.trigger, first.first);
        EXPECT_EQ(first.fileType, binary ? QStringLiteral("BINARY") : QStringLiteral("ASCII"));
        EXPECT_EQ(first.timeMultiplier, 1);
        EXPECT_EQ(first.timeCode, QStringLiteral("+0h00"));
        EXPECT_EQ(first.localCode, QStringLiteral("+0h00"));
        EXPECT_EQ(first.timeQuality, QStringLiteral("F"));
        EXPECT_EQ(first.leapSecond, QStringLiteral("3"));
        const struct
        {
            const char* id;
            const char* phase;
            const char* unit;
            double primary, secondary;
        } channels[] = {{"UL1", "L1", "V", 15000, 100},
                        {"UL2", "L2", "V", 15000, 100},
                        {"IL1", "L1", "A", 400, 0.5}};
        ASSERT_EQ(first.analogs.size(), 3);
        for (int c = 0; c < 3; ++c) {
            const fixtures::ComtradeAnalog& analog = first.analogs[c];
            EXPECT_EQ(analog.index, c + 1);
            EXPECT_EQ(analog.id, QString::fromLatin1(channels[c].id));
            EXPECT_EQ(analog.phase, QString::fromLatin1(channels[c].phase));
            EXPECT_EQ(analog.unit, QString::fromLatin1(channels[c].unit));
            EXPECT_EQ(analog.b, 0);
            EXPECT_EQ(analog.skew, 0);
            // -32767 and 32767 are the extremes of the stored form, also placed in the first
            // samples.
            EXPECT_EQ(analog.min, -32767);
            EXPECT_EQ(analog.max, 32767);
            EXPECT_EQ(analog.primary, channels[c].primary);
            EXPECT_EQ(analog.secondary, channels[c].secondary);
            EXPECT_EQ(analog.ps, QStringLiteral("P"));
        }
        // The first three raw samples come back exactly as wave wrote them.
        EXPECT_EQ(first.analogs[0].raw.mid(0, 3), (QList<int>{-32767, 32767, 0}));
        QList<qint64> numbers, stamps;
        for (int s = 0; s < 300; ++s) {
            numbers << s + 1;
            // Sample numbers run from 1 to 300 and time stamps 0, 400, …, 119600, with a time
            // multiplier of 1.
            stamps << 400 * s;
        }
        EXPECT_EQ(first.sampleNumbers, numbers);
        EXPECT_EQ(first.timeStamps, stamps);

        const ComtradeFile second = fixtures::readComtrade(outcome.files[1]);
        EXPECT_EQ(second.trigger, at(2026, 3, 1, 12, 20, 5));
        ASSERT_EQ(second.analogs.size(), 2) << "UL1 was not stored with it";
        EXPECT_EQ(second.analogs[0].id, QStringLiteral("UL2"));
        // Record 2's IL1 uses station 2's CT ratio of 1000 over 1.
        EXPECT_EQ(second.analogs[1].primary, 1000) << "station 2's ratio";
        EXPECT_EQ(second.analogs[1].secondary, 1);

        // What the quick preview draws for each channel of each record, value for value.
        const browse::PagedTableModel& model = *state.model(TableKind::Rms);
        // Rows 0 and 1 are the two records with waveforms; every value read back must equal the
        // one the quick preview draws.
        for (int row = 0; row < 2; ++row) {
            const ComtradeFile record = row == 0 ? first : second;
            for (const fixtures::ComtradeAnalog& analog : record.analogs) {
                const auto preview = browse::rmsColumnPreview(
                    model.recordValues(row), QStringLiteral("Probki") + analog.id, QString());
                // For record 2, whose UL1 is missing, the IL1 preview is empty. row * 10 + index =
                // 1 * 10 + 2 = 12 picks out exactly that channel.
                if (!preview) {
                    // The preview draws a phase only when both its waveforms can be read.
                    EXPECT_EQ(row * 10 + analog.index, 12) << "record 2's IL1 beside no UL1";
                    continue;
                }
                // Voltage channels are compared with the preview's voltage line and currents with
                // its current line.
                const int slot =
                    analog.unit == QLatin1String("V") ? browse::VoltageLine : browse::CurrentLine;
                QList<double> drawn;
                for (const QPointF& point : preview->slots[slot].points)
                    drawn << point.y();
                EXPECT_EQ(analog.values, drawn) << row << " " << analog.id.toStdString();
            }
        }
    }
}

TEST_F(ComtradeExportTest, TheCurrentRecordAloneAndRecordsWithoutWaveforms)
{
    // An offset of 1 and a count of 1 select only record 2, so its one .cfg carries station 2 and
    // time 12:20:05.
    const ExportOutcome second = exportTo("jeden", DataFormat::Ascii, {.offset = 1, .count = 1});
    ASSERT_FALSE(second.error) << second.error->toStdString();
    ASSERT_EQ(second.files.size(), 1);
    EXPECT_TRUE(second.files[0].endsWith(QStringLiteral("_2_20260301_122005.cfg")));

    // Record 3 alone has no waveforms: the export returns noneSelectedMessage and writes no file
    // into the folder.
    const ExportOutcome third = exportTo("pusty", DataFormat::Ascii, {.offset = 2, .count = 1});
    EXPECT_EQ(third.error, ComtradeExport::noneSelectedMessage());
    EXPECT_TRUE(third.files.isEmpty());
    EXPECT_TRUE(QDir(out.filePath("pusty")).entryList(QDir::Files).isEmpty());

    // Only record 2 has a nonzero War, and the condition-only export writes one file.
    browse::ExportSelection conditions;
    conditions.filter.conditionOnly = true;
    EXPECT_EQ(exportTo("warunki", DataFormat::Binary, conditions).files.size(), 1);
}

TEST_F(ComtradeExportTest, ATableWithoutWaveformsOrAnUnwritableFolderIsAnError)
{
    // A plain file named plik blocks creating the folder plik/folder, and the error must name that
    // path.
    QFile blocker(out.filePath(QStringLiteral("plik")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const ExportOutcome blocked = exportTo(QStringLiteral("plik/folder"), DataFormat::Ascii);
    ASSERT_TRUE(blocked.error);
    EXPECT_TRUE(blocked.error->contains(QStringLiteral("plik/folder")))
        << blocked.error->toStdString();

    // A second database whose table has no waveform columns replaces the state's open set. The
    // export then fails with noWaveformsMessage and does not create the folder brak.
    fixtures::DatabaseFixture plain;
    plain.writeHeader();
    plain.createTable(TableKind::Rms, {"Pav", "Wzm0"});
    plain.appendRmsRecords(2, at(2026, 1, 1), 10);
    plain.closeTables();
    ASSERT_EQ(state.open(plain.selectionFile()), std::nullopt);
    const ExportOutcome none = exportTo(QStringLiteral("brak"), DataFormat::Ascii);
    EXPECT_EQ(none.error, ComtradeExport::noWaveformsMessage());
    EXPECT_FALSE(QFileInfo::exists(out.filePath(QStringLiteral("brak"))));
}

TEST_F(ComtradeExportTest, AFileThatLeadsToTheDatabaseIsRefused)
{
    // Plants a link, named as record 1's .dat file, that points at the open database's .db file.
    const QString folder = out.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString table = db.base() + QStringLiteral(".db");
    const QByteArray before = fixtures::fileBytes(table);
    ASSERT_TRUE(QFile::link(table, folder + QStringLiteral("/Hala, A 2_1_20260301_121000.dat")));

    const ExportOutcome outcome = exportTo(QStringLiteral("link"), DataFormat::Ascii);

    // The export must stop with the checked error, list no files and leave the database's bytes
    // unchanged.
    ASSERT_TRUE(outcome.error);
    EXPECT_TRUE(outcome.error->contains(QStringLiteral("otwartego zbioru pomiarów")))
        << outcome.error->toStdString();
    EXPECT_TRUE(outcome.files.isEmpty());
    EXPECT_EQ(fixtures::fileBytes(table), before);
}

TEST(ComtradeRecordName, IsSanitisedAsTheDatabasesNames)
{
    // Names follow place, station, yyyyMMdd and HHmmss joined by underscores. Slash and colon
    // become spaces, and each of the eight characters of the third place becomes a space, giving
    // eight spaces. Letters outside ASCII and commas are kept.
    const QDateTime time = at(2026, 3, 1, 9, 5, 7);
    const struct
    {
        const char* place;
        const char* name;
    } cases[] = {{"Hala 2", "Hala 2_12_20260301_090507"},
                 {"A/B:C", "A B C_12_20260301_090507"},
                 {"*?<>\\\"|`", "        _12_20260301_090507"},
                 {"Łódź, rozdzielnia", "Łódź, rozdzielnia_12_20260301_090507"}};
    for (const auto& c : cases)
        EXPECT_EQ(ComtradeExport::recordName(QString::fromUtf8(c.place), 12, time),
                  QString::fromUtf8(c.name));
}
