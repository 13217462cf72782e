/*
 * Checks the pure slider arithmetic. SliderValueAt maps a pointer x to a value clamped to the
 * track's range, and SliderThumbOffset maps a value back to the thumb's offset along the travel,
 * which is the track width less the thumb width.
 */
#include "ui/controls/SliderGeometry.h"

#include <gtest/gtest.h>

namespace {

TEST(SliderGeometry, ValueUnderPointStaysInRange) {
    // Track 100..220 with a 20-pixel thumb: 100 pixels of travel, steps of 100/3.
    const SliderTrack track{
        .left = 100, .width = 120, .thumb_width = 20, .minimum = 0, .maximum = 3};
    // Each pair is a pointer x and the value expected. For example, x 160 is 50 pixels past 110,
    // the start of travel plus half a thumb. That is 1.5 steps, and 2 is expected.
    const std::pair<int, int> cases[] = {
        {-500, 0}, {0, 0},   {110, 0}, {119, 0}, {120, 0}, {127, 1}, {143, 1},
        {160, 2},  {177, 2}, {194, 3}, {210, 3}, {211, 3}, {400, 3}, {100000, 3},
    };
    for (const auto& [x, value] : cases) {
        EXPECT_EQ(SliderValueAt(track, x), value) << "x=" << x;
    }
}

// A thumb as wide as its track leaves no travel, and a range with equal ends has one value. Both
// give the minimum.
TEST(SliderGeometry, DegenerateTracksGiveTheMinimum) {
    EXPECT_EQ(
        SliderValueAt({.left = 0, .width = 20, .thumb_width = 20, .minimum = 2, .maximum = 5}, 15),
        2);
    EXPECT_EQ(
        SliderValueAt({.left = 0, .width = 100, .thumb_width = 20, .minimum = 4, .maximum = 4}, 90),
        4);
}

TEST(SliderGeometry, ThumbOffsetFollowsClampedValue) {
    const SliderTrack track{
        .left = 100, .width = 120, .thumb_width = 20, .minimum = 0, .maximum = 4};
    EXPECT_EQ(SliderThumbOffset(track, 0), 0);
    // 100 pixels of travel over four steps is 25 per step, so value 2 sits at 50. Values outside
    // 0..4 clamp to the ends.
    EXPECT_EQ(SliderThumbOffset(track, 2), 50);
    EXPECT_EQ(SliderThumbOffset(track, 4), 100);
    EXPECT_EQ(SliderThumbOffset(track, 9), 100);
    EXPECT_EQ(SliderThumbOffset(track, -3), 0);
}

} // namespace
