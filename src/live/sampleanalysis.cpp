#include "live/sampleanalysis.h"

#include "device/channels.h"
#include "device/quantitynumbers.h"
#include "live/instantframe.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kapstat::live {

namespace {

using namespace device::quantity;
using device::MeasuringSystem;

constexpr Real Pi = std::numbers::pi_v<Real>;
constexpr Real Sqrt2 = std::numbers::sqrt2_v<Real>;
constexpr Real Sqrt3 = std::numbers::sqrt3_v<Real>;
// A symmetrical component's magnitude from three peak phasors, as an RMS value.
constexpr Real ComponentDivisor = 3 * Sqrt2;
using device::PhaseCount;
constexpr int FirstCurrentChannel = 3;
constexpr int TicksPerQuarterSample = 4 * frame::TicksPerSample;

// A sinusoid as its sine and cosine coefficients.
struct Phasor
{
    Real b = 0;
    Real c = 0;

    Phasor operator+(Phasor o) const { return {b + o.b, c + o.c}; }
    Phasor operator-(Phasor o) const { return {b - o.b, c - o.c}; }
    Phasor operator-() const { return {-b, -c}; }
    Real magnitude() const { return std::sqrt(b * b + c * c); }
};

// Turned by 120 or 240 degrees.
Phasor turned120(Phasor p)
{
    return {-p.b / 2 - p.c * Sqrt3 / 2, p.b * Sqrt3 / 2 - p.c / 2};
}
Phasor turned240(Phasor p)
{
    return {-p.b / 2 + p.c * Sqrt3 / 2, -p.b * Sqrt3 / 2 - p.c / 2};
}

// sqrt of |v|, negative when v is.
Real signedRoot(Real v)
{
    return v < 0 ? -std::sqrt(-v) : std::sqrt(v);
}

Real rootOrZero(Real v)
{
    return v > 0 ? std::sqrt(v) : 0;
}

Real quotientOrZero(Real numerator, Real denominator)
{
    return denominator == 0 ? 0 : numerator / denominator;
}

// The magnitude of x carrying the sign the reactive power gives it (0 counts as positive).
Real withSignOf(Real reactive, Real x)
{
    return reactive >= 0 ? std::fabs(x) : -std::fabs(x);
}

struct TimeSums
{
    std::array<Real, ChannelCount> squares{};
    std::array<Real, ChannelCount> sum{};
    std::array<Real, ChannelCount> peak{};
    std::array<Real, PhaseCount> active{};       // sum of i(n) u(n)
    std::array<Real, PhaseCount> reactive{};     // sum of i(n) u(n + a quarter period)
    std::array<Real, PhaseCount> voltageCross{}; // x0 x1, x1 x2, x2 x0
    Real currentCross = 0;                       // x3 x4
    Real neutralSquares = 0;                     // (x3 + x4 + x5)²
};

class Analysis
{
public:
    Analysis(LiveStore& store, MeasuringSystem system, int periodTicks, int sampleCount)
        : m_store(store), m_system(system), m_period(periodTicks),
          // Without a period no harmonic can be told apart: nothing is analysed.
          m_count(periodTicks > 0 ? std::clamp(sampleCount, 0, SampleCount) : 0),
          m_shift(quarterPeriodShift(periodTicks))
    {
    }

    void run()
    {
        m_store.computedValues.fill(0);
        m_store.computedProduced.reset();
        m_store.computedHarmonics = {};
        for (int g = 1; g <= HighestHarmonic; ++g)
            fourierPass(g);
        sweepTimeDomain();
        writeFundamentals();
        writeSymmetricalComponents();
        writeChannelResults();
        writePhaseResults();
        writeTotals();
        set(Frequency, quotientOrZero(frame::TicksPerSecond, m_period));
    }

private:
    bool isDelta() const { return m_system == MeasuringSystem::Delta; }
    Real x(int channel, int n) const { return m_store.scaled[channel][n - 1]; }
    Real perSample(Real sum) const { return quotientOrZero(sum, m_count); }
    Real value(int number) const { return m_store.computedValues[number]; }
    void set(int number, Real v)
    {
        m_store.computedValues[number] = v;
        m_store.computedProduced.set(number);
    }

