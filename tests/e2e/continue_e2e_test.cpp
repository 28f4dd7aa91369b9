// Continued and resumed downloads through kapstat-cli from kapstat-sim: what a continued download
// adds to the earlier one is, record by record and value by value, what one full download of the
// same memory holds.
#include "cliprocess.h"
#include "config/configurationmodel.h"
#include "config/selectionentries.h"
#include "config/settingsfile.h"
#include "downloadrows.h"
#include "norm/campaign.h"
#include "simprocess.h"

#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace kapstat;

namespace {

// Samples, harmonics, phasors and events; an interruption on L1 from event 6 to event 11 runs
// across the end of the first download (8 events), one on L2 lies within the second part.
QStringList scenario(const QTemporaryDir& dir, int records, int events)
{
    const QString settings = dir.filePath(QStringLiteral("bogata.ust"));
    if (!QFileInfo::exists(settings)) {
        config::ConfigurationModel model;
        for (const int entry : {1, 2, 46, 53, 137, 218, config::entries::VoltageWaveforms,
                                config::entries::Phasors, config::entries::FirstEventRecording})
            model.setSelected(entry, true);
        EXPECT_FALSE(config::SettingsFile::save(model.configuration(), settings));
    }
    return {QStringLiteral("--settings"),     settings,
            QStringLiteral("--seed"),         QStringLiteral("5"),
            QStringLiteral("--records"),      QString::number(records),
            QStringLiteral("--events"),       QString::number(events),
            QStringLiteral("--interruption"), QStringLiteral("6 11 L1"),
            QStringLiteral("--interruption"), QStringLiteral("12 13 L2")};
}

struct Download
{
    CliRun run;
    QMap<int, int> commands; // the emulator's count of each command code
};

Download downloadFrom(const QStringList& simOptions, const QString& databaseFolder,
                      const QStringList& options = {QStringLiteral("--continue")})
{
    SimProcess sim(simOptions);
    if (sim.portPath().isEmpty())
        return {};
    const CliRun run =
        runCli(QStringList{QStringLiteral("--port"), sim.portPath(),
                           QStringLiteral("--retry-rounds"), QStringLiteral("0"),
                           QStringLiteral("download"), QStringLiteral("--db"), databaseFolder} +
               options);
    return {run, sim.stopAndCountCommands()};
}

QString downloadFolderNamed(const QString& finalLine)
{
    return QDir(finalLine.section(QStringLiteral("w pliku:  "), 1)).dirName();
}

} // namespace

TEST(ContinuedDownload, TheEarlierAndTheContinuedDownloadTogetherAreTheFullDownload)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("baza"));
    const Download earlier = downloadFrom(scenario(dir, 40, 8), db);
    ASSERT_EQ(earlier.run.status, 0) << earlier.run.err.toStdString();
    EXPECT_TRUE(earlier.run.out.startsWith(
        QStringLiteral("Odbiór wszystkich danych: w tym folderze nie ma wcześniejszego odbioru z "
                       "tego rejestratora.\nDane pomiarowe odebrane")))
        << earlier.run.out.toStdString();

    // The recorder kept recording: the same seed with more records and events.
    const Download continued = downloadFrom(scenario(dir, 70, 14), db);
    ASSERT_EQ(continued.run.status, 0) << continued.run.err.toStdString();
    const QStringList lines = continued.run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("Odbiór nowych danych po odbiorze %1: od rekordu 41 i "
                                       "zdarzenia 9.")
                            .arg(downloadFolderNamed(earlier.run.out.trimmed())));
    EXPECT_EQ(continued.commands.value(0x10), 30 + 1) << "the new records and the one check";
    EXPECT_EQ(continued.commands.value(0x0C), 6 + 1);

    const QString full = dir.filePath(QStringLiteral("pelna"));
    const Download whole = downloadFrom(scenario(dir, 70, 14), full, {});
    ASSERT_EQ(whole.run.status, 0) << whole.run.err.toStdString();

    Rows expected = readRows(full);
    Rows together = readRows(db);
    EXPECT_EQ(together.size(), expected.size()) << "nothing repeated, nothing missing";
    // The one thing the earlier download knew differently: at its end the interruption on L1
    // was still open, which it marks with a duration of 0 on its newest row.
    const QString lastEarlierEvent = QStringLiteral("PRZE|1|2020-01-01 00:01:10");
    ASSERT_TRUE(together.contains(lastEarlierEvent));
    EXPECT_TRUE(together[lastEarlierEvent].contains(QStringLiteral("Czas_PL1=0|")));
    together[lastEarlierEvent].replace(QStringLiteral("Czas_PL1=0|"),
                                       QStringLiteral("Czas_PL1=NULL|"));
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_TRUE(together.value(it.key()) == it.value()) << it.key().toStdString();
    // The interruption's end (event 11, 50 s after its start) carries its whole duration.
    EXPECT_TRUE(together.value(QStringLiteral("PRZE|1|2020-01-01 00:01:40"))
                    .contains(QStringLiteral("|Czas_PL1=51|")));
}

