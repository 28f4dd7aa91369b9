/*
 * Runs kapstat-cli report over norm-mode databases built for each measuring system and compares
 * the text output line by line with golden files under KAPSTAT_TEST_DATA/norm. The English report
 * is checked against the same Polish golden files by where its values start in each line, not by
 * its words. Failures must exit with 1, print the message on stderr and print nothing on stdout.
 * Argument errors exit with 2, and --pdf writes a PDF while still printing the text report.
 */
#include "cliprocess.h"
#include "normdatabase.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kapstat;
using device::MeasuringSystem;
using fixtures::fillVaried;
using fixtures::NormDatabase;

namespace {

// The character that separates the report's pages. In the output each one stands alone on its
// line.
const QString FormFeed(QChar(0x0C));

// If the file cannot be opened, a non-fatal failure is recorded and an empty text is returned.
// That text splits into a single empty line, so the line-count check fails too.
QString golden(const QString& name)
{
    QFile file(QStringLiteral(KAPSTAT_TEST_DATA "/norm/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return QString::fromUtf8(file.readAll());
}

} // namespace

TEST(ReportCliTest, PrintsTitleMainReportAndAdditionalStatisticsLikeTheGoldenFiles)
{
    struct Case
    {
        MeasuringSystem system;
        int phases;
        const char* golden;
    };
    const Case cases[] = {{MeasuringSystem::Star, 3, "report_star.txt"},
                          {MeasuringSystem::Delta, 2, "report_delta.txt"},
                          {MeasuringSystem::SinglePhase, 1, "report_single.txt"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        NormDatabase db(c.system);
        fillVaried(db, c.phases);
        db.write();
        const CliRun run = runCli({"report", "--pom", db.selectionFile()});
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
        const QStringList lines = run.out.split(QLatin1Char('\n'));
        // The second line must be a page break and there must be exactly two of them. value()
        // yields an empty string when there are fewer lines, so a short output fails here instead
        // of crashing.
        EXPECT_EQ(lines.value(1), FormFeed);
        EXPECT_EQ(lines.count(FormFeed), 2);
        const QStringList expected = golden(QString::fromLatin1(c.golden)).split(QLatin1Char('\n'));
        EXPECT_EQ(lines.size(), expected.size());
        // Compares only up to the shorter of the two texts, so the lines that differ are still
        // reported when the counts disagree.
        for (qsizetype i = 0; i < std::min(lines.size(), expected.size()); ++i)
            EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
    }
}

// Where the values stand in a line: the start of every run of words after three or more spaces
// that is not a caption (a caption ends with a colon).
QList<qsizetype> valueColumns(const QString& line)
{
    QList<qsizetype> columns;
    // \K drops the three or more spaces from the match, so capturedStart(1) is where the first
    // word starts. Words joined by single spaces stay one run. In "  Pomiarów zebrano:
    // N=30", the caption is preceded by only two spaces and is skipped, and the one column is
    // where "N=30" starts.
    static const QRegularExpression value(QStringLiteral("   +\\K(\\S+(?: \\S+)*)"));
    for (auto match = value.globalMatch(line); match.hasNext();) {
        const auto found = match.next();
        // A run that ends with ':' is a caption, whose width may differ between the languages.
        // Only the values must line up.
        if (!found.captured(1).endsWith(QLatin1Char(':')))
            columns << found.capturedStart(1);
    }
    return columns;
}

TEST(ReportCliTest, EnglishReportKeepsThePolishGridWithEnglishWordsAndNumbers)
{
    const std::pair<MeasuringSystem, const char*> cases[] = {
        {MeasuringSystem::Star, "report_star.txt"},
        {MeasuringSystem::Delta, "report_delta.txt"},
        {MeasuringSystem::SinglePhase, "report_single.txt"}};
    static const QRegularExpression polishLetter(QStringLiteral("[ąćęłńóśźżĄĆĘŁŃÓŚŹŻ]"));
    static const QRegularExpression decimalComma(QStringLiteral("\\d,\\d"));
    for (const auto& [system, polishGolden] : cases) {
        SCOPED_TRACE(polishGolden);
        NormDatabase db(system);
        // phaseCount gives 3, 2 and 1 phases for the three systems, matching the Polish test's
        // fill.
        fillVaried(db, device::phaseCount(system));
        db.write();
        const CliRun run = runCli({"--lang", "en", "report", "--pom", db.selectionFile()});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        const QStringList lines = run.out.split(QLatin1Char('\n'));
        const QStringList polish =
            golden(QString::fromLatin1(polishGolden)).split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), polish.size());
        // Each English line must put its values in the same columns as the Polish golden line, use
        // no Polish letters, and use a decimal point rather than a comma.
        for (qsizetype i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(valueColumns(lines[i]), valueColumns(polish[i]))
                << "line " << i + 1 << ": " << lines[i].toStdString()
                << "\n  Polish: " << polish[i].toStdString();
            EXPECT_FALSE(lines[i].contains(polishLetter)) << lines[i].toStdString();
            EXPECT_FALSE(lines[i].contains(decimalComma)) << lines[i].toStdString();
        }
        EXPECT_TRUE(run.out.startsWith(QStringLiteral("COMPLIANCE REPORT: PN-EN 50160\n")));
    }
}

TEST(ReportCliTest, FailsWithTheMessageOnStderrAndNothingOnStdout)
{
    struct Case
    {
        const char* what;
        int goodRecords;
        QStringList options;
        bool dropHarmonics;
        const char* messagePart;
    };
    // The first case fills 79 good records and must fail on the record-count gate. The second uses
    // --service with no good records, which passes the record test, but without the harmonics
    // table the statistics must still fail.
    const Case cases[] = {
        {"gate: 99 records", 79, {}, false, "mniejsza od 100."},
        {"service mode skips the record test but not the statistics",
         0,
         {"--service"},
         true,
         "tabeli harmonicznych"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NormDatabase db(MeasuringSystem::Star);
        fillVaried(db, 3, c.goodRecords);
        if (c.dropHarmonics)
            db.dropTable(download::TableKind::Harm);
        db.write();
        const CliRun run = runCli(QStringList{"report", "--pom", db.selectionFile()} + c.options);
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.messagePart))) << run.err.toStdString();
    }
}

