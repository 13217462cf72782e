#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Turns the bytes of a description file into UTF-16 text: byte-order marks, the declared or
// detected encoding, removal of zero units, byte swapping and conversion.
namespace xml {

struct DecodedText {
    std::u16string text;
    // "UTF-16LE BOM + length 12 ", "UTF-8 length 5 to 5 wide chars ", "0 length ", ...
    std::u16string report;
};

// Decodes a whole file. The encoding bits of flags (UTF-16, UTF-8 mark, big-endian) are set to
// what was found; the other bits are kept.
DecodedText decode_document_bytes(std::string_view bytes, uint32_t& flags);

} // namespace xml
