/*
 * Tests the compliance report action from the main window. It must show the report dialog and fill
 * the PC counters, and leave event counts out when the events window is hidden. With too few
 * records or the RMS window hidden, it refuses with a short non-modal message, unless service mode
 * is on. Each test opens a new star database through the browsing harness and triggers the action
 * from the main actions.
 */
#include "app/compliancereportaction.h"
#include "browse/tablewindow.h"
#include "browsingharness.h"
#include "link/servicemode.h"
#include "norm/compliancereport.h"
#include "norm/pccounterslots.h"
#include "normdatabase.h"
#include "print/printoptionswindow.h"

#include <QAction>

using namespace kapstat;
using download::TableKind;

namespace {

// The main window with its browsing actions and the report action over a star database.
class ComplianceReportActionTest : public fixtures::BrowsingHarness
{
protected:
    void open(int goodRecords)
    {
        database = std::make_unique<fixtures::NormDatabase>(device::MeasuringSystem::Star);
        database->addRms({}, goodRecords);
        database->addHarmonicsOfAllPhases(1);
        // This single event yields the 12 micro-interruptions of L1 that counter 35 is checked
        // for.
        database->addEvent({{}, {12, 0, 0}, {}, {}});
        database->write();
        main.show();
        browsing.openSelectionFile(database->selectionFile());
        ASSERT_TRUE(state.isOpen()) << prompter.lastText().toStdString();
    }

    // Triggers the action; the title of the report dialog shown, or "" when none was.
    QString trigger()
    {
        QString shownTitle;
        const auto connection = QObject::connect(
            &action, &app::ComplianceReportAction::reportShown, &action, [&](QWidget* dialog) {
                shownTitle = qobject_cast<print::PrintOptionsWindow*>(dialog)->title();
                // The reject is queued, so it runs from the event loop after this handler returns
                // and closes the dialog without the test blocking on it.
                QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
            });
        main.mainActions().complianceReport->trigger();
        // Disconnected so that a later trigger in the same test does not write into this call's
        // finished local.
        QObject::disconnect(connection);
        return shownTitle;
    }

    link::ServiceMode serviceMode;
    norm::PcCounterSlots counters;
    app::ComplianceReportAction action{main, state, browsing, serviceMode, prompter, counters};
    std::unique_ptr<fixtures::NormDatabase> database;
};

} // namespace

TEST_F(ComplianceReportActionTest, ShowsTheReportAndFillsTheCounters)
{
    open(100);
    EXPECT_TRUE(main.mainActions().complianceReport->isEnabled());
    EXPECT_EQ(trigger(), QString::fromUtf8("RAPORT ZGODNOŚCI Z NORMĄ: PN-EN 50160"));
    EXPECT_EQ(counters.value(35), 12); // micro-interruptions of L1 from the events table
}

TEST_F(ComplianceReportActionTest, LeavesTheEventsOutWhenTheirWindowIsClosed)
{
    open(100);
    browsing.tableWindow(TableKind::Events).hide();
    EXPECT_FALSE(trigger().isEmpty());
    EXPECT_EQ(counters.value(35), 0);
}

TEST_F(ComplianceReportActionTest, GateClosedShowsItsMessageForThreeSeconds)
{
    struct Case
    {
        const char* what;
        int records;
        bool service;
        bool rmsWindowShown;
        bool reported;
    };
    // The service mode cannot be switched off again: its case comes last.
    const Case cases[] = {{"99 records", 99, false, true, false},
                          {"RMS window closed", 100, false, false, false},
                          {"99 records in the service mode", 99, true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case opens a new database, replacing the previous one.
        open(c.records);
        if (c.service)
            serviceMode.unlock(QStringLiteral("lirbek"));
        if (!c.rmsWindowShown)
            browsing.tableWindow(TableKind::Rms).hide();
        const qsizetype before = prompter.calls().size();
        // 99 records are refused and 100 accepted, so the gate lies between them; service mode
        // lets 99 through.
        EXPECT_EQ(!trigger().isEmpty(), c.reported);
        if (c.reported)
            continue;
        ASSERT_EQ(prompter.calls().size(), before + 1);
        const link::ScriptedPrompter::Call& shown = prompter.calls().last();
        EXPECT_EQ(shown.text, norm::ComplianceReport::gateMessage());
        EXPECT_EQ(shown.seconds, 3);
        EXPECT_EQ(shown.buttons, 0);
        EXPECT_FALSE(shown.modal);
    }
}
