// "Plik → Archiwum…" against the test server: the open measurements sent, the place listed,
// fetched into the database folder and opened; the address remembered without its password; a
// push and a pull showing their progress and stopped by "Przerwij"; connecting that never blocks
// the window and can be stopped.
#include "app/archivedialog.h"
#include "archive/pgconnection.h"
#include "archiveserver.h"
#include "browse/browsestate.h"
#include "cliprocess.h"
#include "common/settingsstore.h"
#include "config/configurationmodel.h"

#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace kapstat;

namespace {

// A download of the emulator opened as the open measurements, and the archive window over an
// empty archive, for the database folder baza/.
class ArchiveWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(runCli({QStringLiteral("archive"), QStringLiteral("init"), QStringLiteral("--db"),
                          db.url()})
                      .status,
                  0);
        const CliRun downloaded =
            runCli({QStringLiteral("--sim"), QStringLiteral("--records"), QStringLiteral("30"),
                    QStringLiteral("download"), QStringLiteral("--db"),
                    dir.filePath(QStringLiteral("odbiory"))});
        ASSERT_EQ(downloaded.status, 0) << downloaded.err.toStdString();
        QDirIterator poms(dir.filePath(QStringLiteral("odbiory")), {QStringLiteral("*.POM")},
                          QDir::Files, QDirIterator::Subdirectories);
        ASSERT_TRUE(poms.hasNext());
        ASSERT_FALSE(browse.open(poms.next()));
        dialog.prepare(databaseFolder);
    }

    ArchiveDatabase db{
        QString::fromUtf8(testing::UnitTest::GetInstance()->current_test_info()->name())};
    QTemporaryDir dir;
    config::ConfigurationModel configuration;
    browse::BrowseState browse{configuration};
    common::SettingsStore settings{dir.filePath(QStringLiteral("kap640.ini"))};
    QStringList opened;
    app::ArchiveDialog dialog{settings, browse, [this](const QString& pom) { opened << pom; }};
    const QString databaseFolder = dir.filePath(QStringLiteral("baza"));
};

} // namespace

TEST_F(ArchiveWindow, SendsTheOpenMeasurementsListsThemAndFetchesThemBack)
{
    const QString withPassword =
        db.url().replace(QStringLiteral(":///"), QStringLiteral("://kapstat_admin:tajne@/"));
    dialog.addressField()->setText(withPassword);
    ASSERT_TRUE(dialog.refresh()) << dialog.statusLabel()->text().toStdString();
    EXPECT_EQ(dialog.downloadTree()->topLevelItemCount(), 0);
    EXPECT_FALSE(settings.string(common::SettingsStore::Name::ArchiveAddress)
                     ->contains(QStringLiteral("tajne")));
    EXPECT_FALSE(dialog.pullButton()->isEnabled());

    ASSERT_TRUE(dialog.pushButton()->isEnabled());
    dialog.pushButton()->click();
    EXPECT_TRUE(
        dialog.statusLabel()->text().contains(QStringLiteral("nowe rekordy pomiarowe 30 z 30")))
        << dialog.statusLabel()->text().toStdString();
    ASSERT_EQ(dialog.downloadTree()->topLevelItemCount(), 1);
    EXPECT_EQ(dialog.downloadTree()->topLevelItem(0)->childCount(), 1);

    dialog.downloadTree()->setCurrentItem(dialog.downloadTree()->topLevelItem(0)->child(0));
    ASSERT_TRUE(dialog.pullButton()->isEnabled());
    dialog.pullButton()->click();
    ASSERT_EQ(opened.size(), 1) << dialog.statusLabel()->text().toStdString();
    EXPECT_TRUE(opened.first().startsWith(databaseFolder + QLatin1Char('/')));
    EXPECT_TRUE(QFile::exists(opened.first()));
}

