// kapstat-cli reaching kapstat-sim through TCP, as a recorder behind a serial device server.
#include "cliprocess.h"
#include "simprocess.h"

#include <QDirIterator>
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

TEST(TcpRecorder, AConnectionLostMidwayKeepsWhatArrived)
{
    QTemporaryDir dir;
    SimProcess sim({QStringLiteral("--records"), QStringLiteral("300"), QStringLiteral("--baud"),
                    QStringLiteral("19200"), QStringLiteral("--tcp"), QStringLiteral("0")});
    ASSERT_TRUE(sim.portPath().startsWith(QStringLiteral("tcp://127.0.0.1:")));
    QProcess cli;
    cli.start(QStringLiteral(KAPSTAT_CLI_PATH),
              {QStringLiteral("--port"), sim.portPath(), QStringLiteral("download"),
               QStringLiteral("--db"), dir.path()});
    ASSERT_TRUE(cli.waitForStarted());
    QThread::msleep(2000);
    sim.stopAndCountCommands(); // the device server goes away
    ASSERT_TRUE(cli.waitForFinished(20000));
    const QString err = QString::fromUtf8(cli.readAllStandardError());
    EXPECT_EQ(cli.exitCode(), 3) << err.toStdString();
    EXPECT_TRUE(err.contains(
        QStringLiteral("Utracono połączenie z rejestratorem: %1: ").arg(sim.portPath().mid(6))))
        << err.toStdString();
    QDirIterator entries(dir.path(), {QStringLiteral("*.POM")}, QDir::Files,
                         QDirIterator::Subdirectories);
    ASSERT_TRUE(entries.hasNext()) << "what arrived is kept";
}