TEST(ContinuedDownload, ALinkCutShortKeepsWhatArrivedAndTheRestFollows)
{
    const struct
    {
        const char* name;
        QStringList silence;
        const char* note;
        const char* continuation;
    } cases[] = {
        {"during the records",
         {QStringLiteral("--silent-after-record"), QStringLiteral("25")},
         "odebrano 25 z 40 rekordów pomiarowych i 0 z 8 rekordów przerw i przepięć",
         "od rekordu 26 i zdarzenia 1."},
        {"during the events",
         {QStringLiteral("--silent-after-event"), QStringLiteral("3")},
         "odebrano 40 z 40 rekordów pomiarowych i 3 z 8 rekordów przerw i przepięć",
         "od rekordu 41 i zdarzenia 4."},
    };
    QTemporaryDir dir;
    const QString full = dir.filePath(QStringLiteral("pelna"));
    ASSERT_EQ(downloadFrom(scenario(dir, 40, 8), full, {}).run.status, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString db = dir.filePath(QString::fromLatin1(c.name));
        const Download cut = downloadFrom(scenario(dir, 40, 8) + c.silence, db);
        EXPECT_EQ(cut.run.status, 3) << cut.run.err.toStdString();
        EXPECT_TRUE(cut.run.err.contains(QStringLiteral("zapisane na dysku jako niekompletne")))
            << cut.run.err.toStdString();
        QDirIterator entries(db, {QStringLiteral("*.POM")}, QDir::Files,
                             QDirIterator::Subdirectories);
        ASSERT_TRUE(entries.hasNext());
        const CliRun info =
            runCli({QStringLiteral("info"), QStringLiteral("--pom"), entries.next()});
        EXPECT_TRUE(info.out.contains(QStringLiteral("Stan odbioru: Odbiór niekompletny "
                                                     "(połączenie z rejestratorem przerwane): ") +
                                      QString::fromUtf8(c.note)))
            << info.out.toStdString();

        const Download rest = downloadFrom(scenario(dir, 40, 8), db);
        ASSERT_EQ(rest.run.status, 0) << rest.run.err.toStdString();
        EXPECT_TRUE(rest.run.out.section(QLatin1Char('\n'), 0, 0)
                        .endsWith(QString::fromUtf8(c.continuation)))
            << rest.run.out.toStdString();
        EXPECT_TRUE(readRows(db) == readRows(full)) << "nothing repeated, lost or changed";
    }
}

