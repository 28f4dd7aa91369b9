/*
 * Builds the main window from several parts: actions from the action list, menus, tool bars, the
 * port row with its two LEDs, the database folder row, a hidden information panel, and hidden
 * service buttons that public calls show later. The recorder link gets ensurePortOpen as its line
 * opener, and the destructor removes it again because the callback captures this window. Port and
 * folder set-up wait for the first show and read and store their choices in SettingsStore.
 * Warnings go to a replaceable handler, or else to a message box. Closing the window closes the
 * port, syncs the settings and quits the application.
 */
#include "app/mainwindow.h"

#include "app/actionlist.h"
#include "app/ledindicator.h"
#include "app/linkdiagnostics.h"
#include "app/regionalformats.h"
#include "app/retranslation.h"
#include "app/toolbaricons.h"
#include "common/defaultfolders.h"
#include "common/settingsstore.h"
#include "link/bytechannel.h"
#include "link/recorderlink.h"
#include "link/tcpchannel.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSerialPortInfo>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace kapstat::app {

namespace {

using Name = common::SettingsStore::Name;

// This is how long the receive LED stays lit after the latest bytes. Each arrival restarts the
// single-shot timer, so a steady stream keeps the LED lit.
constexpr int ReceiveBlinkMs = 80;
constexpr int FolderFieldWidth = 460;

using Action = QAction* MainActions::*;

// The tool bar contents are pointers to MainActions members, resolved against m_actions only after
// createActions has filled it.
const Action FirstToolBar[] = {&MainActions::openMeasurements, &MainActions::rmsChart,
                               &MainActions::harmonicsTable,   &MainActions::harmonics,
                               &MainActions::exportText,       &MainActions::complianceReport,
                               &MainActions::printQuantities};
const Action SecondToolBar[] = {
    &MainActions::configuration, &MainActions::connectRecorder, &MainActions::liveValues,
    &MainActions::clock,         &MainActions::recorderStatus,  &MainActions::download,
    &MainActions::downloadNew,   &MainActions::clearMemory,     &MainActions::calibration};
const Action OptionsToolBar[] = {&MainActions::days, &MainActions::frozenColumns,
                                 &MainActions::conditionMarks};

QLabel* boldLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

MainWindow::MainWindow(link::RecorderLink& link, common::SettingsStore& settings,
                       const QStringList& namedPorts, QWidget* parent)
    : QMainWindow(parent), m_link(link), m_settings(settings)
{
    setObjectName(QStringLiteral("TfrGlowna"));
    setWindowTitle(tr("Kapstat wersja 2.20"));
    new Retranslation(this);
    // The order matters, because menus and tool bars read m_actions, which createActions fills.
    createActions();
    createMenus();
    createToolBars();

    auto* central = new QWidget(this);
    // Clicks on the central area are watched so that eventFilter can raise the table windows.
    central->installEventFilter(this);
    auto* top = new QHBoxLayout;
    top->addWidget(createPortRow());
    top->addSpacing(24);
    top->addWidget(createDatabaseRow());
    top->addStretch();
    auto* layout = new QVBoxLayout(central);
    layout->addLayout(top);
    layout->addWidget(createInformationPanel());
    layout->addWidget(createServiceButtons(), 0, Qt::AlignLeft);
    m_diagnostics = new LinkDiagnostics(link, *statusBar(), central);
    layout->addWidget(m_diagnostics, 0, Qt::AlignLeft);
    layout->addStretch();
    setCentralWidget(central);
    // The status bar is created by statusBar() for LinkDiagnostics and then hidden.
    statusBar()->hide();

    fillPortList(namedPorts);
    // With a queued connection, onPortFailed runs later from the event loop, not inside the
    // channel call that reported the failure.
    connect(&link.channel(), &link::ByteChannel::failed, this, &MainWindow::onPortFailed,
            Qt::QueuedConnection);
    connect(&link, &link::RecorderLink::bytesReceived, this, &MainWindow::blinkReceive);
    link.setLineOpener([this] { return ensurePortOpen(); });
}

MainWindow::~MainWindow()
{
    m_link.setLineOpener({});
}

QString MainWindow::defaultDatabaseFolder()
{
    return common::DefaultFolders::ofThisProgram().databaseFolder();
}

void MainWindow::createActions()
{
    // Each definition yields one action. The action is added to the window, so its shortcut works
    // without any menu or tool bar, and it is stored into m_actions through the definition's
    // member pointer. The tool tip prefers a dedicated tool bar hint, then the status hint, then
    // the caption.
    for (const ActionDefinition& definition : actionDefinitions()) {
        auto* action = new QAction(tr(definition.caption), this);
        const QString name = QString::fromLatin1(definition.name);
        action->setObjectName(name);
        action->setProperty("category", tr(definition.category));
        action->setIcon(ToolBarIcons::forAction(name));
        const QString hint = definition.hint ? tr(definition.hint) : QString();
        const char* toolHint = toolBarHint(definition.name);
        action->setStatusTip(hint);
        action->setToolTip(toolHint ? tr(toolHint) : hint.isEmpty() ? action->text() : hint);
        action->setShortcut(definition.shortcut);
        action->setCheckable(definition.checkable);
        action->setEnabled(definition.state != InitialState::Disabled);
        action->setVisible(definition.state != InitialState::Hidden);
        addAction(action);
        m_actions.*definition.member = action;
        if (definition.shortcut.isEmpty())
            continue;
        // A hidden action takes no key presses itself; its shortcut still reaches it.
        auto* shortcut = new QShortcut(definition.shortcut, this);
        // The extra shortcut is enabled only while the action is hidden, so it never competes with
        // a visible action's own shortcut. The changed connection keeps this in step when
        // visibility flips.
        shortcut->setEnabled(!action->isVisible());
        connect(shortcut, &QShortcut::activated, action, &QAction::trigger);
        connect(action, &QAction::changed, shortcut,
                [shortcut, action] { shortcut->setEnabled(!action->isVisible()); });
    }
}

void MainWindow::createMenus()
{
    QMenu* file = menuBar()->addMenu(tr("Plik"));
    file->addAction(m_actions.openMeasurements);
    file->addAction(m_actions.exportText);
    file->addAction(m_actions.exportCsv);
    file->addAction(m_actions.archive);

    QMenu* show = menuBar()->addMenu(tr("Pokaż"));
    show->addAction(m_actions.rmsTable);
    show->addAction(m_actions.rmsChart);
    // This menu item is hidden and connected to nothing.
    show->addAction(tr("Wykres wskazowy"))->setVisible(false);
    show->addAction(m_actions.harmonicsTable);
    show->addAction(m_actions.harmonics);

    QMenu* recorder = menuBar()->addMenu(tr("Rejestrator"));
    recorder->addAction(m_actions.configuration);
    recorder->addAction(m_actions.liveValues);
    recorder->addAction(m_actions.calibration);
    // The menu names the clock action differently; the item follows the action's state.
    QAction* clock = m_actions.clock;
    QAction* clockItem = recorder->addAction(tr("Ustaw Czas"));
    clockItem->setStatusTip(clock->statusTip());
    clockItem->setIcon(clock->icon());
    connect(clockItem, &QAction::triggered, clock, &QAction::trigger);
    connect(clock, &QAction::changed, clockItem, [clock, clockItem] {
        clockItem->setEnabled(clock->isEnabled());
        clockItem->setVisible(clock->isVisible());
    });
    recorder->addAction(m_actions.recorderStatus);
    recorder->addAction(m_actions.download);
    recorder->addAction(m_actions.downloadNew);
    recorder->addAction(m_actions.clearMemory);

    QMenu* about = menuBar()->addMenu(tr("O programie"));
    about->addAction(m_actions.about);
    createLanguageMenu(*about);
}

void MainWindow::createLanguageMenu(QMenu& parent)
{
    //: Both languages' words, so that a user who reads only one of them finds it.
    QMenu* menu = parent.addMenu(tr("Język / Language"));
    menu->setObjectName(QStringLiteral("languageMenu"));
    // The group makes the two items exclusive, and the check starts on the language currently
    // applied.
    auto* group = new QActionGroup(menu);
    const std::pair<common::Language, QString> languages[] = {
        //: Named in its own language: stays "Polski".
        {common::Language::Polish, tr("Polski")},
        //: Named in its own language: stays "English".
        {common::Language::English, tr("English")}};
    for (const auto& [language, name] : languages) {
        QAction* item = menu->addAction(name);
        item->setObjectName(QStringLiteral("language_") +
                            common::InterfaceLanguage::code(language));
        item->setCheckable(true);
        item->setChecked(language == common::InterfaceLanguage::current());
        group->addAction(item);
        connect(item, &QAction::triggered, this,
                [this, chosen = language] { chooseLanguage(chosen); });
    }
}

void MainWindow::chooseLanguage(common::Language language)
{
    // The choice is always stored, but applyLanguage runs only when the choice differs from the
    // current language.
    storeLanguage(m_settings, language);
    if (language != common::InterfaceLanguage::current())
        applyLanguage(language);
}

void MainWindow::createToolBars()
{
    // Each bar is fixed in place, shows icons only, and is filled from its member-pointer array.
    auto addBar = [this](const QString& objectName, const auto& actions) {
        auto* bar = new QToolBar(objectName, this);
        bar->setObjectName(objectName);
        bar->setMovable(false);
        bar->setIconSize(QSize(ToolBarIcons::Size, ToolBarIcons::Size));
        bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
        for (const Action action : actions)
            bar->addAction(m_actions.*action);
        addToolBar(Qt::TopToolBarArea, bar);
        return bar;
    };
    // Only the first two bars go into m_toolBars, which setCommandsEnabled switches. The options
    // bar is created hidden and stays outside that list.
    m_toolBars << addBar(QStringLiteral("ToolBar1"), FirstToolBar)
               << addBar(QStringLiteral("ToolBar2"), SecondToolBar);
    addBar(QStringLiteral("ToolBarOpcje"), OptionsToolBar)->hide();
}

QWidget* MainWindow::createPortRow()
{
    auto* row = new QWidget(this);
    m_portLed = new LedIndicator(QColor(0x20, 0xd0, 0x20), row);
    m_portLed->setToolTip(tr("Dioda zapalona - port otwarty"));
    m_receiveLed = new LedIndicator(QColor(0xff, 0x40, 0x20), row);
    m_receiveLed->setToolTip(tr("Sygnalizacja odbioru danych."));
    m_receiveBlink = new QTimer(this);
    m_receiveBlink->setSingleShot(true);
    connect(m_receiveBlink, &QTimer::timeout, m_receiveLed,
            [this] { m_receiveLed->setLit(false); });
    m_ports = new QComboBox(row);
    m_ports->setToolTip(tr("Wybierz port szeregowy do którego  podłączony jest rejestrator."));
    m_ports->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_ports->setMinimumWidth(120);
    // A serial device server's address is typed in beside the ports listed.
    m_ports->setEditable(true);
    // With NoInsert, typing adds nothing by itself, and chooseTypedPort adds the entry when Return
    // is pressed.
    m_ports->setInsertPolicy(QComboBox::NoInsert);
    m_ports->lineEdit()->setPlaceholderText(QStringLiteral("tcp://HOST:PORT"));
    // activated fires only on a user's choice, not on setCurrentIndex, which is why setUpPort
    // opens the port itself.
    connect(m_ports, &QComboBox::activated, this, &MainWindow::choosePort);
    connect(m_ports->lineEdit(), &QLineEdit::returnPressed, this, &MainWindow::chooseTypedPort);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_portLed);
    layout->addWidget(m_receiveLed);
    layout->addWidget(m_ports);
    return row;
}

