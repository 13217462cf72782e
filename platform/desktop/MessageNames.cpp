/*
 * Turns message names into list entries and list positions into registered message numbers, the
 * rules both backends apply to their name lists.
 */
#include "platform/desktop/MessageNames.h"

#include "platform/base/Text.h"
#include "platform/desktop/TextLines.h"
#include "platform/window/MessageNumbers.h"

namespace platform::desktop::names {

std::optional<std::string> list_entry(std::u16string_view name) {
    // A line feed would split one name into two entries of the list; a zero is refused as well.
    if (name.empty() || name.find_first_of(u"\n", 0) != std::u16string_view::npos ||
        name.find(u'\0') != std::u16string_view::npos) {
        return std::nullopt;
    }
    return utf16_to_utf8(name);
}

std::optional<size_t> position_in(std::string_view list, std::string_view name) {
    const auto entries = complete_lines(list);
    for (size_t position = 0; position < entries.size(); ++position) {
        if (equals_no_case(entries[position], name)) {
            return position;
        }
    }
    return std::nullopt;
}

uint32_t number_for(size_t position) {
    // E.g. position 5 gives 0xC005; any position that would pass registered_last gives 0, as for a
    // full range.
    const size_t number = msg::registered_first + position;
    return number <= msg::registered_last ? static_cast<uint32_t>(number) : 0;
}

} // namespace platform::desktop::names
