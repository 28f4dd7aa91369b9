// The archive's weekly assessments, incidents and the notifying command, against the test server
// with the emulator's downloads pushed by the push code.
#include "archiveserver.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Prefixes the archive subcommand to the given arguments.
CliRun archive(const QStringList& arguments)
{
    return runCli(QStringList{QStringLiteral("archive")} + arguments);
}

// The fleet's place that fails the voltage every evening, its recording `records` long.
FleetPlace weakSupply(int records)
{
    // Copies the first place of smallFleet and only changes its record count.
    FleetPlace place = smallFleet().first();
    place.records = records;
    return place;
}

class Weeks : public testing::Test
{
protected:
    // Names the database after the running test, so each test works on its own database.
    Weeks() : db(QString::fromUtf8(testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
    }
    void SetUp() override
    {
        // An ASSERT in SetUp stops the test before its body runs if init fails.
        ASSERT_EQ(archive({QStringLiteral("init"), QStringLiteral("--db"), db.url()}).status, 0);
    }
    // Returns one string per row: week_start, then the given columns joined by spaces (concat_ws
    // skips NULLs). The rows are ordered by week and place. The columns are pasted into the SQL
    // unquoted, so callers may pass expressions.
    QStringList weeks(const QString& columns) const
    {
        return db.query(QStringLiteral("SELECT concat_ws(' ', week_start, %1) FROM kapstat.weeks "
                                       "ORDER BY week_start, place_id")
                            .arg(columns));
    }
    // The week's row holds what `campaign --archive --json` tells of that week, verdict and all.
    void expectTheCampaignOfTheWeek(const FleetPlace& place, const QString& start) const
    {
        SCOPED_TRACE(start.toStdString());
        // --to is the Monday plus seven days, so 2026-03-02 00:00:00 runs up to 2026-03-09
        // 00:00:00.
        const QDateTime monday =
            QDateTime::fromString(start, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        const CliRun campaign =
            runCli({QStringLiteral("campaign"), QStringLiteral("--archive"), db.url(),
                    QStringLiteral("--place"), place.name, QStringLiteral("--from"), start,
                    QStringLiteral("--to"),
                    monday.addDays(7).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                    QStringLiteral("--json")});
        ASSERT_EQ(campaign.status, 0) << campaign.err.toStdString();
        const QJsonObject expected = QJsonDocument::fromJson(campaign.out.toUtf8()).object();
        // Only week_start selects the row, so value(0) takes the first row when several places
        // share a week.
        const QString row = db.query(QStringLiteral("SELECT concat_ws(' ', verdict, statistics) "
                                                    "FROM kapstat.weeks WHERE week_start = '%1'")
                                         .arg(start))
                                .value(0);
        // The row is split at its first space: part 0 is the verdict, and section(' ', 1) keeps
        // everything after it, spaces included, as the statistics JSON.
        const QJsonObject stored =
            QJsonDocument::fromJson(row.section(QLatin1Char(' '), 1).toUtf8()).object();
        EXPECT_EQ(withoutFiles(stored), withoutFiles(expected));
        EXPECT_EQ(row.section(QLatin1Char(' '), 0, 0),
                  expected.value(QStringLiteral("verdict")).toString());
    }

    ArchiveDatabase db;
    QTemporaryDir dir;
};

} // namespace

TEST_F(Weeks, EachWeekIsTheCampaignOfThatWeekOverTheArchive)
{
    const FleetPlace place = weakSupply(3 * 1008);
    const CliRun run = downloadAndPush(db, dir.filePath(QStringLiteral("odbior")), place);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QStringList starts =
        db.query(QStringLiteral("SELECT week_start FROM kapstat.weeks ORDER BY 1"));
    // The recording spans at least three weeks, so there are whole weeks between the part weeks.
    ASSERT_GE(starts.size(), 3);
    for (const QString& start : starts)
        expectTheCampaignOfTheWeek(place, start);
    // The evenings fail the voltage in every whole week; the first and last weeks are part weeks.
    const QStringList verdicts = weeks(QStringLiteral("verdict, failing, coverage"));
    EXPECT_TRUE(verdicts.first().contains(QStringLiteral("incomplete")))
        << verdicts.join('\n').toStdString();
    // Each row reads week_start verdict failing coverage, so this matches a fail verdict whose
    // failing list starts with voltage.
    EXPECT_TRUE(verdicts.filter(QStringLiteral("fail {voltage")).size() >= 1)
        << verdicts.join('\n').toStdString();
    // The surrounding spaces limit the match to the verdict word, not text inside other columns.
    EXPECT_TRUE(verdicts.filter(QStringLiteral(" pass ")).isEmpty());
}

TEST_F(Weeks, APushRecomputesTheWeeksItAddedRecordsToOnly)
{
    ASSERT_EQ(
        downloadAndPush(db, dir.filePath(QStringLiteral("pierwszy")), weakSupply(2 * 1008)).status,
        0);
    // computed_at changes only when a week's row is rewritten, so comparing it before and after
    // counts the recomputed weeks.
    const QStringList before = weeks(QStringLiteral("computed_at"));
    // The same recording longer: its new records fall into the last week and the next.
    const CliRun longer =
        downloadAndPush(db, dir.filePath(QStringLiteral("drugi")), weakSupply(2 * 1008 + 30));
    ASSERT_EQ(longer.status, 0) << longer.err.toStdString();
    const QStringList after = weeks(QStringLiteral("computed_at"));
    // Equal counts mean no week row was added or dropped, so comparing rows index by index is
    // valid.
    ASSERT_EQ(after.size(), before.size()) << after.join('\n').toStdString();
    int recomputed = 0;
    for (qsizetype i = 0; i < after.size(); ++i)
        recomputed += after[i] != before[i];
    EXPECT_EQ(recomputed, 1) << after.join('\n').toStdString();
    EXPECT_NE(after.last(), before.last()) << "the week that got the new records";
    // That week is both downloads' now: its row is the archive's campaign of them.
    expectTheCampaignOfTheWeek(
        weakSupply(0),
        db.query(QStringLiteral("SELECT max(week_start) FROM kapstat.weeks")).value(0));
}

TEST_F(Weeks, IncidentsTellFailedWeeksEventsAndSilentRecordersOfTheFleet)
{
    QString error;
    ASSERT_TRUE(pushFleet(db, dir.path(), smallFleet(), &error)) << error.toStdString();
    // The --since date is earlier than any recording, so all incidents are listed.
    const CliRun json = archive({QStringLiteral("incidents"), QStringLiteral("--db"), db.url(),
                                 QStringLiteral("--since"), QStringLiteral("2000-01-01 00:00:00"),
                                 QStringLiteral("--json")});
    ASSERT_EQ(json.status, 0) << json.err.toStdString();
    QMap<QString, QSet<QString>> kinds; // of each place
    // The JSON output has one incident object per line. Each place collects the set of its kinds.
    for (const QString& line : json.out.split('\n', Qt::SkipEmptyParts)) {
        const QJsonObject incident = QJsonDocument::fromJson(line.toUtf8()).object();
        kinds[incident.value("place").toString()] << incident.value("kind").toString();
    }
    EXPECT_TRUE(kinds[QStringLiteral("Osiedle Zachód")].contains(QStringLiteral("week")));
    EXPECT_TRUE(kinds[QStringLiteral("Szkoła Południe")].contains(QStringLiteral("interruption")));
    EXPECT_FALSE(kinds[QStringLiteral("Rozdzielnia Północ")].contains(QStringLiteral("week")));
    QStringList silent;
    // A QMap iterates in key order, so silent comes out sorted by place name.
    for (auto place = kinds.cbegin(); place != kinds.cend(); ++place)
        if (place->contains(QStringLiteral("silent")))
            silent << place.key();
    EXPECT_EQ(silent, QStringList{QStringLiteral("Pompownia Wschód")}) << json.out.toStdString();

    const CliRun text = archive({QStringLiteral("incidents"), QStringLiteral("--db"), db.url(),
                                 QStringLiteral("--since"), QStringLiteral("2000-01-01 00:00:00")});
    // Without --json the same incidents are printed as Polish sentences, one per incident.
    const QStringList told{QStringLiteral("Osiedle Zachód: tydzień nie spełnia normy: voltage"),
                           QStringLiteral("Szkoła Południe: przerwa w zasilaniu L"),
                           QStringLiteral("Pompownia Wschód: rejestrator milczy")};
    for (const QString& line : told)
        EXPECT_TRUE(text.out.contains(line)) << text.out.toStdString();

    // `archive assess` gives the same weeks (the downloads name the pulled copies' temporary
    // files); a place that may be silent longer is not silent.
    const QString assessed =
        QStringLiteral("place_id, verdict, failing, coverage, statistics - 'downloads', events");
    const QStringList stored = weeks(assessed);
    const CliRun assess = archive({QStringLiteral("assess"), QStringLiteral("--db"), db.url()});
    EXPECT_EQ(assess.status, 0) << assess.err.toStdString();
    // Rerunning assess over the stored data must leave the compared columns of every row
    // unchanged.
    EXPECT_EQ(weeks(assessed), stored);
    // With a silence limit of a hundred years no recorder counts as silent. This listing has no
    // --since.
    db.query(QStringLiteral("UPDATE kapstat.places SET silence_limit = interval '100 years'"));
    EXPECT_FALSE(archive({QStringLiteral("incidents"), QStringLiteral("--db"), db.url()})
                     .out.contains(QStringLiteral("milczy")));
}

TEST_F(Weeks, TheNotifyingCommandIsToldThePushsNewIncidents)
{
    const QString told = dir.filePath(QStringLiteral("powiadomienie.jsonl"));
    // The shell command stores its standard input in the file and then exits with 3. The push
    // still ends with status 0 and only reports that exit code on stderr.
    const QStringList notify{QStringLiteral("--notify"),
                             QStringLiteral("cat > '%1'; exit 3").arg(told)};
    const FleetPlace place = weakSupply(3 * 1008);
    const CliRun run = downloadAndPush(db, dir.filePath(QStringLiteral("pierwszy")), place, notify);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("kod wyjścia 3"))) << run.err.toStdString();

    // What the command was told: the push's incidents, the silence (a state) not among them.
    const CliRun json = archive({QStringLiteral("incidents"), QStringLiteral("--db"), db.url(),
                                 QStringLiteral("--since"), QStringLiteral("2000-01-01 00:00:00"),
                                 QStringLiteral("--json")});
    // The expected lines are the full incident listing minus its silent entries, kept in their
    // order, because the file is compared line by line.
    QStringList expected = json.out.split('\n', Qt::SkipEmptyParts);
    expected.removeIf([](const QString& line) { return line.contains("\"silent\""); });
    EXPECT_FALSE(expected.isEmpty());
    QFile file(told);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts), expected);

    // The same recording again brings nothing new: the command is not run.
    const CliRun again = downloadAndPush(db, dir.filePath(QStringLiteral("drugi")), place, notify);
    ASSERT_EQ(again.status, 0) << again.err.toStdString();
    // The absence of the notification message on stderr is taken as the command not having run.
    EXPECT_FALSE(again.err.contains(QStringLiteral("Powiadomienie"))) << again.err.toStdString();
}
