/*
 * Decodes a file's bytes into UTF-16 text in three steps. detect_layout picks the unit width, byte
 * order, mark size and encoding name from a byte-order mark, from zero bytes around a leading '<',
 * or from a declaration in the first block. decode_wide or decode_narrow then turns the remaining
 * bytes into text while filling Counts, and make_report writes the layout and counts as a one-line
 * load report. The layout's flag bits are merged into the caller's flags after their encoding bits
 * have been cleared.
 */
#include "ui/xml/TextDecoding.h"

#include "platform/base/Format.h"
#include "platform/base/Text.h"
#include "ui/xml/Charset.h"
#include "ui/xml/DeclaredEncoding.h"
#include "ui/xml/XmlFlags.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <optional>

namespace xml {
namespace {

enum class Width { bytes, units16, units32 };

// How the file's bytes are to be read.
struct Layout {
    Width width = Width::bytes;
    bool big_endian = false;
    // Bytes of the byte-order mark skipped before decoding; 0 when no mark was found.
    size_t mark_size = 0;
    // Encoding bits merged into the caller's flags; UTF-32 and 8-bit layouts carry none of them.
    uint32_t flags = 0;
    // Names the encoding in the report and for converting 8-bit text; left empty when nothing
    // named it.
    std::u16string name;
};

// The size of the first block searched for a declared encoding.
constexpr size_t kFirstBlock = 1024;
constexpr char32_t kReplacement = 0xFFFD;

struct Mark {
    std::string_view bytes;
    Layout layout;
};

// UTF-32 marks come first: FF FE 00 00 would otherwise read as a UTF-16 mark, which breaks
// every character above U+FFFF.
const std::array<Mark, 5>& marks() {
    using namespace std::string_view_literals;
    static const std::array<Mark, 5> list = {{
        {"\xFF\xFE\0\0"sv, {Width::units32, false, 4, 0, u"UTF-32LE"}},
        {"\0\0\xFE\xFF"sv, {Width::units32, true, 4, 0, u"UTF-32BE"}},
        {"\xEF\xBB\xBF"sv, {Width::bytes, false, 3, kFlagUtf8Mark, u"UTF-8"}},
        {"\xFF\xFE"sv, {Width::units16, false, 2, kFlagUtf16, u"UTF-16LE"}},
        {"\xFE\xFF"sv, {Width::units16, true, 2, kFlagUtf16 | kFlagBigEndian, u"UTF-16BE"}},
    }};
    return list;
}

// Wide text without a mark, recognised by the zero bytes around its first '<'.
std::optional<Layout> sniff_wide(std::string_view bytes) {
    using namespace std::string_view_literals;
    // Only the first four bytes are looked at, so input shorter than four bytes is never taken as
    // wide.
    const std::string_view start = bytes.substr(0, 4);
    if (start == "<\0\0\0"sv) {
        return Layout{Width::units32, false, 0, 0, u"UTF-32LE"};
    }
    if (start == "\0\0\0<"sv) {
        return Layout{Width::units32, true, 0, 0, u"UTF-32BE"};
    }
    // UTF-32LE was ruled out just above; the non-zero third byte is the low byte of a second
    // character, as in "<?" giving 3C 00 3F 00.
    if (start.size() == 4 && start[0] == '<' && start[1] == 0 && start[2] != 0 && start[3] == 0) {
        return Layout{Width::units16, false, 0, kFlagUtf16, u"UTF-16LE"};
    }
    if (start.size() == 4 && start[0] == 0 && start[1] == '<' && start[2] == 0 && start[3] != 0) {
        return Layout{Width::units16, true, 0, kFlagUtf16 | kFlagBigEndian, u"UTF-16BE"};
    }
    return std::nullopt;
}

Layout detect_layout(std::string_view bytes) {
    for (const Mark& mark : marks()) {
        if (bytes.starts_with(mark.bytes)) {
            return mark.layout;
        }
    }
    if (auto wide = sniff_wide(bytes)) {
        return *wide;
    }
    Layout layout;
    // With no mark and no wide pattern, the first kFirstBlock bytes are read as UTF-8 only to
    // search for a declared encoding. Text that starts with '<' but declares nothing is taken as
    // UTF-8; otherwise the name stays empty and decode_narrow runs its detection.
    layout.name = find_declared_encoding(platform::utf8_to_utf16(bytes.substr(0, kFirstBlock)));
    if (layout.name.empty() && bytes.starts_with('<')) {
        layout.name = u"UTF-8";
    }
    return layout;
}

// Everything the load report tells besides the name.
struct Counts {
    size_t units = 0;
    size_t nulls = 0;
    bool swapped = false;
    bool detected = false;
    bool narrow = false;
};

uint32_t read_unit(const unsigned char* p, int size, bool big_endian) {
    uint32_t value = 0;
    for (int k = 0; k < size; ++k) {
        // Bytes are combined by position: little-endian 3C 00 and big-endian 00 3C both give
        // 0x003C.
        const int shift = 8 * (big_endian ? size - 1 - k : k);
        value |= static_cast<uint32_t>(p[k]) << shift;
    }
    return value;
}

// UTF-16 or UTF-32 units; zero units are dropped.
std::u16string decode_wide(std::string_view data, const Layout& layout, Counts& counts) {
    const int size = layout.width == Width::units16 ? 2 : 4;
    const auto* p = reinterpret_cast<const unsigned char*>(data.data());
    // A trailing partial unit is not counted and is dropped: 7 bytes read as UTF-16 give 3 units.
    counts.units = data.size() / size;
    counts.swapped = layout.big_endian;
    std::u16string text;
    text.reserve(counts.units);
    for (size_t i = 0; i < counts.units; ++i, p += size) {
        const uint32_t unit = read_unit(p, size, layout.big_endian);
        if (unit == 0) {
            ++counts.nulls;
        } else if (size == 2) {
            // UTF-16 units are copied as they are, surrogate halves included.
            text.push_back(static_cast<char16_t>(unit));
        } else {
            // A UTF-32 value above U+10FFFF or inside the surrogate range becomes U+FFFD; any
            // other is appended as one or two UTF-16 units.
            const bool valid = unit <= 0x10FFFF && (unit < 0xD800 || unit > 0xDFFF);
            platform::append_utf16(text, valid ? unit : kReplacement);
        }
    }
    return text;
}

// A wide encoding named by a declaration that was legible as 8-bit text cannot be right; such
// text is read as UTF-8.
std::u16string_view narrow_charset(std::u16string_view name) {
    // Only the first six letters are compared, so "utf-16le" and "UTF-32BE" both become UTF-8;
    // other names pass through unchanged.
    const std::u16string upper = platform::to_ascii_upper(name.substr(0, 6));
    return upper == u"UTF-16" || upper == u"UTF-32" ? u"UTF-8" : name;
}

std::u16string decode_narrow(std::string_view data, Layout& layout, Counts& counts) {
    counts.units = data.size();
    counts.narrow = true;
    std::string kept;
    // Zero bytes are removed only when at least one is present, into a copy that data views from
    // then on, so kept has to live until the conversion below.
    if (std::memchr(data.data(), 0, data.size()) != nullptr) {
        kept.reserve(data.size());
        std::copy_if(data.begin(), data.end(), std::back_inserter(kept), [](char c) { return c; });
        counts.nulls = data.size() - kept.size();
        data = kept;
    }
    // Detection runs only when neither a mark nor a declaration named the encoding, and sets a
    // name only when the bytes pass the UTF-8 check.
    if (layout.name.empty()) {
        counts.detected = true;
        if (looks_like_utf8(data)) {
            layout.name = u"UTF-8";
        }
    }
    return convert_to_utf16(data, narrow_charset(layout.name));
}

std::u16string make_report(const Layout& layout, const Counts& counts, size_t wide_chars) {
    // With no name the report opens with "ANSI "; a name is followed by " BOM + " when a mark was
    // skipped, so a 3-byte UTF-8 mark before 5 ASCII bytes gives "UTF-8 BOM + length 5 to 5 wide
    // chars ".
    std::u16string report = u"ANSI ";
    if (!layout.name.empty()) {
        report = layout.name + (layout.mark_size > 0 ? u" BOM + " : u" ");
    }
    report += platform::format(u"length %d ", counts.units);
    if (counts.nulls > 0) {
        report += platform::format(u"(%d nulls removed) ", counts.nulls);
    }
    if (counts.swapped) {
        report += u"endian swap ";
    }
    if (counts.detected) {
        report += u"(used UTF-8 detection) ";
    }
    if (counts.narrow) {
        report += platform::format(u"to %d wide chars ", wide_chars);
    }
    return report;
}

} // namespace

DecodedText decode_document_bytes(std::string_view bytes, uint32_t& flags) {
    // The three encoding bits are cleared first, so empty input also returns them cleared; every
    // other bit is left as the caller passed it.
    flags &= ~(kFlagUtf16 | kFlagUtf8Mark | kFlagBigEndian);
    if (bytes.empty()) {
        return {u"", u"0 length "};
    }
    Layout layout = detect_layout(bytes);
    flags |= layout.flags;
    // The mark is skipped here, so it is neither decoded nor counted in the report's length.
    const std::string_view data = bytes.substr(layout.mark_size);
    Counts counts;
    DecodedText result;
    result.text = layout.width == Width::bytes ? decode_narrow(data, layout, counts)
                                               : decode_wide(data, layout, counts);
    result.report = make_report(layout, counts, result.text.size());
    return result;
}

} // namespace xml
