#include "config/imagedecoder.h"
#include "device/calibrationblock.h"
#include "device/quantitynumbers.h"
#include "link/commandtable.h"
#include "link/framecodec.h"
#include "live/instantframe.h"
#include "live/sampleanalysis.h"
#include "live/wiringcheck.h"
#include "sim/liveframe.h"
#include "sim/recorderemulator.h"
#include "sim/simoptions.h"

#include <gtest/gtest.h>
#include <numeric>

using namespace kapstat;
using device::MeasuringSystem;

namespace {

device::ResponseBytes askFrame(sim::RecorderEmulator& emulator)
{
    const QList<QByteArray> responses = emulator.receive(
        link::framecodec::build(link::framecodec::payload(link::Command::InstantFrame)));
    return responses.size() == 1 ? device::ResponseBytes(responses[0]) : device::ResponseBytes();
}

sim::RecorderEmulator emulatorWith(const QStringList& arguments)
{
    const auto options = sim::SimOptions::parse(arguments);
    EXPECT_TRUE(options.has_value());
    return sim::RecorderEmulator(options ? options->recorderState() : sim::RecorderState());
}

} // namespace

TEST(LiveFrame, RangesFollowTheAmplitudeAndTheLoopChannelUsesLoopRanges)
{
    auto emulator = emulatorWith({});
    const device::ResponseBytes frame = askFrame(emulator);
    ASSERT_EQ(frame.size(), link::ResponseLength::InstantFrame);
    live::LiveStore store;
    device::RangeScale scale;
    live::decodeInstantFrame(frame, MeasuringSystem::Star, scale, store);
    const device::CalibrationSet calibration = emulator.state().calibration.coefficients();
    for (int c = 0; c < live::ChannelCount; ++c) {
        const int range = store.ranges[c];
        const bool loop = c == sim::liveframe::LoopChannel;
        EXPECT_EQ(range >= device::NormalSlotCount, loop) << c;
        EXPECT_EQ(frame.at(live::frame::RangePosition + c) >= 128, loop) << c;
        // Well used, never clipped: above a third of the range's 2048 counts, below it.
        EXPECT_GT(store.peaks[c], 2048 / 3) << c;
        EXPECT_LT(store.peaks[c], 2048) << c;
        // The currents are reported at the CT's primary (to the frame's four digits).
        const double expected =
            calibration.coefficient(c, range) * (c < 3 ? 1 : sim::LiveSignal::ctRatio(1000));
        EXPECT_NEAR(scale.at(c, range), expected, 1e-4 * expected) << c;
    }
    // Whole periods of the model's frequency near 50 Hz.
    EXPECT_NEAR(store.periodTicks, 25000, 100);
    const double periods = store.imax * 500.0 / store.periodTicks;
    EXPECT_NEAR(periods, std::round(periods), 500.0 / store.periodTicks);
    EXPECT_LE(store.imax, live::SampleCount);
}

TEST(LiveFrame, SystemOptionSetsTheConfigurationTheFramesFollow)
{
    for (const auto& [name, system] : {std::pair{"trojkat", MeasuringSystem::Delta},
                                       std::pair{"1faza", MeasuringSystem::SinglePhase},
                                       std::pair{"gwiazda", MeasuringSystem::Star}}) {
        auto emulator = emulatorWith({"--system", name});
        const device::ResponseBytes frame = askFrame(emulator);
        live::LiveStore store;
        device::RangeScale scale;
        live::decodeInstantFrame(frame, system, scale, store);
        live::decodeInstantFrame(askFrame(emulator), system, scale, store);
        // Only a star connection feeds the third voltage input.
        EXPECT_EQ(store.peaks[2] > 0, system == MeasuringSystem::Star) << name;
        EXPECT_EQ(store.peaks[1] > 0, system != MeasuringSystem::SinglePhase) << name;
    }
}

TEST(LiveFrame, DamagedValueOptionSendsAnUndecodableField)
{
    auto emulator = emulatorWith({"--bad-live-value", "0"});
    live::LiveStore store;
    device::RangeScale scale;
    live::decodeInstantFrame(askFrame(emulator), MeasuringSystem::Star, scale, store);
    EXPECT_EQ(store.recorderValues[device::quantity::Rms], 0);
    EXPECT_FALSE(store.recorderRaw[device::quantity::Rms].isEmpty());
    EXPECT_TRUE(store.recorderRaw[device::quantity::Rms + 1].isEmpty());
    QString error;
    EXPECT_FALSE(sim::SimOptions::parse({"--bad-live-value", "37"}, &error).has_value());
    EXPECT_FALSE(error.isEmpty());
}

