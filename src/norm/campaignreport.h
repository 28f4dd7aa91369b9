#pragma once

#include "norm/compliancereport.h"
#include "norm/compliancestatistics.h"
#include "norm/complianceverdict.h"
#include "norm/reportheader.h"

#include <optional>

namespace kapstat::norm {

class Campaign;

// The compliance report of a campaign: its statistics, which results comply, and the report's
// texts exactly as one database's report prints them, over the campaign's records.
struct CampaignReport
{
    ReportHeader header; // of the first download, with the campaign's first and last record
    ComplianceStatistics statistics;
    ComplianceVerdict verdict;
    ComplianceReport text;

    // nullopt with the statistics' reason when they cannot be computed.
    static std::optional<CampaignReport> make(Campaign& campaign, QString* error);
};

} // namespace kapstat::norm
