/*
 * Builds the compliance report of the open database. make first checks the gate, then computes the
 * statistics from the browse state, writes them into the counter slots and passes them to written,
 * which fills the title and both report texts. A failure comes back through the optional Failure,
 * which tells a shut gate from a statistics error.
 */
#include "norm/compliancereport.h"

#include "browse/browsestate.h"
#include "norm/additionalreporttext.h"
#include "norm/compliancestatistics.h"
#include "norm/mainreporttext.h"
#include "norm/reportheader.h"

#include <QCoreApplication>

namespace kapstat::norm {

namespace {

// Gives 0 when no RMS table is open, which shuts the gate unless service mode is on.
qint64 shownRmsRecords(browse::BrowseState& state)
{
    browse::BrowseTable* rms = state.table(download::TableKind::Rms);
    return rms ? rms->count(state.filter()) : 0;
}

} // namespace

bool ComplianceReport::passesGate(bool normTest, const ReportConditions& conditions,
                                  qint64 rmsRecords)
{
    // The norm test must be enabled. Service mode then skips both other conditions; otherwise the
    // RMS window must be shown and hold at least MinimumRecords shown rows, e.g. 99 shuts the gate
    // and 100 opens it.
    return normTest &&
           (conditions.serviceMode || (conditions.rmsWindowShown && rmsRecords >= MinimumRecords));
}

QString ComplianceReport::gateMessage()
{
    return tr("Konfiguracja pomiarów nie pozwala na wykonanie raportu zgodnosci z normą lub ilosć "
              "zgromadzonych rekordów w tabeli pomiarów jest mniejsza od 100.");
}

QString ComplianceReport::titleFor(bool defaultNorm)
{
    return defaultNorm ? tr("RAPORT ZGODNOŚCI Z NORMĄ: PN-EN 50160")
                       : tr("RAPORT ZGODNOŚCI Z NORMĄ UŻYTKOWNIKA");
}

std::optional<ComplianceReport> ComplianceReport::make(browse::BrowseState& state,
                                                       const ReportConditions& conditions,
                                                       PcCounterSlots& slots, Failure* failure)
{
    auto fail = [failure](bool gateClosed, const QString& message) {
        if (failure)
            *failure = {gateClosed, message};
        return std::nullopt;
    };
    const qint64 records = shownRmsRecords(state);
    // The gate is checked before checkEnabledPhaseItems, so a shut gate leaves the harmonics
    // window's phase items as they were.
    if (!passesGate(state.normTestEnabled(), conditions, records))
        return fail(true, gateMessage());
    state.checkEnabledPhaseItems();
    QString error;
    const auto statistics = ComplianceStatistics::compute(
        ComplianceSource::of(state, conditions.eventsWindowShown), &error);
    if (!statistics)
        return fail(false, error);
    // The slots are filled only when the statistics were computed, and before the texts are
    // written.
    statistics->writeTo(slots);
    // N is what the statistics counted: the shown records less those left out.
    return written(ReportHeader::of(state, static_cast<qint64>(statistics->recordCount)),
                   state.norm(), *statistics, state.defaultNorm());
}

ComplianceReport ComplianceReport::written(const ReportHeader& header,
                                           const browse::NormParameterSet& norm,
                                           const ComplianceStatistics& statistics, bool defaultNorm)
{
    ComplianceReport report;
    report.title = titleFor(defaultNorm);
    MainReportText(header, norm, statistics, report.main).write();
    AdditionalReportText(header.system, norm, statistics, report.additional).write();
    return report;
}

} // namespace kapstat::norm
