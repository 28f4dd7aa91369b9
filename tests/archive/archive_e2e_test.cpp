// The archive end to end: downloads made by kapstat-cli from the emulator, pushed to and pulled
// from a real PostgreSQL server (the archive_server fixture) through kapstat-cli archive.
#include "archive/archivebacklog.h"
#include "archive/archiveschema.h"
#include "archive/pgconnection.h"
#include "archiveserver.h"
#include "browse/selectionfile.h"
#include "cliprocess.h"
#include "download/downloadlayout.h"
#include "download/measurementtables.h"
#include "download/sqlitedatabase.h"
#include "simprocess.h"
#include "stallingproxy.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <iostream>

namespace {

// One station recording in norm mode (harmonics too), with events; the same seed with more
// records is the same recording, longer.
QStringList recording(int records)
{
    return {QStringLiteral("--preset"),   QStringLiteral("norma"),    QStringLiteral("--records"),
            QString::number(records),     QStringLiteral("--events"), QStringLiteral("6"),
            QStringLiteral("--stations"), QStringLiteral("1"),        QStringLiteral("--seed"),
            QStringLiteral("7")};
}

// The recording with that many events, its interruptions given so that its first events stay
// the same however many follow: the same recording, its events longer too.
QStringList recording(int records, int events)
{
    return {QStringLiteral("--preset"),       QStringLiteral("norma"),
            QStringLiteral("--records"),      QString::number(records),
            QStringLiteral("--events"),       QString::number(events),
            QStringLiteral("--seed"),         QStringLiteral("7"),
            QStringLiteral("--interruption"), QStringLiteral("2,4,L1"),
            QStringLiteral("--interruption"), QStringLiteral("-,1,L2"),
            QStringLiteral("--interruption"), QStringLiteral("12,-,L3")};
}

// The .POM of a download of the emulator's recording into a folder of its own.
QString downloadOf(const QTemporaryDir& dir, const QStringList& recorder, const QString& name)
{
    const QString folder = dir.filePath(name);
    const CliRun run =
        runCli(QStringList{QStringLiteral("--sim")} + recorder +
               QStringList{QStringLiteral("download"), QStringLiteral("--db"), folder});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    QDirIterator poms(folder, {QStringLiteral("*.POM")}, QDir::Files, QDirIterator::Subdirectories);
    return poms.hasNext() ? poms.next() : QString();
}

// The .POM of a download of that many records, by the recorder with that serial number (the
// emulator's own by default).
QString download(const QTemporaryDir& dir, int records, const QString& name,
                 const QString& serial = {})
{
    const QStringList recorder =
        serial.isEmpty() ? QStringList() : QStringList{QStringLiteral("--serial"), serial};
    return downloadOf(dir, recording(records) + recorder, name);
}

CliRun archive(const QStringList& arguments)
{
    return runCli(QStringList{QStringLiteral("archive")} + arguments);
}

CliRun push(const ArchiveDatabase& db, const QString& pom)
{
    return archive(
        {QStringLiteral("push"), QStringLiteral("--db"), db.url(), QStringLiteral("--pom"), pom});
}

// A table of a database as CSV text, by the program's own export.
QByteArray csvOf(const QTemporaryDir& dir, const QString& pom, const QString& table)
{
    const QString file = dir.filePath(QStringLiteral("tabela.csv"));
    const CliRun run = runCli({QStringLiteral("export"), QStringLiteral("--pom"), pom,
                               QStringLiteral("--csv"), file, QStringLiteral("--table"), table});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    QFile csv(file);
    csv.open(QIODevice::ReadOnly);
    return csv.readAll();
}

class Archive : public testing::Test
{
protected:
    Archive() : db(QString::fromUtf8(testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
    }
    void SetUp() override
    {
        const CliRun init = archive({QStringLiteral("init"), QStringLiteral("--db"), db.url()});
        ASSERT_EQ(init.status, 0) << init.err.toStdString();
    }

    QString onlyPlace() const
    {
        return db.query(QStringLiteral("SELECT name FROM kapstat.places")).value(0);
    }
    // The archive's one place pulled into a folder; the .POM written.
    QString pullOnlyPlace()
    {
        const CliRun pull = archive(
            {QStringLiteral("pull"), QStringLiteral("--db"), db.url(), QStringLiteral("--place"),
             onlyPlace(), QStringLiteral("--out"), dir.filePath(QStringLiteral("z archiwum"))});
        EXPECT_EQ(pull.status, 0) << pull.err.toStdString();
        return pull.out.section(QStringLiteral("w pliku:  "), 1).trimmed();
    }
    void expectTablesEqual(const QString& pulled, const QString& pom)
    {
        for (const QString& table :
             {QStringLiteral("rms"), QStringLiteral("harm"), QStringLiteral("events")})
            EXPECT_EQ(csvOf(dir, pulled, table), csvOf(dir, pom, table)) << table.toStdString();
    }
    // Tables, columns and indexes of each table file, as SQLite describes them.
    static QStringList schemasOf(const QString& pom)
    {
        QString error;
        const auto selection = kapstat::browse::SelectionFile::read(pom, &error);
        EXPECT_TRUE(selection) << error.toStdString();
        QStringList schemas;
        for (const auto kind :
             {kapstat::download::TableKind::Rms, kapstat::download::TableKind::Harm,
              kapstat::download::TableKind::Events}) {
            kapstat::download::SqliteDatabase file;
            EXPECT_TRUE(file.open(selection->databaseBase() +
                                      kapstat::download::DownloadLayout::tableSuffix(kind),
                                  kapstat::download::SqliteDatabase::Mode::ReadOnly));
            const auto rows = file.prepare(
                QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY name"));
            while (rows && rows->step())
                schemas << QStringLiteral("%1 %2: %3")
                               .arg(rows->column(0).toString(), rows->column(1).toString(),
                                    rows->column(2).toString());
        }
        return schemas;
    }

    // The archive as the versions of its schema before the record key had it: records keyed by
    // place, station and time, without their recorder, downloads that do not name their events,
    // nor the overview's indexes.
    void revertRecordKey()
    {
        db.query(QStringLiteral("DROP INDEX kapstat.downloads_place_newest, kapstat.weeks_start"));
        db.query(QStringLiteral("ALTER TABLE kapstat.downloads DROP COLUMN event_times"));
        for (const auto& [table, key] : {std::pair{"rms", "nrst, dic"},
                                         {"harm", "nrst, dic, faza"},
                                         {"events", "nrst, dic"}}) {
            db.query(QStringLiteral("ALTER TABLE kapstat.%1 DROP COLUMN recorder_id")
                         .arg(QLatin1String(table)));
            db.query(QStringLiteral("ALTER TABLE kapstat.%1 ADD PRIMARY KEY (place_id, %2)")
                         .arg(QLatin1String(table), QLatin1String(key)));
        }
        db.query(QStringLiteral("DELETE FROM kapstat.migrations WHERE version >= 4"));
    }

    ArchiveDatabase db;
    QTemporaryDir dir;
};

} // namespace

TEST_F(Archive, InitIsIdempotentAndRecordsItsMigrations)
{
    const CliRun again = archive({QStringLiteral("init"), QStringLiteral("--db"), db.url()});
    EXPECT_EQ(again.status, 0) << again.err.toStdString();
    const int latest = kapstat::archive::ArchiveSchema::latestVersion();
    EXPECT_TRUE(again.out.contains(QStringLiteral("schemat aktualny (wersja %1)").arg(latest)))
        << again.out.toStdString();
    QStringList versions;
    for (int version = 1; version <= latest; ++version)
        versions << QString::number(version);
    EXPECT_EQ(db.query(QStringLiteral("SELECT version FROM kapstat.migrations ORDER BY 1")),
              versions);
}

TEST_F(Archive, AnArchiveOfTheFirstVersionIsUpgradedAndKeepsEveryDownloadsRecords)
{
    const QString earlier = download(dir, 40, QStringLiteral("wczesniej"));
    const QString later = download(dir, 70, QStringLiteral("pozniej"));
    ASSERT_EQ(push(db, earlier).status, 0);
    // The archive as the first version left it: records keyed without their recorder,
    // referencing places and downloads.
    revertRecordKey();
    db.query(QStringLiteral("DROP TRIGGER keep_records ON kapstat.downloads"));
    db.query(QStringLiteral("DROP FUNCTION kapstat.downloads_keep_their_records()"));
    db.query(QStringLiteral("DROP TABLE kapstat.weeks"));
    db.query(QStringLiteral("ALTER TABLE kapstat.places DROP COLUMN silence_limit"));
    db.query(QStringLiteral("DELETE FROM kapstat.migrations WHERE version > 1"));
    for (const char* table : {"rms", "harm", "events"})
        db.query(QStringLiteral("ALTER TABLE kapstat.%1 ADD FOREIGN KEY (place_id) REFERENCES "
                                "kapstat.places, ADD FOREIGN KEY (download_id) REFERENCES "
                                "kapstat.downloads")
                     .arg(QLatin1String(table)));

    const CliRun upgraded = archive({QStringLiteral("init"), QStringLiteral("--db"), db.url()});
    EXPECT_EQ(upgraded.status, 0) << upgraded.err.toStdString();
    EXPECT_TRUE(upgraded.out.contains(QStringLiteral("z wersji 1 do wersji %1")
                                          .arg(kapstat::archive::ArchiveSchema::latestVersion())))
        << upgraded.out.toStdString();
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM pg_constraint WHERE contype = 'f' AND "
                                      "conrelid::regclass::text IN ('kapstat.rms', 'kapstat.harm', "
                                      "'kapstat.events')")),
              0)
        << "the records no longer reference";
    const CliRun overlapping = push(db, later);
    EXPECT_TRUE(overlapping.out.contains(QStringLiteral(": nowe rekordy pomiarowe 30 z 70, ")))
        << overlapping.out.toStdString() << overlapping.err.toStdString();

    // A download whose records stay cannot go; with its records gone it can.
    const QString earliest = QStringLiteral("(SELECT min(id) FROM kapstat.downloads)");
    db.query(QStringLiteral("DELETE FROM kapstat.downloads WHERE id = %1").arg(earliest));
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM kapstat.downloads")), 2);
    for (const char* table : {"rms", "harm", "events"})
        db.query(QStringLiteral("DELETE FROM kapstat.%1 WHERE download_id = %2")
                     .arg(QLatin1String(table), earliest));
    db.query(QStringLiteral("DELETE FROM kapstat.downloads WHERE id = %1").arg(earliest));
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM kapstat.downloads")), 1);
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM kapstat.rms")), 30);
}

