/*
 * Turns 8-bit file text into UTF-16. UTF-8 and windows-1252 names go to the platform converters,
 * and any other plain name goes through iconv into UTF-16LE. A name iconv cannot take or cannot
 * open falls back to windows-1252. looks_like_utf8 is a separate structural check on the bytes.
 */
#include "ui/xml/Charset.h"

#include "platform/base/Text.h"

#include <algorithm>
#include <iconv.h>

namespace xml {
namespace {

constexpr size_t kMaxNameLength = 100;
constexpr char16_t kReplacement = 0xFFFD;

// The name as iconv takes it, or "" when it cannot be a plain character-set name (iconv would
// read "//" and "," as conversion options).
std::string iconv_name(std::u16string_view charset) {
    if (charset.empty() || charset.size() >= kMaxNameLength) {
        return {};
    }
    std::string name;
    for (const char16_t c : charset) {
        // Example: "ISO-8859-1//TRANSLIT" is refused at '/', so the text is decoded as
        // windows-1252 and iconv never reads an option.
        if (c <= u' ' || c >= 0x7F || c == u'/' || c == u',') {
            return {};
        }
        name.push_back(static_cast<char>(c));
    }
    return name;
}

void append_utf16le(std::u16string& out, const char* bytes, size_t size) {
    // Pairs the low byte, then the high byte, as the UTF-16LE target writes them; a lone last byte
    // is left out.
    for (size_t i = 0; i + 1 < size; i += 2) {
        out.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                            static_cast<unsigned char>(bytes[i + 1]) << 8));
    }
}

// Runs the conversion to the end; a byte that cannot be converted becomes U+FFFD and is skipped.
std::u16string run_iconv(iconv_t cd, std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    char* in = const_cast<char*>(bytes.data());
    size_t in_left = bytes.size();
    char buffer[4096];
    // Each pass fills at most the 4,096-byte buffer; on E2BIG the converted part is kept and the
    // loop simply goes on.
    while (in_left > 0) {
        char* to = buffer;
        size_t to_left = sizeof buffer;
        const size_t result = ::iconv(cd, &in, &in_left, &to, &to_left);
        append_utf16le(out, buffer, static_cast<size_t>(to - buffer));
        // Any other failure, an unmappable or cut-off sequence, gives one U+FFFD, steps over one
        // input byte and resets the conversion state before trying again.
        if (result == static_cast<size_t>(-1) && errno != E2BIG) {
            out.push_back(kReplacement);
            ++in, --in_left;
            ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    return out;
}

} // namespace

std::u16string convert_to_utf16(std::string_view bytes, std::u16string_view charset) {
    const std::string name = iconv_name(charset);
    if (platform::equals_no_case(name, "utf-8") || platform::equals_no_case(name, "utf8")) {
        return platform::utf8_to_utf16(bytes);
    }
    if (name.empty() || platform::equals_no_case(name, "windows-1252")) {
        return platform::cp1252_to_utf16(bytes);
    }
    const iconv_t cd = ::iconv_open("UTF-16LE", name.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return platform::cp1252_to_utf16(bytes);
    }
    std::u16string out = run_iconv(cd, bytes);
    ::iconv_close(cd);
    return out;
}

bool looks_like_utf8(std::string_view bytes) {
    for (size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i++]);
        if (lead < 0x80) {
            continue;
        }
        // Example: 0xE3 asks for 2 more bytes, while a lead such as 0x80 or 0xF8 gives -1 and
        // fails the test.
        const int extra = (lead & 0xE0) == 0xC0   ? 1
                          : (lead & 0xF0) == 0xE0 ? 2
                          : (lead & 0xF8) == 0xF0 ? 3
                                                  : -1;
        if (extra < 0 || bytes.size() - i < static_cast<size_t>(extra)) {
            return false;
        }
        for (int k = 0; k < extra; ++k) {
            if ((static_cast<unsigned char>(bytes[i++]) & 0x80) == 0) {
                return false;
            }
        }
    }
    return true;
}

} // namespace xml
