/*
 * Builds the settings a wiring check judges by from one station of the recorder configuration, and
 * turns the sequence and finding kinds into fixed English codes. concernsConnection splits the
 * findings into those about the connection and those about the supply.
 */
#include "live/wiringresult.h"

#include "config/recorderconfiguration.h"

#include <algorithm>

namespace kapstat::live {

WiringSettings WiringSettings::of(const config::RecorderConfiguration& configuration, int station)
{
    // A station index out of range is clamped rather than refused, so -1 reads station 0 and 9
    // reads the last station.
    const int index = std::clamp(station, 0, config::StationCount - 1);
    const config::StationSettings& s = configuration.stations[index];
    // The CT primary is converted to double because the checks compare it with measured currents.
    return {configuration.measuringSystem, s.un, double(s.ctPrimary)};
}

QString sequenceCode(PhaseSequence sequence)
{
    switch (sequence) {
    case PhaseSequence::Right:
        return QStringLiteral("right");
    case PhaseSequence::Reversed:
        return QStringLiteral("reversed");
    case PhaseSequence::Unknown:
        break;
    }
    // Unknown breaks out of the switch, so Unknown and any value outside the enum both yield
    // "unknown".
    return QStringLiteral("unknown");
}

QString WiringFinding::code() const
{
    switch (kind) {
    case Kind::NoVoltage:
        return QStringLiteral("no-voltage");
    case Kind::VoltageOffNominal:
        return QStringLiteral("voltage-off-nominal");
    case Kind::VoltageDuplicate:
        return QStringLiteral("voltage-duplicate");
    case Kind::SequenceReversed:
        return QStringLiteral("sequence-reversed");
    case Kind::SequenceUnknown:
        return QStringLiteral("sequence-unknown");
    case Kind::NoCurrent:
        return QStringLiteral("no-current");
    case Kind::CurrentReversed:
        return QStringLiteral("current-reversed");
    case Kind::CurrentSwapped:
        return QStringLiteral("current-swapped");
    case Kind::CurrentAngle:
        return QStringLiteral("current-angle");
    case Kind::FrequencyOff:
        return QStringLiteral("frequency-off");
    case Kind::UnbalanceHigh:
        return QStringLiteral("unbalance-high");
    case Kind::ValueUndecodable:
        break;
    }
    // As with the sequence, ValueUndecodable and any unlisted value fall through to the last code.
    return QStringLiteral("value-undecodable");
}

bool WiringFinding::concernsConnection() const
{
    // Every kind except frequency and unbalance counts as a connection fault; the page uses this
    // to pick its icon.
    return kind != Kind::FrequencyOff && kind != Kind::UnbalanceHigh;
}

} // namespace kapstat::live
