#include "live/wiringdiagram.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kapstat::live {

namespace {

constexpr double CurrentLength = 0.75;

// Degrees clockwise from straight up.
QPointF pointAt(double degrees, double length)
{
    const double radians = degrees * std::numbers::pi / 180;
    return {length * std::sin(radians), length * std::cos(radians)};
}

bool isCurrent(const WiringChannel& channel)
{
    return channel.name.startsWith(QLatin1Char('I'));
}

// Where each channel lies under a right connection with the currents in phase with their
// voltages: the phase voltages 120° apart, under delta the line voltages U13 at 0° and U23 at
// +60°, and each current at its star-equivalent phase voltage, 30° before U13.
double idealAngle(const WiringChannel& channel, device::MeasuringSystem system)
{
    const double phase = 120.0 * (channel.phase - 1);
    if (system != device::MeasuringSystem::Delta)
        return phase;
    return isCurrent(channel) ? phase - 30 : 60.0 * (channel.phase - 1);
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
