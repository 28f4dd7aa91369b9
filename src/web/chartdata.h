#pragma once

#include "web/webarchive.h"

#include <QByteArray>
#include <optional>

namespace kapstat::web {

// The charts of a place's window as JSON: per bucket of time the lowest and highest mean voltage
// of each phase with its minimum and maximum, the frequency, the unbalance and the THD of each
// phase, and the limits they are drawn against (from the settings the place recorded with). At
// most `buckets` buckets, so a year costs what a day does.
struct ChartData
{
    // The most buckets a chart asks for: about two points a pixel of the widest chart.
    static constexpr int MostBuckets = 1200;

    // nullopt with *error when the archive fails.
    static std::optional<QByteArray> json(WebArchive& archive, const QString& place,
                                          const TimeWindow& window, int buckets, QString* error);
};

} // namespace kapstat::web
