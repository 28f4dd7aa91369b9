#include "live/phasordiagram.h"

#include "device/phasors.h"
#include "device/quantitynumbers.h"
#include "device/samples.h"
#include "live/instantframe.h"
#include "live/valueformat.h"

#include <QCoreApplication>
#include <cmath>

namespace kapstat::live {

namespace {

using device::MeasuringSystem;
using namespace device::quantity;

// z = b + jc of UL1-UL3 (coefficients 0-2 and 3-5) and of IL1-IL3 (6-8 and 9-11).
device::PhasorSet phasorsOf(const PhasorCoefficients& k)
{
    device::PhasorSet set;
    for (int p = 0; p < device::PhaseCount; ++p) {
        set.voltages[p] = {k[p], k[3 + p]};
        set.currents[p] = {k[6 + p], k[9 + p]};
    }
    return set;
}

// The largest full scale among the present ranges of the channels, to whole units.
double axisLimit(const LiveStore& store, const device::RangeScale& scale, int firstChannel)
{
    double largest = 0;
    for (int c = firstChannel; c < firstChannel + 3; ++c)
        largest = std::max(largest, device::fullScale(frame::scaleOf(scale, c, store.ranges[c])));
    return std::round(largest);
}

const PhasorColour PhaseColours[] = {PhasorColour::Red, PhasorColour::Green, PhasorColour::Blue};
const char* const VoltageNames[] = {QT_TRANSLATE_NOOP("kapstat::live::PhasorDiagram", "UL1"),
                                    QT_TRANSLATE_NOOP("kapstat::live::PhasorDiagram", "UL2"),
                                    QT_TRANSLATE_NOOP("kapstat::live::PhasorDiagram", "UL3")};
const char* const CurrentNames[] = {QT_TRANSLATE_NOOP("kapstat::live::PhasorDiagram", "IL1"),
                                    QT_TRANSLATE_NOOP("kapstat::live::PhasorDiagram", "IL2"),
                                    QT_TRANSLATE_NOOP("kapstat::live::PhasorDiagram", "IL3")};

PhasorArrow currentArrow(const device::PhasorSet& set, int phase)
{
    return {PhasorDiagram::tr(CurrentNames[phase]),
            PhaseColours[phase],
            {},
            device::drawn(set.currents[phase])};
}

void starArrows(PhasorDiagram& d, device::PhasorSet set, int phases)
{
    device::turnToReference(set);
    for (int p = 0; p < phases; ++p) {
        d.voltages.append({PhasorDiagram::tr(VoltageNames[p]),
                           PhaseColours[p],
                           {},
                           device::drawn(set.voltages[p])});
        d.currents.append(currentArrow(set, p));
    }
}

void deltaArrows(PhasorDiagram& d, device::PhasorSet set)
{
    device::completeDelta(set);
    const device::DeltaTriangle t = device::deltaTriangle(set);
    d.voltages = {{PhasorDiagram::tr("U13"), PhasorColour::Red, t.u13.from, t.u13.to},
                  {PhasorDiagram::tr("U21"), PhasorColour::Blue, t.u21.from, t.u21.to},
                  {PhasorDiagram::tr("U32"), PhasorColour::Green, t.u32.from, t.u32.to}};
    for (int p = 0; p < device::PhaseCount; ++p)
        d.currents.append(currentArrow(set, p));
}

QString legendLine(const QString& caption, const LiveStore& store, int number, const char* unit)
{
    const PrefixedValue v = formatWithPrefix(static_cast<double>(store.recorderValues[number]), 3);
    return caption + v.value + v.prefix + QLatin1String(unit);
}

} // namespace

PhasorCoefficients phasorCoefficients(const LiveStore& store)
{
    PhasorCoefficients k{};
    for (int i = 0; i < 12; ++i)
        k[i] = static_cast<double>(store.recorderValues[FundamentalSine + i]);
    return k;
}

PhasorDiagram phasorDiagram(const LiveStore& store, const device::RangeScale& scale,
                            MeasuringSystem system)
{
    PhasorDiagram d;
    d.voltageLimit = axisLimit(store, scale, 0);
    d.currentLimit = axisLimit(store, scale, 3);
    const device::PhasorSet set = phasorsOf(phasorCoefficients(store));
    switch (system) {
    case MeasuringSystem::Star:
        starArrows(d, set, 3);
        break;
    case MeasuringSystem::Delta:
        deltaArrows(d, set);
        break;
    case MeasuringSystem::SinglePhase:
        starArrows(d, set, 1);
        break;
    }
    return d;
}

bool phasorLegendChanged(const PhasorCoefficients& last, const PhasorCoefficients& now,
                         MeasuringSystem system)
{
    if (system != MeasuringSystem::SinglePhase)
        return last != now;
    // b and c of UL1 and IL1.
    for (const int i : {0, 3, 6, 9})
        if (last[i] != now[i])
            return true;
    return false;
}

std::array<QString, 6> phasorLegend(const LiveStore& s, MeasuringSystem system)
{
    switch (system) {
    case MeasuringSystem::Star:
        return {legendLine(PhasorDiagram::tr("UL1 = "), s, Rms, "V"),
                legendLine(PhasorDiagram::tr("UL2 = "), s, Rms + 1, "V"),
                legendLine(PhasorDiagram::tr("UL3 = "), s, Rms + 2, "V"),
                legendLine(PhasorDiagram::tr("IL1 = "), s, Rms + 3, "A"),
                legendLine(PhasorDiagram::tr("IL2 = "), s, Rms + 4, "A"),
                legendLine(PhasorDiagram::tr("IL3 = "), s, Rms + 5, "A")};
    case MeasuringSystem::Delta:
        return {legendLine(PhasorDiagram::tr("U31 = "), s, LineVoltage12 + 2, "V"),
                legendLine(PhasorDiagram::tr("U23 = "), s, LineVoltage12 + 1, "V"),
                legendLine(PhasorDiagram::tr("U12 = "), s, LineVoltage12, "V"),
                legendLine(PhasorDiagram::tr("IL1 = "), s, Rms + 3, "A"),
                legendLine(PhasorDiagram::tr("IL2 = "), s, Rms + 4, "A"),
                QString()};
    case MeasuringSystem::SinglePhase:
        break;
    }
    return {legendLine(PhasorDiagram::tr("UL1 = "), s, TotalVoltage, "V"), QString(), QString(),
            legendLine(PhasorDiagram::tr("IL1 = "), s, TotalCurrent, "A"), QString(), QString()};
}

} // namespace kapstat::live
