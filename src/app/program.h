/*
 * Keeps each long-lived object of the program as a member of one Program, so they live exactly as
 * long as it does. C++ constructs members in declaration order and destroys them in reverse, so
 * each member built from references to earlier ones finds them already made and is destroyed
 * before them. The windows come last: m_main owns the main window, and the other windows are its
 * Qt children, created in the constructor and deleted with it. The accessors hand out references
 * to these objects and windows.
 */
#pragma once

#include "browse/browsestate.h"
#include "common/settingsstore.h"
#include "config/configurationmodel.h"
#include "config/configurationreader.h"
#include "config/configurationtransfer.h"
#include "device/calibrationset.h"
#include "download/downloadconversation.h"
#include "link/calibrationreader.h"
#include "link/clearmemoryconversation.h"
#include "link/clockconversation.h"
#include "link/connectconversation.h"
#include "link/messagewindow.h"
#include "link/portchannel.h"
#include "link/qttimer.h"
#include "link/recorderlink.h"
#include "link/servicemode.h"
#include "link/statusconversation.h"
#include "live/instantframereader.h"
#include "live/liveloop.h"
#include "live/livestore.h"
#include "norm/pccounterslots.h"
#include "service/calibrationconversation.h"
#include "service/countersloop.h"

#include <QStringList>
#include <memory>

namespace kapstat::config {
class ConfigurationWindow;
}
namespace kapstat::link {
class ClockWindow;
class StatusWindow;
} // namespace kapstat::link
namespace kapstat::live {
class LiveWindow;
}
namespace kapstat::service {
class CalibrationWindow;
class CountersWindow;
} // namespace kapstat::service

namespace kapstat::app {

class AboutBox;
class ArchiveDialog;
class BrowsingActions;
class ComplianceReportAction;
class DatabaseDirectoryDialog;
class MainWindow;

// The program's single instances and its windows, created once at start-up in the order the
// windows must be made, and kept until the program ends.
class Program
{
public:
    // namedPorts is passed on unchanged to the MainWindow.
    explicit Program(const QStringList& namedPorts);
    // Defined in the source file, where MainWindow is a complete type, as the unique_ptr's deleter
    // requires.
    ~Program();

    MainWindow& mainWindow() { return *m_main; }
    link::MessageWindow& messageWindow() { return m_messages; }
    link::ClockWindow& clockWindow() { return *m_clockWindow; }
    link::StatusWindow& statusWindow() { return *m_statusWindow; }
    config::ConfigurationWindow& configurationWindow() { return *m_configurationWindow; }
    download::DownloadConversation& download() { return m_download; }
    AboutBox& aboutBox() { return *m_about; }
    browse::BrowseState& browseState() { return m_browse; }
    BrowsingActions& browsing() { return *m_browsing; }
    ComplianceReportAction& complianceReport() { return *m_complianceReport; }
    ArchiveDialog& archiveDialog() { return *m_archiveDialog; }
    norm::PcCounterSlots& pcCounters() { return m_pcCounters; }
    live::LiveWindow& liveWindow() { return *m_liveWindow; }
    service::CountersWindow& countersWindow() { return *m_countersWindow; }
    service::CalibrationWindow& calibrationWindow() { return *m_calibrationWindow; }

private:
    void connectActions();
    void enableRecorderActions();

    // Declared first, so it is constructed before the main window and the dialog folder that use
    // it.
    common::SettingsStore m_settings;
    link::PortChannel m_channel;
    link::QtTimer m_responseTimer;
    link::QtTimer m_messageTimer;
    link::QtTimer m_batteryTimer;
    // The message window takes the message timer declared above; moving it above its timer would
    // hand it an unconstructed object.
    link::MessageWindow m_messages{m_messageTimer};
    // The link is built on the channel, the response timer and the message window, so all three
    // must be declared above it.
    link::RecorderLink m_link{m_channel, m_responseTimer, m_messages};
    device::CalibrationSet m_calibration;
    device::RangeScale m_rangeScale;
    link::CalibrationReader m_calibrationReader{m_link, m_calibration, m_rangeScale};
    config::ConfigurationModel m_configuration;
    config::ConfigurationReader m_configurationReader{m_link, m_configuration};
    link::ServiceMode m_serviceMode;
    link::ConnectConversation m_connect{m_link};
    link::ClockConversation m_clock{m_link};
    // The status conversation is the only user here of the battery timer.
    link::StatusConversation m_status{m_link, m_batteryTimer};
    link::ClearMemoryConversation m_clearMemory{m_link};
    config::ConfigurationTransfer m_configurationTransfer{m_link, m_configuration,
                                                          m_configurationReader, m_calibration};
    download::DownloadConversation m_download{m_link, m_configuration, m_configurationReader};
    // Browsing works from the same configuration model the reader and download fill.
    browse::BrowseState m_browse{m_configuration};
    live::LiveStore m_liveStore;
    live::InstantFrameReader m_instantFrames{m_link, m_configuration, m_rangeScale, m_liveStore};
    live::LiveLoop m_liveLoop{m_link, m_configuration, m_liveStore};
    service::CalibrationConversation m_calibrationConversation{m_link, m_calibration,
                                                               m_configuration, m_liveStore};
    norm::PcCounterSlots m_pcCounters;
    // Shares the range scale and live store with the live loop and the instant frame reader.
    service::CountersLoop m_countersLoop{m_link, m_pcCounters, m_rangeScale, m_liveStore};

    // Declared after every conversation and store, so it is destroyed first and its child windows
    // are deleted before the objects they refer to.
    std::unique_ptr<MainWindow> m_main;
    // These pointers do not own their windows: each is a child of the main window, which deletes
    // it. They stay null until the constructor sets them.
    link::ClockWindow* m_clockWindow = nullptr;
    link::StatusWindow* m_statusWindow = nullptr;
    config::ConfigurationWindow* m_configurationWindow = nullptr;
    AboutBox* m_about = nullptr;
    DatabaseDirectoryDialog* m_directoryDialog = nullptr;
    ArchiveDialog* m_archiveDialog = nullptr;
    BrowsingActions* m_browsing = nullptr;
    live::LiveWindow* m_liveWindow = nullptr;
    service::CountersWindow* m_countersWindow = nullptr;
    service::CalibrationWindow* m_calibrationWindow = nullptr;
    ComplianceReportAction* m_complianceReport = nullptr;
};

} // namespace kapstat::app
