#include "browse/rowrangescan.h"

#include <gtest/gtest.h>

using kapstat::browse::TimeOrder;

namespace {

struct Noted
{
    qint64 station;
    int phase;
    const char* time;
};

TimeOrder orderOf(const std::vector<Noted>& rows)
{
    TimeOrder order;
    for (const Noted& row : rows)
        order.note(row.station, row.phase, QByteArrayView(row.time));
    return order;
}

} // namespace

// Rising times let the look for repeats be skipped, so a mistake towards "rising" loses records
// counted twice; every case here that may hold a repeat must come out not rising.
TEST(TimeOrderTest, RisesOnlyWhereNoStationPhaseAndTimeCanBeThereTwice)
{
    struct Case
    {
        const char* name;
        std::vector<Noted> rows;
        bool rising;
    };
    const std::vector<Case> cases{
        {"rising seconds",
         {{1, 0, "2026-01-01 00:00:00"},
          {1, 0, "2026-01-01 00:00:01"},
          {1, 0, "2026-01-02 00:00:00"}},
         true},
        {"the same time twice",
         {{1, 0, "2026-01-01 00:00:00"}, {1, 0, "2026-01-01 00:00:00"}},
         false},
        {"a time earlier than the one before",
         {{1, 0, "2026-01-01 00:00:10"}, {1, 0, "2026-01-01 00:00:09"}},
         false},
        {"a change in the last character only",
         {{1, 0, "2026-01-01 00:00:01"}, {1, 0, "2026-01-01 00:00:00"}},
         false},
        {"phases and stations apart at one time",
         {{1, 0, "2026-01-01 00:00:00"},
          {1, 1, "2026-01-01 00:00:00"},
          {1, 2, "2026-01-01 00:00:00"},
          {2, 0, "2026-01-01 00:00:00"},
          {1, 0, "2026-01-01 00:00:01"}},
         true},
        {"a phase text that is no phase, twice",
         {{1, -1, "2026-01-01 00:00:00"}, {1, -1, "2026-01-01 00:00:00"}},
         false},
        {"a shorter time before the longer it begins",
         {{1, 0, "2026-01-01 00:00"}, {1, 0, "2026-01-01 00:00:00"}},
         true},
        {"a longer time before the shorter it begins",
         {{1, 0, "2026-01-01 00:00:00"}, {1, 0, "2026-01-01 00:00"}},
         false},
        {"a time longer than is kept", {{1, 0, "2026-01-01 00:00:00.000000000"}}, false},
        {"a station beyond those kept", {{TimeOrder::Stations, 0, "2026-01-01 00:00:00"}}, false},
        {"a station number below zero", {{-1, 0, "2026-01-01 00:00:00"}}, false},
        {"rows without a time", {{1, 0, ""}, {1, 0, ""}}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(orderOf(c.rows).rising, c.rising) << c.name;
}

TEST(TimeOrderTest, RangesRiseThroughOnlyWhenEachStartsAfterTheOnesBefore)
{
    const TimeOrder early = orderOf({{1, 0, "2026-01-01 00:00:00"}, {1, 0, "2026-01-01 00:00:05"}});
    const TimeOrder late = orderOf({{1, 0, "2026-01-01 00:00:06"}, {2, 0, "2026-01-01 00:00:00"}});
    const TimeOrder overlapping = orderOf({{1, 0, "2026-01-01 00:00:05"}});
    const TimeOrder otherStation = orderOf({{3, 0, "2025-01-01 00:00:00"}});
    const TimeOrder empty;
    EXPECT_TRUE(TimeOrder::risesThrough({&early, &late}));
    EXPECT_TRUE(TimeOrder::risesThrough({&early, &empty, &otherStation, &late}));
    EXPECT_FALSE(TimeOrder::risesThrough({&late, &early}));
    EXPECT_FALSE(TimeOrder::risesThrough({&early, &overlapping}));
    EXPECT_FALSE(TimeOrder::risesThrough({&early, &empty, &overlapping}));
}
