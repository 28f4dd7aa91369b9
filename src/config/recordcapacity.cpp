#include "config/recordcapacity.h"

#include "config/recorderconfiguration.h"

#include <QCoreApplication>
#include <QStringList>

namespace kapstat::config::capacity {

namespace {

constexpr int FullMemory = 3122192; // 2FA410h bytes
constexpr int EventMemory = 524288; // kept for the interruption and over-voltage records
constexpr int RecordHeader = 9;
constexpr int WaveformHeader = 34; // once, when either waveform is recorded

// Bytes a lit entry adds: fixed, and per phase counted by the measuring system.
struct EntryCost
{
    entries::Range entries;
    int fixed;
    int perPhase;
};

constexpr EntryCost Costs[] = {
    {{1, 40}, 3, 0},      {{41, 45}, 5, 0},    {{46, 136}, 3, 0},   {{137, 152}, 0, 3},
    {{159, 160}, 0, 600}, {{161, 161}, 0, 16}, {{162, 209}, 3, 0},  {{210, 217}, 0, 3},
    {{218, 221}, 0, 69},  {{222, 229}, 0, 3},  {{230, 233}, 0, 69}, {{234, 237}, 0, 3},
    {{238, 241}, 0, 69},  {{242, 245}, 3, 0},
};

// The context of this file's texts.
struct RecordCapacity
{
    Q_DECLARE_TR_FUNCTIONS(kapstat::config::RecordCapacity)
};

} // namespace

int recordSize(const RecorderConfiguration& configuration)
{
    const int phases = device::phaseCount(configuration.measuringSystem);
    const auto& lit = configuration.selection;
    int size = RecordHeader;
    for (const EntryCost& cost : Costs)
        for (int entry = cost.entries.first; entry <= cost.entries.last; ++entry)
            if (lit[entry])
                size += cost.fixed + cost.perPhase * phases;
    if (lit[entries::VoltageWaveforms] || lit[entries::CurrentWaveforms])
        size += WaveformHeader;
    return size;
}

int recordMemory(const RecorderConfiguration& configuration)
{
    return configuration.eventRecording() ? FullMemory - EventMemory : FullMemory;
}

int recordCapacity(const RecorderConfiguration& configuration)
{
    return recordCapacity(configuration, recordSize(configuration));
}

int recordCapacity(const RecorderConfiguration& configuration, int recordSize)
{
    return recordMemory(configuration) / recordSize;
}

std::optional<RecordingTime> recordingTime(const RecorderConfiguration& configuration)
{
    const int period = configuration.storagePeriod;
    if (configuration.anyConditionActive() || period < 0)
        return std::nullopt;
    const qint64 records = recordCapacity(configuration);
    const qint64 seconds = period == 0 ? records : records * period * 60;
    RecordingTime time;
    time.days = seconds / 86400;
    time.hours = static_cast<int>(seconds % 86400 / 3600);
    time.minutes = static_cast<int>(seconds % 3600 / 60);
    time.seconds = static_cast<int>(seconds % 60);
    time.showsSeconds = period == 0;
    return time;
}

QString displayText(const RecorderConfiguration& configuration)
{
    const QString records = QString::number(recordCapacity(configuration));
    const auto time = recordingTime(configuration);
    if (!time)
        return RecordCapacity::tr("Mozliwa rejestracja %1 rekordów przez:").arg(records);
    const QString days = QString::number(time->days);
    const QString hours = QString::number(time->hours);
    const QString minutes = QString::number(time->minutes);
    if (!time->showsSeconds)
        return RecordCapacity::tr(
                   "Mozliwa rejestracja %1 rekordów przez: %2 dni, %3 godzin, %4 minut,")
            .arg(records, days, hours, minutes);
    return RecordCapacity::tr(
               "Mozliwa rejestracja %1 rekordów przez: %2 dni, %3 godzin, %4 minut, %5 sekund")
        .arg(records, days, hours, minutes, QString::number(time->seconds));
}

} // namespace kapstat::config::capacity
