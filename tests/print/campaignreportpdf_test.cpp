/*
 * Tests CampaignReportPdf on a campaign built from two NormDatabase downloads. TwoDownloads fills
 * the first with varied records and the second after skipped periods, then opens both as a
 * campaign and makes its report. written renders the PDF and returns the page texts, and
 * bandColour rasterises page 1 to sample the colour of the verdict band. The tests cover page
 * layout per system, an incomplete week in both languages, downloads sharing a name, and stopped
 * or refused writes.
 */
#include "common/interfacelanguage.h"
#include "norm/campaign.h"
#include "norm/campaignreport.h"
#include "normdatabase.h"
#include "pdftext.h"
#include "print/campaignreportpdf.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace kapstat;
using device::MeasuringSystem;
using fixtures::NormDatabase;
using print::CampaignReportPdf;

namespace {

// A campaign of two downloads with a gap of a day between them, spanning a week and a day unless
// the second is shorter.
struct TwoDownloads
{
    explicit TwoDownloads(MeasuringSystem system,
                          const QString& secondName = QStringLiteral("260303-000000_1_Hala 2"),
                          int secondRecords = 900)
        : first(system, QStringLiteral("260301-000000_1_Hala 2")), second(system, secondName)
    {
        fixtures::fillVaried(first, device::phaseCount(system));
        first.write();
        // The skip must come before adding, so the second's records start at number 301, 3010
        // minutes after index 0.
        second.skipPeriods(300);
        second.addRms({}, secondRecords);
        second.addHarmonicsOfAllPhases(150);
        second.write();
        QString error;
        // The selection files of both downloads are passed in order. A failed open leaves report
        // empty, and each test checks it with ASSERT_TRUE before use.
        campaign =
            norm::Campaign::open({first.selectionFile(), second.selectionFile()}, {}, &error);
        EXPECT_TRUE(campaign) << error.toStdString();
        if (campaign)
            report = norm::CampaignReport::make(*campaign, &error);
        EXPECT_TRUE(report) << error.toStdString();
    }

    NormDatabase first;
    NormDatabase second;
    std::unique_ptr<norm::Campaign> campaign;
    std::optional<norm::CampaignReport> report;
};

// The page texts are returned even when the write outcome fails the expectation.
QStringList written(TwoDownloads& downloads, const QString& path)
{
    QString error;
    EXPECT_EQ(CampaignReportPdf(*downloads.campaign, *downloads.report).write(path, &error),
              CampaignReportPdf::Outcome::Written)
        << error.toStdString();
    return pdfPages(path);
}

// The colour of the verdict's band on page 1, as a viewer shows it.
QColor bandColour(const QString& pdf)
{
    const QString image = pdf + QStringLiteral(".png");
    // -singlefile with the pdf path as prefix yields pdf + ".png". The exit code is ignored: a
    // missing image leaves page null, and an invalid colour results.
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"),
                       QStringLiteral("-singlefile"), pdf, pdf});
    const QImage page(image);
    // At 50 dpi, 20 mm by 34 mm maps to pixel (39, 66).
    constexpr double PixelsPerMm = 50 / 25.4;
    // Near the band's left end, clear of its centred text.
    return page.isNull() ? QColor() : page.pixelColor(int(20 * PixelsPerMm), int(34 * PixelsPerMm));
}

bool neutral(const QColor& colour)
{
    // Grey means every channel within 30 of the next and value below 200, so white fails.
    // (128,128,128) passes; (198,40,40) fails.
    return colour.isValid() && std::abs(colour.red() - colour.green()) < 30 &&
           std::abs(colour.green() - colour.blue()) < 30 && colour.value() < 200;
}

} // namespace

