/*
 * Drives the three table windows of a downloaded database through the fixture DownloadedBrowsing
 * and checks what they show and do. It covers what opening shows, the context menus and their item
 * order, COMTRADE export from a samples column, and chart and print selection by title clicks and
 * menus. It also covers the phase and condition filters, jumping to a time, closing, the preview
 * window and column widths. The last test builds its own state and window to watch a damaged table
 * found while it is counted on a worker thread.
 */
#include "../print/pdftext.h"
#include "app/exportactions.h"
#include "browse/browsestate.h"
#include "browse/chartwindow.h"
#include "browse/frozentableview.h"
#include "browse/gridheader.h"
#include "browse/tablewindow.h"
#include "common/customplot.h"
#include "common/datetimetext.h"
#include "common/decimaltext.h"
#include "common/settingsstore.h"
#include "common/windows1250text.h"
#include "config/configurationmodel.h"
#include "databasefixture.h"
#include "downloadedbrowsing.h"
#include "downloadeddatabase.h"
#include "link/fakechannel.h"
#include "link/manualclock.h"
#include "link/recorderlink.h"
#include "link/scriptedprompter.h"
#include "print/quickpreviewwindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPdfWriter>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace kapstat;
using download::TableKind;

namespace {

// Each test starts with the fixture's database open and its three windows shown, as the first test
// checks.
class TableWindowTest : public fixtures::DownloadedBrowsing
{
};

} // namespace

TEST_F(TableWindowTest, OpeningShowsEveryTableThePanelAndTheActions)
{
    for (TableKind kind : {TableKind::Rms, TableKind::Harm, TableKind::Events}) {
        EXPECT_TRUE(window(kind).isVisible()) << browse::TableWindow::titleOf(kind).toStdString();
        EXPECT_FALSE(window(kind).failureNote()->isVisible());
    }
    EXPECT_EQ(window(TableKind::Harm).windowTitle(), QStringLiteral("Wyniki pomiarów odkształceń"));
    EXPECT_TRUE(main.informationPanel()->isVisible());
    const app::MainActions& actions = main.mainActions();
    for (QAction* action :
         {actions.exportText, actions.exportCsv, actions.rmsChart, actions.printQuantities})
        EXPECT_TRUE(action->isEnabled()) << action->objectName().toStdString();
    EXPECT_FALSE(actions.complianceReport->isEnabled())
        << "the database was not recorded for the norm";
    // The harmonics table holds three rows per record, so its row count must be a multiple of
    // three.
    EXPECT_GT(model(TableKind::Harm).rowCount(), 0);
    EXPECT_EQ(model(TableKind::Harm).rowCount() % 3, 0) << "one row per phase";
}

TEST_F(TableWindowTest, ContextMenusListTheirItemsInOrder)
{
    // The shared tail of the RMS and harmonics menus. The harmonics menu adds the phase submenu in
    // front, and the events menu keeps only the print and PRN export items.
    const QStringList chartAndPrint{
        "Zaznaczenie do wykresu",  "Usuń wszystkie zaznaczenia do wykresu", "-",
        "Zaznaczenie do wydruku",  "Usuń wszystkie zaznaczenia do wydruku", "-",
        "Eksport do pliku PRN...", "Pokaż tylko przekroczenia warunków"};
    EXPECT_EQ(texts(window(TableKind::Rms).buildContextMenu()), chartAndPrint);
    EXPECT_EQ(texts(window(TableKind::Harm).buildContextMenu()),
              (QStringList{"Pokaz fazy", "-"} + chartAndPrint));
    EXPECT_EQ(texts(window(TableKind::Events).buildContextMenu()),
              (QStringList{"Zaznaczenie do wydruku", "Usuń wszystkie zaznaczenia do wydruku", "-",
                           "Eksport do pliku PRN..."}));
}

