#pragma once

#include "browse/comtradeexportdialog.h"
#include "browse/exportrows.h"
#include "download/measurementtables.h"

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <optional>

class QWidget;

namespace kapstat::browse {
class BrowseState;
class TableWindow;
} // namespace kapstat::browse
namespace kapstat::common {
class SettingsStore;
}
namespace kapstat::link {
class Prompter;
}

namespace kapstat::app {

class MainWindow;

// The exports of the open database: the main window's "Eksportuj dane do pliku TXT" and
// "Eksportuj dane do pliku CSV…" (every shown table), the table windows' "Eksport do pliku
// PRN..." (that table) and the measurements table's "Eksportuj przebiegi do COMTRADE…". Long
// exports show their progress and can be stopped.
class ExportActions : public QObject
{
    Q_OBJECT

public:
    enum class FileKind
    {
        Text, // "*.prn"
        Csv   // "*.csv"
    };
    // The save dialog for the kind of file over the parent, starting in the folder; the chosen
    // path or "".
    using SaveChooser =
        std::function<QString(QWidget* parent, const QString& folder, FileKind kind)>;
    // The COMTRADE dialog over the parent (ComtradeExportDialog::ask).
    using ComtradeChooser = std::function<std::optional<browse::ComtradeChoice>(
        QWidget* parent, const QString& currentRecord, qint64 shownRecords,
        const browse::ComtradeChoice& initial)>;

    ExportActions(MainWindow& main, browse::BrowseState& state, link::Prompter& prompter,
                  common::SettingsStore& settings,
                  const std::array<browse::TableWindow*, 3>& windows, QObject* parent = nullptr);

    // "Eksportuj dane do pliku TXT" (Text) and "Eksportuj dane do pliku CSV…" (Csv).
    void exportShownTables(FileKind kind);
    // "Eksport do pliku PRN..." of the table's window.
    void exportTable(download::TableKind kind);
    // The time chart's export: the chart table over its visible range and limit test, to the
    // chosen name + ".prn" or ".HARM.prn".
    void exportChartRange(download::TableKind kind, const browse::ExportLimits& limits);
    // "Eksportuj przebiegi do COMTRADE…" with the record at row current.
    void exportWaveforms(int row);
    // Replaceable for tests.
    void setSaveChooser(SaveChooser chooser) { m_chooseFile = std::move(chooser); }
    void setComtradeChooser(ComtradeChooser chooser) { m_chooseComtrade = std::move(chooser); }

private:
    browse::TableWindow& window(download::TableKind kind) const
    {
        return *m_windows[static_cast<int>(kind)];
    }
    // The save dialog in the remembered export folder (else the database folder); a confirmed
    // choice's folder is remembered.
    QString chooseInExportFolder(QWidget* parent, FileKind kind);
    QList<download::TableKind> shownTables() const;
    // The export under a progress window over the parent that offers to stop it; a failure is
    // reported.
    browse::ExportOutcome
    run(QWidget* parent,
        const std::function<browse::ExportOutcome(const browse::ExportProgress&)>& work);

    MainWindow& m_main;
    browse::BrowseState& m_state;
    link::Prompter& m_prompter;
    common::SettingsStore& m_settings;
    std::array<browse::TableWindow*, 3> m_windows;
    SaveChooser m_chooseFile;
    ComtradeChooser m_chooseComtrade;
    bool m_binaryComtrade = false; // the data file type chosen last
};

} // namespace kapstat::app