TEST(CampaignReportPdfTest, PagesCarryTheVerdictSummaryChartsEventsAndTheReportText)
{
    struct Case
    {
        MeasuringSystem system;
        QStringList summaryParameters;
        qsizetype pages; // summary, charts two a page, events, appendix
    };
    const Case cases[] = {
        {MeasuringSystem::Star, {"Napięcie L3", "Asymetria napięcia", "THD L3"}, 6},
        {MeasuringSystem::Delta, {"Napięcie L12", "Asymetria napięcia", "THD L23"}, 6},
        {MeasuringSystem::SinglePhase, {"Napięcie L1", "THD L1", "Harmoniczne 2–24 L1"}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.system));
        TwoDownloads downloads(c.system);
        ASSERT_TRUE(downloads.report);
        QTemporaryDir dir;
        const QStringList pages = written(downloads, dir.filePath(QStringLiteral("k.pdf")));
        ASSERT_EQ(pages.size(), c.pages);
        for (qsizetype i = 0; i < pages.size(); ++i) {
            // Every page's footer numbers it out of the expected total.
            EXPECT_TRUE(pages[i].contains(QStringLiteral("strona %1 z %2").arg(i + 1).arg(c.pages)))
                << i;
            EXPECT_TRUE(pages[i].contains(QStringLiteral("Hala 2"))) << i;
            EXPECT_TRUE(pages[i].contains(QStringLiteral("Un = 230 V"))) << i;
            EXPECT_TRUE(pages[i].contains(QStringLiteral("Norma: PN-EN 50160"))) << i;
        }
        const QString& first = pages[0];
        EXPECT_TRUE(first.contains(QStringLiteral("NIE SPEŁNIA WYMAGAŃ NORMY")));
        // 0xc6 red is the failing band, matching the "NIE SPEŁNIA" headline.
        EXPECT_EQ(bandColour(dir.filePath(QStringLiteral("k.pdf"))).red(), 0xc6);
        EXPECT_TRUE(first.contains(QStringLiteral("od 2026-03-01"))); // the gap
        for (const QString& parameter : c.summaryParameters)
            EXPECT_EQ(linesWith(first, parameter).size(), 1) << parameter.toStdString();
        // Every summary line ends in its result, as the verdict has it.
        const auto frequency = linesWith(first, QStringLiteral("Częstotliwość, pasmo 1"));
        ASSERT_EQ(frequency.size(), 1);
        EXPECT_TRUE(frequency[0].trimmed().endsWith(downloads.report->verdict.freqNarrow
                                                        ? QStringLiteral(" spełnia")
                                                        : QStringLiteral("nie spełnia")));
        EXPECT_TRUE(pages[1].contains(QStringLiteral("Napięcie – wartość średnia")));
        EXPECT_TRUE(pages[1].contains(QStringLiteral("Częstotliwość")));
        EXPECT_TRUE(pages.join(QString()).contains(QStringLiteral("Harmoniczne 2–24: udział")));
        // The events page sits just before the appendix.
        const QString& events = pages[c.pages - 2];
        EXPECT_TRUE(events.contains(QStringLiteral("Przerwy i przepięcia")));
        EXPECT_FALSE(linesWith(events, QStringLiteral("przepięcie")).isEmpty());
        EXPECT_FALSE(linesWith(events, QStringLiteral("przerwa")).isEmpty());
        const QString& appendix = pages.last();
        EXPECT_TRUE(appendix.contains(QStringLiteral("CZĘSTOTLIWOŚĆ NAPIĘCIA ZASILAJACEGO")));
        EXPECT_TRUE(appendix.contains(QStringLiteral("DODATKOWE WYNIKI STATYSTYCZNE")));
        // The appendix count must equal the report's record count.
        EXPECT_TRUE(appendix.contains(QStringLiteral("N=%1").arg(
            static_cast<qint64>(downloads.report->statistics.recordCount))));
    }
}