TEST_F(Archive, APushedDownloadIsStoredOnceHoweverOftenAndOverlapsAddOnlyWhatIsNew)
{
    const QString earlier = download(dir, 40, QStringLiteral("wczesniej"));
    const QString later = download(dir, 70, QStringLiteral("pozniej"));

    const CliRun first = push(db, earlier);
    ASSERT_EQ(first.status, 0) << first.err.toStdString();
    EXPECT_TRUE(
        first.out.contains(QStringLiteral(": nowe rekordy pomiarowe 40 z 40, harmoniczne ")))
        << first.out.toStdString();
    EXPECT_GT(db.count(QStringLiteral("SELECT count(*) FROM kapstat.harm")), 0);

    const CliRun again = push(db, earlier);
    ASSERT_EQ(again.status, 0) << again.err.toStdString();
    EXPECT_TRUE(again.out.endsWith(
        QStringLiteral("Nowe w archiwum: rekordy pomiarowe 0, harmoniczne 0, zdarzenia 0.\n")))
        << again.out.toStdString();

    const CliRun overlapping = push(db, later);
    ASSERT_EQ(overlapping.status, 0) << overlapping.err.toStdString();
    EXPECT_TRUE(overlapping.out.contains(QStringLiteral(": nowe rekordy pomiarowe 30 z 70, ")))
        << overlapping.out.toStdString();
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM kapstat.rms")), 70);
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM kapstat.harm")),
              db.count(QStringLiteral("SELECT max(harmonics) FROM kapstat.downloads")))
        << "the later download's harmonics, each once";
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM kapstat.downloads")), 2);

    const CliRun list = archive(
        {QStringLiteral("list"), QStringLiteral("--db"), db.url(), QStringLiteral("--json")});
    ASSERT_EQ(list.status, 0) << list.err.toStdString();
    EXPECT_TRUE(list.out.startsWith(QStringLiteral("{\"places\":[{\"downloads\":[{")))
        << list.out.toStdString();
    EXPECT_TRUE(list.out.contains(QStringLiteral("\"records\":70"))) << list.out.toStdString();
}

TEST_F(Archive, ATimeHeldTwiceInADownloadIsArchivedOnceWithItsFirstRecord)
{
    const QString pom = download(dir, 40, QStringLiteral("odbior"));
    // The second record stamped with the first one's time, as after a clock set back.
    QString error;
    const auto selection = kapstat::browse::SelectionFile::read(pom, &error);
    ASSERT_TRUE(selection) << error.toStdString();
    kapstat::download::SqliteDatabase rms;
    ASSERT_TRUE(rms.open(selection->databaseBase() + kapstat::download::DownloadLayout::tableSuffix(
                                                         kapstat::download::TableKind::Rms),
                         kapstat::download::SqliteDatabase::Mode::ReadWrite));
    ASSERT_TRUE(rms.exec(QStringLiteral(
        "UPDATE tabela SET DiC = (SELECT DiC FROM tabela WHERE Nr = 1) WHERE Nr = 2")));
    rms.close();

    const CliRun pushed = push(db, pom);
    ASSERT_EQ(pushed.status, 0) << pushed.err.toStdString();
    EXPECT_TRUE(pushed.out.contains(QStringLiteral(": nowe rekordy pomiarowe 39 z 40, ")))
        << pushed.out.toStdString();
    EXPECT_EQ(db.query(QStringLiteral("SELECT nr FROM kapstat.rms ORDER BY dic, nr LIMIT 2")),
              (QStringList{"1", "3"}));
    EXPECT_GT(db.count(QStringLiteral("SELECT count(*) FROM kapstat.harm")), 0)
        << "the other tables go in as they are";
}

