#include "device/phasors.h"

#include <numbers>

namespace kapstat::device {

namespace {

constexpr double DeltaTurnDegrees = 30;

void rotate(PhasorSet& phasors, Phasor factor)
{
    for (Phasor& phasor : phasors.voltages)
        phasor *= factor;
    for (Phasor& phasor : phasors.currents)
        phasor *= factor;
}

} // namespace

double rightSequenceAngle(int phase)
{
    return -2 * std::numbers::pi * phase / 3;
}

void turnToReference(PhasorSet& phasors)
{
    const double reference = std::abs(phasors.voltages[0]);
    if (reference != 0)
        rotate(phasors, std::conj(phasors.voltages[0]) / reference);
}

void completeDelta(PhasorSet& phasors)
{
    phasors.voltages[2] = 0;
    phasors.currents[2] = -(phasors.currents[0] + phasors.currents[1]);
    turnToReference(phasors);
    const double degrees = phasors.voltages[1].imag() > 0 ? DeltaTurnDegrees : -DeltaTurnDegrees;
    rotate(phasors, std::polar(1.0, degrees * std::numbers::pi / 180));
}

QPointF drawn(Phasor phasor)
{
    return {-phasor.imag(), phasor.real()};
}

DeltaTriangle deltaTriangle(const PhasorSet& phasors)
{
    const QPointF first = drawn(phasors.voltages[0]);
    const QPointF second = drawn(phasors.voltages[1]);
    return {{{}, first}, {first, second}, {second, {}}};
}

} // namespace kapstat::device