TEST_F(TableWindowTest, SamplesColumnsExportTheCurrentOrEveryShownRecordAsComtrade)
{
    const QString item = QStringLiteral("Eksportuj przebiegi do COMTRADE…");
    browse::FrozenTableView& grid = *window(TableKind::Rms).grid();
    const browse::PagedTableModel& rms = model(TableKind::Rms);
    const int row = 2;
    grid.setCurrentIndex(rms.index(row, rms.columnOf(QStringLiteral("Umin"))));
    // On an ordinary column the COMTRADE item is absent; on a samples column it comes right after
    // the PRN export item.
    EXPECT_FALSE(texts(window(TableKind::Rms).buildContextMenu()).contains(item));
    grid.setCurrentIndex(rms.index(row, rms.columnOf(QStringLiteral("ProbkiIL2"))));
    const QStringList items = texts(window(TableKind::Rms).buildContextMenu());
    ASSERT_EQ(items.indexOf(item), items.indexOf(QStringLiteral("Eksport do pliku PRN...")) + 1);

    struct Asked
    {
        QWidget* parent;
        QString record;
        qint64 shown;
        browse::ComtradeChoice initial;
    };
    // Every call to the injected chooser is recorded. answer is what the chooser returns, and an
    // empty answer cancels the export.
    QList<Asked> asked;
    std::optional<browse::ComtradeChoice> answer;
    browsing.exportActions().setComtradeChooser([&](QWidget* parent, const QString& record,
                                                    qint64 shown,
                                                    const browse::ComtradeChoice& initial) {
        asked.append({parent, record, shown, initial});
        return answer;
    });
    // Builds a fresh menu on each call and triggers the COMTRADE item, as a user would.
    const auto exportFromMenu = [&] {
        for (QAction* action : window(TableKind::Rms).buildContextMenu()->actions())
            if (action->text() == item)
                action->trigger();
    };
    // Lists the .cfg files written to one subfolder of folder; each exported record gives one.
    const auto written = [&](const char* name) {
        return QDir(folder.filePath(QString::fromLatin1(name)))
            .entryList({QStringLiteral("*.cfg")}, QDir::Files);
    };

    exportFromMenu(); // cancelled
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].parent, &window(TableKind::Rms));
    // The record label starts with "nr ", the current row's Nr and " z ". shown is the number of
    // rows the grid shows.
    EXPECT_TRUE(asked[0].record.startsWith(QStringLiteral("nr ") +
                                           rms.value(row, QStringLiteral("Nr")).toString() + " z "))
        << asked[0].record.toStdString();
    EXPECT_EQ(asked[0].shown, rms.rowCount());
    EXPECT_FALSE(asked[0].initial.binary);

    // This answer writes only the current record: one .cfg whose name carries _Nr_. The prompt
    // reports the count as "COMTRADE: 1,".
    answer = browse::ComtradeChoice{false, true, folder.filePath(QStringLiteral("jeden"))};
    exportFromMenu();
    const QStringList one = written("jeden");
    ASSERT_EQ(one.size(), 1);
    EXPECT_TRUE(one[0].contains(QLatin1Char('_') + rms.value(row, QStringLiteral("Nr")).toString() +
                                QLatin1Char('_')))
        << one[0].toStdString();
    EXPECT_TRUE(prompter.lastText().contains(QStringLiteral("COMTRADE: 1,")))
        << prompter.lastText().toStdString();
    // A successful export stores its folder as ExportPath, and the next call offers that folder as
    // its initial one.
    EXPECT_EQ(settings.string(common::SettingsStore::Name::ExportPath),
              folder.filePath(QStringLiteral("jeden")));

    // The third call's initial choice carries the data file type of the second answer and the
    // stored folder. This answer writes a .cfg for every shown row.
    answer = browse::ComtradeChoice{true, false, folder.filePath(QStringLiteral("wszystkie"))};
    exportFromMenu();
    EXPECT_TRUE(asked[2].initial.binary) << "the data file type chosen last";
    EXPECT_EQ(asked[2].initial.folder, folder.filePath(QStringLiteral("jeden")));
    EXPECT_EQ(written("wszystkie").size(), rms.rowCount());
}

