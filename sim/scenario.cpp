/*
 * Parses interruption and station-list texts and works out which station took a given record or
 * event from the scenario's station list. Runs are split by integer division, and firstOfRun
 * inverts the same formula that stationIndex uses, so both agree on where each run starts.
 */
#include "sim/scenario.h"

#include "sim/recordclock.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <limits>

namespace kapstat::sim {

namespace {

constexpr int MaximumEvent = 0xFFFF;

// An event number, or "-" for none; false when malformed.
bool readEventNumber(const QString& text, std::optional<int>& number)
{
    if (text == QLatin1String("-")) {
        number.reset();
        return true;
    }
    bool ok = false;
    const int n = text.toInt(&ok);
    number = n;
    // Accepted are 1..0xFFFF, the range of the two-byte event count; the caller drops the whole
    // interruption on false.
    return ok && n >= 1 && n <= MaximumEvent;
}

} // namespace

bool Interruption::overlaps(const Interruption& other) const
{
    constexpr int Before = std::numeric_limits<int>::min();
    constexpr int After = std::numeric_limits<int>::max();
    // A missing start stands for the lowest int and a missing end for the highest, then closed
    // ranges are tested: 3-5 and 5-open on L2 overlap at event 5, while 3-5 and 6-8 do not.
    return phase == other.phase && startEvent.value_or(Before) <= other.endEvent.value_or(After) &&
           other.startEvent.value_or(Before) <= endEvent.value_or(After);
}

std::optional<Interruption> Interruption::parse(const QString& text)
{
    static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
    static const QRegularExpression phaseName(QStringLiteral("^L([123])$"));
    // Spaces and commas both separate, so "3,5,L2" and "3 5 L2" read alike; exactly three words
    // are needed.
    const QStringList words = text.trimmed().split(separators, Qt::SkipEmptyParts);
    if (words.size() != 3)
        return std::nullopt;
    Interruption interruption;
    const auto phase = phaseName.match(words[2]);
    // An end equal to the start passes, giving an interruption of a single event.
    if (!readEventNumber(words[0], interruption.startEvent) ||
        !readEventNumber(words[1], interruption.endEvent) || !phase.hasMatch() ||
        (interruption.startEvent && interruption.endEvent &&
         *interruption.endEvent < *interruption.startEvent))
        return std::nullopt;
    // L1..L3 become phase 0..2.
    interruption.phase = phase.captured(1).toInt() - 1;
    return interruption;
}

QDateTime Scenario::firstMoment() const
{
    return RecordClock::start().addDays(refilled ? RefillDays : 0);
}

int Scenario::stationIndex(int n, int count) const
{
    if (stations.isEmpty())
        return 0;
    // n below 1 counts as 1 and records past count stay in the last run; with stations {2, 5} and
    // count 10, record 6 gives run 1, station 5.
    const qint64 run = qint64(std::max(n, 1) - 1) * stations.size() / std::max(count, 1);
    return stations[std::min<qsizetype>(run, stations.size() - 1)];
}

int Scenario::firstOfRun(int k, int count) const
{
    // With count 3 and two runs, run 1 starts at (3 + 1) / 2 + 1 = 3, matching stationIndex, which
    // puts record 3 in run 1 and record 2 in run 0.
    const qint64 runs = std::max<qsizetype>(stations.size(), 1);
    if (k >= runs)
        return count + 1;
    // The least n with (n - 1) * runs / count >= k.
    return static_cast<int>((qint64(k) * count + runs - 1) / runs) + 1;
}

std::optional<QList<int>> Scenario::parseStationList(const QString& text)
{
    QList<int> indices;
    // One trailing comma is dropped, so "5," is the single station 5; an empty item anywhere else
    // fails toInt.
    const QString list = text.endsWith(QLatin1Char(',')) ? text.chopped(1) : text;
    for (const QString& item : list.split(QLatin1Char(','))) {
        bool ok = false;
        const int number = item.trimmed().toInt(&ok);
        // Repeated stations are rejected, so each index appears once, in the order given.
        if (!ok || number < 1 || number > MaximumStations || indices.contains(number - 1))
            return std::nullopt;
        indices.append(number - 1);
    }
    return indices;
}

QList<int> Scenario::firstStations(int count)
{
    QList<int> indices;
    // The count is clamped: 0 gives station 0 alone, 12 gives all eight.
    for (int i = 0; i < std::clamp(count, 1, MaximumStations); ++i)
        indices.append(i);
    return indices;
}

} // namespace kapstat::sim
