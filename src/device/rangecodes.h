#pragma once

#include <QtGlobal>

// The ranges a calibration may fix with 0x11, as the range list numbers them.
namespace kapstat::device {

// Which transducers the current channels use: the normal inputs or the current loop.
enum class Transducer
{
    Clamps, // "cęgi": range entries 0-3, slots 0-3
    Loop,   // "pętla": range entries 0-5, slots 4-9 of the current channels
};

inline constexpr quint8 AutomaticRangeCode = 0x7F;
inline constexpr int LoopRangeCount = 6;

// The 0x11 code of a range list entry 0..5.
quint8 rangeCode(int entry);
// The range slot a list entry stands for on a channel.
int slotOf(Transducer transducer, int entry);
int rangeEntryCount(Transducer transducer);

} // namespace kapstat::device
