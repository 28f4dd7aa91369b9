/*
 * Checks the paged reports by writing each one to a PDF in a temporary folder and reading every
 * page's text back with pdfPages. Measurement printouts are built from a browse state whose print
 * selection the fixtures set up. The compliance report instead takes two QTextDocuments and lays
 * them side by side. All assertions run on plain page text, so expected lines use the single
 * spacing that lineWith produces, and data rows are found by their number-and-date pattern.
 */
#include "pdftext.h"
#include "print/pagedreport.h"
#include "printoutdatabase.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace kapstat;
using download::TableKind;
using fixtures::at;
using print::PagedReport;
using print::PrintOptions;

namespace {

class PagedReportTest : public ::testing::Test
{
protected:
    // The measurement printout of the state's selection as PDF pages read back.
    QStringList printMeasurements(browse::BrowseState& state, const PrintOptions& options)
    {
        const QString path = folder.filePath(QStringLiteral("wydruk.pdf"));
        // writePdf returns the page count in an optional, so a failed write shows up as an empty
        // result.
        const auto pages = PagedReport::measurements(state, options, shading).writePdf(path);
        EXPECT_TRUE(pages);
        const QStringList text = pdfPages(path);
        // value_or(-1) makes a failed write fail this comparison as well, since no text list has
        // -1 pages. Equal counts show that the reader got text from every page the report claims.
        EXPECT_EQ(text.size(), pages.value_or(-1));
        return text;
    }

    // Asking for all records keeps the range fields out of play. The title and author are the
    // strings the tests then look for on the pages.
    static PrintOptions titled()
    {
        PrintOptions options;
        options.allRecords = true;
        options.title = QStringLiteral("Pomiary w hali");
        options.author = QStringLiteral("Firma Ondral");
        return options;
    }

    QTemporaryDir folder;
    print::ShadingSequence shading;
};

// The first line of the page that holds the text, without its leading blanks.
QString lineWith(const QString& page, const QString& text)
{
    const QStringList lines = linesWith(page, text);
    // simplified also folds inner runs of blanks into single spaces, so the expected lines use one
    // space between cells whatever the column widths are. A line that isn't there gives an empty
    // string, which fails the comparison instead of crashing.
    return lines.isEmpty() ? QString() : lines.first().simplified();
}

} // namespace

TEST_F(PagedReportTest, EachTablePrintsItsColumnsUnderTheirHeaders)
{
    fixtures::PrintoutDatabase data;
    data.choose(TableKind::Rms, {"Pav", "Sav"});
    // This is the fixture's second record. i = 1, so 23:10 plus 600 s gives 23:20:00, War 44h
    // prints an up arrow in the first place, Pav = 1 and Sav = 101.
    QString page = printMeasurements(data.state, titled()).first();
    EXPECT_EQ(lineWith(page, QStringLiteral("Data i czas")),
              QStringLiteral("Nr Data i czas War. Pav Sav"));
    EXPECT_EQ(lineWith(page, QStringLiteral("23:20:00")),
              QStringLiteral("2 26-03-01 23:20:00 \u2191-- 1 101"));

    // Choosing columns in another table makes that table the printed one, so the header lists only
    // its own columns.
    data.choose(TableKind::Harm, {"UH5sr"});
    page = printMeasurements(data.state, titled()).first();
    EXPECT_EQ(lineWith(page, QStringLiteral("Data i czas")),
              QStringLiteral("Nr Data i czas War. Faza UH5sr"));
    // Each of the three harmonics records has an L2 row, so three lines contain the phase name.
    EXPECT_EQ(linesWith(page, QStringLiteral(" L2 ")).size(), 3);

    data.choose(TableKind::Events, {"Czas_PL1"});
    page = printMeasurements(data.state, titled()).first();
    // The events table has no War column, so the header has no marks cell between the time and the
    // values.
    EXPECT_EQ(lineWith(page, QStringLiteral("Data i czas")),
              QStringLiteral("Nr Data i czas Czas_PL1"));
    EXPECT_EQ(lineWith(page, QStringLiteral("23:30:00")),
              QStringLiteral("1 26-03-01 23:30:00 1500"));
}

