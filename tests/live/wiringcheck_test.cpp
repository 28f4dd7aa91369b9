#include "device/quantitynumbers.h"
#include "live/sampleanalysis.h"
#include "live/wiringcheck.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>

using namespace kapstat;
using namespace kapstat::live;
using namespace kapstat::device::quantity;
using device::MeasuringSystem;
using device::Phasor;
using device::PhasorSet;

namespace {

// A 400 V network: Un is the phase voltage under star and single phase, the line voltage under
// delta.
constexpr double PhaseVoltage = 400 / std::numbers::sqrt3;
constexpr double StarUn = 230;
constexpr double DeltaUn = 400;
constexpr double CtPrimary = 1000;
constexpr double LoadCurrent = 400;
constexpr double Sqrt2 = std::numbers::sqrt2;

Phasor turned(Phasor z, double degrees)
{
    return z * std::polar(1.0, degrees * std::numbers::pi / 180);
}

// A loaded network in the right sequence (UL2 120° behind UL1), currents of 400 A lagging by
// 20° (peak phasors, as the recorder's coefficients carry them).
PhasorSet network(double lagDegrees = 20)
{
    PhasorSet n;
    for (int p = 0; p < 3; ++p) {
        const Phasor voltage = std::polar(Sqrt2 * PhaseVoltage, device::rightSequenceAngle(p));
        n.voltages[p] = voltage;
        n.currents[p] = turned(voltage / std::abs(voltage) * Sqrt2 * LoadCurrent, -lagDegrees);
    }
    return n;
}

// The recorder's inputs on that network: under delta the line voltages against L3 and two
// clamps, under single phase L1 only.
PhasorSet inputs(MeasuringSystem system, const PhasorSet& n)
{
    PhasorSet in;
    switch (system) {
    case MeasuringSystem::Star:
        return n;
    case MeasuringSystem::Delta:
        in.voltages = {n.voltages[0] - n.voltages[2], n.voltages[1] - n.voltages[2], {}};
        in.currents = {n.currents[0], n.currents[1], {}};
        return in;
    case MeasuringSystem::SinglePhase:
        break;
    }
    in.voltages[0] = n.voltages[0];
    in.currents[0] = n.currents[0];
    return in;
}

struct Frame
{
    Frame(const PhasorSet& connected) : inputs(connected) {}