QWidget* MainWindow::createDatabaseRow()
{
    auto* row = new QWidget(this);
    const QString hint =
        tr("W tym katalogu będą zapisywane wyniki pomiarów odbierane z rejestratora");
    m_folder = new QLineEdit(row);
    m_folder->setPlaceholderText(tr("Proszę wybrać miejsce założenia bazy pomiarów..."));
    m_folder->setMinimumWidth(FolderFieldWidth);
    m_folder->setToolTip(hint);
    connect(m_folder, &QLineEdit::editingFinished, this, &MainWindow::confirmTypedFolder);
    auto* browse = new QPushButton(QStringLiteral("..."), row);
    browse->setToolTip(hint);
    browse->setFixedWidth(32);
    connect(browse, &QPushButton::clicked, this, &MainWindow::chooseDatabaseFolder);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(tr("Baza danych pomiarów:"), row));
    layout->addWidget(m_folder);
    layout->addWidget(browse);
    return row;
}

QWidget* MainWindow::createInformationPanel()
{
    m_information = new QWidget(this);
    auto* rule = new QFrame(m_information);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    m_openFile = new QLabel(m_information);
    m_serialNumber = new QLabel(m_information);
    m_received = new QLabel(m_information);
    auto* form = new QFormLayout;
    form->addRow(tr("Otwarty plik:"), m_openFile);
    form->addRow(tr("Nr seryjny rejestratora:"), m_serialNumber);
    form->addRow(tr("Data odebrania danych:"), m_received);
    // Kept for the record counts, which the program never shows.
    for (const char* caption :
         {QT_TRANSLATE_NOOP("kapstat::app::MainWindow", "Ilość rekordów pomiarów:"),
          QT_TRANSLATE_NOOP("kapstat::app::MainWindow", "Ilość rekordów przerw i przepięć:")}) {
        auto* label = new QLabel(tr(caption), m_information);
        auto* value = new QLabel(m_information);
        label->hide();
        value->hide();
        form->addRow(label, value);
        form->setRowVisible(label, false);
    }
    auto* layout = new QVBoxLayout(m_information);
    layout->setContentsMargins(0, 12, 0, 0);
    layout->addWidget(boldLabel(tr("Dane o otwartej sesji pomiarowej:"), m_information));
    layout->addWidget(rule);
    layout->addLayout(form);
    m_information->hide();
    return m_information;
}

