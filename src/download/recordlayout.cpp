/*
 * Derives a measurement record's layout from the recorder's configuration response: which RMS and
 * HARM names a record carries, at which offsets, and its total length. fromConfigurationResponse()
 * reads the option byte for waveforms, the sample block and B/C values. It then reads the bytes
 * for energies, statistics and harmonics. Each set bit selects one name in MeasurementTables'
 * lists and adds that value's bytes to length. Names are appended to each list in the order their
 * values follow in the record, which MeasurementRecordWriter relies on.
 */
#include "download/recordlayout.h"

#include <algorithm>

namespace kapstat::download {

namespace {

// Response positions of the configuration bytes the layout reads.
constexpr int OptionsPosition = 486;  // waveforms and phasor diagrams
constexpr int EnergiesPosition = 747; // energies and mean powers
// These 27 bytes carry one bit per RMS statistic name, starting at name position 8.
constexpr int FirstStatisticPosition = 749;
constexpr int LastStatisticPosition = 775;
constexpr int ThdPosition = 776;
constexpr int SymmetricalPosition = 777;
// Three bytes, for UH, IH and cosH in that order.
constexpr int FirstHarmonicsPosition = 779;
constexpr int FirstSamplesPosition = 220;     // "ProbkiUL1"
constexpr int FirstSampleBlockPosition = 226; // "Licznik", the first field the sample block fills

bool bit(quint8 byte, int b)
{
    return (byte >> b) & 1;
}

void selectSampleFields(RecordLayout& layout, quint8 options)
{
    auto& rms = layout.selection.rms;
    // Option bits 2 and 3 select current and voltage waveforms; either one also brings the sample
    // block.
    const bool currents = bit(options, 2);
    const bool voltages = bit(options, 3);
    if (!currents && !voltages)
        return;
    layout.sampleBlock = true;
    layout.length += RecordLayout::SampleBlockBytes;
    // The sample block selects every RMS name from Licznik to the end of the list, positions
    // 226–239.
    for (int i = FirstSampleBlockPosition; i < static_cast<int>(rms.size()); ++i)
        rms[i] = true;
    // Channels follow the list order: voltages before currents.
    for (int kind = 0; kind < 2; ++kind) {
        if (!(kind == 0 ? voltages : currents))
            continue;
        for (int f = 0; f < layout.phases; ++f) {
            // Voltages go to 220 + f and currents to 223 + f; voltages only with three phases, for
            // example, gives 220, 221 and 222.
            const int position = FirstSamplesPosition + 3 * kind + f;
            rms[position] = true;
            layout.waveformFields << position;
            layout.length += RecordLayout::SampleBytesPerChannel;
        }
    }
}

QList<int> bcFieldsFor(int phases)
{
    // BUL1, CUL1, BUL2, CUL2, BUL3, CUL3, BIL1, CIL1, BIL2, CIL2, BIL3, CIL3 from position 312.
    QList<int> fields;
    for (int kind = 0; kind < 2; ++kind)
        for (int f = 0; f < phases; ++f)
            fields << 312 + 6 * kind + 2 * f << 312 + 6 * kind + 2 * f + 1;
    // The fields end up ascending: two phases give 312–315 and 318–321.
    std::sort(fields.begin(), fields.end());
    return fields;
}

void selectRmsValues(RecordLayout& layout, const device::ResponseBytes& response)
{
    auto& rms = layout.selection.rms;
    const quint8 energies = response.at(EnergiesPosition);
    for (int b = 7; b >= 0; --b) {
        if (!bit(energies, b))
            continue;
        const int position = 7 - b; // bit 7 Epplus .. bit 3 Es, bit 2 Pav .. bit 0 Sav
        rms[position] = true;
        // Bits 7..3 are 5-byte energies and bits 2..0 are 3-byte mean powers. Every energy is
        // listed before any value, matching how writeValues reads them.
        if (b >= 3) {
            layout.energyFields << position;
            layout.length += 5;
        } else {
            layout.valueFields << position;
            layout.length += 3;
        }
    }
    for (int p = FirstStatisticPosition; p <= LastStatisticPosition; ++p) {
        for (int b = 7; b >= 0; --b) {
            // For example, byte 750, bit 5 gives 8 + 8 + 2 = 18.
            const int position = 8 + 8 * (p - FirstStatisticPosition) + (7 - b);
            // The last byte's low nibble is unused; it must never reach the Probki names.
            if (!bit(response.at(p), b) || position >= FirstSamplesPosition)
                continue;
            rms[position] = true;
            layout.valueFields << position;
            layout.length += 3;
        }
    }
}

void addToGroup(RecordLayout& layout, int group, int harmPosition)
{
    layout.selection.harm[harmPosition] = true;
    layout.groups[group].fields << harmPosition;
}

void selectHarmonics(RecordLayout& layout, const device::ResponseBytes& response)
{
    const quint8 thd = response.at(ThdPosition);
    // The THD byte's high nibble selects group 0 at positions 0–3 and its low nibble group 1 at
    // 4–7; bits 7 and 3 each stand for the first statistic.
    for (int s = 0; s < 4; ++s) {
        if (bit(thd, 7 - s))
            addToGroup(layout, 0, s);
        if (bit(thd, 3 - s))
            addToGroup(layout, 1, 4 + s);
    }
    for (int p = SymmetricalPosition; p <= SymmetricalPosition + 1; ++p)
        for (int b = 7; b >= 0; --b)
            if (bit(response.at(p), b))
                addToGroup(layout, 2, 8 + 8 * (p - SymmetricalPosition) + (7 - b));
    // Group 2 holds one value set shared by all phases.
    layout.groups[2].perPhase = false;
    for (int g = 0; g < 3; ++g) {
        const quint8 byte = response.at(FirstHarmonicsPosition + g);
        // In harmonic byte g, the high nibble picks statistics of the first harmonic (group 3 +
        // 2g, position 24 + 96g + s). Each low-nibble bit picks the same statistic for harmonics
        // 2–24 (group 4 + 2g). For example, g = 1 with bit 3 selects IH2min at 124, IH3min at 128,
        // and so on.
        for (int s = 0; s < 4; ++s)
            if (bit(byte, 7 - s))
                addToGroup(layout, 3 + 2 * g, 24 + 96 * g + s);
        for (int j = 0; j < 23; ++j)
            for (int s = 0; s < 4; ++s)
                if (bit(byte, 3 - s))
                    addToGroup(layout, 4 + 2 * g, 28 + 96 * g + 4 * j + s);
    }
    for (const HarmonicsGroup& group : layout.groups) {
        // Per-phase groups count once for each phase, in both values and bytes.
        layout.harmonicsValueCount += group.count() * (group.perPhase ? layout.phases : 1);
        layout.length += group.bytes(layout.phases);
    }
}

} // namespace

RecordLayout RecordLayout::fromConfigurationResponse(const device::ResponseBytes& response,
                                                     int phases)
{
    RecordLayout layout;
    layout.phases = phases;
    const quint8 options = response.at(OptionsPosition);
    selectSampleFields(layout, options);
    // B/C values need both bits 6 and 7 and take 4 bytes each.
    if (bit(options, 6) && bit(options, 7)) {
        layout.bcFields = bcFieldsFor(phases);
        for (const int position : layout.bcFields)
            layout.selection.harm[position] = true;
        layout.length += 4 * static_cast<int>(layout.bcFields.size());
    }
    selectRmsValues(layout, response);
    selectHarmonics(layout, response);
    // The stamp bytes are counted only when the layout has harmonics.
    if (layout.hasHarmonics())
        layout.length += StampBytes;
    return layout;
}

int RecordLayout::groupPosition(int group) const
{
    // Harmonics groups follow the B/C values in group order: with eight B/C fields, group 1 starts
    // 32 bytes plus group 0's bytes after bcPosition().
    int position = bcPosition() + 4 * static_cast<int>(bcFields.size());
    for (int g = 0; g < group; ++g)
        position += groups[g].bytes(phases);
    return position;
}

} // namespace kapstat::download
