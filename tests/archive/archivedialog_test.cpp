// "Plik → Archiwum…" against the test server: the open measurements sent, the place listed,
// fetched into the database folder and opened; the address remembered without its password.
#include "app/archivedialog.h"
#include "archiveserver.h"
#include "browse/browsestate.h"
#include "cliprocess.h"
#include "common/settingsstore.h"
#include "config/configurationmodel.h"

#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace kapstat;

TEST(ArchiveDialog, SendsTheOpenMeasurementsListsThemAndFetchesThemBack)
{
    ArchiveDatabase db(QStringLiteral("okno_archiwum"));
    QTemporaryDir dir;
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
    config::ConfigurationModel configuration;
    browse::BrowseState browse(configuration);
    ASSERT_FALSE(browse.open(poms.next()));

    common::SettingsStore settings(dir.filePath(QStringLiteral("kap640.ini")));
    QStringList opened;
    app::ArchiveDialog dialog(settings, browse, [&](const QString& pom) { opened << pom; });
    dialog.prepare(dir.filePath(QStringLiteral("baza")));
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
    EXPECT_TRUE(opened.first().startsWith(dir.filePath(QStringLiteral("baza/"))));
    EXPECT_TRUE(QFile::exists(opened.first()));
}
