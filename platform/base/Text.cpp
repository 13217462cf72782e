/*
 * Converts between UTF-8, UTF-16, UTF-32 and Windows-1252, and offers ASCII-only case folding,
 * comparison and small parsing helpers. The decoders turn each bad sequence into U+FFFD instead of
 * failing, so every conversion returns a result. utf8_to_utf16 sends runs of ASCII through
 * widen_ascii, a 16-byte vector or 8-byte word pass, decodes the rest one sequence at a time into
 * a fixed block, and appends each full block to the result.
 */
#include "platform/base/Text.h"

#include <algorithm>
#include <array>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Widens the leading whole blocks of ASCII bytes to UTF-16 units; returns how many were done.
size_t widen_ascii(const unsigned char* bytes, size_t size, char16_t* to) {
    // Stops at the first block holding a non-ASCII byte, so done counts only units already
    // written; the caller decodes from there.
    size_t done = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; done + 16 <= size; done += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + done));
        // movemask gathers the top bit of each of the 16 bytes; any set bit means a byte of 0x80
        // or more.
        if (_mm_movemask_epi8(block) != 0) {
            break;
        }
        // Interleaving with zero bytes widens each byte to a 16-bit unit: the low 8 bytes fill
        // to[done..done+7], the high 8 the next 8.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + done), _mm_unpacklo_epi8(block, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + done + 8), _mm_unpackhi_epi8(block, zero));
    }
#endif
    // Finishes with 8-byte words whose high bits are tested at once; with fewer than 8 bytes left,
    // the count so far is returned.
    for (uint64_t chunk = 0; done + 8 <= size; done += 8) {
        std::memcpy(&chunk, bytes + done, 8);
        if ((chunk & 0x8080808080808080ULL) != 0) {
            break;
        }
        for (int k = 0; k < 8; ++k) {
            to[done + k] = bytes[done + k];
        }
    }
    return done;
}

// Encodes one code point in one to four bytes: U+00E9 gives 0xC0|3 = C3, then 0x80|0x29 = A9.
void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Decodes one UTF-8 sequence at text[i]; advances i past it. Invalid input consumes one byte
// (or the valid prefix of a truncated sequence) and yields the replacement character.
// Reads one character at i and moves past it; an unpaired surrogate gives U+FFFD.
char32_t decode_utf16(std::u16string_view text, size_t& i) {
    char32_t cp = text[i++];
    // A high surrogate combines only with a low one right after it: D83D DE00 gives 0x10000 +
    // (0x3D << 10) + 0x200 = U+1F600.
    if (cp >= 0xD800 && cp <= 0xDBFF && i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF) {
        return 0x10000 + ((cp - 0xD800) << 10) + (text[i++] - 0xDC00);
    }
    // A lone high or low surrogate becomes U+FFFD and consumes one unit.
    return cp >= 0xD800 && cp <= 0xDFFF ? kReplacement : cp;
}

char32_t decode_utf8(std::string_view text, size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) {
        return lead;
    }
    int extra = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    // Leads C0 and C1 could only begin overlong two-byte forms and leads above F4 would exceed
    // U+10FFFF, so they fall to the replacement along with stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1, cp = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2, cp = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3, cp = lead & 0x07, minimum = 0x10000;
    } else {
        return kReplacement;
    }
    for (int k = 0; k < extra; ++k) {
        // A missing or non-continuation byte ends the sequence without being consumed, so it is
        // read again as the next lead.
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            return kReplacement;
        }
        cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    // Overlong forms, values above U+10FFFF and encoded surrogates are rejected after assembly: E0
    // 80 80 builds 0, below the minimum 0x800.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return kReplacement;
    }
    return cp;
}

// Windows-1252 bytes 0x80..0x9F; the five undefined ones keep their C1 value.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

// Values up to U+FFFF take one unit; U+1F600 becomes 0xF600 after the subtraction, giving
// D800+0x3D = D83D and DC00+0x200 = DE00.
void append_utf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
        return;
    }
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
}

std::u16string utf8_to_utf16(std::string_view text) {
    // Converted through a small block: the result is written once, never cleared first.
    constexpr size_t kBlock = 4096;
    char16_t block[kBlock];
    std::u16string out;
    // Every input byte yields at most one unit (a four-byte sequence yields two), so the result
    // never needs more than this.
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    size_t i = 0;
    while (i < text.size()) {
        size_t n = 0;
        // Room for two units is required so a surrogate pair always fits before the block is
        // flushed.
        while (i < text.size() && n + 2 <= kBlock) {
            // Description files are mostly ASCII: widen runs of ASCII bytes a block at a time.
            const size_t ascii =
                widen_ascii(bytes + i, std::min(text.size() - i, kBlock - n), block + n);
            if (ascii > 0) {
                n += ascii, i += ascii;
                continue;
            }
            // A single ASCII byte arrives here when fewer than 8 bytes remain or a non-ASCII byte
            // follows within the word.
            const char32_t cp = bytes[i] < 0x80 ? bytes[i++] : decode_utf8(text, i);
            if (cp < 0x10000) {
                block[n++] = static_cast<char16_t>(cp);
            } else {
                block[n++] = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
                block[n++] = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
            }
        }
        out.append(block, n);
    }
    return out;
}

