/*
 * Checks BuildDeviceData, which turns a profile's key assignments and a keyboard layout into the
 * device's key matrix, macro blocks and combination entries. Each test starts from a reset profile
 * and assigns function codes to key indices through the fixture helpers. It then builds for a
 * layout and compares matrix positions, found through LayoutTableOf, with expected device codes or
 * with the factory matrix. The cases cover fixed codes, single keys, disabled and unknown kinds,
 * slot numbering, the ten-slot limits, keys a layout lacks, the language lookup and G keys being
 * left out.
 */
#include "agent/DeviceData.h"

#include "settings/Defaults.h"

#include <gtest/gtest.h>
#include <memory>

using namespace agent;

namespace {

class DeviceDataTest : public testing::Test {
protected:
    DeviceDataTest() : profile_(std::make_unique<tagPROFILE_DATA>()) {
        // Resetting first gives every key its default, so a test changes only the keys it assigns
        // and every other position can be compared with the factory matrix.
        settings::ResetProfileData(*profile_);
    }

    // Returns the key so a caller can then change its kind, event count or events on top of the
    // function assignment.
    tagBUTTON_INFO& assign(int index, int32_t code) {
        tagBUTTON_INFO& key = profile_->keys[index];
        key.kind = KeyKind::function;
        key.functionCode = code;
        return key;
    }

    // The code is 0x200 plus the index. Both counted events carry the marker in their third byte,
    // so the marker shows in the built macro block.
    tagBUTTON_INFO& assign_macro(int index, uint16_t repeat, uint8_t marker) {
        tagBUTTON_INFO& key = assign(index, 0x200 + index);
        key.repeat = repeat;
        key.eventCount = 2;
        key.events[0] = {0x80, 0x01, marker};
        key.events[1] = {0x00, 0x02, marker};
        key.events[2] = {0x80, 0x03, 0x99}; // beyond the count: never sent
        return key;
    }

    // US is the default layout; tests that need another pass it, or one found by
    // LayoutForLanguage.
    DeviceData build(KeyLayout layout = KeyLayout::us) {
        return BuildDeviceData(*profile_, layout);
    }

