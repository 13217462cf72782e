#include "platform/base/Format.h"

#include <vector>

namespace platform {
namespace {

struct Spec {
    bool zero_pad = false;
    bool left = false;
    size_t width = 0;
    char16_t kind = 0;
};

// Reads flags, width and conversion after a '%'; returns the position after the conversion.
size_t parse_spec(std::u16string_view pattern, size_t i, Spec& spec) {
    for (; i < pattern.size() && (pattern[i] == u'0' || pattern[i] == u'-'); ++i) {
        (pattern[i] == u'0' ? spec.zero_pad : spec.left) = true;
    }
    for (; i < pattern.size() && pattern[i] >= u'0' && pattern[i] <= u'9'; ++i) {
        spec.width = std::min<size_t>(spec.width * 10 + (pattern[i] - u'0'), 4096);
    }
    while (i < pattern.size() && (pattern[i] == u'l' || pattern[i] == u'h')) {
        ++i; // length modifiers change nothing here: every number is 64 bits wide
    }
    spec.kind = i < pattern.size() ? pattern[i++] : 0;
    return i;
}

std::u16string digits(uint64_t value, unsigned base, bool upper) {
    const char16_t* set = upper ? u"0123456789ABCDEF" : u"0123456789abcdef";
    std::u16string out;
    do {
        out.insert(out.begin(), set[value % base]);
        value /= base;
    } while (value != 0);
    return out;
}

std::u16string number_text(const Spec& spec, const FormatArg* arg) {
    const int64_t value = (arg && !arg->is_text()) ? arg->number() : 0;
    switch (spec.kind) {
    case u'd':
    case u'i':
        return value < 0 ? u"-" + digits(0 - static_cast<uint64_t>(value), 10, false)
                         : digits(static_cast<uint64_t>(value), 10, false);
    case u'u':
        return digits(static_cast<uint32_t>(value), 10, false);
    default:
        return digits(static_cast<uint32_t>(value), 16, spec.kind == u'X');
    }
}

void append_padded(std::u16string& out, const Spec& spec, std::u16string body) {
    if (body.size() >= spec.width) {
        out += body;
    } else if (spec.left) {
        out += body + std::u16string(spec.width - body.size(), u' ');
    } else if (spec.zero_pad && spec.kind != u's') {
        const size_t sign = (!body.empty() && body[0] == u'-') ? 1 : 0;
        body.insert(sign, std::u16string(spec.width - body.size(), u'0'));
        out += body;
    } else {
        out += std::u16string(spec.width - body.size(), u' ') + body;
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
        Spec spec;
        i = parse_spec(pattern, i + 1, spec);
        if (spec.kind == u'%') {
            out.push_back(u'%');
            continue;
        }
        if (std::u16string_view(u"sdiuxX").find(spec.kind) == std::u16string_view::npos) {
            continue; // an unknown conversion prints nothing and takes no argument
        }
        const FormatArg* arg = next != args.end() ? &*next++ : nullptr;
        if (spec.kind == u's') {
            append_padded(out, spec, std::u16string(arg && arg->is_text() ? arg->text() : u""));
        } else {
            append_padded(out, spec, number_text(spec, arg));
        }
    }
    return out;
}

} // namespace platform
