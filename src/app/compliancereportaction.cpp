/*
 * Runs the compliance report from the main window's action. It collects the report conditions
 * (service mode, and whether the RMS and events table windows are visible), asks
 * norm::ComplianceReport::make for the report, and shows any failure. On success it shows the main
 * and additional text documents in the print options window that BrowsingActions owns, opened
 * modally.
 */
#include "app/compliancereportaction.h"

#include "app/browsingactions.h"
#include "app/mainwindow.h"
#include "browse/browsestate.h"
#include "browse/tablewindow.h"
#include "link/prompter.h"
#include "link/servicemode.h"
#include "norm/compliancereport.h"
#include "print/printoptionswindow.h"
#include "print/reporttextdocument.h"

#include <QAction>
#include <QTextDocument>

namespace kapstat::app {

namespace {

using download::TableKind;

// Passed to the prompter's show for a closed-gate message, which appears without a button.
constexpr int GateMessageSeconds = 3;

} // namespace

ComplianceReportAction::ComplianceReportAction(MainWindow& main, browse::BrowseState& state,
                                               BrowsingActions& browsing,
                                               link::ServiceMode& serviceMode,
                                               link::Prompter& prompter,
                                               norm::PcCounterSlots& counters, QObject* parent)
    : QObject(parent), m_main(main), m_state(state), m_browsing(browsing),
      m_serviceMode(serviceMode), m_prompter(prompter), m_counters(counters)
{
    connect(main.mainActions().complianceReport, &QAction::triggered, this,
            &ComplianceReportAction::run);
}

void ComplianceReportAction::run()
{
    norm::ReportConditions conditions;
    conditions.serviceMode = m_serviceMode.isOn();
    conditions.rmsWindowShown = m_browsing.tableWindow(TableKind::Rms).isVisible();
    conditions.eventsWindowShown = m_browsing.tableWindow(TableKind::Events).isVisible();
    norm::ComplianceReport::Failure failure;
    auto report = norm::ComplianceReport::make(m_state, conditions, m_counters, &failure);
    if (!report) {
        // A closed gate gets a passing message; any other failure needs the user to press Close.
        if (failure.gateClosed)
            m_prompter.show(failure.message, GateMessageSeconds, 0);
        else
            m_prompter.ask(failure.message, -1, link::PromptButton::Close);
        return;
    }
    const auto mainText = print::ReportTextDocument::create(report->main);
    const auto additionalText = print::ReportTextDocument::create(report->additional);
    print::PrintOptionsWindow& window = m_browsing.printWindow();
    window.setTitle(report->title);
    window.setReportTexts(mainText.get(), additionalText.get());
    // Emitted before the modal loop starts, so a listener can reach the window while it is open.
    Q_EMIT reportShown(&window);
    window.openModally(browse::PrintKind::Norm);
    // The documents go with this function; the window must not keep them.
    window.setReportTexts(nullptr, nullptr);
}

} // namespace kapstat::app
