#pragma once

#include <QByteArray>
#include <QDateTime>
#include <array>

namespace kapstat::download {

// Where one phase's supply interruption stands between two event records.
struct InterruptionState
{
    bool inProgress = false;
    QDateTime start;
};

// What a download carries from one record to the next, and so what a continued download takes
// over from the download before it: the last harmonics time stamp (a record repeating it brings
// no harmonics rows) and each phase's interruption.
struct CarriedState
{
    QByteArray harmonicsStamp; // the six bytes as the recorder sent them; empty for none
    std::array<InterruptionState, 3> interruptions;
};

} // namespace kapstat::download
