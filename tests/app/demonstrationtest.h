#pragma once

// The program as kapstat --sim starts it, with its emulated recorder's demonstration, for tests
// that walk through it as a user does: each from a fresh settings folder and database folder.
#include "app/databasedirectorydialog.h"
#include "app/mainwindow.h"
#include "app/program.h"
#include "common/settingsstore.h"
#include "download/downloadconversation.h"
#include "sim/simoptions.h"
#include "sim/simserver.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace kapstat::tests {

inline bool waitUntil(const std::function<bool()>& condition, int ms = 20000)
{
    QDeadlineTimer deadline(ms);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return condition();
}

// Opens a modal window and, once it is up, runs `look` inside it; `look` closes the window.
// False when no modal window came up.
inline bool throughModal(const std::function<void()>& open,
                         const std::function<void(QWidget* shown)>& look)
{
    bool seen = false;
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [&, poll] {
        QWidget* shown = QApplication::activeModalWidget();
        if (!shown)
            return;
        poll->stop();
        poll->deleteLater();
        seen = true;
        look(shown);
    });
    poll->start(10);
    open();
    if (!seen) {
        poll->stop();
        poll->deleteLater();
    }
    return seen;
}

inline bool throughModal(QAction* action, const std::function<void(QWidget* shown)>& look)
{
    return throughModal([action] { action->trigger(); }, look);
}

class DemonstrationTest : public ::testing::Test
{
protected:
    DemonstrationTest()
    {
        // The user's own settings stay untouched; the database folder is a fresh one.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
        common::SettingsStore().setString(common::SettingsStore::Name::DatabaseFolder,
                                          databaseDir.path());
    }

    // kapstat --sim: the demonstration on a pseudo-terminal, chosen as the port, and the main
    // window shown.
    void startDemonstration()
    {
        const auto options = sim::SimOptions::parse({QStringLiteral("--demo")});
        ASSERT_TRUE(options);
        emulator = std::make_unique<sim::SimServer>(*options);
        ASSERT_TRUE(emulator->start());
        program = std::make_unique<app::Program>(QStringList{emulator->portPath()});
        program->mainWindow().show();
    }

    // The download the action starts, once it has ended.
    download::DownloadConversation::Outcome downloadThrough(QAction* action)
    {
        QSignalSpy finished(&program->download(), &download::DownloadConversation::finished);
        action->trigger();
        EXPECT_TRUE(waitUntil([&] { return !finished.isEmpty(); }));
        return finished.isEmpty()
                   ? download::DownloadConversation::Outcome::Failed
                   : finished.first().first().value<download::DownloadConversation::Outcome>();
    }

    // "Otwórz pomiary": the first place and its newest download chosen, `look` run on the
    // dialog, then "Otwórz z bazy". False when the dialog did not come up.
    bool openNewestDownload(const std::function<void(app::DatabaseDirectoryDialog&)>& look = {})
    {
        return throughModal(actions().openMeasurements, [&](QWidget* shown) {
            auto* dialog = qobject_cast<app::DatabaseDirectoryDialog*>(shown);
            ASSERT_TRUE(dialog);
            dialog->placeList()->setCurrentRow(0);
            QTableWidget* grid = dialog->databaseGrid();
            ASSERT_GT(grid->rowCount(), 0);
            grid->setCurrentCell(grid->rowCount() - 1, 0);
            if (look)
                look(*dialog);
            dialog->openFromDatabaseButton()->click();
        });
    }

    const app::MainActions& actions() const { return program->mainWindow().mainActions(); }

    QTemporaryDir settingsDir;
    QTemporaryDir databaseDir;
    std::unique_ptr<sim::SimServer> emulator;
    std::unique_ptr<app::Program> program;
};

} // namespace kapstat::tests