    PhasorSet inputs;
    double frequency = 50.02;
    double unbalance = 0.4;
    std::optional<int> undecodable;     // a quantity number the recorder sent undecodable
    std::optional<double> totalCurrent; // No. 26 when it is not the current's RMS
};

LiveStore storeOf(MeasuringSystem system, const Frame& frame)
{
    LiveStore store;
    for (int k = 0; k < 3; ++k) {
        const Phasor u = frame.inputs.voltages[k];
        const Phasor i = frame.inputs.currents[k];
        store.recorderValues[FundamentalSine + k] = u.real();
        store.recorderValues[FundamentalCosine + k] = u.imag();
        store.recorderValues[CurrentFundamentalSine + k] = i.real();
        store.recorderValues[CurrentFundamentalCosine + k] = i.imag();
        store.recorderValues[Rms + k] = std::abs(u) / Sqrt2;
        store.recorderValues[Rms + 3 + k] = std::abs(i) / Sqrt2;
    }
    if (system == MeasuringSystem::SinglePhase) {
        store.recorderValues[TotalVoltage] = std::abs(frame.inputs.voltages[0]) / Sqrt2;
        store.recorderValues[TotalCurrent] =
            frame.totalCurrent.value_or(std::abs(frame.inputs.currents[0]) / Sqrt2);
    }
    store.recorderValues[Frequency] = frame.frequency;
    store.recorderValues[Unbalance] = frame.unbalance;
    if (frame.undecodable) {
        store.recorderValues[*frame.undecodable] = 0;
        store.recorderRaw[*frame.undecodable] = QStringLiteral("2A01FF");
    }
    return store;
}

WiringSettings settingsOf(MeasuringSystem system)
{
    return {system, system == MeasuringSystem::Delta ? DeltaUn : StarUn, CtPrimary};
}

WiringResult checked(MeasuringSystem system, const Frame& frame)
{
    return WiringCheck::check(storeOf(system, frame), settingsOf(system));
}

struct Expected
{
    const char* code;
    QList<int> phases;
};

struct Case
{
    const char* name;
    MeasuringSystem system;
    // Changes the network before the inputs are connected to it, then the frame they give.
    std::function<void(PhasorSet&)> changeNetwork;
    std::function<void(Frame&)> changeFrame;
    QList<Expected> findings;
    bool ok;
};

void none(PhasorSet&) {}
void same(Frame&) {}

std::function<void(Frame&)> currents(std::function<void(std::array<Phasor, 3>&)> change)
{
    return [change](Frame& f) { change(f.inputs.currents); };
}

std::function<void(Frame&)> voltages(std::function<void(std::array<Phasor, 3>&)> change)
{
    return [change](Frame& f) { change(f.inputs.voltages); };
}

// L2 and L3 of the supply exchanged, voltages and currents alike.
void reversedSupply(PhasorSet& n)
{
    std::swap(n.voltages[1], n.voltages[2]);
    std::swap(n.currents[1], n.currents[2]);
}

std::string describe(const WiringResult& r)
{
    std::string text;
    for (const WiringFinding& f : r.findings) {
        text += f.code().toStdString() + " [";
        for (int p : f.phases)
            text += std::to_string(p);
        text += "] " + f.text.toStdString() + "\n";
    }
    return text;
}

const MeasuringSystem Star = MeasuringSystem::Star;
const MeasuringSystem Delta = MeasuringSystem::Delta;
const MeasuringSystem Single = MeasuringSystem::SinglePhase;

const Case Cases[] = {
    // Star.
    {"right", Star, none, same, {}, true},
    {"lost lead", Star, none, voltages([](auto& u) { u[1] = 0; }), {{"no-voltage", {2}}}, false},
    {"VT ratio",
     Star,
     none,
     voltages([](auto& u) { u[2] *= 0.8; }),
     {{"voltage-off-nominal", {3}}},
     false},
    {"reversed supply", Star, reversedSupply, same, {{"sequence-reversed", {1, 2}}}, false},
    {"UL2 at -85°",
     Star,
     none,
     voltages([](auto& u) { u[1] = turned(u[0], -85); }),
     {{"sequence-unknown", {1, 2}}},
     false},
    {"two leads on L1",
     Star,
     none,
     voltages([](auto& u) { u[2] = u[0]; }),
     {{"voltage-duplicate", {1, 3}}},
     false},
    {"no clamp",
     Star,
     none,
     currents([](auto& i) { i[2] *= 1.0 / 400; }),
     {{"no-current", {3}}},
     false},
    {"reversed clamp",
     Star,
     none,
     currents([](auto& i) { i[1] = -i[1]; }),
     {{"current-reversed", {2}}},
     false},
    {"swapped clamps",
     Star,
     none,
     currents([](auto& i) { std::swap(i[0], i[2]); }),
     {{"current-swapped", {1, 3}}, {"current-swapped", {3, 1}}},
     false},
    {"swapped and reversed",
     Star,
     none,
     currents([](auto& i) {
         std::swap(i[0], i[1]);
         i[0] = -i[0];
     }),
     {{"current-reversed", {1}}, {"current-swapped", {1, 2}}, {"current-swapped", {2, 1}}},
     false},
    {"clamps shifted round",
     Star,
     none,
     currents([](auto& i) {
         i = {i[1], i[2], i[0]};
     }),
     {{"current-swapped", {1, 2}}, {"current-swapped", {2, 3}}, {"current-swapped", {3, 1}}},
     false},
    {"capacitive load", Star, [](PhasorSet& n) { n = network(-40); }, same, {}, true},
    {"IL2 at 90°",
     Star,
     none,
     currents([](auto& i) { i[1] = turned(i[1], 110); }),
     {{"current-angle", {2}}},
     false},
    {"no reference voltage",
     Star,
     none,
     voltages([](auto& u) { u[0] = 0; }),
     {{"no-voltage", {1}}},
     false},
    {"undecodable coefficient",
     Star,
     none,
     [](Frame& f) { f.undecodable = 108; },
     {{"value-undecodable", {2}}},
     false},
    {"island supply",
     Star,
     none,
     [](Frame& f) { f.frequency = 51.2; },
     {{"frequency-off", {}}},
     true},
    {"unbalanced supply",
     Star,
     none,
     [](Frame& f) { f.unbalance = 3.1; },
     {{"unbalance-high", {}}},
     true},
    // Delta: the line voltages U13 and U23, two clamps, IL3 computed.
    {"right", Delta, none, same, {}, true},
    {"lost lead", Delta, none, voltages([](auto& u) { u[1] = 0; }), {{"no-voltage", {2}}}, false},
    {"VT ratio",
     Delta,
     none,
     voltages([](auto& u) { u[0] *= 1.2; }),
     {{"voltage-off-nominal", {1}}},
     false},
    {"230 V line voltages",
     Delta,
     none,
     voltages([](auto& u) {
         for (Phasor& z : u)
             z *= 230 / DeltaUn;
     }),
     {{"voltage-off-nominal", {1}}, {"voltage-off-nominal", {2}}},
     false},
    {"reversed supply", Delta, reversedSupply, same, {{"sequence-reversed", {1, 2}}}, false},
    // The star-equivalent voltages of two equal line voltages mean nothing: no clamp is judged.
    {"two leads on L1",
     Delta,
     none,
     voltages([](auto& u) { u[1] = u[0]; }),
     {{"sequence-unknown", {1, 2}}},
     false},
    {"no clamp", Delta, none, currents([](auto& i) { i[1] = 0; }), {{"no-current", {2}}}, false},
    {"reversed clamp",
     Delta,
     none,
     currents([](auto& i) { i[0] = -i[0]; }),
     {{"current-reversed", {1}}},
     false},
    {"swapped clamps",
     Delta,
     none,
     currents([](auto& i) { std::swap(i[0], i[1]); }),
     {{"current-swapped", {1, 2}}, {"current-swapped", {2, 1}}},
     false},
    // With three references for two clamps a cheaper explanation wins: -IL2 on the first input
    // lies 40° ahead of UL1, a load angle of its own, and IL1 on the second reads as L3's
    // current reversed (40° from UL3).
    {"swapped and reversed",
     Delta,
     none,
     currents([](auto& i) {
         std::swap(i[0], i[1]);
         i[0] = -i[0];
     }),
     {{"current-reversed", {2}}, {"current-swapped", {2, 3}}},
     false},
    {"clamps shifted round",
     Delta,
     [](PhasorSet& n) {
         n.currents = {n.currents[1], n.currents[2], n.currents[0]};
     },
     same,
     {{"current-swapped", {1, 2}}, {"current-swapped", {2, 3}}},
     false},
    {"capacitive load", Delta, [](PhasorSet& n) { n = network(-40); }, same, {}, true},
    {"no reference voltage",
     Delta,
     none,
     voltages([](auto& u) { u[0] = 0; }),
     {{"no-voltage", {1}}},
     false},
    {"undecodable coefficient",
     Delta,
     none,
     [](Frame& f) { f.undecodable = 117; },
     {{"value-undecodable", {2}}},
     false},
    // Single phase: no sequence, no unbalance.
    {"right", Single, none, [](Frame& f) { f.unbalance = 5; }, {}, true},
    // The recorder's single-phase current is S / U: 0 without the voltage, whatever flows.
    {"lost lead",
     Single,
     none,
     [](Frame& f) {
         f.inputs.voltages[0] = 0;
         f.totalCurrent = 0;
     },
     {{"no-voltage", {1}}},
     false},
    {"VT ratio",
     Single,
     none,
     voltages([](auto& u) { u[0] *= 1.2; }),
     {{"voltage-off-nominal", {1}}},
     false},
    {"no clamp", Single, none, currents([](auto& i) { i[0] = 0; }), {{"no-current", {1}}}, false},
    {"reversed clamp",
     Single,
     none,
     currents([](auto& i) { i[0] = -i[0]; }),
     {{"current-reversed", {1}}},
     false},
    {"capacitive load", Single, [](PhasorSet& n) { n = network(-40); }, same, {}, true},
    {"IL1 at 90°",
     Single,
     none,
     currents([](auto& i) { i[0] = turned(i[0], 110); }),
     {{"current-angle", {1}}},
     false},
    {"undecodable RMS",
     Single,
     none,
     [](Frame& f) { f.undecodable = TotalCurrent; },
     {{"value-undecodable", {1}}},
     false},
    {"island supply",
     Single,
     none,
     [](Frame& f) { f.frequency = 49.3; },
     {{"frequency-off", {}}},
     true},
};

} // namespace

