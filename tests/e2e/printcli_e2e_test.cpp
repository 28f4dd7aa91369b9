/*
 * Runs kapstat-cli print as a child process over a printout database fixture and checks the PDF it
 * writes by the text of its pages. Each test builds a fresh fixture, and the output path lies
 * inside that fixture's folder, so tests do not see each other's files. Argument errors must exit
 * with 2 and create no PDF. An output folder that does not exist, or a missing selection file,
 * must exit with 1.
 */
#include "cliprocess.h"
#include "pdftext.h"
#include "printoutdatabase.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace kapstat;

namespace {

// kapstat-cli print over the printout database, as a separate process without a display.
class PrintCliTest : public ::testing::Test
{
protected:
    // Prepends the command and the fixture's selection file, so each test passes only the options
    // it is checking.
    CliRun print(const QStringList& extra)
    {
        return runCli(QStringList{"print", "--pom", data.db.selectionFile()} + extra);
    }

    fixtures::PrintoutDatabase data;
    // Declared after `data` and initialised from it, so it must stay below `data`, because members
    // are initialised in declaration order.
    QString pdf = QDir(data.db.folder()).filePath(QStringLiteral("wydruk.pdf"));
};

} // namespace

TEST_F(PrintCliTest, WritesTheRangeOfRecordsWithTitleAuthorAndShading)
{
    // The time range crosses midnight, from 23:30 to 00:40. The page must show the title, the
    // author line and the warning that the records are limited to a range.
    const CliRun run = print({"--table", "rms", "--columns", "Sav,Pav", "--pdf", pdf, "--from",
                              "2026-03-01 23:30:00", "--to", "2026-03-02 00:40:00", "--title",
                              "Hala 2 w marcu", "--author", "Jan Nowak", "--shading"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("Zapisano wydruk w pliku %1, stron: 1.\n").arg(pdf));
    const QStringList pages = pdfPages(pdf);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Hala 2 w marcu")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Pomiary wykonał: Jan Nowak")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("UWAGA! Raport zawiera jedynie rekordy z "
                                                 "przedziału czasu zdefiniowanego")));
    EXPECT_EQ(linesWith(pages[0], QStringLiteral(" 26-03-")).size(), 8) << "Nr 3 to 10";
    // The header holds the record number, the time and War., followed by the chosen columns in the
    // order they were given.
    EXPECT_EQ(linesWith(pages[0], QStringLiteral("Data i czas")).first().simplified(),
              QStringLiteral("Nr Data i czas War. Sav Pav"));
}

TEST_F(PrintCliTest, WithoutARangePrintsEveryRecord)
{
    // With no --from or --to, both event records are printed. The range warning is absent, and the
    // end-of-report line is present.
    const CliRun run = print({"--table", "events", "--columns", "Czas_PL1", "--pdf", pdf});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QString page = pdfPages(pdf).value(0);
    EXPECT_EQ(linesWith(page, QStringLiteral(" 26-03-0")).size(), 2);
    EXPECT_FALSE(page.contains(QStringLiteral("UWAGA!")));
    EXPECT_TRUE(page.contains(QStringLiteral("KONIEC RAPORTU")));
}

TEST_F(PrintCliTest, RefusesWrongArgumentsWithUsageStatus)
{
    struct Case
    {
        QStringList arguments;
        const char* message;
    };
    // In order: --pdf is missing; seven columns go over the limit of six; the table is unknown;
    // the date is in the wrong format; Nr is not a printable column; and Pav is not a column of
    // the harmonics table.
    const QList<Case> cases{
        {{"--table", "rms", "--columns", "Pav"}, "Podaj --pom, --table, --columns i --pdf."},
        {{"--table", "rms", "--columns", "Pav,Qav,Sav,Umin,Pav2,Pav3,Pav4", "--pdf", pdf},
         "Można wybrać maksymalnie 6 wielkosci!"},
        {{"--table", "zaniki", "--columns", "Pav", "--pdf", pdf}, "Nieznana tabela: zaniki"},
        {{"--table", "rms", "--columns", "Pav", "--pdf", pdf, "--from", "01-03-2026"},
         "Nieprawidłowa data i czas: 01-03-2026"},
        {{"--table", "rms", "--columns", "Pav,Nr", "--pdf", pdf},
         "Kolumny Nr nie można wydrukować z tej tabeli."},
        {{"--table", "harm", "--columns", "Pav", "--pdf", pdf},
         "Kolumny Pav nie można wydrukować z tej tabeli."},
    };
    for (const Case& c : cases) {
        const CliRun run = print(c.arguments);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(pdf));
    }
    // --sim together with print is a usage error too.
    EXPECT_EQ(runCli({"--sim", "print", "--pom", data.db.selectionFile()}).status, 2);
}

TEST_F(PrintCliTest, AFolderThatCannotBeWrittenOrAMissingDatabaseFails)
{
    // The folder "brak" does not exist, so the PDF cannot be created. The message must name the
    // path and its folder, and stdout must stay empty.
    const QString unwritable = QDir(data.db.folder()).filePath(QStringLiteral("brak/wydruk.pdf"));
    CliRun run = print({"--table", "rms", "--columns", "Pav", "--pdf", unwritable});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.startsWith(
        QStringLiteral("Nie można utworzyć pliku „%1”: folder nie istnieje.").arg(unwritable)))
        << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());

    run = runCli({"print", "--pom", data.db.folder() + QStringLiteral("/brak.POM"), "--table",
                  "rms", "--columns", "Pav", "--pdf", pdf});
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(run.err.isEmpty());
}
