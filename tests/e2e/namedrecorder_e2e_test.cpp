// Unattended downloads of a named recorder: kapstat-cli --recorder NAME download, as the systemd
// timer runs it, with the recorder's file in a temporary XDG_CONFIG_HOME.
#include "cliprocess.h"
#include "simprocess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets its own temporary XDG_CONFIG_HOME with an empty kapstat/recorders folder, so the
// CLI finds only the recorder files that the test writes. The previous value is restored
// afterwards.
class NamedRecorder : public testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toLocal8Bit());
        QDir().mkpath(m_dir.filePath(QStringLiteral("config/kapstat/recorders")));
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", m_previous); }

    // Writes NAME.conf in the recorders folder. An ASSERT inside a void helper returns only from
    // the helper, so the test goes on without the file.
    void writeRecorder(const QString& name, const QString& text)
    {
        QFile file(m_dir.filePath(QStringLiteral("config/kapstat/recorders/%1.conf").arg(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
    // The database folder name contains a space, so the value given for db = must be read as a
    // whole up to the end of its line.
    QString database() const { return m_dir.filePath(QStringLiteral("baza gpz")); }

    QTemporaryDir m_dir;
    QByteArray m_previous;
};

} // namespace

// The recorder's file starts with a comment line. The first download writes one folder into the
// database. The second finds nothing newer than that download, so the folder count stays at one,
// which shows that continuing is on when the file does not set it.
TEST_F(NamedRecorder, DownloadsIntoItsFolderAndContinuesAfterItsLastDownload)
{
    SimProcess sim({QStringLiteral("--records"), QStringLiteral("30"), QStringLiteral("--tcp"),
                    QStringLiteral("0")});
    ASSERT_FALSE(sim.portPath().isEmpty());
    writeRecorder(QStringLiteral("gpz-polnoc"),
                  QStringLiteral("# GPZ Północ, pole 4\nport = %1\ndb = %2\nretry-rounds = 1\n")
                      .arg(sim.portPath(), database()));
    const QStringList download{QStringLiteral("--recorder"), QStringLiteral("gpz-polnoc"),
                               QStringLiteral("download")};

    const CliRun first = runCli(download);
    ASSERT_EQ(first.status, 0) << first.err.toStdString();
    EXPECT_TRUE(first.err.startsWith(
        QStringLiteral("Rejestrator gpz-polnoc (%1): download\n").arg(sim.portPath())))
        << first.err.toStdString();
    // The heading on stderr names the recorder and its port, while the result of the download goes
    // to stdout.
    EXPECT_TRUE(first.out.contains(QStringLiteral("Dane pomiarowe odebrane i zapisane na dysku")))
        << first.out.toStdString();
    EXPECT_TRUE(first.out.contains(database() + QLatin1Char('/'))) << first.out.toStdString();

    const CliRun second = runCli(download);
    EXPECT_EQ(second.status, 0) << second.err.toStdString();
    EXPECT_TRUE(
        second.out.contains(QStringLiteral("Brak nowych danych w rejestratorze od odbioru")))
        << second.out.toStdString();
    EXPECT_EQ(QDir(database()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
}

// With continue = no, each run downloads the whole recorder again. A new folder appears each time,
// so the folder count equals the run number, and no line is printed about continuing.
TEST_F(NamedRecorder, ItsFileCanTurnContinuingOff)
{
    SimProcess sim({QStringLiteral("--records"), QStringLiteral("30"), QStringLiteral("--tcp"),
                    QStringLiteral("0")});
    ASSERT_FALSE(sim.portPath().isEmpty());
    writeRecorder(
        QStringLiteral("pole-2"),
        QStringLiteral("port = %1\ndb = %2\ncontinue = no\n").arg(sim.portPath(), database()));
    for (int run = 1; run <= 2; ++run) {
        const CliRun download = runCli(
            {QStringLiteral("--recorder"), QStringLiteral("pole-2"), QStringLiteral("download")});
        ASSERT_EQ(download.status, 0) << download.err.toStdString();
        EXPECT_TRUE(
            download.out.contains(QStringLiteral("Dane pomiarowe odebrane i zapisane na dysku")))
            << download.out.toStdString();
        EXPECT_FALSE(download.out.contains(QStringLiteral("Odbiór ")))
            << "no line on continuing or not: " << download.out.toStdString();
        EXPECT_EQ(QDir(database()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), run);
    }
}

// Every case must give usage status 2 with a message that names the problem: a recorder with no
// file, a name that is a path, a file with no port, an unknown key, a value that is not yes or no,
// and lines carrying a password that are mistyped either by key or by a missing '='. None of the
// messages may echo the password.
TEST_F(NamedRecorder, AMissingOrWrongFileIsAUsageErrorNamingIt)
{
    writeRecorder(QStringLiteral("bez-portu"), QStringLiteral("db = /tmp/x\n"));
    writeRecorder(QStringLiteral("literowka"), QStringLiteral("port = /dev/ttyS0\nbaza = /tmp\n"));
    writeRecorder(QStringLiteral("moze"), QStringLiteral("port = /dev/ttyS0\ncontinue = tak\n"));
    // Mistyped lines that hold a password: the message names the line, never its value.
    writeRecorder(QStringLiteral("archiwum"),
                  QStringLiteral("port = /dev/ttyS0\narchiwum = postgresql://o:tajne@db/k\n"));
    writeRecorder(QStringLiteral("bez-rownasie"),
                  QStringLiteral("port = /dev/ttyS0\narchive postgresql://o:tajne@db/k?ssl=1\n"));
    const struct
    {
        const char* name;
        const char* message;
    } cases[] = {
        {"nieznany", "Nie ma rejestratora o nazwie nieznany: nie można odczytać pliku "},
        {"../etc/passwd", "Niepoprawna nazwa rejestratora: ../etc/passwd"},
        {"bez-portu", "nie podaje portu rejestratora (port = …)."},
        {"literowka", ", wiersz 2: oczekiwano"},
        {"moze", ", wiersz 2: oczekiwano"},
        {"archiwum", ", wiersz 2: oczekiwano"},
        {"bez-rownasie", ", wiersz 2: oczekiwano"},
    };
    for (const auto& c : cases) {
        const CliRun run = runCli(
            {QStringLiteral("--recorder"), QString::fromUtf8(c.name), QStringLiteral("download")});
        EXPECT_EQ(run.status, 2) << c.name;
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
        EXPECT_FALSE(run.err.contains(QStringLiteral("tajne"))) << run.err.toStdString();
    }
    // --recorder and --sim together are also a usage error, whatever the command.
    const CliRun both = runCli({QStringLiteral("--recorder"), QStringLiteral("x"),
                                QStringLiteral("--sim"), QStringLiteral("status")});
    EXPECT_EQ(both.status, 2);
}