    std::unique_ptr<tagPROFILE_DATA> profile_;
};

// A reset profile assigns nothing, so the build must reproduce the factory matrix and fill no
// macro or combination slot.
TEST_F(DeviceDataTest, ProfileWithoutAssignmentsIsTheFactoryDevice) {
    const DeviceData data = build();
    EXPECT_EQ(data.matrix, settings::kFactoryMatrix);
    EXPECT_EQ(data.macro_count, 0);
    EXPECT_EQ(data.combination_count, 0);
}

TEST_F(DeviceDataTest, FixedCodesSingleKeysAndDisabledKeys) {
    struct Case {
        int index;
        int32_t code;
        uint8_t kind;
        uint8_t target;
        int expected; // -1: the factory code
    } cases[] = {
        {50, 0x1C5, 2, 0, 0xAB},   // VOLUMN_UP
        {0, 0x195, 2, 0, 0xC7},    // carried out by the agent
        {1, 0x161, 2, 0, 0xC4},    // the first row with the code
        {2, 0x1D1, 2, 0x04, 0x04}, // single key: its target's code
        {3, 0x1D1, 2, 0x00, -1},   // single key without a target
        {4, 0x1E0, 2, 0, -1},      // no table row and not a macro
        {5, 0x1C5, 1, 0, 0x00},    // disabled, whatever its code
        {6, 0x1C5, 3, 0, -1},      // unknown kind
    };
    for (const Case& c : cases) {
        tagBUTTON_INFO& key = assign(c.index, c.code);
        // The raw kind byte replaces the function kind that assign set, so the disabled (1) and
        // unknown (3) cases can be built from the same table.
        key.kind = static_cast<KeyKind>(c.kind);
        // The single-key case reads its target from the first event's third byte: target 0x04 is
        // expected as device code 0x04, and target 0 leaves the factory code.
        key.events[0].b2 = c.target;
    }
    const DeviceData data = build();
    // Position 106 is checked by its number as well, apart from the lookup through the layout
    // table below.
    EXPECT_EQ(data.matrix[106], 0xAB);
    for (const Case& c : cases) {
        const int position = LayoutTableOf(KeyLayout::us)[c.index];
        // A case marked −1 reads the factory code at the same position, so it passes only if the
        // build left that position untouched.
        const int expected = c.expected < 0 ? settings::kFactoryMatrix[position] : c.expected;
        EXPECT_EQ(data.matrix[position], expected) << "key index " << c.index;
    }
}

// Key 3 is assigned before key 1, yet key 1 takes slot 0 (device code 0xB4) and key 3 takes slot 1
// (0xB5). Slots are given in key-index order, not in the order of assignment.
TEST_F(DeviceDataTest, MacroSlotsFollowKeyIndexOrder) {
    assign_macro(3, 0x0102, 0x04);
    assign_macro(1, 0xFFFF, 0x05);
    const DeviceData data = build();
    EXPECT_EQ(data.matrix[LayoutTableOf(KeyLayout::us)[3]], 0xB5);
    EXPECT_EQ(data.matrix[LayoutTableOf(KeyLayout::us)[1]], 0xB4);
    ASSERT_EQ(data.macro_count, 2);
    // Slot 0's block is rebuilt by hand: repeat 0xFFFF in bytes 0–1, high byte first, then the two
    // counted events at three bytes each from byte 2. The uncounted 0x99 event and the rest of the
    // block stay zero.
    MacroBlock first{};
    first[0] = 0xFF;
    first[1] = 0xFF;
    const uint8_t events[] = {0x80, 0x01, 0x05, 0x00, 0x02, 0x05};
    std::copy(std::begin(events), std::end(events), first.begin() + 2);
    EXPECT_EQ(data.macros[0], first);
    // Repeat 0x0102 is stored high byte first as 0x01 0x02. Byte 4 is the third byte of the first
    // event, the marker 0x04.
    EXPECT_EQ(data.macros[1][0], 0x01);
    EXPECT_EQ(data.macros[1][1], 0x02);
    EXPECT_EQ(data.macros[1][4], 0x04);
}

TEST_F(DeviceDataTest, CombinationTakesTheTargetsOfItsPresses) {
    struct Case {
        int eventCount;
        Combination expected;
    } cases[] = {
        {2, {0x11, 0, 0, 0}},
        {4, {0x11, 0x12, 0, 0}},
        {8, {0x11, 0x12, 0x13, 0x14}},
    };
    // Keys 10, 11 and 12 have event counts 2, 4 and 8. Event e has the target 0x11 + e % 4, so the
    // eight events read 11 12 13 14 11 12 13 14.
    for (int i = 0; i < 3; ++i) {
        tagBUTTON_INFO& key = assign(10 + i, 0x1D2);
        key.eventCount = static_cast<uint8_t>(cases[i].eventCount);
        for (int e = 0; e < 8; ++e) {
            key.events[e].b2 = static_cast<uint8_t>(0x11 + e % 4);
        }
    }
    const DeviceData data = build();
    ASSERT_EQ(data.combination_count, 3);
    for (int i = 0; i < 3; ++i) {
        // The expectations match the targets of the first half of the events. Count 4 gives events
        // 0 and 1 (0x11, 0x12), not events 0 and 2, which would give 0x13.
        EXPECT_EQ(data.combinations[i], cases[i].expected);
        // Combination slot i is shown in the matrix as device code 0xE8 + i.
        EXPECT_EQ(data.matrix[LayoutTableOf(KeyLayout::us)[10 + i]], 0xE8 + i);
    }
}

TEST_F(DeviceDataTest, KeysBeyondTenMacrosOrTenCombinationsKeepTheirFactoryCode) {
    // Keys 0–11 get twelve macros and keys 20–31 get twelve combinations, two more of each than
    // there are slots.
    for (int index = 0; index < 12; ++index) {
        assign_macro(index, 1, 0x04);
    }
    for (int index = 20; index < 32; ++index) {
        assign(index, 0x1D2).eventCount = 2;
    }
    const DeviceData data = build();
    const LayoutTable& us = LayoutTableOf(KeyLayout::us);
    EXPECT_EQ(data.macro_count, 10);
    EXPECT_EQ(data.combination_count, 10);
    // Key 9 fills the tenth macro slot, 0xB4 + 9 = 0xBD. Keys 10 and 11 find no slot and keep
    // their factory codes.
    EXPECT_EQ(data.matrix[us[9]], 0xBD);
    EXPECT_EQ(data.matrix[us[10]], settings::kFactoryMatrix[us[10]]);
    EXPECT_EQ(data.matrix[us[11]], settings::kFactoryMatrix[us[11]]);
    // Key 29 is the tenth combination, 0xE8 + 9 = 0xF1, so key 30 keeps its factory code.
    EXPECT_EQ(data.matrix[us[29]], 0xF1);
    EXPECT_EQ(data.matrix[us[30]], settings::kFactoryMatrix[us[30]]);
}

TEST_F(DeviceDataTest, LayoutPlacesKeysAndIgnoresKeysItLacks) {
    assign(105, 0x1C7); // UK: position 12; US: unused
    assign(104, 0x1C5).kind =
        KeyKind::disabled;      // US: unused, must not disable the key at position 0
    assign_macro(106, 1, 0x04); // US: unused, takes no slot
    // Key 105 has a position only in the UK table, so only the UK build shows its code at position
    // 12.
    EXPECT_EQ(build(KeyLayout::uk).matrix[12], 0xA9);
    const DeviceData us = build(KeyLayout::us);
    // Under US, keys 104–106 have no place. The disabled key must not clear position 0, and the
    // macro must not use up a slot.
    EXPECT_EQ(us.matrix, settings::kFactoryMatrix);
    EXPECT_EQ(us.macro_count, 0);
}

TEST_F(DeviceDataTest, LanguageCodeChoosesTheLayoutExactly) {
    assign(105, 0x1C7);
    // "SP" gives a layout that puts key 105 at position 12. Lower-case "sp" gives one where key
    // 105 has no place, so the match depends on case.
    EXPECT_EQ(build(LayoutForLanguage(u"SP")).matrix[12], 0xA9);
    EXPECT_EQ(build(LayoutForLanguage(u"sp")).matrix, settings::kFactoryMatrix);
}

TEST_F(DeviceDataTest, GKeysAreNotPartOfTheDeviceData) {
    // A function on the first G key leaves the built matrix at its factory codes.
    profile_->gKeys[0].kind = KeyKind::function;
    profile_->gKeys[0].functionCode = 0x1C5;
    EXPECT_EQ(build().matrix, settings::kFactoryMatrix);
}

} // namespace
