#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The list of registered message names that every backend keeps: UTF-8 names, each ended by a
// line feed, in the order of their first registration. A name's number is 0xC000 plus the
// position of its first occurrence, so two programs that append the same name at once still
// agree on its number.
namespace platform::desktop::names {

// The UTF-8 form of a name fit for the list; nothing when the name is empty or holds a line
// feed or a zero.
std::optional<std::string> list_entry(std::u16string_view name);
// Position of the first entry equal to name (ASCII case ignored).
std::optional<size_t> position_in(std::string_view list, std::string_view name);
// 0xC000 + position, or 0 when the position lies beyond the range.
uint32_t number_for(size_t position);

} // namespace platform::desktop::names
