/*
 * Tests the capture of a key combination from key messages: which keys count, how they are shown
 * as text and which macro events are built from them. OnKey takes a key code and flags, with
 * kPress and kRelease marking the direction. Text names the captured keys in slot order.
 * BuildEvents turns them into a press for each key followed by the releases in reverse order.
 * SlotOf gives each key its slot, and slot 4 holds other keys, as shown for 0x10 and 0x41.
 */
#include "plugin/keys/KeyCapture.h"

#include "platform/inputhook/KeyboardMap.h"
#include "plugin/keys/KeyNames.h"
#include "settings/MacroEvents.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using platform::KeyboardMap;

constexpr platform::LParam kPress = 0x00;
constexpr platform::LParam kRelease = 0x80;

struct Step {
    uint32_t vk;
    platform::LParam flags;
};

// A capture fed with the steps, named without a names file (named keys show "VK:").
struct Capture {
    KeyCapture capture;
    KeyNames names;
    // Feeds the steps in order, as key messages would arrive.
    explicit Capture(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            capture.OnKey(step.vk, step.flags);
        }
    }
    // The names are resolved with the US keyboard layout.
    std::u16string Text() { return capture.Text(names, KeyboardMap::us()); }
};

// Keeps only the non-empty events, in their order.
std::vector<MacroEvent> Used(const KeyCapture::Events& events) {
    std::vector<MacroEvent> used;
    for (const MacroEvent& event : events) {
        if (!settings::IsEmpty(event)) {
            used.push_back(event);
        }
    }
    return used;
}

// Events are compared by their three bytes only.
bool Same(const MacroEvent& a, const MacroEvent& b) {
    return a.b0 == b.b0 && a.b1 == b.b1 && a.b2 == b.b2;
}

TEST(KeyCapture, ModifiersShowInSlotOrderAndOkPressesThemInOrderAndReleasesInReverse) {
    Capture c({{0xA2, kPress}, {0xA0, kPress}, {0x41, kPress}});
    // The keys are pressed as 0xA2, 0xA0, A, but the text follows their slots 0, 1 and 4: 0xA0
    // first, then 0xA2, then A.
    EXPECT_EQ(c.Text(), u"VK:a0 + VK:a2 + A");
    ASSERT_EQ(c.capture.Count(), 3u);
    const KeyCapture::Events events = c.capture.BuildEvents(KeyboardMap::us());
    // Three presses ordered by slot, then the same keys released in reverse, so the third byte
    // runs E1, E0, 04 and back again.
    const uint8_t expected[][3] = {{0x80, 5, 0xE1}, {0x80, 5, 0xE0}, {0x80, 5, 0x04},
                                   {0x00, 5, 0x04}, {0x00, 5, 0xE0}, {0x00, 5, 0xE1}};
    const std::vector<MacroEvent> used = Used(events);
    ASSERT_EQ(used.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_TRUE(Same(used[i], {expected[i][0], expected[i][1], expected[i][2]})) << i;
        // The used events equal the first slots of the raw list, so no empty event comes before
        // them.
        EXPECT_TRUE(Same(events[i], used[i])) << "the events start at the first slot";
    }
}

TEST(KeyCapture, WhatCountsIsTheSetHeldAtTheLastPress) {
    // Keys in the same slot replace each other, so of 0xA5 and 0xA4, both in slot 3, only the
    // later stays; releasing a key after the last press does not drop it.
    const struct {
        const char* what;
        std::vector<Step> steps;
        std::u16string text;
        size_t count;
    } cases[] = {
        {"A then B", {{0x41, kPress}, {0x41, kRelease}, {0x42, kPress}}, u"B", 1},
        {"released after the press still counts",
         {{0xA3, kPress | 1}, {0x43, kPress}, {0x43, kRelease}, {0xA3, kRelease | 1}},
         u"VK:a3 + C",
         2},
        {"right Windows is an ordinary key", {{0x5B, 1}, {0x5C, 1}}, u"VK:5b + VK:5c", 2},
        {"a second other key replaces the first", {{0x41, kPress}, {0x42, kPress}}, u"B", 1},
        {"right alt takes the alt slot", {{0xA5, 1}, {0xA4, kPress}}, u"VK:a4", 1},
        {"media keys are not captured", {{0xAD, 1}, {0xB3, 1}, {0xAC, 1}}, u"VK:ac", 1},
        {"a release alone captures nothing", {{0x41, kRelease}}, u"", 0},
        {"nothing", {}, u"", 0},
    };
    for (const auto& c : cases) {
        Capture capture(c.steps);
        EXPECT_EQ(capture.Text(), c.text) << c.what;
        EXPECT_EQ(capture.capture.Count(), c.count) << c.what;
        // Each captured key yields one press event and one release event, so twice the count.
        EXPECT_EQ(Used(capture.capture.BuildEvents(KeyboardMap::us())).size(), 2 * c.count)
            << c.what;
    }
}

TEST(KeyCapture, ARepeatedMessageIsIgnored) {
    // Auto-repeat sends the same press again: it changes nothing, not even a release's effect
    // that came between two other messages.
    KeyCapture capture;
    // The first press is taken, and the identical message right after it returns false.
    EXPECT_TRUE(capture.OnKey(0x41, kPress));
    EXPECT_FALSE(capture.OnKey(0x41, kPress));
    // Releases return false here and leave the capture as it was; the next press is taken again.
    EXPECT_FALSE(capture.OnKey(0x41, kRelease));
    EXPECT_FALSE(capture.OnKey(0x41, kRelease));
    EXPECT_TRUE(capture.OnKey(0x41, kPress));
    EXPECT_EQ(capture.Count(), 1u);
}

TEST(KeyCapture, ResetForgetsTheCapture) {
    KeyCapture capture;
    capture.OnKey(0x41, kPress);
    capture.Reset();
    EXPECT_EQ(capture.Count(), 0u);
    // After a reset the same message counts again.
    EXPECT_TRUE(capture.OnKey(0x41, kPress));
}

TEST(KeyCapture, SlotsOfKeys) {
    const struct {
        uint32_t vk;
        size_t slot;
    } cases[] = {{0xA0, 0}, {0xA1, 0}, {0xA2, 1}, {0xA3, 1}, {0x5B, 2},
                 {0xA4, 3}, {0xA5, 3}, {0x5C, 4}, {0x10, 4}, {0x41, 4}};
    // The paired codes share a slot: 0xA0 and 0xA1 take slot 0, 0xA2 and 0xA3 slot 1, 0xA4 and
    // 0xA5 slot 3, while 0x5B has slot 2 and 0x5C sits with the ordinary keys in slot 4.
    for (const auto& c : cases) {
        EXPECT_EQ(KeyCapture::SlotOf(c.vk), c.slot) << std::hex << c.vk;
    }
}

} // namespace
