// Downloads through kapstat-cli from kapstat-sim that end early, come in the same second or run
// side by side: no download is lost to another, and nothing of an unfinished one stays.
#include "simprocess.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// kapstat-cli downloading in the background.
class Download
{
public:
    Download(const QString& port, const QString& database)
    {
        m_cli.start(QStringLiteral(KAPSTAT_CLI_PATH),
                    {"--port", port, "download", "--db", database});
        m_cli.waitForStarted(5000);
    }

    // Waits until the records are coming in.
    bool waitForRecords()
    {
        QDeadlineTimer deadline(10000);
        while (!m_err.contains(QStringLiteral(": rekord ")) && !deadline.hasExpired()) {
            m_cli.waitForReadyRead(50);
            m_err += QString::fromUtf8(m_cli.readAllStandardError());
        }
        return m_err.contains(QStringLiteral(": rekord "));
    }
    void signal(int number) { ::kill(static_cast<pid_t>(m_cli.processId()), number); }
    int wait()
    {
        m_cli.waitForFinished(120000);
        m_err += QString::fromUtf8(m_cli.readAllStandardError());
        return m_cli.exitStatus() == QProcess::NormalExit ? m_cli.exitCode() : -1;
    }
    QString err() const { return m_err; }

private:
    QProcess m_cli;
    QString m_err;
};

QStringList entries(const QString& folder)
{
    QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

// The download folders under the database folder, each with its complete files: the entry and
// the station folder holding the tables and settings.
QStringList completeDownloads(const QString& database)
{
    QStringList complete;
    for (const QString& name : entries(database)) {
        const QDir folder(QDir(database).filePath(name));
        const QStringList entries = folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        const QStringList poms = folder.entryList({QStringLiteral("*.POM")});
        if (entries.size() == 2 && poms.size() == 1 &&
            QFileInfo::exists(folder.filePath(poms[0].chopped(4) + QStringLiteral("_SP/") +
                                              poms[0].chopped(4) + QStringLiteral(".db"))))
            complete << name;
    }
    return complete;
}

const QStringList Paced{QStringLiteral("--records"),   QStringLiteral("300"),
                        QStringLiteral("--events"),    QStringLiteral("5"),
                        QStringLiteral("--pace-baud"), QStringLiteral("19200")};

} // namespace

TEST(DownloadFolders, AStoppedOrKilledDownloadLeavesNothingAndTheNextOneCompletes)
{
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("baza"));
    SimProcess sim(Paced);
    ASSERT_FALSE(sim.portPath().isEmpty());
    for (const int signal : {SIGINT, SIGTERM}) {
        Download download(sim.portPath(), database);
        ASSERT_TRUE(download.waitForRecords()) << download.err().toStdString();
        download.signal(signal);
        EXPECT_EQ(download.wait(), 3) << signal;
        EXPECT_TRUE(download.err().contains(QStringLiteral("Odbiór danych przerwany!")))
            << download.err().toStdString();
        EXPECT_EQ(entries(database), QStringList()) << "nothing is left after signal " << signal;
    }
    // A download killed outright leaves its temporary folder; the next one clears it away.
    Download killed(sim.portPath(), database);
    ASSERT_TRUE(killed.waitForRecords());
    killed.signal(SIGKILL);
    killed.wait();
    ASSERT_EQ(entries(database).size(), 1);
    const QString left = entries(database)[0];
    EXPECT_EQ(entries(database + QLatin1Char('/') + left), QStringList{"_tymczasowy_SP"});

    Download next(sim.portPath(), database);
    EXPECT_EQ(next.wait(), 0) << next.err().toStdString();
    EXPECT_EQ(completeDownloads(database), entries(database));
    EXPECT_EQ(entries(database).size(), 1) << "the killed download's folder is gone";
}

TEST(DownloadFolders, DownloadsOfOneSecondOrOfOneSerialAreAllKept)
{
    QTemporaryDir dir;
    // One after the other from one recorder: until two of them fall in the same second.
    const QString sequential = dir.filePath(QStringLiteral("kolejne"));
    SimProcess sim({QStringLiteral("--records"), QStringLiteral("20")});
    ASSERT_FALSE(sim.portPath().isEmpty());
    int downloads = 0;
    while (downloads < 8 && !entries(sequential).join(' ').contains(QStringLiteral("_2"))) {
        EXPECT_EQ(Download(sim.portPath(), sequential).wait(), 0);
        ++downloads;
    }
    EXPECT_TRUE(entries(sequential).join(' ').contains(QStringLiteral("_2")));
    EXPECT_EQ(completeDownloads(sequential).size(), downloads);

    // Side by side from two recorders whose serial numbers give the folder the same digits.
    const QString concurrent = dir.filePath(QStringLiteral("rownolegle"));
    SimProcess first(Paced + QStringList{"--serial", "KAP-640 nr 00001"});
    SimProcess second(Paced + QStringList{"--serial", "KAP-640 nr 00011"});
    ASSERT_FALSE(first.portPath().isEmpty() || second.portPath().isEmpty());
    Download a(first.portPath(), concurrent);
    Download b(second.portPath(), concurrent);
    EXPECT_EQ(a.wait(), 0) << a.err().toStdString();
    EXPECT_EQ(b.wait(), 0) << b.err().toStdString();
    EXPECT_EQ(completeDownloads(concurrent).size(), 2)
        << entries(concurrent).join(' ').toStdString();
}
