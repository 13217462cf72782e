#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// UTF-16 text helpers. The system's text is std::u16string; UTF-8 appears only at the edges
// (file names, X11, fonts).
namespace platform {

// Appends one code point, above U+FFFF as a surrogate pair.
void append_utf16(std::u16string& out, char32_t cp);
// Converts UTF-8 to UTF-16; an invalid or truncated sequence becomes U+FFFD.
std::u16string utf8_to_utf16(std::string_view text);
// Converts UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf16_to_utf8(std::u16string_view text);
// Converts UTF-16 to code points; an unpaired surrogate becomes U+FFFD.
std::u32string utf16_to_utf32(std::u16string_view text);
// Converts Windows-1252 bytes to UTF-16 (the undefined bytes map to the C1 controls).
std::u16string cp1252_to_utf16(std::string_view text);
// Converts UTF-16 to Windows-1252; characters without a byte become '?'.
std::string utf16_to_cp1252(std::u16string_view text);
// True when the bytes are well-formed UTF-8.
bool is_valid_utf8(std::string_view text);

// ASCII-only case folding, as the system compares names (non-ASCII units are left alone).
char16_t ascii_upper(char16_t c);
char16_t ascii_lower(char16_t c);
std::u16string to_ascii_upper(std::u16string_view text);
std::u16string to_ascii_lower(std::u16string_view text);
// Compares without regard to ASCII case: <0, 0 or >0.
int compare_no_case(std::u16string_view a, std::u16string_view b);
bool equals_no_case(std::u16string_view a, std::u16string_view b);
bool equals_no_case(std::string_view a, std::string_view b);
bool ends_with_no_case(std::u16string_view text, std::u16string_view suffix);

// Reads the integer made of the leading decimal digits of the text, after leading blanks and an
// optional sign; text without digits gives 0. Values beyond 32 bits wrap as the C runtime does.
int32_t leading_int(std::u16string_view text);

// Removes blanks (space, tab) at both ends.
std::u16string_view trim_blanks(std::u16string_view text);

// Copies text into a fixed array of units, cut to size - 1 units and zero-terminated.
void copy_to_array(char16_t* destination, size_t size, std::u16string_view text);
template <size_t N>
void copy_to_array(char16_t (&destination)[N], std::u16string_view text) {
    copy_to_array(destination, N, text);
}
// The text of a zero-terminated array of at most size units.
std::u16string_view array_text(const char16_t* source, size_t size);
template <size_t N>
std::u16string_view array_text(const char16_t (&source)[N]) {
    return array_text(source, N);
}

} // namespace platform
