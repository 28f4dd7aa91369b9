// kapstat-cli export over databases made on disk: the files of every table, their names on
// stdout, and the failures.
#include "cliprocess.h"
#include "databasefixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kapstat;
using download::TableKind;
using fixtures::at;
using fixtures::lineCount;

namespace {

// Three RMS records (War 0, 2, 0), a harmonics row per phase for each, and one event.
void fill(fixtures::DatabaseFixture& db)
{
    db.writeHeader();
    db.createTable(TableKind::Rms, {"Pav", "Umin"});
    // The CSV cases below show what this call yields: records 1 to 3 at 00:00, 00:10 and 00:20,
    // with War 0, 2, 0, Pav 0, 0.5, 1 and an empty Umin.
    db.appendRmsRecords(3, at(2026, 1, 1), 10, {0, 2});
    db.createTable(TableKind::Harm, {"UH5sr", "BUL1"});
    // Harmonics rows are written at minutes 1 to 3, with War 2 only for Nr 2. This is why
    // --conditions-only keeps three of the nine rows (one per phase) and one of the three RMS
    // records.
    for (int nr = 1; nr <= 3; ++nr)
        for (const char* phase : {"L1", "L2", "L3"})
            db.append(TableKind::Harm, {{"Nr", nr},
                                        {"NrSt", 1},
                                        {"DiC", at(2026, 1, 1, 0, nr)},
                                        {"War", nr == 2 ? 2 : 0},
                                        {"Faza", phase},
                                        {"UH5sr", 1.25}});
    db.createTable(TableKind::Events, {"Czas_PL1"});
    db.append(TableKind::Events,
              {{"Nr", 1}, {"NrSt", 1}, {"DiC", at(2026, 1, 1)}, {"Czas_PL1", 5}});
    db.closeTables();
}

} // namespace

TEST(ExportCommand, WritesEveryTableAndPrintsThePaths)
{
    fixtures::DatabaseFixture db;
    fill(db);
    QTemporaryDir out;
    const QString name = out.filePath(QStringLiteral("wynik.prn"));
    const QStringList files{name, out.filePath(QStringLiteral("wynik.HARM.prn")),
                            out.filePath(QStringLiteral("wynik.PRZE.prn"))};
    // Each case gives the expected count of data lines. Every file also has one header line, hence
    // 1 + c.rms and the like.
    const struct
    {
        QStringList options;
        int rms;
        int harmonics;
    } cases[] = {{{}, 3, 9}, {{QStringLiteral("--conditions-only")}, 1, 3}};
    for (const auto& c : cases) {
        // The same --out name serves both cases, so the second run overwrites the three files of
        // the first.
        const CliRun run = runCli(QStringList{QStringLiteral("export"), QStringLiteral("--pom"),
                                              db.selectionFile(), QStringLiteral("--out"), name} +
                                  c.options);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        // stdout lists the written paths one per line in the order RMS, harmonics, events. The
        // extra tables are named by putting HARM or PRZE before the .prn suffix.
        EXPECT_EQ(run.out, files.join(QLatin1Char('\n')) + QLatin1Char('\n'));
        EXPECT_EQ(lineCount(files[0]), 1 + c.rms);
        EXPECT_EQ(lineCount(files[1]), 1 + c.harmonics);
        EXPECT_EQ(lineCount(files[2]), 1 + 1) << "the events are never filtered";
    }
    QFile harmonics(files[1]);
    ASSERT_TRUE(harmonics.open(QIODevice::ReadOnly));
    // The text export quotes its header names and shows DiC under "Czas Pomiaru". It separates
    // fields with ';', writes decimals with a comma (1,25) and ends lines with CRLF.
    EXPECT_EQ(harmonics.readLine(),
              QByteArray("\"Nr\";\"NrSt\";\"Czas Pomiaru\";\"War\";\"Faza\";\"UH5sr\"\r\n"));
    EXPECT_EQ(harmonics.readLine(), QByteArray("2;1;2026-01-01 00:02:00;2;L1;1,25\r\n"))
        << "the last run kept the broken conditions only";
}

