#include "common/storedtime.h"

#include <gtest/gtest.h>

using kapstat::common::StoredTime;
using namespace std::chrono;

namespace {

// Seconds since 1970 of a text read, -1 when refused.
qint64 secondsOf(const std::optional<StoredTime>& time)
{
    return time ? time->seconds().time_since_epoch().count() : -1;
}

} // namespace

TEST(StoredTimeTest, ReadsEachFormOnlyWhenItsDateAndTimeExist)
{
    struct Case
    {
        const char* text;
        qint64 stored;  // read()
        qint64 precise; // readPrecise()
    };
    const Case cases[] = {
        {"1970-01-01 00:00:00", 0, 0},
        {"2000-02-29 23:59:59", 951868799, 951868799},
        {"2026-12-10 13:57:31", 1796911051, 1796911051},
        {"2026-12-10T13:57:31", -1, 1796911051},
        {"2026-12-10 13:57:31.25", -1, 1796911051},
        {"2026-02-30 00:00:00", -1, -1},
        {"2100-02-29 00:00:00", -1, -1},
        {"2026-13-01 00:00:00", -1, -1},
        {"2026-12-10 24:00:00", -1, -1},
        {"2026-12-10 23:60:00", -1, -1},
        {"2026-12-10 23:59:60", -1, -1},
        {"2026-1x-10 13:57:31", -1, -1},
        {"+026-12-10 13:57:31", -1, -1},
        {"2026/12/10 13:57:31", -1, -1},
        {"2026-12-10 13:57:31.", -1, -1},
        {"2026-12-10 13:57:31.1234567", -1, -1},
        {"2026-12-10 13:57:31 ", -1, -1},
        {"2026-12-10 13:57", -1, -1},
        {"", -1, -1},
    };
    for (const Case& c : cases) {
        const QByteArrayView bytes(c.text);
        EXPECT_EQ(secondsOf(StoredTime::read(bytes)), c.stored) << c.text;
        EXPECT_EQ(secondsOf(StoredTime::read(QString::fromLatin1(c.text))), c.stored) << c.text;
        EXPECT_EQ(secondsOf(StoredTime::readPrecise(bytes)), c.precise) << c.text;
    }
}

TEST(StoredTimeTest, KeepsTheFractionToTheMicrosecond)
{
    for (const auto& [text, fraction] : {std::pair{"2026-12-10 13:57:31.5", 500000},
                                         {"2026-12-10 13:57:31.000001", 1},
                                         {"2026-12-10 13:57:31.123456", 123456}}) {
        const auto time = StoredTime::readPrecise(text);
        ASSERT_TRUE(time) << text;
        EXPECT_EQ((time->microseconds() - time->seconds()).count(), fraction) << text;
    }
}

TEST(StoredTimeTest, ReadsAndWritesTheFolderNamesStamp)
{
    const auto time = StoredTime::readFolderStamp(u"250314-093005");
    ASSERT_TRUE(time);
    EXPECT_EQ(time->toDateTime(Qt::UTC), QDateTime(QDate(2025, 3, 14), QTime(9, 30, 5), Qt::UTC));
    EXPECT_EQ(time->folderStamp(), QStringLiteral("250314-093005"));
    for (const char16_t* text : {u"260230-000000", u"250314-243005", u"250314_093005",
                                 u"2503140-93005", u"25031-4093005", u"250314-09300"})
        EXPECT_FALSE(StoredTime::readFolderStamp(text)) << QString::fromUtf16(text).toStdString();
}

TEST(StoredTimeTest, ReadsTheSettingsDateAndTimeOfDay)
{
    EXPECT_EQ(StoredTime::readDate(u"2024-02-29"), std::optional(2024y / February / 29));
    EXPECT_EQ(StoredTime::readTimeOfDay(u"07:05:03"),
              std::optional(seconds(7 * 3600 + 5 * 60 + 3)));
    for (const char16_t* text : {u"2023-02-29", u"2024-2-29", u"24.12.2009", u"2024-02-29 "})
        EXPECT_FALSE(StoredTime::readDate(text)) << QString::fromUtf16(text).toStdString();
    for (const char16_t* text : {u"25:00:00", u"7:05:03", u"07:05", u"07-05-03"})
        EXPECT_FALSE(StoredTime::readTimeOfDay(text)) << QString::fromUtf16(text).toStdString();
}
