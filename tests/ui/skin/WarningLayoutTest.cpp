/*
 * Table-checks WarningButtonsFor for each warning type and WarningSection's naming, comparing
 * whole label pairs so that a wrong cancel label fails as well as a wrong OK label.
 */
#include "ui/skin/WarningLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(WarningLayout, ButtonSetsByType) {
    const WarningButtonItems ok_cancel{u"BUTTON_OK", u"BUTTON_CANCEL"};
    const WarningButtonItems second_set{u"BUTTON_OK_2", u"BUTTON_CANCEL_2"};
    const WarningButtonItems ok_only{u"BUTTON_OK_3", u""};
    // Types 6 to 8, 0, 10 and -1 all get the OK-only pair, whose cancel label is empty.
    const std::pair<int32_t, WarningButtonItems> cases[] = {
        {1, ok_cancel}, {2, ok_cancel},  {3, ok_cancel}, {4, ok_cancel},
        {9, ok_cancel}, {5, second_set}, {0, ok_only},   {6, ok_only},
        {7, ok_only},   {8, ok_only},    {10, ok_only},  {-1, ok_only},
    };
    for (const auto& [type, items] : cases) {
        EXPECT_EQ(WarningButtonsFor(type), items) << type;
    }
    // A negative type keeps its minus sign in the section name.
    EXPECT_EQ(WarningSection(7), u"WARN_7");
    EXPECT_EQ(WarningSection(-2), u"WARN_-2");
}

} // namespace
