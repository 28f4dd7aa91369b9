/*
 * Builds chart series for a campaign by cutting its time span into equal buckets and keeping, for
 * each quantity, the sum, count, minimum and maximum of the records in each bucket. Each source's
 * RMS and harmonic tables are split into row ranges that are scanned in parallel. Every range
 * fills its own private buckets, which are then added to a shared total, and rows the source marks
 * as counted elsewhere are left out. Empty buckets become NaN, and lowest and highest skip those.
 */
#include "norm/campaignseries.h"

#include "browse/browsetable.h"
#include "common/storedtime.h"
#include "norm/campaign.h"
#include "norm/voltagecolumn.h"

#include <QDir>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace kapstat::norm {

namespace {

using browse::RowRange;
using browse::RowRangeScan;
using browse::ScanRow;

constexpr double NoValue = std::numeric_limits<double>::quiet_NaN();

// The records of one quantity in each bucket, as they are read.
struct Accumulator
{
    double sum = 0;
    double count = 0;
    // The infinite starting values are replaced by the first value added, so merging an empty
    // accumulator changes nothing.
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();

    void add(double value)
    {
        sum += value;
        count += 1;
        low = std::min(low, value);
        high = std::max(high, value);
    }
    void add(const Accumulator& other)
    {
        sum += other.sum;
        count += other.count;
        low = std::min(low, other.low);
        high = std::max(high, other.high);
    }
};

using Buckets = std::vector<Accumulator>;

BucketSeries seriesOf(const Buckets& buckets)
{
    BucketSeries series;
    for (const Accumulator& bucket : buckets) {
        const bool empty = bucket.count == 0;
        // NaN marks a bucket with no records in all three series.
        series.mean.push_back(empty ? NoValue : bucket.sum / bucket.count);
        series.low.push_back(empty ? NoValue : bucket.low);
        series.high.push_back(empty ? NoValue : bucket.high);
    }
    return series;
}

// Which quantities one table adds, and to which bucket series.
class BucketFilling
{
public:
    // m_layout is held by reference, so a filling must not outlive its CampaignSeries.
    // bucketCount() is read here, so the layout must be sized before construction.
    BucketFilling(const CampaignSeries& layout, int quantities)
        : m_layout(layout), m_quantities(quantities),
          m_buckets(static_cast<size_t>(quantities), Buckets(size_t(layout.bucketCount())))
    {
    }

    void add(int quantity, QByteArrayView time, double value)
    {
        const auto second = CampaignSeries::secondsOf(time);
        if (!second)
            return;
        // Example: with firstSecond 1000 and bucketSeconds 1200, a time of 3500 falls in bucket
        // (3500-1000)/1200 = 2. Indexes outside the layout are dropped.
        const qint64 bucket = (*second - m_layout.firstSecond) / m_layout.bucketSeconds;
        if (bucket >= 0 && bucket < m_layout.bucketCount())
            m_buckets[size_t(quantity)][size_t(bucket)].add(value);
    }
    // Both fillings must have the same shape, which holds for those made from the same layout and
    // quantity count.
    void add(const BucketFilling& other)
    {
        for (size_t q = 0; q < m_buckets.size(); ++q)
            for (size_t b = 0; b < m_buckets[q].size(); ++b)
                m_buckets[q][b].add(other.m_buckets[q][b]);
    }
    BucketSeries series(int quantity) const { return seriesOf(m_buckets[size_t(quantity)]); }
    // A filling of the same quantities with nothing in it yet.
    BucketFilling empty() const { return BucketFilling(m_layout, m_quantities); }

private:
    const CampaignSeries& m_layout;
    int m_quantities;
    std::vector<Buckets> m_buckets;
};

// Reads every range of one table on the scan workers into its own buckets, then adds them up.
bool fill(BucketFilling& total, browse::BrowseTable& table, const ComplianceSource& source,
          const std::function<void(RowRangeScan&)>& prepare,
          const std::function<void(BucketFilling&, const ScanRow&)>& visit, QString* error)
{
    // Twice as many ranges as workers are made, and each range gets its own filling and failure
    // slot, so workers share nothing they write.
    const QList<RowRange> ranges = RowRange::split(table, 2 * browse::scanWorkerCount());
    std::vector<BucketFilling> parts(static_cast<size_t>(ranges.size()), total.empty());
    std::vector<std::optional<browse::ScanFailure>> failures(parts.size());
    browse::runOnScanWorkers(parts.size(), [&](std::size_t i) {
        RowRangeScan scan(table, source.filter, ranges[static_cast<qsizetype>(i)]);
        scan.leaveOut(source.countedElsewhere.of(table.kind()));
        prepare(scan);
        browse::LeftOut leftOut;
        browse::TimeOrder order;
        failures[i] = scan.run([&](const ScanRow& row) { visit(parts[i], row); }, leftOut, order);
    });
    // The first failed range stops the merge and reports the table. The total keeps whatever
    // earlier parts had added.
    for (size_t i = 0; i < parts.size(); ++i) {
        if (failures[i]) {
            if (error)
                *error = CampaignSeries::tr("Nie można odczytać tabeli „%1”.")
                             .arg(QDir::toNativeSeparators(table.path()));
            return false;
        }
        total.add(parts[i]);
    }
    return true;
}

} // namespace

