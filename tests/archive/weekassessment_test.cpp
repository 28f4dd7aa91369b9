// The archive's weekly assessments, incidents and the notifying command, against the test server
// with the emulator's downloads pushed by the push code.
#include "archiveserver.h"
#include "cliprocess.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

CliRun archive(const QStringList& arguments)
{
    return runCli(QStringList{QStringLiteral("archive")} + arguments);
}

// A recording of a place whose voltage is too low every evening (weak supply), with
// interruptions and over-voltages, ten-minute records; downloaded and pushed with --archive.
CliRun downloadAndPush(const ArchiveDatabase& db, const QTemporaryDir& dir, int records,
                       const QString& name, const QStringList& more = {})
{
    return runCli(QStringList{QStringLiteral("--sim"), QStringLiteral("--preset"),
                              QStringLiteral("norma"), QStringLiteral("--records"),
                              QString::number(records), QStringLiteral("--events"),
                              QStringLiteral("6"), QStringLiteral("--weak-supply"),
                              QStringLiteral("1"), QStringLiteral("--seed"), QStringLiteral("7"),
                              QStringLiteral("download"), QStringLiteral("--db"),
                              dir.filePath(name), QStringLiteral("--archive"), db.url()} +
                  more);
}

QJsonObject withoutFiles(QJsonObject campaign)
{
    QJsonArray downloads;
    for (const QJsonValue& d : campaign.value(QStringLiteral("downloads")).toArray()) {
        QJsonObject download = d.toObject();
        download.remove(QStringLiteral("file"));
        downloads.append(download);
    }
    campaign.insert(QStringLiteral("downloads"), downloads);
    return campaign;
}

class Weeks : public testing::Test
{
protected:
    Weeks() : db(QString::fromUtf8(testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
    }
    void SetUp() override
    {
        ASSERT_EQ(archive({QStringLiteral("init"), QStringLiteral("--db"), db.url()}).status, 0);
    }
    QStringList weeks(const QString& columns) const
    {
        return db.query(QStringLiteral("SELECT concat_ws(' ', week_start, %1) FROM kapstat.weeks "
                                       "ORDER BY week_start")
                            .arg(columns));
    }

    ArchiveDatabase db;
    QTemporaryDir dir;
};

} // namespace

