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

constexpr double Un = 230;
constexpr double CtPrimary = 1000;
constexpr double LoadCurrent = 400;
constexpr double Sqrt2 = std::numbers::sqrt2;

Phasor turned(Phasor z, double degrees)
{
    return z * std::polar(1.0, degrees * std::numbers::pi / 180);
}

// A loaded network in the right sequence: phase voltages at Un, currents of 400 A lagging by
// 20° (peak phasors, as the recorder's coefficients carry them).
PhasorSet network(double loadDegrees = -20)
{
    PhasorSet n;
    for (int p = 0; p < 3; ++p) {
        const double angle = device::rightSequenceAngle(p);
        n.voltages[p] = std::polar(Sqrt2 * Un, angle);
        n.currents[p] =
            std::polar(Sqrt2 * LoadCurrent, angle + loadDegrees * std::numbers::pi / 180);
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

WiringResult checked(MeasuringSystem system, const Frame& frame)
{
    return WiringCheck::check(storeOf(system, frame), {system, Un, CtPrimary});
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
    {"UL2 at +60°",
     Star,
     none,
     voltages([](auto& u) { u[1] = turned(u[0], 60); }),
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
    {"capacitive load", Star, [](PhasorSet& n) { n = network(40); }, same, {}, true},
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
    // With three references for two clamps, -IL2 on the first input reads as L3's current
    // (40° from UL3), a cheaper explanation than a reversal.
    {"swapped and reversed",
     Delta,
     none,
     currents([](auto& i) {
         std::swap(i[0], i[1]);
         i[0] = -i[0];
     }),
     {{"current-swapped", {1, 3}}, {"current-swapped", {2, 1}}},
     false},
    {"clamps shifted round",
     Delta,
     [](PhasorSet& n) {
         n.currents = {n.currents[1], n.currents[2], n.currents[0]};
     },
     same,
     {{"current-swapped", {1, 2}}, {"current-swapped", {2, 3}}},
     false},
    {"capacitive load", Delta, [](PhasorSet& n) { n = network(40); }, same, {}, true},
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
    {"capacitive load", Single, [](PhasorSet& n) { n = network(40); }, same, {}, true},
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

    Frame angle{network()};
    angle.inputs.currents[1] = turned(angle.inputs.currents[1], 110);
    EXPECT_TRUE(
        checked(Star, angle).findings[0].text.contains(QStringLiteral("baterii kondensatorów")));
}

// Angles to UL1 in the recorder's own sense: UL2 at +120° under the right sequence, each current
// at its load angle from its voltage; under delta U23 at +60° from U13 and IL3 computed.
TEST(WiringCheck, AnglesAreTakenToTheFirstVoltageInTheRecordersSense)
{
    PhasorSet star = network();
    for (auto* phasors : {&star.voltages, &star.currents})
        for (Phasor& z : *phasors)
            z = turned(z, 77); // whatever UL1's own phase
    const WiringResult r = checked(Star, {star});
    ASSERT_EQ(r.channels.size(), 6);
    const double expected[] = {0, 120, -120, -20, 100, -140};
    for (int c = 0; c < 6; ++c)
        EXPECT_NEAR(*r.channels[c].angle, expected[c], 1e-9) << c;
    EXPECT_NEAR(*r.channels[3].rms, LoadCurrent, 1e-9);
    EXPECT_EQ(r.sequence, PhaseSequence::Right);
    ASSERT_EQ(r.phi.size(), 3);
    for (const auto& [phase, phi] : r.phi)
        EXPECT_NEAR(phi, -20, 1e-9) << phase;

    const WiringResult delta = checked(Delta, {inputs(Delta, star)});
    ASSERT_EQ(delta.channels.size(), 5);
    EXPECT_EQ(delta.channels[1].name, QStringLiteral("U23"));
    EXPECT_NEAR(*delta.channels[1].angle, 60, 1e-9);
    EXPECT_EQ(delta.channels[4].name, QStringLiteral("IL3"));
    EXPECT_NEAR(*delta.channels[4].rms, LoadCurrent, 1e-9);
    EXPECT_NEAR(delta.phi.at(3), -20, 1e-9);

    // Without UL1 the angles are the phasors' own.
    PhasorSet dark = network();
    dark.voltages[0] = 0;
    const WiringResult absolute = checked(Star, {dark});
    EXPECT_NEAR(*absolute.channels[1].angle, 120, 1e-9);
    EXPECT_EQ(absolute.sequence, PhaseSequence::Right);
    EXPECT_EQ(absolute.phi.count(1), 0U);

    EXPECT_FALSE(checked(Single, {inputs(Single, star)}).sequence.has_value());
}

// The right sequence is the one whose positive-sequence voltage, as the recorder's formulas take
// it from the same coefficients, is the larger.
TEST(WiringCheck, RightSequenceHasTheLargerPositiveSequenceVoltage)
{
    for (const MeasuringSystem system : {Star, Delta}) {
        PhasorSet right = network();
        PhasorSet reversed = right;
        reversedSupply(reversed);
        LiveStore rightStore = storeOf(system, {inputs(system, right)});
        LiveStore reversedStore = storeOf(system, {inputs(system, reversed)});
        for (LiveStore* store : {&rightStore, &reversedStore})
            analyseSamples(*store, system, 25000, 250);
        SCOPED_TRACE(device::systemCode(system));
        EXPECT_GT(rightStore.computedValues[RecorderPositiveSequence],
                  100 * rightStore.computedValues[RecorderNegativeSequence]);
        EXPECT_GT(reversedStore.computedValues[RecorderNegativeSequence],
                  100 * reversedStore.computedValues[RecorderPositiveSequence]);
        EXPECT_EQ(checked(system, {inputs(system, right)}).sequence, PhaseSequence::Right);
        EXPECT_EQ(checked(system, {inputs(system, reversed)}).sequence, PhaseSequence::Reversed);
    }
}
