/*
 * Expands a printf-like UTF-16 pattern into text, taking arguments in order from an initializer
 * list of FormatArg. format_args copies plain units, and at each '%' parse_conversion reads the
 * flags, width and conversion letter into a Conversion. number_text or the argument's text then
 * gives the body, which append_padded pads to the width. Only the six known conversions consume an
 * argument, so "%q" or a trailing '%' uses none.
 */
#include "platform/base/Format.h"

#include <vector>

namespace platform {
namespace {

// Settings of one conversion; kind 0 means the pattern ended right after the '%' or its flags and
// width.
struct Conversion {
    bool zero_pad = false;
    bool left = false;
    size_t width = 0;
    char16_t kind = 0;
};

// Reads flags, width and conversion after a '%'; returns the position after the conversion.
size_t parse_conversion(std::u16string_view pattern, size_t i, Conversion& conv) {
    for (; i < pattern.size() && (pattern[i] == u'0' || pattern[i] == u'-'); ++i) {
        (pattern[i] == u'0' ? conv.zero_pad : conv.left) = true;
    }
    for (; i < pattern.size() && pattern[i] >= u'0' && pattern[i] <= u'9'; ++i) {
        // The width is capped at 4096 units so a long digit run cannot overflow or ask for a huge
        // padding string: "%99999d" pads to 4096.
        conv.width = std::min<size_t>(conv.width * 10 + (pattern[i] - u'0'), 4096);
    }
    while (i < pattern.size() && (pattern[i] == u'l' || pattern[i] == u'h')) {
        ++i; // length modifiers change nothing here: every number is 64 bits wide
    }
    conv.kind = i < pattern.size() ? pattern[i++] : 0;
    return i;
}

std::u16string digits(uint64_t value, unsigned base, bool upper) {
    const char16_t* set = upper ? u"0123456789ABCDEF" : u"0123456789abcdef";
    std::u16string out;
    do {
        // Digits come out least significant first and are inserted at the front: 255 in base 16
        // gives "f", then "ff".
        out.insert(out.begin(), set[value % base]);
        value /= base;
    } while (value != 0);
    return out;
}

std::u16string number_text(const Conversion& conv, const FormatArg* arg) {
    const int64_t value = (arg && !arg->is_text()) ? arg->number() : 0;
    switch (conv.kind) {
    case u'd':
    case u'i':
        // Negating in unsigned arithmetic keeps the smallest int64_t value printable, where
        // negating it as a signed number would overflow.
        return value < 0 ? u"-" + digits(0 - static_cast<uint64_t>(value), 10, false)
                         : digits(static_cast<uint64_t>(value), 10, false);
    case u'u':
        // %u and the hex conversions print only the value's low 32 bits, so -1 prints as
        // 4294967295 or ffffffff.
        return digits(static_cast<uint32_t>(value), 10, false);
    default:
        return digits(static_cast<uint32_t>(value), 16, conv.kind == u'X');
    }
}

void append_padded(std::u16string& out, const Conversion& conv, std::u16string body) {
    // A body at least as wide as the width is never cut; '-' pads on the right and wins over '0',
    // which applies only to numbers.
    if (body.size() >= conv.width) {
        out += body;
    } else if (conv.left) {
        out += body + std::u16string(conv.width - body.size(), u' ');
    } else if (conv.zero_pad && conv.kind != u's') {
        // Zeros go after a leading minus: "-42" under "%05d" becomes "-0042".
        const size_t sign = (!body.empty() && body[0] == u'-') ? 1 : 0;
        body.insert(sign, std::u16string(conv.width - body.size(), u'0'));
        out += body;
    } else {
        out += std::u16string(conv.width - body.size(), u' ') + body;
    }
}

} // namespace

std::u16string format_args(std::u16string_view pattern, std::initializer_list<FormatArg> args) {
    std::u16string out;
    auto next = args.begin();
    size_t i = 0;
    while (i < pattern.size()) {
        if (pattern[i] != u'%') {
            out.push_back(pattern[i++]);
            continue;
        }
        Conversion conv;
        i = parse_conversion(pattern, i + 1, conv);
        if (conv.kind == u'%') {
            out.push_back(u'%');
            continue;
        }
        if (std::u16string_view(u"sdiuxX").find(conv.kind) == std::u16string_view::npos) {
            continue; // an unknown conversion prints nothing and takes no argument
        }
        // A missing argument gives null, which formats as empty text or zero.
        const FormatArg* arg = next != args.end() ? &*next++ : nullptr;
        if (conv.kind == u's') {
            append_padded(out, conv, std::u16string(arg && arg->is_text() ? arg->text() : u""));
        } else {
            append_padded(out, conv, number_text(conv, arg));
        }
    }
    return out;
}

} // namespace platform