TEST_F(ArchiveWindow, PushAndPullShowTheirProgressAndStopLeavingNothing)
{
    dialog.addressField()->setText(db.url());
    ASSERT_TRUE(dialog.refresh()) << dialog.statusLabel()->text().toStdString();
    // "Przerwij" pressed at the first report with records done, while stopping is wanted.
    bool stopping = true;
    std::vector<std::pair<qint64, qint64>> reports;
    QObject::connect(&dialog, &app::ArchiveDialog::progressed, [&](qint64 done, qint64 total) {
        reports.emplace_back(done, total);
        auto* progress = dialog.findChild<QProgressDialog*>();
        ASSERT_TRUE(progress && progress->isVisible());
        EXPECT_TRUE(progress->labelText().contains(QStringLiteral("%1 z %2").arg(done).arg(total)))
            << progress->labelText().toStdString();
        if (stopping && done > 0)
            progress->findChild<QPushButton*>()->click();
    });
    const auto expectStopped = [&] {
        EXPECT_TRUE(dialog.statusLabel()->text().contains(QStringLiteral("przerwano")))
            << dialog.statusLabel()->text().toStdString();
        EXPECT_TRUE(dialog.statusLabel()->styleSheet().isEmpty()) << "a stop is no failure";
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(opened.isEmpty());
    };

    dialog.pushButton()->click();
    expectStopped();
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM kapstat.downloads")), 0);
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM kapstat.rms")), 0);

    stopping = false;
    reports.clear();
    dialog.pushButton()->click();
    EXPECT_TRUE(
        dialog.statusLabel()->text().contains(QStringLiteral("nowe rekordy pomiarowe 30 z 30")))
        << dialog.statusLabel()->text().toStdString();
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().first, reports.back().second);
    EXPECT_GE(reports.back().second, 30);

    ASSERT_EQ(dialog.downloadTree()->topLevelItemCount(), 1);
    dialog.downloadTree()->setCurrentItem(dialog.downloadTree()->topLevelItem(0));
    stopping = true;
    dialog.pullButton()->click();
    expectStopped();
    EXPECT_FALSE(QFileInfo::exists(databaseFolder));

    stopping = false;
    reports.clear();
    ASSERT_TRUE(dialog.pullButton()->isEnabled());
    dialog.pullButton()->click();
    ASSERT_EQ(opened.size(), 1) << dialog.statusLabel()->text().toStdString();
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().first, reports.back().second);
    EXPECT_GE(reports.back().second, 30);
}

TEST_F(ArchiveWindow, ConnectingToAServerThatNeverAnswersKeepsTheWindowLiveAndCanBeStopped)
{
    const SilentServer silent;
    dialog.addressField()->setText(silent.url());
    const struct
    {
        const char* action;
        std::function<void()> run;
    } actions[] = {
        {"Połącz", [&] { dialog.refresh(); }},
        {"Wyślij", [&] { dialog.pushButton()->click(); }},
        {"Pobierz", [&] { dialog.pullChosenPlace(); }},
    };
    for (const auto& action : actions) {
        // A clock of the window's own; once it has gone on for a while, "Przerwij" is pressed.
        constexpr int TicksBeforeStop = 10;
        int ticks = 0;
        QString shown;
        QTimer clock;
        QObject::connect(&clock, &QTimer::timeout, [&] {
            auto* progress = dialog.findChild<QProgressDialog*>();
            if (++ticks < TicksBeforeStop || !progress || !progress->isVisible())
                return;
            shown = progress->labelText();
            progress->findChild<QPushButton*>()->click();
        });
        clock.start(50);
        action.run();
        EXPECT_GE(ticks, TicksBeforeStop) << action.action;
        EXPECT_EQ(shown, QStringLiteral("Łączenie z archiwum…\n%1").arg(silent.url()))
            << action.action;
        EXPECT_EQ(dialog.statusLabel()->text(), QStringLiteral("Łączenie z archiwum przerwano."))
            << action.action;
        EXPECT_TRUE(dialog.statusLabel()->styleSheet().isEmpty()) << "a stop is no failure";
        EXPECT_EQ(dialog.downloadTree()->topLevelItemCount(), 0);
    }
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(ArchiveWindow, AServerThatIsDownOrNeverAnswersIsAClearFailure)
{
    const QString down =
        QStringLiteral("postgresql:///baza?host=%1&port=1").arg(ArchiveDatabase::socketFolder());
    archive::PgConnection waitedFor;
    ASSERT_FALSE(waitedFor.open(down));
    dialog.addressField()->setText(down);
    EXPECT_FALSE(dialog.refresh());
    EXPECT_EQ(dialog.statusLabel()->text(), waitedFor.errorText())
        << "the message of a connection that blocks";
    EXPECT_FALSE(dialog.statusLabel()->styleSheet().isEmpty());

    const SilentServer silent;
    const QString timingOut = silent.url(QStringLiteral("?connect_timeout=2"));
    dialog.addressField()->setText(timingOut);
    EXPECT_FALSE(dialog.refresh());
    EXPECT_EQ(dialog.statusLabel()->text(),
              QStringLiteral("Nie można połączyć się z archiwum %1: serwer nie odpowiedział w "
                             "ciągu 2 s")
                  .arg(timingOut));
    EXPECT_FALSE(dialog.statusLabel()->styleSheet().isEmpty());
}
