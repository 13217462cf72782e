/*
 * Tests MacroSteps, an editable list over a fixed area of three-byte MacroEvent slots. Make copies
 * events into a zeroed Area and loads it, so the slots past them stay empty. Rows are what a list
 * shows: a key event with a pause gives a delay row and a key row, and an absolute move's four
 * slots or a relative move's two make one row each. DeleteRow, InsertDelay, ApplyValue and Insert
 * at an InsertPointFor work on rows and keep the slots packed. RowText takes a callback that names
 * device codes.
 */
#include "plugin/macros/MacroSteps.h"

#include "settings/MacroEvents.h"

#include <gtest/gtest.h>
#include <vector>

// Found by argument lookup, so it lives beside the record's own namespace.
static bool operator==(const MacroEvent& a, const MacroEvent& b) {
    return a.b0 == b.b0 && a.b1 == b.b1 && a.b2 == b.b2;
}

namespace {

using settings::KeyEvent;

MacroSteps Make(std::initializer_list<MacroEvent> events) {
    // Area{} zeroes every slot, so Count stops at the first slot Make did not fill.
    MacroSteps::Area area{};
    std::ranges::copy(events, area.begin());
    MacroSteps steps;
    steps.Load(area);
    return steps;
}

std::u16string Name(uint8_t code) {
    // Any code other than 0x04 is named L-Button, which covers the mouse-left events these tests
    // use.
    return code == 0x04 ? u"A" : u"L-Button";
}

std::vector<std::u16string> Texts(const MacroSteps& steps) {
    std::vector<std::u16string> texts;
    for (int row = 0; row < steps.RowCount(); ++row) {
        texts.push_back(steps.RowText(row, Name));
    }
    return texts;
}

// Four slots, which the tests copy as slots[0] to [3] to form one absolute row.
const auto kAbsolute = settings::AbsoluteMove(100, 50);

TEST(MacroSteps, RowsTextsAndKinds) {
    const MacroSteps steps =
        Make({KeyEvent(true, 400, 0x04), KeyEvent(false, 0, 0x04), kAbsolute.slots[0],
              kAbsolute.slots[1], kAbsolute.slots[2], kAbsolute.slots[3],
              settings::RelativeMove(-5, 3).slots[0], settings::RelativeMove(-5, 3).slots[1],
              KeyEvent(false, 20, settings::kMouseLeft)});
    EXPECT_EQ(steps.Count(), 9);
    EXPECT_EQ(Texts(steps), (std::vector<std::u16string>{
                                u"Delay time 400  MS ", u"A", u"A", u"Absolute X:100  Y:50",
                                u"Relative X:-5  Y:3", u"Delay time 20  MS ", u"L-Button"}));
    // The high 16 bits mark direction: 4014 for the press and 4015 for the releases. The low half
    // is 4009 for key A and 4011 for the mouse button; delay rows are 4008 and movement rows 4007,
    // with nothing above.
    const std::vector<uint32_t> kinds = {4008, 4009 | 4014 << 16, 4009 | 4015 << 16, 4007, 4007,
                                         4008, 4011 | 4015 << 16};
    for (int row = 0; row < steps.RowCount(); ++row) {
        EXPECT_EQ(steps.RowKind(row), kinds[row]) << row;
    }
}

TEST(MacroSteps, DeletingAnAbsoluteRowClearsTheSlotsPastTheEnd) {
    MacroSteps steps = Make({KeyEvent(true, 0, 0x04), kAbsolute.slots[0], kAbsolute.slots[1],
                             kAbsolute.slots[2], kAbsolute.slots[3], KeyEvent(false, 0, 0x04)});
    // The absolute row's four slots go together but count as one row. The release moves up to slot
    // 1 and slots 2 to 5 are zeroed.
    EXPECT_EQ(steps.DeleteRow(1), 1);
    EXPECT_EQ(steps.Count(), 2);
    EXPECT_EQ(steps.Events()[1], KeyEvent(false, 0, 0x04));
    for (int slot = 2; slot < 6; ++slot) {
        EXPECT_TRUE(settings::IsEmpty(steps.Events()[slot])) << slot;
    }
}

TEST(MacroSteps, DeletingPausesAndSteps) {
    MacroSteps steps = Make({KeyEvent(true, 400, 0x04), KeyEvent(false, 100, 0x04)});
    EXPECT_EQ(steps.DeleteRow(0), 1); // the pause only; the press stays
    EXPECT_EQ(steps.Events()[0], KeyEvent(true, 0, 0x04));
    EXPECT_EQ(steps.DeleteRow(2), 2); // the release with its pause row
    EXPECT_EQ(steps.Count(), 1);
    // A row past the end deletes nothing and answers 0.
    EXPECT_EQ(steps.DeleteRow(5), 0);
}

TEST(MacroSteps, InsertedPauseOf6000MsIs300Units) {
    MacroSteps steps = Make({KeyEvent(true, 0, 0x04)});
    ASSERT_TRUE(steps.InsertDelay(0, 6000));
    // 6000 ms is 300 units of 20 ms, 0x12C. This is stored as b0 0x81 (press bit 0x80 plus high
    // byte 0x01) and b1 0x2C, with the code 0x04 kept in b2.
    EXPECT_EQ(steps.Events()[0], (MacroEvent{0x81, 0x2C, 0x04}));
    // A step that has a pause, a pause row and an unknown row take none.
    EXPECT_FALSE(steps.InsertDelay(1, 40));
    EXPECT_FALSE(steps.InsertDelay(0, 40));
    // Every pause the user can enter is limited to 610,000 ms.
    MacroSteps big = Make({KeyEvent(false, 0, 0x04)});
    // 655340 ms would be 32767 units, the full fifteen bits, but is cut to 610000 ms, which is
    // 30500 units.
    ASSERT_TRUE(big.InsertDelay(0, 655340));
    EXPECT_EQ(settings::DelayMs(big.Events()[0]), 610000);
}

TEST(MacroSteps, ValuesChangedInPlaceAreLimited) {
    struct Case {
        bool vertical;
        int64_t value;
        MacroEvent slot;
    };
    // Values are cut to 0x7FFF in size, and the sign picks the direction code in b2: positive X
    // moves right, negative Y up, negative X left by its size, and zero Y down.
    const Case cases[] = {
        {false, 40000, {0x7F, 0xFF, settings::kMoveRight}},
        {true, -40000, {0x7F, 0xFF, settings::kMoveUp}},
        {false, -7, {0x00, 0x07, settings::kMoveLeft}},
        {true, 0, {0x00, 0x00, settings::kMoveDown}},
    };
    for (const Case& c : cases) {
        MacroSteps steps =
            Make({kAbsolute.slots[0], kAbsolute.slots[1], kAbsolute.slots[2], kAbsolute.slots[3]});
        ASSERT_TRUE(steps.ApplyValue(0, c.vertical, c.value));
        EXPECT_EQ(steps.Events()[c.vertical ? 3 : 2], c.slot) << c.value;
        EXPECT_TRUE(steps.IsAbsoluteRow(0)); // the home pair is never touched
    }
    MacroSteps pause = Make({KeyEvent(true, 400, 0x04)});
    // 700000 ms is limited to 610000 ms, just as InsertDelay limits it.
    ASSERT_TRUE(pause.ApplyValue(0, false, 700000));
    EXPECT_EQ(pause.Events()[0], (MacroEvent{0xF7, 0x24, 0x04})); // 30500 units, press kept
    // A negative value removes the pause, so only the key row is left.
    ASSERT_TRUE(pause.ApplyValue(0, false, -5));
    EXPECT_EQ(pause.RowCount(), 1);
    EXPECT_FALSE(pause.ApplyValue(0, false, 10)); // a key row has no value
}

TEST(MacroSteps, InsertBetweenAPauseAndItsEventSwapsThePauses) {
    MacroSteps steps = Make({KeyEvent(true, 400, 0x04)});
    // Asking to insert after the pause row answers the slot of the pause's own event, with between
    // set.
    const auto point = steps.InsertPointFor(0, false); // after the pause row
    EXPECT_EQ(point.position, 0);
    EXPECT_TRUE(point.between);
    const MacroEvent fresh = KeyEvent(true, 60, 0x05);
    ASSERT_TRUE(steps.Insert(point, {&fresh, 1}));
    // The new event goes in front and takes over the 400 ms pause, and the old press takes the new
    // event's 60 ms, so the shown delay stays above the row it preceded.
    EXPECT_EQ(steps.Events()[0], KeyEvent(true, 400, 0x05));
    EXPECT_EQ(steps.Events()[1], KeyEvent(true, 60, 0x04));
}

TEST(MacroSteps, InsertAfterAMovementRowKeepsTheGroupWhole) {
    MacroSteps steps =
        Make({kAbsolute.slots[0], kAbsolute.slots[1], kAbsolute.slots[2], kAbsolute.slots[3]});
    const auto point = steps.InsertPointFor(0, false);
    // After the absolute row means slot 4, past all four of its slots; before it means slot 0.
    EXPECT_EQ(point.position, 4);
    EXPECT_EQ(steps.InsertPointFor(0, true).position, 0);
}

// A movement group has no pause: a step inserted ahead of its row goes ahead of the whole group
// with its own pause, and the group's slots stay as they were.
TEST(MacroSteps, InsertBeforeAMovementRowGoesAheadOfTheWholeGroup) {
    const MacroEvent group[] = {
        {0x07, 0xD0, 0xBE}, {0x07, 0xD0, 0xBC}, {0x00, 0x64, 0xBF}, {0x00, 0x32, 0xBD}};
    MacroSteps steps = Make({group[0], group[1], group[2], group[3], KeyEvent(true, 0, 0x05)});
    const auto point = steps.InsertPointFor(0, true);
    EXPECT_EQ(point.position, 0);
    // between is false because the group has no pause of its own that the new step could be
    // slipped under.
    EXPECT_FALSE(point.between);
    const MacroEvent fresh{0x80, 0x00, 0x04};
    ASSERT_TRUE(steps.Insert(point, {&fresh, 1}));
    const std::vector<MacroEvent> expected = {fresh,    group[0], group[1],
                                              group[2], group[3], KeyEvent(true, 0, 0x05)};
    EXPECT_EQ(std::vector<MacroEvent>(steps.Events().begin(), steps.Events().begin() + 6),
              expected);
    // Rendering the shifted group at row 1 gives the same text as the group alone, so its four
    // slots were not split or altered.
    EXPECT_EQ(steps.RowText(1, Name),
              Make({group[0], group[1], group[2], group[3]}).RowText(0, Name))
        << "still one absolute move";
}

} // namespace
