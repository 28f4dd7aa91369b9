/*
 * Turns the bytes the PC sends into the recorder's answers. receive feeds the framer, counts each
 * verified frame by its code and, unless the recorder has gone silent, lets respond pick the
 * handler for that code. Handlers read or change the RecorderState, and any that return nullopt
 * leave the command unanswered. The records, events and counters in the answers come from
 * generators cached against the scenario with its current counts and against the configuration
 * image, which setConfigurationImage turns into ImageSettings. The clock is kept only as an offset
 * from the host's time, read through the optional TimeSource.
 */
#include "sim/recorderemulator.h"

#include "config/recordcapacity.h"
#include "device/numbers.h"
#include "device/rangecodes.h"
#include "device/responsebytes.h"
#include "link/commandtable.h"
#include "link/framecodec.h"
#include "sim/liveframe.h"
#include "sim/livesignal.h"
#include "sim/mainsmodel.h"
#include "sim/recordercounters.h"
#include "sim/simlog.h"

#include <algorithm>
#include <numeric>

namespace kapstat::sim {

using namespace link;

namespace {

// One instantaneous frame takes about this long on the line at 19200 baud.
constexpr double SecondsPerInstantFrame = 2.4;

// Keeps the date and time as shown and labels them UTC, so a difference between two naive times is
// a plain wall-clock difference with no zone in it.
QDateTime naive(const QDateTime& wallClock)
{
    return QDateTime(wallClock.date(), wallClock.time(), Qt::UTC);
}

// Clamps into 0..maximum, then writes the lowest byte first: 0x012345 at width 3 gives 45 23 01,
// and a count of 20 000 000 at width 3 saturates to FF FF FF.
QByteArray littleEndian(qint64 value, int width, qint64 maximum)
{
    const qint64 clamped = std::clamp<qint64>(value, 0, maximum);
    QByteArray bytes;
    for (int i = 0; i < width; ++i)
        bytes.append(static_cast<char>((clamped >> (8 * i)) & 0xFF));
    return bytes;
}

// Wraps a command code and its data into a complete frame through framecodec; an acknowledgement
// carries the code with empty data.
QByteArray response(quint8 code, const QByteArray& data = {})
{
    return framecodec::build(framecodec::payload(code, data));
}

} // namespace

RecorderEmulator::RecorderEmulator(RecorderState state, TimeSource hostTime)
    : m_state(std::move(state)), m_hostTime(std::move(hostTime))
{
    // Runs the initial image through the same padding and settings derivation as a configuration
    // write, so the state is normalised before any command arrives.
    setConfigurationImage(m_state.configurationImage);
}

void RecorderEmulator::setConfigurationImage(QByteArray image)
{
    image.resize(RecorderState::ConfigurationImageLength, '\0');
    m_state.configurationImage = std::move(image);
    // The previous settings go into fromImage along with the new image; the result feeds the
    // record layout, the capacity, the event generator and the live frames.
    m_imageSettings = ImageSettings::fromImage(m_state.configurationImage, m_imageSettings);
    qCDebug(simLog) << "configuration:" << m_imageSettings.phases << "phases, records every"
                    << m_imageSettings.storagePeriodSeconds << "s";
    // Dropping both generators makes the next measurements() or events() rebuild from the new
    // image; the counters cache is not dropped here but compares the image itself.
    m_measurements.reset();
    m_events.reset();
}

Scenario RecorderEmulator::currentScenario() const
{
    Scenario scenario = m_state.scenario;
    // The counts live in the state so that clearing memory can change them; copying them in makes
    // a clear look like a changed scenario to every cache.
    scenario.records = m_state.recordCount;
    scenario.events = m_state.eventCount;
    return scenario;
}

const MeasurementGenerator& RecorderEmulator::measurements() const
{
    const Scenario scenario = currentScenario();
    // Rebuilt whenever the cached generator's scenario differs: after a clear the counts drop to 0
    // and the next call builds a fresh generator. mutable lets const readers fill the cache.
    if (!m_measurements || m_measurements->scenario() != scenario)
        m_measurements.emplace(scenario, m_state.configurationImage, m_imageSettings);
    return *m_measurements;
}

const EventGenerator& RecorderEmulator::events() const
{
    const Scenario scenario = currentScenario();
    if (!m_events || m_events->scenario() != scenario)
        m_events.emplace(scenario, m_imageSettings);
    return *m_events;
}

int RecorderEmulator::recordLength() const
{
    // A fixed-length store overrides whatever layout the configuration would give.
    return m_state.fixedLengthRecords ? m_state.fixedLengthRecords->recordLength()
                                      : measurements().layout().length;
}

QList<QByteArray> RecorderEmulator::receive(QByteArrayView bytes)
{
    QList<QByteArray> responses;
    // The framer may return several complete frames from one chunk, or none while a frame is still
    // partial.
    for (const CommandFrame& frame : m_framer.feed(bytes)) {
        // Counted before the silence check, so commandCount still sees re-sends that a silent
        // recorder ignores.
        ++m_commandCounts[frame.code()];
        // Once recordData or eventData has set m_silent, respond is never reached again, so
        // nothing clears it and the recorder stays mute for the rest of this object's life.
        if (m_silent)
            continue;
        if (auto answer = respond(frame))
            responses.append(*answer);
    }
    return responses;
}

int RecorderEmulator::totalCommandCount() const
{
    // Sums the counters of all 256 codes.
    return std::accumulate(m_commandCounts.begin(), m_commandCounts.end(), 0);
}

QDateTime RecorderEmulator::hostTime() const
{
    // Without a TimeSource the host's current local time is used.
    return naive(m_hostTime ? m_hostTime() : QDateTime::currentDateTime());
}

QDateTime RecorderEmulator::recorderTime() const
{
    // Derived on every call, never stored, so it advances with the host clock between reads.
    return hostTime().addMSecs(m_state.clockOffsetMs);
}

std::optional<QByteArray> RecorderEmulator::respond(const CommandFrame& frame)
{
    const quint8 code = frame.code();
    // Each answer carries the code it was asked with; unknown codes and handlers that return
    // nullopt leave the PC without an answer.
    switch (code) {
    case Command::SetClock:
        return setClock(frame);
    case Command::ReadClock:
        return response(code, device::numbers::encodeBcdDateTime(recorderTime()));
    case Command::WriteConfiguration:
        // The new image is in place before the acknowledgement is built, so a status or record
        // read that follows already uses it.
        setConfigurationImage(frame.data());
        return response(code);
    case Command::ReadConfiguration:
        return response(code, m_state.configurationImage);
    case Command::ReadStatus:
        return response(code, statusData());
    case Command::TestBatteries:
        return response(code, QByteArray(1, static_cast<char>(batteryByte())));
    case Command::ClearMemory:
        // Only the counts are reset; the scenario stays, so the generators are rebuilt with zero
        // records and events on next use.
        m_state.recordCount = 0;
        m_state.eventCount = 0;
        return response(code);
    case Command::ReadRecord:
        if (auto data = recordData(frame))
            return response(code, *data);
        return std::nullopt;
    case Command::ReadEvent:
        if (auto data = eventData(frame))
            return response(code, *data);
        return std::nullopt;
    case Command::SetRange:
        return setRange(frame);
    case Command::WriteCalibration:
        // Only the working coefficients change; frontEnd, the converters' true gains and offsets,
        // stays, so samples keep coming from the same gains while scaling follows what was
        // written.
        m_state.calibration.write(frame.data());
        return response(code);
    case Command::ReadCalibration:
        return response(code, m_state.calibration.responseData());
    case Command::StoreCalibration:
        // Copies the working set as it is now; later writes reach the EEPROM copy only at the next
        // store.
        m_state.eepromCalibration = m_state.calibration;
        return response(code);
    case Command::InstantFrame:
        return response(code, instantFrameData());
    case Command::ReadCounters:
        return response(code, countersData());
    default:
        return std::nullopt;
    }
}

// A time that is no valid date is not taken and not acknowledged: the PC sees the failure as a
// missing answer instead of a clock that silently kept its old time.
std::optional<QByteArray> RecorderEmulator::setClock(const CommandFrame& frame)
{
    // Reads the BCD date-time starting at position 5 of the frame bytes.
    const auto moment = device::numbers::decodeBcdDateTime(device::ResponseBytes(frame.bytes), 5);
    if (!moment.ok)
        return std::nullopt;
    // Stored as the difference from the host's time so the recorder's clock runs on with the host:
    // set to 12:00:30 while the host shows 12:00:00 gives 30 000 ms, and at host 12:05:00 it reads
    // 12:05:30.
    m_state.clockOffsetMs = hostTime().msecsTo(naive(moment.value));
    return response(frame.code());
}

// Only the codes of the six ranges and of automatic ranging are taken; another is not
// acknowledged, so the PC sees a missing answer instead of a range it did not ask for.
std::optional<QByteArray> RecorderEmulator::setRange(const CommandFrame& frame)
{
    // Exactly one data byte, the range code; any other length gets no answer.
    if (frame.data().size() != 1)
        return std::nullopt;
    const auto code = static_cast<quint8>(frame.data().at(0));
    if (code != device::AutomaticRangeCode && !rangeEntryOf(code))
        return std::nullopt;
    // Any accepted code other than automatic fixes the range, which switches instantFrameData over
    // to the calibration generator.
    m_state.rangeSetting = code;
    return response(frame.code());
}

std::optional<int> RecorderEmulator::rangeEntryOf(quint8 code)
{
    // Linear search over the LoopRangeCount entries; the automatic code matches none and yields
    // nullopt.
    for (int entry = 0; entry < device::LoopRangeCount; ++entry)
        if (device::rangeCode(entry) == code)
            return entry;
    return std::nullopt;
}

QByteArray RecorderEmulator::statusData() const
{
    QByteArray data;
    // In order: record count on 3 bytes and event count on 2, both low byte first and saturated,
    // then flags, memory used in percent, calibration date, memory units and the serial number.
    data += littleEndian(m_state.recordCount, 3, 0xFFFFFF);
    data += littleEndian(m_state.eventCount, 2, 0xFFFF);
    data += static_cast<char>(statusFlags());
    data +=
        static_cast<char>(RecordStore::memoryUsedPercent(m_state.recordCount, recordCapacity()));
    data += m_state.calibration.calibrationDateBytes();
    data += static_cast<char>(m_state.totalMemoryUnits);
    // Padded with spaces or cut to 27 characters, so the length of the status never depends on the
    // serial.
    data += m_state.serialNumber.leftJustified(RecorderState::SerialNumberLength, ' ', true);
    return data;
}

// As many records as the configuration window says the configuration fits.
int RecorderEmulator::recordCapacity() const
{
    const config::RecorderConfiguration& configuration = m_imageSettings.configuration;
    // With fixed-length records the capacity is counted for their length rather than for the
    // layout the configuration implies.
    return m_state.fixedLengthRecords
               ? config::capacity::recordCapacity(configuration, recordLength())
               : config::capacity::recordCapacity(configuration);
}

quint8 RecorderEmulator::statusFlags() const
{
    // Bit 7 mains missing, bit 3 recording stopped, bits 0-2 the station, masked rather than
    // clamped; mains missing at station 5 gives 0x85.
    return (m_state.mainsMissing ? 0x80 : 0) | (m_state.recordingStopped ? 0x08 : 0) |
           (m_state.stationIndex & 0x07);
}

quint8 RecorderEmulator::batteryByte() const
{
    // Bit 6 operating battery, bit 5 memory battery; both good give 0x60.
    return (m_state.operatingBatteryGood ? 0x40 : 0) | (m_state.memoryBatteryGood ? 0x20 : 0);
}

std::optional<QByteArray> RecorderEmulator::recordData(const CommandFrame& frame)
{
    // The record number is the 3-byte value starting at position 5 of the frame.
    const int n = device::numbers::decodeUnsigned(device::ResponseBytes(frame.bytes), 5, 3);
    // Set before the answer is built, so record n itself is still sent and only the commands after
    // it go unanswered.
    m_silent = n == m_state.silentAfterRecord;
    if (m_state.fixedLengthRecords)
        return m_state.fixedLengthRecords->recordData(n, m_state.recordCount);
    return measurements().record(n);
}

std::optional<QByteArray> RecorderEmulator::eventData(const CommandFrame& frame)
{
    // Event numbers take 2 bytes, as in the status data.
    const int n = device::numbers::decodeUnsigned(device::ResponseBytes(frame.bytes), 5, 2);
    m_silent = n == m_state.silentAfterEvent;
    return events().event(n);
}

// The mains of the station the recorder stands at, a little later with every frame, measured
// through the leads and clamps as they are wired; while a range is fixed, the calibration
// generator.
QByteArray RecorderEmulator::instantFrameData()
{
    // Incremented first, so the first frame is already 2.4 s into the model; 1500 frames make
    // exactly one hour.
    ++m_instantFrames;
    // A fixed range means calibrating; automatic ranging has no range entry.
    const bool calibrating = rangeEntryOf(m_state.rangeSetting).has_value();
    const liveframe::FrontEnd frontEnd{
        m_state.frontEnd, m_state.calibration.coefficients(), rangeEntryOf(m_state.rangeSetting),
        calibrating ? 1 : LiveSignal::ctRatio(m_imageSettings.ctPrimary[station()])};
    const double hours = m_instantFrames * SecondsPerInstantFrame / 3600;
    return liveframe::frameData(inputSignal(calibrating), frontEnd, hours,
                                m_state.damagedLiveValue);
}

int RecorderEmulator::station() const
{
    // Clamped to 0..StationCount-1 so that an out-of-range station index still picks a valid
    // ctPrimary entry.
    return std::clamp(m_state.stationIndex, 0, ImageSettings::StationCount - 1);
}

LiveSignal RecorderEmulator::inputSignal(bool calibrating) const
{
    if (calibrating)
        return LiveSignal::calibrator(m_imageSettings.system, m_state.calibratorVolts,
                                      m_state.calibratorAmperes);
    const MainsModel mains(currentScenario(), m_imageSettings);
    // The moment advances with the frame counter, so successive frames show a slowly changing
    // network.
    MainsMoment moment = mains.at(m_instantFrames, station());
    // A set live frequency replaces only the frequency of the model's moment.
    if (m_state.liveFrequency)
        moment.frequency = *m_state.liveFrequency;
    return LiveSignal::of(moment, m_imageSettings.system, m_imageSettings.ctPrimary[station()],
                          m_state.miswiring);
}

// Synthetic records of a fixed length carry no measured values, so nothing is counted for them.
QByteArray RecorderEmulator::countersData() const
{
    if (m_state.fixedLengthRecords)
        return RecorderCounters::emptyData();
    const Scenario scenario = currentScenario();
    // Recomputed only when the scenario with its counts or the image has changed, since
    // RecorderCounters goes through the generated records; the image is compared here because
    // setConfigurationImage does not reset this cache.
    if (!m_counters || m_counters->scenario != scenario ||
        m_counters->image != m_state.configurationImage)
        m_counters =
            Counters{scenario, m_state.configurationImage,
                     RecorderCounters(measurements(), m_state.configurationImage).responseData()};
    return m_counters->data;
}

} // namespace kapstat::sim
