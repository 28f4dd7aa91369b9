#pragma once

#include "archive/archiveprogress.h"

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QProgressDialog;
class QPushButton;
class QTreeWidget;

namespace kapstat::archive {
class PgConnection;
}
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
// database folder, where they are opened.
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

    QLineEdit* addressField() const { return m_address; }
    QLineEdit* passwordField() const { return m_password; }
    QTreeWidget* downloadTree() const { return m_tree; }
    QPushButton* pushButton() const { return m_push; }
    QPushButton* pullButton() const { return m_pull; }
    QLabel* statusLabel() const { return m_status; }

    // Reads the archive's places and downloads; false with the message shown.
    bool refresh();
    // "Wyślij otwarte pomiary do archiwum".
    void pushOpenMeasurements();
    // "Pobierz z archiwum": the chosen place's records into the database folder, then opened.
    void pullChosenPlace();

Q_SIGNALS:
    // A push or a pull has done so many records of its total (its progress window shows it).
    void progressed(qint64 done, qint64 total);

private:
    void updateButtons();
    void report(const QString& text, bool failed);
    // Connects without blocking, the progress window showing it and its "Przerwij" stopping it;
    // false with the failure or the stop shown.
    bool connectTo(archive::PgConnection& db, QProgressDialog& progress);
    QString chosenPlace() const;
    // Every column of the listed places and downloads in view, as far as the screen allows.
    void widenToColumns();
    // Shows a push's or a pull's records (format: "… %1 z %2 …") in the window; its "Przerwij"
    // stops the work.
    archive::ArchiveProgress::Watcher watcherOf(QProgressDialog& window, const QString& format);

    common::SettingsStore& m_settings;
    const browse::BrowseState& m_browse;
    Opener m_open;
    QString m_databaseFolder;
    QLineEdit* m_address = nullptr;
    QLineEdit* m_password = nullptr;
    QTreeWidget* m_tree = nullptr;
    QPushButton* m_connect = nullptr;
    QPushButton* m_push = nullptr;
    QPushButton* m_pull = nullptr;
    QLabel* m_status = nullptr;
};

} // namespace kapstat::app
