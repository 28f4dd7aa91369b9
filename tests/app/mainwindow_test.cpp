#include "app/ledindicator.h"
#include "app/mainwindow.h"
#include "app/regionalformats.h"
#include "common/settingsstore.h"
#include "link/fakechannel.h"
#include "link/manualclock.h"
#include "link/recorderlink.h"
#include "link/scriptedprompter.h"
#include "link/servicemode.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace kapstat;
using kapstat::app::MainWindow;
using Name = common::SettingsStore::Name;

class MainWindowTest : public ::testing::Test
{
protected:
    MainWindowTest() { channel.open(QStringLiteral("fake")); }

    // The main window of a start with the settings file as it is now.
    std::unique_ptr<MainWindow> start(const QStringList& namedPorts = {})
    {
        settings = std::make_unique<common::SettingsStore>(settingsFile());
        auto window = std::make_unique<MainWindow>(link, *settings, namedPorts);
        window->setWarningHandler([this](const QString& text) { warnings << text; });
        window->show();
        return window;
    }
    QString settingsFile() const { return folder.filePath(QStringLiteral("kap640.ini")); }
    QStringList menuTexts(MainWindow& window, const QString& menu) const
    {
        for (QAction* top : window.menuBar()->actions())
            if (top->text() == menu && top->menu()) {
                QStringList texts;
                for (QAction* item : top->menu()->actions())
                    if (item->isVisible())
                        texts << item->text();
                return texts;
            }
        return {};
    }

    QTemporaryDir folder;
    link::FakeChannel channel;
    link::ManualClock clock;
    link::ManualTimer timer{clock};
    link::ScriptedPrompter prompter;
    link::RecorderLink link{channel, timer, prompter};
    std::unique_ptr<common::SettingsStore> settings;
    QStringList warnings;
};

TEST_F(MainWindowTest, AFirstStartWritesThePortAndTheDatabaseFolder)
{
    auto window = start();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Kapstat wersja 2.20"));
    EXPECT_EQ(settings->integer(Name::Port), 0);
    EXPECT_EQ(settings->string(Name::DatabaseFolder), MainWindow::defaultDatabaseFolder());
    EXPECT_EQ(window->databaseFolder(), MainWindow::defaultDatabaseFolder());
    EXPECT_TRUE(MainWindow::defaultDatabaseFolder().endsWith(QStringLiteral("/DB")));
    EXPECT_FALSE(window->informationPanel()->isVisible());
    EXPECT_FALSE(window->countersButton()->isVisible());
}

TEST_F(MainWindowTest, StoredValuesAreTakenAndAnEmptyFolderIsReplaced)
{
    {
        common::SettingsStore stored(settingsFile());
        stored.setString(Name::DatabaseFolder, QStringLiteral("/dane/pomiary"));
    }
    EXPECT_EQ(start()->databaseFolder(), QStringLiteral("/dane/pomiary"));
    settings->setString(Name::DatabaseFolder, QString());
    settings->sync();
    EXPECT_EQ(start()->databaseFolder(), MainWindow::defaultDatabaseFolder());
    EXPECT_EQ(settings->string(Name::DatabaseFolder), MainWindow::defaultDatabaseFolder());
}

// A folder typed into the field is the database folder from then on, or is refused with the
// reason; the folder in use is never changed behind the user's back.
TEST_F(MainWindowTest, ATypedDatabaseFolderIsUsedOrRefusedWithTheReason)
{
    auto window = start();
    QLineEdit* field = window->databaseFolderField();
    const auto type = [field](const QString& text, bool enter = true) {
        field->selectAll();
        field->del();
        QTest::keyClicks(field, text);
        if (enter)
            QTest::keyClick(field, Qt::Key_Return);
    };
    const QString typed = folder.filePath(QStringLiteral("pomiary")); // made by the first download
    type(typed);
    EXPECT_EQ(window->databaseFolder(), typed);
    EXPECT_EQ(settings->string(Name::DatabaseFolder), typed);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();

    const QString file = folder.filePath(QStringLiteral("plik.txt"));
    QFile(file).open(QIODevice::WriteOnly);
    const struct
    {
        QString typed;
        QString reason;
    } refused[] = {
        {QString(), QStringLiteral("Nie podano katalogu bazy danych pomiarów.")},
        {QStringLiteral("pomiary"),
         QStringLiteral(
             "Katalog bazy danych pomiarów trzeba podać pełną ścieżką, a „pomiary” nią nie jest.")},
        {file, QStringLiteral("„%1” jest plikiem, a nie katalogiem.").arg(file)},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.typed.toStdString());
        warnings.clear();
        type(c.typed);
        EXPECT_EQ(warnings,
                  QStringList{c.reason +
                              QStringLiteral(" Baza danych pomiarów pozostaje w katalogu ") +
                              typed + QLatin1Char('.')});
        EXPECT_EQ(field->text(), typed);
        EXPECT_EQ(window->databaseFolder(), typed);
    }
    EXPECT_EQ(settings->string(Name::DatabaseFolder), typed);

    // Typed, and an action taken before Enter: it works on the folder shown.
    const QString other = folder.filePath(QStringLiteral("inne"));
    type(other, false);
    EXPECT_EQ(window->databaseFolder(), other);
    EXPECT_EQ(settings->string(Name::DatabaseFolder), other);
}

