/*
 * Pins the key layout tables. The US table is checked at three known entries, and every other
 * layout must equal the US table with a few entries replaced. The reverse lookups from a matrix
 * position back to a key index are checked too.
 */
#include "agent/LayoutTables.h"

#include <gtest/gtest.h>

using namespace agent;

TEST(LayoutTables, TablesDifferFromUsOnlyWhereTheLayoutsDiffer) {
    const LayoutTable& us = LayoutTableOf(KeyLayout::us);
    EXPECT_EQ(us[50], 106);
    EXPECT_EQ(us[15], 14);
    EXPECT_EQ(us[103], 87);
    struct Case {
        KeyLayout layout;
        std::vector<std::pair<int, int>> changes;
    } cases[] = {
        {KeyLayout::uk, {{104, 99}, {105, 12}}},
        {KeyLayout::kr, {{104, 69}, {105, 29}}},
        {KeyLayout::jp, {{95, 61}, {104, 105}, {105, 99}, {106, 100}}},
        {KeyLayout::pr, {{104, 99}, {105, 12}, {106, 100}}},
    };
    // Builds each expected table by copying the US one and overwriting only the listed
    // index-to-position pairs, so any other difference fails the comparison.
    for (const Case& c : cases) {
        LayoutTable expected = us;
        for (auto [index, position] : c.changes) {
            expected[index] = static_cast<uint8_t>(position);
        }
        EXPECT_EQ(LayoutTableOf(c.layout), expected);
    }
}

TEST(LayoutTables, ReverseLookups) {
    EXPECT_EQ(KeyIndexAt(KeyLayout::us, 106), 50);
    EXPECT_EQ(KeyIndexAt(KeyLayout::us, 0), 0);
    // Position 12 is in no US entry, while the UK table puts it at index 105, matching the UK
    // change list above.
    EXPECT_EQ(KeyIndexAt(KeyLayout::us, 12), std::nullopt);
    EXPECT_EQ(KeyIndexAt(KeyLayout::uk, 12), 105);
    EXPECT_EQ(GKeyIndexAt(120), 5);
    EXPECT_EQ(GKeyIndexAt(131), 0);
    EXPECT_EQ(GKeyIndexAt(136), std::nullopt);
}
