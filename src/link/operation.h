#pragma once

namespace kapstat::link {

// The conversation a command belongs to (the recorder program's own name for it in quotes).
enum class OperationName
{
    None,
    Connect,       // "nawiazanie"
    Clock,         // "zegarek"
    Status,        // "stan"
    ClearMemory,   // "czysc": empty the measurement memory
    Configuration, // "konfiguracja": configuration read or write
    Records,       // "rekordy": measurement download
    Events,        // "zaniki": interruption and over-voltage download
    Live,          // "chwila": live values and waveforms
    Counters,      // "liczniki": recorder counters
    Calibration,   // "kalibracja"
};

struct Operation
{
    OperationName name = OperationName::None;
    int step = 0;

    bool operator==(const Operation&) const = default;
};

} // namespace kapstat::link
