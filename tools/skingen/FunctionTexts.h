#pragma once

#include <span>
#include <string_view>

// The English texts of the function catalogue for "Strings.xml": the function names by name key
// (section "FUNC_STRING") and the category names by name key (section "FUNC_ADVANCE").
namespace skingen {

struct NamedText {
    std::u16string_view key;
    std::u16string_view text;
};

std::span<const NamedText> FunctionNameTexts();
std::span<const NamedText> CategoryNameTexts();

} // namespace skingen
