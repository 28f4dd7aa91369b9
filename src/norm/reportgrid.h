#pragma once

#include "device/measuringsystem.h"

#include <QCoreApplication>
#include <QString>

namespace kapstat::norm {

// The fixed pieces of the compliance report's grid: the separator, the column headers of the
// measuring system and the compliance marks.
class ReportGrid
{
    Q_DECLARE_TR_FUNCTIONS(kapstat::norm::ReportGrid)

public:
    static QString separator();
    static QString voltageHeader(device::MeasuringSystem system);
    static QString harmonicsHeader(device::MeasuringSystem system);
    static QString countHeader(device::MeasuringSystem system);
    static QString interruptionHeader(device::MeasuringSystem system);
    static QString transientHeader(device::MeasuringSystem system);

    // A share is compliant when it reaches its required share.
    static bool compliant(double share, double required) { return share >= required; }
    // Two characters at the start of a line: "  " or "* ".
    static QString lineMark(bool compliant);
    // Five characters before a column's value: "     " or "   * ".
    static QString columnMark(bool compliant);
};

} // namespace kapstat::norm
