#include "platform/system/TextEncoding.h"

#include "platform/base/Text.h"

namespace platform::text_file {
namespace {

constexpr std::string_view kUtf16le = "\xFF\xFE";
constexpr std::string_view kUtf16be = "\xFE\xFF";
constexpr std::string_view kUtf8 = "\xEF\xBB\xBF";

std::u16string from_utf16(std::string_view bytes, bool little_endian) {
    std::u16string text(bytes.size() / 2, u'\0');
    const int low = little_endian ? 0 : 1;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto lo = static_cast<unsigned char>(bytes[2 * i + low]);
        const auto hi = static_cast<unsigned char>(bytes[2 * i + 1 - low]);
        text[i] = static_cast<char16_t>(lo | (hi << 8));
    }
    return text;
}

std::string to_utf16(std::string_view mark, std::u16string_view text, bool little_endian) {
    std::string bytes(mark);
    bytes.resize(mark.size() + 2 * text.size());
    char* out = bytes.data() + mark.size();
    const int low = little_endian ? 0 : 1;
    for (size_t i = 0; i < text.size(); ++i) {
        out[2 * i + low] = static_cast<char>(text[i] & 0xFF);
        out[2 * i + 1 - low] = static_cast<char>(text[i] >> 8);
    }
    return bytes;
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
    if (is_valid_utf8(bytes)) {
        return {Encoding::utf8, utf8_to_utf16(bytes)};
    }
    return {Encoding::cp1252, cp1252_to_utf16(bytes)};
}

std::string encode(Encoding encoding, std::u16string_view text) {
    switch (encoding) {
    case Encoding::utf16le:
        return to_utf16(kUtf16le, text, true);
    case Encoding::utf16be:
        return to_utf16(kUtf16be, text, false);
    case Encoding::utf8_bom:
        return std::string(kUtf8) + utf16_to_utf8(text);
    case Encoding::utf8:
        return utf16_to_utf8(text);
    case Encoding::cp1252:
        return utf16_to_cp1252(text);
    }
    return {};
}

bool can_encode(Encoding encoding, std::u16string_view text) {
    switch (encoding) {
    case Encoding::utf16le:
    case Encoding::utf16be:
        return true;
    case Encoding::utf8_bom:
    case Encoding::utf8:
        return utf8_to_utf16(utf16_to_utf8(text)) == text;
    case Encoding::cp1252:
        return cp1252_to_utf16(utf16_to_cp1252(text)) == text;
    }
    return false;
}

} // namespace platform::text_file
