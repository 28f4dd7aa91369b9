/*
 * Runs the open database's exports. Each entry point first asks for a target, either a save file
 * or a COMTRADE choice, and then hands a browse exporter a progress callback through run. run
 * shows a window-modal progress dialog and a wait cursor while the export works. The save dialog
 * starts in the folder DialogFolder gives for the ExportPath setting, while the COMTRADE path
 * stores its folder and data format itself. Both choosers are std::function members that are set
 * in the constructor and can be replaced. Failures come back in ExportOutcome and are reported
 * through the prompter.
 */
#include "app/exportactions.h"

#include "app/mainwindow.h"
#include "browse/browsestate.h"
#include "browse/comtradeexport.h"
#include "browse/csvexport.h"
#include "browse/exportlimits.h"
#include "browse/tablewindow.h"
#include "browse/textexport.h"
#include "common/dialogfolder.h"
#include "common/savefiledialog.h"
#include "common/settingsstore.h"
#include "link/prompter.h"

#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QProgressDialog>
#include <algorithm>
#include <climits>

namespace kapstat::app {

namespace {

using download::TableKind;
using Name = common::SettingsStore::Name;

// Exports shorter than this show no progress window.
constexpr int ProgressDelayMs = 500;
// How long the note of the COMTRADE files written stays.
constexpr int SavedNoteSeconds = 5;

// The default SaveChooser makes one askSaveFile call, whose filter and default suffix depend on
// the kind. Any kind other than Csv gets the PRN filter. A cancelled dialog yields an empty
// string, which every caller treats as a reason to stop.
QString chooseSaveFile(QWidget* parent, const QString& folder, ExportActions::FileKind kind)
{
    const bool csv = kind == ExportActions::FileKind::Csv;
    const auto chosen =
        csv ? common::askSaveFile(
                  parent, ExportActions::tr("Eksport do pliku CSV"), folder,
                  {{ExportActions::tr("Pliki CSV (*.csv *.CSV)"), QStringLiteral("csv")}})
            : common::askSaveFile(
                  parent, ExportActions::tr("Eksport do pliku PRN"), folder,
                  {{ExportActions::tr("Pliki tekstowe (*.prn *.PRN)"), QStringLiteral("prn")}});
    return chosen ? chosen->path : QString();
}

} // namespace

ExportActions::ExportActions(MainWindow& main, browse::BrowseState& state, link::Prompter& prompter,
                             common::SettingsStore& settings,
                             const std::array<browse::TableWindow*, 3>& windows, QObject* parent)
    : QObject(parent), m_main(main), m_state(state), m_prompter(prompter), m_settings(settings),
      m_windows(windows), m_chooseFile(chooseSaveFile)
{
    // The main window's actions must already exist, since mainActions() is read here. Each table
    // window's own export request carries its TableKind, and only the Rms window is connected for
    // waveform export.
    connect(main.mainActions().exportText, &QAction::triggered, this,
            [this] { exportShownTables(FileKind::Text); });
    connect(main.mainActions().exportCsv, &QAction::triggered, this,
            [this] { exportShownTables(FileKind::Csv); });
    // window() indexes m_windows by the TableKind's integer value, so the array must follow that
    // enum's order.
    for (browse::TableWindow* window : m_windows)
        connect(window, &browse::TableWindow::exportRequested, this, &ExportActions::exportTable);
    connect(&this->window(TableKind::Rms), &browse::TableWindow::waveformExportRequested, this,
            &ExportActions::exportWaveforms);
    // The default COMTRADE chooser builds a fresh dialog for each call and returns its answer.
    // nullopt means cancel and ends exportWaveforms.
    m_chooseComtrade = [](QWidget* parent, const QString& currentRecord, qint64 shownRecords,
                          const browse::ComtradeChoice& initial) {
        browse::ComtradeExportDialog dialog(parent);
        return dialog.ask(currentRecord, shownRecords, initial);
    };
}

QString ExportActions::chooseInExportFolder(QWidget* parent, FileKind kind)
{
    // remember receives the chosen path as it is, including the empty path of a cancelled dialog.
    common::DialogFolder folder(m_settings, Name::ExportPath);
    const QString chosen = m_chooseFile(parent, folder.start(), kind);
    folder.remember(chosen);
    return chosen;
}

QList<TableKind> ExportActions::shownTables() const
{
    QList<TableKind> shown;
    // A table counts only when the state holds it and its window is visible. The order stays Rms,
    // Harm, Events, and the list can be empty.
    for (TableKind kind : {TableKind::Rms, TableKind::Harm, TableKind::Events})
        if (m_state.table(kind) && window(kind).isVisible())
            shown << kind;
    return shown;
}

void ExportActions::exportShownTables(FileKind kind)
{
    const QString chosen = chooseInExportFolder(&m_main, kind);
    if (chosen.isEmpty())
        return;
    // Both exporters share one signature, so the kind only picks the function and the rest of the
    // flow is shared.
    const auto exportTables =
        kind == FileKind::Csv ? browse::CsvExport::exportTables : browse::TextExport::exportTables;
    // The lambda captures by reference, which holds because run calls it synchronously before
    // returning.
    run(&m_main, [&](const browse::ExportProgress& progress) {
        return exportTables(m_state, shownTables(), chosen, progress);
    });
}

void ExportActions::exportTable(TableKind kind)
{
    const browse::PagedTableModel* model = m_state.model(kind);
    // The events are exported even when there are none (a file of titles); the others need rows.
    if (!model || (kind != TableKind::Events && model->rowCount() == 0))
        return;
    const QString chosen = chooseInExportFolder(&window(kind), FileKind::Text);
    if (chosen.isEmpty())
        return;
    // TextExport derives this table's own file from the chosen name. The nullopt below means no
    // ExportLimits, unlike exportChartRange.
    const QString path = browse::TextExport::fileForOneTable(chosen, kind);
    run(&window(kind), [&](const browse::ExportProgress& progress) {
        return browse::TextExport::exportTable(*m_state.table(kind), m_state.filter(), path,
                                               std::nullopt, m_state.databaseFiles(), progress);
    });
}

void ExportActions::exportChartRange(TableKind kind, const browse::ExportLimits& limits)
{
    const QString chosen = chooseInExportFolder(&m_main, FileKind::Text);
    if (chosen.isEmpty())
        return;
    // This assumes the chart's table is loaded, because table(kind) is dereferenced without a
    // check. The limits narrow the rows that are written.
    const QString path = browse::TextExport::fileForAllTables(chosen, kind);
    run(&m_main, [&](const browse::ExportProgress& progress) {
        return browse::TextExport::exportTable(*m_state.table(kind), m_state.filter(), path, limits,
                                               m_state.databaseFiles(), progress);
    });
}

void ExportActions::exportWaveforms(int row)
{
    const browse::PagedTableModel* model = m_state.model(TableKind::Rms);
    // Nothing is asked unless the row lies inside the model's current rows.
    if (!model || row < 0 || row >= model->rowCount())
        return;
    // The text names the row's Nr and DiC values; for example 12 and 3 give "nr 12 z 3".
    const QString record = tr("nr %1 z %2")
                               .arg(model->value(row, QStringLiteral("Nr")).toString(),
                                    model->value(row, QStringLiteral("DiC")).toString());
    const QString folder = common::DialogFolder(m_settings, Name::ExportPath).start();
    // The dialog starts with allShown false, the last binary choice and the remembered export
    // folder, and it is told the model's row count.
    const auto choice = m_chooseComtrade(&window(TableKind::Rms), record, model->rowCount(),
                                         {false, m_binaryComtrade, folder});
    if (!choice)
        return;
    // Folder and format are stored as soon as the dialog is confirmed, so they persist even if the
    // export then fails or is stopped.
    m_settings.setString(Name::ExportPath, choice->folder);
    m_binaryComtrade = choice->binary;
    browse::ExportSelection records{.filter = m_state.filter()};
    // Without allShown the selection narrows to offset row and count 1. With it, the filter alone
    // decides which records go.
    if (!choice->allShown) {
        records.offset = row;
        records.count = 1;
    }
    const auto format = choice->binary ? browse::ComtradeExport::DataFormat::Binary
                                       : browse::ComtradeExport::DataFormat::Ascii;
    const browse::ExportOutcome outcome =
        run(&window(TableKind::Rms), [&](const browse::ExportProgress& progress) {
            return browse::ComtradeExport::exportRecords(m_state, records, choice->folder, format,
                                                         progress);
        });
    // The note appears only after a successful export that wrote at least one file, because run
    // has already reported any error.
    if (!outcome.error && !outcome.files.isEmpty())
        m_prompter.show(tr("Zapisane rekordy COMTRADE: %1, w folderze „%2”.")
                            .arg(outcome.files.size())
                            .arg(QDir::toNativeSeparators(choice->folder)),
                        SavedNoteSeconds, link::PromptButton::Close);
}

browse::ExportOutcome
ExportActions::run(QWidget* parent,
                   const std::function<browse::ExportOutcome(const browse::ExportProgress&)>& work)
{
    // The range 0..0 shows a busy indicator until the first progress call sets a real maximum. The
    // minimum duration keeps the window hidden for exports shorter than ProgressDelayMs.
    QProgressDialog progress(tr("Eksport danych…"), tr("Przerwij"), 0, 0, parent);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(ProgressDelayMs);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Both counts are clamped to INT_MAX because QProgressDialog takes int. setValue on a modal
    // dialog processes events, which lets a Przerwij click be seen. The callback returns false
    // once that click has happened.
    const browse::ExportOutcome outcome = work([&](qint64 read, qint64 total) {
        progress.setMaximum(static_cast<int>(std::min<qint64>(total, INT_MAX)));
        progress.setValue(static_cast<int>(std::min<qint64>(read, INT_MAX)));
        return !progress.wasCanceled();
    });
    // The cursor is restored before any error prompt is shown.
    QGuiApplication::restoreOverrideCursor();
    if (outcome.error)
        m_prompter.ask(*outcome.error, -1, link::PromptButton::Close);
    return outcome;
}

} // namespace kapstat::app
