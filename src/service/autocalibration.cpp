#include "service/autocalibration.h"

#include "device/calibrationset.h"

#include <cmath>

namespace kapstat::service {

bool isDcDone(double meanCounts)
{
    return std::fabs(meanCounts) <= 0.5;
}

int dcOffsetStep(double meanCounts)
{
    const int step = std::abs(static_cast<int>(std::trunc(meanCounts / 2))) + 1;
    return meanCounts > 0 ? step : -step;
}

std::optional<device::numbers::Mantissa> calibratedGain(double setPoint, double oldCoefficient,
                                                        double measuredRms)
{
    if (measuredRms == 0)
        return std::nullopt;
    const auto gain =
        device::numbers::normaliseCoefficient(setPoint * oldCoefficient / measuredRms);
    if (!gain || gain->mantissa > device::LargestGainMantissa ||
        gain->exponent < device::LowestGainExponent)
        return std::nullopt;
    return gain;
}

} // namespace kapstat::service
