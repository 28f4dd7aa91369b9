/*
 * Runs kapstat-cli info on a database downloaded by a fixture and checks the printed header, table
 * and norm lines. It also runs it on a file that cannot be opened and checks the exit status and
 * messages.
 */
#include "../browse/downloadeddatabase.h"
#include "cliprocess.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kapstat;

TEST(InfoCommand, PrintsTheHeaderTablesAndNormOfADownloadedDatabase)
{
    QTemporaryDir dir;
    // A delta system with 120 records, which the output must report as "trójkąt" and "rekordów:
    // 120".
    const QString pom =
        fixtures::downloadRichDatabase(dir.path(), device::MeasuringSystem::Delta, 120);
    ASSERT_FALSE(pom.isEmpty());
    // A 400 V delta installation: Un is the line voltage.
    const CliRun run = runCli({"info", "--pom", pom});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(lines.value(0), QStringLiteral("Otwarty plik: ") + pom);
    EXPECT_TRUE(lines.value(1).startsWith(QStringLiteral("Nr seryjny rejestratora: KAP-640")));
    // These lines are looked up anywhere in the output. Only the first two lines are checked by
    // position.
    for (const char* line :
         {"Układ pomiarowy: trójkąt", "Stacja raportu: 1", "Stacja napięcia znamionowego: 1",
          "Pierwszy pomiar: 01-01-20 00:00:00", "Tabela RMS, rekordów: 120",
          "Okres zapisu rekordu [s]: 600", "Harmoniczna 5, granica [% H1]: 6",
          "Stacja 8, Un [V]: 400"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(line))) << line;
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
}

TEST(InfoCommand, AFileThatCannotBeOpenedGivesItsMessageAndNothingElse)
{
    QTemporaryDir dir;
    const CliRun missing = runCli({"info", "--pom", dir.filePath("260101-000000_1_Hala.pom")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.out.isEmpty());
    EXPECT_TRUE(missing.err.contains(QStringLiteral("Nie można odczytać")))
        << missing.err.toStdString();
    // x.pom does not exist, yet the exit is 2 rather than 1, because the port is refused as a
    // usage error.
    EXPECT_EQ(runCli({"--port", "/dev/null", "info", "--pom", "x.pom"}).status, 2)
        << "a database command takes no port";
}
