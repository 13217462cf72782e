#pragma once

#include "platform/window/Message.h"

#include <optional>
#include <string_view>

// Command-line values of the message tools.
namespace msgtools {

// A decimal, 0x-hexadecimal or negative number that fills 64 bits; nothing for other text.
std::optional<int64_t> parse_number(std::string_view text);
// A message given by number (at most 0xFFFF) or, for any other text, by registered name.
// Nothing when the number is out of range or the name cannot be registered.
std::optional<uint32_t> parse_message(std::string_view text);
// The two parameters from their texts ("0" when absent).
std::optional<std::pair<platform::WParam, platform::LParam>> parse_parameters(const char* wparam,
                                                                              const char* lparam);

} // namespace msgtools
