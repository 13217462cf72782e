/*
 * Turns file bytes into UTF-16 text and back while recording the encoding found. decode tests the
 * three byte-order marks first, then chooses UTF-8 or Windows-1252 by whether the bytes are valid
 * UTF-8. encode writes the mark from byte_order_mark and then the text through append_encoded, so
 * decoding what encode produced yields the same encoding again.
 */
#include "platform/system/TextEncoding.h"

#include "platform/base/Text.h"

#include <bit>
#include <cstring>

namespace platform::text_file {
namespace {

constexpr std::string_view kUtf16le = "\xFF\xFE";
constexpr std::string_view kUtf16be = "\xFE\xFF";
constexpr std::string_view kUtf8 = "\xEF\xBB\xBF";

std::u16string from_utf16(std::string_view bytes, bool little_endian) {
    // Halving the byte count drops a trailing odd byte.
    std::u16string text(bytes.size() / 2, u'\0');
    // On a little-endian host, UTF-16LE bytes already match char16_t memory and are copied whole.
    if (little_endian && std::endian::native == std::endian::little) {
        std::memcpy(text.data(), bytes.data(), 2 * text.size());
        return text;
    }
    // low is the index of the low byte within each pair: for the big-endian bytes 00 41, lo is
    // 0x41 and hi is 0, giving 'A'.
    const int low = little_endian ? 0 : 1;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto lo = static_cast<unsigned char>(bytes[2 * i + low]);
        const auto hi = static_cast<unsigned char>(bytes[2 * i + 1 - low]);
        text[i] = static_cast<char16_t>(lo | (hi << 8));
    }
    return text;
}

void append_utf16(std::u16string_view text, bool little_endian, std::string& bytes) {
    const size_t start = bytes.size();
    bytes.resize(start + 2 * text.size());
    char* out = bytes.data() + start;
    if (little_endian && std::endian::native == std::endian::little) {
        std::memcpy(out, text.data(), 2 * text.size());
        return;
    }
    // Uses the same byte pairing as from_utf16, so from_utf16 with the same byte order restores
    // the text.
    const int low = little_endian ? 0 : 1;
    for (size_t i = 0; i < text.size(); ++i) {
        out[2 * i + low] = static_cast<char>(text[i] & 0xFF);
        out[2 * i + 1 - low] = static_cast<char>(text[i] >> 8);
    }
}

} // namespace

Decoded decode(std::string_view bytes, Encoding empty_encoding) {
    if (bytes.empty()) {
        return {empty_encoding, u""};
    }
    if (bytes.starts_with(kUtf16le)) {
        return {Encoding::utf16le, from_utf16(bytes.substr(2), true)};
    }
    if (bytes.starts_with(kUtf16be)) {
        return {Encoding::utf16be, from_utf16(bytes.substr(2), false)};
    }
    if (bytes.starts_with(kUtf8)) {
        return {Encoding::utf8_bom, utf8_to_utf16(bytes.substr(3))};
    }
    // Bytes without a mark that are well-formed UTF-8 decode as UTF-8; any other bytes are taken
    // as Windows-1252.
    if (is_valid_utf8(bytes)) {
        return {Encoding::utf8, utf8_to_utf16(bytes)};
    }
    return {Encoding::cp1252, cp1252_to_utf16(bytes)};
}

std::string encode(Encoding encoding, std::u16string_view text) {
    std::string bytes(byte_order_mark(encoding));
    append_encoded(encoding, text, bytes);
    return bytes;
}

std::string_view byte_order_mark(Encoding encoding) {
    switch (encoding) {
    case Encoding::utf16le:
        return kUtf16le;
    case Encoding::utf16be:
        return kUtf16be;
    case Encoding::utf8_bom:
        return kUtf8;
    case Encoding::utf8:
    case Encoding::cp1252:
        break;
    }
    return {};
}

void append_encoded(Encoding encoding, std::u16string_view text, std::string& bytes) {
    switch (encoding) {
    case Encoding::utf16le:
    case Encoding::utf16be:
        append_utf16(text, encoding == Encoding::utf16le, bytes);
        return;
    case Encoding::utf8_bom:
    case Encoding::utf8:
        bytes += utf16_to_utf8(text);
        return;
    case Encoding::cp1252:
        bytes += utf16_to_cp1252(text);
        return;
    }
}

bool can_encode(Encoding encoding, std::u16string_view text) {
    switch (encoding) {
    case Encoding::utf16le:
    case Encoding::utf16be:
        return true;
    case Encoding::utf8_bom:
    case Encoding::utf8:
        // Converts the text there and back, then compares, so any character the conversion changes
        // makes the answer false.
        return utf8_to_utf16(utf16_to_utf8(text)) == text;
    case Encoding::cp1252:
        return cp1252_to_utf16(utf16_to_cp1252(text)) == text;
    }
    return false;
}

} // namespace platform::text_file
