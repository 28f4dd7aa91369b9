#pragma once

#include "device/numbers.h"

#include <optional>

// The arithmetic of the automatic calibrations.
namespace kapstat::service {

enum class CalibrationMode
{
    Dc,   // DC offsets
    Gain, // gain coefficients ("wzmocnienia")
};

// A channel's DC is calibrated once the mean of its raw counts lies within half a count.
bool isDcDone(double meanCounts);
// How far the DC offset moves for a mean: |Trunc(m / 2)| + 1 against the sign of the mean.
int dcOffsetStep(double meanCounts);

// The gain that makes the measured RMS read the set-point, normalised to five digits; nullopt
// when nothing sound comes out (no signal, a coefficient that is not positive, or one the
// block's five-digit field cannot carry).
std::optional<device::numbers::Mantissa> calibratedGain(double setPoint, double oldCoefficient,
                                                        double measuredRms);

} // namespace kapstat::service
