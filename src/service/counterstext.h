#pragma once

#include "device/calibrationset.h"
#include "live/livestore.h"
#include "service/countersframe.h"

#include <QCoreApplication>
#include <QStringList>
#include <optional>

namespace kapstat::norm {
class PcCounterSlots;
}

namespace kapstat::service {

// The "Liczniki" page: every recorder counter of a 0x18 response beside the program's count of
// the same item, in a fixed-pitch text whose columns line up. Its descriptions follow the
// interface's language; the recorder's item labels never do.
class CountersText
{
    Q_DECLARE_TR_FUNCTIONS(kapstat::service::CountersText)

public:
    CountersText(const norm::PcCounterSlots& pc, const device::RangeScale& scale,
                 const std::array<int, device::ChannelCount>& ranges)
        : m_pc(pc), m_scale(scale), m_ranges(ranges)
    {
    }

    // The lines of the page; a line that cannot be built ends the text with "Wystapil blad!!!".
    QStringList lines(const CountersFrame& frame) const;

    static QString errorLine();
    // What the recorder side shows where the frame carries no value.
    static QString missingRecorderValue();

    struct LineLayout;

private:
    std::optional<QString> line(const CountersFrame& frame, const LineLayout& layout) const;
    static std::optional<QString> recorderValue(const CountersFrame& frame,
                                                const LineLayout& layout, int phase);
    std::optional<QString> programValue(const LineLayout& layout, int phase) const;

    const norm::PcCounterSlots& m_pc;
    const device::RangeScale& m_scale;
    const std::array<int, device::ChannelCount>& m_ranges;
};

} // namespace kapstat::service