TEST(WiringCheck, FindsWhatIsWrongWithTheConnectionInEachSystem)
{
    for (const Case& c : Cases) {
        PhasorSet n = network();
        c.changeNetwork(n);
        Frame frame{inputs(c.system, n)};
        c.changeFrame(frame);
        const WiringResult r = checked(c.system, frame);
        SCOPED_TRACE(std::string(c.name) + " (system " +
                     std::to_string(device::systemCode(c.system)) + ")\n" + describe(r));
        ASSERT_EQ(r.findings.size(), c.findings.size());
        for (int k = 0; k < c.findings.size(); ++k) {
            EXPECT_EQ(r.findings[k].code(), QLatin1String(c.findings[k].code));
            EXPECT_EQ(r.findings[k].phases, c.findings[k].phases);
            EXPECT_FALSE(r.findings[k].text.isEmpty());
        }
        EXPECT_EQ(r.ok, c.ok);
    }
}

TEST(WiringCheck, SentencesNameWhatToDo)
{
    PhasorSet n = network();
    n.currents = {n.currents[1], n.currents[2], n.currents[0]};
    const WiringResult shifted = checked(Star, {n});
    ASSERT_EQ(shifted.findings.size(), 3);
    EXPECT_EQ(shifted.findings[0].text,
              QStringLiteral("Cęgi IL1 obejmują przewód fazy L2: przełóż je na przewód L1. "
                             "Wszystkie troje cęgów są przesunięte o jedną fazę, co wygląda tak "
                             "samo jak obciążenie o kącie większym o 120°; sprawdzenie zakłada, "
                             "że kąt obciążenia nie przekracza 60°."));

    Frame lost{inputs(Delta, network())};
    lost.inputs.voltages[0] *= 0.001;
    const WiringResult delta = checked(Delta, lost);
    ASSERT_EQ(delta.findings.size(), 1);
    EXPECT_EQ(delta.findings[0].channel, QStringLiteral("U13"));
    EXPECT_TRUE(delta.findings[0].text.startsWith(
        QStringLiteral("Na wejściu U13 nie ma napięcia (0,4 V)")));

    // A current far from its voltage: lagging, as an idle transformer's; leading, as a
    // capacitor bank's.
    Frame lagging{inputs(Single, network())};
    lagging.inputs.currents[0] = turned(lagging.inputs.currents[0], -70);
    EXPECT_TRUE(checked(Single, lagging)
                    .findings[0]
                    .text.startsWith(QStringLiteral(
                        "Prąd IL1 opóźnia się o 90° za napięciem fazy L1: jak na zwykłe "
                        "obciążenie to dużo, ale bywa tak przy nieobciążonym transformatorze")));
    Frame leading{network()};
    leading.inputs.currents[1] = turned(leading.inputs.currents[1], 110);
    EXPECT_TRUE(checked(Star, leading)
                    .findings[0]
                    .text.startsWith(QStringLiteral("Prąd IL2 wyprzedza napięcie fazy L2 o 90°")));
}

