// A push and a pull watched: they count up to their total, and one stopped at any report leaves
// nothing of its work behind: no record in the archive, no file in the database folder.
#include "archive/archivepull.h"
#include "archive/archivepush.h"
#include "archive/archiveschema.h"
#include "archive/pgconnection.h"
#include "archiveserver.h"
#include "downloadeddatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace kapstat;
using archive::ArchiveProgress;

namespace {

struct Report
{
    qint64 done;
    qint64 total;
};

using StopWhen = std::function<bool(const Report&)>;

// Where a test stops the work: at its first report, after a table, while records stream, at the
// last report (all done, nothing yet committed or offered).
const std::vector<std::pair<const char*, StopWhen>> Stops = {
    {"at the start", [](const Report& r) { return r.done == 0; }},
    {"midway", [](const Report& r) { return r.done > 0 && r.done < r.total; }},
    {"while records stream", [](const Report& r) { return r.done > 0 && r.done % 1000 == 0; }},
    {"at the end", [](const Report& r) { return r.done == r.total; }},
};

// Records every report; stops at the first one the condition holds for.
ArchiveProgress::Watcher watcher(std::vector<Report>& reports, const StopWhen& stop = {})
{
    return [&reports, stop](qint64 done, qint64 total) {
        reports.push_back({done, total});
        return !stop || !stop(reports.back());
    };
}

void expectCountingUpTo(const std::vector<Report>& reports, qint64 total)
{
    ASSERT_GE(reports.size(), 3u) << "a report at the start, between and at the end";
    EXPECT_EQ(reports.front().done, 0);
    EXPECT_EQ(reports.back().done, total);
    for (size_t i = 0; i < reports.size(); ++i) {
        EXPECT_EQ(reports[i].total, total);
        if (i > 0) {
            EXPECT_LE(reports[i - 1].done, reports[i].done);
        }
    }
}

QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
}

class ArchiveProgressTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        downloads = new QTemporaryDir;
        // Harmonics and events too, and more records than go between two reports.
        pom = new QString(fixtures::downloadNormDatabase(downloads->path(), 400));
    }
    static void TearDownTestSuite()
    {
        delete pom;
        delete downloads;
    }
    void SetUp() override
    {
        ASSERT_FALSE(pom->isEmpty());
        archive::ArchiveSchema::Upgrade upgrade;
        QString error;
        ASSERT_TRUE(connection.open(db.url()) &&
                    archive::ArchiveSchema::upgrade(connection, &upgrade, &error))
            << error.toStdString() << connection.errorText().toStdString();
    }
    qint64 archivedRows() const
    {
        return db.count(QStringLiteral(
            "SELECT (SELECT count(*) FROM kapstat.downloads) + (SELECT count(*) FROM kapstat.rms) "
            "+ (SELECT count(*) FROM kapstat.harm) + (SELECT count(*) FROM kapstat.events)"));
    }
    QString place() const { return db.query(QStringLiteral("SELECT name FROM kapstat.places"))[0]; }

    static QTemporaryDir* downloads;
    static QString* pom;
    ArchiveDatabase db{
        QString::fromUtf8(testing::UnitTest::GetInstance()->current_test_info()->name())};
    archive::PgConnection connection;
    QTemporaryDir dir;
};

QTemporaryDir* ArchiveProgressTest::downloads = nullptr;
QString* ArchiveProgressTest::pom = nullptr;

} // namespace

TEST_F(ArchiveProgressTest, APushAndAPullCountTheirRecordsUpToTheTotal)
{
    std::vector<Report> pushed;
    QString error;
    const auto result = archive::ArchivePush::push(connection, *pom, &error, {}, watcher(pushed));
    ASSERT_TRUE(result) << error.toStdString();
    const qint64 records =
        result->inDownload.records + result->inDownload.harmonics + result->inDownload.events;
    EXPECT_GT(records, 1000) << "more than go between two reports";
    EXPECT_GT(result->inDownload.harmonics, 0);
    EXPECT_GT(result->inDownload.events, 0);
    expectCountingUpTo(pushed, records);

    std::vector<Report> pulled;
    ASSERT_TRUE(archive::ArchivePull::pull(connection, place(), {}, dir.filePath("baza"), &error,
                                           watcher(pulled)))
        << error.toStdString();
    expectCountingUpTo(pulled, records);
}

TEST_F(ArchiveProgressTest, AStoppedPushLeavesNothingOfItsDownloadAndTheNextPushWorks)
{
    QString error;
    for (const auto& [where, stop] : Stops) {
        std::vector<Report> seen;
        error.clear();
        EXPECT_FALSE(archive::ArchivePush::push(connection, *pom, &error, {}, watcher(seen, stop)))
            << where;
        EXPECT_TRUE(error.contains(QStringLiteral("przerwano"))) << error.toStdString();
        EXPECT_TRUE(stop(seen.back())) << where << ": no report after the stop";
        EXPECT_EQ(archivedRows(), 0) << "stopped " << where;
    }
    const auto result = archive::ArchivePush::push(connection, *pom, &error);
    ASSERT_TRUE(result) << error.toStdString();
    EXPECT_FALSE(result->alreadyArchived);
    EXPECT_EQ(result->added.records, result->inDownload.records);
}

TEST_F(ArchiveProgressTest, AStoppedPullLeavesNoFolderAndKeepsWhatWasThere)
{
    QString error;
    ASSERT_TRUE(archive::ArchivePush::push(connection, *pom, &error)) << error.toStdString();
    // A database folder that holds an earlier download of the user's.
    const QString folder = dir.filePath(QStringLiteral("baza"));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/inny odbior")));
    for (const auto& [where, stop] : Stops) {
        std::vector<Report> seen;
        error.clear();
        EXPECT_FALSE(archive::ArchivePull::pull(connection, place(), {}, folder, &error,
                                                watcher(seen, stop)));
        EXPECT_TRUE(error.contains(QStringLiteral("przerwano"))) << error.toStdString();
        EXPECT_EQ(entriesOf(folder), QStringList{QStringLiteral("inny odbior")})
            << "stopped " << where;
        const QString fresh = dir.filePath(QStringLiteral("nowy"));
        EXPECT_FALSE(archive::ArchivePull::pull(connection, place(), {}, fresh, &error,
                                                watcher(seen, stop)));
        EXPECT_FALSE(QFileInfo::exists(fresh)) << where << ": a folder the pull made goes whole";
    }
    const auto written = archive::ArchivePull::pull(connection, place(), {}, folder, &error);
    ASSERT_TRUE(written) << error.toStdString();
    EXPECT_TRUE(QFile::exists(written->first()));
}

TEST_F(ArchiveProgressTest, AStatementWaitedForIsCancelledWhenToldAndTheConnectionGoesOn)
{
    int asked = 0;
    const archive::PgResult slept = connection.exec(QStringLiteral("SELECT pg_sleep(60)"), {},
                                                    [&asked] { return ++asked < 3; });
    EXPECT_FALSE(slept.ok());
    EXPECT_EQ(asked, 3) << "not asked again once cancelled";
    EXPECT_TRUE(connection.errorText().contains(QStringLiteral("canceling statement")))
        << connection.errorText().toStdString();

    asked = 0;
    const archive::PgResult answered = connection.exec(
        QStringLiteral("SELECT 6 * 7 FROM pg_sleep(0.3)"), {}, [&asked] { return ++asked > 0; });
    ASSERT_TRUE(answered.ok()) << connection.errorText().toStdString();
    EXPECT_EQ(answered.text(0, 0), QStringLiteral("42"));
    EXPECT_GT(asked, 0) << "asked while the server worked";
}
