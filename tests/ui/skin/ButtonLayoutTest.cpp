#include "ui/skin/ButtonLayout.h"

#include <gtest/gtest.h>

namespace {

struct LayoutCase {
    const char16_t* text;
    platform::Rect rect;
    const char16_t* tip;
    bool toggle;
};

TEST(ButtonLayout, ReadsRectangleTipAndToggleFlag) {
    const LayoutCase cases[] = {
        {u"label,10,20,30,40,tip text,TRUE", {10, 20, 40, 60}, u"tip text", true},
        {u"label,10,20,30,40,tip text,FALSE", {10, 20, 40, 60}, u"tip text", false},
        {u"label,10,20,30,40,,", {10, 20, 40, 60}, u"", false},
        // Five fields: the text between the last two commas is the width.
        {u"label,10,20,30,40", {10, 20, 40, 60}, u"30", false},
        // "TRUE" counts anywhere in fields 2 to 7, but not in the label or beyond field 7.
        {u"label,10,20,30,40,TRUE tip,", {10, 20, 40, 60}, u"TRUE tip", true},
        {u"TRUE,10,20,30,40,tip,FALSE", {10, 20, 40, 60}, u"tip", false},
        {u"label,10,20,30,40,tip,FALSE,TRUE", {10, 20, 40, 60}, u"FALSE", false},
        // Case matters, and numbers take their leading digits.
        {u"label,10,20,30,40,tip,true", {10, 20, 40, 60}, u"tip", false},
        {u"label, 7px,x,5,-3,tip,", {7, 0, 12, -3}, u"tip", false},
        // Numbers beyond any screen are held back so that nothing overflows.
        {u"l,2147483647,0,2147483647,5,,", {1 << 20, 0, 2 << 20, 5}, u"", false},
        {u"", {}, u"", false},
        {u"label only", {}, u"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
        const ButtonLayout layout = ParseButtonLayout(c.text);
        EXPECT_EQ(layout.rect, c.rect);
        EXPECT_EQ(layout.tip, c.tip);
        EXPECT_EQ(layout.toggle, c.toggle);
    }
}

} // namespace
