#pragma once

#include "norm/campaignreport.h"

#include <QByteArray>

namespace kapstat::norm {

class Campaign;

// A campaign as one line of JSON: its place, span, downloads, gaps, statistics, what complies and
// the verdict. The field names and their order are a contract that scripts read; the texts in it
// are the same whatever the interface language.
struct CampaignJson
{
    static QByteArray of(const Campaign& campaign, const CampaignReport& report);
    // The "verdict" field's value: "pass", "fail" or "incomplete".
    static QByteArray verdictName(CampaignReport::Assessment assessment);
};

} // namespace kapstat::norm