// A title click toggles that column in the chart selection with phase L0. The War column ignores
// the click, so the count stays one, and a second click on Umin empties the selection.
TEST_F(TableWindowTest, TitleClicksChartRmsColumnsButNotFrozenOnes)
{
    browse::FrozenTableView& grid = *window(TableKind::Rms).grid();
    const int umin = model(TableKind::Rms).columnOf(QStringLiteral("Umin"));
    const int conditions = model(TableKind::Rms).columnOf(QStringLiteral("War"));
    Q_EMIT grid.titles()->sectionClicked(umin);
    EXPECT_TRUE(state.chartSelection().contains(QStringLiteral("Umin"), QStringLiteral("L0")));
    Q_EMIT grid.titles()->sectionClicked(conditions);
    EXPECT_EQ(state.chartSelection().count(), 1);
    Q_EMIT grid.titles()->sectionClicked(umin);
    EXPECT_TRUE(state.chartSelection().isEmpty());
}

// Right-clicking a column's title opens the menu for that column, wherever the current cell is.
TEST_F(TableWindowTest, TheTitleMenuMarksTheColumnItWasOpenedOn)
{
    browse::FrozenTableView& grid = *window(TableKind::Rms).grid();
    const browse::PagedTableModel& rms = model(TableKind::Rms);
    const QStringList columns =
        fixtures::columnsStarting(*state.table(TableKind::Rms), QStringLiteral("U"), 2);
    ASSERT_EQ(columns.size(), 2);
    const int current = rms.columnOf(columns[0]);
    const int clicked = rms.columnOf(columns[1]);
    // The current cell stays on the first column while the second is scrolled into view, so the
    // menu must take its column from the click point, not from the current index.
    grid.setCurrentIndex(rms.index(0, current));
    grid.scrollingView()->scrollTo(rms.index(0, clicked));
    QHeaderView* titles = grid.titles();
    // The middle of the clicked section, in the header viewport's coordinates.
    const QPoint point(titles->sectionViewportPosition(clicked) + titles->sectionSize(clicked) / 2,
                       titles->height() / 2);
    for (const QString& item :
         {QStringLiteral("Zaznaczenie do wykresu"), QStringLiteral("Zaznaczenie do wydruku")}) {
        // The menu is still open when this zero-delay timer fires, so the item is picked from the
        // active popup, and closing the menu lets sendEvent return.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_TRUE(menu);
            for (QAction* action : menu->actions())
                if (action->text() == item)
                    action->trigger();
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, point,
                                titles->viewport()->mapToGlobal(point));
        QApplication::sendEvent(titles->viewport(), &event);
    }
    EXPECT_TRUE(state.chartSelection().contains(columns[1], QStringLiteral("L0")));
    EXPECT_EQ(state.chartSelection().count(), 1);
    EXPECT_TRUE(state.printSelection().contains(columns[1]));
    EXPECT_EQ(state.printSelection().count(), 1);
    EXPECT_EQ(grid.currentIndex().column(), current) << "the current cell stays where it was";
}

// The state refuses a fifth charted or seventh printed quantity; the window says why.
TEST_F(TableWindowTest, AFullSelectionIsToldAndKeptAsItIs)
{
    browse::FrozenTableView& grid = *window(TableKind::Rms).grid();
    const browse::BrowseTable& rms = *state.table(TableKind::Rms);
    const QStringList columns = fixtures::columnsStarting(rms, QStringLiteral("U"), 4) +
                                fixtures::columnsStarting(rms, QStringLiteral("I"), 3);
    ASSERT_EQ(columns.size(), 7);
    const qsizetype before = prompter.calls().size();
    // Five distinct columns are clicked; the fifth is refused with a single prompt.
    for (int i = 0; i < 5; ++i)
        Q_EMIT grid.titles()->sectionClicked(model(TableKind::Rms).columnOf(columns[i]));
    EXPECT_EQ(state.chartSelection().count(), 4);
    ASSERT_EQ(prompter.calls().size(), before + 1);
    EXPECT_EQ(prompter.lastText(), QStringLiteral("Można wybrać maksymalnie 4 wielkosci!"));

    QMenu* menu = window(TableKind::Rms).buildContextMenu();
    // The fourth entry of the RMS menu, after the two chart items and an entry shown as "-".
    QAction* print = menu->actions()[3];
    ASSERT_EQ(print->text(), QStringLiteral("Zaznaczenie do wydruku"));
    // Each of the seven columns becomes current in turn and is marked for print; the seventh is
    // refused.
    for (const QString& column : columns) {
        grid.setCurrentIndex(
            model(TableKind::Rms).index(0, model(TableKind::Rms).columnOf(column)));
        print->trigger();
    }
    EXPECT_EQ(state.printSelection().count(), 6);
    ASSERT_EQ(prompter.calls().size(), before + 2);
    EXPECT_EQ(prompter.lastText(), QStringLiteral("Można wybrać maksymalnie 6 wielkosci!"));
}

