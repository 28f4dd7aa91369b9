#pragma once

#include "norm/compliancereport.h"
#include "norm/compliancestatistics.h"
#include "norm/complianceverdict.h"
#include "norm/reportheader.h"

#include <algorithm>
#include <optional>

namespace kapstat::norm {

class Campaign;

// The compliance report of a campaign: its statistics, which results comply, and the report's
// texts exactly as one database's report prints them, over the campaign's records.
struct CampaignReport
{
    // PN-EN 50160 assesses a week: counted records spanning less than that are no pass, whatever
    // their figures.
    enum class Assessment
    {
        Pass,
        Fail,
        Incomplete
    };
    static constexpr qint64 WeekSeconds = 7 * 24 * 60 * 60;

    ReportHeader header; // of the first download, with the campaign's first and last record
    ComplianceStatistics statistics;
    ComplianceVerdict verdict;
    ComplianceReport text;
    qint64 spanSeconds = 0;   // from the first counted RMS record to the last
    qint64 periodSeconds = 0; // a record's storage period: the stretch of time each one stands for

    double days() const { return static_cast<double>(spanSeconds) / (24 * 60 * 60); }
    // The time the counted records stand for: their span and the first one's period, less the
    // pauses between them.
    qint64 coveredSeconds() const
    {
        return std::min(spanSeconds + periodSeconds,
                        static_cast<qint64>(statistics.recordCount) * periodSeconds);
    }
    // A week of records: 1008 ten-minute records from Monday 00:10 to the next Monday 00:00; a
    // pause in them leaves the week short, however far apart the first and the last are.
    bool weekCovered() const { return coveredSeconds() >= WeekSeconds; }
    Assessment assessment() const;

    // nullopt with the statistics' reason when they cannot be computed.
    static std::optional<CampaignReport> make(Campaign& campaign, QString* error);
};

} // namespace kapstat::norm
