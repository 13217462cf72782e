#include "settings/NameCheck.h"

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

} // namespace