    // Sample n of the voltage; past the frame's end the integrated sets repeat.
    Real voltageAt(int channel, int n) const
    {
        while (n > SampleCount)
            n -= m_count;
        return x(channel, n);
    }

    Real voltageQuarterLater(int channel, int n) const
    {
        const Real r = m_shift.fraction;
        return (1 - r) * voltageAt(channel, n + m_shift.samples) +
               r * voltageAt(channel, n + m_shift.samples + 1);
    }

    void fourierPass(int g);
    void sweepTimeDomain();
    void writeFundamentals();
    void writeSymmetricalComponents();
    void writeRecorderComponents();
    void writeChannelResults();
    void writePhaseResults();
    void writeTotals();
    Real writeDeltaLineVoltagesAndTotalU();
    Real writeLineVoltagesAndTotalU();

    LiveStore& m_store;
    MeasuringSystem m_system;
    int m_period;
    int m_count;
    QuarterPeriodShift m_shift;
    std::array<Phasor, ChannelCount> m_fundamental{};
    std::array<Real, ChannelCount> m_thdSquares{};
    TimeSums m_sums;
};

void Analysis::fourierPass(int g)
{
    std::array<Phasor, ChannelCount> sums{};
    // sin and cos of the angle advance by a fixed turn per sample; in extended precision the
    // recurrence stays within 1e-16 over 300 samples and spares 14 400 sin and cos calls.
    const Real step = g * Pi * frame::TicksPerSample * 2 / m_period;
    const Real stepSin = std::sin(step), stepCos = std::cos(step);
    Real s = 0, c = 1;
    for (int n = 1; n <= m_count; ++n) {
        const Real nextSin = s * stepCos + c * stepSin;
        c = c * stepCos - s * stepSin;
        s = nextSin;
        for (int ch = 0; ch < ChannelCount; ++ch) {
            sums[ch].b += x(ch, n) * s;
            sums[ch].c += x(ch, n) * c;
        }
    }
    const Real factor = perSample(2);
    for (int ch = 0; ch < ChannelCount; ++ch) {
        const Phasor p{sums[ch].b * factor, sums[ch].c * factor};
        const Real rms = std::sqrt((p.b * p.b + p.c * p.c) / 2);
        m_store.computedHarmonics[ch][g] = rms;
        if (g >= 2)
            m_thdSquares[ch] += rms * rms;
        if (g == 1)
            m_fundamental[ch] = p;
    }
    for (int phase = 0; phase < PhaseCount; ++phase) {
        const Phasor u{sums[phase].b * factor, sums[phase].c * factor};
        const Phasor i{sums[phase + 3].b * factor, sums[phase + 3].c * factor};
        const Real product = (u.b * u.b + u.c * u.c) * (i.b * i.b + i.c * i.c);
        m_store.computedHarmonics[phase + 6][g] =
            product == 0 ? 0 : (u.b * i.b + u.c * i.c) / std::sqrt(product);
    }
}

void Analysis::sweepTimeDomain()
{
    TimeSums& s = m_sums;
    for (int n = 1; n <= m_count; ++n) {
        for (int ch = 0; ch < ChannelCount; ++ch) {
            const Real v = x(ch, n);
            s.squares[ch] += v * v;
            s.sum[ch] += v;
            s.peak[ch] = std::max(s.peak[ch], std::fabs(v));
        }
        for (int phase = 0; phase < PhaseCount; ++phase) {
            const Real current = x(phase + 3, n);
            s.active[phase] += current * x(phase, n);
            s.reactive[phase] += current * voltageQuarterLater(phase, n);
            s.voltageCross[phase] += x(phase, n) * x((phase + 1) % PhaseCount, n);
        }
        s.currentCross += x(3, n) * x(4, n);
        const Real neutral = x(3, n) + x(4, n) + x(5, n);
        s.neutralSquares += neutral * neutral;
    }
}

void Analysis::writeFundamentals()
{
    for (int ch = 0; ch < ChannelCount; ++ch) {
        Phasor p = m_fundamental[ch];
        // The third line voltage of a delta is the difference of the two measured.
        if (isDelta() && ch == 2)
            p = m_fundamental[1] - m_fundamental[0];
        const int offset = ch < FirstCurrentChannel ? ch : ch + 3;
        set(FundamentalSine + offset, p.b);
        set(FundamentalCosine + offset, p.c);
    }
}

void Analysis::writeSymmetricalComponents()
{
    Phasor v0 = m_fundamental[0], v1 = m_fundamental[1], v2 = m_fundamental[2];
    if (isDelta()) {
        v1 = m_fundamental[1] - m_fundamental[0];
        v2 = -m_fundamental[1];
    }
    const Real positive = (v0 + turned240(v1) + turned120(v2)).magnitude() / ComponentDivisor;
    const Real negative = (v0 + turned120(v1) + turned240(v2)).magnitude() / ComponentDivisor;
    set(PositiveSequenceVoltage, positive);
    set(NegativeSequenceVoltage, negative);
    const bool unbalanceKnown = !isDelta() && positive != 0 && negative != 0;
    set(Unbalance,
        unbalanceKnown ? 100 * std::min(positive, negative) / std::max(positive, negative) : 0);
    set(ZeroSequenceVoltage, isDelta() ? 0 : (v0 + v1 + v2).magnitude() / ComponentDivisor);
    set(ZeroSequenceCurrent, isDelta() ? 0 : std::sqrt(perSample(m_sums.neutralSquares)));
    writeRecorderComponents();
}

// The same components from the recorder's coefficients, with its rounded constants.
void Analysis::writeRecorderComponents()
{
    const auto& r = m_store.recorderValues;
    const Real b1 = r[FundamentalSine], b2 = r[FundamentalSine + 1], b3 = r[FundamentalSine + 2];
    const Real c1 = r[FundamentalCosine], c2 = r[FundamentalCosine + 1],
               c3 = r[FundamentalCosine + 2];
    const Real half = 0.5L, sine = 0.86603L, twoSines = 1.73206L;
    if (isDelta()) {
        const Real a = twoSines * c2 - sine * c1;
        const Real e = twoSines * b2 - sine * b1;
        set(RecorderZeroSequence, 0);
        set(RecorderPositiveSequence,
            Phasor{a + 1.5L * b1, 1.5L * c1 - e}.magnitude() / ComponentDivisor);
        set(RecorderNegativeSequence,
            Phasor{1.5L * b1 - a, e + 1.5L * c1}.magnitude() / ComponentDivisor);
        return;
    }
    const Real inPhaseB = b1 - half * b2 - half * b3, inPhaseC = c1 - half * c2 - half * c3;
    const Real turnedB = sine * (c2 - c3), turnedC = sine * (b2 - b3);
    set(RecorderZeroSequence, Phasor{b1 + b2 + b3, c1 + c2 + c3}.magnitude() / ComponentDivisor);
    set(RecorderPositiveSequence,
        Phasor{inPhaseB + turnedB, inPhaseC - turnedC}.magnitude() / ComponentDivisor);
    set(RecorderNegativeSequence,
        Phasor{inPhaseB - turnedB, inPhaseC + turnedC}.magnitude() / ComponentDivisor);
}

void Analysis::writeChannelResults()
{
    for (int ch = 0; ch < ChannelCount; ++ch) {
        const Real rms = std::sqrt(perSample(m_sums.squares[ch]));
        const Real mean = perSample(m_sums.sum[ch]);
        const Real h1 = m_store.computedHarmonics[ch][1];
        set(Rms + ch, rms);
        set(Mean + ch, mean);
        m_store.computedHarmonics[ch][0] = mean;
        set(CrestFactor + ch, quotientOrZero(m_sums.peak[ch], rms) / Sqrt2 * 100);
        set(Thd + ch, quotientOrZero(std::sqrt(m_thdSquares[ch]), h1) * 100);
        set(ThdFromRms + ch, h1 == 0 || rms < h1 ? 0 : std::sqrt(rms * rms - h1 * h1) / h1 * 100);
    }
}

void Analysis::writePhaseResults()
{
    for (int phase = 0; phase < PhaseCount; ++phase) {
        const Real rmsU = value(Rms + phase), rmsI = value(Rms + phase + 3);
        const Real p = perSample(m_sums.active[phase]);
        const Real q = -perSample(m_sums.reactive[phase]);
        const Real s = rmsU * rmsI;
        set(ActivePower + phase, p);
        set(ReactivePower + phase, q);
        set(ApparentPower + phase, s);
        set(NonActivePower + phase, signedRoot(s * s - p * p));
        set(DistortionPower + phase, signedRoot(s * s - p * p - q * q));
        const Real pf = rmsU == 0 || rmsI == 0 ? 0 : p / rmsU / rmsI;
        set(PowerFactor + phase, isDelta() ? pf : withSignOf(q, pf));
    }
}

// The third line voltage and current replace the unmeasured channel's; U is their mean.
Real Analysis::writeDeltaLineVoltagesAndTotalU()
{
    const Real rms0 = value(Rms), rms1 = value(Rms + 1);
    const Real rms3 = value(Rms + 3), rms4 = value(Rms + 4);
    set(Rms + 2, rootOrZero(rms0 * rms0 + rms1 * rms1 - 2 * perSample(m_sums.voltageCross[0])));
    set(Rms + 5, rootOrZero(rms3 * rms3 + rms4 * rms4 + 2 * perSample(m_sums.currentCross)));
    return (value(Rms) + value(Rms + 1) + value(Rms + 2)) / 3;
}

Real Analysis::writeLineVoltagesAndTotalU()
{
    for (int phase = 0; phase < PhaseCount; ++phase) {
        const int next = (phase + 1) % PhaseCount;
        set(LineVoltage12 + phase,
            rootOrZero(perSample(m_sums.squares[phase]) + perSample(m_sums.squares[next]) -
                       2 * perSample(m_sums.voltageCross[phase])));
    }
    // A single phase has one voltage; the other channels carry nothing to average.
    if (m_system == MeasuringSystem::SinglePhase)
        return value(Rms);
    return (value(Rms) + value(Rms + 1) + value(Rms + 2)) / Sqrt3;
}

void Analysis::writeTotals()
{
    const Real u = isDelta() ? writeDeltaLineVoltagesAndTotalU() : writeLineVoltagesAndTotalU();
    // Under delta the third phase's powers are not part of the totals.
    const int phases = isDelta() ? 2 : PhaseCount;
    Real p = 0, q = 0, d = 0;
    for (int phase = 0; phase < phases; ++phase) {
        p += value(ActivePower + phase);
        q += value(ReactivePower + phase);
        d += value(DistortionPower + phase);
    }
    const Real nonActive =
        value(NonActivePower) + value(NonActivePower + 1) + value(NonActivePower + 2);
    const Real s = std::sqrt(p * p + q * q);
    const Real sWithD = std::sqrt(p * p + q * q + d * d);
    set(TotalVoltage, u);
    set(TotalActivePower, p);
    set(TotalReactivePower, q);
    set(TotalDistortionPower, d);
    set(TotalNonActivePower, nonActive);
    set(TotalApparentPower, s);
    set(TotalApparentWithD, sWithD);
    set(TotalApparentNonActive, std::sqrt(p * p + q * q + nonActive * nonActive));
    set(TotalCurrent, quotientOrZero(s, u));
    Real pf = 0;
    if (s != 0)
        pf = isDelta() ? p / s : withSignOf(q, p / sWithD);
    set(TotalPowerFactor, pf);
}

} // namespace

QuarterPeriodShift quarterPeriodShift(int periodTicks)
{
    const Real quarter = static_cast<Real>(periodTicks) / TicksPerQuarterSample;
    const int samples = static_cast<int>(quarter);
    return {samples, quarter - samples};
}

void analyseSamples(LiveStore& store, device::MeasuringSystem system, int periodTicks,
                    int sampleCount)
{
    Analysis(store, system, periodTicks, sampleCount).run();
}

} // namespace kapstat::live
