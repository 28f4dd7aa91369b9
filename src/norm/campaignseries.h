#pragma once

#include "device/measuringsystem.h"

#include <QCoreApplication>
#include <QString>
#include <optional>
#include <vector>

namespace kapstat::norm {

class Campaign;

// One quantity over the campaign in equal stretches of time: the mean, lowest and highest value
// of the records in each; NaN where no record lies, so that a gap stays a gap.
struct BucketSeries
{
    std::vector<double> mean;
    std::vector<double> low;
    std::vector<double> high;

    bool isEmpty() const;
    // The lowest and highest value of any record; NaN when there is none.
    double lowest() const;
    double highest() const;
};

// The campaign's charts as data: its quantities reduced to at most a fixed number of time
// buckets, whatever the number of records, with every record counted once.
struct CampaignSeries
{
    qint64 firstSecond = 0; // the first bucket's start, seconds since 1970 (recorder time)
    qint64 bucketSeconds = 1;
    std::vector<BucketSeries> voltage; // the mean voltage of each result column
    BucketSeries frequency;
    BucketSeries unbalance;        // the "L1" harmonics records; empty in a single-phase system
    std::vector<BucketSeries> thd; // per phase

    int bucketCount() const { return static_cast<int>(frequency.mean.size()); }
    // The middle of a bucket, seconds since 1970.
    double timeOf(int bucket) const;

    // Buckets at least two storage periods long, so a missing record leaves no hole. nullopt,
    // with the reason, when a table cannot be read.
    static std::optional<CampaignSeries> of(const Campaign& campaign, int maxBuckets,
                                            QString* error);

    // Seconds since 1970 of a stored "yyyy-MM-dd hh:mm:ss"; nullopt for another text.
    static std::optional<qint64> secondsOf(QByteArrayView stored);

    Q_DECLARE_TR_FUNCTIONS(kapstat::norm::CampaignSeries)
};

} // namespace kapstat::norm
