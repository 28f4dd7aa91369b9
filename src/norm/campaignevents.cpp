/*
 * Gathers the interruption and over-voltage events of every campaign download into one list
 * ordered by time and phase. Event rows a later download holds are left out, and so are
 * interruptions a later download goes on with. of() scans each source's event table under its
 * window filter, reading three fields per phase. addEventsOf turns each row into at most two
 * events per phase. The list is then cut to the limit, while total keeps the full count.
 */
#include "norm/campaignevents.h"

#include "browse/browsetable.h"
#include "norm/campaign.h"

#include <QDir>
#include <algorithm>
#include <tuple>

namespace kapstat::norm {

namespace {

using browse::ScanRow;

// The fields read of each phase: duration of an interruption, time and peak of an over-voltage.
constexpr int FieldsPerPhase = 3;

// Field k*3 is the interruption duration, k*3+1 the over-voltage time and k*3+2 its peak. For
// example, the second phase (k=1) reads fields 3, 4 and 5.
void addEventsOf(const ScanRow& row, const ComplianceSource& source,
                 std::vector<CampaignEvent>& events)
{
    const QString time = QString::fromLatin1(row.time().data(), row.time().size());
    for (int k = 0; k < device::phaseCount(source.system); ++k) {
        const int field = k * FieldsPerPhase;
        // An empty duration is no interruption; 0 is one still going on when read, unless a
        // later download goes on with it.
        if (!row.isNull(field) && !source.continuedElsewhere.covers(row.time(), k))
            events.push_back({time, k, CampaignEvent::Kind::Interruption, row.value(field), 0});
        // A null time counts as zero, so it adds no over-voltage.
        if (row.value(field + 1) > 0)
            events.push_back({time, k, CampaignEvent::Kind::Overvoltage, row.value(field + 1),
                              row.value(field + 2)});
    }
}

} // namespace

std::optional<CampaignEvents> CampaignEvents::of(const Campaign& campaign, int limit,
                                                 QString* error)
{
    std::vector<CampaignEvent> events;
    for (const ComplianceSource& source : campaign.sources()) {
        if (!source.events)
            continue;
        const int phases = device::phaseCount(source.system);
        browse::RowRangeScan scan(*source.events, source.filter, {});
        scan.leaveOut(source.countedElsewhere.of(download::TableKind::Events));
        // Added phase by phase, in the order addEventsOf indexes.
        for (int k = 1; k <= phases; ++k)
            for (const char* field : {"Czas_PL%1", "Czas_PrzepL%1", "Max_PrzepL%1"})
                scan.addField(QString::fromLatin1(field).arg(k), browse::WhenNull::CountAsZero);
        browse::LeftOut leftOut;
        browse::TimeOrder order;
        // A true result means the table could not be read; the first such table ends the whole
        // call.
        if (scan.run([&](const ScanRow& row) { addEventsOf(row, source, events); }, leftOut,
                     order)) {
            if (error)
                *error = tr("Nie można odczytać tabeli „%1”.")
                             .arg(QDir::toNativeSeparators(source.events->path()));
            return std::nullopt;
        }
    }
    // stable_sort keeps scan order for equal time and phase, so an interruption stays before the
    // over-voltage of the same row.
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) {
        return std::tie(a.time, a.phase) < std::tie(b.time, b.phase);
    });
    CampaignEvents result;
    result.total = static_cast<qint64>(events.size());
    // A negative limit lists nothing; total is taken before the cut.
    events.resize(std::min(events.size(), static_cast<size_t>(std::max(limit, 0))));
    result.listed = std::move(events);
    return result;
}

} // namespace kapstat::norm