TEST_F(MainWindowTest, APortThatCannotBeOpenedIsReportedAndTheProgramRunsOn)
{
    {
        common::SettingsStore stored(settingsFile());
        stored.setInteger(Name::Port, 999);
    }
    channel.close();
    channel.failNextOpen(QStringLiteral("brak portu"));
    auto window = start();
    EXPECT_TRUE(window->portList()->currentText().isEmpty());
    EXPECT_EQ(warnings, QStringList{MainWindow::portUnavailableMessage()});
    EXPECT_EQ(settings->integer(Name::Port), 999);
    EXPECT_FALSE(window->portIndicator()->isLit());
    EXPECT_FALSE(channel.isOpen());
}

TEST_F(MainWindowTest, ANamedPortIsListedLastAndChosen)
{
    auto window = start({QStringLiteral("/dev/pts/77")});
    QComboBox* ports = window->portList();
    EXPECT_EQ(ports->itemText(ports->count() - 1), QStringLiteral("/dev/pts/77"));
    EXPECT_EQ(ports->currentText(), QStringLiteral("/dev/pts/77"));
    EXPECT_TRUE(window->portIndicator()->isLit());
    EXPECT_TRUE(warnings.isEmpty());

    channel.failNextOpen(QStringLiteral("brak"));
    window->portList()->activated(0);
    EXPECT_EQ(settings->integer(Name::Port), 0);
    EXPECT_EQ(warnings.size(), 1);
}

TEST_F(MainWindowTest, ATypedAddressIsOpenedAndListedAgainAtTheNextStart)
{
    const QString address = QStringLiteral("tcp://10.20.0.14:4001");
    auto window = start();
    window->portList()->setEditText(address);
    QTest::keyClick(window->portList()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(window->portList()->currentText(), address);
    EXPECT_TRUE(window->portIndicator()->isLit());
    window.reset();

    auto again = start();
    EXPECT_EQ(again->portList()->findText(address), again->portList()->count() - 1);
    EXPECT_EQ(again->portList()->currentText(), address) << "the port chosen last";
}

TEST_F(MainWindowTest, APortThatVanishesIsReportedAndTheWindowStays)
{
    auto window = start({QStringLiteral("/dev/pts/77")});
    channel.close();
    Q_EMIT channel.failed(QStringLiteral("Urządzenie zostało odłączone"));
    QCoreApplication::processEvents();
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("/dev/pts/77")));
    EXPECT_FALSE(window->portIndicator()->isLit());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(MainWindowTest, ActionsStartInTheirStatesAndHiddenOnesHideTheirButtons)
{
    auto window = start();
    struct Case
    {
        const char* name;
        const char* caption;
        bool enabled;
        bool visible;
    };
    for (const Case& c :
         {Case{"acOtworzPomiary", "Otwórz pomiary", true, true},
          Case{"acExport2File", "Eksportuj dane do pliku TXT", false, true},
          Case{"acExport2Csv", "Eksportuj dane do pliku CSV…", false, true},
          Case{"acTabelaRMS", "Tabelę pomiarów RMS", true, false},
          Case{"acWykresRMS", "Wykres pomiarów RMS", false, true},
          Case{"acNawiazanie", "Nawiąż komunikację", true, false},
          Case{"acUstawZegarek", "Ustaw czas i datę", true, true},
          Case{"acWspKalib", "Pokaż wsp kalibracji", true, false},
          Case{"acPokazWarunekOnly", "Pokaż tylko przekroczenia warunków", true, true}}) {
        SCOPED_TRACE(c.name);
        QAction* action = window->findChild<QAction*>(QString::fromLatin1(c.name));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QString::fromUtf8(c.caption));
        // An action that is not visible never counts as enabled.
        EXPECT_EQ(action->isEnabled(), c.enabled && c.visible);
        EXPECT_EQ(action->isVisible(), c.visible);
        for (QToolBar* bar : window->toolBars()) {
            if (QWidget* button = bar->widgetForAction(action)) {
                EXPECT_EQ(button->isVisible(), c.visible);
            }
        }
    }
    EXPECT_EQ(window->mainActions().clock->toolTip(),
              QStringLiteral("Ustawienie daty i czasu bieżącego w rejestratorze."));
    EXPECT_EQ(window->mainActions().clock->statusTip(),
              QStringLiteral("Ustawianie zegara rejestratora."));
    EXPECT_EQ(window->mainActions().recorderStatus->property("category").toString(),
              QStringLiteral("Rejestrator"));
}

