#pragma once

#include "archive/archivejob.h"
#include "archive/archivemodel.h"

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace kapstat::browse {
class BrowseState;
}
namespace kapstat::common {
class SettingsStore;
}

namespace kapstat::app {

// "Plik → Archiwum…": the team's PostgreSQL archive. The address is remembered without its
// password; a password typed here is used for this connection only. Lists the places and their
// downloads, sends the open measurements to the archive, and fetches a place's records into the
// database folder, where they are opened. The work runs off this window's thread: the window
// shows the archive model, the work's progress and "Przerwij", and takes no other work meanwhile.
class ArchiveDialog : public QDialog
{
    Q_OBJECT

public:
    // Opens a selection file as "Otwórz pomiary" does.
    using Opener = std::function<void(const QString& selectionFile)>;

    ArchiveDialog(common::SettingsStore& settings, const browse::BrowseState& browse, Opener open,
                  QWidget* parent = nullptr);

    // Shows the dialog for the database folder of the main window (empty when none is chosen).
    void run(const QString& databaseFolder);
    // What run() does before it shows the dialog: the remembered address, the folder.
    void prepare(const QString& databaseFolder);

    const archive::ArchiveModel& model() const { return m_model; }
    QLineEdit* addressField() const { return m_address; }
    QLineEdit* passwordField() const { return m_password; }
    QTreeWidget* downloadTree() const { return m_tree; }
    QPushButton* pushButton() const { return m_push; }
    QPushButton* pullButton() const { return m_pull; }
    QPushButton* stopButton() const { return m_stop; }
    QProgressBar* progressBar() const { return m_progress; }
    QLabel* statusLabel() const { return m_status; }

    // Starts reading the archive's places and downloads.
    void refresh();
    // "Wyślij otwarte pomiary do archiwum".
    void pushOpenMeasurements();
    // "Pobierz z archiwum": the chosen place's records into the database folder, then opened.
    void pullChosenPlace();

    // While work runs, closing the window (Esc) stops it instead.
    void reject() override;

private:
    archive::ArchiveJob::Address address() const;
    void showState();
    void showPlaces();
    void choosePlace();
    void onPulled(const QStringList& selectionFiles);
    // Every column of the listed places and downloads in view, as far as the screen allows.
    void widenToColumns();

    common::SettingsStore& m_settings;
    const browse::BrowseState& m_browse;
    Opener m_open;
    archive::ArchiveModel m_model;
    QString m_databaseFolder;
    QLineEdit* m_address = nullptr;
    QLineEdit* m_password = nullptr;
    QTreeWidget* m_tree = nullptr;
    QPushButton* m_connect = nullptr;
    QPushButton* m_push = nullptr;
    QPushButton* m_pull = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_stop = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_status = nullptr;
};

} // namespace kapstat::app