QWidget* MainWindow::createServiceButtons()
{
    auto* row = new QWidget(this);
    m_counters = new QPushButton(tr("Liczniki"), row);
    QFont font = m_counters->font();
    font.setBold(true);
    font.setPixelSize(16);
    m_counters->setFont(font);
    m_calibration = new QPushButton(tr("Kalibracja"), row);
    m_counters->hide();
    m_calibration->hide();
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 12, 0, 0);
    layout->addWidget(m_counters);
    layout->addWidget(m_calibration);
    return row;
}

void MainWindow::fillPortList(const QStringList& namedPorts)
{
    // The present serial ports come first, sorted by name. COM1 is added only when no port is
    // present and none was named. The stored typed port and the named ports follow, skipping any
    // entry already listed. For example, present ttyS0 and ttyUSB0 plus the named /dev/pts/3 give
    // indexes 0, 1 and 2, with m_namedPortIndex at 2.
    QStringList present;
    for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts())
        present << port.portName();
    present.sort();
    if (present.isEmpty() && namedPorts.isEmpty())
        present << QStringLiteral("COM1");
    // Named ports come last, so that a stored port number keeps meaning the same port.
    m_ports->addItems(present);
    const QString typed = m_settings.string(Name::TypedPort).value_or(QString());
    if (!typed.isEmpty() && m_ports->findText(typed) < 0)
        m_ports->addItem(typed);
    for (const QString& port : namedPorts)
        if (m_ports->findText(port) < 0)
            m_ports->addItem(port);
    if (!namedPorts.isEmpty())
        m_namedPortIndex = m_ports->findText(namedPorts.last());
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Set-up runs only on the first show, so the first port warning appears with the window on
    // screen.
    if (m_shownBefore)
        return;
    m_shownBefore = true;
    setUpPort();
    setUpDatabaseFolder();
}