// Angles to UL1 as an engineer reads them: UL2 at -120° under the right sequence, each current
// at its load angle behind its voltage, φ positive for a lagging current; under delta U23 at -60°
// from U13 and IL3 computed.
TEST(WiringCheck, AnglesAreTakenToTheFirstVoltageAndPhiIsPositiveForALaggingCurrent)
{
    PhasorSet star = network();
    for (auto* phasors : {&star.voltages, &star.currents})
        for (Phasor& z : *phasors)
            z = turned(z, 77); // whatever UL1's own phase
    const WiringResult r = checked(Star, {star});
    ASSERT_EQ(r.channels.size(), 6);
    const double expected[] = {0, -120, 120, -20, -140, 100};
    for (int c = 0; c < 6; ++c)
        EXPECT_NEAR(*r.channels[c].angle, expected[c], 1e-9) << c;
    EXPECT_NEAR(*r.channels[3].rms, LoadCurrent, 1e-9);
    EXPECT_EQ(r.sequence, PhaseSequence::Right);
    ASSERT_EQ(r.phi.size(), 3);
    for (const auto& [phase, phi] : r.phi)
        EXPECT_NEAR(phi, 20, 1e-9) << phase;

    const WiringResult delta = checked(Delta, {inputs(Delta, star)});
    ASSERT_EQ(delta.channels.size(), 5);
    EXPECT_EQ(delta.channels[1].name, QStringLiteral("U23"));
    EXPECT_NEAR(*delta.channels[1].angle, -60, 1e-9);
    EXPECT_EQ(delta.channels[4].name, QStringLiteral("IL3"));
    EXPECT_NEAR(*delta.channels[4].rms, LoadCurrent, 1e-9);
    EXPECT_NEAR(delta.phi.at(3), 20, 1e-9);

    // Without UL1 the angles are the phasors' own.
    PhasorSet dark = network();
    dark.voltages[0] = 0;
    const WiringResult absolute = checked(Star, {dark});
    EXPECT_NEAR(*absolute.channels[1].angle, -120, 1e-9);
    EXPECT_EQ(absolute.sequence, PhaseSequence::Right);
    EXPECT_EQ(absolute.phi.count(1), 0U);

    EXPECT_FALSE(checked(Single, {inputs(Single, star)}).sequence.has_value());
}

