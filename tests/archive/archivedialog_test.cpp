// "Plik → Archiwum…" against the test server: the open measurements sent, the place listed,
// fetched into the database folder and opened; the address remembered without its password;
// while work runs, its progress and "Przerwij" shown and nothing else taken; a failure told in
// the window as the archive model has it.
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
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace kapstat;
using State = archive::ArchiveModel::State;

namespace {

// A download of the emulator opened as the open measurements, and the archive window over an
// empty archive, for the database folder baza/.
class ArchiveWindow : public testing::Test
{
protected:
    // Each test starts from an empty archive schema made by the command-line tool and a 30-record
    // emulator download under odbiory. The first .POM found there is opened in browse as the open
    // measurements that a push sends. The dialog is then prepared with the baza folder as its
    // database folder.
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
        // The test treats a false result from open as success, so any other result stops the test
        // here.
        ASSERT_FALSE(browse.open(poms.next()));
        dialog.prepare(databaseFolder);
    }

    // Waits, the event loop turning, until the window's work has ended.
    bool finished() const
    {
        // The wait gives up after 60 s and returns false, and the callers' ASSERTs turn that into
        // a failure instead of a hang.
        return QTest::qWaitFor([this] { return !dialog.model().isRunning(); }, 60000);
    }

    // The database is named after the running test, so each test has an archive of its own. The
    // members below depend on those declared above them (browse on configuration, settings on dir,
    // dialog on settings, browse and opened), so their order must stay.
    ArchiveDatabase db{
        QString::fromUtf8(testing::UnitTest::GetInstance()->current_test_info()->name())};
    QTemporaryDir dir;
    config::ConfigurationModel configuration;
    browse::BrowseState browse{configuration};
    common::SettingsStore settings{dir.filePath(QStringLiteral("kap640.ini"))};
    QStringList opened;
    // The callback records every .POM the dialog asks to open, which lets the tests count how many
    // files a pull opened.
    app::ArchiveDialog dialog{settings, browse, [this](const QString& pom) { opened << pom; }};
    const QString databaseFolder = dir.filePath(QStringLiteral("baza"));
};

} // namespace

