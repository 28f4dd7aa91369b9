// The archive's work as the window sees it: run on a thread of its own while the caller's event
// loop keeps turning, with its state, progress and message in the model; an empty archive is a
// connected one; a stop while connecting, while the server holds a push back, or in the middle of
// a pull leaves nothing behind.
#include "archive/archivemodel.h"
#include "archive/pgconnection.h"
#include "archiveserver.h"
#include "cliprocess.h"

#include <QDirIterator>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace kapstat;
using archive::ArchiveModel;

namespace {

// Turns the caller's event loop until the model's work has ended, ticking a clock meanwhile; the
// ticks counted. `onTick` may act on the model as a window would.
int turnUntilDone(ArchiveModel& model, const std::function<void(int tick)>& onTick = {})
{
    int ticks = 0;
    QEventLoop loop;
    QTimer clock;
    QObject::connect(&clock, &QTimer::timeout, [&] {
        ++ticks;
        if (onTick)
            onTick(ticks);
    });
    QObject::connect(&model, &ArchiveModel::changed, &loop, [&] {
        if (!model.isRunning())
            loop.quit();
    });
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    clock.start(20);
    if (model.isRunning())
        loop.exec();
    return ticks;
}

class ArchiveWork : public testing::Test
{
protected:
    void SetUp() override
    {
        const CliRun init = runCli(
            {QStringLiteral("archive"), QStringLiteral("init"), QStringLiteral("--db"), db.url()});
        ASSERT_EQ(init.status, 0) << init.err.toStdString();
    }

    // The .POM of an emulator's download of so many records (harmonics and events too).
    QString download(int records)
    {
        const QString folder = dir.filePath(QStringLiteral("odbiory"));
        const CliRun run =
            runCli({QStringLiteral("--sim"), QStringLiteral("--preset"), QStringLiteral("norma"),
                    QStringLiteral("--records"), QString::number(records),
                    QStringLiteral("download"), QStringLiteral("--db"), folder});
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        QDirIterator poms(folder, {QStringLiteral("*.POM")}, QDir::Files,
                          QDirIterator::Subdirectories);
        return poms.hasNext() ? poms.next() : QString();
    }

    // Pushes the download and chooses its place for a pull.
    void pushAndChoose(const QString& pom)
    {
        ASSERT_TRUE(model.push(address, pom));
        turnUntilDone(model);
        ASSERT_EQ(model.state(), ArchiveModel::State::Done) << model.message().toStdString();
        ASSERT_EQ(model.places().size(), 1);
        model.choosePlace(model.places().first().name);
    }

    qint64 archived(const char* table) const
    {
        return db.count(QStringLiteral("SELECT count(*) FROM kapstat.%1").arg(table));
    }

    ArchiveDatabase db{
        QString::fromUtf8(testing::UnitTest::GetInstance()->current_test_info()->name())};
    const archive::ArchiveJob::Address address{db.url(), {}};
    QTemporaryDir dir;
    const QString databaseFolder = dir.filePath(QStringLiteral("baza"));
    ArchiveModel model;
};

// Another session holding the archive's places locked, as a long statement of a colleague
// would: a push waits for it at its first statement.
class PlacesHeld
{
public:
    explicit PlacesHeld(const ArchiveDatabase& db)
    {
        held = m_session.open(db.url()) && m_session.run(QStringLiteral("BEGIN")) &&
               m_session.run(QStringLiteral("LOCK TABLE kapstat.places IN EXCLUSIVE MODE"));
    }
    void release() { m_session.run(QStringLiteral("COMMIT")); }

    bool held = false;

private:
    archive::PgConnection m_session;
};

} // namespace

TEST_F(ArchiveWork, AnEmptyArchiveIsConnectedAndAFailureSaysWhy)
{
    const QString down =
        QStringLiteral("postgresql:///baza?host=%1&port=1").arg(ArchiveDatabase::socketFolder());
    archive::PgConnection refused;
    ASSERT_FALSE(refused.open(down));
    const ArchiveDatabase bare{QStringLiteral("bez_schematu")};
    const struct
    {
        QString url;
        ArchiveModel::State state;
        QString message; // its start
    } cases[] = {
        {db.url(), ArchiveModel::State::Done, QStringLiteral("Miejsc w archiwum: 0.")},
        {down, ArchiveModel::State::Failed, refused.errorText()},
        {bare.url(), ArchiveModel::State::Failed, QStringLiteral("Archiwum ")},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(model.refresh({c.url, {}}));
        EXPECT_TRUE(model.isRunning()) << "the work is not done inside the call";
        turnUntilDone(model);
        EXPECT_EQ(model.state(), c.state) << c.url.toStdString();
        EXPECT_TRUE(model.message().startsWith(c.message)) << model.message().toStdString();
        EXPECT_EQ(model.isConnected(), c.state == ArchiveModel::State::Done);
        EXPECT_TRUE(model.places().isEmpty());
    }
}

