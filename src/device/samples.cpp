#include "device/samples.h"

#include <algorithm>
#include <cstdlib>

namespace kapstat::device {

int decodeSignMagnitude(quint8 low, quint8 high)
{
    const int magnitude = low + 256 * (high & 0x7F);
    return (high & 0x80) ? -magnitude : magnitude;
}

QByteArray encodeSignMagnitude(int count)
{
    const int magnitude = std::min(std::abs(count), 0x7FFF);
    const char bytes[] = {static_cast<char>(magnitude & 0xFF),
                          static_cast<char>((magnitude >> 8) | (count < 0 ? 0x80 : 0))};
    return QByteArray(bytes, sizeof bytes);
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
