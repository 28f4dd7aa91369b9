#pragma once

#include <QDir>
#include <QObject>
#include <QString>
#include <functional>

class QAction;

namespace kapstat::app {

class Program;

// Opens the main windows one after another and saves each as a PNG in the folder, so that
// anyone can see what a user sees; then ends the program. With the demonstration recorder of
// kapstat --sim it walks on through the README's first ten minutes: the download, the database
// dialog, the measurements table, the chart, and the compliance report and a printout, written
// as PDF files (demo-report.pdf, demo-printout.pdf) for the caller to turn into pictures.
class ScreenshotTour : public QObject
{
    Q_OBJECT

public:
    ScreenshotTour(Program& program, const QString& folder, QObject* parent = nullptr);

    void start();

private:
    struct Step
    {
        int delayMs;
        std::function<void()> action;
        // The action calls resume() itself once what it started has ended.
        bool resumesItself = false;
    };

    void addWindowSteps();
    void addFirstTenMinutesSteps();
    void runNext();
    void resume() { runNext(); }
    void save(QWidget& window, const QString& name);
    // Triggers the action; `look` runs inside the modal window it opens and closes it.
    void throughModal(QAction* action, const std::function<void(QWidget* shown)>& look);
    void download();
    void openNewestDatabase(QWidget* dialog);
    void writeReport(QWidget* printWindow, const QString& name);

    Program& m_program;
    QDir m_folder;
    QList<Step> m_steps;
};

} // namespace kapstat::app