TEST_F(Weeks, EachWeekIsTheCampaignOfThatWeekOverTheArchive)
{
    const CliRun run = downloadAndPush(db, dir, 3 * 1008, QStringLiteral("odbior"));
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QString place = db.query(QStringLiteral("SELECT name FROM kapstat.places")).value(0);
    const QStringList starts =
        db.query(QStringLiteral("SELECT week_start FROM kapstat.weeks ORDER BY 1"));
    ASSERT_GE(starts.size(), 3);
    for (const QString& start : starts) {
        const QDateTime monday =
            QDateTime::fromString(start, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        const CliRun campaign =
            runCli({QStringLiteral("campaign"), QStringLiteral("--archive"), db.url(),
                    QStringLiteral("--place"), place, QStringLiteral("--from"), start,
                    QStringLiteral("--to"),
                    monday.addDays(7).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                    QStringLiteral("--json")});
        ASSERT_EQ(campaign.status, 0) << campaign.err.toStdString();
        const QJsonObject expected = QJsonDocument::fromJson(campaign.out.toUtf8()).object();
        const QJsonObject stored =
            QJsonDocument::fromJson(
                db.query(QStringLiteral("SELECT statistics FROM kapstat.weeks WHERE week_start = "
                                        "'%1'")
                             .arg(start))
                    .value(0)
                    .toUtf8())
                .object();
        EXPECT_EQ(withoutFiles(stored), withoutFiles(expected)) << start.toStdString();
    }
    // The evenings fail the voltage in every whole week; the first and last weeks are part weeks.
    const QStringList verdicts = weeks(QStringLiteral("verdict, failing, coverage"));
    EXPECT_TRUE(verdicts.first().contains(QStringLiteral("incomplete")))
        << verdicts.join('\n').toStdString();
    EXPECT_TRUE(verdicts.filter(QStringLiteral("fail {voltage")).size() >= 1)
        << verdicts.join('\n').toStdString();
    EXPECT_TRUE(verdicts.filter(QStringLiteral(" pass ")).isEmpty());
}

TEST_F(Weeks, APushRecomputesTheWeeksItAddedRecordsToOnly)
{
    ASSERT_EQ(downloadAndPush(db, dir, 2 * 1008, QStringLiteral("pierwszy")).status, 0);
    const QStringList before = weeks(QStringLiteral("computed_at"));
    // The same recording longer: its new records fall into the last week and the next.
    const CliRun longer = downloadAndPush(db, dir, 2 * 1008 + 30, QStringLiteral("drugi"));
    ASSERT_EQ(longer.status, 0) << longer.err.toStdString();
    const QStringList after = weeks(QStringLiteral("computed_at"));
    ASSERT_EQ(after.size(), before.size()) << after.join('\n').toStdString();
    int recomputed = 0;
    for (qsizetype i = 0; i < after.size(); ++i)
        recomputed += after[i] != before[i];
    EXPECT_EQ(recomputed, 1) << after.join('\n').toStdString();
    EXPECT_NE(after.last(), before.last()) << "the week that got the new records";
}

TEST_F(Weeks, IncidentsAndTheNotifyingCommandTellWhatFailedAndHappened)
{
    const QString told = dir.filePath(QStringLiteral("powiadomienie.jsonl"));
    const CliRun run = downloadAndPush(
        db, dir, 3 * 1008, QStringLiteral("odbior"),
        {QStringLiteral("--notify"), QStringLiteral("cat > '%1'; exit 3").arg(told)});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("kod wyjścia 3"))) << run.err.toStdString();

    const CliRun json = archive({QStringLiteral("incidents"), QStringLiteral("--db"), db.url(),
                                 QStringLiteral("--since"), QStringLiteral("2000-01-01 00:00:00"),
                                 QStringLiteral("--json")});
    ASSERT_EQ(json.status, 0) << json.err.toStdString();
    QStringList kinds;
    for (const QString& line : json.out.split('\n', Qt::SkipEmptyParts))
        kinds << QJsonDocument::fromJson(line.toUtf8()).object().value("kind").toString();
    EXPECT_TRUE(kinds.contains(QStringLiteral("week"))) << json.out.toStdString();
    EXPECT_TRUE(kinds.contains(QStringLiteral("interruption"))) << json.out.toStdString();
    EXPECT_TRUE(kinds.contains(QStringLiteral("silent"))) << "the emulator's records are old";

    // What the command was told: the push's new incidents, the silence not among them.
    QFile file(told);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    QStringList expected = json.out.split('\n', Qt::SkipEmptyParts);
    expected.removeIf([](const QString& line) { return line.contains("\"silent\""); });
    EXPECT_EQ(lines, expected);

    const CliRun text = archive({QStringLiteral("incidents"), QStringLiteral("--db"), db.url(),
                                 QStringLiteral("--since"), QStringLiteral("2000-01-01 00:00:00")});
    EXPECT_TRUE(text.out.contains(QStringLiteral("tydzień nie spełnia normy: voltage")))
        << text.out.toStdString();
    EXPECT_TRUE(text.out.contains(QStringLiteral(": przerwa w zasilaniu L")))
        << text.out.toStdString();

    // A place that may be silent longer is not silent; `archive assess` gives the same weeks.
    db.query(QStringLiteral("UPDATE kapstat.places SET silence_limit = interval '100 years'"));
    // (The downloads name the pulled copies' temporary files.)
    const QString assessed =
        QStringLiteral("verdict, failing, coverage, statistics - 'downloads', events");
    const QStringList stored = weeks(assessed);
    const CliRun assess = archive({QStringLiteral("assess"), QStringLiteral("--db"), db.url()});
    EXPECT_EQ(assess.status, 0) << assess.err.toStdString();
    EXPECT_EQ(weeks(assessed), stored);
    EXPECT_FALSE(archive({QStringLiteral("incidents"), QStringLiteral("--db"), db.url()})
                     .out.contains(QStringLiteral("milczy")));
}
