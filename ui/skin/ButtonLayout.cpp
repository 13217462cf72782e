/*
 * Reads one line of a button description. The line is split at every comma, fields 1 to 4 are read
 * as left, top, width and height, the second-to-last field becomes the tool tip, and a "TRUE"
 * among the flag fields makes the button a toggle.
 */
#include "ui/skin/ButtonLayout.h"

#include "platform/base/Text.h"

#include <algorithm>
#include <vector>

namespace {

constexpr size_t kLayoutFields = 7;
// Numbers far beyond any screen are held back here, so that placing and moving the rectangle
// never overflows.
constexpr int32_t kCoordinateLimit = 1 << 20;

// n commas give n + 1 fields, empty ones included, e.g. "a,,b" gives "a", "" and "b".
std::vector<std::u16string_view> SplitFields(std::u16string_view text) {
    std::vector<std::u16string_view> fields;
    size_t start = 0;
    for (size_t comma = text.find(u','); comma != std::u16string_view::npos;
         comma = text.find(u',', start)) {
        fields.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    fields.push_back(text.substr(start));
    return fields;
}

int32_t FieldValue(const std::vector<std::u16string_view>& fields, size_t index) {
    // A missing field reads as 0, and "5000000" is held to 1048576.
    const int32_t value = index < fields.size() ? platform::leading_int(fields[index]) : 0;
    return std::clamp(value, -kCoordinateLimit, kCoordinateLimit);
}

// The text between the second-to-last and the last comma.
std::u16string_view TipField(const std::vector<std::u16string_view>& fields) {
    // With fewer than three fields there is no tip; in "ok,1,2,3,4,Tip,TRUE" index 5 gives "Tip".
    return fields.size() >= 3 ? fields[fields.size() - 2] : std::u16string_view{};
}

bool FlagsSayToggle(const std::vector<std::u16string_view>& fields) {
    // Starts at 1 so the label is never tested. It is a substring test, so "ISTRUE" also counts.
    for (size_t i = 1; i < fields.size() && i < kLayoutFields; ++i) {
        if (fields[i].find(u"TRUE") != std::u16string_view::npos) {
            return true;
        }
    }
    return false;
}

} // namespace

ButtonLayout ParseButtonLayout(std::u16string_view text) {
    ButtonLayout layout;
    if (text.empty()) {
        return layout;
    }
    const auto fields = SplitFields(text);
    // Fields 1 to 4 are read as left, top, width and height.
    layout.rect = platform::Rect::from_xywh(FieldValue(fields, 1), FieldValue(fields, 2),
                                            FieldValue(fields, 3), FieldValue(fields, 4));
    layout.tip = std::u16string(TipField(fields));
    layout.toggle = FlagsSayToggle(fields);
    return layout;
}
