#include "device/rangecodes.h"

#include "device/calibrationset.h"

#include <array>

namespace kapstat::device {

namespace {
constexpr std::array<quint8, LoopRangeCount> RangeCodes{0x00, 0x09, 0x12, 0x1B, 0x27, 0x2F};
} // namespace

quint8 rangeCode(int entry)
{
    return RangeCodes.at(static_cast<std::size_t>(entry));
}

int slotOf(Transducer transducer, int entry)
{
    return transducer == Transducer::Loop ? entry + NormalSlotCount : entry;
}

int rangeEntryCount(Transducer transducer)
{
    return transducer == Transducer::Loop ? LoopRangeCount : NormalSlotCount;
}

} // namespace kapstat::device
