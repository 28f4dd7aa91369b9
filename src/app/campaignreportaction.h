#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace kapstat::common {
class SettingsStore;
}
namespace kapstat::link {
class Prompter;
}

namespace kapstat::app {

// "Raport kampanii (PDF)…": the downloads chosen in "Otwarcie zbioru pomiarów" assessed as one
// campaign; asks for the file, writes the graphical report with a progress bar that can stop it,
// and offers to open the PDF in the desktop's viewer.
class CampaignReportAction : public QObject
{
    Q_OBJECT

public:
    // The file to write, or "" when cancelled.
    using FileChooser = std::function<QString(QWidget* parent, const QString& folder)>;
    // Whether to open the written file now.
    using OpenQuestion = std::function<bool(QWidget* parent, const QString& path)>;
    // Opens the file in the desktop's viewer.
    using Viewer = std::function<void(const QString& path)>;

    CampaignReportAction(QWidget& parent, link::Prompter& prompter, common::SettingsStore& settings,
                         QObject* owner = nullptr);

    // false when nothing was written: cancelled, stopped or failed (a failure is shown).
    bool run(const QStringList& selectionFiles);

    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }
    void setOpenQuestion(OpenQuestion question) { m_askToOpen = std::move(question); }
    void setViewer(Viewer viewer) { m_view = std::move(viewer); }

Q_SIGNALS:
    // Emitted with the progress window once it exists, so tests can stop the work.
    void progressShown(QWidget* progress);

private:
    QString chooseFile();
    void fail(const QString& message);

    QWidget& m_parent;
    link::Prompter& m_prompter;
    common::SettingsStore& m_settings;
    FileChooser m_chooseFile;
    OpenQuestion m_askToOpen;
    Viewer m_view;
};

} // namespace kapstat::app
