#include "platform/inputhook/KeyboardMap.h"

#include "platform/inputhook/X11KeyboardLayout.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <vector>

namespace {

using platform::KeyboardMap;
using platform::LayoutKey;

// X11 key codes of some keys (the input code plus 8).
constexpr uint32_t kKeyQ = 24;
constexpr uint32_t kKeyA = 38;
constexpr uint32_t kKey1 = 10;
constexpr uint32_t kKeySemicolon = 47;
constexpr uint32_t kKeypadEnter = 104;

TEST(KeyboardMap, UsScanCodesPreferTheKeyWithoutPrefix) {
    const struct {
        uint32_t vk;
        uint32_t scan;
    } cases[] = {
        {0x41, 0x1E}, {0x0D, 0x1C}, // Enter: the main key, not the keypad's
        {0x2D, 0x52}, {0x60, 0x52}, // Insert and keypad 0 share a scan code
        {0xA3, 0x1D}, {0x10, 0x2A}, // side-neutral Shift takes the left key
        {0x11, 0x1D}, {0x12, 0x38}, {0x2C, 0x54}, {0x13, 0x45},
        {0x90, 0x45}, {0x0C, 0},    {0xF5, 0},    {0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeyboardMap::us().scan_code_of(c.vk), c.scan) << std::hex << c.vk;
    }
}

TEST(KeyboardMap, UsVirtualKeysTellThePrefixApart) {
    const struct {
        uint32_t scan;
        bool extended;
        uint32_t vk;
    } cases[] = {
        {0x1C, false, 0x0D}, {0x1C, true, 0x0D}, {0x1D, false, 0xA2}, {0x1D, true, 0xA3},
        {0x52, false, 0x60}, {0x52, true, 0x2D}, {0x45, false, 0x90}, {0x45, true, 0x13},
        {0x35, false, 0xBF}, {0x35, true, 0x6F}, {0x5B, true, 0x5B},  {0x5B, false, 0},
        {0x1E, true, 0},     {0, false, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeyboardMap::us().virtual_key_of(c.scan, c.extended), c.vk)
            << std::hex << c.scan << " " << c.extended;
    }
}

TEST(KeyboardMap, UsCharactersWithCapsLock) {
    const KeyboardMap& us = KeyboardMap::us();
    EXPECT_EQ(us.caps_character(0x41), u'A');
    EXPECT_EQ(us.caps_character(0x31), u'1');
    EXPECT_EQ(us.caps_character(0xBA), u';');
    EXPECT_EQ(us.caps_character(0x0D), 0);
    EXPECT_EQ(us.caps_character(0x70), 0);
}

TEST(KeyboardMap, KeyCodesGiveScanCodeAndPrefix) {
    const auto enter = KeyboardMap::us().key_of_keycode(kKeypadEnter);
    ASSERT_TRUE(enter);
    EXPECT_EQ(enter->virtual_key, 0x0Du);
    EXPECT_TRUE(enter->extended);
    EXPECT_FALSE(KeyboardMap::us().key_of_keycode(0));
    EXPECT_FALSE(KeyboardMap::us().key_of_keycode(300));
}

TEST(KeyboardMap, LayoutSymbolsDecideLettersAndCharacters) {
    // An AZERTY row: "a" where US has Q, "q" where US has A, "&" on the 1 key, "m" on the
    // semicolon key; a German sharp s shows as itself (it has no capital of one letter).
    const std::vector<LayoutKey> layout = {
        platform::layout_key(kKeyQ, XK_a),
        platform::layout_key(kKeyA, XK_q),
        platform::layout_key(kKey1, XK_ampersand),
        platform::layout_key(kKeySemicolon, XK_m),
    };
    const KeyboardMap azerty = KeyboardMap::with_layout(layout);
    EXPECT_EQ(azerty.scan_code_of('A'), 0x10u);
    EXPECT_EQ(azerty.virtual_key_of(0x1E, false), static_cast<uint32_t>('Q'));
    EXPECT_EQ(azerty.caps_character('A'), u'A');
    EXPECT_EQ(azerty.caps_character(0x31), u'&'); // the 1 key keeps its virtual key
    EXPECT_EQ(azerty.virtual_key_of(0x27, false), static_cast<uint32_t>('M'));
    EXPECT_EQ(azerty.scan_code_of(0x0D), 0x1Cu); // keys the layout leaves alone stay US

    EXPECT_EQ(platform::layout_key(1, XK_ssharp).caps_character, u'\u00DF');
    EXPECT_EQ(platform::layout_key(1, XK_udiaeresis).caps_character, u'\u00DC');
    EXPECT_EQ(platform::layout_key(1, XK_Return).caps_character, 0);
    EXPECT_EQ(platform::layout_key(1, XK_udiaeresis).virtual_key, 0u);
}

TEST(KeyboardMap, AnOverrideIsTheActiveMap) {
    const auto fixed = std::make_shared<KeyboardMap>(KeyboardMap::us());
    platform::set_keyboard_map_override(fixed);
    EXPECT_EQ(platform::active_keyboard_map(), fixed);
    platform::set_keyboard_map_override(nullptr);
}

} // namespace