TEST_F(MainWindowTest, TheMenusListTheirItems)
{
    auto window = start();
    EXPECT_EQ(menuTexts(*window, QStringLiteral("Plik")),
              (QStringList{"Otwórz pomiary", "Eksportuj dane do pliku TXT",
                           "Eksportuj dane do pliku CSV…", "Archiwum…"}));
    EXPECT_EQ(menuTexts(*window, QStringLiteral("Pokaż")), (QStringList{"Wykres pomiarów RMS"}));
    EXPECT_EQ(menuTexts(*window, QStringLiteral("Rejestrator")),
              (QStringList{"Konfiguracja", "Pomiary Bieżące", "Ustaw Czas",
                           "Pokaż stan rejestratora", "Odbierz dane pomiarowe",
                           "Odbierz nowe dane pomiarowe", "Usuń pomiary z rejestratora"}));
    QStringList top;
    for (QAction* item : window->menuBar()->actions())
        top << item->text();
    EXPECT_EQ(top, (QStringList{"Plik", "Pokaż", "Rejestrator", "O programie"}));
}

TEST_F(MainWindowTest, HiddenActionsStillAnswerTheirShortcuts)
{
    auto window = start();
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    for (const auto& [name, key] :
         {std::pair{"acTabelaRMS", Qt::Key_R}, std::pair{"acTabelaTHD", Qt::Key_T},
          std::pair{"acHarm", Qt::Key_H}}) {
        SCOPED_TRACE(name);
        QSignalSpy triggered(window->findChild<QAction*>(QString::fromLatin1(name)),
                             &QAction::triggered);
        QTest::keyClick(window.get(), key, Qt::ControlModifier);
        EXPECT_EQ(triggered.count(), 1);
    }
    // Shown again (an open database shows the RMS table), the action takes the key itself.
    QAction* table = window->mainActions().rmsTable;
    table->setVisible(true);
    QSignalSpy triggered(table, &QAction::triggered);
    QTest::keyClick(window.get(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(triggered.count(), 1);
}

TEST_F(MainWindowTest, CommandsWaitWhileTheMessageWindowIsShown)
{
    auto window = start();
    window->setCommandsEnabled(false);
    EXPECT_FALSE(window->menuBar()->isEnabled());
    for (QToolBar* bar : window->toolBars())
        EXPECT_FALSE(bar->isEnabled());
    window->setCommandsEnabled(true);
    EXPECT_TRUE(window->menuBar()->isEnabled());
    EXPECT_TRUE(window->toolBars().first()->isEnabled());
}

TEST_F(MainWindowTest, ReceivedBytesLightTheReceiveIndicator)
{
    auto window = start({QStringLiteral("fake")});
    EXPECT_FALSE(window->receiveIndicator()->isLit());
    link.send({link::OperationName::Clock, 1}, QByteArray::fromHex("010000"));
    channel.feed(QByteArray::fromHex("1b"));
    EXPECT_TRUE(window->receiveIndicator()->isLit());
}

TEST(ServiceMode, OnlyThePasswordSwitchesItOnForGood)
{
    link::ServiceMode mode;
    QSignalSpy switchedOn(&mode, &link::ServiceMode::switchedOn);
    for (const char* wrong : {"", "lirbeK", "lirbek ", "haslo"})
        EXPECT_FALSE(mode.unlock(QString::fromLatin1(wrong)));
    EXPECT_FALSE(mode.isOn());
    for (const char* right : {"lirbek", "LIRBEK", "Lirbek"})
        EXPECT_TRUE(mode.unlock(QString::fromLatin1(right)));
    EXPECT_TRUE(mode.isOn());
    EXPECT_EQ(switchedOn.count(), 1);
}

// The file and print dialogs inside the Polish program speak Polish.
TEST(QtTranslations, QtsOwnDialogsSpeakTheInterfacesLanguage)
{
    ASSERT_TRUE(app::applyLanguage(common::Language::Polish))
        << "qt6-translations-l10n is installed by scripts/install-deps.sh";
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Szukaj w:"));
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Drukowanie"));
}
