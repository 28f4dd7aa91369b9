// "The first ten minutes" of the README, walked through the real program with its emulated
// recorder as kapstat --sim starts it: every step through the menu action the README names and
// the dialog it opens, each showing data rather than an empty table or a refusal.
#include "../print/pdftext.h"
#include "app/browsingactions.h"
#include "browse/browsestate.h"
#include "browse/chartwindow.h"
#include "browse/frozentableview.h"
#include "browse/gridheader.h"
#include "browse/tablewindow.h"
#include "common/customplot.h"
#include "demonstrationtest.h"
#include "download/downloadfoldername.h"
#include "link/recorderstatus.h"
#include "link/statuswindow.h"
#include "link/textgrid.h"
#include "print/printoptionswindow.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPdfWriter>
#include <QTest>

using namespace kapstat;
using download::DownloadConversation;
using download::TableKind;
using tests::throughModal;
using tests::waitUntil;

namespace {

class FirstTenMinutesTest : public tests::DemonstrationTest
{
protected:
    QTemporaryDir exportDir;
};

} // namespace

TEST_F(FirstTenMinutesTest, TheDemonstrationShowsDataAtEveryStep)
{
    // 1. kapstat --sim: the demonstration on a pseudo-terminal, chosen as the port.
    startDemonstration();
    app::MainWindow& main = program->mainWindow();
    EXPECT_EQ(main.databaseFolder(), databaseDir.path());

    // 2. Rejestrator → Pokaż stan rejestratora.
    QString records, serial;
    EXPECT_TRUE(throughModal(actions().recorderStatus, [&](QWidget* shown) {
        auto* status = qobject_cast<link::StatusWindow*>(shown);
        ASSERT_TRUE(status);
        waitUntil([&] {
            return !status->statusGrid()->textAt(link::RecorderStatus::SerialNumber, 1).isEmpty();
        });
        records = status->statusGrid()->textAt(link::RecorderStatus::RecordCount, 1);
        serial = status->statusGrid()->textAt(link::RecorderStatus::SerialNumber, 1);
        status->reject();
    }));
    EXPECT_EQ(records, QStringLiteral("2016"));
    EXPECT_EQ(serial.trimmed(), QStringLiteral("KAP-640 nr 064/2005 wer.2.1"));

    // 3. Rejestrator → Odbierz dane pomiarowe.
    ASSERT_EQ(downloadThrough(actions().download), DownloadConversation::Outcome::Completed);
    program->messageWindow().close(); // "Zamknij" under the message naming the folder
    // Rejestrator → Odbierz nowe dane pomiarowe: the recorder holds nothing the disk lacks.
    ASSERT_EQ(downloadThrough(actions().downloadNew), DownloadConversation::Outcome::NothingNew);
    EXPECT_TRUE(program->messageWindow().text().startsWith(
        QStringLiteral("Brak nowych danych w rejestratorze od odbioru ")));
    program->messageWindow().close();
    const QStringList folders =
        QDir(databaseDir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(folders.size(), 1) << "no folder for nothing new";
    const auto folder = download::DownloadFolderName::parse(folders.first());
    ASSERT_TRUE(folder) << folders.first().toStdString();

    // 4. Plik → Otwórz pomiary: a place, its newest download, "Otwórz z bazy".
    EXPECT_TRUE(openNewestDownload([&](app::DatabaseDirectoryDialog& dialog) {
        QListWidget* places = dialog.placeList();
        ASSERT_EQ(places->count(), 2);
        EXPECT_EQ(places->item(0)->text(), QStringLiteral("Stacja 1"));
        EXPECT_EQ(places->item(1)->text(), QStringLiteral("Stacja 2"));
        QTableWidget* grid = dialog.databaseGrid();
        const int newest = grid->rowCount() - 1;
        EXPECT_EQ(grid->item(newest, 0)->text(),
                  folder->time.toString(QStringLiteral("yy-MM-dd hh:mm:ss")));
        EXPECT_EQ(grid->item(newest, 1)->text(), QStringLiteral("20-01-01 00:00:00"));
        EXPECT_EQ(grid->item(newest, 2)->text(), QStringLiteral("064\\2005"));
    }));
    browse::BrowseState& state = program->browseState();
    ASSERT_TRUE(state.isOpen());
    app::BrowsingActions& browsing = program->browsing();
    browse::TableWindow& rms = browsing.tableWindow(TableKind::Rms);
    EXPECT_TRUE(rms.isVisible());
    EXPECT_EQ(state.model(TableKind::Rms)->rowCount(), 1008);
    EXPECT_TRUE(main.informationPanel()->isVisible());

    // 5. Three column titles clicked in the table, then Pokaż → Wykres pomiarów RMS.
    for (const char* column : {"UL1min", "UL1max", "UL1sr"})
        Q_EMIT rms.grid()->titles()->sectionClicked(
            state.model(TableKind::Rms)->columnOf(QString::fromLatin1(column)));
    EXPECT_EQ(state.chartSelection().count(), 3);
    EXPECT_TRUE(throughModal(actions().rmsChart, [&](QWidget* shown) {
        auto* chart = qobject_cast<browse::ChartWindow*>(shown);
        ASSERT_TRUE(chart);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(chart->plot()->graph(i)->data()->size(), 1000) << i;
        EXPECT_EQ(chart->plot()->graph(0)->name(), QStringLiteral("UL1min"));
        chart->reject();
    }));

    // 6. Plik → Eksportuj dane do pliku TXT, through the file dialog.
    const QString exported = exportDir.filePath(QStringLiteral("stacja1.prn"));
    EXPECT_TRUE(throughModal(actions().exportText, [&](QWidget* shown) {
        auto* dialog = qobject_cast<QFileDialog*>(shown);
        ASSERT_TRUE(dialog);
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(name);
        name->setText(exported);
        QTest::keyClick(name, Qt::Key_Return);
    }));
    QFile text(exported);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly)) << exported.toStdString();
    EXPECT_EQ(text.readAll().count('\n'), 1 + 1008);

    // 7. The report's button on the tool bar: its verdict fails on the supply voltage.
    ASSERT_TRUE(actions().complianceReport->isEnabled());
    QStringList report;
    EXPECT_TRUE(throughModal(actions().complianceReport, [&](QWidget* shown) {
        auto* window = qobject_cast<print::PrintOptionsWindow*>(shown);
        ASSERT_TRUE(window);
        const QString pdf = exportDir.filePath(QStringLiteral("raport.pdf"));
        {
            QPdfWriter writer(pdf);
            EXPECT_TRUE(window->paintReport(writer));
        }
        report = pdfPages(pdf);
        window->reject();
    }));
    const QString page = report.join(QLatin1Char('\n'));
    EXPECT_TRUE(page.contains(QStringLiteral("NAPIĘCIE ZASILAJĄCE")));
    EXPECT_EQ(linesWith(page, QStringLiteral("87%M")).size(), 1) << page.toStdString();
    EXPECT_TRUE(linesWith(page, QStringLiteral("87%M")).value(0).trimmed().startsWith('*'));
    EXPECT_TRUE(linesWith(page, QStringLiteral("50Hz-1%+1% 100%N")).size() == 1);
}
