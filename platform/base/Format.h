#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

// A small printf-style formatter for the patterns the system uses: %s, %d, %u, %x, %X with an
// optional '0' flag and width (%02x, %02d), and %% for a percent sign. Missing arguments format
// as empty text or zero, a wrong kind is converted, so a bad pattern never crashes.
namespace platform {

class FormatArg {
public:
    template <typename T>
    requires std::is_integral_v<T> FormatArg(T value)
        : is_text_(false), number_(static_cast<int64_t>(value)) {}
    FormatArg(std::u16string_view text) : is_text_(true), text_(text) {}
    FormatArg(const std::u16string& text) : is_text_(true), text_(text) {}
    FormatArg(const char16_t* text) : is_text_(true), text_(text ? text : u"") {}

    bool is_text() const { return is_text_; }
    int64_t number() const { return number_; }
    std::u16string_view text() const { return text_; }

private:
    bool is_text_;
    int64_t number_ = 0;
    std::u16string_view text_;
};

std::u16string format_args(std::u16string_view pattern, std::initializer_list<FormatArg> args);

template <typename... Args>
std::u16string format(std::u16string_view pattern, const Args&... args) {
    return format_args(pattern, {FormatArg(args)...});
}

} // namespace platform
