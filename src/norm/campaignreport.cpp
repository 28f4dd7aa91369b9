#include "norm/campaignreport.h"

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
    if (serials.size() > 1)
        report.header.serialNumber = serials.join(QStringLiteral(", "));
    report.header.firstMeasurement =
        browse::BrowseState::shownMeasurementTime(campaign.firstRecord());
    report.header.lastMeasurement =
        browse::BrowseState::shownMeasurementTime(campaign.lastRecord());
    report.statistics = *statistics;
    report.verdict = ComplianceVerdict::of(report.header.system, first.norm(), *statistics);
    report.text =
        ComplianceReport::written(report.header, first.norm(), *statistics, first.defaultNorm());
    return report;
}

} // namespace kapstat::norm
