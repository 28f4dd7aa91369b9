/*
 * Wires the main window's browsing actions to the shared browse state. The constructor builds the
 * three table windows, the chart, the quick preview and the print options window, all parented to
 * the main window, and connects the action triggers and the state's signals. It then hands the
 * table windows to ExportActions. Opening goes through the directory dialog, whose result code
 * chooses between opening a selection file, picking a free file and running the campaign report.
 * The state's opened and closed signals keep the information panel and the database-dependent
 * actions in step, and the chart's print and export requests reuse the print window and
 * ExportActions with the chart's visible range and limit test.
 */
#include "app/browsingactions.h"

#include "app/campaignreportaction.h"
#include "app/databasedirectorydialog.h"
#include "app/exportactions.h"
#include "app/mainwindow.h"
#include "browse/browsestate.h"
#include "browse/chartwindow.h"
#include "browse/exportlimits.h"
#include "browse/exportrecord.h"
#include "browse/recordpreview.h"
#include "browse/tablewindow.h"
#include "common/dialogfolder.h"
#include "common/settingsstore.h"
#include "link/prompter.h"
#include "print/printoptionswindow.h"
#include "print/printsourcetimes.h"
#include "print/quickpreviewwindow.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>

namespace kapstat::app {

namespace {

using download::TableKind;
using Name = common::SettingsStore::Name;

// Pointers to the MainActions members that follow the open database; setBrowsingActionsEnabled
// walks this table, so an action added here is switched on and off with the database. The
// compliance report is not listed because it has its own flag.
QAction* MainActions::*const DatabaseActions[] = {&MainActions::exportText, &MainActions::exportCsv,
                                                  &MainActions::rmsChart,
                                                  &MainActions::printQuantities};

} // namespace

BrowsingActions::BrowsingActions(MainWindow& main, browse::BrowseState& state,
                                 link::Prompter& prompter, common::SettingsStore& settings,
                                 DatabaseDirectoryDialog& directory, QObject* parent)
    : QObject(parent), m_main(main), m_state(state), m_prompter(prompter), m_settings(settings),
      m_directory(directory)
{
    QAction* conditionFilter = main.mainActions().conditionFilter;
    // m_windows is indexed by the enum's integer value, so each of these kinds must map into the
    // array's three slots.
    for (TableKind kind : {TableKind::Rms, TableKind::Harm, TableKind::Events})
        m_windows[static_cast<int>(kind)] =
            new browse::TableWindow(kind, state, prompter, conditionFilter, &main);
    m_chart = new browse::ChartWindow(state, settings, &main);
    connect(m_chart, &browse::ChartWindow::printRequested, this, &BrowsingActions::printChartRange);
    connect(m_chart, &browse::ChartWindow::exportRequested, this,
            &BrowsingActions::exportChartRange);
    m_preview = new print::QuickPreviewWindow(state.databaseFiles(), &main);
    // The preview's output dialog starts in and remembers the same ExportPath setting used by the
    // other exports.
    m_preview->output().setDialogFolder(common::DialogFolder(settings, Name::ExportPath));
    m_printWindow = new print::PrintOptionsWindow(state, settings, &main);
    // Every table window reports its kind, row and column, which is exactly what preview needs.
    for (browse::TableWindow* window : m_windows)
        connect(window, &browse::TableWindow::currentCellChanged, this, &BrowsingActions::preview);
    // Hiding on aboutToClose keeps the preview from showing cells of a database that is going
    // away.
    connect(&state, &browse::BrowseState::aboutToClose, m_preview, &QWidget::hide);
    // A click on the main window brings the tables forward, the measurements last (on top).
    main.setWindowsRaisedOnClick({m_windows[2], m_windows[1], m_windows[0]});
    // Default free-file chooser; setFileChooser replaces it. The filter takes both lower- and
    // upper-case extensions.
    m_chooseFile = [this](const QString& folder) {
        return QFileDialog::getOpenFileName(&m_main, tr("Otwórz pomiary"), folder,
                                            tr("Bazy pomiarow (*.pom *.POM)"));
    };
    connectActions();
    // Created after the table windows, because ExportActions receives the filled m_windows array.
    m_export = new ExportActions(main, state, prompter, settings, m_windows, this);
    m_campaignReport = new CampaignReportAction(main, prompter, settings, this);
    // The windows never wait for a pass over a large table.
    state.indexInBackgroundFrom(browse::PagedTableModel::BackgroundRows);
    connect(&state, &browse::BrowseState::opened, this, &BrowsingActions::onOpened);
    connect(&state, &browse::BrowseState::closed, this, &BrowsingActions::onClosed);
    // Mirrors a filter change made elsewhere into the checkable action. setChecked emits toggled,
    // not triggered, so this does not loop back into setConditionFilter.
    connect(&state, &browse::BrowseState::filterChanged, this, [this] {
        m_main.mainActions().conditionFilter->setChecked(m_state.conditionFilter());
    });
}

QString BrowsingActions::folderNotChosenMessage()
{
    return tr("Proszę najpierw wybrać miejsce założenia bazy pomiarów!");
}

QString BrowsingActions::nothingToChartMessage()
{
    return tr("Nie wybrano żadnej wielkości! Wybierz wielkosci do wykresu z tabel wyników.!");
}

QString BrowsingActions::nothingToPrintMessage()
{
    return tr("Nie wybrano żadnej wielkości! Wybierz wielkosci do wykdruku z tabel wyników.!");
}

void BrowsingActions::connectActions()
{
    const MainActions& actions = m_main.mainActions();
    // Generic handler: Qt lets a slot take fewer arguments than triggered(bool), so the
    // no-argument lambdas connect as well as the conditionFilter one that takes the checked state.
    auto onTriggered = [this](QAction* action, auto handler) {
        connect(action, &QAction::triggered, this, handler);
    };
    onTriggered(actions.openMeasurements, [this] { openMeasurements(); });
    onTriggered(actions.rmsTable, [this] { showTable(TableKind::Rms); });
    onTriggered(actions.harmonicsTable, [this] { showTable(TableKind::Harm); });
    onTriggered(actions.conditionFilter,
                [this](bool checked) { m_state.setConditionFilter(checked); });
    onTriggered(actions.rmsChart, [this] {
        // With no quantity chosen for the chart, the chart window is not opened; only a prompt
        // with a Close button appears.
        if (m_state.chartSelection().isEmpty())
            m_prompter.ask(nothingToChartMessage(), -1, link::PromptButton::Close);
        else
            m_chart->exec();
    });
    onTriggered(actions.printQuantities, [this] { printSelectedQuantities(); });
}

void BrowsingActions::openMeasurements()
{
    const std::optional<QString>& folder = m_main.databaseFolder();
    if (!folder) {
        m_prompter.ask(folderNotChosenMessage(), -1, link::PromptButton::Close);
        return;
    }
    // The open file is handed to the dialog so it can refuse to rename the database that is in
    // use.
    const QString openFile = m_state.isOpen() ? m_state.selection().path : QString();
    // run returns exec's code: Accepted opens the chosen file, FromFile asks for a free file,
    // CampaignReport runs the report, and any other code (a rejection) does nothing.
    const int ending = m_directory.run(*folder, openFile);
    if (ending == QDialog::Accepted)
        openSelectionFile(m_directory.chosenSelectionFile());
    else if (ending == DatabaseDirectoryDialog::FromFile)
        chooseFreeFile();
    else if (ending == DatabaseDirectoryDialog::CampaignReport)
        m_campaignReport->run(m_directory.chosenSelectionFiles());
}

void BrowsingActions::chooseFreeFile()
{
    // The dialog starts in the MeasurementsPath setting, and the folder is remembered only when a
    // path was actually chosen; an empty path means cancel.
    common::DialogFolder folder(m_settings, Name::MeasurementsPath);
    const QString path = m_chooseFile(folder.start());
    if (path.isEmpty())
        return;
    folder.remember(path);
    openSelectionFile(path);
}

void BrowsingActions::printSelectedQuantities()
{
    if (m_state.printSelection().isEmpty()) {
        m_prompter.ask(nothingToPrintMessage(), -1, link::PromptButton::Close);
        return;
    }
    // The range is set only when print source times exist; otherwise the print window keeps
    // whatever range it already had.
    if (const auto times = print::printSourceTimes(m_state))
        m_printWindow->setRange(times->first, times->last);
    m_printWindow->openModally(browse::PrintKind::Measurements);
}

void BrowsingActions::printChartRange()
{
    const browse::ChartSelection& chart = m_state.chartSelection();
    browse::PrintSelection& selection = m_state.printSelection();
    // The print selection is replaced by the chart's filled slots. Duplicates are skipped, so
    // columns holds each column once, in slot order.
    selection.clear();
    selection.setSource(chart.table());
    QStringList columns;
    for (const browse::ChartSlot& slot : chart.slots())
        if (slot.isFilled() && !selection.contains(slot.column)) {
            selection.add(slot.column);
            columns << slot.column;
        }
    const auto [from, to] = m_chart->visibleRange();
    // Turning off all-records makes the chart's visible range the one that prints.
    m_printWindow->setAllRecords(false);
    m_printWindow->setRange(from, to);
    if (m_chart->limits().anyOn())
        m_printWindow->setLimitTest(print::RecordLimitTest{
            // columns is captured by value because the test outlives this local. A column's value
            // is taken by its position in columns; for example, with columns {"A","B"}, "B" reads
            // values[1]. A column not in the list, or a null value, gives nullopt.
            columns, [this, columns](const QVector<QVariant>& values) {
                return m_chart->passesLimits([&](const QString& column) -> std::optional<double> {
                    const int i = static_cast<int>(columns.indexOf(column));
                    return i >= 0 && !values[i].isNull() ? std::optional(values[i].toDouble())
                                                         : std::nullopt;
                });
            }});
    m_printWindow->openModally(browse::PrintKind::Measurements);
    // Cleared after the modal window returns, so neither the limit test nor the chart's temporary
    // selection leaks into a later "print selected quantities".
    m_printWindow->setLimitTest(std::nullopt);
    m_state.clearPrintSelection();
}

void BrowsingActions::exportChartRange()
{
    const auto [from, to] = m_chart->visibleRange();
    // passes stays empty when no chart limit is on, so every record in the range is exported.
    browse::ExportLimits limits{from, to, {}};
    if (m_chart->limits().anyOn())
        limits.passes = [this](const browse::ExportRecord& record) {
            return m_chart->passesLimits(
                [&](const QString& column) { return record.value(column); });
        };
    m_export->exportChartRange(m_state.chartSelection().table(), limits);
}

void BrowsingActions::openSelectionFile(const QString& path)
{
    // open returns a problem text on failure; it is only shown, and nothing else changes here.
    if (const auto problem = m_state.open(path))
        m_prompter.ask(*problem, -1, link::PromptButton::Close);
}

void BrowsingActions::showTable(TableKind kind)
{
    // A table window is shown only when the state has a model for that kind.
    if (m_state.model(kind))
        tableWindow(kind).show();
}

void BrowsingActions::preview(TableKind kind, int row, const QString& column)
{
    const browse::PagedTableModel* model = m_state.model(kind);
    if (!model)
        return;
    const browse::RecordValues record = model->recordValues(row);
    // The preview gets the file name without its folder.
    const QString file = QFileInfo(m_state.selection().path).fileName();
    // Rms cells use the RMS preview; every other kind goes through the harmonics preview, which
    // also needs the measurement system. A nullopt result hides the preview.
    const auto content =
        kind == TableKind::Rms
            ? browse::rmsColumnPreview(record, column, file)
            : browse::harmonicsColumnPreview(record, column, m_state.system(), file);
    if (!content) {
        m_preview->hide();
        return;
    }
    m_preview->showContent(*content);
    // The table keeps the user's attention; the preview only follows it.
    tableWindow(kind).raise();
}

void BrowsingActions::onOpened()
{
    const browse::SelectionFile& selection = m_state.selection();
    m_main.showDatabaseInformation(selection.path, selection.serialNumber(), selection.received());
    setBrowsingActionsEnabled(true, m_state.normTestEnabled());
    // The action is reset unchecked; because setChecked does not emit triggered, the state's
    // filter is not touched here.
    m_main.mainActions().conditionFilter->setChecked(false);
    // The measurements end on top.
    for (TableKind kind : {TableKind::Events, TableKind::Harm, TableKind::Rms})
        if (m_state.model(kind))
            tableWindow(kind).raise();
}

void BrowsingActions::onClosed()
{
    m_main.hideDatabaseInformation();
    // On close, the compliance report is switched off along with the database actions.
    setBrowsingActionsEnabled(false, false);
}

void BrowsingActions::setBrowsingActionsEnabled(bool enabled, bool normReport)
{
    for (QAction* MainActions::*action : DatabaseActions)
        (m_main.mainActions().*action)->setEnabled(enabled);
    m_main.mainActions().complianceReport->setEnabled(normReport);
}

} // namespace kapstat::app
