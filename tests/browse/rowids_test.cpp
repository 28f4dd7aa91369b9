/*
 * Checks RowIds, a set of qint64 ids filled by single ids or inclusive runs, against std::set.
 * Runs inserted in several orders must give exactly the same members and size. A union of two
 * randomly filled sets must match the plain set's contents.
 */
#include "browse/rowids.h"

#include <gtest/gtest.h>
#include <random>
#include <set>

using kapstat::browse::RowIds;

TEST(RowIdsTest, HoldsExactlyTheIdsInsertedInAnyOrder)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<qint64, qint64>> inserts; // runs [first, last]
    };
    const std::vector<Case> cases{
        {"ascending ids", {{1, 1}, {2, 2}, {3, 3}, {7, 7}, {8, 8}}},
        {"a run that joins two", {{1, 3}, {7, 9}, {4, 6}}},
        {"before the first and between", {{10, 12}, {20, 22}, {1, 2}, {15, 15}, {14, 14}}},
        {"one run over several", {{2, 3}, {5, 6}, {9, 9}, {12, 12}, {1, 10}}},
        {"inside a run", {{1, 10}, {4, 5}, {10, 10}}},
        {"negative ids", {{-5, -3}, {-8, -8}, {-2, 0}}},
    };
    for (const Case& c : cases) {
        RowIds ids;
        std::set<qint64> expected;
        for (auto [first, last] : c.inserts) {
            ids.insert(first, last);
            for (qint64 id = first; id <= last; ++id)
                expected.insert(id);
        }
        // The probe range -12..25 reaches past every case's smallest (-8) and largest (22) id, so
        // ids outside all runs are checked too.
        for (qint64 id = -12; id <= 25; ++id)
            EXPECT_EQ(ids.contains(id), expected.contains(id)) << c.name << ", id " << id;
        EXPECT_EQ(ids.size(), static_cast<qint64>(expected.size())) << c.name;
    }

    // Scattered single ids and their union with a second set, against a plain set.
    std::mt19937 random(7);
    RowIds scattered;
    RowIds other;
    std::set<qint64> expected;
    for (int i = 0; i < 2000; ++i) {
        const qint64 id = random() % 3000;
        (i % 2 ? scattered : other).insert(id);
        expected.insert(id);
    }
    scattered.unite(other);
    for (qint64 id = 0; id < 3000; ++id)
        ASSERT_EQ(scattered.contains(id), expected.contains(id)) << id;
    EXPECT_EQ(scattered.size(), static_cast<qint64>(expected.size()));
    EXPECT_TRUE(RowIds().isEmpty());
}
