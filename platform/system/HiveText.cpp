/*
 * Converts between REGEDIT4 text and a RegistryHive. parse_hive decodes the bytes, joins continued
 * hex lines and walks them in order. A section line picks the current key, or none for another
 * root, and each value line below it becomes a Value with little-endian data. print_hive walks the
 * hive depth-first from its root, and value_line picks the quoted, dword or hex form of each
 * value.
 */
#include "platform/system/HiveText.h"

#include "platform/base/Format.h"
#include "platform/base/Text.h"
#include "platform/system/TextEncoding.h"

#include <optional>

namespace platform::registry {
namespace {

constexpr char16_t kHexDigits[] = u"0123456789abcdef";

int hex_digit(char16_t c) {
    // Returns -1 for anything that is not a hex digit in either case; callers treat that as a
    // damaged number.
    const char16_t lower = ascii_lower(c);
    if (lower >= u'0' && lower <= u'9') {
        return lower - u'0';
    }
    return lower >= u'a' && lower <= u'f' ? lower - u'a' + 10 : -1;
}

bool starts_with_no_case(std::u16string_view text, std::u16string_view prefix) {
    return text.size() >= prefix.size() && equals_no_case(text.substr(0, prefix.size()), prefix);
}

// Lines of the file, with the continuation lines of long hex values joined to their first line.
std::vector<std::u16string> logical_lines(std::u16string_view text) {
    std::vector<std::u16string> lines;
    std::u16string pending;
    while (!text.empty()) {
        // A line ends at CR or LF, and a CR LF pair is taken as one end, so CR LF files give no
        // empty lines in between.
        const size_t end = std::min(text.find_first_of(u"\r\n"), text.size());
        const std::u16string_view line = text.substr(0, end);
        const bool pair = text.substr(end).starts_with(u"\r\n");
        // The min keeps the last line, which has no line end, from removing past the text.
        text.remove_prefix(std::min(end + (pair ? 2 : 1), text.size()));
        // Continuation lines lose their indentation before they are appended; the first line is
        // kept as it is.
        pending += pending.empty() ? line : trim_blanks(line);
        const std::u16string_view whole = trim_blanks(pending);
        if (whole.ends_with(u'\\') && to_ascii_lower(whole).find(u"=hex") != std::u16string::npos) {
            pending.resize(pending.rfind(u'\\'));
            continue;
        }
        lines.push_back(std::move(pending));
        pending.clear();
    }
    // A file that ends on a continuation still yields its joined line.
    if (!pending.empty()) {
        lines.push_back(std::move(pending));
    }
    return lines;
}

// Reads a quoted string at the start of text (backslash escapes the next character) and
// removes it from text.
std::optional<std::u16string> take_quoted(std::u16string_view& text) {
    if (!text.starts_with(u'"')) {
        return std::nullopt;
    }
    std::u16string out;
    for (size_t i = 1; i < text.size(); ++i) {
        if (text[i] == u'"') {
            text.remove_prefix(i + 1);
            return out;
        }
        // A backslash as the very last character is kept as is; the closing quote is then missing,
        // so the string fails.
        if (text[i] == u'\\' && i + 1 < text.size()) {
            ++i;
        }
        out.push_back(text[i]);
    }
    // With no closing quote the value is rejected and text is left as it was.
    return std::nullopt;
}

// Writes UTF-16LE plus a two-byte zero, the layout printable_string expects back: "ab" gives 61 00
// 62 00 00 00.
std::vector<uint8_t> string_data(std::u16string_view text) {
    std::vector<uint8_t> data;
    data.reserve(2 * text.size() + 2);
    for (const char16_t unit : text) {
        data.push_back(static_cast<uint8_t>(unit & 0xFF));
        data.push_back(static_cast<uint8_t>(unit >> 8));
    }
    data.insert(data.end(), {0, 0});
    return data;
}

std::optional<uint32_t> parse_hex_number(std::u16string_view digits, size_t max_digits) {
    // max_digits is 8 for 32 bits and 2 for a byte, so the shifts below cannot lose digits.
    if (digits.empty() || digits.size() > max_digits) {
        return std::nullopt;
    }
    uint32_t number = 0;
    for (const char16_t c : digits) {
        const int digit = hex_digit(c);
        if (digit < 0) {
            return std::nullopt;
        }
        number = number << 4 | static_cast<uint32_t>(digit);
    }
    return number;
}

// "01,02,ff" (blanks allowed around the commas); an empty list is empty data.
std::optional<std::vector<uint8_t>> parse_hex_bytes(std::u16string_view list) {
    std::vector<uint8_t> data;
    list = trim_blanks(list);
    while (!list.empty()) {
        // An empty item between two commas fails, while a single trailing comma is accepted.
        const size_t comma = std::min(list.find(u','), list.size());
        const auto byte = parse_hex_number(trim_blanks(list.substr(0, comma)), 2);
        if (!byte) {
            return std::nullopt;
        }
        data.push_back(static_cast<uint8_t>(*byte));
        list.remove_prefix(std::min(comma + 1, list.size()));
    }
    return data;
}

// The type and data of a value from the text after its '='.
std::optional<Value> parse_data(std::u16string_view data) {
    if (data.starts_with(u'"')) {
        const auto text = take_quoted(data);
        // Anything but blanks after the closing quote makes the line damaged.
        return text && trim_blanks(data).empty()
                   ? std::optional<Value>({u"", kString, string_data(*text)})
                   : std::nullopt;
    }
    if (starts_with_no_case(data, u"dword:")) {
        const auto number = parse_hex_number(data.substr(6), 8);
        // Stored low byte first: dword:00000102 gives 02 01 00 00.
        return number ? std::optional<Value>({u"",
                                              kDword,
                                              {uint8_t(*number), uint8_t(*number >> 8),
                                               uint8_t(*number >> 16), uint8_t(*number >> 24)}})
                      : std::nullopt;
    }
    uint32_t type = kBinary;
    if (starts_with_no_case(data, u"hex(")) {
        // The type in the parentheses is read as hex, so hex(b): gives type 11.
        const size_t close = data.find(u"):");
        const auto number = close == std::u16string_view::npos
                                ? std::nullopt
                                : parse_hex_number(data.substr(4, close - 4), 8);
        if (!number) {
            return std::nullopt;
        }
        type = *number;
        // close + 2 skips the "):" after the type.
        data.remove_prefix(close + 2);
    } else if (starts_with_no_case(data, u"hex:")) {
        data.remove_prefix(4);
    } else {
        return std::nullopt;
    }
    auto bytes = parse_hex_bytes(data);
    return bytes ? std::optional<Value>({u"", type, std::move(*bytes)}) : std::nullopt;
}

std::optional<Value> parse_value_line(std::u16string_view line) {
    std::optional<std::u16string> name;
    // @ is the default value, stored with the empty name that value_line prints back as @.
    if (line.starts_with(u'@')) {
        name = u"";
        line.remove_prefix(1);
    } else {
        name = take_quoted(line);
    }
    line = trim_blanks(line);
    if (!name || !line.starts_with(u'=')) {
        return std::nullopt;
    }
    auto value = parse_data(trim_blanks(line.substr(1)));
    if (value) {
        value->name = std::move(*name);
    }
    return value;
}

// The key path inside the hive named by a "[ROOT\path]" line; nothing for another root or a
// deletion.
std::optional<std::u16string> section_path(std::u16string_view line,
                                           std::u16string_view root_name) {
    // rfind lets ']' appear inside key names, because the last one closes the section.
    const size_t close = line.rfind(u']');
    if (close == std::u16string_view::npos) {
        return std::nullopt;
    }
    // Not trimmed: key names may begin or end with blanks.
    const std::u16string_view inside = line.substr(1, close - 1);
    // A deletion "[-ROOT\...]" fails here, because '-' comes before the root name.
    if (!starts_with_no_case(inside, root_name)) {
        return std::nullopt;
    }
    const std::u16string_view rest = inside.substr(root_name.size());
    // This rejects a longer root that only shares the prefix; the root alone gives an empty path.
    if (!rest.empty() && rest.front() != u'\\') {
        return std::nullopt;
    }
    // "[HKEY_CURRENT_USER\A\B]" gives "\A\B", always with a leading backslash when not empty.
    return std::u16string(rest);
}

std::u16string quoted(std::u16string_view text) {
    std::u16string out = u"\"";
    for (const char16_t c : text) {
        // Escapes exactly the two characters take_quoted unescapes, so names and strings read back
        // the same.
        if (c == u'\\' || c == u'"') {
            out.push_back(u'\\');
        }
        out.push_back(c);
    }
    return out + u"\"";
}

// The text of a string value when text can hold it: whole UTF-16 units ending in the one zero,
// no line break.
std::optional<std::u16string> printable_string(const Value& value) {
    const auto& data = value.data;
    // An odd size, or fewer than two bytes, cannot be whole UTF-16 units plus a terminator.
    if (value.type != kString || data.size() < 2 || data.size() % 2 != 0) {
        return std::nullopt;
    }
    std::u16string text;
    // Stops before the last pair, which is the terminator checked below.
    for (size_t i = 0; i + 2 < data.size(); i += 2) {
        text.push_back(static_cast<char16_t>(data[i] | data[i + 1] << 8));
    }
    const bool terminated = data[data.size() - 2] == 0 && data.back() == 0;
    // A zero unit or a line break inside could not survive a quoted line, so such values go out as
    // hex.
    const bool plain =
        text.find_first_of(std::u16string_view(u"\r\n\0", 3)) == std::u16string::npos;
    return terminated && plain ? std::optional<std::u16string>(text) : std::nullopt;
}

std::u16string hex_data(const Value& value) {
    // kBinary is written as plain hex:; any other type names itself in hex, such as hex(7):.
    std::u16string out = value.type == kBinary ? u"hex:" : format(u"hex(%x):", value.type);
    for (size_t i = 0; i < value.data.size(); ++i) {
        if (i > 0) {
            out.push_back(u',');
        }
        out.push_back(kHexDigits[value.data[i] >> 4]);
        out.push_back(kHexDigits[value.data[i] & 0x0F]);
    }
    return out;
}

void print_key(const RegistryHive::Key& key, const std::u16string& path, bool header,
               std::u16string& out) {
    // With header false the key's own section and values are skipped, but its subkeys still print.
    if (header) {
        out += u"\n[" + path + u"]\n";
        for (const Value& value : key.values) {
            out += value_line(value) + u"\n";
        }
    }
    for (const RegistryHive::Key& subkey : key.subkeys) {
        // Paths grow from the root name one "\name" per level, in the order of subkeys.
        print_key(subkey, path + u"\\" + subkey.name, true, out);
    }
}

} // namespace

RegistryHive parse_hive(std::string_view bytes, std::u16string_view root_name) {
    RegistryHive hive;
    const auto decoded = text_file::decode(bytes, text_file::Encoding::utf8);
    std::optional<std::u16string> current;
    for (const std::u16string& raw : logical_lines(decoded.text)) {
        const std::u16string_view line = trim_blanks(raw);
        if (line.starts_with(u'[')) {
            // A section for another root, or one that create_key refuses, clears current, so its
            // values are dropped rather than going to the previous key.
            current = section_path(line, root_name);
            if (current && !hive.create_key(*current)) {
                current.reset();
            }
        } else if (current && (line.starts_with(u'"') || line.starts_with(u'@'))) {
            // A damaged value line is skipped on its own; the rest of the key still loads.
            if (auto value = parse_value_line(line)) {
                hive.set_value(*current, std::move(*value));
            }
        }
    }
    return hive;
}

std::string print_hive(const RegistryHive& hive, std::u16string_view root_name) {
    std::u16string out = u"REGEDIT4\n";
    // The root gets a section of its own only when it holds values itself.
    print_key(hive.root(), std::u16string(root_name), !hive.root().values.empty(), out);
    return text_file::encode(text_file::Encoding::utf8, out);
}

std::u16string value_line(const Value& value) {
    std::u16string line = value.name.empty() ? u"@=" : quoted(value.name) + u"=";
    if (const auto text = printable_string(value)) {
        return line + quoted(*text);
    }
    // A dword whose data is not four bytes goes out as hex with its type, so it reads back
    // unchanged.
    if (value.type == kDword && value.data.size() == 4) {
        // Byte 3 is widened to uint32_t before the shift by 24, so the result is built in unsigned
        // arithmetic.
        const uint32_t number = value.data[0] | value.data[1] << 8 | value.data[2] << 16 |
                                static_cast<uint32_t>(value.data[3]) << 24;
        return line + format(u"dword:%08x", number);
    }
    return line + hex_data(value);
}

} // namespace platform::registry
