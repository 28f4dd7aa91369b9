#pragma once

#include "device/measuringsystem.h"

#include <QList>
#include <QString>

namespace kapstat::norm {

// The RMS columns of one voltage result column of the statistics.
struct VoltageColumn
{
    QString mean;
    QString minimum;
    QString maximum;
    bool bandOnly = false; // delta's third column: only the tolerance band of its mean

    // The result columns of the measuring system: L1..L3, L31, L23 and l12, or the one phase.
    static QList<VoltageColumn> of(device::MeasuringSystem system);
};

} // namespace kapstat::norm