TEST_F(Archive, APulledPlaceOpensAsTheDownloadItCameFrom)
{
    const QString pom = download(dir, 50, QStringLiteral("odbior"));
    ASSERT_EQ(push(db, pom).status, 0);
    const QString pulled = pullOnlyPlace();
    ASSERT_TRUE(QFile::exists(pulled)) << pulled.toStdString();
    EXPECT_EQ(QFileInfo(pulled).fileName(), QFileInfo(pom).fileName());
    expectTablesEqual(pulled, pom);
    EXPECT_EQ(schemasOf(pulled), schemasOf(pom)) << "the station index too";
    const CliRun info = runCli({QStringLiteral("info"), QStringLiteral("--pom"), pulled});
    EXPECT_EQ(info.status, 0) << info.err.toStdString();
    EXPECT_EQ(info.out.section(QLatin1Char('\n'), 1),
              runCli({QStringLiteral("info"), QStringLiteral("--pom"), pom})
                  .out.section(QLatin1Char('\n'), 1))
        << "the same header, tables and norm, but for the file's own path";
}

TEST_F(Archive, AServerThatIsDownOrAWrongPasswordIsAClearFailure)
{
    db.query(QStringLiteral("CREATE ROLE wysylajacy LOGIN PASSWORD 'dobre'"));
    qputenv("PGPASSWORD", "zle-haslo");
    const CliRun wrong = archive(
        {QStringLiteral("list"), QStringLiteral("--db"), db.urlAs(QStringLiteral("wysylajacy"))});
    qunsetenv("PGPASSWORD");
    EXPECT_EQ(wrong.status, 1);
    EXPECT_TRUE(wrong.err.startsWith(
        QStringLiteral("Nie można połączyć się z archiwum postgresql://wysylajacy@/")))
        << wrong.err.toStdString();
    EXPECT_TRUE(wrong.err.contains(QStringLiteral("password authentication failed")))
        << wrong.err.toStdString();

    const QString down = QStringLiteral("postgresql://ktos:sekret@/baza?host=%1&port=1")
                             .arg(ArchiveDatabase::socketFolder());
    const CliRun refused = archive({QStringLiteral("list"), QStringLiteral("--db"), down});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.startsWith(
        QStringLiteral("Nie można połączyć się z archiwum postgresql://ktos@/baza?")))
        << refused.err.toStdString();
    EXPECT_FALSE(QString(refused.out + refused.err).contains(QStringLiteral("sekret")))
        << "the password is never shown";
}

TEST(ArchiveConnection, AServerThatNeverAnswersFailsAfterTheDefaultTimeOut)
{
    // Without a time-out of ours, libpq would wait for ever.
    const SilentServer silent;
    const CliRun list = archive({QStringLiteral("list"), QStringLiteral("--db"), silent.url()});
    EXPECT_EQ(list.status, 1);
    EXPECT_TRUE(list.err.startsWith(
        QStringLiteral("Nie można połączyć się z archiwum postgresql://kapstat_admin@127.0.0.1:")))
        << list.err.toStdString();
    EXPECT_TRUE(list.err.contains(QStringLiteral("timeout expired"))) << list.err.toStdString();
    EXPECT_TRUE(list.out.isEmpty());
}

TEST_F(Archive, FourPushesAtOnceOfOverlappingDownloadsStoreEveryRecordOnce)
{
    const QList<int> lengths{40, 70, 55, 100};
    QStringList poms;
    for (const int records : lengths)
        poms << download(dir, records, QStringLiteral("odbior%1").arg(records));
    std::vector<std::unique_ptr<QProcess>> pushes;
    for (const QString& pom : poms) {
        pushes.push_back(std::make_unique<QProcess>());
        pushes.back()->start(QStringLiteral(KAPSTAT_CLI_PATH),
                             {QStringLiteral("archive"), QStringLiteral("push"),
                              QStringLiteral("--db"), db.url(), QStringLiteral("--pom"), pom});
    }
    qint64 added = 0;
    for (const auto& process : pushes) {
        ASSERT_TRUE(process->waitForFinished(120000));
        const QString out = QString::fromUtf8(process->readAllStandardOutput());
        EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
        added += out.section(QStringLiteral("Nowe w archiwum: rekordy pomiarowe "), 1)
                     .section(QLatin1Char(','), 0, 0)
                     .toLongLong();
    }
    EXPECT_EQ(added, 100) << "each record counted new once";
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM kapstat.rms")), 100);
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM kapstat.harm")),
              db.count(QStringLiteral("SELECT max(harmonics) FROM kapstat.downloads")));
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM kapstat.downloads")), 4);
}

TEST_F(Archive, APushKilledMidwayLeavesNothingOfItsDownload)
{
    const QString pom = download(dir, 20000, QStringLiteral("duzy"));
    QProcess pushing;
    pushing.start(QStringLiteral(KAPSTAT_CLI_PATH),
                  {QStringLiteral("archive"), QStringLiteral("push"), QStringLiteral("--db"),
                   db.url(), QStringLiteral("--pom"), pom});
    ASSERT_TRUE(pushing.waitForStarted());
    // Killed once it holds its place's lock: its rows are on their way in.
    const QString locked = QStringLiteral(
        "SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND classid = 641");
    while (db.count(locked) == 0 && !pushing.waitForFinished(1))
        continue;
    ASSERT_EQ(pushing.state(), QProcess::Running) << "the push ended before it could be killed";
    pushing.kill();
    pushing.waitForFinished();
    while (db.count(locked) > 0) // the server notices the lost client
        QThread::msleep(10);
    for (const char* table : {"places", "recorders", "downloads", "rms", "harm", "events"})
        EXPECT_EQ(
            db.count(QStringLiteral("SELECT count(*) FROM kapstat.%1").arg(QLatin1String(table))),
            0)
            << table;
    const CliRun again = push(db, pom);
    EXPECT_EQ(again.status, 0) << again.err.toStdString();
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM kapstat.rms")), 20000);
}