TEST_F(TableWindowTest, PhaseMenuAndConditionFilterRefreshTheGrids)
{
    const int records = model(TableKind::Rms).rowCount();
    const int harmonics = model(TableKind::Harm).rowCount();
    QMenu* menu = window(TableKind::Harm).buildContextMenu();
    QMenu* phases = menu->actions().first()->menu();
    ASSERT_NE(phases, nullptr);
    phases->actions()[1]->trigger(); // L2 off
    EXPECT_FALSE(state.phaseItem(1).checked);
    // With one of three phases hidden, two of every three harmonics rows remain.
    EXPECT_EQ(model(TableKind::Harm).rowCount(), 2 * harmonics / 3);

    // The condition filter leaves only rows whose War is above zero, in the harmonics grid as well
    // as the RMS one.
    main.mainActions().conditionFilter->trigger();
    EXPECT_TRUE(state.conditionFilter());
    EXPECT_LT(model(TableKind::Rms).rowCount(), records);
    EXPECT_GT(model(TableKind::Rms).rowCount(), 0);
    for (int row = 0; row < model(TableKind::Harm).rowCount(); ++row)
        ASSERT_GT(model(TableKind::Harm).value(row, QStringLiteral("War")).toInt(), 0);
}

TEST_F(TableWindowTest, AJumpToATimeMovesToTheFirstRecordFromItOrSaysThereIsNone)
{
    browse::TableWindow& rms = window(TableKind::Rms);
    const browse::PagedTableModel& records = model(TableKind::Rms);
    const auto timeOf = [&](int row) {
        return common::DateTimeText::parseDateTime(
            records.value(row, QStringLiteral("DiC")).toString());
    };
    const int last = records.rowCount() - 1;
    ASSERT_GT(last, 4);
    const int middle = last / 2;
    // A second after a record's time lands on the next record.
    ASSERT_TRUE(rms.jumpTo(timeOf(middle).addSecs(1)));
    EXPECT_EQ(rms.grid()->currentIndex().row(), middle + 1);
    // A time before the first record lands on row 0.
    ASSERT_TRUE(rms.jumpTo(timeOf(0).addDays(-1)));
    EXPECT_EQ(rms.grid()->currentIndex().row(), 0);

    // The last record's own time selects it, so the search takes the first record at or after the
    // time. A second later no record is left: jumpTo returns false and the prompter tells why.
    ASSERT_TRUE(rms.jumpTo(timeOf(last)));
    EXPECT_EQ(rms.grid()->currentIndex().row(), last);
    EXPECT_FALSE(rms.jumpTo(timeOf(last).addSecs(1)));
    EXPECT_EQ(rms.grid()->currentIndex().row(), last) << "the grid stays where it was";
    EXPECT_TRUE(prompter.lastText().startsWith(QStringLiteral("Brak rekordów od")))
        << prompter.lastText().toStdString();
}

TEST_F(TableWindowTest, ClosingOneTableClosesTheDatabase)
{
    // Closing any one window closes the state, hides all three windows and the panel, and disables
    // every database action, complianceReport included.
    window(TableKind::Harm).close();
    EXPECT_FALSE(state.isOpen());
    for (TableKind kind : {TableKind::Rms, TableKind::Harm, TableKind::Events})
        EXPECT_FALSE(window(kind).isVisible());
    EXPECT_FALSE(main.informationPanel()->isVisible());
    const app::MainActions& actions = main.mainActions();
    for (QAction* action : {actions.exportText, actions.exportCsv, actions.rmsChart,
                            actions.printQuantities, actions.complianceReport})
        EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
}

