/*
 * Exercises LanguageStrings: finding the strings file in a folder whatever the case of its name,
 * lookups by section and key, the language code kept from GLOBAL/LANG and the key layout it picks,
 * and the button font taken from GLOBAL's FONT and SIZE. Each test writes its files into its own
 * TempFolder, so no test sees another's files. LoadIfEmpty is shown to load only while the
 * document has no content.
 */
#include "platform/base/Text.h"
#include "tests/ui/xml/XmlTestFiles.h"
#include "ui/strings/LanguageStrings.h"

#include <gtest/gtest.h>

namespace {

// Language SP, which maps to the uk layout, plus a face and size for ApplyStringsFont to read.
constexpr std::string_view kStrings =
    "<Strings><GLOBAL><LANG>SP</LANG><FONT>Noto Sans</FONT><SIZE>12</SIZE></GLOBAL>"
    "<MAIN><PROFILE>Profil</PROFILE></MAIN></Strings>";

TEST(Strings, FileIsFoundWithoutRegardToCase) {
    TempFolder folder;
    write_test_file(folder, "STRINGS.XML", kStrings);
    LanguageStrings strings;
    ASSERT_TRUE(strings.Load(folder.folder16()));
    EXPECT_EQ(strings.Lookup(u"MAIN", u"PROFILE"), u"Profil");
    strings.KeepLanguage();
    EXPECT_EQ(strings.Language(), u"SP");
    EXPECT_TRUE(strings.IsLanguage(u"SP"));
    // Language comparison is case-sensitive, so "sp" does not match "SP".
    EXPECT_FALSE(strings.IsLanguage(u"sp"));
    EXPECT_EQ(strings.Layout(), KeyLayout::uk);
}

TEST(Strings, MissingFileLeavesEverythingEmpty) {
    TempFolder folder;
    LanguageStrings strings;
    EXPECT_FALSE(strings.Load(folder.folder16()));
    EXPECT_TRUE(strings.IsEmpty());
    EXPECT_EQ(strings.Lookup(u"MAIN", u"PROFILE"), u"");
    strings.KeepLanguage();
    EXPECT_EQ(strings.Language(), u"");
    // With no language kept, the layout falls back to us.
    EXPECT_EQ(strings.Layout(), KeyLayout::us);
    ButtonFont font{u"Meiryo UI"};
    // An empty document leaves the caller's face and the built-in height and weight untouched.
    ApplyStringsFont(strings.Document(), font);
    EXPECT_EQ(font.face, u"Meiryo UI");
    EXPECT_EQ(font.height, ButtonFont::kBuiltInHeight);
    EXPECT_EQ(font.weight, ButtonFont::kBuiltInWeight);
}

TEST(Strings, ButtonsLoadOnlyWhileTheDocumentIsEmpty) {
    TempFolder first;
    TempFolder second;
    write_test_file(first, "strings.xml", "<s><MAIN><PROFILE>one</PROFILE></MAIN></s>");
    write_test_file(second, "Strings.xml", "<s><MAIN><PROFILE>two</PROFILE></MAIN></s>");
    LanguageStrings strings;
    // This Load fails, so the document stays empty: the first LoadIfEmpty loads "one" and the
    // second, finding content, is skipped.
    strings.Load(first.folder16() + u"none/");
    strings.LoadIfEmpty(first.folder16());
    strings.LoadIfEmpty(second.folder16());
    EXPECT_EQ(strings.Lookup(u"MAIN", u"PROFILE"), u"one");
}

// Two instances loaded from different folders keep separate documents and languages, so one load
// never replaces the other's text.
TEST(Strings, EachModuleKeepsItsOwnDocumentAndLanguage) {
    TempFolder hub;
    TempFolder plugin;
    write_test_file(hub, "strings.xml", "<s><GLOBAL><LANG>KR</LANG></GLOBAL></s>");
    write_test_file(plugin, "Strings.xml", kStrings);
    LanguageStrings hub_strings;
    LanguageStrings plugin_strings;
    hub_strings.Load(hub.folder16());
    plugin_strings.Load(plugin.folder16());
    hub_strings.KeepLanguage();
    plugin_strings.KeepLanguage();
    // The hub file has no MAIN section, so its lookup stays empty instead of finding the plug-in's
    // text.
    EXPECT_EQ(hub_strings.Lookup(u"MAIN", u"PROFILE"), u"");
    EXPECT_EQ(plugin_strings.Lookup(u"MAIN", u"PROFILE"), u"Profil");
    EXPECT_EQ(hub_strings.Layout(), KeyLayout::kr);
    EXPECT_EQ(plugin_strings.Layout(), KeyLayout::uk);
}

TEST(Strings, GlobalItemsSetTheButtonFont) {
    struct Case {
        const char* global;
        std::u16string_view face;
        int32_t height;
    };
    // Face comes only from a non-empty FONT, and only the first GLOBAL is read. SIZE takes leading
    // digits ("16px" gives 16), a non-numeric value gives 0, and an empty, negative, above-200 or
    // overflowing value keeps the starting 14. 4294967312 is 2^32 + 16, which would wrap to 16 in
    // 32 bits. A leading blank is accepted, so " 200" gives the top value 200.
    const Case cases[] = {
        {"<GLOBAL><FONT>Noto Sans</FONT><SIZE>12</SIZE></GLOBAL>", u"Noto Sans", 12},
        {"<GLOBAL><SIZE>16px</SIZE></GLOBAL>", u"Built In", 16},
        {"<GLOBAL><SIZE>large</SIZE></GLOBAL>", u"Built In", 0},
        {"<GLOBAL><FONT></FONT><SIZE></SIZE></GLOBAL>", u"Built In", 14},
        {"<GLOBAL/><GLOBAL><FONT>Second</FONT><SIZE>9</SIZE></GLOBAL>", u"Built In", 14},
        // A damaged height keeps the built-in one instead of wrapping to a huge or tiny font.
        {"<GLOBAL><SIZE>99999999999</SIZE></GLOBAL>", u"Built In", 14},
        {"<GLOBAL><SIZE>4294967312</SIZE></GLOBAL>", u"Built In", 14},
        {"<GLOBAL><SIZE>201</SIZE></GLOBAL>", u"Built In", 14},
        {"<GLOBAL><SIZE>-12</SIZE></GLOBAL>", u"Built In", 14},
        {"<GLOBAL><SIZE> 200</SIZE></GLOBAL>", u"Built In", 200},
    };
    for (const Case& c : cases) {
        CXmlDocument strings;
        strings.SetText(u"<Strings>" + platform::utf8_to_utf16(c.global) + u"</Strings>");
        strings.ParseText();
        ButtonFont font{u"Built In"};
        ApplyStringsFont(strings, font);
        EXPECT_EQ(font.face, c.face) << c.global;
        EXPECT_EQ(font.height, c.height) << c.global;
    }
}

// Only exact upper-case codes count: UK, SP and GE share the uk layout, while lower case, a
// trailing blank, empty or unknown codes give us.
TEST(KeyLayout, LanguageCodeChoosesOneOfFiveLayouts) {
    const std::pair<std::u16string_view, KeyLayout> cases[] = {
        {u"UK", KeyLayout::uk}, {u"SP", KeyLayout::uk},  {u"GE", KeyLayout::uk},
        {u"KR", KeyLayout::kr}, {u"JP", KeyLayout::jp},  {u"PR", KeyLayout::pr},
        {u"uk", KeyLayout::us}, {u"sp", KeyLayout::us},  {u"US", KeyLayout::us},
        {u"", KeyLayout::us},   {u"UK ", KeyLayout::us},
    };
    for (const auto& [code, layout] : cases) {
        EXPECT_EQ(LayoutForLanguage(code), layout);
    }
}

} // namespace
