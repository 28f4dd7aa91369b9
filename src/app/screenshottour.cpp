/*
 * Walks the program through a fixed queue of steps, each a delay and an action, and saves what
 * each step shows as a PNG, plus two reports as PDF, in the folder. The constructor fills m_steps:
 * the single windows first, then the download, database, table, chart, report and printout, and
 * last the closing of the main window. start shows the main window and calls runNext, which takes
 * the first step, waits its delay on a single-shot timer, runs it and, unless the step resumes
 * itself, schedules the next. Modal windows are reached through throughModal, because a modal
 * dialog blocks the call that opens it. Each written path is printed to stdout, and a failed one
 * to stderr.
 */
#include "app/screenshottour.h"

#include "app/browsingactions.h"
#include "app/databasedirectorydialog.h"
#include "app/mainwindow.h"
#include "app/program.h"
#include "browse/browsestate.h"
#include "browse/frozentableview.h"
#include "browse/gridheader.h"
#include "browse/tablewindow.h"
#include "config/configurationwindow.h"
#include "link/clockwindow.h"
#include "link/statuswindow.h"
#include "print/printoptionswindow.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QPdfWriter>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTextStream>
#include <QTimer>
#include <memory>

namespace kapstat::app {

namespace {
// Long enough for the emulated recorder to answer the windows' first exchanges.
constexpr int SettleMs = 800;
// The longer pause, placed before steps that open or picture windows that exchange data with the
// recorder.
constexpr int ExchangeMs = 2500;
// How often throughModal looks for the modal window it is waiting on.
constexpr int PollMs = 20;
// The size given to the RMS table window before it is pictured.
constexpr QSize TableSize(1100, 480);
} // namespace

ScreenshotTour::ScreenshotTour(Program& program, const QString& folder, QObject* parent)
    : QObject(parent), m_program(program), m_folder(folder)
{
    // addWindowSteps assigns m_steps and the next call appends to it, so this order is required.
    addWindowSteps();
    addFirstTenMinutesSteps();
    // Closing the main window is the final step and ends the tour.
    m_steps.append({ExchangeMs, [this] { m_program.mainWindow().close(); }});
}

void ScreenshotTour::addWindowSteps()
{
    MainWindow& main = m_program.mainWindow();
    link::StatusWindow& status = m_program.statusWindow();
    link::ClockWindow& clock = m_program.clockWindow();
    link::MessageWindow& messages = m_program.messageWindow();
    config::ConfigurationWindow& configuration = m_program.configurationWindow();
    // A delay of 0 runs the step on the next turn of the event loop, right after the one before
    // it.
    m_steps = {
        {SettleMs, [this, &main] { save(main, QStringLiteral("main-window")); }},
        {0, [&status] { status.show(); }},
        {ExchangeMs, [this, &status] { save(status, QStringLiteral("status-window")); }},
        {0, [&status] { status.reject(); }},
        {ExchangeMs, [&clock] { clock.show(); }},
        {ExchangeMs, [this, &clock] { save(clock, QStringLiteral("clock-window")); }},
        {0, [&clock] { clock.reject(); }},
        {ExchangeMs,
         [&messages] {
             // Shows a question with Yes and No buttons, so the next step can picture that layout.
             messages.show(tr("Czy na pewno opróżnić pamięć pomiarów?"), 0,
                           link::PromptButton::Yes | link::PromptButton::No);
         }},
        {SettleMs,
         [this, &messages] {
             // The message window is pictured through its widget.
             save(*messages.widget(), QStringLiteral("message-window-question"));
         }},
        {0, [&messages] { messages.show(tr("Nawiązano komunikację z rejestratorem."), 3, 0); }},
        {SettleMs / 4,
         [this, &messages] { save(*messages.widget(), QStringLiteral("message-window")); }},
        {ExchangeMs, [&configuration] { configuration.show(); }},
        {SettleMs,
         [this, &configuration] { save(configuration, QStringLiteral("configuration-window")); }},
        {0, [&configuration] { configuration.reject(); }},
    };
}

void ScreenshotTour::addFirstTenMinutesSteps()
{
    MainWindow& main = m_program.mainWindow();
    BrowsingActions& browsing = m_program.browsing();
    browse::BrowseState& state = m_program.browseState();
    auto tableWindow = [&browsing] { return &browsing.tableWindow(download::TableKind::Rms); };
    // The download step is marked as resuming itself, so the queue stops until download()'s
    // finished handler calls resume.
    m_steps += {
        {SettleMs, [this] { download(); }, true},
        {SettleMs,
         [this, &main] {
             // The dialog opened by this action is handed to openNewestDatabase, which picks and
             // opens a database.
             throughModal(main.mainActions().openMeasurements,
                          [this](QWidget* dialog) { openNewestDatabase(dialog); });
         }},
        {SettleMs,
         [this, &state, tableWindow] {
             // If no database was opened, the table picture is skipped and the later steps still
             // run.
             if (!state.isOpen())
                 return;
             browse::TableWindow* rms = tableWindow();
             // Emitting the header's sectionClicked acts as a click on each of these column
             // titles. columnOf finds the column index by its name.
             for (const char* column : {"UL1min", "UL1max", "UL1sr"})
                 Q_EMIT rms->grid()->titles()->sectionClicked(
                     state.model(download::TableKind::Rms)->columnOf(QLatin1String(column)));
             rms->resize(TableSize);
             save(*rms, QStringLiteral("demo-rms-table"));
         }},
        {0,
         [this, &main] {
             // The chart opens modally; reject closes it, which lets the triggering call return.
             throughModal(main.mainActions().rmsChart, [this](QWidget* chart) {
                 save(*chart, QStringLiteral("demo-chart-window"));
                 static_cast<QDialog*>(chart)->reject();
             });
         }},
        {0,
         [this, &main] {
             throughModal(main.mainActions().complianceReport, [this](QWidget* window) {
                 writeReport(window, QStringLiteral("demo-report.pdf"));
             });
         }},
        {0,
         [this, &main, &state] {
             // Marks six columns of the first RMS table for printing before the printout window
             // opens.
             for (const char* column : {"UL1min", "UL1max", "UL1sr", "UL2sr", "UL3sr", "fsr"})
                 state.togglePrint(download::TableKind::Rms, 0, QLatin1String(column));
             throughModal(main.mainActions().printQuantities, [this](QWidget* window) {
                 writeReport(window, QStringLiteral("demo-printout.pdf"));
             });
         }},
    };
}

// The message window pictured a third of the way through; the tour goes on once all is in.
void ScreenshotTour::download()
{
    download::DownloadConversation& conversation = m_program.download();
    // Shared by the progress handler and the finished handler so the picture is taken at most
    // once.
    auto pictured = std::make_shared<bool>(false);
    auto progress =
        connect(&conversation, &download::DownloadConversation::progress, this,
                [this, pictured](int phase, int done, int total) {
                    // Integer test for "a third done" in phase 0: with total 90 the picture is
                    // taken at done 30. A total of 0 passes at the first phase-0 report.
                    if (*pictured || phase != 0 || 3 * done < total)
                        return;
                    *pictured = true;
                    save(*m_program.messageWindow().widget(), QStringLiteral("download-progress"));
                });
    // Held in a shared pointer so the handler can disconnect its own connection. Removing both
    // connections keeps a later download from running them again.
    auto finished = std::make_shared<QMetaObject::Connection>();
    *finished = connect(&conversation, &download::DownloadConversation::finished, this,
                        [this, progress, finished, pictured] {
                            disconnect(progress);
                            disconnect(*finished);
                            m_program.messageWindow().close();
                            QTimer::singleShot(SettleMs, this, [this] { resume(); });
                        });
    // Triggered only after both connections exist, so no signal is missed.
    m_program.mainWindow().mainActions().download->trigger();
}

// The first place and its newest download, as step 4 of the README does it.
void ScreenshotTour::openNewestDatabase(QWidget* shown)
{
    auto* dialog = qobject_cast<DatabaseDirectoryDialog*>(shown);
    if (!dialog || dialog->placeList()->count() == 0) {
        // Closing whatever modal is shown lets the triggering call return; the next step then
        // finds no open database.
        shown->close();
        return;
    }
    dialog->placeList()->setCurrentRow(0);
    QTableWidget* grid = dialog->databaseGrid();
    // The last row of the grid is taken as the newest download.
    grid->setCurrentCell(grid->rowCount() - 1, 0);
    save(*dialog, QStringLiteral("database-dialog"));
    dialog->openFromDatabaseButton()->click();
}

void ScreenshotTour::writeReport(QWidget* shown, const QString& name)
{
    if (auto* window = qobject_cast<print::PrintOptionsWindow*>(shown)) {
        const QString path = m_folder.filePath(name);
        QPdfWriter pdf(path);
        // The report counts as written only when paintReport returns a value.
        const bool written = window->paintReport(pdf).has_value();
        QTextStream(written ? stdout : stderr)
            << (written ? "" : "nie zapisano: ") << path << Qt::endl;
    }
    // Closed in every case, which ends the modal and returns control to throughModal.
    shown->close();
}

void ScreenshotTour::throughModal(QAction* action, const std::function<void(QWidget*)>& look)
{
    // Started before the trigger, because trigger blocks inside the modal's own event loop, where
    // this timer still fires. look runs once, after the poll is stopped.
    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, [poll, look] {
        if (QWidget* shown = QApplication::activeModalWidget()) {
            poll->stop();
            poll->deleteLater();
            look(shown);
        }
    });
    poll->start(PollMs);
    action->trigger();
    // An action that opened nothing (a refusal) leaves no poll behind.
    if (poll->isActive()) {
        poll->stop();
        poll->deleteLater();
    }
}

void ScreenshotTour::start()
{
    // Creates the folder itself, along with any missing parents.
    m_folder.mkpath(QStringLiteral("."));
    MainWindow& main = m_program.mainWindow();
    // Without a window manager "maximised" means nothing: take the screen's size.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        main.setGeometry(screen->availableGeometry());
    main.show();
    runNext();
}

void ScreenshotTour::runNext()
{
    if (m_steps.isEmpty())
        return;
    // Removed from the queue and copied into the timer's lambda, so the step outlives its place in
    // the list.
    const Step step = m_steps.takeFirst();
    QTimer::singleShot(step.delayMs, this, [this, step] {
        step.action();
        // A step that resumes itself calls resume, and so runNext, later on its own.
        if (!step.resumesItself)
            runNext();
    });
}

void ScreenshotTour::save(QWidget& window, const QString& name)
{
    const QString path = m_folder.filePath(name + QStringLiteral(".png"));
    // grab renders the widget into a pixmap; the .png suffix chooses the format.
    const bool saved = window.grab().save(path);
    QTextStream(saved ? stdout : stderr) << (saved ? "" : "nie zapisano: ") << path << Qt::endl;
}

} // namespace kapstat::app
