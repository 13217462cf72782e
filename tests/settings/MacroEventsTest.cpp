/*
 * Checks how a macro step is packed into three bytes b0, b1, b2 and read back. A key step has the
 * press flag in the top bit of b0, a 15-bit delay in 20 ms units across the rest of b0 and b1, and
 * the key code in b2. A mouse movement takes two slots for a relative move or four for an absolute
 * one, and ReadMovementGroup turns those slots back into a group. The file also checks the
 * counting of used slots and the mapping between the stored ReaptTimes value and a playback mode
 * with a count.
 */
#include "settings/MacroEvents.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace settings;

// Flattens the events in b0, b1, b2 order so a whole group compares with a plain byte list.
std::vector<int> Bytes(std::span<const MacroEvent> events) {
    std::vector<int> out;
    for (const MacroEvent& e : events) {
        out.insert(out.end(), {e.b0, e.b1, e.b2});
    }
    return out;
}

TEST(MacroEvents, KeyStepsCarryPressBitDelayAndCode) {
    const MacroEvent press = KeyEvent(true, 400, 0x04);
    const MacroEvent release = KeyEvent(false, 0, 0x04);
    // 400 ms is 20 units, 0x14, in b1; the press flag gives b0 0x80, and the release leaves b0 and
    // b1 zero.
    EXPECT_EQ(Bytes({&press, 1}), (std::vector<int>{0x80, 0x14, 0x04}));
    EXPECT_EQ(Bytes({&release, 1}), (std::vector<int>{0x00, 0x00, 0x04}));
    EXPECT_TRUE(IsPress(press));
    EXPECT_FALSE(IsPress(release));
    EXPECT_EQ(DelayMs(press), 400);
    EXPECT_FALSE(IsMovement(press));
}

TEST(MacroEvents, DelayFromMillisecondsIsLimitedAndRoundedDown) {
    struct Case {
        int64_t ms;
        uint16_t units;
    };
    // Units are ms / 20 rounded down, so 39 gives 1 and 609999 gives 30499. 30500 is the cap,
    // reached from 610000 upward, and negative values give 0.
    const Case cases[] = {{0, 0},           {19, 0},         {20, 1},          {39, 1},
                          {400, 20},        {609999, 30499}, {610000, 30500},  {610020, 30500},
                          {1 << 30, 30500}, {-20, 0},        {5119 * 20, 5119}};
    for (const Case& c : cases) {
        EXPECT_EQ(DelayUnitsFromMs(c.ms), c.units) << c.ms;
    }
}

TEST(MacroEvents, SettingTheDelayKeepsTheDirection) {
    // 610000 ms hits the 30500-unit cap, so the delay bits start well filled before the delay is
    // set to 100 ms, which is 5 units.
    MacroEvent event = KeyEvent(true, 610000, 0xB7);
    EXPECT_EQ(FifteenBits(event), 30500);
    SetDelayMs(event, 100);
    EXPECT_TRUE(IsPress(event));
    EXPECT_EQ(event.b0, 0x80);
    EXPECT_EQ(event.b1, 5);
    EXPECT_EQ(event.b2, 0xB7);
    SetFifteenBits(event, 0xFFFF); // more than 15 bits never reaches the press bit
    EXPECT_EQ(event.b0, 0xFF);
    EXPECT_EQ(event.b1, 0xFF);
}

