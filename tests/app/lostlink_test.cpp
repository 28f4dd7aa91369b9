// The recorder behind a serial device server that goes away while the program runs: every action
// on the lost line says why it cannot reach the recorder, every time, and reconnects once the
// recorder is back.
#include "app/ledindicator.h"
#include "demonstrationtest.h"
#include "link/recorderstatus.h"
#include "link/statuswindow.h"
#include "link/textgrid.h"

#include <QDir>
#include <QPushButton>

using namespace kapstat;
using tests::throughModal;
using tests::waitUntil;

namespace {

class LostLinkTest : public tests::DemonstrationTest
{
protected:
    // The demonstration served on TCP: on a free port, or on the one given.
    void startRecorder(const QString& port = QStringLiteral("0"))
    {
        const auto options =
            sim::SimOptions::parse({QStringLiteral("--demo"), QStringLiteral("--tcp"), port});
        ASSERT_TRUE(options);
        emulator = std::make_unique<sim::SimServer>(*options);
        ASSERT_TRUE(emulator->start());
    }

    // The serial number the status window shows, read in it and closed; empty when no status
    // window came up.
    QString serialNumberShown()
    {
        QString serial;
        throughModal(actions().recorderStatus, [&](QWidget* shown) {
            auto* status = qobject_cast<link::StatusWindow*>(shown);
            ASSERT_TRUE(status);
            waitUntil([&] {
                return !status->statusGrid()
                            ->textAt(link::RecorderStatus::SerialNumber, 1)
                            .isEmpty();
            });
            serial = status->statusGrid()->textAt(link::RecorderStatus::SerialNumber, 1).trimmed();
            status->reject();
        });
        return serial;
    }

    QString cannotConnect() const
    {
        return QStringLiteral("Nie można połączyć się z rejestratorem pod adresem %1 (")
            .arg(address);
    }

    QString address;
    QStringList warnings;
};

} // namespace

TEST_F(LostLinkTest, EveryActionOnALostLineSaysWhyAndTheNextOneReconnects)
{
    startRecorder();
    address = emulator->portPath();
    program = std::make_unique<app::Program>(QStringList{address});
    app::MainWindow& main = program->mainWindow();
    main.setWarningHandler([this](const QString& text) { warnings << text; });
    main.show();
    ASSERT_EQ(serialNumberShown(), QStringLiteral("KAP-640 nr 064/2005 wer.2.1"));

    // The device server goes away while the status window polls.
    EXPECT_TRUE(throughModal(actions().recorderStatus, [&](QWidget* shown) {
        emulator.reset();
        ASSERT_TRUE(waitUntil([&] { return !warnings.isEmpty(); }));
        EXPECT_TRUE(warnings.last().startsWith(
            QStringLiteral("Utracono połączenie z rejestratorem na porcie %1 (").arg(address)))
            << warnings.last().toStdString();
        QPushButton* test = nullptr;
        for (auto* button : shown->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("Zbadaj stan akumulatorów"))
                test = button;
        ASSERT_TRUE(test);
        for (int round = 0; round < 2; ++round) {
            const qsizetype before = warnings.size();
            test->click();
            EXPECT_TRUE(waitUntil([&] { return warnings.size() > before; }, 3000)) << round;
            EXPECT_TRUE(warnings.last().startsWith(cannotConnect()))
                << warnings.last().toStdString();
        }
        static_cast<QDialog*>(shown)->reject();
    }));
    EXPECT_FALSE(main.portIndicator()->isLit());

    const struct
    {
        const char* name;
        QAction* action;
    } cases[] = {
        {"Pokaż stan rejestratora", actions().recorderStatus},
        {"Pokaż stan rejestratora again", actions().recorderStatus},
        {"Odbierz dane pomiarowe", actions().download},
        {"Odbierz nowe dane pomiarowe", actions().downloadNew},
        {"Ustaw czas i datę", actions().clock},
        {"Pomiary Bieżące", actions().liveValues},
        {"Usuń pomiary z rejestratora", actions().clearMemory},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype before = warnings.size();
        EXPECT_FALSE(throughModal(c.action, [](QWidget* shown) {
            ADD_FAILURE() << "opened " << shown->metaObject()->className();
            static_cast<QDialog*>(shown)->reject();
        }));
        ASSERT_EQ(warnings.size(), before + 1);
        EXPECT_TRUE(warnings.last().startsWith(cannotConnect())) << warnings.last().toStdString();
    }
    EXPECT_TRUE(QDir(databaseDir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty())
        << "no download folder";

    // The recorder back at its address: the next action reconnects.
    startRecorder(address.section(QLatin1Char(':'), -1));
    const qsizetype before = warnings.size();
    EXPECT_EQ(serialNumberShown(), QStringLiteral("KAP-640 nr 064/2005 wer.2.1"));
    EXPECT_EQ(warnings.size(), before);
    EXPECT_TRUE(main.portIndicator()->isLit());
}
