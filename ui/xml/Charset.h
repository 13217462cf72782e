#pragma once

#include <string>
#include <string_view>

// Conversion of 8-bit description-file text to UTF-16 by the character-set name the file
// declares.
namespace xml {

// Converts bytes from the character set with the given IANA name (looked up without regard to
// ASCII case). An empty, unknown or over-long (100 characters or more) name means the ANSI code
// page, windows-1252. Bytes the character set cannot map become U+FFFD.
std::u16string convert_to_utf16(std::string_view bytes, std::u16string_view charset);

// The structural UTF-8 test used when a file names no encoding: every byte at or above 0x80
// starts a sequence 110xxxxx, 1110xxxx or 11110xxx followed by that many bytes with the top
// bit set.
bool looks_like_utf8(std::string_view bytes);

} // namespace xml
