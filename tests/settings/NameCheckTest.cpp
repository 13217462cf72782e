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

TEST(NameCheck, OnlyNamesTheFilesCanHoldAreStorableAsProfiles) {
    struct Case {
        std::u16string name;
        bool storable;
    };
    const Case cases[] = {
        {u"Game", true},
        {std::u16string(251, u'a'), true}, // 255 bytes with ".ini"
        {std::u16string(252, u'a'), false},
        {std::u16string(100, u'\u00e9'), true},
        {std::u16string(126, u'\u00e9'), false}, // two bytes each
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
