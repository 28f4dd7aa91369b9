#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <chrono>
#include <optional>

namespace kapstat::common {

// A time as the program stores it and names folders by, read on the calendar of std::chrono.
// The one reader of those forms: a text is a time only when its date is in the calendar (no
// 2026-02-30) and its hour, minute and second exist; every form is digits and fixed separators,
// read without allocating, for loops over millions of rows.
struct StoredTime
{
    std::chrono::year_month_day date;
    std::chrono::hh_mm_ss<std::chrono::seconds> timeOfDay{std::chrono::seconds(0)};
    std::chrono::microseconds fraction{0};

    // "yyyy-MM-dd HH:mm:ss" exactly: the tables', the selection files' and the command line's.
    static std::optional<StoredTime> read(QByteArrayView text);
    static std::optional<StoredTime> read(QStringView text);
    // The same, or with a 'T' for the blank and a fraction of up to six digits after the
    // seconds, as the archive's server writes a timestamp.
    static std::optional<StoredTime> readPrecise(QByteArrayView text);
    // "yymmdd-hhnnss" of a download folder's name, the years this century's as the recorder's
    // clock counts them.
    static std::optional<StoredTime> readFolderStamp(QStringView text);
    // "yyyy-MM-dd" and "hh:mm:ss" on their own, as the settings files hold them.
    static std::optional<std::chrono::year_month_day> readDate(QStringView text);
    static std::optional<std::chrono::seconds> readTimeOfDay(QStringView text);

    std::chrono::sys_seconds seconds() const
    {
        return std::chrono::sys_days(date) + timeOfDay.to_duration();
    }
    std::chrono::sys_time<std::chrono::microseconds> microseconds() const
    {
        return seconds() + fraction;
    }
    // The wall clock's time, naive as stored: Qt::LocalTime unless told.
    QDateTime toDateTime(Qt::TimeSpec spec = Qt::LocalTime) const;
    // "yymmdd-hhnnss" as a download folder's name begins.
    QString folderStamp() const;
};

} // namespace kapstat::common
