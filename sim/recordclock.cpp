#include "sim/recordclock.h"

#include <algorithm>

namespace kapstat::sim {

namespace {

qint64 secondsAvailable(const QDateTime& first = RecordClock::start())
{
    return first.secsTo(QDateTime(QDate(2099, 12, 31), QTime(23, 59, 59), Qt::UTC));
}

} // namespace

RecordClock::RecordClock(qint64 stepSeconds, qint64 count, const QDateTime& first)
    : m_first(first), m_step(std::clamp<qint64>(
                          stepSeconds, 1, secondsAvailable(first) / std::max<qint64>(count - 1, 1)))
{
}

QDateTime RecordClock::start()
{
    return QDateTime(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC);
}

qint64 RecordClock::capacity(qint64 stepSeconds)
{
    return secondsAvailable() / std::max<qint64>(stepSeconds, 1) + 1;
}

} // namespace kapstat::sim
