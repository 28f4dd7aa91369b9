#pragma once

#include <QCoreApplication>
#include <QString>
#include <optional>
#include <vector>

namespace kapstat::norm {

class Campaign;

// An interruption or an over-voltage of one phase in an event record.
struct CampaignEvent
{
    enum class Kind
    {
        Interruption, // duration in seconds, no peak
        Overvoltage   // duration in milliseconds, peak in volts
    };

    QString time;  // "yyyy-MM-dd hh:mm:ss"
    int phase = 0; // 0..2
    Kind kind = Kind::Interruption;
    double duration = 0;
    double peak = 0;
};

// The events of a campaign in time order, each record counted once: at most `limit` of them are
// kept, `total` tells how many there were.
struct CampaignEvents
{
    std::vector<CampaignEvent> listed;
    qint64 total = 0;

    static std::optional<CampaignEvents> of(const Campaign& campaign, int limit, QString* error);

    Q_DECLARE_TR_FUNCTIONS(kapstat::norm::CampaignEvents)
};

} // namespace kapstat::norm
