#include "common/storedtime.h"

#include <algorithm>
#include <cstdio>

namespace kapstat::common {

namespace {

using namespace std::chrono;

int charAt(QByteArrayView text, qsizetype at)
{
    return static_cast<unsigned char>(text[at]);
}

int charAt(QStringView text, qsizetype at)
{
    return text[at].unicode();
}

// The number written by count digits at at; -1 when one of them is not a digit.
template <typename Text> int digitsAt(Text text, qsizetype at, int count)
{
    int value = 0;
    for (qsizetype i = at; i < at + count; ++i) {
        const int digit = charAt(text, i) - '0';
        if (digit < 0 || digit > 9)
            return -1;
        value = value * 10 + digit;
    }
    return value;
}

template <typename Text>
bool separatorsAt(Text text, std::initializer_list<std::pair<qsizetype, char>> separators)
{
    for (const auto& [at, separator] : separators)
        if (charAt(text, at) != separator)
            return false;
    return true;
}

// A date of the calendar and a time of the day, or nullopt; any part -1 is not a number.
std::optional<StoredTime> timeOf(int year, int month, int day, int hour, int minute, int second)
{
    if (year < 0 || month < 0 || day < 0 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59)
        return std::nullopt;
    const year_month_day date{std::chrono::year(year), std::chrono::month(unsigned(month)),
                              std::chrono::day(unsigned(day))};
    if (!date.ok())
        return std::nullopt;
    return StoredTime{date, hh_mm_ss<std::chrono::seconds>(hours(hour) + minutes(minute) +
                                                           std::chrono::seconds(second))};
}

// "yyyy-MM-dd?HH:mm:ss" in the first 19 characters, the blank one of blanks.
template <typename Text>
std::optional<StoredTime> readFixed(Text text, std::initializer_list<char> blanks)
{
    if (text.size() < 19 || !separatorsAt(text, {{4, '-'}, {7, '-'}, {13, ':'}, {16, ':'}}) ||
        std::find(blanks.begin(), blanks.end(), charAt(text, 10)) == blanks.end())
        return std::nullopt;
    return timeOf(digitsAt(text, 0, 4), digitsAt(text, 5, 2), digitsAt(text, 8, 2),
                  digitsAt(text, 11, 2), digitsAt(text, 14, 2), digitsAt(text, 17, 2));
}

} // namespace

std::optional<StoredTime> StoredTime::read(QByteArrayView text)
{
    return text.size() == 19 ? readFixed(text, {' '}) : std::nullopt;
}

std::optional<StoredTime> StoredTime::read(QStringView text)
{
    return text.size() == 19 ? readFixed(text, {' '}) : std::nullopt;
}

std::optional<StoredTime> StoredTime::readPrecise(QByteArrayView text)
{
    std::optional<StoredTime> time = readFixed(text, {' ', 'T'});
    if (!time || text.size() == 19)
        return time;
    const qsizetype digits = text.size() - 20;
    const int value =
        digits >= 1 && digits <= 6 && text[19] == '.' ? digitsAt(text, 20, int(digits)) : -1;
    if (value < 0)
        return std::nullopt;
    int scale = 1;
    for (qsizetype i = digits; i < 6; ++i)
        scale *= 10;
    time->fraction = std::chrono::microseconds(value * scale);
    return time;
}

std::optional<StoredTime> StoredTime::readFolderStamp(QStringView text)
{
    if (text.size() != 13 || !separatorsAt(text, {{6, '-'}}))
        return std::nullopt;
    const int year = digitsAt(text, 0, 2);
    return timeOf(year < 0 ? -1 : 2000 + year, digitsAt(text, 2, 2), digitsAt(text, 4, 2),
                  digitsAt(text, 7, 2), digitsAt(text, 9, 2), digitsAt(text, 11, 2));
}

std::optional<year_month_day> StoredTime::readDate(QStringView text)
{
    if (text.size() != 10 || !separatorsAt(text, {{4, '-'}, {7, '-'}}))
        return std::nullopt;
    const auto time =
        timeOf(digitsAt(text, 0, 4), digitsAt(text, 5, 2), digitsAt(text, 8, 2), 0, 0, 0);
    return time ? std::optional(time->date) : std::nullopt;
}

std::optional<std::chrono::seconds> StoredTime::readTimeOfDay(QStringView text)
{
    if (text.size() != 8 || !separatorsAt(text, {{2, ':'}, {5, ':'}}))
        return std::nullopt;
    const auto time =
        timeOf(2000, 1, 1, digitsAt(text, 0, 2), digitsAt(text, 3, 2), digitsAt(text, 6, 2));
    return time ? std::optional(time->timeOfDay.to_duration()) : std::nullopt;
}

QDateTime StoredTime::toDateTime(Qt::TimeSpec spec) const
{
    const QDate day(int(date.year()), int(unsigned(date.month())), int(unsigned(date.day())));
    const QTime time(int(timeOfDay.hours().count()), int(timeOfDay.minutes().count()),
                     int(timeOfDay.seconds().count()), int(fraction.count() / 1000));
    return QDateTime(day, time, spec);
}

QString StoredTime::folderStamp() const
{
    char text[40];
    std::snprintf(text, sizeof text, "%02d%02u%02u-%02d%02d%02d", int(date.year()) % 100,
                  unsigned(date.month()), unsigned(date.day()), int(timeOfDay.hours().count()),
                  int(timeOfDay.minutes().count()), int(timeOfDay.seconds().count()));
    return QString::fromLatin1(text);
}

} // namespace kapstat::common
