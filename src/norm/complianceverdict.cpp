/*
 * Turns the compliance statistics and the norm's required shares into one true/false per printed
 * result. of() compares each share with its requirement through ReportGrid::compliant. It sizes
 * the voltage list by the system's result columns and the THD and harmonic lists by its phase
 * count. pass() then folds every entry into the report's overall result. Unbalance is judged only
 * with more than one phase; otherwise it stays empty and pass() treats it as met.
 */
#include "norm/complianceverdict.h"

#include "browse/normparameterset.h"
#include "norm/compliancestatistics.h"
#include "norm/reportgrid.h"

#include <algorithm>

namespace kapstat::norm {

namespace {

// The voltage results the report prints: delta adds the band of U12 as a third column.
int voltageColumns(device::MeasuringSystem system)
{
    // Only single phase gives one column; every other system gives three, so perEntry reads
    // pct[0..2].
    return system == device::MeasuringSystem::SinglePhase ? 1 : 3;
}

// Judges the first count shares of the triple, so count must not exceed its size; for example,
// count 1 yields a one-entry vector.
std::vector<bool> perEntry(const ComplianceStatistics::Triple& pct, int count, double required)
{
    std::vector<bool> entries;
    for (int i = 0; i < count; ++i)
        entries.push_back(ReportGrid::compliant(pct[i], required));
    return entries;
}

} // namespace

ComplianceVerdict ComplianceVerdict::of(device::MeasuringSystem system,
                                        const browse::NormParameterSet& norm,
                                        const ComplianceStatistics& statistics)
{
    const int phases = device::phaseCount(system);
    ComplianceVerdict verdict;
    // The narrow and wide frequency bands each have their own required share in the norm.
    verdict.freqNarrow = ReportGrid::compliant(statistics.freqNarrowPct, norm.freqBand1Share);
    verdict.freqWide = ReportGrid::compliant(statistics.freqWidePct, norm.freqBand2Share);
    verdict.voltage =
        perEntry(statistics.voltageInTolPct, voltageColumns(system), norm.voltageShare);
    if (phases > 1)
        verdict.unbalance = ReportGrid::compliant(statistics.unbalancePct, norm.unbalanceShare);
    verdict.thd = perEntry(statistics.thdPct, phases, norm.harmonicShare);
    // Orders 2..24 fill their slots of the 25-entry array; slots 0 and 1 stay empty vectors.
    for (int order = FirstOrder; order <= LastOrder; ++order)
        verdict.harmonics[order] =
            perEntry(statistics.harmonicPct[order], phases, norm.harmonicShare);
    return verdict;
}

bool ComplianceVerdict::all(const std::vector<bool>& entries)
{
    // An empty vector counts as compliant, so the unused harmonic slots 0 and 1 cannot fail a
    // check.
    return std::all_of(entries.begin(), entries.end(), [](bool ok) { return ok; });
}

bool ComplianceVerdict::pass() const
{
    bool harmonicsPass = true;
    for (int order = FirstOrder; order <= LastOrder; ++order)
        harmonicsPass = harmonicsPass && all(harmonics[order]);
    // A single-phase verdict has no unbalance entry, and value_or(true) keeps that from failing
    // the result.
    return freqNarrow && freqWide && all(voltage) && unbalance.value_or(true) && all(thd) &&
           harmonicsPass;
}

} // namespace kapstat::norm