bool is_valid_utf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const size_t start = i;
        if (decode_utf8(text, i) == kReplacement &&
            text.substr(start, i - start) != "\xEF\xBF\xBD") {
            return false;
        }
    }
    return true;
}

std::string utf16_to_utf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        append_utf8(out, decode_utf16(text, i));
    }
    return out;
}

std::u32string utf16_to_utf32(std::u16string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        out.push_back(decode_utf16(text, i));
    }
    return out;
}

std::u16string cp1252_to_utf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        // Other bytes keep their value as the code point, as in Latin-1: 0xE9 gives U+00E9.
        out.push_back(byte >= 0x80 && byte <= 0x9F ? kCp1252High[byte - 0x80] : byte);
    }
    return out;
}

std::string utf16_to_cp1252(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char16_t c : text) {
        // Units below 0x80 and from 0xA0 to 0xFF are bytes of equal value; any other unit is
        // searched for among the 32 table entries.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out.push_back(static_cast<char>(c));
            continue;
        }
        // A unit absent from the table, such as U+4E00 or U+0080, becomes '?'.
        char byte = '?';
        for (size_t k = 0; k < kCp1252High.size(); ++k) {
            if (kCp1252High[k] == c) {
                byte = static_cast<char>(0x80 + k);
            }
        }
        out.push_back(byte);
    }
    return out;
}

char16_t ascii_upper(char16_t c) {
    return (c >= u'a' && c <= u'z') ? c - (u'a' - u'A') : c;
}
char16_t ascii_lower(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? c + (u'a' - u'A') : c;
}

std::u16string to_ascii_upper(std::u16string_view text) {
    std::u16string out(text);
    for (auto& c : out) {
        c = ascii_upper(c);
    }
    return out;
}

std::u16string to_ascii_lower(std::u16string_view text) {
    std::u16string out(text);
    for (auto& c : out) {
        c = ascii_lower(c);
    }
    return out;
}

int compare_no_case(std::u16string_view a, std::u16string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const char16_t x = ascii_upper(a[i]);
        const char16_t y = ascii_upper(b[i]);
        if (x != y) {
            // The uppercased units are compared by value, so '_' (0x5F) sorts after 'a', which
            // compares as 'A' (0x41).
            return x < y ? -1 : 1;
        }
    }
    // When one text is a prefix of the other, the shorter sorts first.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool equals_no_case(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() && compare_no_case(a, b) == 0;
}

bool equals_no_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        // Bytes are widened as unsigned, so those of 0x80 and above compare unchanged instead of
        // as negative values.
        if (ascii_upper(static_cast<unsigned char>(a[i])) !=
            ascii_upper(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

bool ends_with_no_case(std::u16string_view text, std::u16string_view suffix) {
    return text.size() >= suffix.size() &&
           equals_no_case(text.substr(text.size() - suffix.size()), suffix);
}

int32_t leading_int(std::u16string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    uint32_t value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        // Accumulating in 32 unsigned bits makes overflow wrap modulo 2^32 instead of being
        // undefined; "  -12x" gives -12.
        value = value * 10 + static_cast<uint32_t>(text[i] - u'0');
    }
    // The negation is done on the unsigned value, so "-2147483648" yields the smallest int32_t.
    return static_cast<int32_t>(negative ? 0u - value : value);
}

std::u16string_view trim_blanks(std::u16string_view text) {
    while (!text.empty() && (text.front() == u' ' || text.front() == u'\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == u' ' || text.back() == u'\t')) {
        text.remove_suffix(1);
    }
    return text;
}

void copy_to_array(char16_t* destination, size_t size, std::u16string_view text) {
    if (size == 0) {
        return;
    }
    // One unit is kept for the terminator: "abcdef" into an array of 4 becomes "abc" and a zero.
    const size_t n = std::min(text.size(), size - 1);
    std::copy_n(text.data(), n, destination);
    // Every unit after the text is zeroed, not just the one after it.
    std::fill(destination + n, destination + size, u'\0');
}

std::u16string_view array_text(const char16_t* source, size_t size) {
    size_t n = 0;
    // Stops at size even without a terminator, so a full array yields all its units.
    while (n < size && source[n] != u'\0') {
        ++n;
    }
    return {source, n};
}

} // namespace platform