TEST(ExportCommand, WritesOneTableAsCsv)
{
    fixtures::DatabaseFixture db;
    fill(db);
    QTemporaryDir out;
    const QString csv = out.filePath(QStringLiteral("wynik.csv"));
    // CSV writes one table, RMS unless --table names another. It separates with ',', uses a dot
    // for decimals, writes dates in ISO form with T and ends lines with LF. An absent value is an
    // empty field.
    const struct
    {
        QStringList options;
        QByteArray content;
    } cases[] = {
        {{},
         "Nr,NrSt,DiC,War,Pav,Umin\n1,1,2026-01-01T00:00:00,0,0,\n"
         "2,1,2026-01-01T00:10:00,2,0.5,\n3,1,2026-01-01T00:20:00,0,1,\n"},
        {{"--table", "rms", "--from", "2026-01-01 00:10:00"},
         "Nr,NrSt,DiC,War,Pav,Umin\n2,1,2026-01-01T00:10:00,2,0.5,\n"
         "3,1,2026-01-01T00:20:00,0,1,\n"},
        {{"--table", "harm", "--conditions-only", "--to", "2026-01-01 00:02:00"},
         "Nr,NrSt,DiC,War,Faza,UH5sr\n2,1,2026-01-01T00:02:00,2,L1,1.25\n"
         "2,1,2026-01-01T00:02:00,2,L2,1.25\n2,1,2026-01-01T00:02:00,2,L3,1.25\n"},
        {{"--table", "events"}, "Nr,NrSt,DiC,Czas_PL1\n1,1,2026-01-01T00:00:00,5\n"},
    };
    // --from 00:10:00 keeps record 2, taken exactly then, and --to 00:02:00 keeps the Nr 2
    // harmonics from exactly 00:02, so both bounds are inclusive.
    for (const auto& c : cases) {
        const CliRun run =
            runCli(QStringList{"export", "--pom", db.selectionFile(), "--csv", csv} + c.options);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, csv + QLatin1Char('\n'));
        // Every case overwrites the same file, so its bytes reflect only the current options.
        EXPECT_EQ(fixtures::fileBytes(csv), c.content) << c.options.join(' ').toStdString();
    }
}

TEST(ExportCommand, FailuresExitWithAMessage)
{
    fixtures::DatabaseFixture db;
    fill(db);
    QTemporaryDir out;
    const QString pom = db.selectionFile();
    // The database files' bytes are kept before the runs. The checks at the end can then show that
    // no case changed them, including the cases that name these very files as the output.
    const QByteArray database = fixtures::fileBytes(pom);
    const QByteArray tables = fixtures::fileBytes(db.base() + ".db");
    const QString missing = out.filePath(QStringLiteral("brak/wynik.prn"));
    // Status 1 marks a file that cannot be read or written, or nothing to export. Status 2 marks a
    // usage error: a missing output, an unknown or misplaced option, a conflicting pair, a bad
    // table name or date.
    const struct
    {
        QStringList arguments;
        int status;
        QString inMessage;
    } cases[] = {
        {{"export", "--pom", out.filePath("nie ma.pom"), "--out", out.filePath("x.prn")},
         1,
         "nie ma.pom"},
        {{"export", "--pom", pom, "--out", missing}, 1, missing},
        {{"export", "--pom", pom}, 2, "export --pom"},
        {{"export", "--pom", pom, "--out", out.filePath("x.prn"), "--all"}, 2, "export --pom"},
        {{"--sim", "export", "--pom", pom, "--out", out.filePath("x.prn")}, 2, "export"},
        {{"export", "--pom", pom, "--csv", out.filePath("x.csv"), "--table", "zle"}, 2, "zle"},
        {{"export", "--pom", pom, "--out", out.filePath("x.prn"), "--table", "rms"}, 2, "--table"},
        {{"export", "--pom", pom, "--out", out.filePath("x.prn"), "--csv", out.filePath("x.csv")},
         2,
         "--csv"},
        {{"export", "--pom", pom, "--csv", out.filePath("x.csv"), "--from", "1 maja"}, 2, "1 maja"},
        {{"export", "--pom", pom, "--csv", out.filePath("brak/x.csv")}, 1, "brak/x.csv"},
        {{"export", "--pom", pom, "--comtrade", out.filePath("c")}, 1, "nie zapisano przebiegów"},
        {{"export", "--pom", pom, "--csv", out.filePath("x.csv"), "--binary"}, 2, "--binary"},
        {{"export", "--pom", pom, "--comtrade", out.filePath("c"), "--table", "rms"}, 2, "--table"},
        {{"export", "--pom", pom, "--csv", db.base() + ".db"}, 1, "otwartego zbioru pomiarów"},
        {{"export", "--pom", pom, "--csv", pom, "--table", "events"},
         1,
         "otwartego zbioru pomiarów"},
    };
    for (const auto& c : cases) {
        const CliRun run = runCli(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.inMessage)) << run.err.toStdString();
        // Paths are printed only on success, so every failure must leave stdout empty.
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
    // No case may leave a file behind in the output folder, not even a partial one.
    EXPECT_TRUE(QDir(out.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(fixtures::fileBytes(pom), database) << "the database stays";
    EXPECT_EQ(fixtures::fileBytes(db.base() + ".db"), tables);
}
