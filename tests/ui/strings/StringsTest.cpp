#include "ui/strings/Strings.h"

#include "platform/base/Text.h"
#include "tests/ui/xml/XmlTestFiles.h"

#include <gtest/gtest.h>

namespace {

constexpr std::string_view kStrings =
    "<Strings><GLOBAL><LANG>SP</LANG><FONT>Noto Sans</FONT><SIZE>12</SIZE></GLOBAL>"
    "<MAIN><PROFILE>Profil</PROFILE></MAIN></Strings>";

TEST(Strings, FileIsFoundWithoutRegardToCase) {
    TempFolder folder;
    folder.Write("STRINGS.XML", kStrings);
    ASSERT_TRUE(LoadStrings(folder.Folder()));
    EXPECT_EQ(LookupString(u"MAIN", u"PROFILE"), u"Profil");
    KeepLanguage();
    EXPECT_EQ(KeptLanguage(), u"SP");
    EXPECT_TRUE(IsLanguage(u"SP"));
    EXPECT_FALSE(IsLanguage(u"sp"));
    EXPECT_EQ(CurrentKeyLayout(), KeyLayout::uk);
}

TEST(Strings, MissingFileLeavesEverythingEmpty) {
    TempFolder folder;
    EXPECT_FALSE(LoadStrings(folder.Folder()));
    EXPECT_TRUE(StringsDocument().IsEmpty());
    EXPECT_EQ(LookupString(u"MAIN", u"PROFILE"), u"");
    KeepLanguage();
    EXPECT_EQ(KeptLanguage(), u"");
    EXPECT_EQ(CurrentKeyLayout(), KeyLayout::us);
    ButtonFont font{u"Meiryo UI"};
    ApplyStringsFont(StringsDocument(), font);
    EXPECT_EQ(font.face, u"Meiryo UI");
    EXPECT_EQ(font.height, ButtonFont::kBuiltInHeight);
    EXPECT_EQ(font.weight, ButtonFont::kBuiltInWeight);
}

TEST(Strings, ButtonsLoadOnlyWhileTheDocumentIsEmpty) {
    TempFolder first;
    TempFolder second;
    first.Write("strings.xml", "<s><MAIN><PROFILE>one</PROFILE></MAIN></s>");
    second.Write("Strings.xml", "<s><MAIN><PROFILE>two</PROFILE></MAIN></s>");
    LoadStrings(first.Folder() + u"none/");
    LoadStringsIfEmpty(first.Folder());
    LoadStringsIfEmpty(second.Folder());
    EXPECT_EQ(LookupString(u"MAIN", u"PROFILE"), u"one");
}

TEST(Strings, GlobalItemsSetTheButtonFont) {
    struct Case {
        const char* global;
        std::u16string_view face;
        int32_t height;
    };
    const Case cases[] = {
        {"<GLOBAL><FONT>Noto Sans</FONT><SIZE>12</SIZE></GLOBAL>", u"Noto Sans", 12},
        {"<GLOBAL><SIZE>16px</SIZE></GLOBAL>", u"Built In", 16},
        {"<GLOBAL><SIZE>large</SIZE></GLOBAL>", u"Built In", 0},
        {"<GLOBAL><FONT></FONT><SIZE></SIZE></GLOBAL>", u"Built In", 14},
        {"<GLOBAL/><GLOBAL><FONT>Second</FONT><SIZE>9</SIZE></GLOBAL>", u"Built In", 14},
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