bool BucketSeries::isEmpty() const
{
    // A series with no buckets also counts as empty.
    return std::all_of(mean.begin(), mean.end(), [](double v) { return std::isnan(v); });
}

double BucketSeries::lowest() const
{
    double lowest = NoValue;
    for (const double v : low)
        if (!std::isnan(v) && !(v >= lowest))
            lowest = v;
    return lowest;
}

double BucketSeries::highest() const
{
    double highest = NoValue;
    for (const double v : high)
        if (!std::isnan(v) && !(v <= highest))
            highest = v;
    return highest;
}

double CampaignSeries::timeOf(int bucket) const
{
    // Returns the bucket's midpoint. Example: bucket 2 with firstSecond 1000 and bucketSeconds
    // 1200 gives 1000 + 2.5×1200 = 4000.
    return double(firstSecond) + (double(bucket) + 0.5) * double(bucketSeconds);
}

std::optional<qint64> CampaignSeries::secondsOf(QByteArrayView stored)
{
    const auto time = common::StoredTime::read(stored);
    if (!time)
        return std::nullopt;
    return time->seconds().time_since_epoch().count();
}

std::optional<CampaignSeries> CampaignSeries::of(const Campaign& campaign, int maxBuckets,
                                                 QString* error)
{
    CampaignSeries series;
    const auto first = secondsOf(campaign.firstRecord().toLatin1());
    const auto last = secondsOf(campaign.lastRecord().toLatin1());
    const std::vector<ComplianceSource> sources = campaign.sources();
    // Missing times or sources give a series with no buckets, not an error.
    if (!first || !last || sources.empty())
        return series;
    const ComplianceSource& model = sources.front();
    // A bucket spans at least two record periods. Example: a 600 s period gives 1200 s.
    const auto shortest = static_cast<qint64>(std::ceil(2 * model.norm.recordPeriodSeconds));
    // The span includes the last second. Example: first 0 and last 604799 give 604800. With 1000
    // buckets allowed and a 1200 s minimum, the result is 1200 s buckets, 504 of them.
    const qint64 span = *last - *first + 1;
    series.firstSecond = *first;
    series.bucketSeconds = std::max({(span + maxBuckets - 1) / maxBuckets, shortest, qint64(1)});
    const auto buckets =
        static_cast<size_t>((span + series.bucketSeconds - 1) / series.bucketSeconds);
    series.frequency.mean.resize(buckets); // sets bucketCount() for the fillings

    const QList<VoltageColumn> columns = VoltageColumn::of(model.system);
    const int phases = device::phaseCount(model.system);
    const auto voltageCount = static_cast<int>(columns.size());
    // Quantity indexes in rms are the voltage columns in order, then frequency at index
    // voltageCount. In harmonics, indexes 0..phases-1 are each phase's THD, with the unbalance at
    // index phases.
    BucketFilling rms(series, voltageCount + 1); // the voltages, then the frequency
    BucketFilling harmonics(series, phases + 1); // THD of each phase, then the unbalance
    for (const ComplianceSource& source : sources) {
        // A source that lacks a table counts as read.
        const bool rmsRead = !source.rms || fill(
                                                rms, *source.rms, source,
                                                [&](RowRangeScan& scan) {
                                                    for (const VoltageColumn& column : columns)
                                                        scan.addField(column.mean);
                                                    scan.addField(QStringLiteral("fsr"));
                                                },
                                                [&](BucketFilling& part, const ScanRow& row) {
                                                    // value(q) follows the addField order, so q up to
                                                    // voltageCount covers every voltage column and then
                                                    // fsr.
                                                    for (int q = 0; q <= voltageCount; ++q)
                                                        part.add(q, row.time(), row.value(q));
                                                },
                                                error);
        const bool harmonicsRead =
            !source.harmonics || fill(
                                     harmonics, *source.harmonics, source,
                                     [&](RowRangeScan& scan) {
                                         scan.setPhaseColumn(QStringLiteral("Faza"));
                                         scan.addField(QStringLiteral("THDUsr"));
                                         if (phases > 1)
                                             scan.addField(QStringLiteral("U1U2sr"));
                                     },
                                     [&](BucketFilling& part, const ScanRow& row) {
                                         const int phase = row.phase();
                                         // Rows whose phase is outside 0..phases-1 are skipped.
                                         if (phase < 0 || phase >= phases)
                                             return;
                                         part.add(phase, row.time(), row.value(0));
                                         // The unbalance is taken only from phase-0 rows, so each
                                         // time adds it once rather than once per phase.
                                         if (phase == 0 && phases > 1)
                                             part.add(phases, row.time(), row.value(1));
                                     },
                                     error);
        // A failure in either table of any source ends the whole series, with the reason already
        // written to error by fill.
        if (!rmsRead || !harmonicsRead)
            return std::nullopt;
    }
    for (int c = 0; c < voltageCount; ++c)
        series.voltage.push_back(rms.series(c));
    series.frequency = rms.series(voltageCount);
    for (int p = 0; p < phases; ++p)
        series.thd.push_back(harmonics.series(p));
    // A single-phase system leaves the unbalance series empty.
    if (phases > 1)
        series.unbalance = harmonics.series(phases);
    return series;
}

} // namespace kapstat::norm
