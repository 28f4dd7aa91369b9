#pragma once

#include "device/channels.h"

#include <QPointF>
#include <array>
#include <complex>

// The fundamental phasors as the live window, the wiring check and the stored records' preview
// draw them: z = b + jc of the fundamental's sine (b) and cosine (c) coefficients. On samples
// taken forward in time b + jc is the signal's own phasor turned by one common angle, so every
// angle between two of them is the engineer's: under the right sequence (L1-L2-L3) UL2 lags UL1
// by 120°, and a current drawn by an inductive load lags its voltage.
namespace kapstat::device {

using Phasor = std::complex<double>;

struct PhasorSet
{
    std::array<Phasor, PhaseCount> voltages{};
    std::array<Phasor, PhaseCount> currents{};
};

// The angle (radians) of phase p's (0..2) voltage under the right sequence: UL2 at -120° from
// UL1, UL3 at +120°.
double rightSequenceAngle(int phase);

// Turns every phasor so that UL1 becomes real and positive; a zero UL1 gives no reference and
// leaves them as they are.
void turnToReference(PhasorSet& phasors);

// A delta system measures two line voltages and two currents: the third current is what the
// other two leave (the third voltage is 0), and the picture, turned to the first line voltage, is
// turned by 30° more towards the second one, so that L1's phase voltage would point up.
void completeDelta(PhasorSet& phasors);

// Where a phasor's tip is drawn, x to the right and y up: the real part upwards, so that the
// reference points up, and a positive angle counter-clockwise, as every phasor diagram has it. A
// right network then reads L1 up, L2 lower right, L3 lower left.
QPointF drawn(Phasor phasor);

struct PhasorEdge
{
    QPointF from;
    QPointF to;
};

// The delta's line voltages of a completed set as a closed triangle: U13 from the origin to the
// first voltage, U21 on to the second, U32 back to the origin.
struct DeltaTriangle
{
    PhasorEdge u13;
    PhasorEdge u21;
    PhasorEdge u32;
};
DeltaTriangle deltaTriangle(const PhasorSet& phasors);

} // namespace kapstat::device
