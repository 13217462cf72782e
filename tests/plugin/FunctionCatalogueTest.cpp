// The catalogue's categories and the names the panel and the key page show.
#include "plugin/FunctionCatalogue.h"

#include <gtest/gtest.h>
#include <vector>

// Codes in a block can still have no name key: 0x10B among the mode switches, 0x206 and 0x1E0, as
// well as 0 and negative codes, all give an empty key. 0x1D1 and 0x1D2 share SINGLE_KEY.
TEST(FunctionCatalogue, NameKeysOfCodes) {
    const struct {
        int32_t code;
        std::u16string_view key;
    } cases[] = {
        {0x101, u"MODE_SWITCH1"},
        {0x10B, u""},
        {0x1C5, u"VOLUMN_UP"},
        {0x180, u"LAUNCH_PROGRAM_FUNC"},
        {0x1D1, u"SINGLE_KEY"},
        {0x1D2, u"SINGLE_KEY"},
        {0x200, u"MACRO"},
        {0x206, u""},
        {0x1E0, u""},
        {0, u""},
        {-5, u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FunctionNameKey(c.code), c.key) << std::hex << c.code;
    }
}

// Every code from first_code through first_code + button_count - 1 must map back to the same
// category object. Of the nine categories only those flagged offered are listed, in catalogue
// order.
TEST(FunctionCatalogue, CategoriesCoverTheirBlocksAndOnlyFiveAreOffered) {
    std::vector<int> offered;
    for (const FunctionCategory& category : FunctionCategories()) {
        if (category.offered) {
            offered.push_back(category.code);
        }
        for (int n = 0; n < category.button_count; ++n) {
            EXPECT_EQ(CategoryOfFunction(category.first_code + n), &category);
        }
    }
    EXPECT_EQ(offered, (std::vector<int>{80, 81, 86, 87, 88}));
    EXPECT_EQ(FunctionCategories().size(), 9u);
    EXPECT_EQ(FindCategory(88)->first_code, 0x1C1);
    EXPECT_EQ(FindCategory(89), nullptr);
    // 0x10C has no name key of its own, yet it still belongs to category 80.
    EXPECT_EQ(CategoryOfFunction(0x10C)->code, 80) << "the unnamed mode switches have buttons";
    EXPECT_EQ(CategoryOfFunction(0x1D1), nullptr) << "single key is not a category";
    EXPECT_EQ(CategoryOfFunction(0x200), nullptr);
    EXPECT_EQ(SectionElementOf(*FindCategory(86)), u"FUNC_Quick_Launch_Function");
}