TEST_F(TableWindowTest, ChartAndPrintActionsAskForASelectionFirst)
{
    main.mainActions().rmsChart->trigger();
    // Both actions prompt when nothing is selected, and the texts are matched character for
    // character.
    EXPECT_EQ(prompter.lastText(),
              QStringLiteral(
                  "Nie wybrano żadnej wielkości! Wybierz wielkosci do wykresu z tabel wyników.!"));
    main.mainActions().printQuantities->trigger();
    EXPECT_EQ(prompter.lastText(),
              QStringLiteral(
                  "Nie wybrano żadnej wielkości! Wybierz wielkosci do wykdruku z tabel wyników.!"));
}

TEST_F(TableWindowTest, MovingToAColumnShowsItsPreviewOrHidesIt)
{
    browse::FrozenTableView& rms = *window(TableKind::Rms).grid();
    // A samples column shows the preview and an ordinary column hides it. A harmonics BUL1 column
    // shows it again, and closing the RMS window hides it.
    rms.setCurrentIndex(
        model(TableKind::Rms).index(2, model(TableKind::Rms).columnOf("ProbkiUL1")));
    EXPECT_TRUE(browsing.previewWindow().isVisible()) << "the stored waveform";
    rms.setCurrentIndex(model(TableKind::Rms).index(2, model(TableKind::Rms).columnOf("Umin")));
    EXPECT_FALSE(browsing.previewWindow().isVisible());

    browse::FrozenTableView& harm = *window(TableKind::Harm).grid();
    harm.setCurrentIndex(model(TableKind::Harm).index(1, model(TableKind::Harm).columnOf("BUL1")));
    EXPECT_TRUE(browsing.previewWindow().isVisible()) << "the phasor diagram";
    window(TableKind::Rms).close();
    EXPECT_FALSE(browsing.previewWindow().isVisible());
}

TEST_F(TableWindowTest, EveryColumnTitleFitsItsColumn)
{
    for (const TableKind kind : {TableKind::Rms, TableKind::Harm, TableKind::Events}) {
        browse::FrozenTableView& grid = *window(kind).grid();
        // Titles are measured in the header font made bold. Hidden columns are skipped, and
        // leading columns are measured in the frozen view, the rest in the scrolling view.
        QFont bold = grid.titles()->font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        for (int i = 0; i < model(kind).columnCount(); ++i) {
            const browse::DisplayColumn& column = model(kind).column(i);
            if (column.hidden)
                continue;
            QTableView* view = column.leading ? grid.frozenView() : grid.scrollingView();
            EXPECT_GT(view->columnWidth(i), metrics.horizontalAdvance(column.title))
                << column.title.toStdString();
        }
    }
}

// A large table is counted on a worker thread after its window shows; a damaged one then says why
// above its empty grid, as its open said before.
TEST(TableWindowCountTest, ADamagedTableFoundWhileCountingSaysWhyAboveItsGrid)
{
    fixtures::DatabaseFixture db;
    const QString path = fixtures::writeRmsTableWithDamagedIndex(db, 3000);
    QString atOpen;
    // Opening the damaged table directly fails and fills atOpen with the reason; the window must
    // later show the same text.
    ASSERT_FALSE(browse::BrowseTable::open(TableKind::Rms, path, &atOpen));

    config::ConfigurationModel configuration;
    browse::BrowseState state(configuration);
    // The 3000 rows pass the threshold of 1000 set here, so the table is counted in the background
    // and the open itself succeeds.
    state.indexInBackgroundFrom(1000);
    link::ScriptedPrompter prompter;
    browse::TableWindow window(TableKind::Rms, state, prompter, nullptr);
    ASSERT_EQ(state.open(db.selectionFile()), std::nullopt);
    const browse::PagedTableModel& model = *state.model(TableKind::Rms);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.failureNote()->isVisible()) << "the rows show while counted";
    // While the count runs, the grid offers all 3000 rows and no note.
    EXPECT_EQ(model.rowCount(), 3000);

    // Events are processed for up to ten seconds until indexing ends, so the worker's outcome is
    // delivered to the model and the window.
    QDeadlineTimer deadline(10000);
    while (model.isIndexing() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // Damage found while counting empties the grid and shows the note from the failed open;
    // closing the state hides it again.
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_TRUE(window.failureNote()->isVisible());
    EXPECT_EQ(window.failureNote()->text(), atOpen);
    state.close();
    EXPECT_FALSE(window.failureNote()->isVisible());
}
