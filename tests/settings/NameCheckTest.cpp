#include "settings/NameCheck.h"

#include "platform/base/Text.h"

#include <gtest/gtest.h>

namespace {

TEST(NameCheck, OnlyNamesThatStayInTheirFolderAreUsable) {
    struct Case {
        std::u16string_view name;
        bool usable;
    };
    const Case cases[] = {
        {u"Profile 1", true}, {u"Game", true},
        {u"...", true},       {u".hidden", true},
        {u"a..b", true},      {u"Ünïcode ✓", true},
        {u"", false},         {u".", false},
        {u"..", false},       {u"../x", false},
        {u"a/b", false},      {u"a\\b", false},
        {u"/", false},        {u"\\", false},
        {u"x/", false},       {std::u16string_view(u"..\0x", 4), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(settings::IsUsableName(c.name), c.usable);
    }
}

// Names a settings file or the file system cannot hold: a line break would split the entry that
// records the name, lone surrogates would all become one file name, long names no file at all.
TEST(NameCheck, NamesTheFilesCannotHoldAreUnusable) {
    const std::u16string cjk_249_bytes(83, u'\u6F22'); // three UTF-8 bytes each
    struct Case {
        std::u16string name;
        bool usable;
    };
    const Case cases[] = {
        {u"a\nb", false},
        {u"a\rb", false},
        {u"tab\there", false},
        {u"\x1F", false},
        {u"del\x7F", false},
        {u"\xD800", false},
        {u"\xDC00", false},
        {u"x\xDC00\xD800", false},
        {u"\xD83D\xDE00 smile", true}, // a surrogate pair is one character
        {u"\x80 and \xA0", true},
        {std::u16string(249, u'a'), true},
        {std::u16string(250, u'a'), false},
        {std::u16string(252, u'a'), false},
        {cjk_249_bytes, true},
        {cjk_249_bytes + u"\u6F22", false},
        {std::u16string(86, u'\u6F22'), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(settings::IsUsableName(c.name), c.usable) << c.name.size();
    }
}

TEST(NameCheck, OnlyNamesTheFilesCanHoldAreStorableAsProfiles) {
    struct Case {
        std::u16string name;
        bool storable;
    };
    const Case cases[] = {
        {u"Game", true},
        {std::u16string(249, u'a'), true}, // room left for the longest extension
        {std::u16string(250, u'a'), false},
        {std::u16string(124, u'\u00e9'), true},
        {std::u16string(125, u'\u00e9'), false}, // two bytes each
        {u"", false},
        {u"..", false},
        {u"a/b", false},
        {u"a\nb", false},
        {u" Game", false},
        {u"Game ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::utf16_to_utf8(c.name));
        EXPECT_EQ(settings::IsStorableProfileName(c.name), c.storable);
    }
}

} // namespace
