/*
 * Builds synthetic record answers in which every byte follows from the record number and count, so
 * a download can be checked without anything being stored. The store holds only a record length
 * and a station count, both clamped when it is constructed.
 */
#include "sim/recordstore.h"

#include "device/numbers.h"
#include "sim/recordclock.h"

#include <algorithm>

namespace kapstat::sim {

namespace {

// Positions count from the start of the response and the data begins at position 5, so at()
// subtracts FirstPosition; at the minimum length 14 the data is 9 bytes: station, time stamp,
// condition and one value byte.
constexpr int FirstPosition = 5;
constexpr int TimestampPosition = 6;
constexpr int ConditionPosition = 12;
constexpr int ValuesPosition = 13;

// Valid BCD throughout, so decimal fields decode to numbers rather than to errors.
quint8 valueByte(int n, int position)
{
    // Record 1 at position 13 gives (7 + 39) % 100 = 46, encoded as 0x46.
    return device::numbers::encodeBcd(static_cast<int>((qint64(n) * 7 + position * 3) % 100));
}

} // namespace

int RecordStore::maximumRecords()
{
    return static_cast<int>(RecordClock::capacity(StoragePeriodSeconds));
}

RecordStore::RecordStore(int recordLength, int stationCount)
    : m_recordLength(std::max(recordLength, MinimumRecordLength)),
      m_stationCount(std::clamp(stationCount, 1, MaximumStations))
{
}

std::optional<QByteArray> RecordStore::recordData(int n, int count) const
{
    if (n < 1 || n > count)
        return std::nullopt;
    QByteArray data(m_recordLength - FirstPosition, '\0');
    auto at = [&data](int position) -> char& { return data[position - FirstPosition]; };
    at(FirstPosition) = static_cast<char>(stationIndex(n, count));
    data.replace(TimestampPosition - FirstPosition, 6,
                 device::numbers::encodeBcdDateTime(timestamp(n)));
    at(ConditionPosition) = static_cast<char>(condition(n));
    for (int position = ValuesPosition; position < m_recordLength; ++position)
        at(position) = static_cast<char>(valueByte(n, position));
    return data;
}

int RecordStore::stationIndex(int n, int count) const
{
    // Ten records on two stations: records 1-5 give 0 and 6-10 give 1; max(count, 1) keeps a zero
    // count from dividing by zero.
    return static_cast<int>(qint64(n - 1) * m_stationCount / std::max(count, 1));
}

QDateTime RecordStore::timestamp(int n)
{
    return RecordClock(StoragePeriodSeconds, 1).at(n);
}

quint8 RecordStore::condition(int n)
{
    // Every fifth record has condition 1.
    return n % 5 == 0 ? 1 : 0;
}

int RecordStore::memoryUsedPercent(int count, int capacity)
{
    if (capacity <= 0)
        return 100;
    const qint64 used = qint64(count) * 100;
    // Rounded up, so one record in a capacity of 1000 already shows 1 %; capped at 100 once count
    // exceeds capacity.
    return static_cast<int>(std::min<qint64>(100, (used + capacity - 1) / capacity));
}

} // namespace kapstat::sim
