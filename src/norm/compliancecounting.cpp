/*
 * Counts how the shown records of the RMS, harmonics and events tables stand against the norm's
 * limits, one rowid range at a time. Each ComplianceCounting is bound to one source, one set of
 * repeats to leave out, and one statistics object and notes that it writes into. rms, harmonics
 * and events each build a scan of their table, list the fields they need in a fixed order, and
 * read those fields back by position in the row callback. The static add merges the statistics of
 * separate ranges into one total, and convertToShares then turns the merged counts into whole
 * percentages.
 */
#include "norm/compliancecounting.h"

#include "browse/browsetable.h"
#include "norm/voltagecolumn.h"

#include <algorithm>
#include <cmath>

namespace kapstat::norm {

namespace {

using browse::RowRange;
using browse::RowRangeScan;
using browse::ScanFailure;
using browse::ScanRow;
using browse::WhenNull;
using Triple = ComplianceStatistics::Triple;

// 0 marks "no value yet": the first deviation always replaces it.
void keepLowest(double& extreme, double value)
{
    // A stored 0 is replaced by the next value whatever its sign, so the first deviation seen
    // always becomes the extreme and later ones compete with it.
    if (extreme == 0 || value < extreme)
        extreme = value;
}

void keepHighest(double& extreme, double value)
{
    if (extreme == 0 || value > extreme)
        extreme = value;
}

void addTriple(Triple& total, const Triple& part)
{
    for (int i = 0; i < 3; ++i)
        total[i] += part[i];
}

// A part entry of 0 means its range saw no such deviation, so it is skipped instead of competing
// as a value; e.g. total 7 and part 0 leaves 7.
void keepLowestOf(Triple& total, const Triple& part)
{
    for (int i = 0; i < 3; ++i)
        if (part[i] != 0)
            keepLowest(total[i], part[i]);
}

void keepHighestOf(Triple& total, const Triple& part)
{
    for (int i = 0; i < 3; ++i)
        if (part[i] != 0)
            keepHighest(total[i], part[i]);
}

// A plain maximum per entry: a range with no transient holds 0 there and never lowers the total.
void keepLargerOf(Triple& total, const Triple& part)
{
    for (int i = 0; i < 3; ++i)
        total[i] = std::max(total[i], part[i]);
}

// Whole percent, truncated. The product is taken first so that 57 of 100 gives 57, not the 56
// that 57 / 100 × 100 gives in binary floating point.
double share(double count, double total)
{
    // Example: 170 of 190 gives 17000 / 190 = 89.47…, truncated to 89. The callers make sure total
    // is not 0: compute checks N and NH first, and convertToShares checks the voltage divisor
    // itself.
    return std::trunc(count * 100 / total);
}

} // namespace

ComplianceCounting::ComplianceCounting(const ComplianceSource& source, const Repeats& repeats,
                                       ComplianceStatistics& statistics, CountingNotes& notes)
    : m_source(source), m_repeats(repeats),
      m_limits(NormLimits::from(source.norm, source.nominalVoltage)), m_stats(statistics),
      m_notes(notes)
{
}

std::optional<ScanFailure> ComplianceCounting::rms(const RowRange& range)
{
    // The fields listed below must match the reading order in the callback: field 0 is the
    // frequency, then for each column its mean and, unless the column is band-only, its minimum
    // and maximum.
    const QList<VoltageColumn> columns = VoltageColumn::of(m_source.system);
    RowRangeScan scan = scanOf(*m_source.rms, range);
    scan.addField(QStringLiteral("fsr"));
    for (const VoltageColumn& column : columns) {
        scan.addField(column.mean);
        if (!column.bandOnly) {
            scan.addField(column.minimum);
            scan.addField(column.maximum);
        }
    }
    const auto failure = scan.run(
        [&](const ScanRow& row) {
            m_stats.recordCount += 1;
            countFrequency(row.value(0));
            // Example with two columns, the first band-only: frequency 0, first mean 1, second
            // mean 2, its minimum 3, its maximum 4; field advances by one or three per column.
            int field = 1;
            for (int c = 0; c < columns.size(); ++c) {
                const double mean = row.value(field++);
                // Every column is tested against the band; only columns that are not band-only get
                // the interruption, dip and over-voltage counts.
                countInBand(c, mean);
                if (columns[c].bandOnly)
                    continue;
                const double minimum = row.value(field++);
                const double maximum = row.value(field++);
                countDeviations(c, mean, minimum, maximum);
            }
        },
        m_notes.leftOut, m_notes.order);
    // Rows the scan left out for lacking a value are added to the statistics after the scan, from
    // the notes it filled.
    m_stats.recordsWithoutMeasurement += m_notes.leftOut.missing;
    return failure;
}

std::optional<ScanFailure> ComplianceCounting::harmonics(const RowRange& range)
{
    // The unbalance field is requested only outside a single-phase system, so field 24 is read
    // only when unbalance is true.
    const bool unbalance = m_source.system != device::MeasuringSystem::SinglePhase;
    RowRangeScan scan = scanOf(*m_source.harmonics, range);
    scan.setPhaseColumn(QStringLiteral("Faza"));
    scan.addField(QStringLiteral("THDUsr"));
    for (int order = 2; order <= 24; ++order)
        scan.addField(QStringLiteral("UH%1sr").arg(order));
    if (unbalance)
        scan.addField(QStringLiteral("U1U2sr"));
    const browse::NormParameterSet& norm = m_source.norm;
    const auto failure = scan.run(
        [&](const ScanRow& row) {
            const int phase = row.phase();
            // A row whose phase the scan could not place is skipped entirely.
            if (phase < 0)
                return;
            // A value equal to the limit counts as within it. THD is field 0 and order n is field
            // n − 1, so orders 2..24 take fields 1..23.
            if (row.value(0) <= norm.thdLimit)
                m_stats.thdCount[phase] += 1;
            for (int order = 2; order <= 24; ++order)
                if (row.value(order - 1) <= norm.harmonicLimit[order])
                    m_stats.harmonicCount[order][phase] += 1;
            // THD and harmonic counts are kept per phase, but the record count and unbalance come
            // from phase 0 rows only, so NH is the number of "L1" records.
            if (phase != 0)
                return;
            m_stats.harmonicRecordCount += 1;
            if (unbalance && row.value(24) <= norm.unbalanceLimit)
                m_stats.unbalanceCount += 1;
        },
        m_notes.leftOut, m_notes.order);
    m_stats.harmonicRecordsWithoutMeasurement += m_notes.leftOut.missing;
    return failure;
}

std::optional<ScanFailure> ComplianceCounting::events(const RowRange& range)
{
    // Four fields per phase, in the order duration, micro-interruptions, transient time and
    // transient peak; phase k starts at field 4k, e.g. phase 2 at field 8. A null field reads as
    // 0.
    const int phases = device::phaseCount(m_source.system);
    RowRangeScan scan = scanOf(*m_source.events, range);
    for (int k = 1; k <= phases; ++k)
        for (const char* field : {"Czas_PL%1", "Ilosc_uPL%1", "Czas_PrzepL%1", "Max_PrzepL%1"})
            scan.addField(QString::fromLatin1(field).arg(k), WhenNull::CountAsZero);
    return scan.run(
        [&](const ScanRow& row) {
            for (int k = 0; k < phases; ++k)
                countEvent(k, row, k * 4);
        },
        m_notes.leftOut, m_notes.order);
}

// Rows listed as repeats for this table's kind are left out before the callback sees them.
RowRangeScan ComplianceCounting::scanOf(browse::BrowseTable& table, const RowRange& range) const
{
    RowRangeScan scan(table, m_source.filter, range);
    scan.leaveOut(m_repeats.of(table.kind()));
    return scan;
}

void ComplianceCounting::countFrequency(double f)
{
    // The two bands are tested separately, so a frequency inside both adds to both counts.
    if (m_limits.f1Low <= f && f <= m_limits.f1High)
        m_stats.freqNarrowCount += 1;
    if (m_limits.f2Low <= f && f <= m_limits.f2High)
        m_stats.freqWideCount += 1;
}

void ComplianceCounting::countInBand(int c, double mean)
{
    if (m_limits.uLow <= mean && mean <= m_limits.uHigh)
        m_stats.voltageInTolCount[c] += 1;
}

void ComplianceCounting::countDeviations(int c, double mean, double minimum, double maximum)
{
    const NormLimits& l = m_limits;
    // Mean, minimum and maximum are each judged on their own. A value below uInt counts as an
    // interruption and not as a dip; only dips and over-voltages update the extremes, through
    // l.deviation of the value.
    if (mean > l.uHigh) {
        m_stats.usrOvervoltages[c] += 1;
        keepHighest(m_stats.usrHighestOvervoltage[c], l.deviation(mean));
    }
    if (mean < l.uInt)
        m_stats.usrInterruptions[c] += 1;
    else if (mean < l.uLow) {
        m_stats.usrDips[c] += 1;
        keepLowest(m_stats.usrDeepestDip[c], l.deviation(mean));
    }
    if (minimum < l.uInt)
        m_stats.uminInterruptions[c] += 1;
    else if (minimum < l.uLow) {
        m_stats.uminDips[c] += 1;
        keepLowest(m_stats.uminDeepestDip[c], l.deviation(minimum));
    }
    if (maximum > l.uHigh) {
        m_stats.umaxOvervoltages[c] += 1;
        keepHighest(m_stats.umaxHighestOvervoltage[c], l.deviation(maximum));
    }
}

void ComplianceCounting::countEvent(int k, const ScanRow& row, int first)
{
    // An interruption is counted only when the duration field holds a value and continuedElsewhere
    // does not claim this row's time and phase. A duration at or above the norm's longInterruption
    // is long; anything shorter is short.
    if (!row.isNull(first) && !m_source.continuedElsewhere.covers(row.time(), k)) {
        if (row.value(first) >= m_source.norm.longInterruption)
            m_stats.longInterruptions[k] += 1;
        else
            m_stats.shortInterruptions[k] += 1;
    }
    double& micro = m_stats.microInterruptions[k];
    // The sum is capped at MicroInterruptionCap, here and again in add, so no phase's total passes
    // 60000.
    micro = std::min(micro + row.value(first + 1), ComplianceStatistics::MicroInterruptionCap);
    const double transientTime = row.value(first + 2);
    // A row with no transient time (null reads as 0) adds nothing more; each row that has one adds
    // one to transientSeconds and keeps the longest time and the highest peak.
    if (transientTime <= 0)
        return;
    m_stats.transientSeconds[k] += 1;
    m_stats.transientLongestTime[k] = std::max(m_stats.transientLongestTime[k], transientTime);
    m_stats.transientMaxAmplitude[k] =
        std::max(m_stats.transientMaxAmplitude[k], row.value(first + 3));
}

// Counts are summed. Dip and over-voltage extremes go through keepLowestOf and keepHighestOf, so a
// range holding 0 leaves them alone; transient extremes take the plain maximum.
void ComplianceCounting::add(ComplianceStatistics& total, const ComplianceStatistics& part)
{
    total.recordCount += part.recordCount;
    total.harmonicRecordCount += part.harmonicRecordCount;
    total.recordsWithoutMeasurement += part.recordsWithoutMeasurement;
    total.harmonicRecordsWithoutMeasurement += part.harmonicRecordsWithoutMeasurement;
    total.repeatedRecords += part.repeatedRecords;
    total.freqNarrowCount += part.freqNarrowCount;
    total.freqWideCount += part.freqWideCount;
    total.unbalanceCount += part.unbalanceCount;
    for (Triple ComplianceStatistics::*counts :
         {&ComplianceStatistics::voltageInTolCount, &ComplianceStatistics::usrInterruptions,
          &ComplianceStatistics::uminInterruptions, &ComplianceStatistics::usrDips,
          &ComplianceStatistics::uminDips, &ComplianceStatistics::usrOvervoltages,
          &ComplianceStatistics::umaxOvervoltages, &ComplianceStatistics::thdCount,
          &ComplianceStatistics::shortInterruptions, &ComplianceStatistics::longInterruptions,
          &ComplianceStatistics::transientSeconds})
        addTriple(total.*counts, part.*counts);
    for (int order = 2; order <= 24; ++order)
        addTriple(total.harmonicCount[order], part.harmonicCount[order]);
    keepLowestOf(total.usrDeepestDip, part.usrDeepestDip);
    keepLowestOf(total.uminDeepestDip, part.uminDeepestDip);
    keepHighestOf(total.usrHighestOvervoltage, part.usrHighestOvervoltage);
    keepHighestOf(total.umaxHighestOvervoltage, part.umaxHighestOvervoltage);
    keepLargerOf(total.transientLongestTime, part.transientLongestTime);
    keepLargerOf(total.transientMaxAmplitude, part.transientMaxAmplitude);
    for (int k = 0; k < 3; ++k)
        total.microInterruptions[k] =
            std::min(total.microInterruptions[k] + part.microInterruptions[k],
                     ComplianceStatistics::MicroInterruptionCap);
}

void ComplianceCounting::convertToShares(ComplianceStatistics& s)
{
    // The voltage share is taken over N less that column's mean-value interruptions, and is 0 when
    // every record was one; e.g. N 200, 10 interruptions and 170 in the band give 170 of 190,
    // which is 89.
    const double n = s.recordCount;
    s.freqNarrowPct = share(s.freqNarrowCount, n);
    s.freqWidePct = share(s.freqWideCount, n);
    for (int c = 0; c < 3; ++c) {
        const double withoutInterruptions = n - s.usrInterruptions[c];
        s.voltageInTolPct[c] =
            withoutInterruptions == 0 ? 0 : share(s.voltageInTolCount[c], withoutInterruptions);
    }
    // Unbalance, THD and harmonic shares are taken over NH, the "L1" harmonics records, not over
    // N.
    const double nh = s.harmonicRecordCount;
    s.unbalancePct = share(s.unbalanceCount, nh);
    for (int p = 0; p < 3; ++p) {
        s.thdPct[p] = share(s.thdCount[p], nh);
        for (int order = 2; order <= 24; ++order)
            s.harmonicPct[order][p] = share(s.harmonicCount[order][p], nh);
    }
}

} // namespace kapstat::norm
