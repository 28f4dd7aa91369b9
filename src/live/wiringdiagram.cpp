#include "live/wiringdiagram.h"

#include "device/phasors.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kapstat::live {

namespace {

constexpr double CurrentLength = 0.75;

// A phasor at its angle to the first voltage, drawn as the phasor page draws it.
QPointF pointAt(double degrees, double length)
{
    return device::drawn(std::polar(length, degrees * std::numbers::pi / 180));
}

bool isCurrent(const WiringChannel& channel)
{
    return channel.name.startsWith(QLatin1Char('I'));
}

// Where each channel lies under a right connection with the currents in phase with their
// voltages: each phase voltage 120° behind the one before, under delta the line voltages U13 at
// 0° and U23 at -60°, and each current at its star-equivalent phase voltage, UL1 30° ahead of U13.
double idealAngle(const WiringChannel& channel, device::MeasuringSystem system)
{
    const double phase = device::rightSequenceAngle(channel.phase - 1) * 180 / std::numbers::pi;
    if (system != device::MeasuringSystem::Delta)
        return phase;
    return isCurrent(channel) ? phase + 30 : -60.0 * (channel.phase - 1);
}

double largestRms(const QList<WiringChannel>& channels, bool currents)
{
    double largest = 0;
    for (const WiringChannel& c : channels)
        if (isCurrent(c) == currents && c.rms)
            largest = std::max(largest, *c.rms);
    return largest;
}

} // namespace

WiringDiagram wiringDiagram(const WiringResult& result)
{
    WiringDiagram diagram;
    const double largestVoltage = largestRms(result.channels, false);
    const double largestCurrent = largestRms(result.channels, true);
    for (const WiringChannel& c : result.channels) {
        const bool current = isCurrent(c);
        const double full = current ? CurrentLength : 1;
        const double largest = current ? largestCurrent : largestVoltage;
        diagram.ideal << WiringArrow{c.name, c.phase, current,
                                     pointAt(idealAngle(c, result.settings.system), full)};
        if (c.angle && c.rms && largest > 0)
            diagram.measured << WiringArrow{c.name, c.phase, current,
                                            pointAt(*c.angle, full * *c.rms / largest)};
    }
    return diagram;
}

} // namespace kapstat::live