TEST_F(ArchiveWindow, SendsTheOpenMeasurementsListsThemAndFetchesThemBack)
{
    const QString withPassword =
        db.url().replace(QStringLiteral(":///"), QStringLiteral("://kapstat_admin:tajne@/"));
    dialog.addressField()->setText(withPassword);
    dialog.refresh();
    ASSERT_TRUE(finished());
    EXPECT_EQ(dialog.model().state(), State::Done) << dialog.model().message().toStdString();
    EXPECT_TRUE(dialog.model().isConnected());
    EXPECT_EQ(dialog.downloadTree()->topLevelItemCount(), 0);
    EXPECT_FALSE(settings.string(common::SettingsStore::Name::ArchiveAddress)
                     ->contains(QStringLiteral("tajne")));
    // A pull needs a chosen place, and a fresh connection has none.
    EXPECT_FALSE(dialog.pullButton()->isEnabled()) << "no place chosen";

    ASSERT_TRUE(dialog.pushButton()->isEnabled());
    dialog.pushButton()->click();
    ASSERT_TRUE(finished());
    // After the push, the status label shows the model's message word for word, and all 30
    // emulator records count as new.
    EXPECT_EQ(dialog.statusLabel()->text(), dialog.model().message());
    EXPECT_TRUE(dialog.model().message().contains(QStringLiteral("nowe rekordy pomiarowe 30 z 30")))
        << dialog.model().message().toStdString();
    // The tree holds one top-level item for the single place, with the pushed download as its only
    // child.
    ASSERT_EQ(dialog.downloadTree()->topLevelItemCount(), 1);
    EXPECT_EQ(dialog.downloadTree()->topLevelItem(0)->childCount(), 1);

    // A download chosen chooses its place.
    dialog.downloadTree()->setCurrentItem(dialog.downloadTree()->topLevelItem(0)->child(0));
    EXPECT_EQ(dialog.model().chosenPlace(), dialog.model().places().first().name);
    ASSERT_TRUE(dialog.pullButton()->isEnabled());
    dialog.pullButton()->click();
    ASSERT_TRUE(finished());
    ASSERT_EQ(opened.size(), 1) << dialog.model().message().toStdString();
    // The pulled .POM is written under the database folder, handed to the open callback, and the
    // dialog closes as accepted.
    EXPECT_TRUE(opened.first().startsWith(databaseFolder + QLatin1Char('/')));
    EXPECT_TRUE(QFile::exists(opened.first()));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// The cases run one after another on the same shown dialog, so each case also proves that a stop
// leaves the window ready for the next start.
TEST_F(ArchiveWindow, WhileWorkRunsItShowsProgressAndPrzerwijOrEscStopsIt)
{
    // A server that takes the connection and never answers keeps the work going.
    const SilentServer silent;
    dialog.addressField()->setText(silent.url());
    dialog.show();
    EXPECT_FALSE(dialog.stopButton()->isVisible());
    const struct
    {
        const char* action;
        std::function<void()> start;
        std::function<void()> stop;
    } cases[] = {
        {"Połącz, Przerwij", [&] { dialog.refresh(); }, [&] { dialog.stopButton()->click(); }},
        {"Wyślij, Przerwij", [&] { dialog.pushButton()->click(); },
         [&] { dialog.stopButton()->click(); }},
        {"Połącz, Esc", [&] { dialog.refresh(); },
         [&] { QTest::keyClick(&dialog, Qt::Key_Escape); }},
    };
    for (const auto& c : cases) {
        c.start();
        ASSERT_TRUE(dialog.model().isRunning()) << c.action;
        // The 300 ms wait lets the event loop apply the visibility changes before they are
        // checked.
        QTest::qWait(300);
        EXPECT_TRUE(dialog.stopButton()->isVisible()) << c.action;
        EXPECT_TRUE(dialog.progressBar()->isVisible()) << c.action;
        // A push also begins by connecting, so every case shows the same connecting text with the
        // address.
        EXPECT_EQ(dialog.statusLabel()->text(),
                  QStringLiteral("Łączenie z archiwum…\n%1").arg(silent.url()))
            << c.action;
        for (const QWidget* idle : {static_cast<QWidget*>(dialog.pushButton()),
                                    static_cast<QWidget*>(dialog.pullButton()),
                                    static_cast<QWidget*>(dialog.addressField())})
            EXPECT_FALSE(idle->isEnabled()) << c.action;
        c.stop();
        ASSERT_TRUE(finished()) << c.action;
        EXPECT_EQ(dialog.model().state(), State::Stopped) << c.action;
        EXPECT_EQ(dialog.statusLabel()->text(), QStringLiteral("Łączenie z archiwum przerwano."))
            << c.action;
        EXPECT_FALSE(dialog.stopButton()->isVisible()) << c.action;
        EXPECT_TRUE(dialog.isVisible()) << c.action << ": a stop does not close the window";
    }
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(ArchiveWindow, AServerThatIsDownOrNeverAnswersIsAClearFailure)
{
    // Port 1 in the test socket folder has no server, so the connection is refused at once.
    const QString down =
        QStringLiteral("postgresql:///baza?host=%1&port=1").arg(ArchiveDatabase::socketFolder());
    // The expected text comes from a direct PgConnection attempt, so the test compares against
    // whatever the connection library reports, not a fixed string.
    archive::PgConnection waitedFor;
    ASSERT_FALSE(waitedFor.open(down));
    const SilentServer silent;
    // With connect_timeout=2, the silent server's failure is reported in the model's own words,
    // naming the address and the 2 s.
    const QString timingOut = silent.url(QStringLiteral("?connect_timeout=2"));
    const struct
    {
        QString url;
        QString message;
    } cases[] = {
        {down, waitedFor.errorText()}, // the message of a connection that blocks
        {timingOut, QStringLiteral("Nie można połączyć się z archiwum %1: serwer nie odpowiedział "
                                   "w ciągu 2 s")
                        .arg(timingOut)},
    };
    for (const auto& c : cases) {
        dialog.addressField()->setText(c.url);
        dialog.refresh();
        ASSERT_TRUE(finished());
        EXPECT_EQ(dialog.model().state(), State::Failed);
        EXPECT_FALSE(dialog.model().isConnected());
        EXPECT_EQ(dialog.model().message(), c.message);
        EXPECT_EQ(dialog.statusLabel()->text(), c.message);
    }
}
