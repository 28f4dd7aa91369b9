// kapstat-cli reaching kapstat-sim through TCP, as a recorder behind a serial device server.
#include "cliprocess.h"
#include "downloadrows.h"
#include "simprocess.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

TEST(TcpRecorder, AnAddressNobodyListensOnIsNamedInTheMessage)
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const QString address = QStringLiteral("tcp://127.0.0.1:%1").arg(probe.serverPort());
    probe.close();
    const CliRun run = runCli({QStringLiteral("--port"), address, QStringLiteral("status")});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.startsWith(
        QStringLiteral("Nie można połączyć się z rejestratorem pod adresem %1 (").arg(address)))
        << run.err.toStdString();
}

TEST(TcpRecorder, AConnectionLostMidwayKeepsWhatArrivedAndTheNextDownloadBringsTheRest)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("baza"));
    const QStringList recording{QStringLiteral("--records"), QStringLiteral("300"),
                                QStringLiteral("--seed"),    QStringLiteral("3"),
                                QStringLiteral("--tcp"),     QStringLiteral("0")};
    SimProcess sim(recording + QStringList{QStringLiteral("--baud"), QStringLiteral("19200")});
    ASSERT_TRUE(sim.portPath().startsWith(QStringLiteral("tcp://127.0.0.1:")));
    QProcess cli;
    cli.start(QStringLiteral(KAPSTAT_CLI_PATH),
              {QStringLiteral("--port"), sim.portPath(), QStringLiteral("download"),
               QStringLiteral("--db"), db});
    ASSERT_TRUE(cli.waitForStarted());
    QThread::msleep(2000);
    sim.stopAndCountCommands(); // the device server goes away
    ASSERT_TRUE(cli.waitForFinished(20000));
    const QString err = QString::fromUtf8(cli.readAllStandardError());
    EXPECT_EQ(cli.exitCode(), 3) << err.toStdString();
    EXPECT_TRUE(err.contains(
        QStringLiteral("Utracono połączenie z rejestratorem: %1: ").arg(sim.portPath().mid(6))))
        << err.toStdString();
    QDirIterator entries(db, {QStringLiteral("*.POM")}, QDir::Files, QDirIterator::Subdirectories);
    ASSERT_TRUE(entries.hasNext()) << "what arrived is kept";
    const qsizetype arrived = readRows(db).size();

    // The device server back (unpaced now): the continued download completes the recording.
    const auto downloadFromNewServer = [&](const QString& folder, const QStringList& options) {
        SimProcess server(recording);
        return runCli(QStringList{QStringLiteral("--port"), server.portPath(),
                                  QStringLiteral("download"), QStringLiteral("--db"), folder} +
                      options);
    };
    const CliRun rest = downloadFromNewServer(db, {QStringLiteral("--continue")});
    ASSERT_EQ(rest.status, 0) << rest.err.toStdString();
    EXPECT_TRUE(rest.out.startsWith(QStringLiteral("Odbiór nowych danych po odbiorze ")))
        << rest.out.toStdString();
    const QString full = dir.filePath(QStringLiteral("pelna"));
    ASSERT_EQ(downloadFromNewServer(full, {}).status, 0);
    const Rows together = readRows(db);
    EXPECT_LT(arrived, together.size());
    EXPECT_TRUE(together == readRows(full)) << "nothing repeated, lost or changed";
}

TEST(TcpRecorder, ARecorderThatNeverAnswersOrServesAnotherRunFailsAndLeavesNoFolder)
{
    QTcpServer silent; // takes the connection (the system does) and never answers
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    const QString silentAddress = QStringLiteral("tcp://127.0.0.1:%1").arg(silent.serverPort());
    SimProcess busy({QStringLiteral("--records"), QStringLiteral("20000"), QStringLiteral("--tcp"),
                     QStringLiteral("0"), QStringLiteral("--baud"), QStringLiteral("19200")});
    ASSERT_TRUE(busy.portPath().startsWith(QStringLiteral("tcp://")));
    QTemporaryDir dir;
    QProcess first; // the run the recorder serves
    first.start(QStringLiteral(KAPSTAT_CLI_PATH),
                {QStringLiteral("--port"), busy.portPath(), QStringLiteral("download"),
                 QStringLiteral("--db"), dir.filePath(QStringLiteral("pierwszy"))});
    ASSERT_TRUE(first.waitForStarted());
    first.setReadChannel(QProcess::StandardError);
    ASSERT_TRUE(first.waitForReadyRead(10000)) << "the first run has begun";

    const struct
    {
        const char* what;
        QString port;
        QStringList command;
    } cases[] = {
        {"download, refused by the run served", busy.portPath(), {QStringLiteral("download")}},
        {"download, silent", silentAddress, {QStringLiteral("download")}},
        {"download --continue, silent",
         silentAddress,
         {QStringLiteral("download"), QStringLiteral("--continue")}},
        {"wiring, silent", silentAddress, {QStringLiteral("wiring")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString db = dir.filePath(QStringLiteral("nowy/baza"));
        QStringList arguments{QStringLiteral("--retry-rounds"), QStringLiteral("0"),
                              QStringLiteral("--port"), c.port};
        arguments << c.command;
        if (c.command.first() == QLatin1String("download"))
            arguments << QStringLiteral("--db") << db;
        const CliRun run = runCli(arguments);
        EXPECT_EQ(run.status, 1) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("nowy"))));
    }
    EXPECT_EQ(first.state(), QProcess::Running) << "the run served went on";
    first.kill();
    first.waitForFinished();
}