namespace {

// The recorder's inputs on a network sampled forward in time, 2500 sample sets a second
// at 50 Hz, sample set a taken at (a + 1) × 0.4 ms: in the right sequence voltage p peaks 120°
// after voltage p - 1 (reversed: before it), each current 20° after its voltage (under delta the
// line voltages against L3, IL3 computed).
LiveStore sampledNetwork(MeasuringSystem system, bool reversed)
{
    const auto wave = [](double rms, double degrees) {
        return [=](int a) {
            const double t = (a + 1) * 0.0004;
            return Sqrt2 * rms * std::cos(std::numbers::pi * (100 * t + degrees / 180));
        };
    };
    std::array<std::function<double(int)>, 6> channels;
    for (int p = 0; p < 3; ++p) {
        const double degrees = (reversed ? 120.0 : -120.0) * p;
        channels[p] = wave(PhaseVoltage, degrees);
        channels[p + 3] = wave(LoadCurrent, degrees - 20);
    }
    LiveStore store;
    for (int a = 0; a < SampleCount; ++a) {
        for (int c = 0; c < 6; ++c)
            store.scaled[c][a] = channels[c](a);
        if (system == MeasuringSystem::Delta) {
            store.scaled[0][a] = channels[0](a) - channels[2](a);
            store.scaled[1][a] = channels[1](a) - channels[2](a);
            store.scaled[2][a] = 0;
            store.scaled[5][a] = -(store.scaled[3][a] + store.scaled[4][a]);
        }
    }
    // The recorder evaluates the same samples as the program does; its own U0, U1, U2 (No. 126-128)
    // come from its coefficients.
    analyseSamples(store, system, 25000, 250);
    for (const int number : {Rms, Rms + 1, Rms + 2, Rms + 3, Rms + 4, Rms + 5, Frequency,
                             PositiveSequenceVoltage, NegativeSequenceVoltage, Unbalance})
        store.recorderValues[number] = store.computedValues[number];
    for (int k = 0; k < 12; ++k)
        store.recorderValues[FundamentalSine + k] = store.computedValues[FundamentalSine + k];
    analyseSamples(store, system, 25000, 250);
    return store;
}

} // namespace

// The recorder's "U1" and "U2" keep the recorder's names: on a right network sampled forward in
// time "U2" is the larger, and the sequence is told by the angles alone.
TEST(WiringCheck, ARightNetworkSampledForwardInTimeReadsRight)
{
    for (const MeasuringSystem system : {Star, Delta}) {
        SCOPED_TRACE(device::systemCode(system));
        const LiveStore right = sampledNetwork(system, false);
        const WiringResult r = WiringCheck::check(right, settingsOf(system));
        EXPECT_EQ(r.sequence, PhaseSequence::Right);
        EXPECT_TRUE(r.ok) << describe(r);
        for (const auto& [phase, phi] : r.phi)
            EXPECT_NEAR(phi, 20, 0.01) << phase;
        EXPECT_EQ(r.phi.size(), 3U);
        EXPECT_GT(right.computedValues[NegativeSequenceVoltage],
                  100 * right.computedValues[PositiveSequenceVoltage]);
        EXPECT_GT(right.computedValues[RecorderNegativeSequence],
                  100 * right.computedValues[RecorderPositiveSequence]);
        // The recorder's reactive power of a lagging current is positive.
        EXPECT_GT(right.computedValues[TotalReactivePower], 0);

        const LiveStore reversed = sampledNetwork(system, true);
        EXPECT_EQ(WiringCheck::check(reversed, settingsOf(system)).sequence,
                  PhaseSequence::Reversed);
        EXPECT_GT(reversed.computedValues[PositiveSequenceVoltage],
                  100 * reversed.computedValues[NegativeSequenceVoltage]);
    }
}
