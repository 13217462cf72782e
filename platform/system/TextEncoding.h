#pragma once

#include <string>
#include <string_view>

// The encodings of the text files the platform reads and rewrites. A file keeps the encoding it
// was found in, so a file someone wrote by hand is not converted behind their back.
namespace platform::text_file {

enum class Encoding {
    utf16le,  // byte-order mark FF FE
    utf16be,  // byte-order mark FE FF
    utf8_bom, // byte-order mark EF BB BF
    utf8,     // no mark, well-formed UTF-8 (plain ASCII included)
    cp1252,   // no mark, anything else
};

struct Decoded {
    Encoding encoding;
    std::u16string text;
};

// Recognises the encoding by the byte-order mark, else by whether the bytes are UTF-8. An empty
// file takes empty_encoding. A trailing odd byte of a UTF-16 file is dropped.
Decoded decode(std::string_view bytes, Encoding empty_encoding);
// The bytes of text in the encoding, byte-order mark included.
std::string encode(Encoding encoding, std::u16string_view text);
// The byte-order mark of the encoding (empty for those without one), and text's bytes after it.
std::string_view byte_order_mark(Encoding encoding);
void append_encoded(Encoding encoding, std::u16string_view text, std::string& bytes);
// True when the encoding holds text without loss (Windows-1252 lacks most characters, UTF-8
// lacks unpaired surrogates).
bool can_encode(Encoding encoding, std::u16string_view text);

} // namespace platform::text_file