TEST_F(PagedReportTest, PagesCarryHeadersAndNumbersAndTheLastOneTheSummary)
{
    fixtures::DatabaseFixture db;
    db.writeHeader();
    db.createTable(TableKind::Rms, {"Pav"});
    db.appendRmsRecords(200, at(2026, 3, 1), 10);
    db.closeTables();
    config::ConfigurationModel configuration;
    browse::BrowseState state(configuration);
    // open yields a problem text only when it fails, so an empty result means the database opened.
    ASSERT_FALSE(state.open(db.selectionFile()));
    state.togglePrint(TableKind::Rms, 0, QStringLiteral("Pav"));

    const QStringList pages = printMeasurements(state, titled());
    // Two hundred rows need at least three pages, so the loop meets a first, a middle and a last
    // page.
    ASSERT_GE(pages.size(), 3);
    QStringList numbers;
    for (int i = 0; i < pages.size(); ++i) {
        const QString& page = pages[i];
        const bool last = i == pages.size() - 1;
        EXPECT_TRUE(page.contains(QStringLiteral("Strona: %1").arg(i + 1))) << i;
        EXPECT_TRUE(page.contains(QStringLiteral("Pomiary wykonał: Firma Ondral")));
        EXPECT_TRUE(page.contains(QStringLiteral("Nazwa pliku: 081208-153012_1_Hala 2.POM")));
        EXPECT_TRUE(page.contains(QStringLiteral("Wykonano programem Kapstat firmy ONDRAL")));
        EXPECT_EQ(linesWith(page, QStringLiteral("Data i czas")).size(), 1) << i;
        EXPECT_EQ(page.contains(QStringLiteral("Pomiary w hali")), i == 0) << i;
        EXPECT_EQ(page.contains(QStringLiteral("KONIEC RAPORTU")), last) << i;
        EXPECT_EQ(page.contains(QStringLiteral("sporządził")), last) << i;
        // A data row starts with its record number followed by a March 2026 date. This skips
        // header, footer and comment lines that also contain digits.
        static const QRegularExpression row(QStringLiteral("^\\s*(\\d+) 26-03-"));
        for (const QString& line : page.split(QLatin1Char('\n')))
            if (const auto match = row.match(line); match.hasMatch())
                numbers << match.captured(1);
    }
    QStringList expected;
    for (int nr = 1; nr <= 200; ++nr)
        expected << QString::number(nr);
    // Rows that are split over page breaks must neither drop a record nor repeat one.
    EXPECT_EQ(numbers, expected) << "every record once, in order";
}

TEST_F(PagedReportTest, TheComplianceReportPrintsItsTwoTextsSideBySideOverPages)
{
    fixtures::PrintoutDatabase data;
    QStringList left;
    QStringList right;
    for (int i = 1; i <= 260; ++i)
        left << QStringLiteral("  LEWA %1").arg(i);
    for (int i = 1; i <= 30; ++i)
        right << QStringLiteral("  PRAWA %1").arg(i);
    // The 260 left lines need more than one page, while the 30 right lines fit on the first.
    QTextDocument main(left.join(QLatin1Char('\n')));
    QTextDocument additional(right.join(QLatin1Char('\n')));
    PrintOptions options = titled();
    options.title = QStringLiteral("RAPORT ZGODNOŚCI Z NORMĄ: PN-EN 50160");
    const QString path = folder.filePath(QStringLiteral("norma.pdf"));
    const auto pageCount =
        PagedReport::complianceReport(data.state, options, &main, &additional).writePdf(path);
    ASSERT_TRUE(pageCount);
    const QStringList pages = pdfPages(path);
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("RAPORT ZGODNOŚCI Z NORMĄ: PN-EN 50160")));
    // The first line of each text lands on the same printed line, separated only by spaces.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("LEWA 1 +PRAWA 1\\n")).match(pages[0]).hasMatch());
    const QString all = pages.join(QString());
    for (int i = 1; i <= 260; ++i)
        EXPECT_EQ(all.count(QRegularExpression(QStringLiteral("LEWA %1\\b").arg(i))), 1) << i;
    // The compliance report has neither a measurement table nor the end-of-report block.
    EXPECT_FALSE(all.contains(QStringLiteral("KONIEC RAPORTU")));
    EXPECT_FALSE(all.contains(QStringLiteral("Data i czas")));
    EXPECT_TRUE(pages.last().contains(QStringLiteral("Strona: %1").arg(pages.size())));
}
