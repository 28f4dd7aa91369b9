#pragma once

#include "norm/campaignevents.h"
#include "norm/campaignseries.h"

#include <QCoreApplication>
#include <QString>
#include <functional>
#include <optional>

class QPagedPaintDevice;

namespace kapstat::norm {
class Campaign;
struct CampaignReport;
} // namespace kapstat::norm

namespace kapstat::print {

// The graphical report of a campaign on A4 pages, for the customer: the verdict, the downloads
// and gaps and a summary table on the first page, then a chart of each quantity against its
// limits, the events, and the fixed-width report text as an appendix. Every page has a header
// naming the place, period, recorder, system, Un and norm, and "strona x z y" in its footer.
class CampaignReportPdf
{
    Q_DECLARE_TR_FUNCTIONS(kapstat::print::CampaignReportPdf)

public:
    enum class Outcome
    {
        Written,
        Failed,
        Stopped
    };
    // Told the share done, 0..100; answers false to stop.
    using Progress = std::function<bool(int percent)>;

    CampaignReportPdf(const norm::Campaign& campaign, const norm::CampaignReport& report);

    // Writes the PDF whole or not at all, never over a file of the campaign's databases; the
    // message in `error` when it failed.
    Outcome write(const QString& path, QString* error, const Progress& progress = {});

    // The events listed at most; the rest are counted.
    static constexpr int MaxEvents = 480;

private:
    class Pages;

    // Reads what the charts and the event table show; false when stopped or failed.
    bool gather(QString* error, const Progress& progress);

    const norm::Campaign& m_campaign;
    const norm::CampaignReport& m_report;
    std::optional<norm::CampaignSeries> m_series;
    std::optional<norm::CampaignEvents> m_events;
};

} // namespace kapstat::print
