/*
 * Tests ProfileDocument on its own, without files. parse takes raw bytes; write, delete_key and
 * delete_section edit the document in memory and report whether anything changed. bytes returns
 * the text in the encoding it was parsed from, or in UTF-16LE when the new text cannot be held in
 * the old encoding. The table cases give the text before, one edit and the exact text after, so
 * each expectation fixes both the edit and every line it must leave alone.
 */
#include "platform/system/ProfileDocument.h"

#include <gtest/gtest.h>

namespace platform::profile {
namespace {

using text_file::Encoding;

std::string utf16(std::u16string_view text) {
    return text_file::encode(Encoding::utf16le, text);
}

enum class Edit { write, delete_key, delete_section };

struct EditCase {
    const char* name;
    std::u16string before;
    Edit edit;
    std::u16string_view section, key, value;
    std::u16string after;
    bool changes = true;
};

// Runs the case's edit: the value is ignored for deletes, and the key too for delete_section.
bool apply(ProfileDocument& document, const EditCase& c) {
    switch (c.edit) {
    case Edit::write:
        return document.write(c.section, c.key, c.value);
    case Edit::delete_key:
        return document.delete_key(c.section, c.key);
    case Edit::delete_section:
        return document.delete_section(c.section);
    }
    return false;
}

TEST(ProfileDocument, EditsChangeOnlyTheirLines) {
    using enum Edit;
    // An existing key keeps its indentation and spelling while everything after '=' is replaced. A
    // new key goes after its section's last key, before any blank line, and in a repeated section
    // the key's own part is the one edited.
    const EditCase cases[] = {
        {"fresh file", u"", write, u"GROUP", u"CurrentProfileName", u"Game",
         u"[GROUP]\r\nCurrentProfileName=Game\r\n"},
        {"replace in place", u"[S]\r\nA=1\r\nB=2\r\n", write, u"S", u"A", u"9",
         u"[S]\r\nA=9\r\nB=2\r\n"},
        {"replace keeps the key as written", u"[S]\r\n  a = 1 \r\n", write, u"S", u"A", u"x",
         u"[S]\r\n  a =x\r\n"},
        {"names without case", u"[Setting]\r\nProfile=0\r\n", write, u" SETTING ", u"profile", u"2",
         u"[Setting]\r\nProfile=2\r\n"},
        {"key appended to its section", u"[S]\r\nA=1\r\n\r\n[T]\r\nB=2\r\n", write, u"S", u"C",
         u"3", u"[S]\r\nA=1\r\nC=3\r\n\r\n[T]\r\nB=2\r\n"},
        {"key into an empty section", u"[S]\r\n[T]\r\n", write, u"S", u"A", u"",
         u"[S]\r\nA=\r\n[T]\r\n"},
        {"section appended to the file", u"[S]\r\nA=1\r\n", write, u"T", u"B", u"2",
         u"[S]\r\nA=1\r\n[T]\r\nB=2\r\n"},
        {"last line without line end", u"[S]\r\nA=1", write, u"S", u"B", u"2",
         u"[S]\r\nA=1\r\nB=2\r\n"},
        {"key without value", u"[S]\r\nA\r\n", write, u"S", u"A", u"1", u"[S]\r\nA=1\r\n"},
        {"second part of a repeated section", u"[S]\r\nA=1\r\n[T]\r\n[s]\r\nB=2\r\n", write, u"S",
         u"B", u"3", u"[S]\r\nA=1\r\n[T]\r\n[s]\r\nB=3\r\n"},
        {"delete key", u"[S]\r\nA=1\r\nB=2\r\n", delete_key, u"s", u"a", u"", u"[S]\r\nB=2\r\n"},
        {"delete missing key", u"[S]\r\nA=1\r\n", delete_key, u"S", u"X", u"", u"[S]\r\nA=1\r\n",
         false},
        {"delete section with its lines", u"[S]\r\nA=1\r\n\r\n[T]\r\nB=2\r\n[S]\r\nC=3\r\n",
         delete_section, u"s", u"", u"", u"[T]\r\nB=2\r\n"},
    };
    for (const EditCase& c : cases) {
        ProfileDocument document = ProfileDocument::parse(utf16(c.before));
        // changes defaults to true; only deleting a missing key reports false, and its bytes stay
        // the same.
        EXPECT_EQ(apply(document, c), c.changes) << c.name;
        EXPECT_EQ(document.bytes(), utf16(c.after)) << c.name;
    }
}

TEST(ProfileDocument, FindsTrimmedValuesWithoutCase) {
    // The orphan key comes before any section and is not found even under an empty section name.
    // Names and values are trimmed, a bare key reads as empty, and spaces and backslashes inside a
    // value are kept.
    const auto document = ProfileDocument::parse(
        utf16(u"Orphan=1\r\n[ Setting ]\r\n  Profile =  2  \r\nEmpty=\r\nBare\r\n"
              u"Path=C:\\a b\\c.exe\r\n[Other]\r\nProfile=5\r\n"));
    const struct {
        std::u16string_view section, key;
        std::optional<std::u16string_view> value;
    } cases[] = {
        {u"setting", u"PROFILE", u"2"},
        {u"Setting", u"Empty", u""},
        {u"Setting", u"bare", u""},
        {u"Setting", u"Path", u"C:\\a b\\c.exe"},
        {u"Other", u"Profile", u"5"},
        {u"Setting", u"Missing", std::nullopt},
        {u"Nowhere", u"Profile", std::nullopt},
        {u"", u"Orphan", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(document.find(c.section, c.key), c.value)
            << std::string(c.key.begin(), c.key.end());
    }
    EXPECT_EQ(document.section_names(), (std::vector<std::u16string>{u"Setting", u"Other"}));
    // Key names keep the spelling in the file, in file order, while the section is looked up
    // without case.
    EXPECT_EQ(document.key_names(u"SETTING"),
              (std::vector<std::u16string>{u"Profile", u"Empty", u"Bare", u"Path"}));
}

TEST(ProfileDocument, FilesKeepTheirEncoding) {
    // UTF-8, UTF-16LE and UTF-16BE files stay in their encoding. A Windows-1252 file stays so when
    // the new value fits (the euro sign becomes byte 0x80), but is rewritten whole as UTF-16LE
    // when it does not, as with omega.
    const struct {
        const char* name;
        std::string before;
        std::u16string a; // the value of A as read
        std::u16string b; // the value written to B
        std::string after;
    } cases[] = {
        {"UTF-8", "[S]\r\nA=\xC3\xA9\r\n", u"\u00E9", u"\u20AC",
         "[S]\r\nA=\xC3\xA9\r\nB=\xE2\x82\xAC\r\n"},
        {"Windows-1252", "[S]\r\nA=\xE9\r\n", u"\u00E9", u"\u20AC", "[S]\r\nA=\xE9\r\nB=\x80\r\n"},
        {"Windows-1252 widened rather than lossy", "[S]\r\nA=\xE9\r\n", u"\u00E9", u"\u03A9",
         utf16(u"[S]\r\nA=\u00E9\r\nB=\u03A9\r\n")},
        {"UTF-16LE", utf16(u"[S]\r\nA=1\r\n"), u"1", u"\u03A9",
         utf16(u"[S]\r\nA=1\r\nB=\u03A9\r\n")},
        {"UTF-16BE", text_file::encode(Encoding::utf16be, u"[S]\r\nA=x\r\n"), u"x", u"y",
         text_file::encode(Encoding::utf16be, u"[S]\r\nA=x\r\nB=y\r\n")},
    };
    for (const auto& c : cases) {
        ProfileDocument document = ProfileDocument::parse(c.before);
        EXPECT_EQ(document.find(u"S", u"A"), std::optional<std::u16string_view>(c.a)) << c.name;
        ASSERT_TRUE(document.write(u"S", u"B", c.b)) << c.name;
        EXPECT_EQ(document.bytes(), c.after) << c.name;
    }
}

TEST(ProfileDocument, RefusesEntriesThatCannotBeReadBack) {
    // Refused are an empty or blank section, an empty key, a key with '=' or brackets, and line
    // breaks in any part. Each refusal leaves the bytes exactly as parsed.
    const struct {
        std::u16string_view section, key, value;
    } cases[] = {
        {u"", u"A", u"1"},     {u"  ", u"A", u"1"},   {u"S", u"", u"1"},
        {u"S", u"A=B", u"1"},  {u"S", u"[X]", u"1"},  {u"S", u"A", u"1\r\nB=2"},
        {u"S\nT", u"A", u"1"}, {u"S", u"A\rB", u"1"},
    };
    const std::string before = utf16(u"[S]\r\nA=0\r\n");
    for (const auto& c : cases) {
        ProfileDocument document = ProfileDocument::parse(before);
        EXPECT_FALSE(document.write(c.section, c.key, c.value));
        EXPECT_EQ(document.bytes(), before);
    }
}

} // namespace
} // namespace platform::profile