TEST_F(Archive, ARoleWithOnlyInsertAndSelectAndDeleteOfWeeksCanPush)
{
    db.query(QStringLiteral("CREATE ROLE wysylajacy LOGIN PASSWORD 'dobre'"));
    db.query(QStringLiteral("GRANT USAGE ON SCHEMA kapstat TO wysylajacy"));
    db.query(QStringLiteral("GRANT SELECT, INSERT ON ALL TABLES IN SCHEMA kapstat TO wysylajacy"));
    db.query(QStringLiteral("GRANT DELETE ON kapstat.weeks TO wysylajacy"));
    const QString pom = download(dir, 10, QStringLiteral("odbior"));
    qputenv("PGPASSWORD", "dobre");
    const CliRun pushed =
        archive({QStringLiteral("push"), QStringLiteral("--db"),
                 db.urlAs(QStringLiteral("wysylajacy")), QStringLiteral("--pom"), pom});
    qunsetenv("PGPASSWORD");
    EXPECT_EQ(pushed.status, 0) << pushed.err.toStdString();
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM kapstat.rms")), 10);
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM kapstat.weeks")), 1);
}

namespace {

QJsonObject campaignJson(const QStringList& arguments)
{
    const CliRun run =
        runCli(QStringList{QStringLiteral("campaign"), QStringLiteral("--json")} + arguments);
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    return QJsonDocument::fromJson(run.out.toUtf8()).object();
}

// Readable when a comparison fails.
std::string textOf(const QJsonObject& object)
{
    return QJsonDocument(object).toJson().toStdString();
}

} // namespace

// The downloads' files of a campaign, in order of name.
QStringList filesOf(const QJsonObject& campaign)
{
    QStringList files;
    for (const auto download : campaign[QStringLiteral("downloads")].toArray())
        files << download[QStringLiteral("file")].toString();
    files.sort();
    return files;
}

// Each archived download as `archive list` names it, place and folder, in order of name.
QStringList listedDownloads(const ArchiveDatabase& db)
{
    const CliRun list = archive(
        {QStringLiteral("list"), QStringLiteral("--db"), db.url(), QStringLiteral("--json")});
    EXPECT_EQ(list.status, 0) << list.err.toStdString();
    QStringList names;
    for (const auto place :
         QJsonDocument::fromJson(list.out.toUtf8())[QStringLiteral("places")].toArray())
        for (const auto download : place[QStringLiteral("downloads")].toArray())
            names << place[QStringLiteral("place")].toString() + QLatin1Char('/') +
                         download[QStringLiteral("folder")].toString();
    names.sort();
    return names;
}

