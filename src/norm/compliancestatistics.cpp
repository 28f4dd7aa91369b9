/*
 * Computes the compliance statistics of one or several downloads and hands them to the recorder's
 * counter slots. compute checks each source for its tables and nominal voltage, then countOnce
 * counts it through countRanges. countRanges cuts every table into rowid ranges, counts each range
 * on a scan worker into statistics of its own, and merges the results in task order. Where a
 * table's times did not rise through its ranges, its repeated rows are found and the whole source
 * is counted again without them. The totals of all sources are added, their divisors checked and
 * the counts turned into shares; writeTo then puts them into the slots.
 */
#include "norm/compliancestatistics.h"

#include "browse/browsestate.h"
#include "browse/browsetable.h"
#include "common/decimaltext.h"
#include "config/stationsettings.h"
#include "device/samples.h"
#include "norm/compliancecounting.h"
#include "norm/pccounterslots.h"

#include <QDir>
#include <vector>

namespace kapstat::norm {

namespace {

using browse::RowRange;
using browse::ScanFailure;
using download::TableKind;
using Triple = ComplianceStatistics::Triple;

QString tableCaption(TableKind kind)
{
    // Events drops out of the switch to the final return, so every kind gets a caption.
    switch (kind) {
    case TableKind::Rms:
        return ComplianceStatistics::tr("pomiarów RMS");
    case TableKind::Harm:
        return ComplianceStatistics::tr("harmonicznych");
    case TableKind::Events:
        break;
    }
    return ComplianceStatistics::tr("przerw i przepięć");
}

// A missing column is named with the table's caption; a value that is not a number, or an
// unreadable table, is named by the file path in native separators.
QString failureText(const browse::BrowseTable& table, const ScanFailure& failure)
{
    const QString path = QDir::toNativeSeparators(table.path());
    switch (failure.kind) {
    case ScanFailure::Kind::MissingColumn:
        return ComplianceStatistics::tr(
                   "W tabeli %1 brak kolumny %2 potrzebnej do raportu zgodności z normą.")
            .arg(tableCaption(table.kind()), failure.column);
    case ScanFailure::Kind::NotANumber:
        return ComplianceStatistics::tr(
                   "W tabeli „%1” w kolumnie %2 rekordu Nr %3 jest „%4”, a nie liczba - nie można "
                   "utworzyć raportu zgodności z normą.")
            .arg(path, failure.column, failure.record, failure.value);
    case ScanFailure::Kind::Unreadable:
        break;
    }
    return ComplianceStatistics::tr("Nie można odczytać tabeli „%1”: %2.")
        .arg(path, failure.reason);
}

// The counting of one range of a table, into statistics of its own.
struct RangeTask
{
    browse::BrowseTable* table;
    // Together with table, picks which ComplianceCounting method reads the range.
    std::optional<ScanFailure> (ComplianceCounting::*count)(const RowRange&);
    RowRange range;
    // Each task owns its statistics, notes and failure, so the workers write to nothing shared.
    ComplianceStatistics part;
    CountingNotes notes;
    std::optional<ScanFailure> failure;
};

// The tables whose times did not rise, and so may hold a record twice.
using Unordered = std::vector<TableKind>;

bool timesRise(const std::vector<RangeTask>& tasks, TableKind table)
{
    // Collects the time orders of this table's ranges in task order, which is the order split gave
    // them, and asks whether the times rise through all of them together.
    std::vector<const browse::TimeOrder*> ranges;
    for (const RangeTask& task : tasks)
        if (task.table->kind() == table)
            ranges.push_back(&task.notes.order);
    return browse::TimeOrder::risesThrough(ranges);
}

// Reading the rows is nearly all of the work, so the tables are cut into rowid ranges that every
// core reads at once, each on a connection of its own.
bool countRanges(const ComplianceSource& source, const Repeats& repeats,
                 ComplianceStatistics& total, Unordered& unordered, QString* error)
{
    std::vector<RangeTask> tasks;
    auto addTasks = [&tasks](browse::BrowseTable& table, auto count) {
        // Each table is cut into twice as many ranges as there are scan workers.
        for (const RowRange& range : RowRange::split(table, 2 * browse::scanWorkerCount()))
            tasks.push_back({&table, count, range, {}, {}, {}});
    };
    // The largest table first, so that the workers run out of work at about the same time.
    if (source.harmonics)
        addTasks(*source.harmonics, &ComplianceCounting::harmonics);
    if (source.rms)
        addTasks(*source.rms, &ComplianceCounting::rms);
    if (source.events)
        addTasks(*source.events, &ComplianceCounting::events);
    browse::runOnScanWorkers(tasks.size(), [&](std::size_t i) {
        RangeTask& task = tasks[i];
        // Each worker builds its own ComplianceCounting over its task. The rows left out as
        // repeats go into the part, so add sums them.
        ComplianceCounting counting(source, repeats, task.part, task.notes);
        task.failure = (counting.*task.count)(task.range);
        task.part.repeatedRecords = task.notes.leftOut.repeated;
    });
    // The failure met first in the table's order is the one told.
    for (const RangeTask& task : tasks) {
        if (task.failure) {
            if (error)
                *error = failureText(*task.table, *task.failure);
            return false;
        }
        // Parts are added in task order. At a failure false is returned, and total then holds only
        // the parts added before it.
        ComplianceCounting::add(total, task.part);
    }
    // unordered is rebuilt from scratch on each call, from this count's notes.
    unordered.clear();
    for (TableKind table : {TableKind::Rms, TableKind::Harm, TableKind::Events})
        if (!timesRise(tasks, table))
            unordered.push_back(table);
    return true;
}

// The counts over every shown row; where a table's times do not rise, once more without the
// rows that repeat a station and time.
bool countOnce(const ComplianceSource& source, ComplianceStatistics& total, QString* error)
{
    // A copy, so repeats found here join countedElsewhere without changing the source.
    Repeats repeats = source.countedElsewhere;
    Unordered unordered;
    if (!countRanges(source, repeats, total, unordered, error))
        return false;
    if (unordered.empty())
        return true;
    for (TableKind kind : unordered) {
        browse::BrowseTable* table = kind == TableKind::Rms    ? source.rms
                                     : kind == TableKind::Harm ? source.harmonics
                                                               : source.events;
        // The rows of each unordered table that repeat a station and time are read and joined to
        // that table's leave-out set.
        auto rows = browse::RowRangeScan::repeatedRows(*table);
        if (!rows) {
            if (error)
                *error = table->readFailure();
            return false;
        }
        repeats.rows[static_cast<int>(kind)].unite(*rows);
    }
    // The first total is dropped and every table is counted again with the larger leave-out sets;
    // the unordered list from this second pass is not acted on.
    total = {};
    return countRanges(source, repeats, total, unordered, error);
}

std::optional<QString> missingInput(const ComplianceSource& source)
{
    // The checks run in the order RMS table, harmonics table, station number, nominal voltage, and
    // the first that fails is reported.
    if (!source.rms)
        return ComplianceStatistics::tr(
            "Baza pomiarów nie zawiera tabeli pomiarów RMS - nie można utworzyć raportu "
            "zgodności z normą.");
    if (!source.harmonics)
        return ComplianceStatistics::tr(
            "Baza pomiarów nie zawiera tabeli harmonicznych - nie można utworzyć raportu "
            "zgodności z normą.");
    const int station = source.nominalVoltageStation;
    // The station must lie in 1..StationCount for its nominal voltage to be looked up; e.g.
    // station 0 fails here.
    if (station < 1 || station > config::StationCount)
        return ComplianceStatistics::tr(
                   "Pierwszy rekord tabeli „%1” ma numer stacji %2, a stacje mają numery 1-%3 - "
                   "nie można ustalić napięcia znamionowego.")
            .arg(QDir::toNativeSeparators(source.rms->path()))
            .arg(station)
            .arg(config::StationCount);
    // A nominal voltage of 0 or less is refused, because the norm's voltage limits are derived
    // from it.
    if (source.nominalVoltage <= 0)
        return ComplianceStatistics::tr(
                   "Napięcie znamionowe stacji nr %1 w pliku ustawień %2 wynosi %3 V - nie można "
                   "obliczyć odchyleń napięcia od normy.")
            .arg(station)
            .arg(QDir::toNativeSeparators(source.settingsFile),
                 common::DecimalText::shownGeneral(source.nominalVoltage));
    return std::nullopt;
}

std::optional<QString> missingDivisor(const ComplianceStatistics& s)
{
    // N and NH are the divisors of convertToShares, so neither may be 0 once all sources have been
    // added.
    if (s.recordCount == 0)
        return ComplianceStatistics::tr(
            "Tabela pomiarów RMS nie zawiera żadnego wyświetlanego rekordu - nie można "
            "obliczyć statystyk zgodności z normą.");
    if (s.harmonicRecordCount == 0)
        return ComplianceStatistics::tr(
            "Tabela harmonicznych nie zawiera żadnego wyświetlanego rekordu fazy L1 - nie "
            "można obliczyć udziałów harmonicznych, THD i niesymetrii.");
    return std::nullopt;
}

} // namespace

ComplianceSource ComplianceSource::of(const browse::BrowseState& state, bool eventsWindowShown)
{
    ComplianceSource source;
    source.rms = state.table(TableKind::Rms);
    source.harmonics = state.table(TableKind::Harm);
    // countedElsewhere and continuedElsewhere are left at their defaults here.
    source.events = eventsWindowShown ? state.table(TableKind::Events) : nullptr;
    source.filter = state.filter();
    source.norm = state.norm();
    source.nominalVoltage = state.nominalVoltage();
    source.nominalVoltageStation = state.nominalVoltageStation();
    source.settingsFile = state.settingsFile();
    source.system = state.system();
    return source;
}

std::optional<ComplianceStatistics> ComplianceStatistics::compute(const ComplianceSource& source,
                                                                  QString* error)
{
    return compute(std::vector<ComplianceSource>{source}, error);
}

std::optional<ComplianceStatistics>
ComplianceStatistics::compute(const std::vector<ComplianceSource>& sources, QString* error)
{
    auto fail = [error](const QString& message) {
        if (error)
            *error = message;
        return std::nullopt;
    };
    ComplianceStatistics statistics;
    for (const ComplianceSource& source : sources) {
        // A continued download that brought only events (the records were all in before) adds
        // them to the downloads whose records it goes on from.
        const bool eventsOfACampaign =
            sources.size() > 1 && !source.rms && !source.harmonics && source.events;
        // An events-only source in a call with several sources skips the missing-input check; a
        // single source must have every input.
        if (auto problem = missingInput(source); problem && !eventsOfACampaign)
            return fail(*problem);
        ComplianceStatistics counted;
        // Each source is counted on its own, with its repeats and its time-order recount handled
        // inside, and then added to the total.
        if (!countOnce(source, counted, error))
            return std::nullopt;
        ComplianceCounting::add(statistics, counted);
    }
    // The divisors are checked on the sum of all sources, so a source with no shown rows fails the
    // call only if the others have none either.
    if (auto problem = missingDivisor(statistics))
        return fail(*problem);
    // Shares are taken once, over the combined counts.
    ComplianceCounting::convertToShares(statistics);
    return statistics;
}

void ComplianceStatistics::writeTo(PcCounterSlots& slots) const
{
    using S = PcCounterSlots;
    // For limits the slots hold counts outside them, N less the count within; e.g. N 1000 with 990
    // in the narrow frequency band gives 10. The harmonic, unbalance and THD outside counts also
    // subtract from N, not from NH.
    const double n = recordCount;
    auto put = [&slots](int first, const Triple& values) {
        for (int i = 0; i < 3; ++i)
            slots.set(first + i, values[i]);
    };
    auto putOutside = [&slots, n](int first, const Triple& withinLimits) {
        for (int i = 0; i < 3; ++i)
            slots.set(first + i, n - withinLimits[i]);
    };
    slots.set(S::FrequencyNarrowOutside, n - freqNarrowCount);
    slots.set(S::FrequencyWideOutside, n - freqWideCount);
    put(S::MinimumInterruptions, uminInterruptions);
    put(S::MeanInterruptions, usrInterruptions);
    put(S::MicroInterruptions, microInterruptions);
    put(S::ShortInterruptions, shortInterruptions);
    put(S::LongInterruptions, longInterruptions);
    put(S::MinimumDips, uminDips);
    put(S::MinimumDeepestDip, uminDeepestDip);
    put(S::MeanDips, usrDips);
    put(S::MeanDeepestDip, usrDeepestDip);
    slots.set(S::UnbalanceOutside, n - unbalanceCount);
    for (int order = 2; order <= 24; ++order)
        for (int p = 0; p < 3; ++p)
            slots.set(S::harmonicOutside(order, p), n - harmonicCount[order][p]);
    putOutside(S::ThdOutside, thdCount);
    put(S::MaximumOvervoltages, umaxOvervoltages);
    put(S::TransientSeconds, transientSeconds);
    // The events table keeps durations in milliseconds; the recorder counts them in samples.
    for (int i = 0; i < 3; ++i)
        slots.set(S::LongestTransient + i, transientLongestTime[i] / device::SampleSpacingMs);
    put(S::TransientPeak, transientMaxAmplitude);
    put(S::MeanOvervoltages, usrOvervoltages);
    put(S::MaximumHighestOvervoltage, umaxHighestOvervoltage);
    put(S::MeanHighestOvervoltage, usrHighestOvervoltage);
}

} // namespace kapstat::norm
