/*
 * Checks the printf-like format over UTF-16 patterns: %s, %d, %u and %x/%X with width, zero
 * padding, left alignment and %%. Malformed patterns never fail: a missing or wrong-kind argument
 * gives empty text or 0, and a stray or unknown conversion is dropped.
 */
#include "platform/base/Format.h"

#include <gtest/gtest.h>

using platform::format;

TEST(Format, PatternsOfTheSystem) {
    EXPECT_EQ(format(u"%s%s%s.ini", u"/home/u/", u"MECHANICAL/Profiles/", u"Game"),
              u"/home/u/MECHANICAL/Profiles/Game.ini");
    EXPECT_EQ(format(u"Mode_%d", 3), u"Mode_3");
    EXPECT_EQ(format(u"MyXlistIconInfo%d", 12), u"MyXlistIconInfo12");
    EXPECT_EQ(format(u"%s %d", std::u16string(u"Profile"), 1), u"Profile 1");
    EXPECT_EQ(format(u"%02x", 10), u"0a");
    EXPECT_EQ(format(u"%02X", 255), u"FF");
    EXPECT_EQ(format(u"%x", 0x1C7), u"1c7");
    EXPECT_EQ(format(u"%02d:%02d", 5, 12), u"05:12");
    EXPECT_EQ(format(u"%d", -42), u"-42");
    // Zero padding counts the sign in the width: width 3 for -4 gives "-04", not "-004".
    EXPECT_EQ(format(u"%03d", -4), u"-04");
    EXPECT_EQ(format(u"100%%"), u"100%");
    // -1 under %u is read as a 32-bit unsigned value, giving 4294967295.
    EXPECT_EQ(format(u"%u", -1), u"4294967295");
}

TEST(Format, BadPatternsNeverCrash) {
    EXPECT_EQ(format(u"%s and %d"), u" and 0"); // missing arguments
    EXPECT_EQ(format(u"%d", u"text"), u"0");    // wrong kind
    EXPECT_EQ(format(u"%s", 5), u"");           // wrong kind
    EXPECT_EQ(format(u"end %"), u"end ");       // dangling percent
    EXPECT_EQ(format(u"%q%d", 1), u"1");        // unknown conversion consumes nothing
    // A width pads on the left by default; a '-' flag pads on the right instead, as "7  " shows.
    EXPECT_EQ(format(u"%5s|%-3d|", u"ab", 7), u"   ab|7  |");
}