namespace {

bool setRange(sim::RecorderEmulator& emulator, quint8 code)
{
    return emulator
               .receive(link::framecodec::build(link::framecodec::payload(
                   link::Command::SetRange, QByteArray(1, static_cast<char>(code)))))
               .size() == 1;
}

void writeCoefficients(sim::RecorderEmulator& emulator, const device::CalibrationSet& set)
{
    emulator.receive(link::framecodec::build(link::framecodec::payload(
        link::Command::WriteCalibration, device::calibrationblock::encode(set, {}).data)));
}

std::array<int, live::ChannelCount> rangeBytes(const device::ResponseBytes& frame)
{
    std::array<int, live::ChannelCount> bytes{};
    for (int c = 0; c < live::ChannelCount; ++c)
        bytes[c] = frame.at(live::frame::RangePosition + c);
    return bytes;
}

double mean(const live::LiveStore& store, int channel)
{
    return std::accumulate(store.raw[channel].begin(), store.raw[channel].end(), 0.0) /
           live::SampleCount;
}

} // namespace

TEST(LiveFrame, AFixedRangeHoldsEveryChannelUntilAutomaticRangingReturns)
{
    auto emulator = emulatorWith({});
    askFrame(emulator);
    ASSERT_TRUE(setRange(emulator, 0x12)); // entry 2: slot 2, the loop channel's slot 6
    EXPECT_EQ(rangeBytes(askFrame(emulator)), (std::array<int, 6>{2, 2, 2, 2, 130, 2}));
    ASSERT_TRUE(setRange(emulator, 0x2F)); // entry 5: the normal inputs' highest, slot 3
    EXPECT_EQ(rangeBytes(askFrame(emulator)), (std::array<int, 6>{3, 3, 3, 3, 133, 3}));
    EXPECT_FALSE(setRange(emulator, 0x05)); // no range's code: not taken
    EXPECT_EQ(emulator.state().rangeSetting, 0x2F);
    ASSERT_TRUE(setRange(emulator, 0x7F));
    // The fourth frame, as a recorder that always ranged itself sends it.
    auto automatic = emulatorWith({});
    for (int i = 0; i < 3; ++i)
        askFrame(automatic);
    EXPECT_EQ(rangeBytes(askFrame(emulator)), rangeBytes(askFrame(automatic)));
}

TEST(LiveFrame, TheFramesFollowTheCoefficientsAgainstTheCalibrator)
{
    auto emulator = emulatorWith({});
    ASSERT_TRUE(setRange(emulator, 0x09)); // entry 1
    live::LiveStore store;
    device::RangeScale scale;
    for (int i = 0; i < 2; ++i) // the second frame is scaled by the first one's coefficients
        live::decodeInstantFrame(askFrame(emulator), MeasuringSystem::Star, scale, store);
    live::analyseSamples(store, MeasuringSystem::Star, store.periodTicks, store.imax);
    EXPECT_NEAR(static_cast<double>(store.computedValues[0]), 220, 0.3);
    EXPECT_NEAR(static_cast<double>(store.computedValues[3]), 5, 0.01);
    EXPECT_NEAR(mean(store, 0), 0, 0.5);
    const double recorderRms = static_cast<double>(store.recorderValues[0]);

    device::CalibrationSet set = emulator.state().calibration.coefficients();
    set.dcOffset[0][1] += 3;
    set.gainMantissa[0][1] = set.gainMantissa[0][1] * 9 / 10;
    writeCoefficients(emulator, set);
    const double before = mean(store, 0);
    live::decodeInstantFrame(askFrame(emulator), MeasuringSystem::Star, scale, store);
    EXPECT_NEAR(mean(store, 0), before - 3, 1e-9);
    EXPECT_NEAR(static_cast<double>(store.recorderValues[0]), 0.9 * recorderRms,
                0.01 * recorderRms);
    EXPECT_DOUBLE_EQ(scale.at(0, 1), set.coefficient(0, 1));
}

