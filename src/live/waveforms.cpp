#include "live/waveforms.h"

#include "device/samples.h"
#include "live/instantframe.h"

#include <algorithm>

namespace kapstat::live {

QVector<double> waveformTimes()
{
    QVector<double> times(SampleCount);
    for (int a = 0; a < SampleCount; ++a)
        times[a] = device::sampleTimeMs(a);
    return times;
}

QVector<double> waveformValues(const LiveStore& store, device::MeasuringSystem system, int channel)
{
    const double sign = system == device::MeasuringSystem::Delta && channel == 1 ? -1 : 1;
    QVector<double> values(SampleCount);
    for (int a = 0; a < SampleCount; ++a)
        values[a] = sign * static_cast<double>(store.scaled[channel][a]);
    return values;
}

double waveformLimit(const LiveStore& store, const device::RangeScale& scale, int channel)
{
    const double limit = device::fullScale(frame::scaleOf(scale, channel, store.ranges[channel]));
    return limit > 0 ? limit : 1;
}

double widestWaveformLimit(const LiveStore& store, const device::RangeScale& scale, int first)
{
    return std::max({waveformLimit(store, scale, first), waveformLimit(store, scale, first + 1),
                     waveformLimit(store, scale, first + 2)});
}

} // namespace kapstat::live
