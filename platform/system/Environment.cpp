#include "platform/system/Environment.h"

#include "platform/base/Text.h"

#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace platform::environment {
namespace {

std::optional<std::u16string> from_process(std::u16string_view name) {
    const std::string wanted = utf16_to_utf8(name);
    if (const char* value = std::getenv(wanted.c_str())) {
        return utf8_to_utf16(value);
    }
    for (char** entry = environ; *entry; ++entry) {
        const char* equals = std::strchr(*entry, '=');
        if (equals && equals_no_case(std::string_view(*entry, equals - *entry), wanted)) {
            return utf8_to_utf16(equals + 1);
        }
    }
    return std::nullopt;
}

} // namespace

std::u16string expand(std::u16string_view text, const Lookup& lookup) {
    std::u16string result;
    size_t position = 0;
    while (position < text.size()) {
        const size_t open = text.find(u'%', position);
        const size_t close = open == std::u16string_view::npos ? open : text.find(u'%', open + 1);
        if (close == std::u16string_view::npos) {
            break;
        }
        result.append(text.substr(position, open - position));
        const auto value =
            close > open + 1 ? lookup(text.substr(open + 1, close - open - 1)) : std::nullopt;
        result += value ? std::u16string_view(*value) : text.substr(open, close - open + 1);
        position = close + 1;
    }
    result.append(text.substr(std::min(position, text.size())));
    return result;
}

std::u16string expand(std::u16string_view text) {
    return expand(text, from_process);
}

} // namespace platform::environment