TEST_F(Archive, ACampaignOverTheArchiveIsTheCampaignOfThePushedDownloads)
{
    // The later download holds events within the earlier one's records that the earlier one
    // does not hold: whichever is pushed first, each counts only its own.
    const QString earlier = downloadOf(dir, recording(150, 8), QStringLiteral("wczesniej"));
    const QString later = downloadOf(dir, recording(300, 14), QStringLiteral("pozniej"));
    const QStringList pushed{QStringLiteral("--pom"), earlier, QStringLiteral("--pom"), later};
    const QJsonObject all = campaignJson(pushed);
    ASSERT_EQ(all[QStringLiteral("downloads")].toArray().size(), 2);
    ASSERT_GT(all[QStringLiteral("statistics")][QStringLiteral("repeatedRecords")].toInt(), 0);

    // A window that cuts both downloads: records 101..200.
    const auto moment = [&](qint64 record) {
        const QDateTime first = QDateTime::fromString(all[QStringLiteral("from")].toString(),
                                                      QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        const QDateTime last = QDateTime::fromString(all[QStringLiteral("to")].toString(),
                                                     QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        return first.addSecs(first.secsTo(last) / 299 * record)
            .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    };
    const QStringList window{QStringLiteral("--from"), moment(100), QStringLiteral("--to"),
                             moment(199)};
    const QJsonObject part = campaignJson(pushed + window);
    EXPECT_EQ(part[QStringLiteral("statistics")][QStringLiteral("recordCount")].toInt(), 100);

    ArchiveDatabase laterFirst(QStringLiteral("kampania_pozniejszy_pierwszy"));
    ASSERT_EQ(archive({QStringLiteral("init"), QStringLiteral("--db"), laterFirst.url()}).status,
              0);
    for (const auto& [archiveDb, order] : {std::pair{&db, QStringList{earlier, later}},
                                           {&laterFirst, QStringList{later, earlier}}}) {
        SCOPED_TRACE(archiveDb == &db ? "the earlier pushed first" : "the later pushed first");
        for (const QString& pom : order)
            ASSERT_EQ(push(*archiveDb, pom).status, 0);
        const QStringList archived{
            QStringLiteral("--archive"), archiveDb->url(), QStringLiteral("--place"),
            archiveDb->query(QStringLiteral("SELECT name FROM kapstat.places")).value(0)};
        const QJsonObject whole = campaignJson(archived);
        EXPECT_EQ(textOf(withoutFiles(whole)), textOf(withoutFiles(all)));
        EXPECT_EQ(filesOf(whole), listedDownloads(*archiveDb));
        EXPECT_EQ(textOf(withoutFiles(campaignJson(archived + window))),
                  textOf(withoutFiles(part)));
    }

    const QString pdf = dir.filePath(QStringLiteral("kampania.pdf"));
    const CliRun report =
        runCli({QStringLiteral("campaign"), QStringLiteral("--archive"), db.url(),
                QStringLiteral("--place"), onlyPlace(), QStringLiteral("--pdf"), pdf});
    EXPECT_EQ(report.status, 0) << report.err.toStdString();
    EXPECT_EQ(report.out, runCli(QStringList{QStringLiteral("campaign")} + pushed).out);
    QFile printed(pdf);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    EXPECT_EQ(printed.read(5), QByteArray("%PDF-"));
}

TEST_F(Archive, ACampaignOfAPlaceNotArchivedOrOverAServerThatIsDownFailsClearly)
{
    ASSERT_EQ(push(db, download(dir, 10, QStringLiteral("odbior"))).status, 0);
    const QString down =
        QStringLiteral("postgresql:///baza?host=%1&port=1").arg(ArchiveDatabase::socketFolder());
    const struct
    {
        QString url;
        QString place;
        QString message;
    } cases[] = {
        {db.url(), QStringLiteral("Nieznane"),
         QStringLiteral("W archiwum nie ma miejsca Nieznane.\n")},
        {down, QStringLiteral("Nieznane"),
         QStringLiteral("Nie można połączyć się z archiwum postgresql:///baza?")},
    };
    for (const auto& c : cases) {
        const CliRun run = runCli({QStringLiteral("campaign"), QStringLiteral("--archive"), c.url,
                                   QStringLiteral("--place"), c.place, QStringLiteral("--json")});
        EXPECT_EQ(run.status, 1) << c.url.toStdString();
        EXPECT_TRUE(run.err.startsWith(c.message)) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
    for (const QStringList& wrong :
         {QStringList{QStringLiteral("--archive"), db.url()},
          QStringList{QStringLiteral("--archive"), db.url(), QStringLiteral("--place"),
                      QStringLiteral("Nieznane"), QStringLiteral("--pom"),
                      QStringLiteral("a.pom")}})
        EXPECT_EQ(runCli(QStringList{QStringLiteral("campaign")} + wrong).status, 2)
            << wrong.join(QLatin1Char(' ')).toStdString();
}

TEST_F(Archive, AnIncompleteDownloadAndItsContinuationArchiveAsOneFullDownload)
{
    const QString resumed = dir.filePath(QStringLiteral("wznowiony"));
    const QStringList into{QStringLiteral("download"), QStringLiteral("--db"), resumed};
    const CliRun cut =
        runCli(QStringList{QStringLiteral("--retry-rounds"), QStringLiteral("0"),
                           QStringLiteral("--sim")} +
               recording(300) +
               QStringList{QStringLiteral("--silent-after-record"), QStringLiteral("180")} + into);
    ASSERT_EQ(cut.status, 3) << cut.err.toStdString();
    const CliRun rest = runCli(QStringList{QStringLiteral("--sim")} + recording(300) + into +
                               QStringList{QStringLiteral("--continue")});
    ASSERT_EQ(rest.status, 0) << rest.err.toStdString();
    QStringList parts;
    QDirIterator poms(resumed, {QStringLiteral("*.POM")}, QDir::Files,
                      QDirIterator::Subdirectories);
    while (poms.hasNext())
        parts << poms.next();
    ASSERT_EQ(parts.size(), 2);
    for (const QString& pom : parts)
        ASSERT_EQ(push(db, pom).status, 0) << pom.toStdString();
    const QString full = download(dir, 300, QStringLiteral("pelna"));

    // No gap, nothing twice.
    expectTablesEqual(pullOnlyPlace(), full);

    const QString place = onlyPlace();
    // The campaign over both is the campaign of the one full download, but for its downloads.
    QJsonObject archived =
        campaignJson({QStringLiteral("--archive"), db.url(), QStringLiteral("--place"), place});
    QJsonObject whole = campaignJson({QStringLiteral("--pom"), full});
    const QJsonArray downloads = archived.take(QStringLiteral("downloads")).toArray();
    whole.remove(QStringLiteral("downloads"));
    EXPECT_EQ(textOf(archived), textOf(whole));
    ASSERT_EQ(downloads.size(), 2);
    EXPECT_EQ(downloads[0][QStringLiteral("records")].toInt(), 180);
    EXPECT_EQ(downloads[1][QStringLiteral("records")].toInt(), 120);
    for (const auto& part : downloads)
        EXPECT_EQ(part[QStringLiteral("duplicates")].toInt(), 0);
}

// The runs of a named recorder, as its timer starts them: each pushes what the archive lacks of
// its folder, whatever became of its own download and of the pushes before it.
TEST_F(Archive, ANamedRecordersRunsPushEveryDownloadTheArchiveLacksUntilNoneWaits)
{
    const QByteArray previousConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
    const QString folder = dir.filePath(QStringLiteral("odbiory"));
    QDir().mkpath(dir.filePath(QStringLiteral("config/kapstat/recorders")));
    // The recorder behind a device server, reached at the emulator's address.
    const auto describeRecorder = [&](const QString& port) {
        QFile file(dir.filePath(QStringLiteral("config/kapstat/recorders/gpz.conf")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("port = %1\ndb = %2\narchive = %3\n")
                       .arg(port, folder, db.url())
                       .toUtf8());
    };
    const QString down =
        QStringLiteral("postgresql:///baza?host=%1&port=1").arg(ArchiveDatabase::socketFolder());
    const struct
    {
        const char* what;
        QStringList recorder; // the emulator's options beyond the recording
        QStringList command;  // beyond "download"
        int status;
        qint64 archivedRecords;
        const char* waiting; // on stderr, when a download stays unpushed
    } runs[] = {
        {"the link fails at record 180: the incomplete download is pushed",
         {QStringLiteral("--silent-after-record"), QStringLiteral("180")},
         {},
         3,
         180,
         nullptr},
        {"the rest, with the archive down: it waits, status 1",
         {},
         {QStringLiteral("--archive"), down},
         1,
         180,
         "Czeka na wysłanie do archiwum: odbiory z folderu "},
        {"nothing new: the waiting download goes", {}, {}, 0, 300, nullptr},
        {"nothing new, nothing waits", {}, {}, 0, 300, nullptr},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.what);
        SimProcess recorder(recording(300) + run.recorder +
                            QStringList{QStringLiteral("--tcp"), QStringLiteral("0")});
        describeRecorder(recorder.portPath());
        const CliRun result =
            runCli(QStringList{QStringLiteral("--recorder"), QStringLiteral("gpz"),
                               QStringLiteral("--retry-rounds"), QStringLiteral("0"),
                               QStringLiteral("download")} +
                   run.command);
        EXPECT_EQ(result.status, run.status) << result.err.toStdString();
        EXPECT_EQ(result.err.contains(QStringLiteral("Czeka na wysłanie do archiwum")),
                  run.waiting != nullptr)
            << result.err.toStdString();
        if (run.waiting) {
            EXPECT_TRUE(result.err.contains(QString::fromUtf8(run.waiting)));
        }
        EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM kapstat.rms")),
                  run.archivedRecords);
    }
    qputenv("XDG_CONFIG_HOME", previousConfig);
    // The incomplete download and its continuation, archived: one full download.
    expectTablesEqual(pullOnlyPlace(), download(dir, 300, QStringLiteral("pelna")));
}

namespace {

const QString SecondRecorder = QStringLiteral("KAP-640 nr 065/2005 wer.2.1");

// Runs a statement on the archive as the given role, which logs in with its password.
bool runAs(const ArchiveDatabase& db, const QString& role, const QString& sql)
{
    kapstat::archive::PgConnection connection;
    return connection.open(db.urlAs(role), QStringLiteral("dobre")) && connection.run(sql);
}

// A role that may only push, as the README's "odbiory".
void addPushRole(const ArchiveDatabase& db)
{
    db.query(QStringLiteral("CREATE ROLE wysylajacy LOGIN PASSWORD 'dobre'"));
    db.query(QStringLiteral("GRANT USAGE ON SCHEMA kapstat TO wysylajacy"));
    db.query(QStringLiteral("GRANT SELECT, INSERT ON ALL TABLES IN SCHEMA kapstat TO wysylajacy"));
}

// Every table of a download moved later by whole days, as a recording made that much later.
void shiftDays(const QString& pom, int days)
{
    QString error;
    const auto selection = kapstat::browse::SelectionFile::read(pom, &error);
    ASSERT_TRUE(selection) << error.toStdString();
    for (const auto kind : {kapstat::download::TableKind::Rms, kapstat::download::TableKind::Harm,
                            kapstat::download::TableKind::Events}) {
        kapstat::download::SqliteDatabase table;
        ASSERT_TRUE(table.open(selection->databaseBase() +
                                   kapstat::download::DownloadLayout::tableSuffix(kind),
                               kapstat::download::SqliteDatabase::Mode::ReadWrite));
        ASSERT_TRUE(table.exec(
            QStringLiteral("UPDATE tabela SET DiC = datetime(DiC, '+%1 days')").arg(days)));
    }
}

QStringList pomsIn(const QString& folder)
{
    QStringList poms;
    QDirIterator found(folder, {QStringLiteral("*.POM")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (found.hasNext())
        poms << found.next();
    poms.sort();
    return poms;
}

} // namespace

namespace {

// Downloads of a recorder and of the one that replaced it a month later at the same station
// description, both pushed to that one place; their .POM files.
std::pair<QString, QString> pushRecorderAndItsReplacement(const ArchiveDatabase& db,
                                                          const QTemporaryDir& dir, int records)
{
    const QString first = download(dir, records, QStringLiteral("pierwszy"));
    const QString replacement = download(dir, records, QStringLiteral("zastepczy"), SecondRecorder);
    shiftDays(replacement, 30);
    EXPECT_EQ(push(db, first).status, 0);
    const CliRun later = push(db, replacement);
    EXPECT_EQ(later.status, 0) << later.err.toStdString();
    EXPECT_TRUE(later.out.contains(QStringLiteral(": nowe rekordy pomiarowe %1 z %1").arg(records)))
        << later.out.toStdString();
    return {first, replacement};
}

} // namespace

TEST_F(Archive, AColumnOurTablesDoNotHaveIsRefusedBeforeAnythingIsSent)
{
    const QString pom = download(dir, 20, QStringLiteral("odbior"));
    QString error;
    const auto selection = kapstat::browse::SelectionFile::read(pom, &error);
    ASSERT_TRUE(selection) << error.toStdString();
    const QString rmsFile =
        selection->databaseBase() +
        kapstat::download::DownloadLayout::tableSuffix(kapstat::download::TableKind::Rms);
    const QString crafted = QStringLiteral(
        "pav) TO STDOUT; INSERT INTO kapstat.places (name) VALUES ('pwned by file as "
        "'||current_user); COMMIT; COPY kapstat.rms (pav");
    {
        kapstat::download::SqliteDatabase rms;
        ASSERT_TRUE(rms.open(rmsFile, kapstat::download::SqliteDatabase::Mode::ReadWrite));
        ASSERT_TRUE(rms.exec(QStringLiteral("ALTER TABLE tabela ADD COLUMN %1 REAL")
                                 .arg(kapstat::download::SqliteDatabase::quoted(crafted))));
    }
    addPushRole(db);
    const QString tablesInSchema =
        QStringLiteral("SELECT count(*) FROM pg_tables WHERE schemaname = 'kapstat'");
    const qint64 tables = db.count(tablesInSchema);
    qputenv("PGPASSWORD", "dobre");
    for (const QString& url : {db.urlAs(QStringLiteral("wysylajacy")), db.url()}) {
        const CliRun pushed = archive(
            {QStringLiteral("push"), QStringLiteral("--db"), url, QStringLiteral("--pom"), pom});
        EXPECT_EQ(pushed.status, 1) << url.toStdString();
        EXPECT_TRUE(pushed.err.contains(rmsFile) && pushed.err.contains(crafted))
            << pushed.err.toStdString();
    }
    qunsetenv("PGPASSWORD");
    for (const char* table : {"places", "recorders", "downloads", "rms", "harm", "events"})
        EXPECT_EQ(
            db.count(QStringLiteral("SELECT count(*) FROM kapstat.%1").arg(QLatin1String(table))),
            0)
            << table;
    EXPECT_EQ(db.count(tablesInSchema), tables) << "nothing created either";
}

// Two recorders whose serial numbers carry the same digits, downloaded in one second into two
// database folders, give their downloads folders and entries of one name: the archive holding
// the one's download still lacks the other's.
TEST_F(Archive, ADownloadNamedAsAnotherRecordersArchivedOneStillWaits)
{
    const QString first = download(dir, 60, QStringLiteral("pierwszy"));
    const QString second =
        download(dir, 60, QStringLiteral("drugi"), QStringLiteral("KAP-640 nr 064/2005 wer.3.0"));
    QDir secondBase = QFileInfo(second).dir();
    const QString secondFolder = secondBase.dirName();
    const QString firstFolder = QFileInfo(first).dir().dirName();
    ASSERT_TRUE(secondBase.cdUp());
    if (secondFolder != firstFolder) { // unless made in one second already
        ASSERT_TRUE(secondBase.rename(secondFolder, firstFolder));
    }
    ASSERT_EQ(push(db, first).status, 0);

    kapstat::archive::PgConnection connection;
    ASSERT_TRUE(connection.open(db.url()));
    QString error;
    const auto firstWaits = kapstat::archive::ArchiveBacklog::waiting(
        connection, dir.filePath(QStringLiteral("pierwszy")), &error);
    const auto secondWaits = kapstat::archive::ArchiveBacklog::waiting(
        connection, dir.filePath(QStringLiteral("drugi")), &error);
    ASSERT_TRUE(firstWaits && secondWaits) << error.toStdString();
    EXPECT_TRUE(firstWaits->isEmpty());
    ASSERT_EQ(secondWaits->size(), 1);
    EXPECT_EQ(QFileInfo(secondWaits->first()).fileName(), QFileInfo(first).fileName());
}

TEST_F(Archive, TwoRecordersAtOnePlaceAtOneTimeAreRefusedAndKeptApartByName)
{
    const QString first = download(dir, 60, QStringLiteral("pierwszy"));
    const QString second = download(dir, 60, QStringLiteral("drugi"), SecondRecorder);
    ASSERT_EQ(push(db, first).status, 0);
    const QString place = onlyPlace();
    const qint64 records = db.count(QStringLiteral("SELECT count(*) FROM kapstat.rms"));

    // Both recorders left at the same station description, at the same times.
    const CliRun refused = push(db, second);
    EXPECT_EQ(refused.status, 1);
    for (const QString& named :
         {place, QStringLiteral("KAP-640 nr 064/2005 wer.2.1"), QStringLiteral("--place")})
        EXPECT_TRUE(refused.err.contains(named)) << refused.err.toStdString();
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM kapstat.downloads")), 1);
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM kapstat.rms")), records);

    // Named apart, the second recorder's records are all its own.
    const CliRun named = archive({QStringLiteral("push"), QStringLiteral("--db"), db.url(),
                                  QStringLiteral("--place"), QStringLiteral("Pole 2"),
                                  QStringLiteral("--pom"), second});
    EXPECT_EQ(named.status, 0) << named.err.toStdString();
    EXPECT_TRUE(
        named.out.contains(QStringLiteral("(miejsce Pole 2): nowe rekordy pomiarowe 60 z 60")))
        << named.out.toStdString();
}

TEST_F(Archive, ARecorderReplacedAtAPlaceKeepsTheRecordsOfEachUnderItsSerialNumber)
{
    const auto [first, replacement] = pushRecorderAndItsReplacement(db, dir, 50);
    const QString place = onlyPlace();

    const QString out = dir.filePath(QStringLiteral("z archiwum"));
    const CliRun pull = archive({QStringLiteral("pull"), QStringLiteral("--db"), db.url(),
                                 QStringLiteral("--place"), place, QStringLiteral("--out"), out});
    ASSERT_EQ(pull.status, 0) << pull.err.toStdString();
    const QStringList pulled = pomsIn(out);
    ASSERT_EQ(pulled.size(), 2) << pull.out.toStdString();
    QStringList serials;
    for (const QString& pom : pulled) {
        QString error;
        const auto selection = kapstat::browse::SelectionFile::read(pom, &error);
        serials << (selection ? selection->serialNumber() : error);
    }
    EXPECT_EQ(serials,
              (QStringList{QStringLiteral("KAP-640 nr 064/2005 wer.2.1"), SecondRecorder}));
    expectTablesEqual(pulled[0], first);
    expectTablesEqual(pulled[1], replacement);

    const CliRun campaign = runCli({QStringLiteral("campaign"), QStringLiteral("--archive"),
                                    db.url(), QStringLiteral("--place"), place});
    EXPECT_EQ(campaign.status, 0) << campaign.err.toStdString();
    EXPECT_TRUE(campaign.out.contains(
        QStringLiteral("Nr seryjny rejestratora:    KAP-640 nr 064/2005 wer.2.1, ") +
        SecondRecorder))
        << campaign.out.toStdString();
}

TEST_F(Archive, TheMigrationsKeepEveryRowWithItsDownloadsRecorderAndWhatEachDownloadHeld)
{
    // Two recorders at one place one after the other, as the previous versions' key held them.
    const auto [first, replacement] = pushRecorderAndItsReplacement(db, dir, 40);
    revertRecordKey();
    const QStringList before = db.query(QStringLiteral(
        "SELECT (SELECT count(*) FROM kapstat.rms) || ' ' || (SELECT count(*) FROM kapstat.harm) "
        "|| ' ' || (SELECT count(*) FROM kapstat.events)"));

    const CliRun upgraded = archive({QStringLiteral("init"), QStringLiteral("--db"), db.url()});
    EXPECT_EQ(upgraded.status, 0) << upgraded.err.toStdString();
    EXPECT_TRUE(upgraded.out.contains(QStringLiteral("z wersji 3 do wersji %1")
                                          .arg(kapstat::archive::ArchiveSchema::latestVersion())))
        << upgraded.out.toStdString();
    EXPECT_EQ(db.query(QStringLiteral(
                  "SELECT (SELECT count(*) FROM kapstat.rms) || ' ' || (SELECT count(*) FROM "
                  "kapstat.harm) || ' ' || (SELECT count(*) FROM kapstat.events)")),
              before);
    for (const char* table : {"rms", "harm", "events"})
        EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM kapstat.%1 t JOIN "
                                          "kapstat.downloads d ON d.id = t.download_id WHERE "
                                          "t.recorder_id IS DISTINCT FROM d.recorder_id")
                               .arg(QLatin1String(table))),
                  0)
            << table;
    EXPECT_EQ(db.query(QStringLiteral("SELECT pg_get_constraintdef(oid) FROM pg_constraint WHERE "
                                      "conname = 'rms_pkey'")),
              (QStringList{"PRIMARY KEY (place_id, recorder_id, nrst, dic)"}));
    // Each download is pulled as it was pushed, its events too.
    EXPECT_EQ(textOf(withoutFiles(campaignJson({QStringLiteral("--archive"), db.url(),
                                                QStringLiteral("--place"), onlyPlace()}))),
              textOf(withoutFiles(campaignJson(
                  {QStringLiteral("--pom"), first, QStringLiteral("--pom"), replacement}))));
}

TEST_F(Archive, AFolderNameFromTheArchiveThatIsNoDownloadsIsRefused)
{
    const QString pom = download(dir, 20, QStringLiteral("odbior"));
    ASSERT_EQ(push(db, pom).status, 0);
    addPushRole(db);
    // A later download of the same station, as whoever may push can write one.
    ASSERT_TRUE(runAs(
        db, QStringLiteral("wysylajacy"),
        QStringLiteral("INSERT INTO kapstat.downloads (place_id, recorder_id, folder, station, "
                       "selection_name, total_memory, calibrated, received, information, settings, "
                       "rms_columns, harm_columns, events_columns, first_record, last_record, "
                       "records, harmonics, events) SELECT place_id, recorder_id, "
                       "'../../escaped-by-archive', station, selection_name, total_memory, "
                       "calibrated, received, information, settings, rms_columns, harm_columns, "
                       "events_columns, first_record, last_record + interval '1 day', records, "
                       "harmonics, events FROM kapstat.downloads")));

    const QString out = dir.filePath(QStringLiteral("zespol/z archiwum"));
    const CliRun pull =
        archive({QStringLiteral("pull"), QStringLiteral("--db"), db.url(),
                 QStringLiteral("--place"), onlyPlace(), QStringLiteral("--out"), out});
    EXPECT_EQ(pull.status, 1);
    EXPECT_TRUE(pull.err.contains(QStringLiteral("../../escaped-by-archive")))
        << pull.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(out));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("escaped-by-archive"))));
    EXPECT_TRUE(pull.out.isEmpty());
}

