/*
 * Builds a campaign's report from its statistics. The first download supplies the header,
 * completed with the campaign's serial numbers and its first and last record, plus the span and
 * record period. It then adds the verdict and the printed text. assessment() turns coverage and
 * the verdict into pass, fail or incomplete.
 */
#include "norm/campaignreport.h"

#include "common/datetimetext.h"
#include "norm/campaign.h"

namespace kapstat::norm {

std::optional<CampaignReport> CampaignReport::make(Campaign& campaign, QString* error)
{
    auto statistics = campaign.statistics(error);
    if (!statistics)
        return std::nullopt;
    browse::BrowseState& first = campaign.first();
    CampaignReport report;
    report.header = ReportHeader::of(first, static_cast<qint64>(statistics->recordCount));
    const QStringList serials = campaign.serialNumbers();
    // Several serial numbers are joined with commas; with one, the first download's header value
    // is kept.
    if (serials.size() > 1)
        report.header.serialNumber = serials.join(QStringLiteral(", "));
    report.header.firstMeasurement =
        browse::BrowseState::shownMeasurementTime(campaign.firstRecord());
    report.header.lastMeasurement =
        browse::BrowseState::shownMeasurementTime(campaign.lastRecord());
    report.spanSeconds = common::DateTimeText::parseDateTime(campaign.firstRecord())
                             .secsTo(common::DateTimeText::parseDateTime(campaign.lastRecord()));
    report.periodSeconds = static_cast<qint64>(first.norm().recordPeriodSeconds);
    report.statistics = *statistics;
    report.verdict = ComplianceVerdict::of(report.header.system, first.norm(), *statistics);
    // The text is the report's: it tells of records repeated within a download, as one
    // database's report does; those a later download holds too are the downloads' duplicates.
    ComplianceStatistics told = *statistics;
    // Only the printed text has the downloads' duplicates subtracted; the statistics and verdict
    // keep the full figure. Example: 5 repeated records, of which 3 are duplicates, are printed as
    // 2.
    for (const CampaignDownload& download : campaign.downloads())
        told.repeatedRecords -= static_cast<double>(download.duplicates);
    report.text = ComplianceReport::written(report.header, first.norm(), told, first.defaultNorm());
    return report;
}

CampaignReport::Assessment CampaignReport::assessment() const
{
    // Coverage is checked first, so a short campaign is Incomplete even if every figure passes.
    if (!weekCovered())
        return Assessment::Incomplete;
    return verdict.pass() ? Assessment::Pass : Assessment::Fail;
}

} // namespace kapstat::norm
