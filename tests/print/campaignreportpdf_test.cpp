#include "norm/campaign.h"
#include "norm/campaignreport.h"
#include "normdatabase.h"
#include "pdftext.h"
#include "print/campaignreportpdf.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kapstat;
using device::MeasuringSystem;
using fixtures::NormDatabase;
using print::CampaignReportPdf;

namespace {

// A campaign of two downloads with a gap of a day between them.
struct TwoDownloads
{
    explicit TwoDownloads(MeasuringSystem system,
                          const QString& secondName = QStringLiteral("260303-000000_1_Hala 2"))
        : first(system, QStringLiteral("260301-000000_1_Hala 2")), second(system, secondName)
    {
        fixtures::fillVaried(first, device::phaseCount(system));
        first.write();
        second.skipPeriods(300);
        second.addRms({}, 150);
        second.addHarmonicsOfAllPhases(150);
        second.write();
        QString error;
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

QStringList written(TwoDownloads& downloads, const QString& path)
{
    QString error;
    EXPECT_EQ(CampaignReportPdf(*downloads.campaign, *downloads.report).write(path, &error),
              CampaignReportPdf::Outcome::Written)
        << error.toStdString();
    return pdfPages(path);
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
            EXPECT_TRUE(pages[i].contains(QStringLiteral("strona %1 z %2").arg(i + 1).arg(c.pages)))
                << i;
            EXPECT_TRUE(pages[i].contains(QStringLiteral("Hala 2"))) << i;
            EXPECT_TRUE(pages[i].contains(QStringLiteral("Un = 230 V"))) << i;
            EXPECT_TRUE(pages[i].contains(QStringLiteral("Norma: PN-EN 50160"))) << i;
        }
        const QString& first = pages[0];
        EXPECT_TRUE(first.contains(QStringLiteral("NIE SPEŁNIA WYMAGAŃ NORMY")));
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
        const QString& events = pages[c.pages - 2];
        EXPECT_TRUE(events.contains(QStringLiteral("Przerwy i przepięcia")));
        EXPECT_FALSE(linesWith(events, QStringLiteral("przepięcie")).isEmpty());
        EXPECT_FALSE(linesWith(events, QStringLiteral("przerwa")).isEmpty());
        const QString& appendix = pages.last();
        EXPECT_TRUE(appendix.contains(QStringLiteral("CZĘSTOTLIWOŚĆ NAPIĘCIA ZASILAJACEGO")));
        EXPECT_TRUE(appendix.contains(QStringLiteral("DODATKOWE WYNIKI STATYSTYCZNE")));
        EXPECT_TRUE(appendix.contains(QStringLiteral("N=%1").arg(
            static_cast<qint64>(downloads.report->statistics.recordCount))));
    }
}

TEST(CampaignReportPdfTest, DownloadsOfOneNameShowTheirFolders)
{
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
    for (const int stopAt : {0, 50, 80}) {
        SCOPED_TRACE(stopAt);
        EXPECT_EQ(pdf.write(path, &error, [&](int percent) { return percent < stopAt; }),
                  CampaignReportPdf::Outcome::Stopped);
        EXPECT_FALSE(QFile::exists(path));
    }
    // The campaign's own table is guarded.
    const QString table = downloads.first.tablePath(download::TableKind::Rms);
    const QByteArray before = [&] {
        QFile file(table);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    EXPECT_EQ(pdf.write(table, &error), CampaignReportPdf::Outcome::Failed);
    EXPECT_FALSE(error.isEmpty());
    QFile file(table);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}