namespace {

// The emulator's second frame (the first sets the scale), analysed as the live window does, and
// the wiring check of it against the emulator's own configuration.
struct NetworkFrame
{
    live::LiveStore store;
    live::WiringResult wiring;
};

NetworkFrame networkFrame(const QStringList& arguments, MeasuringSystem system)
{
    auto emulator = emulatorWith(arguments);
    NetworkFrame n;
    device::RangeScale scale;
    for (int i = 0; i < 2; ++i)
        live::decodeInstantFrame(askFrame(emulator), system, scale, n.store);
    live::analyseSamples(n.store, system, n.store.periodTicks, n.store.imax);
    const auto image = config::imagedecoder::decode(emulator.state().configurationImage);
    EXPECT_TRUE(image.has_value());
    live::WiringSettings settings =
        image ? live::WiringSettings::of(image->values, 0) : live::WiringSettings();
    settings.system = system;
    n.wiring = live::WiringCheck::check(n.store, settings);
    return n;
}

// The sample set (0..49, the first period) where a channel's raw counts are largest.
int peakSample(const live::LiveStore& store, int channel)
{
    const auto& raw = store.raw[channel];
    return int(std::max_element(raw.begin(), raw.begin() + 50) - raw.begin());
}

} // namespace

// The emulator's healthy network is a right one in its own samples: the voltages peak in the
// order L1, L2, L3, each current after its voltage; the recorder's values agree with the
// program's analysis of those samples, and the wiring check calls it right.
TEST(LiveFrame, TheHealthyNetworkIsARightOneInItsOwnSamples)
{
    using namespace device::quantity;
    const NetworkFrame n = networkFrame({}, MeasuringSystem::Star);
    const int l1 = peakSample(n.store, 0), l2 = peakSample(n.store, 1), l3 = peakSample(n.store, 2);
    // A third of a period (50 sample sets) apart: L2 a third after L1, L3 two thirds.
    EXPECT_NEAR((l2 - l1 + 50) % 50, 17, 1) << l1 << " " << l2 << " " << l3;
    EXPECT_NEAR((l3 - l1 + 50) % 50, 33, 1) << l1 << " " << l2 << " " << l3;
    for (int p = 0; p < 3; ++p) {
        const double computed = static_cast<double>(n.store.computedValues[ReactivePower + p]);
        EXPECT_GT(computed, 0) << p;
        EXPECT_NEAR(static_cast<double>(n.store.recorderValues[ReactivePower + p]), computed,
                    0.02 * computed)
            << p;
    }
    // The recorder's "U2" is the larger, in its values and in the program's.
    EXPECT_GT(n.store.recorderValues[NegativeSequenceVoltage],
              50 * n.store.recorderValues[PositiveSequenceVoltage]);
    EXPECT_GT(n.store.computedValues[NegativeSequenceVoltage],
              50 * n.store.computedValues[PositiveSequenceVoltage]);
    EXPECT_EQ(n.wiring.sequence, live::PhaseSequence::Right);
    EXPECT_TRUE(n.wiring.ok);
    ASSERT_EQ(n.wiring.phi.size(), 3U);
    for (const auto& [phase, phi] : n.wiring.phi) {
        EXPECT_GT(phi, 5) << phase;
        EXPECT_LT(phi, 40) << phase;
    }

    const NetworkFrame reversed =
        networkFrame({"--miswire", "reverse-sequence"}, MeasuringSystem::Star);
    EXPECT_NEAR((peakSample(reversed.store, 2) - peakSample(reversed.store, 0) + 50) % 50, 17, 1);
    EXPECT_EQ(reversed.wiring.sequence, live::PhaseSequence::Reversed);
}

// A recorder put to delta without a settings file measures a 400 V delta network: Un 400 V and
// line voltages of about 400 V, read as right.
TEST(LiveFrame, TheDeltaNetworksLineVoltagesAreItsUn)
{
    using namespace device::quantity;
    const NetworkFrame n = networkFrame({"--system", "trojkat"}, MeasuringSystem::Delta);
    EXPECT_EQ(n.wiring.settings.un, 400);
    for (const int number : {Rms, Rms + 1, LineVoltage12, LineVoltage12 + 1, LineVoltage12 + 2})
        EXPECT_NEAR(static_cast<double>(n.store.recorderValues[number]), 400, 20) << number;
    EXPECT_NEAR(static_cast<double>(n.store.computedValues[Rms]), 400, 20);
    EXPECT_EQ(n.wiring.sequence, live::PhaseSequence::Right);
    EXPECT_TRUE(n.wiring.ok);
}
