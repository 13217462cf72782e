/*
 * Checks how KeyNames turns virtual keys and device codes into display text. WriteTable puts a
 * table.xml of CODE_xx elements into a temporary folder. Keys that IsNamedKey accepts take the
 * file's text. Other keys take the character the KeyboardMap types, then the file's text, then
 * bare hex. Name and DeviceCodeName both take the map to consult, and a table written after
 * construction is still found.
 */
#include "plugin/keys/KeyNames.h"

#include "platform/inputhook/KeyboardMap.h"
#include "platform/inputhook/X11KeyboardLayout.h"
#include "tests/support/TempFolder.h"

#include <X11/keysym.h>
#include <fstream>
#include <gtest/gtest.h>
#include <vector>

namespace {

using platform::KeyboardMap;

// The temporary ofstream is destroyed at the end of the statement, which flushes and closes the
// file before any later line reads it.
void WriteTable(const TempFolder& folder, const std::string& items) {
    std::ofstream(folder.folder() + "table.xml")
        << "<?xml version=\"1.0\"?><TABLE><KEYTABLE>" << items << "</KEYTABLE></TABLE>";
}

// 0x0D gains a leading zero as CODE_0d, while 0x201 keeps all three digits with no padding.
TEST(KeyNames, ItemsAreLowerCaseHexWithAtLeastTwoDigits) {
    EXPECT_EQ(KeyNames::ItemOf(0x0D), u"CODE_0d");
    EXPECT_EQ(KeyNames::ItemOf(0xA0), u"CODE_a0");
    EXPECT_EQ(KeyNames::ItemOf(0x201), u"CODE_201");
}

// Membership is a list, not a range: 0xBB, 0xBD and 0xBF are named while 0xBA, 0xBC and 0xBE
// between them are not.
TEST(KeyNames, TheNamedSet) {
    for (const uint32_t named : {0x08u, 0x0Du, 0x10u, 0x14u, 0x1Bu, 0x1Du,  0x20u,  0x2Fu, 0x5Bu,
                                 0x5Du, 0x60u, 0x7Bu, 0x90u, 0xA0u, 0xB7u,  0xBBu,  0xBDu, 0xBFu,
                                 0xC0u, 0xDBu, 0xDDu, 0xDEu, 0xFFu, 0x201u, 0x204u, 0x207u}) {
        EXPECT_TRUE(KeyNames::IsNamedKey(named)) << std::hex << named;
    }
    for (const uint32_t other : {0x07u, 0x15u, 0x30u, 0x41u, 0x5Au, 0x5Eu, 0x7Cu, 0xBAu, 0xBCu,
                                 0xBEu, 0xDCu, 0xE2u, 0xF5u, 0x202u}) {
        EXPECT_FALSE(KeyNames::IsNamedKey(other)) << std::hex << other;
    }
}

// Only 0x0D and 0xBF of the five keys in the file are named, so for the others the layout's
// character comes first unless the file's text starts with VK:.
TEST(KeyNames, NamedKeysFromTheFileOthersFromTheLayout) {
    TempFolder folder;
    WriteTable(folder, "<CODE_0d>Enter</CODE_0d><CODE_41>Letter</CODE_41>"
                       "<CODE_42>VK:key B</CODE_42><CODE_bf>Slash</CODE_bf><CODE_f5>Oem</CODE_f5>");
    KeyNames names(folder.folder16());
    const KeyboardMap& us = KeyboardMap::us();
    const struct {
        uint32_t vk;
        std::u16string name;
    } cases[] = {
        {0x0D, u"Enter"},
        {0x41, u"A"},        // the layout's character wins over the file's text
        {0x42, u"VK:key B"}, // a "VK:" text is kept
        {0x43, u"C"},
        {0xBF, u"Slash"}, // named: the file's text even though the key types "/"
        {0xBA, u";"},
        {0xF5, u"Oem"},   // no key types it: the file's text
        {0xF6, u"f6"},    // nor a text: the hexadecimal code
        {0x1B, u"VK:1b"}, // a named key the file lacks
    };
    for (const auto& c : cases) {
        EXPECT_EQ(names.Name(c.vk, us), c.name) << std::hex << c.vk;
    }
}

// The layout's key at X11 keycode 10 types &, and virtual key 0x31 reaches it here. KeyNames is
// built without a folder, so the name comes from the layout alone.
TEST(KeyNames, AnAmpersandIsDoubled) {
    const KeyboardMap azerty =
        KeyboardMap::with_layout(std::vector{platform::layout_key(10, XK_ampersand)});
    KeyNames names;
    EXPECT_EQ(names.Name(0x31, azerty), u"&&");
}

TEST(KeyNames, WithoutTheFileNamedKeysShowTheirCodeAndTheFileIsReadOnceItExists) {
    TempFolder folder;
    KeyNames names(folder.folder16());
    const KeyboardMap& us = KeyboardMap::us();
    // Without the file, a named key shows VK: and its code unpadded, so 0x0D gives VK:d, unlike
    // the padded element names.
    EXPECT_EQ(names.Name(0x0D, us), u"VK:d");
    EXPECT_EQ(names.Name(0xA2, us), u"VK:a2");
    EXPECT_EQ(names.Name(0x41, us), u"A");
    EXPECT_EQ(names.Name(0x07, us), u"7");
    // Writing the table into the same folder after the first lookups changes the next answer, so
    // the file is not fixed when the object is built.
    WriteTable(folder, "<CODE_0d>Enter</CODE_0d>");
    EXPECT_EQ(names.Name(0x0D, us), u"Enter");
}

TEST(KeyNames, DeviceCodesAndMouseButtons) {
    TempFolder folder;
    WriteTable(folder, "<CODE_6c>Num Enter</CODE_6c><CODE_e1>Left Shift</CODE_e1>");
    KeyNames names(folder.folder16());
    const KeyboardMap& us = KeyboardMap::us();
    // 0xB7 to 0xB9 get fixed mouse button names. Other device codes are named through their
    // virtual key, so 0x58 reaches CODE_6c and 0x04 the layout's A.
    EXPECT_EQ(names.DeviceCodeName(0xB7, us), u"L-Button");
    EXPECT_EQ(names.DeviceCodeName(0xB8, us), u"R-Button");
    EXPECT_EQ(names.DeviceCodeName(0xB9, us), u"M-Button");
    EXPECT_EQ(names.DeviceCodeName(0x58, us), u"Num Enter");
    EXPECT_EQ(names.DeviceCodeName(0x04, us), u"A");
    EXPECT_EQ(names.DeviceCodeName(0x33, us), u";");
}

} // namespace
