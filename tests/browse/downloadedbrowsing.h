/*
 * Shares one database, downloaded from the simulator in SetUpTestSuite, across every test of a
 * suite. Each test then shows the main window and opens that database's selection file before its
 * body runs.
 */
#pragma once

#include "browse/pagedtablemodel.h"
#include "browse/tablewindow.h"
#include "browsingharness.h"
#include "downloadeddatabase.h"

#include <QAction>
#include <QMenu>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kapstat::fixtures {

// The main window with its browsing actions over one database downloaded from kapstat-sim.
class DownloadedBrowsing : public BrowsingHarness
{
protected:
    static void SetUpTestSuite()
    {
        // These are heap pointers, so the folder and its files live from the first test of the
        // suite until TearDownTestSuite.
        downloads = new QTemporaryDir;
        selectionFile =
            new QString(downloadRichDatabase(downloads->path(), device::MeasuringSystem::Star));
    }
    static void TearDownTestSuite()
    {
        delete selectionFile;
        delete downloads;
    }

    void SetUp() override
    {
        // An empty path means the suite's download failed. Every test stops here with that message
        // rather than opening nothing.
        ASSERT_FALSE(selectionFile->isEmpty()) << "the download from kapstat-sim failed";
        main.show();
        browsing.openSelectionFile(*selectionFile);
        // If the open was refused, the prompter's last text is shown as the reason.
        ASSERT_TRUE(state.isOpen()) << prompter.lastText().toStdString();
    }

    // window and model reach the harness's objects for the given kind.
    browse::TableWindow& window(download::TableKind kind) { return browsing.tableWindow(kind); }
    browse::PagedTableModel& model(download::TableKind kind) { return *state.model(kind); }

    // The menu's items as texts, "-" for a separator.
    static QStringList texts(QMenu* menu)
    {
        QStringList items;
        for (QAction* item : menu->actions())
            items << (item->isSeparator() ? QStringLiteral("-") : item->text());
        return items;
    }

    static inline QTemporaryDir* downloads = nullptr;
    static inline QString* selectionFile = nullptr;
};

} // namespace kapstat::fixtures
