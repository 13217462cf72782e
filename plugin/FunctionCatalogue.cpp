/*
 * Lists the function categories in a fixed table and resolves codes against it. A category code
 * (80–88) is looked up directly, and a function code by finding the block of consecutive codes
 * that contains it. Names come from the language strings: category codes from one section, and all
 * other codes from the function table's keys in another.
 */
#include "plugin/FunctionCatalogue.h"

#include "settings/FunctionCodes.h"
#include "ui/strings/LanguageStrings.h"

#include <algorithm>
#include <iterator>

namespace {

// Columns follow FunctionCategory: code, text key, skin section, picture folder, button count,
// first code, menu flag.
constexpr FunctionCategory kCategories[] = {
    {80, u"MODE_SWITCH", u"FUNC_Mode switch", u"ModeSwitch", 12, 0x101, true},
    {81, u"INSTANT_KB_MODE_SWITCH", u"FUNC_Instant_KB_Mode_switch", u"InsKBSwitch", 3, 0x141, true},
    {82, u"INSTANT_MOUSE_MODE_SWITCH", u"FUNC_Instant_Mouse_Mode_switch", u"InsMouseSwitch", 3,
     0x121, false},
    {83, u"INSTANT_KB_MOUSE_MODE_SWITCH", u"FUNC_Instant_KB_Mouse_Mode_switch", u"InsKBMouseSwitch",
     3, 0x161, false},
    {84, u"DPI_SWITCH", u"FUNC_DPISWITCH", u"DPI", 7, 0x191, false},
    {85, u"SNIPER", u"FUNC_Sniper", u"Sniper", 1, 0x190, false},
    {86, u"LAUNCH_PROGRAM", u"FUNC_Quick Launch Function", u"Launch", 1, 0x180, true},
    {87, u"MOUSE_FUNC", u"FUNC_Mouse function", u"MouseFunc", 8, 0x1A1, true},
    {88, u"MEDIA_FUNC", u"FUNC_Multi Media", u"Media", 7, 0x1C1, true},
};

constexpr std::u16string_view kFunctionSection = u"FUNC_STRING";
constexpr std::u16string_view kCategorySection = u"FUNC_ADVANCE";

} // namespace

std::span<const FunctionCategory> FunctionCategories() {
    return kCategories;
}

const FunctionCategory* FindCategory(int code) {
    const auto found =
        std::ranges::find_if(kCategories, [code](const auto& c) { return c.code == code; });
    return found == std::end(kCategories) ? nullptr : &*found;
}

// The first entry whose half-open block holds the code wins. Example: first code 0x141 with 3
// buttons covers 0x141 through 0x143.
const FunctionCategory* CategoryOfFunction(int32_t code) {
    const auto found = std::ranges::find_if(kCategories, [code](const auto& c) {
        return code >= c.first_code && code < c.first_code + c.button_count;
    });
    return found == std::end(kCategories) ? nullptr : &*found;
}

// Example: "FUNC_Mode switch" becomes "FUNC_Mode_switch".
std::u16string SectionElementOf(const FunctionCategory& category) {
    std::u16string element(category.section);
    std::ranges::replace(element, u' ', u'_');
    return element;
}

// Every macro code except the first yields an empty key, so those codes get no name.
std::u16string_view FunctionNameKey(int32_t code) {
    if (settings::IsMacroCode(code) && code != settings::kFirstMacroFunctionCode) {
        return {};
    }
    const settings::FunctionRow* row = settings::FindFunction(code);
    return row == nullptr ? std::u16string_view{} : row->name;
}

// Category codes are checked first, so a code 80–88 always reads as its category's name. An empty
// key gives an empty string without a lookup.
std::u16string FunctionName(LanguageStrings& strings, int32_t code) {
    if (const FunctionCategory* category = FindCategory(code)) {
        return strings.Lookup(kCategorySection, category->name_key);
    }
    const std::u16string_view key = FunctionNameKey(code);
    return key.empty() ? std::u16string{} : strings.Lookup(kFunctionSection, key);
}