TEST_F(Archive, ADownloadFolderRenamedByHandIsArchivedUnderADownloadsNameAndPulledBack)
{
    const QString pom = download(dir, 30, QStringLiteral("odbior"));
    const QString renamed = dir.filePath(QStringLiteral("lipiec"));
    ASSERT_TRUE(QDir().rename(QFileInfo(pom).path(), renamed));
    const QString moved = renamed + QLatin1Char('/') + QFileInfo(pom).fileName();
    ASSERT_EQ(push(db, moved).status, 0);
    // Named as a download of its first record's time by that recorder would be.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\d{6}-\\d{6}_0642005$"))
            .match(db.query(QStringLiteral("SELECT folder FROM kapstat.downloads")).value(0))
            .hasMatch());
    expectTablesEqual(pullOnlyPlace(), moved);
}

TEST(ArchiveAddress, APasswordTheAddressCannotCarryIsNeverShown)
{
    // Each holds the password's pieces Xq7 and Zw9; the server at port 1 is down.
    const QString addresses[] = {
        QStringLiteral("postgresql://zespol:Xq7?Zw9@127.0.0.1:1/kapstat"),
        QStringLiteral("postgresql://zespol:Xq7/Zw9@127.0.0.1:1/kapstat"),
        QStringLiteral("postgresql://zespol:Xq7@Zw9@127.0.0.1:1/kapstat"),
        QStringLiteral("postgresql://zespol:Xq7%zzZw9@127.0.0.1:1/kapstat"),
        QStringLiteral("postgresql://zespol@127.0.0.1:1/kapstat?password=Xq7a&password=Zw9b"),
        QStringLiteral("postgresql://zespol@127.0.0.1:1/kapstat?pass%77ord=Xq7Zw9"),
        QStringLiteral("postgresql://zespol:Xq7Zw9@[::1/kapstat"),
    };
    QTemporaryDir dir;
    for (const QString& address : addresses) {
        const QList<QStringList> commands{
            {QStringLiteral("archive"), QStringLiteral("list"), QStringLiteral("--db"), address},
            {QStringLiteral("campaign"), QStringLiteral("--archive"), address,
             QStringLiteral("--place"), QStringLiteral("GPZ")},
            QStringList{QStringLiteral("--sim"), QStringLiteral("--records"), QStringLiteral("5"),
                        QStringLiteral("download"), QStringLiteral("--db"),
                        dir.filePath(QStringLiteral("odbiory")), QStringLiteral("--archive"),
                        address},
        };
        for (const QStringList& command : commands) {
            const CliRun run = runCli(command);
            EXPECT_EQ(run.status, 1) << command.join(QLatin1Char(' ')).toStdString();
            EXPECT_TRUE(run.err.contains(QStringLiteral("Nie można połączyć się z archiwum")))
                << run.err.toStdString();
            for (const char* piece : {"Xq7", "Zw9"})
                EXPECT_FALSE(QString(run.out + run.err).contains(QLatin1String(piece)))
                    << command.join(QLatin1Char(' ')).toStdString() << "\n"
                    << run.err.toStdString();
        }
    }
}

