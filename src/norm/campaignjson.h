#pragma once

#include <QByteArray>

namespace kapstat::norm {

class Campaign;
struct CampaignReport;

// A campaign as one line of JSON: its place, span, downloads, gaps, statistics, what complies and
// the verdict. The field names and their order are a contract that scripts read; the texts in it
// are the same whatever the interface language.
struct CampaignJson
{
    static QByteArray of(const Campaign& campaign, const CampaignReport& report);
};

} // namespace kapstat::norm
