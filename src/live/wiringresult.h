#pragma once

#include "device/measuringsystem.h"
#include "device/phasors.h"

#include <QList>
#include <QString>
#include <map>
#include <optional>

namespace kapstat::config {
struct RecorderConfiguration;
}

// What the wiring check reads besides the frame, and what it finds.
namespace kapstat::live {

struct WiringSettings
{
    device::MeasuringSystem system = device::MeasuringSystem::Star;
    double un = 230;         // the station's nominal voltage, V: under delta the line voltage
    double ctPrimary = 1000; // the station's CT primary, A

    // The configuration's system and the station's (0..7) nominal values.
    static WiringSettings of(const config::RecorderConfiguration& configuration, int station);
};

enum class PhaseSequence
{
    Right,
    Reversed,
    Unknown,
};

// "right", "reversed", "unknown".
QString sequenceCode(PhaseSequence sequence);

// One input channel as the check sees it (under delta IL3 is computed from IL1 and IL2).
struct WiringChannel
{
    QString name;                // "UL1", "U13", "IL3", ...
    int phase = 1;               // 1..3: U13 is phase 1's, U23 phase 2's
    std::optional<double> rms;   // none when the recorder sent it undecodable
    std::optional<double> angle; // degrees to the first voltage; none without a decodable phasor
    device::Phasor phasor;       // b + jc
};

struct WiringFinding
{
    // In the order the check evaluates them.
    enum class Kind
    {
        NoVoltage,
        VoltageOffNominal,
        VoltageDuplicate,
        SequenceReversed,
        SequenceUnknown,
        NoCurrent,
        CurrentReversed,
        CurrentSwapped,
        CurrentAngle,
        FrequencyOff,
        UnbalanceHigh,
        ValueUndecodable,
    };

    Kind kind;
    QList<int> phases; // 1..3
    QString channel;   // the channel it names, if any
    QString text;      // what the engineer at the cabinet is told

    // "no-voltage", "current-swapped", ...
    QString code() const;
    // Frequency and unbalance describe the supply; every other finding, the connection.
    bool concernsConnection() const;
};

struct WiringResult
{
    WiringSettings settings;
    std::optional<double> frequency; // Hz; none when undecodable
    std::optional<double> unbalance; // per cent; none under "1 faza" or when undecodable
    QList<WiringChannel> channels;
    std::map<int, double> phi;             // phase → load angle, degrees
    std::optional<PhaseSequence> sequence; // none under "1 faza"
    QList<WiringFinding> findings;
    // No finding about the connection.
    bool ok = true;
};

} // namespace kapstat::live