void MainWindow::setUpPort()
{
    // A missing stored index is written as 0.
    const std::optional<int> stored = m_settings.integer(Name::Port);
    if (!stored)
        m_settings.setInteger(Name::Port, 0);
    // A port named on the command line wins over the stored index. The stored value is a list
    // position, which is why fillPortList puts the named and typed ports after the present ones.
    m_ports->setCurrentIndex(m_namedPortIndex >= 0 ? m_namedPortIndex : stored.value_or(0));
    openSelectedPort();
}

bool MainWindow::openSelectedPort()
{
    // itemText at the current index is used rather than currentText, so text still being typed in
    // the field is not opened.
    const QString port = m_ports->itemText(m_ports->currentIndex());
    const bool opened = m_link.channel().open(port);
    // The port LED follows the result. A failed address warns with the channel's error text, and
    // any other port gets the general message.
    m_portLed->setLit(opened);
    if (opened)
        return true;
    if (link::TcpChannel::isAddress(port))
        warn(tr("Nie można połączyć się z rejestratorem pod adresem %1 (%2).")
                 .arg(port, m_link.channel().errorText()));
    else
        warn(portUnavailableMessage());
    return false;
}

bool MainWindow::ensurePortOpen()
{
    // An open channel is reused, and otherwise the current selection is opened, with a warning if
    // that fails.
    return m_link.channel().isOpen() || openSelectedPort();
}

