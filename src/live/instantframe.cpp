/*
 * Decodes an instant frame from the recorder into a LiveStore and keeps the per-range scale
 * coefficients up to date. The frame namespace holds the byte layout. It has fixed positions for
 * the ranges, the scale block, the samples and the harmonics, and a table of value fields built
 * once. That table says, for each measuring system, whether a field is decoded, set to 0 or left
 * alone. decodeInstantFrame reads the ranges first, because both scaling and storing coefficients
 * depend on them. It then reads and scales the samples and passes the value, scale and harmonic
 * blocks to decodeRecorderValues. ScaleBlockTiming decides whether a frame's own coefficients
 * scale its own samples.
 */
#include "live/instantframe.h"

#include "device/channels.h"
#include "device/numbers.h"
#include "device/quantitynumbers.h"
#include "device/samples.h"

#include <cmath>

namespace kapstat::live {

namespace frame {

namespace {

// Bytes from 128 up map to byte - 124, so 128 becomes 4 and 130 becomes 6. Bytes below 128 are the
// index itself.
constexpr int SignedRangeOffset = 124; // 128 is the loop's range 0, slot 4
constexpr int LoopSlotCount = 6;
constexpr int HarmonicStride = 27;
constexpr int PhaseStride = 9;
constexpr int KindStride = 3;
using device::PhaseCount;

// Which systems decode, and which set to 0, the L1, L2 and L3 fields of a per-phase triple.
struct PhasePattern
{
    std::array<unsigned, PhaseCount> decoded;
    std::array<unsigned, PhaseCount> zeroed;
};
constexpr PhasePattern AsVoltage{{StarOrDelta, StarOrDelta, Star}, {}};
constexpr PhasePattern StarOnly{{Star, Star, Star}, {}};
constexpr PhasePattern LineVoltages{{StarOrDelta, StarOrDelta, StarOrDelta}, {}};
constexpr PhasePattern AsDcValue{{AllSystems, StarOrDelta, Star}, {}};
constexpr PhasePattern AsCrestFactor{{AllSystems, StarOrDelta, Star}, {NoSystem, NoSystem, Delta}};

struct PhaseTriple
{
    int position;
    int firstNumber; // L2 and L3 follow
    PhasePattern pattern;
};

void appendTriple(QList<ValueField>& fields, const PhaseTriple& triple)
{
    for (int phase = 0; phase < PhaseCount; ++phase)
        fields.append({triple.position + 3 * phase, 3, triple.firstNumber + phase,
                       triple.pattern.decoded[phase], triple.pattern.zeroed[phase]});
}

QList<ValueField> buildValueFields()
{
    using namespace device::quantity;
    QList<ValueField> fields;
    // The fundamental's coefficients, sine and cosine of UL1, UL2, UL3, IL1, IL2, IL3 in turn.
    int position = 3615;
    for (int channel = 0; channel < ChannelCount; ++channel) {
        // Voltage channels 0..2 map to offsets 0..2 and current channels 3..5 to offsets 6..8,
        // which leaves a gap of three numbers after the voltages.
        const int offset = channel < 3 ? channel : channel + 3;
        fields.append({position, 4, FundamentalSine + offset, AllSystems});
        fields.append({position + 4, 4, FundamentalCosine + offset, AllSystems});
        // Eight bytes per channel, so the six channels end at 3615 + 48 = 3663, where the energies
        // begin.
        position += 8;
    }
    for (int energy = 0; energy < 5; ++energy)
        fields.append({3663 + 5 * energy, 5, EnergyActivePlus + energy, AllSystems});
    const int totals[] = {54,
                          55,
                          56,
                          TotalVoltage,
                          TotalCurrent,
                          TotalActivePower,
                          TotalPowerFactor,
                          TotalApparentPower,
                          TotalReactivePower,
                          TotalDistortionPower,
                          TotalDistortionFactor};
    position = 3688;
    for (const int number : totals) {
        fields.append({position, 3, number, AllSystems});
        position += 3;
    }
    // Eleven 3-byte totals end at 3720, so the tangent sits at 3721.
    fields.append({3721, 3, TotalTangent, Star | SinglePhase});
    fields.append({3724, 3, Frequency, AllSystems});
    fields.append({3727, 3, ZeroSequenceCurrent, Star});
    // Each triple takes 9 bytes (L1, L2, L3 at 3 bytes each), so the positions step by 9. The last
    // triple ends at 3873, just before the sequence fields at 3874.
    const PhaseTriple triples[] = {
        {3730, LineVoltage12, LineVoltages},
        {3739, Rms, AsVoltage},
        {3748, Rms + 3, AsVoltage},
        {3757, ActivePower, AsVoltage},
        {3766, PowerFactor, AsVoltage},
        {3775, Tangent, StarOnly},
        {3784, ReactivePower, AsVoltage},
        {3793, ApparentPower, AsVoltage},
        {3802, DistortionPower, AsVoltage},
        {3811, DistortionFactor, AsVoltage},
        {3820, CrestFactor, AsCrestFactor},
        {3829, CrestFactor + 3, AsCrestFactor},
        {3838, Mean, AsDcValue},
        {3847, Mean + 3, AsDcValue},
        {3856, Thd, AsCrestFactor},
        {3865, Thd + 3, AsCrestFactor},
    };
    for (const PhaseTriple& triple : triples)
        appendTriple(fields, triple);
    fields.append({3874, 3, NegativeSequenceVoltage, StarOrDelta});
    fields.append({3877, 3, PositiveSequenceVoltage, StarOrDelta});
    fields.append({3880, 3, Unbalance, StarOrDelta});
    // Zero-sequence voltage is decoded in star, set to 0 in delta, and left untouched in single
    // phase.
    fields.append({3883, 3, ZeroSequenceVoltage, Star, Delta});
    return fields;
}

} // namespace

Systems systemBit(device::MeasuringSystem system)
{
    switch (system) {
    case device::MeasuringSystem::Star:
        return Star;
    case device::MeasuringSystem::Delta:
        return Delta;
    case device::MeasuringSystem::SinglePhase:
        break;
    }
    return SinglePhase;
}

const QList<ValueField>& valueFields()
{
    // Built once, on first use, as a function-local static.
    static const QList<ValueField> fields = buildValueFields();
    return fields;
}

int scalePosition(int channel)
{
    return ScalePosition + 4 * channel;
}

int harmonicPosition(int harmonic, int phase, int kind)
{
    // Each harmonic takes 27 bytes: three phases, each with three kinds of 3-byte field. For
    // example, harmonic 2, phase 3, kind 1 lies at HarmonicPosition + 27 + 18 + 3, that is
    // HarmonicPosition + 48.
    return HarmonicPosition + HarmonicStride * (harmonic - 1) + PhaseStride * (phase - 1) +
           KindStride * kind;
}

int samplePosition(int sampleSet, int channel)
{
    return SamplePosition + SampleSetWidth * sampleSet + 2 * channel;
}

int rangeIndexOf(quint8 byte)
{
    return byte < 128 ? byte : byte - SignedRangeOffset;
}

bool isKnownRange(int index)
{
    return index >= 0 && index < device::RangeSlotCount;
}

double scaleOf(const device::RangeScale& scale, int channel, int range)
{
    // An unknown range gives a coefficient of 0, so that channel's samples scale to 0 instead of
    // reading outside the table.
    return isKnownRange(range) ? scale.at(channel, range) : 0;
}

QString rangeText(int index)
{
    if (!isKnownRange(index))
        return QStringLiteral("?");
    if (index < device::NormalSlotCount)
        return QString::number(index);
    static_assert(device::NormalSlotCount + LoopSlotCount == device::RangeSlotCount);
    // Loop slots are numbered from 0 after the normal slots and are marked with P.
    return QString::number(index - device::NormalSlotCount) + QLatin1Char('P');
}

} // namespace frame

namespace {

using device::ResponseBytes;

void readRanges(const device::ResponseBytes& response, LiveStore& store)
{
    for (int c = 0; c < ChannelCount; ++c)
        store.ranges[c] = frame::rangeIndexOf(response.at(frame::RangePosition + c));
}

void readSamples(const device::ResponseBytes& response, LiveStore& store)
{
    // Peaks restart at 0 each frame and end as the largest absolute raw count of each channel.
    store.peaks.fill(0);
    for (int a = 0; a < SampleCount; ++a) {
        for (int c = 0; c < ChannelCount; ++c) {
            const int position = frame::samplePosition(a, c);
            const int count =
                device::decodeSignMagnitude(response.at(position), response.at(position + 1));
            store.raw[c][a] = count;
            store.peaks[c] = std::max(store.peaks[c], std::abs(count));
        }
    }
}

void scaleSamples(device::MeasuringSystem system, const device::RangeScale& scale, LiveStore& store)
{
    for (int c = 0; c < ChannelCount; ++c) {
        // Uses the coefficient already in scale for the channel's range. With BeforeScaling that
        // includes this frame's block; otherwise only a calibration block or earlier frames.
        const Real coefficient = frame::scaleOf(scale, c, store.ranges[c]);
        for (int a = 0; a < SampleCount; ++a)
            store.scaled[c][a] = coefficient * store.raw[c][a];
    }
    // In a delta connection the third current is not measured; the two others give it.
    if (system == device::MeasuringSystem::Delta)
        for (int a = 0; a < SampleCount; ++a)
            store.scaled[5][a] = -(store.scaled[3][a] + store.scaled[4][a]);
}

void storeScaleBlock(const device::ResponseBytes& response, const LiveStore& store,
                     device::RangeScale& scale)
{
    for (int c = 0; c < ChannelCount; ++c) {
        const auto coefficient =
            device::numbers::decodeDecFloat4(response, frame::scalePosition(c));
        // A damaged field must not wipe the coefficient a calibration block or an earlier
        // frame gave this range.
        if (frame::isKnownRange(store.ranges[c]) && coefficient.ok())
            scale.values[c][store.ranges[c]] = coefficient.value;
    }
}

void readValueBlock(const device::ResponseBytes& response, device::MeasuringSystem system,
                    LiveStore& store)
{
    const unsigned bit = frame::systemBit(system);
    for (const frame::ValueField& field : frame::valueFields()) {
        // Decoding takes precedence: a field marked both decoded and zeroed for a system is
        // decoded.
        if (field.decoded & bit) {
            const auto value =
                device::numbers::decodeDecFloat(response, field.position, field.width);
            store.recorderValues[field.number] = value.value;
            store.recorderRaw[field.number] = value.error;
        } else if (field.zeroed & bit) {
            store.recorderValues[field.number] = 0;
            store.recorderRaw[field.number].clear();
        }
    }
}

void readHarmonicBlock(const device::ResponseBytes& response, LiveStore& store)
{
    for (int h = 1; h <= HighestHarmonic; ++h) {
        for (int phase = 1; phase <= 3; ++phase) {
            for (int kind = 0; kind < 3; ++kind) {
                // Rows are grouped by kind: 0..2 hold the three phases of kind 0, 3..5 kind 1 and
                // 6..8 kind 2.
                const int row = phase - 1 + 3 * kind;
                const auto value = device::numbers::decodeDecFloat3(
                    response, frame::harmonicPosition(h, phase, kind));
                store.recorderHarmonics[row][h] = value.value;
                store.recorderHarmonicsRaw[row][h] = value.error;
            }
        }
    }
}

} // namespace

void decodeInstantFrame(const device::ResponseBytes& response, device::MeasuringSystem system,
                        device::RangeScale& scale, LiveStore& store, ScaleBlockTiming timing)
{
    readRanges(response, store);
    // BeforeScaling lets a frame's own coefficients scale its samples. Otherwise they reach the
    // table only in decodeRecorderValues, after scaling, and serve later frames.
    if (timing == ScaleBlockTiming::BeforeScaling)
        storeScaleBlock(response, store, scale);
    readSamples(response, store);
    scaleSamples(system, scale, store);
    store.periodTicks = device::numbers::decodeUnsigned(response, frame::PeriodTicksPosition, 2);
    store.imax = device::numbers::decodeUnsigned(response, frame::ImaxPosition, 2);
    decodeRecorderValues(response, system, scale, store);
}

void decodeRecorderValues(const device::ResponseBytes& response, device::MeasuringSystem system,
                          device::RangeScale& scale, LiveStore& store)
{
    readValueBlock(response, system, store);
    // The block is stored again even after BeforeScaling. Writing the same decoded values a second
    // time leaves the table as it was.
    storeScaleBlock(response, store, scale);
    readHarmonicBlock(response, store);
}

} // namespace kapstat::live
