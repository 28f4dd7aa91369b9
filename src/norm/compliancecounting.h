#pragma once

#include "browse/rowrangescan.h"
#include "download/measurementtables.h"
#include "norm/compliancestatistics.h"
#include "norm/normlimits.h"

#include <array>
#include <optional>

namespace kapstat::browse {
class BrowseTable;
}

namespace kapstat::norm {

// What counting a range noted beside the counts.
struct CountingNotes
{
    browse::LeftOut leftOut;
    browse::TimeOrder order;
};

// The counting rules of the compliance statistics: what each shown record of the RMS, harmonics
// and events tables adds to the counts. Each call counts one rowid range of its table into the
// statistics given; nullopt when the range was read whole.
class ComplianceCounting
{
public:
    ComplianceCounting(const ComplianceSource& source, const Repeats& repeats,
                       ComplianceStatistics& statistics, CountingNotes& notes);

    std::optional<browse::ScanFailure> rms(const browse::RowRange& range);
    std::optional<browse::ScanFailure> harmonics(const browse::RowRange& range);
    std::optional<browse::ScanFailure> events(const browse::RowRange& range);

    // Adds the counts of one range; extremes keep the more extreme, as one pass would.
    static void add(ComplianceStatistics& total, const ComplianceStatistics& part);
    // The shares in whole percent of the counts.
    static void convertToShares(ComplianceStatistics& statistics);

private:
    browse::RowRangeScan scanOf(browse::BrowseTable& table, const browse::RowRange& range) const;
    void countFrequency(double f);
    void countInBand(int c, double mean);
    void countDeviations(int c, double mean, double minimum, double maximum);
    void countEvent(int k, const browse::ScanRow& row, int first);

    const ComplianceSource& m_source;
    const Repeats& m_repeats;
    NormLimits m_limits;
    ComplianceStatistics& m_stats;
    CountingNotes& m_notes;
};

} // namespace kapstat::norm
