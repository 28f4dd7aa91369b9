#include "common/datetimetext.h"

#include "common/storedtime.h"

namespace kapstat::common {

namespace {
const QString DateFormat = QStringLiteral("yyyy-MM-dd");
const QString TimeFormat = QStringLiteral("hh:mm:ss");
const QString DateTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
} // namespace

QString DateTimeText::date(const QDate& date)
{
    return date.toString(DateFormat);
}

QString DateTimeText::time(const QTime& time)
{
    return time.toString(TimeFormat);
}

QString DateTimeText::dateTime(const QDateTime& moment)
{
    return moment.toString(DateTimeFormat);
}

QDate DateTimeText::parseDate(const QString& text)
{
    const auto date = StoredTime::readDate(QStringView(text).trimmed());
    return date ? QDate(int(date->year()), int(unsigned(date->month())), int(unsigned(date->day())))
                : QDate();
}

QTime DateTimeText::parseTime(const QString& text)
{
    const auto time = StoredTime::readTimeOfDay(QStringView(text).trimmed());
    return time ? QTime::fromMSecsSinceStartOfDay(int(time->count() * 1000)) : QTime();
}

QDateTime DateTimeText::parseDateTime(const QString& text)
{
    const auto moment = StoredTime::read(QStringView(text).trimmed());
    return moment ? moment->toDateTime() : QDateTime();
}

} // namespace kapstat::common
