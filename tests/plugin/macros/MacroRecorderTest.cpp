#include "plugin/macros/MacroRecorder.h"

#include "settings/MacroEvents.h"

#include <gtest/gtest.h>

namespace {

using Delay = MacroRecorder::DelayMode;
using Mouse = MacroRecorder::MouseMode;

constexpr uint32_t kVkA = 0x41;
constexpr uint8_t kCodeA = 0x04;
constexpr uint32_t kRelease = 0x80;

struct Fixture {
    MacroSteps steps;
    MacroRecorder recorder{steps};
    int selected = -1;

    void Key(uint32_t vk, uint32_t flags, uint8_t code, uint64_t at) {
        if (const auto row = recorder.OnKey(vk, flags, code, at, selected)) {
            selected = *row;
        }
    }
    void Mouse(uint32_t message, platform::Point point, uint64_t at) {
        if (const auto row = recorder.OnMouse(message, point, at, selected)) {
            selected = *row;
        }
    }
};

TEST(MacroRecorder, DelayModes) {
    struct Case {
        Delay mode;
        uint16_t first;  // units of the first step
        uint16_t second; // of a step 130 ms later
    };
    const Case cases[] = {{Delay::none, 0, 0}, {Delay::recorded, 0, 6}, {Delay::fixed, 2, 2}};
    for (const Case& c : cases) {
        Fixture f;
        f.recorder.delay_mode = c.mode;
        f.recorder.fixed_delay_ms = 40;
        f.recorder.Start();
        f.Key(kVkA, 0, kCodeA, 5000);
        f.Key(kVkA, kRelease, kCodeA, 5130);
        ASSERT_EQ(f.steps.Count(), 2);
        EXPECT_EQ(settings::FifteenBits(f.steps.Events()[0]), c.first);
        EXPECT_EQ(settings::FifteenBits(f.steps.Events()[1]), c.second);
        EXPECT_TRUE(settings::IsPress(f.steps.Events()[0]));
        EXPECT_FALSE(settings::IsPress(f.steps.Events()[1]));
    }
}

TEST(MacroRecorder, AnAutoRepeatingKeyIsRecordedOnce) {
    Fixture f;
    f.recorder.delay_mode = Delay::none;
    f.recorder.Start();
    for (uint64_t at = 0; at < 10; ++at) {
        f.Key(kVkA, 0, kCodeA, at * 30);
    }
    f.Key(kVkA, kRelease, kCodeA, 400);
    f.Key(kVkA, kRelease, kCodeA, 410);
    ASSERT_EQ(f.steps.Count(), 2);
    // A press of a key the steps already hold down is dropped even after another key.
    f.Key(kVkA, 0, kCodeA, 500);
    f.Key(0x42, 0, 0x05, 510);
    f.Key(kVkA, 0, kCodeA, 520);
    EXPECT_EQ(f.steps.Count(), 4);
    // Media keys and keys without a device code make no step; nothing is recorded when off.
    f.Key(0xAD, 0, 0x7F, 600);
    f.Key(0x07, 0, 0, 610);
    f.recorder.Stop();
    f.Key(0x43, 0, 0x06, 620);
    EXPECT_EQ(f.steps.Count(), 4);
}

TEST(MacroRecorder, MouseModesAddMovementsBeforeTheClick) {
    struct Case {
        Mouse mode;
        platform::Point second; // where the second click happens; the first is at (100, 100)
        int slots;              // slots the second click adds
    };
    const Case cases[] = {
        {Mouse::buttons, {130, 80}, 1},   {Mouse::absolute, {130, 80}, 5},
        {Mouse::relative, {130, 80}, 3},  {Mouse::absolute, {130, 100}, 5},
        {Mouse::relative, {100, 80}, 3},  {Mouse::absolute, {100, 100}, 1},
        {Mouse::relative, {100, 100}, 1},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.recorder.mouse_mode = c.mode;
        f.recorder.Start();
        f.Mouse(0x201, {100, 100}, 0);
        const int before = f.steps.Count();
        f.Mouse(0x202, c.second, 50);
        EXPECT_EQ(f.steps.Count() - before, c.slots) << static_cast<int>(c.mode);
        EXPECT_EQ(f.steps.Events()[f.steps.Count() - 1].b2, settings::kMouseLeft);
    }
}

TEST(MacroRecorder, FirstClickInAbsoluteModeMovesToThePointAndRelativeMoveIsSigned) {
    Fixture f;
    f.recorder.mouse_mode = Mouse::absolute;
    f.recorder.Start();
    f.Mouse(0x204, {100, 0}, 0);
    const MacroEvent expected[] = {{0x07, 0xD0, 0xBE},
                                   {0x07, 0xD0, 0xBC},
                                   {0x00, 0x64, 0xBF},
                                   {0x00, 0x00, 0xBC},
                                   {0x80, 0x00, 0xB8}};
    ASSERT_EQ(f.steps.Count(), 5);
    for (int slot = 0; slot < 5; ++slot) {
        EXPECT_EQ(f.steps.Events()[slot].b2, expected[slot].b2) << slot;
        EXPECT_EQ(f.steps.Events()[slot].b1, expected[slot].b1) << slot;
    }
    Fixture r;
    r.recorder.mouse_mode = Mouse::relative;
    r.recorder.Start();
    r.Mouse(0x201, {100, 100}, 0);
    r.Mouse(0x202, {95, 103}, 0);
    EXPECT_EQ(r.steps.RowText(1, [](uint8_t) { return std::u16string(); }), u"Relative X:-5  Y:3");
}

TEST(MacroRecorder, LimitsLeaveRoomForAnAbsoluteMoveAndItsClick) {
    Fixture f;
    f.recorder.delay_mode = Delay::none;
    f.recorder.mouse_mode = Mouse::absolute;
    f.recorder.Start();
    for (uint32_t i = 0; i < 38; ++i) {
        f.Key(kVkA, 0, kCodeA, i);
        f.Key(kVkA, kRelease, kCodeA, i);
    }
    ASSERT_EQ(f.steps.Count(), 76);
    f.Mouse(0x201, {5, 5}, 100);
    EXPECT_EQ(f.steps.Count(), 76);
    f.Key(0x42, 0, 0x05, 200);
    f.Key(0x42, kRelease, 0x05, 200);
    f.Key(0x43, 0, 0x06, 200);
    f.Key(0x43, kRelease, 0x06, 200);
    EXPECT_EQ(f.steps.Count(), 80);
    f.Key(0x44, 0, 0x07, 200);
    EXPECT_EQ(f.steps.Count(), 80);
}

TEST(MacroRecorder, StartModes) {
    Fixture f;
    f.recorder.delay_mode = Delay::none;
    f.recorder.Start();
    f.Key(kVkA, 0, kCodeA, 0);
    f.Key(kVkA, kRelease, kCodeA, 0);
    f.recorder.Stop();
    // Before the selected press: the new step goes first, later ones after it.
    f.recorder.start_mode = MacroRecorder::StartMode::before;
    f.selected = 0;
    f.recorder.Start();
    f.Key(0x42, 0, 0x05, 0);
    f.Key(0x42, kRelease, 0x05, 0);
    f.recorder.Stop();
    const uint8_t order[] = {0x05, 0x05, kCodeA, kCodeA};
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(f.steps.Events()[slot].b2, order[slot]) << slot;
    }
    f.recorder.start_mode = MacroRecorder::StartMode::replace;
    f.recorder.Start();
    EXPECT_EQ(f.steps.Count(), 0);
}

// The decision for a key the keyboard map gives no device code: it is dropped without a word. A
// step with code 0 would be an empty slot, which ends the macro when the file is read, so the
// steps after it would be lost. The pause of the next step counts from the last recorded one.
TEST(MacroRecorder, AKeyWithoutADeviceCodeIsDroppedSilently) {
    Fixture f;
    f.recorder.delay_mode = Delay::recorded;
    f.recorder.Start();
    f.Key(kVkA, 0, kCodeA, 1000);
    EXPECT_FALSE(f.recorder.OnKey(0x07, 0, 0, 1100, f.selected));
    EXPECT_FALSE(f.recorder.OnKey(0x07, kRelease, 0, 1150, f.selected));
    f.Key(kVkA, kRelease, kCodeA, 1300);
    ASSERT_EQ(f.steps.Count(), 2);
    EXPECT_EQ(f.steps.Events()[1].b2, kCodeA);
    EXPECT_EQ(settings::FifteenBits(f.steps.Events()[1]), 15) << "300 ms from the press";
    EXPECT_EQ(f.steps.RowCount(), 3) << "the press, the pause and the release; no empty row";
}

} // namespace