// The norm assesses a week: a shorter campaign shows its figures under a band that neither passes
// nor fails it and says how many days it covers.
TEST(CampaignReportPdfTest, ACampaignShorterThanAWeekIsIncompleteInANeutralBand)
{
    // With only 150 records in the second download the campaign falls short of a week, so the
    // assessment is Incomplete.
    TwoDownloads downloads(MeasuringSystem::Star, QStringLiteral("260303-000000_1_Hala 2"), 150);
    ASSERT_TRUE(downloads.report);
    EXPECT_EQ(downloads.report->assessment(), norm::CampaignReport::Assessment::Incomplete);
    const struct
    {
        common::Language language;
        const char* band;
        const char* figures;
    } cases[] = {
        {common::Language::Polish, "NIEPEŁNY TYDZIEŃ: 3,1 z 7 dni", "Częstotliwość, pasmo 1"},
        {common::Language::English, "INCOMPLETE WEEK: 3.1 of 7 days", "Frequency, band 1"},
    };
    for (const auto& c : cases) {
        // Polish is restored right after writing, before any expectation, so later cases and tests
        // run in Polish.
        common::InterfaceLanguage::apply(c.language);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("k.pdf"));
        const QString first = written(downloads, path).value(0);
        common::InterfaceLanguage::apply(common::Language::Polish);
        EXPECT_EQ(linesWith(first, QString::fromUtf8(c.band)).size(), 1) << first.toStdString();
        // "SPEŁNIA WYMAGA" covers both the passing and the failing Polish headline, and "MEETS" is
        // the English one.
        EXPECT_FALSE(first.contains(QStringLiteral("SPEŁNIA WYMAGA")));
        EXPECT_FALSE(first.contains(QStringLiteral("MEETS")));
        EXPECT_EQ(linesWith(first, QString::fromUtf8(c.figures)).size(), 1);
        const QColor band = bandColour(path);
        EXPECT_TRUE(neutral(band)) << band.name().toStdString();
    }
}

TEST(CampaignReportPdfTest, DownloadsOfOneNameShowTheirFolders)
{
    // Both downloads share a name, so the .POM line appears twice and only the folders tell them
    // apart.
    TwoDownloads downloads(MeasuringSystem::Star, QStringLiteral("260301-000000_1_Hala 2"));
    ASSERT_TRUE(downloads.report);
    QTemporaryDir dir;
    const QString first = written(downloads, dir.filePath(QStringLiteral("k.pdf"))).value(0);
    EXPECT_EQ(linesWith(first, QStringLiteral("260301-000000_1_Hala 2.POM")).size(), 2);
    for (const norm::CampaignDownload& d : downloads.campaign->downloads()) {
        ASSERT_FALSE(d.folder.isEmpty());
        EXPECT_EQ(linesWith(first, d.folder).size(), 1) << d.folder.toStdString();
    }
}

TEST(CampaignReportPdfTest, AStoppedOrRefusedWriteLeavesNoFile)
{
    TwoDownloads downloads(MeasuringSystem::Star);
    ASSERT_TRUE(downloads.report);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("k.pdf"));
    QString error;
    CampaignReportPdf pdf(*downloads.campaign, *downloads.report);
    // The callback returns false at the first percent at or above stopAt, so 0 stops at the first
    // report; none of the three stops may leave a file.
    for (const int stopAt : {0, 50, 80}) {
        SCOPED_TRACE(stopAt);
        EXPECT_EQ(pdf.write(path, &error, [&](int percent) { return percent < stopAt; }),
                  CampaignReportPdf::Outcome::Stopped);
        EXPECT_FALSE(QFile::exists(path));
    }
    // The campaign's own table is guarded.
    const QString table = downloads.first.tablePath(download::TableKind::Rms);
    // Snapshots the first download's RMS table so the refused write can be shown to leave its
    // bytes unchanged.
    const QByteArray before = [&] {
        QFile file(table);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // Writing onto a campaign table must fail with an error text.
    EXPECT_EQ(pdf.write(table, &error), CampaignReportPdf::Outcome::Failed);
    EXPECT_FALSE(error.isEmpty());
    QFile file(table);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}
