/*
 * Parses command-line numbers, messages and parameters for the message tools; parse_message and
 * parse_parameters build on parse_number, and parse_message falls back to registering a name with
 * the desktop.
 */
#include "MessageArgs.h"

#include "platform/base/Text.h"
#include "platform/desktop/Desktop.h"
#include "platform/window/MessageNumbers.h"

#include <cerrno>
#include <cstdlib>
#include <string>

namespace msgtools {

// Base 0 lets strtoll and strtoull read 0x hexadecimal and, with a leading 0, octal. A large
// unsigned value wraps into int64_t, so "0xFFFFFFFFFFFFFFFF" gives -1. Overflow sets errno and
// trailing text leaves end short, and both give nothing.
std::optional<int64_t> parse_number(std::string_view text) {
    const std::string copy(text);
    if (copy.empty()) {
        return std::nullopt;
    }
    errno = 0;
    char* end = nullptr;
    const bool negative = copy[0] == '-';
    int64_t value = 0;
    if (negative) {
        value = std::strtoll(copy.c_str(), &end, 0);
    } else {
        value = static_cast<int64_t>(std::strtoull(copy.c_str(), &end, 0));
    }
    if (errno != 0 || end != copy.c_str() + copy.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<uint32_t> parse_message(std::string_view text) {
    if (const auto number = parse_number(text)) {
        if (*number < 0 || *number > platform::msg::registered_last) {
            return std::nullopt;
        }
        return static_cast<uint32_t>(*number);
    }
    const uint32_t registered = platform::desktop::register_message(platform::utf8_to_utf16(text));
    return registered ? std::optional<uint32_t>(registered) : std::nullopt;
}

std::optional<std::pair<platform::WParam, platform::LParam>> parse_parameters(const char* wparam,
                                                                              const char* lparam) {
    const auto first = parse_number(wparam ? wparam : "0");
    const auto second = parse_number(lparam ? lparam : "0");
    if (!first || !second) {
        return std::nullopt;
    }
    return std::pair{static_cast<platform::WParam>(*first), static_cast<platform::LParam>(*second)};
}

} // namespace msgtools