namespace {

QString serverSocket()
{
    return ArchiveDatabase::socketFolder() + QStringLiteral("/.s.PGSQL.5432");
}

qint64 advisoryLocks(const ArchiveDatabase& db)
{
    return db.count(QStringLiteral("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND "
                                   "classid = 641"));
}

} // namespace

TEST_F(Archive, APushAndAPullOverALinkThatStallsEndWithinAMinuteAndLeaveNothing)
{
    const QString archived = download(dir, 60, QStringLiteral("w archiwum"));
    ASSERT_EQ(push(db, archived).status, 0);
    const QString place = onlyPlace();
    const QString pom = download(dir, 2000, QStringLiteral("wysylany"));
    const QString database = db.url().section(QLatin1Char('/'), 3).section(QLatin1Char('?'), 0, 0);
    // The push stalls once it holds its place's lock, idle in its transaction; the pull once the
    // server has begun to send it records.
    StallingProxy pushLink(serverSocket(), "pg_try_advisory_xact_lock");
    StallingProxy pullLink(serverSocket(), "COPY (");
    const QString out = dir.filePath(QStringLiteral("z archiwum"));
    QProcess pushing;
    QProcess pulling;
    QElapsedTimer clock;
    clock.start();
    pushing.start(QStringLiteral(KAPSTAT_CLI_PATH),
                  {QStringLiteral("archive"), QStringLiteral("push"), QStringLiteral("--db"),
                   pushLink.url(database, QStringLiteral("kapstat_admin")),
                   QStringLiteral("--place"), QStringLiteral("Pole 9"), QStringLiteral("--pom"),
                   pom});
    pulling.start(QStringLiteral(KAPSTAT_CLI_PATH),
                  {QStringLiteral("archive"), QStringLiteral("pull"), QStringLiteral("--db"),
                   pullLink.url(database, QStringLiteral("kapstat_admin")),
                   QStringLiteral("--place"), place, QStringLiteral("--out"), out});
    for (QProcess* process : {&pushing, &pulling}) {
        ASSERT_TRUE(process->waitForFinished(90000));
        const qint64 seconds = clock.elapsed() / 1000;
        std::cout << "stalled " << (process == &pushing ? "push" : "pull") << " ended after "
                  << seconds << " s" << std::endl;
        EXPECT_LT(seconds, 60);
        EXPECT_EQ(process->exitCode(), 1);
        EXPECT_TRUE(QString::fromUtf8(process->readAllStandardError())
                        .contains(QStringLiteral("Archiwum nie odpowiada od 30 s")));
    }
    EXPECT_TRUE(pushLink.stalled() && pullLink.stalled());
    EXPECT_FALSE(QFileInfo::exists(out)) << "the pull took away what it made";

    // With the stalled link still open, the server has given the push's session up.
    QElapsedTimer released;
    released.start();
    while (advisoryLocks(db) > 0 && released.elapsed() < 15000)
        QThread::msleep(100);
    EXPECT_EQ(advisoryLocks(db), 0);
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM kapstat.places WHERE name = 'Pole 9'")),
              0);
    const CliRun healthy = archive({QStringLiteral("push"), QStringLiteral("--db"), db.url(),
                                    QStringLiteral("--place"), QStringLiteral("Pole 9"),
                                    QStringLiteral("--pom"), pom});
    EXPECT_EQ(healthy.status, 0) << healthy.err.toStdString();
}

TEST_F(Archive, APullStoppedByASignalTakesAwayWhatItMade)
{
    const QString pom = download(dir, 20000, QStringLiteral("duzy"));
    ASSERT_EQ(push(db, pom).status, 0);
    const QString out = dir.filePath(QStringLiteral("z archiwum"));
    QProcess pulling;
    pulling.start(QStringLiteral(KAPSTAT_CLI_PATH),
                  {QStringLiteral("archive"), QStringLiteral("pull"), QStringLiteral("--db"),
                   db.url(), QStringLiteral("--place"), onlyPlace(), QStringLiteral("--out"), out});
    ASSERT_TRUE(pulling.waitForStarted());
    // Stopped once its files are being written.
    while (!QFileInfo::exists(out) && !pulling.waitForFinished(1))
        continue;
    ASSERT_EQ(pulling.state(), QProcess::Running) << "the pull ended before it could be stopped";
    pulling.terminate();
    ASSERT_TRUE(pulling.waitForFinished(30000));
    EXPECT_EQ(pulling.exitCode(), 3) << pulling.readAllStandardError().toStdString();
    EXPECT_FALSE(QFileInfo::exists(out));
}
