#pragma once

#include <array>

namespace kapstat::norm {

// The program's own counts shown beside the recorder's counters. One instance for the program's
// run: the compliance statistics write their slots into it, the counters comparison reads them.
class PcCounterSlots
{
public:
    static constexpr int Count = 170;

    // The slots the compliance statistics write; where three follow, they are phases L1..L3
    // (the voltage columns of the measuring system). "Outside": records whose value broke the
    // norm's limit.
    static constexpr int FrequencyNarrowOutside = 0; // F1NUM
    static constexpr int FrequencyWideOutside = 1;   // F2NUM
    static constexpr int MinimumInterruptions = 29;
    static constexpr int MeanInterruptions = 32;
    static constexpr int MicroInterruptions = 35;
    static constexpr int ShortInterruptions = 38;
    static constexpr int LongInterruptions = 41;
    static constexpr int MinimumDips = 44;
    static constexpr int MinimumDeepestDip = 47;
    static constexpr int MeanDips = 50;
    static constexpr int MeanDeepestDip = 53;
    static constexpr int UnbalanceOutside = 65; // SNUM
    static constexpr int ThdOutside = 135;
    static constexpr int MaximumOvervoltages = 149;
    static constexpr int TransientSeconds = 152;
    static constexpr int LongestTransient = 155; // in the recorder's duration words
    static constexpr int TransientPeak = 158;
    static constexpr int MeanOvervoltages = 161;
    static constexpr int MaximumHighestOvervoltage = 164;
    static constexpr int MeanHighestOvervoltage = 167;
    // Harmonic orders 2..24 of L1, then of L2 and of L3.
    static constexpr int HarmonicsOutside = 66;
    static constexpr int HarmonicPhaseStride = 23;
    static constexpr int harmonicOutside(int order, int phase)
    {
        return HarmonicsOutside + phase * HarmonicPhaseStride + order - 2;
    }

    // 0 for a slot out of range.
    double value(int slot) const;
    void set(int slot, double value);

private:
    std::array<double, Count> m_values{};
};

} // namespace kapstat::norm
