#include "service/coefficientrows.h"

#include "device/rangecodes.h"

namespace kapstat::service {

int CoefficientSelection::slotOf(int channel) const
{
    const bool loop =
        transducer == device::Transducer::Loop && channel >= device::FirstCurrentChannel;
    return device::slotOf(loop ? device::Transducer::Loop : device::Transducer::Clamps, rangeEntry);
}

bool CoefficientSelection::showsChannel(int channel) const
{
    return transducer == device::Transducer::Clamps || channel >= device::FirstCurrentChannel;
}

std::array<CoefficientRow, device::ChannelCount>
coefficientRows(const device::CalibrationSet& set, const CoefficientSelection& selection)
{
    std::array<CoefficientRow, device::ChannelCount> rows{};
    const bool gain = selection.mode == CalibrationMode::Gain;
    for (int c = 0; c < device::ChannelCount; ++c) {
        const int slot = selection.slotOf(c);
        CoefficientRow& row = rows[c];
        row.visible = selection.showsChannel(c);
        row.value = gain ? set.gainMantissa[c][slot] : set.dcOffset[c][slot];
        row.exponent = gain ? set.gainExponent[c][slot] : 0;
        row.exponentEditable = gain && row.visible;
    }
    return rows;
}

void setRowValue(device::CalibrationSet& set, const CoefficientSelection& selection, int channel,
                 int value)
{
    const int slot = selection.slotOf(channel);
    if (selection.mode == CalibrationMode::Gain)
        set.gainMantissa[channel][slot] = value;
    else
        set.dcOffset[channel][slot] = value;
}

void setRowExponent(device::CalibrationSet& set, const CoefficientSelection& selection, int channel,
                    int exponent)
{
    if (selection.mode == CalibrationMode::Gain)
        set.gainExponent[channel][selection.slotOf(channel)] = exponent;
}

} // namespace kapstat::service