void MainWindow::choosePort(int index)
{
    openSelectedPort();
    // The index is stored even when opening fails, so the choice survives to the next start.
    m_settings.setInteger(Name::Port, index);
}

// A port or address not in the list joins it and is remembered for the next start.
void MainWindow::chooseTypedPort()
{
    const QString port = m_ports->currentText().trimmed();
    if (port.isEmpty())
        return;
    // Only an entry not yet listed is added and stored as TypedPort. There is a single setting, so
    // only the latest typed entry returns at the next start.
    int index = m_ports->findText(port);
    if (index < 0) {
        m_ports->addItem(port);
        index = m_ports->count() - 1;
        m_settings.setString(Name::TypedPort, port);
    }
    m_ports->setCurrentIndex(index);
    choosePort(index);
}

QString MainWindow::portUnavailableMessage()
{
    return tr("Wybrany port jest niedostępny! Proszę wybrać inny COM.");
}

void MainWindow::onPortFailed(const QString& reason)
{
    // Only the LED and a warning change here. The selection stays, so the next command reopens it
    // through ensurePortOpen.
    m_portLed->setLit(false);
    warn(tr("Utracono połączenie z rejestratorem na porcie %1 (%2)! Proszę sprawdzić "
            "podłączenie rejestratora; następne polecenie połączy się z nim ponownie.")
             .arg(m_ports->itemText(m_ports->currentIndex()), reason));
}

void MainWindow::setUpDatabaseFolder()
{
    const std::optional<QString> stored = m_settings.string(Name::DatabaseFolder);
    // DefaultFolders derives the folder from the stored value, or from nothing when none is
    // stored. The setting is rewritten only if the two differ, for example on a first start with
    // nothing stored.
    const QString folder = common::DefaultFolders::ofThisProgram().databaseFolder(stored);
    if (folder != stored)
        m_settings.setString(Name::DatabaseFolder, folder);
    setDatabaseFolder(folder);
}

void MainWindow::chooseDatabaseFolder()
{
    const QString folder =
        QFileDialog::getExistingDirectory(this, tr("Proszę wybrać katalog przechowywania pomiarów"),
                                          m_databaseFolder.value_or(QString()));
    // Cancel gives an empty string and changes nothing. A chosen folder is kept with native
    // separators and stored.
    if (folder.isEmpty())
        return;
    setDatabaseFolder(QDir::toNativeSeparators(folder));
    m_settings.setString(Name::DatabaseFolder, *m_databaseFolder);
}

