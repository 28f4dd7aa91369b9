/*
 * Builds the program's windows on top of the conversations and stores that Program holds, and
 * wires the main window's actions and buttons to them. The constructor makes the main window first
 * and every other window as its Qt child, then connectActions binds each action to a handler.
 * Handlers that talk to the recorder run only after MainWindow::ensurePortOpen succeeds.
 * enableRecorderActions switches on the recorder actions and the configuration window's "send" and
 * "receive" buttons when the connect conversation emits recorderActionsEnabled.
 */
#include "app/program.h"

#include "app/aboutbox.h"
#include "app/archivedialog.h"
#include "app/browsingactions.h"
#include "app/compliancereportaction.h"
#include "app/databasedirectorydialog.h"
#include "app/mainwindow.h"
#include "common/dialogfolder.h"
#include "config/configurationwindow.h"
#include "link/clockwindow.h"
#include "link/statuswindow.h"
#include "live/livewindow.h"
#include "service/calibrationwindow.h"
#include "service/counterswindow.h"

#include <QAction>
#include <QDialog>
#include <QPushButton>

namespace kapstat::app {

namespace {

// Pointers to the MainActions members that need the recorder, so that enableRecorderActions can
// reach each of them on the main window's MainActions with one loop.
QAction* MainActions::*const RecorderActions[] = {
    &MainActions::liveValues, &MainActions::clock,       &MainActions::recorderStatus,
    &MainActions::download,   &MainActions::downloadNew, &MainActions::clearMemory};

} // namespace

Program::Program(const QStringList& namedPorts)
{
    // Made first because every later window takes it as its Qt parent, and BrowsingActions and
    // ComplianceReportAction are given a reference to it.
    m_main = std::make_unique<MainWindow>(m_link, m_settings, namedPorts);
    m_configurationWindow =
        new config::ConfigurationWindow(m_configuration, m_configurationTransfer, m_messages,
                                        m_settings, m_browse.databaseFiles(), m_main.get());
    m_clockWindow = new link::ClockWindow(m_clock, m_main.get());
    m_statusWindow = new link::StatusWindow(m_status, m_main.get());
    m_about = new AboutBox(m_serviceMode, m_main.get());
    m_liveWindow = new live::LiveWindow(m_liveLoop, m_liveStore, m_rangeScale, m_configuration,
                                        m_status.status(), m_main.get());
    m_countersWindow =
        new service::CountersWindow(m_countersLoop, m_liveLoop, m_liveStore, m_main.get());
    m_calibrationWindow =
        new service::CalibrationWindow(m_calibrationConversation, m_calibration, m_liveStore,
                                       m_browse.databaseFiles(), m_main.get());
    // The calibration window's file dialogs remember their folder under the CalibrationFilePath
    // setting.
    m_calibrationWindow->setDialogFolder(
        common::DialogFolder(m_settings, common::SettingsStore::Name::CalibrationFilePath));
    m_directoryDialog = new DatabaseDirectoryDialog(m_messages, m_main.get());
    m_browsing = new BrowsingActions(*m_main, m_browse, m_messages, m_settings, *m_directoryDialog,
                                     m_main.get());
    // The lambda reads m_browsing only when the dialog calls it, and m_browsing is set on the line
    // above.
    m_archiveDialog = new ArchiveDialog(
        m_settings, m_browse, [this](const QString& pom) { m_browsing->openSelectionFile(pom); },
        m_main.get());
    m_complianceReport = new ComplianceReportAction(*m_main, m_browse, *m_browsing, m_serviceMode,
                                                    m_messages, m_pcCounters, m_main.get());
    connectActions();
    // A configuration image applied by the reader passes its measuring system on to the status
    // conversation.
    QObject::connect(&m_configurationReader, &config::ConfigurationReader::imageApplied, &m_status,
                     &link::StatusConversation::setMeasuringSystem);
    // The commands are disabled while the message window is shown and enabled again when it hides.
    QObject::connect(&m_messages, &link::MessageWindow::shownChanged, m_main.get(),
                     [this](bool shown) { m_main->setCommandsEnabled(!shown); });
    QObject::connect(&m_serviceMode, &link::ServiceMode::switchedOn, m_main.get(),
                     &MainWindow::showServiceButtons);
    QObject::connect(&m_connect, &link::ConnectConversation::recorderActionsEnabled, m_main.get(),
                     [this] { enableRecorderActions(); });
}

Program::~Program() = default;

void Program::connectActions()
{
    MainWindow& main = *m_main;
    const MainActions& actions = main.mainActions();
    // The main window is the connection's context, so each connection ends when that window is
    // destroyed.
    auto onTriggered = [&main](QAction* action, auto handler) {
        QObject::connect(action, &QAction::triggered, &main, handler);
    };
    // Talking to the recorder needs its line: reopened when it was lost, or else the reason is
    // told and no window opens empty.
    auto withLine = [this](auto handler) {
        return [this, handler] {
            if (m_main->ensurePortOpen())
                handler();
        };
    };
    onTriggered(actions.connectRecorder, withLine([this] { m_connect.start(); }));
    onTriggered(actions.clock, withLine([this] { m_clockWindow->exec(); }));
    onTriggered(actions.recorderStatus, withLine([this] { m_statusWindow->exec(); }));
    onTriggered(actions.liveValues, withLine([this] { m_liveWindow->exec(); }));
    onTriggered(actions.clearMemory, withLine([this] { m_clearMemory.start(); }));
    // The configuration, archive and about actions are not wrapped in withLine, so they run
    // whether or not the port can be opened.
    onTriggered(actions.configuration, [this] { m_configurationWindow->exec(); });
    // databaseFolder() first confirms a folder typed into the field, so the download goes to the
    // folder shown.
    onTriggered(actions.download, withLine([this] { m_download.start(m_main->databaseFolder()); }));
    // The same download started in Continue mode.
    onTriggered(actions.downloadNew, withLine([this] {
                    m_download.start(m_main->databaseFolder(),
                                     download::DownloadConversation::Mode::Continue);
                }));
    // The download closes the open database with its windows and panel.
    QObject::connect(&m_download, &download::DownloadConversation::aboutToDownload, &main, [this] {
        // The open database is closed before the download writes a new one, and its information
        // panel is hidden.
        m_browse.close();
        m_main->hideDatabaseInformation();
    });
    onTriggered(actions.archive,
                [this] { m_archiveDialog->run(m_main->databaseFolder().value_or(QString())); });
    onTriggered(actions.about, [this] { m_about->exec(); });
    QObject::connect(main.countersButton(), &QPushButton::clicked, &main,
                     withLine([this] { m_countersWindow->openForCounters(); }));
    QObject::connect(m_liveWindow, &live::LiveWindow::comparisonRequested, &main,
                     [this] { m_countersWindow->openForComparison(); });
    // One wrapped handler shared by the menu action and the service button.
    const auto calibrate = withLine([this] { m_calibrationWindow->exec(); });
    onTriggered(actions.calibration, calibrate);
    QObject::connect(main.calibrationButton(), &QPushButton::clicked, &main, calibrate);
}

void Program::enableRecorderActions()
{
    // Only the actions listed in RecorderActions are enabled here.
    for (QAction* MainActions::*action : RecorderActions)
        (m_main->mainActions().*action)->setEnabled(true);
    // The configuration window's buttons are looked up by these names.
    for (const char* button : {"send", "receive"})
        m_configurationWindow->button(QString::fromLatin1(button))->setEnabled(true);
}

} // namespace kapstat::app