TEST(ContinuedDownload, AnIncompleteDownloadAndItsContinuationAreOneCampaign)
{
    QTemporaryDir dir;
    const QStringList normRecording{QStringLiteral("--preset"),  QStringLiteral("norma"),
                                    QStringLiteral("--records"), QStringLiteral("300"),
                                    QStringLiteral("--events"),  QStringLiteral("6")};
    const Download cut = downloadFrom(
        normRecording + QStringList{QStringLiteral("--silent-after-record"), QStringLiteral("180")},
        dir.path());
    ASSERT_EQ(cut.run.status, 3) << cut.run.err.toStdString();
    const Download rest = downloadFrom(normRecording, dir.path());
    ASSERT_EQ(rest.run.status, 0) << rest.run.err.toStdString();

    QStringList selectionFiles;
    QDirIterator files(dir.path(), {QStringLiteral("*.POM")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext())
        selectionFiles << files.next();
    selectionFiles.sort(); // by download folder: the incomplete one first
    ASSERT_EQ(selectionFiles.size(), 2);
    QString error;
    const auto campaign = norm::Campaign::open(selectionFiles, {}, &error);
    ASSERT_TRUE(campaign) << error.toStdString();
    ASSERT_EQ(campaign->downloads().size(), 2u);
    const norm::CampaignDownload& incomplete = campaign->downloads()[0];
    const norm::CampaignDownload& continuation = campaign->downloads()[1];
    EXPECT_EQ(incomplete.records, 180);
    EXPECT_EQ(continuation.records, 120);
    EXPECT_EQ(incomplete.events + continuation.events, 6);
    EXPECT_EQ(incomplete.duplicates + continuation.duplicates, 0);
    EXPECT_TRUE(campaign->gaps().isEmpty());
    EXPECT_LT(incomplete.last, continuation.first);

    // The incomplete download reports and exports like any other.
    const QString prn = dir.filePath(QStringLiteral("niekompletny.prn"));
    for (const QStringList& command :
         {QStringList{QStringLiteral("report"), QStringLiteral("--pom"), selectionFiles[0]},
          QStringList{QStringLiteral("export"), QStringLiteral("--pom"), selectionFiles[0],
                      QStringLiteral("--out"), prn}}) {
        const CliRun run = runCli(command);
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_FALSE(run.out.isEmpty()) << command.first().toStdString();
    }
}

// The campaign's JSON but for its list of downloads.
QString campaignWithoutDownloads(const QStringList& selectionFiles)
{
    QStringList arguments{QStringLiteral("campaign"), QStringLiteral("--json")};
    for (const QString& file : selectionFiles)
        arguments << QStringLiteral("--pom") << file;
    const CliRun run = runCli(arguments);
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    QJsonObject campaign = QJsonDocument::fromJson(run.out.toUtf8()).object();
    campaign.remove(QStringLiteral("downloads"));
    return QString::fromUtf8(QJsonDocument(campaign).toJson());
}

QStringList selectionFilesIn(const QString& folder)
{
    QStringList files;
    QDirIterator found(folder, {QStringLiteral("*.POM")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (found.hasNext())
        files << found.next();
    files.sort(); // by download folder: the earlier one first
    return files;
}

TEST(ContinuedDownload, ADownloadAndItsContinuationAreTheCampaignOfOneFullDownload)
{
    // An interruption on L3 from event 2 to event 5.
    const auto recording = [](int events) {
        return QStringList{QStringLiteral("--preset"),       QStringLiteral("norma"),
                           QStringLiteral("--records"),      QStringLiteral("300"),
                           QStringLiteral("--events"),       QString::number(events),
                           QStringLiteral("--interruption"), QStringLiteral("2 5 L3")};
    };
    QTemporaryDir dir;
    const QString full = dir.filePath(QStringLiteral("pelny"));
    ASSERT_EQ(downloadFrom(recording(8), full, {}).run.status, 0);
    const QString whole = campaignWithoutDownloads(selectionFilesIn(full));
    ASSERT_TRUE(whole.contains(QStringLiteral("\"shortInterruptions\""))) << whole.toStdString();

    const struct
    {
        const char* what;
        QStringList first;
        int firstStatus;
    } cases[] = {
        {"the link failed in the records",
         recording(8) + QStringList{QStringLiteral("--silent-after-record"), QStringLiteral("180")},
         3},
        {"the link failed in the interruption's events: the rest holds only events",
         recording(8) + QStringList{QStringLiteral("--silent-after-event"), QStringLiteral("3")},
         3},
        {"the first download ended inside the interruption", recording(3), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString db = dir.filePath(QString::fromUtf8(c.what));
        ASSERT_EQ(downloadFrom(c.first, db).run.status, c.firstStatus);
        const Download rest = downloadFrom(recording(8), db);
        ASSERT_EQ(rest.run.status, 0) << rest.run.err.toStdString();
        const QStringList parts = selectionFilesIn(db);
        ASSERT_EQ(parts.size(), 2);
        EXPECT_EQ(campaignWithoutDownloads(parts), whole);
    }
}

TEST(ContinuedDownload, APortThatDisappearsKeepsWhatArrived)
{
    QTemporaryDir dir;
    SimProcess sim({QStringLiteral("--records"), QStringLiteral("300"), QStringLiteral("--baud"),
                    QStringLiteral("19200")});
    ASSERT_FALSE(sim.portPath().isEmpty());
    QProcess cli;
    cli.start(QStringLiteral(KAPSTAT_CLI_PATH),
              {QStringLiteral("--port"), sim.portPath(), QStringLiteral("download"),
               QStringLiteral("--db"), dir.path()});
    ASSERT_TRUE(cli.waitForStarted());
    QThread::msleep(2000);
    sim.stopAndCountCommands(); // the recorder's end of the line goes away
    ASSERT_TRUE(cli.waitForFinished(20000));
    EXPECT_EQ(cli.exitCode(), 3) << cli.readAllStandardError().toStdString();
    QDirIterator entries(dir.path(), {QStringLiteral("*.POM")}, QDir::Files,
                         QDirIterator::Subdirectories);
    ASSERT_TRUE(entries.hasNext()) << "what arrived is kept";
}
