/*
 * Checks the wire form of messages posted between programs, which message numbers may cross,
 * remote window handles that pack a native window with a slot, and ChildDirectory. ChildDirectory
 * gives each child window title a stable slot and publishes present titles as "slot\ttitle\n"
 * lines, which find_in reads back and title_of maps the other way.
 */
#include "platform/desktop/WireMessage.h"

#include "platform/desktop/ChildDirectory.h"
#include "platform/window/Dispatch.h"
#include "platform/window/MessageNumbers.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::desktop;

TEST(WireMessage, ParametersCrossWithTheirFullWidthAndSign) {
    // The cases reach both ends of each field: all bits of wparam, a full 64-bit wparam, and the
    // minimum and maximum lparam, so the encoding must keep full width and sign.
    const wire::Post cases[] = {
        {0x650, 0, 0, 0},
        {0x656, 3, 0x12, (0x11 << 16) | 0x22},
        {0xC000, 0, 1, -1},
        {0xFFFF, 0xFFFF, ~WParam{0}, INTPTR_MIN},
        {0x0010, 7, WParam{0x123456789ABCDEF0}, INTPTR_MAX},
        {0x5401, 1, 0, -2},
    };
    for (const auto& post : cases) {
        EXPECT_EQ(wire::decode(wire::encode(post)), post) << std::hex << post.message;
    }
}

TEST(WireMessage, OnlyMessagesWithPlainNumbersCrossPrograms) {
    // create, set_text, timer and quit are refused, and so is any number above 0xFFFF, while
    // registered_last is still allowed.
    const std::pair<uint32_t, bool> cases[] = {
        {msg::close, true},   {msg::command, true},   {msg::user, true},
        {0x650, true},        {0x5401, true},         {msg::registered_last, true},
        {msg::create, false}, {msg::set_text, false}, {msg::timer, false},
        {msg::quit, false},   {0x10000, false},       {0xFFFFFFFF, false},
    };
    for (const auto& [message, crosses] : cases) {
        EXPECT_EQ(wire::may_cross_programs(message), crosses) << std::hex << message;
    }
}

TEST(WireMessage, RemoteHandlesKeepWindowAndSlot) {
    // Both the native window 0x1FFFFFFF and slot 0xABCD come back unchanged from the packed
    // handle.
    const WindowHandle handle = wire::remote_handle(0x1FFFFFFF, 0xABCD);
    EXPECT_TRUE(is_remote(handle));
    EXPECT_EQ(wire::native_window_of(handle), 0x1FFFFFFFu);
    EXPECT_EQ(wire::slot_of(handle), 0xABCD);
    // A plain small handle is local, not remote.
    EXPECT_FALSE(is_remote(WindowHandle{12}));
}

TEST(ChildDirectory, SlotsStayWithTheirTitleAndArePublishedForPresentChildren) {
    ChildDirectory directory;
    const std::string first = directory.publish({u"HALVRA_MECHANICAL_Configuare", u"Panel"});
    // Slots start at 1 and follow first-seen order.
    EXPECT_EQ(first, "1\tHALVRA_MECHANICAL_Configuare\n2\tPanel\n");
    // A title that left and came back keeps its slot; a new one gets the next.
    const std::string second = directory.publish({u"Other", u"HALVRA_MECHANICAL_Configuare"});
    EXPECT_EQ(second, "3\tOther\n1\tHALVRA_MECHANICAL_Configuare\n");
    // find_in ignores ASCII case; Panel is absent from the second text even though title_of(2)
    // still knows it.
    EXPECT_EQ(ChildDirectory::find_in(second, u"halvra_mechanical_configuare"), 1);
    EXPECT_EQ(ChildDirectory::find_in(second, u"Panel"), std::nullopt);
    EXPECT_EQ(directory.title_of(2), u"Panel");
    // Slot 0 is never issued, and unissued slots give nullopt.
    EXPECT_EQ(directory.title_of(0), std::nullopt);
    EXPECT_EQ(directory.title_of(9), std::nullopt);
}

TEST(ChildDirectory, MalformedPublishedTextIsSkipped) {
    // Each rejected line fails one rule: a non-number slot, slot 0, a slot too large, a space
    // instead of a tab, or no closing newline on the last line; only "4\tE" is whole.
    const std::string text = "x\tA\n0\tB\n70000\tC\n5 D\n\n4\tE\n6\tF";
    for (const auto* title : {u"A", u"B", u"C", u"D", u"F"}) {
        EXPECT_EQ(ChildDirectory::find_in(text, title), std::nullopt);
    }
    EXPECT_EQ(ChildDirectory::find_in(text, u"E"), 4);
    // Titles that cannot be read back are left out.
    ChildDirectory directory;
    // An empty title, or one containing a newline or tab, would break the line format, so publish
    // leaves it out.
    EXPECT_EQ(directory.publish({u"", u"a\nb", u"tab\there"}), "");
}
