#include "plugin/keys/KeyTable.h"

#include "platform/inputhook/KeyboardMap.h"
#include "platform/inputhook/X11KeyboardLayout.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <set>

namespace {

using platform::KeyboardMap;

TEST(KeyTable, HoldsTheUsRowsPlusTheSemicolonAndIsoKeys) {
    EXPECT_EQ(KeyTable().size(), 156u);
    std::set<uint8_t> codes;
    for (const KeyRow& row : KeyTable()) {
        codes.insert(row.device_code);
    }
    // 0x35, 0x39, 0x87, 0x33 and 0x64 appear twice.
    EXPECT_EQ(codes.size(), 151u);
}

TEST(KeyTable, VirtualKeyToDeviceCodeInTheUsLayout) {
    const struct {
        uint32_t vk;
        uint8_t code;
    } cases[] = {
        {0x41, 0x04}, {0x0D, 0x28}, // Enter, whose scan code the keypad's Enter shares
        {0xA0, 0xE1}, {0xA1, 0xE5}, {0xA2, 0xE0}, {0xA3, 0xE4}, // the second row of 1D
        {0xA4, 0xE2}, {0xA5, 0xE6}, {0x5B, 0xE3}, {0x5C, 0xE7}, {0x2D, 0x49}, // always extended
        {0x60, 0x62}, {0x2E, 0x4C}, {0x6E, 0x63}, {0x6F, 0x54}, {0xBF, 0x38},
        {0x13, 0x48}, {0x90, 0x53}, {0x2C, 0x46}, {0x14, 0x39}, {0x26, 0x52},
        {0x21, 0x4B}, {0x0C, 0x9C}, // no key in the layout: the first row of the virtual key
        {0xBA, 0x33}, {0xE2, 0x64}, // the two added rows
        {0xF5, 0x33}, {0x07, 0x00}, {0x00, 0x00},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VirtualKeyToDeviceCode(c.vk, KeyboardMap::us()), c.code) << std::hex << c.vk;
    }
}

TEST(KeyTable, DeviceCodeToVirtualKeyInTheUsLayout) {
    const struct {
        uint32_t code;
        uint32_t vk;
    } cases[] = {
        {0x04, 0x41},
        {0x28, 0x0D},
        {0x58, 0x6C}, // keypad Enter: the table's own key
        {0x35, 0xC0},
        {0x39, 0x14},
        {0x87, 0x99}, // the first row counts
        {0x48, 0x13},
        {0x62, 0x60},
        {0x91, 0xE9},
        {0x90, 0xFF},
        {0x32, 0xF4},
        {0x33, 0xBA},
        {0x64, 0xE2},
        {0xE4, 0xA3},
        {0x4A, 0x24},
        {0x54, 0x6F},
        {0x53, 0x90},
        {0x46, 0x2C},
        {0xE3, 0x5B},
        {0x9C, 0x65},
        {0x66, 0x00}, // the power key: no key of the layout and not a
                      // kept one
        {0x74, 0x00},
        {0x02, 0x00},
        {0xB7, 0x00},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DeviceCodeToVirtualKey(c.code, KeyboardMap::us()), c.vk) << std::hex << c.code;
    }
}

TEST(KeyTable, ALayoutWithoutTheKeysFallsBackOnTheTable) {
    // Extended rows keep their own virtual key only for the navigation and Windows keys; a
    // virtual key without a scan code takes the first row that names it.
    const KeyboardMap none;
    EXPECT_EQ(DeviceCodeToVirtualKey(0x4A, none), 0x24u);
    EXPECT_EQ(DeviceCodeToVirtualKey(0xE3, none), 0x5Bu);
    EXPECT_EQ(DeviceCodeToVirtualKey(0xE4, none), 0u);
    EXPECT_EQ(DeviceCodeToVirtualKey(0x04, none), 0u);
    EXPECT_EQ(DeviceCodeToVirtualKey(0x58, none), 0x6Cu);
    EXPECT_EQ(VirtualKeyToDeviceCode(0x41, none), 0x04);
    EXPECT_EQ(VirtualKeyToDeviceCode(0xA3, none), 0xE4);
}

TEST(KeyTable, LettersFollowTheLayout) {
    const KeyboardMap azerty = KeyboardMap::with_layout(std::vector<platform::LayoutKey>{
        platform::layout_key(24, XK_a), platform::layout_key(38, XK_q)});
    EXPECT_EQ(VirtualKeyToDeviceCode('A', azerty), 0x14); // the key where US has Q
    EXPECT_EQ(DeviceCodeToVirtualKey(0x14, azerty), static_cast<uint32_t>('A'));
    EXPECT_EQ(DeviceCodeToVirtualKey(0x58, azerty), 0x6Cu);
}

TEST(KeyTable, HookKeysTellTheKeypadEnterApart) {
    const KeyboardMap& us = KeyboardMap::us();
    EXPECT_EQ(HookKeyToDeviceCode(0x0D, 0x01, us), 0x58);
    EXPECT_EQ(HookKeyToDeviceCode(0x0D, 0x81, us), 0x58);
    EXPECT_EQ(HookKeyToDeviceCode(0x0D, 0x00, us), 0x28);
    EXPECT_EQ(HookKeyToDeviceCode(0x0D, 0x80, us), 0x28);
    EXPECT_EQ(HookKeyToDeviceCode(0xA3, 0x01, us), 0xE4);
}

} // namespace
