/*
 * Reads four comma-separated integers with leading_int, moving past the next comma after each one;
 * running out of text before the fourth number gives an empty rectangle.
 */
#include "plugin/RectText.h"

#include "platform/base/Text.h"

platform::Rect ParseRectText(std::u16string_view text) {
    int values[4] = {};
    for (int& value : values) {
        if (text.empty()) {
            return {};
        }
        value = platform::leading_int(text);
        const size_t comma = text.find(u',');
        text = comma == std::u16string_view::npos ? std::u16string_view{} : text.substr(comma + 1);
    }
    return {values[0], values[1], values[2], values[3]};
}
