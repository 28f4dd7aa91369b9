#include "device/calibrationset.h"

#include "device/numbers.h"

namespace kapstat::device {

double CalibrationSet::coefficient(int channel, int slot) const
{
    return device::numbers::coefficientValue(gainMantissa[channel][slot],
                                             gainExponent[channel][slot]);
}

} // namespace kapstat::device
