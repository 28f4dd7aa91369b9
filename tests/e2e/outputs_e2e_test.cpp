// What the database commands write: never one of the open database's own files, whatever path
// leads to it, and never a failed file reported as written or left half-written.
#include "../browse/downloadeddatabase.h"
#include "../fullfilesystem.h"
#include "cliprocess.h"
#include "normdownloadsuite.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

using namespace kapstat;

namespace {

// Paths inside the shared downloaded database are derived from its selection file. For a selection
// ".../X.POM", base() drops the last four characters, giving ".../X". stationFolder() gives
// ".../X_SP/", and stationFile(".db") gives ".../X_SP/X.db".
class OutputsTest : public NormDownloadSuite
{
protected:
    static QString base() { return selection.left(selection.size() - 4); }
    static QString stationFolder() { return base() + QStringLiteral("_SP/"); }
    static QString stationFile(const QString& suffix)
    {
        return stationFolder() + QFileInfo(base()).fileName() + suffix;
    }

    // The digests of the files in the selection's folder, taken before and after the commands, so
    // that a change to any of those files fails the test.
    static std::map<QString, QByteArray> digests()
    {
        return fixtures::fileDigests(QFileInfo(selection).absolutePath());
    }

    static QStringList print(const QString& pdf)
    {
        return {"print", "--pom", selection, "--table", "rms", "--columns", "fsr", "--pdf", pdf};
    }
    static QStringList report(const QString& pdf)
    {
        return {"report", "--pom", selection, "--pdf", pdf};
    }
    static QStringList exportTo(const QString& prn)
    {
        return {"export", "--pom", selection, "--out", prn};
    }

    // Holds the symbolic links, outside the database, that point at the database's own files.
    QTemporaryDir work;
};

} // namespace

// Each case aims a command's output at a file of the open database. It does so by the direct path,
// through "X_SP/../X_SP/X.HARM.db", through the selection file itself, or through a symbolic link.
// Each command must exit with 1, name the path as it was given, and claim no file written.
// Afterwards every digest must be unchanged and the database must still open.
TEST_F(OutputsTest, NoCommandWritesOverAFileOfTheDatabaseItOpened)
{
    const auto before = digests();
    ASSERT_EQ(before.size(), 5u) << "RMS, HARM and events tables, settings and selection file";
    const QString linked = work.filePath(QStringLiteral("wydruk.pdf"));
    ASSERT_TRUE(QFile::link(stationFile(QStringLiteral(".db")), linked));
    const QString linkedText = work.filePath(QStringLiteral("eksport.prn"));
    ASSERT_TRUE(QFile::link(stationFile(QStringLiteral(".PRZE.db")), linkedText));
    const QString dotted = stationFolder() + QStringLiteral("../") +
                           QFileInfo(stationFolder()).dir().dirName() + QLatin1Char('/') +
                           QFileInfo(stationFile(QStringLiteral(".HARM.db"))).fileName();
    const struct
    {
        QStringList arguments;
        QString refused;
    } cases[] = {
        {print(stationFile(QStringLiteral(".db"))), stationFile(QStringLiteral(".db"))},
        {print(dotted), dotted},
        {print(selection), selection},
        {print(linked), linked},
        {report(stationFile(QStringLiteral(".CONF.ust"))),
         stationFile(QStringLiteral(".CONF.ust"))},
        {report(stationFile(QStringLiteral(".PRZE.db"))), stationFile(QStringLiteral(".PRZE.db"))},
        {report(linked), linked},
        {exportTo(linkedText), linkedText},
    };
    for (const auto& c : cases) {
        const CliRun run = runCli(c.arguments);
        EXPECT_EQ(run.status, 1) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.err.trimmed(), QStringLiteral("Nie można zapisać pliku „%1”: to jeden z "
                                                    "plików otwartego zbioru pomiarów.")
                                         .arg(c.refused));
        EXPECT_FALSE(run.out.contains(QStringLiteral("Zapisano"))) << run.out.toStdString();
    }
    EXPECT_EQ(digests(), before);
    EXPECT_EQ(runCli({"info", "--pom", selection}).status, 0) << "the database still opens";
}

// On the full file system, an earlier PDF is written first. Each failing command must report the
// lack of space, leave that file's contents as they were, and leave no partial or temporary file
// beside it. Writing to /dev/full is checked in every case, whether or not the file system could
// be mounted.
TEST_F(OutputsTest, AWriteThatFailsIsReportedAndLeavesNoHalfFile)
{
    FullFileSystem full;
    const QString pdf = full.path(QStringLiteral("wydruk.pdf"));
    if (full.mounted()) {
        QFile earlier(pdf);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("%PDF wcześniejszy");
    }
    QList<QStringList> commands{print(pdf), report(pdf)};
    // The export derives its files' names from the one given, so it needs a real folder.
    if (full.mounted())
        commands.append(exportTo(full.path(QStringLiteral("eksport.prn"))));
    for (const QStringList& arguments : commands) {
        const CliRun run = runCli(arguments);
        EXPECT_EQ(run.status, 1) << arguments.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral(": brak miejsca na dysku.")))
            << run.err.toStdString();
        EXPECT_FALSE(run.out.contains(QStringLiteral("Zapisano"))) << run.out.toStdString();
    }
    if (full.mounted()) {
        QFile earlier(pdf);
        ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
        EXPECT_EQ(earlier.readAll(), QByteArray("%PDF wcześniejszy"));
        EXPECT_EQ(full.files().size(), 2) << "the filler and the earlier file, nothing else";
    }
    const CliRun toDevice = runCli(print(QStringLiteral("/dev/full")));
    EXPECT_EQ(toDevice.status, 1);
    EXPECT_EQ(toDevice.err.trimmed(),
              QStringLiteral("Nie można zapisać pliku „/dev/full”: brak miejsca na dysku."));
}
