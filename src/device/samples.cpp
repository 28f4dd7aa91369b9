#include "device/samples.h"

namespace kapstat::device {

int decodeSignMagnitude(quint8 low, quint8 high)
{
    const int magnitude = low + 256 * (high & 0x7F);
    return (high & 0x80) ? -magnitude : magnitude;
}

double sampleTimeMs(int index)
{
    return index * SampleSpacingMs;
}

double fullScale(double coefficient, double counts)
{
    return coefficient > 0 ? counts * coefficient : 0;
}

} // namespace kapstat::device
