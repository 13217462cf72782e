#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class LanguageStrings;

// The categories in which the function panel offers the catalogue of settings/FunctionCodes.h:
// each has a text key, a skin section with one "BUTTON_MODE_%d" item per function, a picture
// folder under "Skins/FuncList/" and a block of consecutive codes.
struct FunctionCategory {
    int code;
    std::u16string_view name_key; // in "FUNC_ADVANCE"
    std::u16string_view section;  // the skin and button section of its page
    std::u16string_view folder;   // under "Skins/FuncList/"
    int button_count;
    int32_t first_code; // button i (from 1) carries first_code + i - 1
    bool offered;       // listed in the category menu
};

inline constexpr int kFirstCategory = 80;
// The page the panel opens on.
inline constexpr int kStartCategory = 80;

// All nine categories in code order.
std::span<const FunctionCategory> FunctionCategories();
const FunctionCategory* FindCategory(int code);
// The category whose block holds the function code, or nullptr.
const FunctionCategory* CategoryOfFunction(int32_t code);

// The element that holds a category's section in the description files: the section key with
// every blank written "_", since an element name cannot hold a blank.
std::u16string SectionElementOf(const FunctionCategory& category);

// The text key of a function code in "FUNC_STRING": the table's name, "MACRO" for 0x200 alone
// (the other macro codes have none), empty for codes outside the table.
std::u16string_view FunctionNameKey(int32_t code);
// What the user reads for a function code, or for a category code 80 … 88 its category's name.
std::u16string FunctionName(LanguageStrings& strings, int32_t code);

// The picture folders of the assignments that are not category buttons.
inline constexpr std::u16string_view kSingleKeyFolder = u"SingleKey";
inline constexpr std::u16string_view kMacroFolder = u"Macro";
inline constexpr std::u16string_view kLaunchFolder = u"Launch";
