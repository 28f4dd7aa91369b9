// Renders "Plik → Archiwum…" to PNG files: archive_dialog_shots [folder] [--lang pl|en]. Starts a
// PostgreSQL server of its own (as the tests do), pushes a short download of the emulated
// recorder, then sends a longer one, open, from the window (its progress pictured on the way):
// the archive's place with both downloads, the new one chosen. Before that, the window connecting
// to a server that never answers, stopped.
#include "app/archivedialog.h"
#include "archive/archivepush.h"
#include "archive/archiveschema.h"
#include "archive/pgconnection.h"
#include "browse/browsestate.h"
#include "common/settingsstore.h"
#include "config/configurationmodel.h"
#include "downloadeddatabase.h"
#include "windowshot.h"

#include <QEventLoop>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

using namespace kapstat;

namespace {

// Pushes the download into a fresh archive at the URL; false with the message.
bool archiveFirst(const QString& url, const QString& selectionFile, QString* error)
{
    archive::PgConnection db;
    archive::ArchiveSchema::Upgrade upgrade;
    if (db.open(url) && archive::ArchiveSchema::upgrade(db, &upgrade, error) &&
        archive::ArchivePush::push(db, selectionFile, error))
        return true;
    if (error->isEmpty())
        *error = db.errorText();
    return false;
}

// Turns the event loop until the window's work has ended.
void waitForWork(const app::ArchiveDialog& dialog)
{
    QEventLoop loop;
    QObject::connect(&dialog.model(), &archive::ArchiveModel::changed, &loop, [&] {
        if (!dialog.model().isRunning())
            loop.quit();
    });
    if (dialog.model().isRunning())
        loop.exec();
}

// The window connecting to a server that takes the connection and never answers, then stopped.
bool connectingShot(app::ArchiveDialog& dialog, const QDir& folder)
{
    QTcpServer silent;
    silent.listen(QHostAddress::LocalHost);
    dialog.addressField()->setText(
        QStringLiteral("postgresql://zespol@127.0.0.1:%1/archiwum").arg(silent.serverPort()));
    bool saved = false;
    QTimer::singleShot(600, &dialog, [&] {
        saved = saveWindowShot(dialog, folder, QStringLiteral("archiwum-laczenie.png"));
        dialog.stopButton()->click();
    });
    dialog.refresh();
    waitForWork(dialog);
    return saved;
}

} // namespace

int main(int argc, char** argv)
{
    const ShotProgram program(argc, argv);
    const auto& folder = program.folder();
    const QString server =
        QStringLiteral("/tmp/kapstat-pg-shots-%1").arg(QCoreApplication::applicationPid());
    const QString script = QStringLiteral(KAPSTAT_PGSERVER);
    if (!folder || QProcess::execute(script, {QStringLiteral("start"), server}) != 0)
        return 1;
    const QString url =
        QStringLiteral("postgresql:///postgres?host=%1&user=kapstat_admin").arg(server);
    QTemporaryDir work;
    // Each download in a folder of its own, made first.
    const QString a = work.filePath(QStringLiteral("a"));
    const QString b = work.filePath(QStringLiteral("b"));
    QDir().mkpath(a);
    QDir().mkpath(b);
    const QString first = fixtures::downloadNormDatabase(a, 120);
    const QString second = fixtures::downloadRichDatabase(b, device::MeasuringSystem::Star, 60);
    QString error;
    bool saved = archiveFirst(url, second, &error);

    common::SettingsStore settings(work.filePath(QStringLiteral("kap640.ini")));
    config::ConfigurationModel configuration;
    browse::BrowseState browse(configuration);
    browse.open(first);
    app::ArchiveDialog dialog(settings, browse, [](const QString&) {});
    dialog.prepare(work.filePath(QStringLiteral("baza")));
    dialog.resize(dialog.sizeHint());
    dialog.show();
    saved = saved && connectingShot(dialog, *folder);
    dialog.addressField()->setText(url);
    dialog.refresh();
    waitForWork(dialog);
    saved = saved && dialog.model().isConnected();
    bool progressTaken = false;
    bool progressSaved = false;
    QObject::connect(&dialog.model(), &archive::ArchiveModel::progressed, [&](qint64 done, qint64) {
        // Taking the picture turns the event loop: later reports are not pictured again.
        if (done > 0 && !progressTaken) {
            progressTaken = true;
            progressSaved =
                saveWindowShot(dialog, *folder, QStringLiteral("archiwum-wysylanie.png"));
        }
    });
    dialog.pushButton()->click();
    waitForWork(dialog);
    // The offscreen screen is narrower than a desktop's: widen the window by what its list would
    // scroll, as a user would.
    QTreeWidget* tree = dialog.downloadTree();
    QApplication::processEvents();
    for (int widened = 0; widened < 3 && tree->horizontalScrollBar()->maximum() > 0; ++widened) {
        dialog.resize(dialog.width() + tree->horizontalScrollBar()->maximum(), dialog.height());
        QApplication::processEvents();
    }
    if (tree->topLevelItemCount() > 0 && tree->topLevelItem(0)->childCount() > 1)
        tree->setCurrentItem(tree->topLevelItem(0)->child(1));
    saved =
        saved && progressSaved && saveWindowShot(dialog, *folder, QStringLiteral("archiwum.png"));
    QProcess::execute(script, {QStringLiteral("stop"), server});
    if (!saved)
        std::fprintf(stderr, "%s\n", qPrintable(error));
    return saved ? 0 : 1;
}