TEST_F(ArchiveWork, APushAndAPullRunWhileTheCallersEventLoopTurns)
{
    const QString pom = download(40);
    std::vector<std::pair<qint64, qint64>> reports;
    QObject::connect(&model, &ArchiveModel::progressed, [&](qint64 done, qint64 total) {
        EXPECT_EQ(QThread::currentThread(), model.thread()) << "reports come to the caller";
        reports.emplace_back(done, total);
    });

    PlacesHeld held(db);
    ASSERT_TRUE(held.held);
    ASSERT_TRUE(model.push(address, pom));
    // The push waits for the server; the caller's clock ticks on, then the way is cleared.
    constexpr int TicksHeld = 10;
    const int ticks = turnUntilDone(model, [&](int tick) {
        EXPECT_TRUE(tick > TicksHeld || model.isRunning());
        if (tick == TicksHeld)
            held.release();
    });
    EXPECT_GE(ticks, TicksHeld);
    EXPECT_EQ(model.state(), ArchiveModel::State::Done) << model.message().toStdString();
    EXPECT_TRUE(model.message().contains(QStringLiteral("nowe rekordy pomiarowe 40 z 40")))
        << model.message().toStdString();
    ASSERT_EQ(model.places().size(), 1);
    EXPECT_EQ(model.places().first().downloads.size(), 1);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().first, reports.back().second);
    EXPECT_GE(reports.back().second, 40);

    reports.clear();
    QStringList pulled;
    QObject::connect(&model, &ArchiveModel::pulled,
                     [&](const QStringList& files) { pulled = files; });
    model.choosePlace(model.places().first().name);
    ASSERT_TRUE(model.pull(address, databaseFolder));
    EXPECT_FALSE(model.pull(address, databaseFolder)) << "one piece of work at a time";
    turnUntilDone(model);
    EXPECT_EQ(model.state(), ArchiveModel::State::Done) << model.message().toStdString();
    ASSERT_EQ(pulled.size(), 1);
    EXPECT_TRUE(pulled.first().startsWith(databaseFolder + QLatin1Char('/')));
    EXPECT_TRUE(QFile::exists(pulled.first()));
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().first, reports.back().second);
    EXPECT_GE(reports.back().second, 40);
}

TEST_F(ArchiveWork, AStopLeavesNothingOfThePushOrPullUnderWay)
{
    // Connecting to a server that takes the connection and never answers.
    const SilentServer silent;
    ASSERT_TRUE(model.refresh({silent.url(), {}}));
    turnUntilDone(model, [&](int tick) {
        if (tick == 5)
            model.stop();
    });
    EXPECT_EQ(model.state(), ArchiveModel::State::Stopped);
    EXPECT_EQ(model.message(), QStringLiteral("Łączenie z archiwum przerwano."));

    // A push held back by the server: the statement it waits for is cancelled there.
    const QString pom = download(3000);
    {
        PlacesHeld held(db);
        ASSERT_TRUE(held.held);
        ASSERT_TRUE(model.push(address, pom));
        turnUntilDone(model, [&](int tick) {
            if (tick == 10)
                model.stop();
        });
        EXPECT_EQ(model.state(), ArchiveModel::State::Stopped);
        EXPECT_TRUE(model.message().startsWith(QStringLiteral("Wysyłanie do archiwum przerwano")))
            << model.message().toStdString();
    }
    EXPECT_EQ(archived("downloads"), 0);
    EXPECT_EQ(archived("places"), 0);

    // A pull stopped once it has written records.
    pushAndChoose(pom);
    bool pulled = false;
    QObject::connect(&model, &ArchiveModel::pulled, [&] { pulled = true; });
    QObject::connect(&model, &ArchiveModel::progressed, [&](qint64 done, qint64) {
        if (done > 0)
            model.stop();
    });
    ASSERT_TRUE(model.pull(address, databaseFolder));
    turnUntilDone(model);
    EXPECT_EQ(model.state(), ArchiveModel::State::Stopped) << model.message().toStdString();
    EXPECT_TRUE(model.message().startsWith(QStringLiteral("Pobieranie z archiwum przerwano")))
        << model.message().toStdString();
    EXPECT_FALSE(pulled);
    EXPECT_FALSE(QFileInfo::exists(databaseFolder));
}
