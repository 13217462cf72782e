/*
 * Checks the text conversions between UTF-8, UTF-16, UTF-32 and Windows-1252, and that bad input
 * turns into U+FFFD or '?' rather than failing. It also covers ASCII-only case folding and
 * comparison, leading_int parsing, copying into fixed char16_t arrays with truncation, and blank
 * trimming.
 */
#include "platform/base/Text.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Text, Utf8RoundTripsEveryPlane) {
    // Characters needing one, two, three and four UTF-8 bytes, the last a surrogate pair in
    // UTF-16, all survive a round trip.
    const std::u16string text = u"A\u00e9\u20ac\U0001F600z";
    EXPECT_EQ(utf8_to_utf16(utf16_to_utf8(text)), text);
    EXPECT_EQ(utf16_to_utf8(u"\u00e9"), "\xC3\xA9");
}

TEST(Text, InvalidUtf8BecomesReplacementCharacters) {
    struct Case {
        std::string input;
        std::u16string expected;
    } cases[] = {
        {"a\xFF"
         "b",
         u"a\uFFFDb"},
        {"\xC3", u"\uFFFD"},             // truncated at the end
        {"\xE2\x82z", u"\uFFFDz"},       // truncated in the middle
        {"\xC0\xAF", u"\uFFFD\uFFFD"},   // overlong
        {"\xED\xA0\x80", u"\uFFFD"},     // encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD"}, // beyond U+10FFFF
    };
    // Every malformed case must be both replaced on decoding and rejected by is_valid_utf8.
    for (const auto& c : cases) {
        EXPECT_EQ(utf8_to_utf16(c.input), c.expected) << c.input;
        EXPECT_FALSE(is_valid_utf8(c.input));
    }
    EXPECT_TRUE(is_valid_utf8("plain \xC3\xA9"));
}

TEST(Text, UnpairedSurrogateBecomesReplacementInUtf8) {
    // A lone high surrogate becomes U+FFFD, three bytes in UTF-8, and the following 'x' is kept.
    EXPECT_EQ(utf16_to_utf8(std::u16string(1, char16_t(0xD800)) + u"x"), "\xEF\xBF\xBDx");
}

TEST(Text, Utf32DecodesPairsAndReplacesUnpairedSurrogates) {
    std::u16string text = u"a\U0001F600";
    text += char16_t(0xDC00);
    text += u"b";
    text += char16_t(0xD800);
    // A valid pair gives one code point; a lone low surrogate in the middle and a high surrogate
    // at the end each become U+FFFD.
    EXPECT_EQ(utf16_to_utf32(text), std::u32string(U"a\U0001F600\uFFFDb\uFFFD"));
}

TEST(Text, Windows1252MapsTheHighControlsRange) {
    EXPECT_EQ(cp1252_to_utf16("\x80\x9F\xE9"), u"\u20ac\u0178\u00e9");
    // A character with no single-byte form becomes '?'.
    EXPECT_EQ(utf16_to_cp1252(u"\u20ac\u00e9\u4e2d"), "\x80\xE9?");
}

TEST(Text, CaseInsensitiveComparisonIsAsciiOnly) {
    EXPECT_TRUE(equals_no_case(u"Strings.XML", u"strings.xml"));
    // Only ASCII letters fold, so accented letters differing in case stay unequal.
    EXPECT_FALSE(equals_no_case(u"\u00e9", u"\u00c9"));
    EXPECT_LT(compare_no_case(u"abc", u"ABD"), 0);
    EXPECT_GT(compare_no_case(u"abcd", u"ABC"), 0);
    EXPECT_GT(compare_no_case(u"A_", u"ab"), 0); // '_' sorts after 'B' once upper-cased
    EXPECT_EQ(to_ascii_upper(u"mode_1\u00e9"), u"MODE_1\u00e9");
    EXPECT_TRUE(ends_with_no_case(u"game.EXE", u".exe"));
}

// leading_int skips leading blanks, takes one optional sign and the digits that follow, stops at
// the first non-digit, and gives 0 when there are none; "0x10" yields just the 0, and 4294967295
// comes back as -1.
TEST(Text, LeadingIntReadsLeadingDigits) {
    struct Case {
        std::u16string text;
        int32_t expected;
    } cases[] = {
        {u"42", 42}, {u"42abc", 42}, {u"  7", 7},  {u"abc", 0},         {u"", 0},
        {u"-1", -1}, {u"+5", 5},     {u"0x10", 0}, {u"4294967295", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(leading_int(c.text), c.expected) << utf16_to_utf8(c.text);
    }
}

TEST(Text, CopyToArrayCutsAndTerminates) {
    char16_t field[4];
    // A four-element field holds three characters plus the terminator, so "abcdef" is cut to
    // "abc".
    copy_to_array(field, u"abcdef");
    EXPECT_EQ(array_text(field), u"abc");
    copy_to_array(field, u"x");
    // A shorter copy zero-fills the rest of the field, not just the element after the text.
    EXPECT_EQ(field[1], u'\0');
    EXPECT_EQ(field[3], u'\0');
    EXPECT_EQ(trim_blanks(u" \t a b \t"), u"a b");
}