// The same database with 10 good records fails without --service. With --service the report is
// printed, giving the number of measurements as N=30.
TEST(ReportCliTest, ServiceModeReportsFewerThanAHundredRecords)
{
    NormDatabase db(MeasuringSystem::Star);
    fillVaried(db, 3, 10);
    db.write();
    EXPECT_EQ(runCli({"report", "--pom", db.selectionFile()}).status, 1);
    const CliRun run = runCli({"report", "--pom", db.selectionFile(), "--service"});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("  Pomiarów zebrano:         N=30\n")));
}

TEST(ReportCliTest, WritesThePrintedReportAsPdf)
{
    NormDatabase db(MeasuringSystem::Delta);
    fillVaried(db, 2);
    db.write();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("raport.pdf"));
    const CliRun run = runCli({"report", "--pom", db.selectionFile(), "--pdf", pdf});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Checks only that the file starts with the PDF signature and has some size. Stdout must still
    // start with the Polish title of the text report.
    EXPECT_TRUE(file.read(5) == "%PDF-");
    EXPECT_GT(file.size(), 2000);
    EXPECT_TRUE(run.out.startsWith(QString::fromUtf8("RAPORT ZGODNOŚCI Z NORMĄ: PN-EN 50160\n")));
}

TEST(ReportCliTest, RejectsAMissingSelectionFileAsUsage)
{
    // Missing --pom, --pom without a value, and --port combined with report all give usage status
    // 2.
    EXPECT_EQ(runCli({"report"}).status, 2);
    EXPECT_EQ(runCli({"report", "--pom"}).status, 2);
    EXPECT_EQ(runCli({"--port", "/dev/null", "report", "--pom", "x.pom"}).status, 2);
}
