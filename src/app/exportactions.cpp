#include "app/exportactions.h"

#include "app/mainwindow.h"
#include "browse/browsestate.h"
#include "browse/csvexport.h"
#include "browse/exportlimits.h"
#include "browse/tablewindow.h"
#include "browse/textexport.h"
#include "common/dialogfolder.h"
#include "common/savefiledialog.h"
#include "common/settingsstore.h"
#include "link/prompter.h"

#include <QAction>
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
    connect(main.mainActions().exportText, &QAction::triggered, this,
            [this] { exportShownTables(FileKind::Text); });
    connect(main.mainActions().exportCsv, &QAction::triggered, this,
            [this] { exportShownTables(FileKind::Csv); });
    for (browse::TableWindow* window : m_windows)
        connect(window, &browse::TableWindow::exportRequested, this, &ExportActions::exportTable);
}

QString ExportActions::chooseInExportFolder(QWidget* parent, FileKind kind)
{
    common::DialogFolder folder(m_settings, Name::ExportPath);
    const QString chosen = m_chooseFile(parent, folder.start(), kind);
    folder.remember(chosen);
    return chosen;
}

QList<TableKind> ExportActions::shownTables() const
{
    QList<TableKind> shown;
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
    const auto exportTables =
        kind == FileKind::Csv ? browse::CsvExport::exportTables : browse::TextExport::exportTables;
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
    const QString path = browse::TextExport::fileForAllTables(chosen, kind);
    run(&m_main, [&](const browse::ExportProgress& progress) {
        return browse::TextExport::exportTable(*m_state.table(kind), m_state.filter(), path, limits,
                                               m_state.databaseFiles(), progress);
    });
}

void ExportActions::run(
    QWidget* parent,
    const std::function<browse::ExportOutcome(const browse::ExportProgress&)>& work)
{
    QProgressDialog progress(tr("Eksport danych…"), tr("Przerwij"), 0, 0, parent);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(ProgressDelayMs);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const browse::ExportOutcome outcome = work([&](qint64 read, qint64 total) {
        progress.setMaximum(static_cast<int>(std::min<qint64>(total, INT_MAX)));
        progress.setValue(static_cast<int>(std::min<qint64>(read, INT_MAX)));
        return !progress.wasCanceled();
    });
    QGuiApplication::restoreOverrideCursor();
    if (outcome.error)
        m_prompter.ask(*outcome.error, -1, link::PromptButton::Close);
}

} // namespace kapstat::app