TEST(MacroEvents, MovementGroupsAsWrittenAndRecognised) {
    struct Case {
        std::vector<MacroEvent> slots;
        std::vector<int> bytes;
        MovementGroup group;
    };
    const auto relative = [](int dx, int dy) {
        auto m = RelativeMove(dx, dy);
        return std::vector<MacroEvent>(std::begin(m.slots), std::end(m.slots));
    };
    const auto absolute = [](int x, int y) {
        auto m = AbsoluteMove(x, y);
        return std::vector<MacroEvent>(std::begin(m.slots), std::end(m.slots));
    };
    // Each slot holds a 16-bit magnitude in b0 and b1 and a marker in b2 chosen by sign: 0xBF or
    // 0xBE for x, 0xBD or 0xBC for y. Zero is written like a negative. A magnitude above 32767 is
    // cut to 32767. An absolute move writes two fixed slots and then the coordinates, with a
    // negative coordinate written as 0.
    const Case cases[] = {
        {relative(-5, 3), {0x00, 0x05, 0xBE, 0x00, 0x03, 0xBD}, {false, 2, -5, 3}},
        {relative(7, -9), {0x00, 0x07, 0xBF, 0x00, 0x09, 0xBC}, {false, 2, 7, -9}},
        {relative(0, 0), {0x00, 0x00, 0xBE, 0x00, 0x00, 0xBC}, {false, 2, 0, 0}},
        {relative(40000, 2000), {0x7F, 0xFF, 0xBF, 0x07, 0xD0, 0xBD}, {false, 2, 32767, 2000}},
        {absolute(100, 0),
         {0x07, 0xD0, 0xBE, 0x07, 0xD0, 0xBC, 0x00, 0x64, 0xBF, 0x00, 0x00, 0xBC},
         {true, 4, 100, 0}},
        {absolute(1920, 1080),
         {0x07, 0xD0, 0xBE, 0x07, 0xD0, 0xBC, 0x07, 0x80, 0xBF, 0x04, 0x38, 0xBD},
         {true, 4, 1920, 1080}},
        {absolute(-3, 5),
         {0x07, 0xD0, 0xBE, 0x07, 0xD0, 0xBC, 0x00, 0x00, 0xBE, 0x00, 0x05, 0xBD},
         {true, 4, 0, 5}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Bytes(c.slots), c.bytes);
        const MovementGroup g = ReadMovementGroup(c.slots);
        EXPECT_EQ(g.absolute, c.group.absolute);
        EXPECT_EQ(g.slots, c.group.slots);
        EXPECT_EQ(g.x, c.group.x);
        EXPECT_EQ(g.y, c.group.y);
        // The first slot of every group counts as movement.
        EXPECT_TRUE(IsMovement(c.slots[0]));
    }
}

TEST(MacroEvents, GroupCutAtTheEndOfTheEvents) {
    const auto move = AbsoluteMove(10, 20);
    // Only the x slot of the coordinates is present, so y reads as 0 and the group reports just
    // the slots it could see.
    const MovementGroup g = ReadMovementGroup(std::span(move.slots, 3));
    EXPECT_TRUE(g.absolute);
    EXPECT_EQ(g.slots, 3);
    EXPECT_EQ(g.x, 10);
    EXPECT_EQ(g.y, 0);
    EXPECT_EQ(ReadMovementGroup(std::span(move.slots, 1)).slots, 1);
}

TEST(MacroEvents, CountNonEmptyCountsEverySlotWithAByte) {
    // Index 79 is the last slot, so the count runs to the end and does not stop at the gap in slot
    // 1.
    MacroEvent events[kMacroEventCount] = {};
    EXPECT_EQ(CountNonEmpty(events), 0);
    events[0] = KeyEvent(true, 0, 0x04);
    events[1] = {0, 0, 0}; // a gap is not counted
    events[2] = {0x80, 0, 0};
    events[79] = {0, 1, 0};
    EXPECT_EQ(CountNonEmpty(events), 3);
    EXPECT_TRUE(IsEmpty(events[1]));
}

TEST(MacroEvents, ReaptTimesAndPlaybackModes) {
    struct Case {
        uint16_t stored;
        PlaybackMode mode;
        uint16_t count;
    };
    // A stored 1 means mode 1, 0 means mode 4, 65535 means mode 3, and any other value means mode
    // 2 with that value as the count. Each case is also written back to check the round trip.
    const Case cases[] = {{1, PlaybackMode::mode1, 0},     {0, PlaybackMode::mode4, 0},
                          {65535, PlaybackMode::mode3, 0}, {7, PlaybackMode::mode2, 7},
                          {2, PlaybackMode::mode2, 2},     {65534, PlaybackMode::mode2, 65534}};
    for (const Case& c : cases) {
        const Playback p = PlaybackFor(c.stored);
        EXPECT_EQ(p.mode, c.mode) << c.stored;
        EXPECT_EQ(p.count, c.count) << c.stored;
        EXPECT_EQ(ReaptTimesFor({c.mode, c.count}), c.stored);
    }
    // The count matters only in mode 2; a count of 1 there reloads as mode 1.
    EXPECT_EQ(ReaptTimesFor({PlaybackMode::mode3, 12}), 65535);
    EXPECT_EQ(PlaybackFor(ReaptTimesFor({PlaybackMode::mode2, 1})).mode, PlaybackMode::mode1);
}

} // namespace