const std::optional<QString>& MainWindow::databaseFolder()
{
    // A pending edit in the field is committed first, so callers see what was typed even if the
    // field never lost focus. The value stays nullopt until a folder has been set.
    confirmTypedFolder();
    return m_databaseFolder;
}

void MainWindow::confirmTypedFolder()
{
    // isModified is true only after a user edit, and setText clears it. So editingFinished after
    // setDatabaseFolder, or a second confirm, does nothing.
    if (!m_folder->isModified())
        return;
    const QString typed = m_folder->text().trimmed();
    if (const std::optional<QString> refusal = folderRefusal(typed)) {
        const QString current = m_databaseFolder.value_or(QString());
        // Shown again before the message, which takes the focus from the field.
        m_folder->setText(current);
        warn(*refusal + QLatin1Char(' ') +
             tr("Baza danych pomiarów pozostaje w katalogu %1.").arg(current));
        return;
    }
    // The path is cleaned before storing; for example /data//kap/ becomes /data/kap, shown with
    // native separators.
    setDatabaseFolder(QDir::toNativeSeparators(QDir::cleanPath(typed)));
    m_settings.setString(Name::DatabaseFolder, *m_databaseFolder);
}

// A folder that is not there yet is no reason: the first download makes it.
std::optional<QString> MainWindow::folderRefusal(const QString& folder)
{
    // The checks run in order: empty, not absolute, then an existing non-folder. For example,
    // "pomiary" is refused as not absolute.
    if (folder.isEmpty())
        return tr("Nie podano katalogu bazy danych pomiarów.");
    if (!QDir::isAbsolutePath(folder))
        return tr("Katalog bazy danych pomiarów trzeba podać pełną ścieżką, a „%1” nią nie jest.")
            .arg(folder);
    const QFileInfo file(folder);
    if (file.exists() && !file.isDir())
        return tr("„%1” jest plikiem, a nie katalogiem.").arg(folder);
    return std::nullopt;
}

void MainWindow::setDatabaseFolder(const QString& folder)
{
    m_databaseFolder = folder;
    m_folder->setText(folder);
}

void MainWindow::blinkReceive()
{
    m_receiveLed->setLit(true);
    m_receiveBlink->start(ReceiveBlinkMs);
}

void MainWindow::setCommandsEnabled(bool enabled)
{
    menuBar()->setEnabled(enabled);
    for (QToolBar* bar : m_toolBars)
        bar->setEnabled(enabled);
}

void MainWindow::showServiceButtons()
{
    m_counters->show();
    m_calibration->show();
}

void MainWindow::showDatabaseInformation(const QString& file, const QString& serialNumber,
                                         const QString& received)
{
    m_openFile->setText(file);
    m_serialNumber->setText(serialNumber);
    m_received->setText(received);
    m_information->show();
}

void MainWindow::hideDatabaseInformation()
{
    m_information->hide();
}

void MainWindow::setWindowsRaisedOnClick(const QList<QWidget*>& windows)
{
    m_raisedOnClick.clear();
    for (QWidget* window : windows)
        m_raisedOnClick << window;
}

void MainWindow::setWarningHandler(std::function<void(const QString&)> handler)
{
    m_warn = std::move(handler);
}

void MainWindow::warn(const QString& text)
{
    if (m_warn)
        m_warn(text);
    else
        QMessageBox::warning(this, windowTitle(), text);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A press on the central area raises every remembered window that still exists and is visible,
    // with QPointer skipping deleted ones. The event is passed on, not consumed.
    if (watched == centralWidget() && event->type() == QEvent::MouseButtonPress) {
        for (const QPointer<QWidget>& window : std::as_const(m_raisedOnClick))
            if (window && window->isVisible())
                window->raise();
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The port is closed and the settings are synced before the base handler runs, and then the
    // application quits.
    m_link.channel().close();
    m_settings.sync();
    QMainWindow::closeEvent(event);
    // The program ends with its main window, whatever message or window is still open.
    QCoreApplication::quit();
}

} // namespace kapstat::app
