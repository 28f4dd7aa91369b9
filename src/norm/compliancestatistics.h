#pragma once

#include "browse/normparameterset.h"
#include "browse/recordfilter.h"
#include "browse/rowrangescan.h"
#include "device/measuringsystem.h"
#include "download/measurementtables.h"
#include "norm/continuedinterruptions.h"

#include <QCoreApplication>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace kapstat::browse {
class BrowseState;
class BrowseTable;
} // namespace kapstat::browse

namespace kapstat::norm {

class PcCounterSlots;

// The rows to leave out of each table as repeats: station, time (and phase) met before.
struct Repeats
{
    std::array<browse::RowIds, 3> rows;
    const browse::RowIds* of(download::TableKind kind) const
    {
        return &rows[static_cast<int>(kind)];
    }
};

// What the statistics read: the tables as they are shown, the filters in force and the norm.
struct ComplianceSource
{
    browse::BrowseTable* rms = nullptr;
    browse::BrowseTable* harmonics = nullptr;
    browse::BrowseTable* events = nullptr; // nullptr unless the events window is shown
    browse::RecordFilter filter;
    browse::NormParameterSet norm;
    double nominalVoltage = 0;
    int nominalVoltageStation = 1; // NrSt of the first RMS record
    QString settingsFile;          // where the nominal voltage was read
    device::MeasuringSystem system = device::MeasuringSystem::Star;
    // Rows another download of the same recording holds too, counted there instead.
    Repeats countedElsewhere;
    // An interruption still going on at the download's end that a later download counts.
    ContinuedInterruptions continuedElsewhere;

    static ComplianceSource of(const browse::BrowseState& state, bool eventsWindowShown);
};

// How many shown records keep the norm's limits, and the extra counts of interruptions, dips and
// over-voltages. Arrays run over the voltage columns or event phases 0..2, harmonic orders 2..24.
struct ComplianceStatistics
{
    using Triple = std::array<double, 3>;

    double recordCount = 0;         // N
    double harmonicRecordCount = 0; // NH, the shown "L1" harmonics records
    // Shown records left out of the counts: RMS and harmonics rows without a measurement (an
    // empty value), and rows of any table that repeat a station and time (and phase) met before.
    double recordsWithoutMeasurement = 0;
    double harmonicRecordsWithoutMeasurement = 0;
    double repeatedRecords = 0;
    double freqNarrowCount = 0;
    double freqNarrowPct = 0;
    double freqWideCount = 0;
    double freqWidePct = 0;
    Triple voltageInTolCount{};
    Triple voltageInTolPct{};
    Triple usrInterruptions{};
    Triple uminInterruptions{};
    Triple usrDips{};
    Triple uminDips{};
    Triple usrDeepestDip{};
    Triple uminDeepestDip{};
    Triple usrOvervoltages{};
    Triple umaxOvervoltages{};
    Triple usrHighestOvervoltage{};
    Triple umaxHighestOvervoltage{};
    double unbalanceCount = 0;
    double unbalancePct = 0;
    std::array<Triple, 25> harmonicCount{};
    std::array<Triple, 25> harmonicPct{};
    Triple thdCount{};
    Triple thdPct{};
    Triple microInterruptions{};
    Triple shortInterruptions{};
    Triple longInterruptions{};
    Triple transientSeconds{};
    Triple transientLongestTime{};
    Triple transientMaxAmplitude{};

    static constexpr double MicroInterruptionCap = 60000;

    bool operator==(const ComplianceStatistics&) const = default;

    // Walks the shown records, each record counted once. nullopt, with the reason, when a table
    // or a divisor is missing, a table cannot be read, or a value is not a number (the message
    // names the table's file, the column and the record).
    static std::optional<ComplianceStatistics> compute(const ComplianceSource& source,
                                                       QString* error);
    // The same over several downloads of one place, counted as one recording.
    static std::optional<ComplianceStatistics> compute(const std::vector<ComplianceSource>& sources,
                                                       QString* error);
    // The program's counts, beside the recorder's counters.
    void writeTo(PcCounterSlots& slots) const;

    Q_DECLARE_TR_FUNCTIONS(kapstat::norm::ComplianceStatistics)
};

} // namespace kapstat::norm
